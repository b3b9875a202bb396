#include "image/CPictrel.h"

#include "TestImage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

typedef std::vector<unsigned char> Bytes;

namespace {

const int kDepths[] = {8, 16, 24, 32};

Bytes DataOf(const CDataRect& image)
{
    size_t size = (size_t)image.mWidth * image.mHeight * image.mBits / 8;
    return Bytes(image.mData, image.mData + size);
}

// Every byte of every pixel different-ish, so that any change of weights
// or rounding shows.
Bytes Pattern(int width, int height, int bytesPerPixel)
{
    Bytes bytes;
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            for (int k = 0; k < bytesPerPixel; k++)
                bytes.push_back((unsigned char)(x * 37 + y * 91 + k * 53 + 11));
        }
    }
    return bytes;
}

// A diagonal gradient over the whole image: large footprints average the
// periodic pattern away, a gradient shows where their edges fall.
Bytes Ramp(int width, int height, int bytesPerPixel)
{
    Bytes bytes;
    int span = width + height - 2;
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            for (int k = 0; k < bytesPerPixel; k++)
                bytes.push_back((unsigned char)((x + y) * (255 - k) / span));
        }
    }
    return bytes;
}

// A picture given as one value per pixel, repeated in every byte of the
// pixel (for 16 bits: the value in both bytes, so the word is v * 257).
Bytes Picture(const std::vector<int>& values, int bytesPerPixel)
{
    Bytes bytes;
    for (int v : values) {
        for (int k = 0; k < bytesPerPixel; k++)
            bytes.push_back((unsigned char)v);
    }
    return bytes;
}

Bytes Words(const std::vector<int>& words)
{
    Bytes bytes(2 * words.size());
    for (size_t i = 0; i < words.size(); i++) {
        short word = (short)words[i];
        memcpy(&bytes[2 * i], &word, 2);
    }
    return bytes;
}

// Runs the scale and checks the image's fields and the returned buffer.
Bytes Scaled(TestImage& image, int newWidth, int newHeight)
{
    int bits = image.mBits;
    unsigned char* result = image.Scale(newWidth, newHeight);
    EXPECT_NE(result, nullptr);
    EXPECT_EQ(result, image.mData);
    EXPECT_EQ(image.mWidth, newWidth);
    EXPECT_EQ(image.mHeight, newHeight);
    EXPECT_EQ(image.mBits, bits);
    return DataOf(image);
}

// What the row driver at F fraction bits makes of the image, leaving it as
// it is.
template <int F, int B> Bytes DriverResult(TestImage& image, int newWidth, int newHeight)
{
    Bytes dest((size_t)newWidth * newHeight * B, 0);
    image.ScaleT<F, B>(dest.data(), newWidth, newHeight);
    return dest;
}

} // namespace

TEST(ImageScale, SameSizeKeepsThePixels)
{
    for (int bits : kDepths) {
        Bytes pixels = Pattern(7, 5, bits / 8);
        TestImage image(7, 5, bits, pixels);
        testing::internal::CaptureStdout();
        EXPECT_EQ(Scaled(image, 7, 5), pixels) << bits;
        testing::internal::GetCapturedStdout();
    }
    // Signed 16-bit samples at both ends of their range.
    Bytes words = Words({-32768, 32767, -1, 0, 1, -2});
    TestImage image(3, 2, 16, words);
    EXPECT_EQ(Scaled(image, 3, 2), words);
}

TEST(ImageScale, PictureTablePerDepth)
{
    struct Case {
        const char* name;
        int width, height;
        std::vector<int> values;
        int newWidth, newHeight;
        std::vector<int> expected;
        bool wholeMeans; // every expected value is an exact mean
    };
    const Case cases[] = {
        {"uniform 4x4 halved", 4, 4, std::vector<int>(16, 100), 2, 2, {100, 100, 100, 100}, true},
        {"4x2 to 2x2 averages column pairs", 4, 2,
         {10, 20, 30, 50,
          100, 120, 200, 220}, 2, 2,
         {15, 40,
          110, 210}, true},
        {"2x2 to 4x4 repeats blocks", 2, 2,
         {10, 20,
          30, 40}, 4, 4,
         {10, 10, 20, 20,
          10, 10, 20, 20,
          30, 30, 40, 40,
          30, 30, 40, 40}, true},
        {"1.5 rounds up", 2, 1, {1, 2}, 1, 1, {2}, false},
        {"thirds of a peak", 3, 1, {0, 255, 0}, 2, 1, {85, 85}, false},
        {"1x1 to 3x3 despite truncated steps", 1, 1, {200}, 3, 3,
         std::vector<int>(9, 200), true},
        {"mixed: wider and lower", 2, 4,
         {0, 100,
          40, 60,
          80, 20,
          120, 200}, 4, 1,
         {60, 60, 95, 95}, true},
        {"to a single pixel", 3, 2, {1, 2, 3, 4, 5, 6}, 1, 1, {4}, false}, // 3.5 up
    };
    for (int bits : {8, 24, 32}) {
        int bytes = bits / 8;
        for (const Case& c : cases) {
            TestImage image(c.width, c.height, bits, Picture(c.values, bytes));
            testing::internal::CaptureStdout();
            Bytes result = Scaled(image, c.newWidth, c.newHeight);
            testing::internal::GetCapturedStdout();
            EXPECT_EQ(result, Picture(c.expected, bytes)) << c.name << ", " << bits << " bits";
        }
    }
    // The 16-bit form averages whole signed words; where the means are
    // whole, the same table holds for the words v * 257 - 32768.
    for (const Case& c : cases) {
        if (!c.wholeMeans)
            continue;
        std::vector<int> words, expected;
        for (int v : c.values)
            words.push_back(v * 257 - 32768);
        for (int v : c.expected)
            expected.push_back(v * 257 - 32768);
        TestImage image(c.width, c.height, 16, Words(words));
        EXPECT_EQ(Scaled(image, c.newWidth, c.newHeight), Words(expected)) << c.name;
    }
}

// Channels are averaged on their own, each with its own rounding.
TEST(ImageScale, ChannelsStayApart)
{
    TestImage image(2, 1, 32, {0, 10, 255, 1, 1, 11, 255, 2});
    EXPECT_EQ(Scaled(image, 1, 1), (Bytes{1, 11, 255, 2}));  // .5 up, .5 up, 255, 1.5 up
    TestImage rgb(2, 1, 24, {0, 200, 7, 255, 100, 8});
    testing::internal::CaptureStdout();
    EXPECT_EQ(Scaled(rgb, 1, 1), (Bytes{128, 150, 8}));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ScaleFakt=2\n");
}

TEST(ImageScale, SixteenBitSamplesAreSignedWords)
{
    struct Case {
        std::vector<int> samples;
        int expected;
    };
    const Case cases[] = {
        {{-3, 4}, 1},      // 0.5 rounds up
        {{-4, 3}, 0},      // -0.5 rounds up to 0
        {{-5, 2}, -1},     // -1.5 rounds up to -1
        {{-32768, -32768}, -32768},
        {{32767, 32766}, 32767},
        {{255, 256}, 256}, // one word, not two bytes
    };
    for (const Case& c : cases) {
        TestImage image(2, 1, 16, Words(c.samples));
        EXPECT_EQ(Scaled(image, 1, 1), Words({c.expected}))
            << c.samples[0] << ", " << c.samples[1];
    }
}

// Sums of large samples over a big footprint pass 32 bits; the mean must
// still come out right.
TEST(ImageScale, LargeSumsKeepTheMean)
{
    for (int value : {32767, -32768}) {
        TestImage image(3, 3, 16, Words(std::vector<int>(9, value)));
        EXPECT_EQ(Scaled(image, 1, 1), Words({value})) << value;
    }
    TestImage big(2048, 2048, 8, Bytes(2048 * 2048, 255));
    EXPECT_EQ(Scaled(big, 1, 1), Bytes{255});
}

// Each pixel weight is rounded down while the area is not, so a strong
// enlargement can lose a little of the mean.
TEST(ImageScale, StrongEnlargementMayLoseALittle)
{
    TestImage image(1, 2, 8, {255, 255});
    Bytes result = Scaled(image, 9, 120);
    int lowest = 255;
    for (unsigned char b : result)
        lowest = std::min(lowest, (int)b);
    EXPECT_EQ(lowest, 253);
    EXPECT_EQ(result[60 * 9], 253);
    EXPECT_EQ(result[0], 255);
}

// The number of fraction bits follows the area ratio; the result must be
// exactly that of the driver at the chosen precision and differ from the
// neighbouring one.
TEST(ImageScale, PrecisionFollowsTheAreaRatio)
{
    {
        // 640x480 to 3x3: ratio above 1024.
        TestImage image(640, 480, 8, Ramp(640, 480, 1));
        Bytes chosen = DriverResult<2, 1>(image, 3, 3);
        ASSERT_NE(chosen, (DriverResult<4, 1>(image, 3, 3)));
        EXPECT_EQ(Scaled(image, 3, 3), chosen);
    }
    {
        // 100x100 to 7x9: ratio near 159.
        TestImage image(100, 100, 8, Pattern(100, 100, 1));
        Bytes chosen = DriverResult<8, 1>(image, 7, 9);
        ASSERT_NE(chosen, (DriverResult<16, 1>(image, 7, 9)));
        ASSERT_NE(chosen, (DriverResult<4, 1>(image, 7, 9)));
        EXPECT_EQ(Scaled(image, 7, 9), chosen);
    }
    {
        // 10x48 to 3x10: a ratio of exactly 16 takes 8 bits, not 16.
        TestImage image(10, 48, 8, Pattern(10, 48, 1));
        Bytes chosen = DriverResult<8, 1>(image, 3, 10);
        ASSERT_NE(chosen, (DriverResult<16, 1>(image, 3, 10)));
        EXPECT_EQ(Scaled(image, 3, 10), chosen);
    }
    {
        // 100x10 to 21x3: 15.87 stays at 16 bits.
        TestImage image(100, 10, 8, Pattern(100, 10, 1));
        Bytes chosen = DriverResult<16, 1>(image, 21, 3);
        ASSERT_NE(chosen, (DriverResult<8, 1>(image, 21, 3)));
        EXPECT_EQ(Scaled(image, 21, 3), chosen);
    }
    {
        // 640x480 to 21x2: ratio near 7314 at 32 bits.
        TestImage image(640, 480, 32, Ramp(640, 480, 4));
        Bytes chosen = DriverResult<2, 4>(image, 21, 2);
        ASSERT_NE(chosen, (DriverResult<4, 4>(image, 21, 2)));
        EXPECT_EQ(Scaled(image, 21, 2), chosen);
    }
}

// 64x64 to 16x16 is exactly 16 as well; there all precisions agree, since
// every footprint is whole pixels.
TEST(ImageScale, WholePixelFootprintsAgreeAtEveryPrecision)
{
    TestImage image(64, 64, 8, Pattern(64, 64, 1));
    Bytes eight = DriverResult<8, 1>(image, 16, 16);
    EXPECT_EQ(eight, (DriverResult<16, 1>(image, 16, 16)));
    EXPECT_EQ(eight, (DriverResult<2, 1>(image, 16, 16)));
    EXPECT_EQ(Scaled(image, 16, 16), eight);
}

// The 24-bit form chooses in single precision: 3x176 to 11x3 is just below
// 16 in double but 16 in single precision, 4x164 to 41x1 the other way.
TEST(ImageScale, TwentyFourBitsChooseInSinglePrecision)
{
    struct Case {
        int width, height, newWidth, newHeight;
        bool eightBitsAt24; // 24-bit form takes F = 8 (else 16)
    };
    const Case cases[] = {
        {3, 176, 11, 3, true},
        {4, 164, 41, 1, false},
    };
    for (const Case& c : cases) {
        TestImage colour(c.width, c.height, 24, Pattern(c.width, c.height, 3));
        Bytes at8 = DriverResult<8, 3>(colour, c.newWidth, c.newHeight);
        Bytes at16 = DriverResult<16, 3>(colour, c.newWidth, c.newHeight);
        ASSERT_NE(at8, at16);
        testing::internal::CaptureStdout();
        EXPECT_EQ(Scaled(colour, c.newWidth, c.newHeight), c.eightBitsAt24 ? at8 : at16);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "ScaleFakt=16\n");

        TestImage grey(c.width, c.height, 8, Pattern(c.width, c.height, 1));
        Bytes grey8 = DriverResult<8, 1>(grey, c.newWidth, c.newHeight);
        Bytes grey16 = DriverResult<16, 1>(grey, c.newWidth, c.newHeight);
        ASSERT_NE(grey8, grey16);
        EXPECT_EQ(Scaled(grey, c.newWidth, c.newHeight), c.eightBitsAt24 ? grey16 : grey8);
    }
}

TEST(ImageScale, OnlyTwentyFourBitsPrintTheRatio)
{
    for (int bits : kDepths) {
        TestImage image(64, 64, bits, Pattern(64, 64, bits / 8));
        testing::internal::CaptureStdout();
        Scaled(image, 32, 32);
        std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(printed, bits == 24 ? "ScaleFakt=4\n" : "") << bits;
    }
    TestImage image(640, 480, 24, Pattern(640, 480, 3));
    testing::internal::CaptureStdout();
    Scaled(image, 3, 3);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ScaleFakt=34133.3\n");
}

TEST(ImageScale, UnsupportedDepthLeavesTheImage)
{
    for (int bits : {0, 4, 12, 48}) {
        Bytes pixels = Pattern(4, 2, 2);
        TestImage image(4, 2, bits, pixels);
        const unsigned char* before = image.mData;
        testing::internal::CaptureStdout();
        EXPECT_EQ(image.Scale(2, 1), nullptr);
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "***** unsupported bitcount:" + std::to_string(bits) + "\n");
        EXPECT_EQ(image.mData, before);
        EXPECT_EQ(image.mWidth, 4);
        EXPECT_EQ(image.mHeight, 2);
        EXPECT_EQ(image.mBits, bits);
        EXPECT_EQ(Bytes(image.mData, image.mData + pixels.size()), pixels);
    }
}

// Sizes the fixed point cannot carry (a zero step or area would divide by
// zero, a shifted size would overflow) are refused with a null result.
TEST(ImageScale, RefusesSizesOutsideTheFixedPoint)
{
    struct Case {
        const char* name;
        int width, height, newWidth, newHeight;
    };
    const Case cases[] = {
        {"zero width", 4, 4, 0, 2},
        {"negative height", 4, 4, 2, -1},
        {"empty source", 0, 4, 2, 2},
        {"step below one fraction unit", 1, 1, 70000, 1},
        {"area below one fraction unit", 1, 1, 300, 300},
        {"width too wide to shift", 40000, 1, 40000, 1},
    };
    for (const Case& c : cases) {
        Bytes pixels((size_t)c.width * c.height, 7);
        TestImage image(c.width, c.height, 8, pixels);
        const unsigned char* before = image.mData;
        testing::internal::CaptureStdout();
        EXPECT_EQ(image.Scale(c.newWidth, c.newHeight), nullptr) << c.name;
        std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(printed.rfind("***** unsupported size:", 0), 0u) << c.name << ": " << printed;
        EXPECT_EQ(image.mData, before) << c.name;
        EXPECT_EQ(image.mWidth, c.width) << c.name;
        EXPECT_EQ(image.mHeight, c.height) << c.name;
    }
}
