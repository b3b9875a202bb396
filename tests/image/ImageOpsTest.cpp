/*
 * Runs the pixel operations of CPictrel and its line-by-line halving on tiny pictures whose result
 * bytes can be worked out by hand. Byte vectors carry both input and expectation: small helpers
 * turn words or pixel numbers into bytes, and a copy of the image's buffer is compared after each
 * operation. Most operations work in place, so a test keeps its input aside to prove that a
 * refused call changed nothing. For halving, a memory-backed source and a recording sink override
 * the open, line and close slots of the image class, which lets the tests check call order and
 * closing as well as pixels.
 */
#include "image/CPictrel.h"
#include "image/CPictrelException.h"
#include "image/CPictrelTga.h"
#include "platform/PlatformProcess.h"

#include "TempDir.h"
#include "TestImage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

typedef std::vector<unsigned char> Bytes;

namespace {

// 16-bit words in the machine's byte order, as the image holds them.
Bytes Words(const std::vector<unsigned int>& words)
{
    // Values above 0xFFFF lose their upper bits in the cast. Copying with memcpy keeps the
    // machine's byte order and needs no aligned access into the byte buffer.
    Bytes bytes(2 * words.size());
    for (size_t i = 0; i < words.size(); i++) {
        unsigned short word = (unsigned short)words[i];
        memcpy(&bytes[2 * i], &word, 2);
    }
    return bytes;
}

// Inverse of Words. It reads 2 * count bytes without a check, so the buffer must hold at least
// that many.
std::vector<unsigned int> WordsOf(const unsigned char* data, size_t count)
{
    std::vector<unsigned int> words(count);
    for (size_t i = 0; i < count; i++) {
        unsigned short word;
        memcpy(&word, data + 2 * i, 2);
        words[i] = word;
    }
    return words;
}

Bytes DataOf(const CDataRect& image)
{
    // The product is formed before the division by 8, so depths that are not whole bytes come out
    // right: 4 x 2 pixels at 12 bits give 96 / 8 = 12 bytes.
    size_t size = (size_t)image.mWidth * image.mHeight * image.mBits / 8;
    // The result is a copy, so it stays valid when a later operation changes or replaces the
    // image's buffer.
    return Bytes(image.mData, image.mData + size);
}

// Pixels numbered 1, 2, 3 ... with every byte of pixel n distinct: byte k
// of pixel n is 16 * n + k.
Bytes Numbered(int count, int bytesPerPixel)
{
    // The cast wraps at 256: pixel 16 comes out as 0, 1, 2, still unlike pixels 1 to 15, but pixel
    // 17 would repeat pixel 1. Keep pictures to 16 pixels if a misplaced pixel is to be noticed.
    Bytes bytes;
    for (int n = 1; n <= count; n++) {
        for (int k = 0; k < bytesPerPixel; k++)
            bytes.push_back((unsigned char)(16 * n + k));
    }
    return bytes;
}

// The numbered pixels in the given order (pixel numbers from 1).
Bytes Reordered(const std::vector<int>& order, int bytesPerPixel)
{
    // Uses the same formula as Numbered, and the two must stay in step: the expected bytes of a
    // moved pixel are found by its number alone.
    Bytes bytes;
    for (int n : order) {
        for (int k = 0; k < bytesPerPixel; k++)
            bytes.push_back((unsigned char)(16 * n + k));
    }
    return bytes;
}

// The depths that rotation, flipping and halving are run through. The tests use 12 bits as the
// depth to be refused.
const int kDepths[] = {8, 16, 24, 32};

} // namespace

// --- 16-bit byte and word operations ---

TEST(ImageWords, SwapBytesSwapsOnlyTheGivenWordCount)
{
    // The count is in 16-bit words, not bytes: a count of 2 exchanges the first four bytes and
    // leaves 5 and 6 in place. Zero and negative counts change nothing.
    struct Case {
        int count;
        Bytes expected;
    };
    const Bytes input = {1, 2, 3, 4, 5, 6};
    const Case cases[] = {
        {-1, {1, 2, 3, 4, 5, 6}},
        {0, {1, 2, 3, 4, 5, 6}},
        {1, {2, 1, 3, 4, 5, 6}},
        {2, {2, 1, 4, 3, 5, 6}},
        {3, {2, 1, 4, 3, 6, 5}},
    };
    for (const Case& c : cases) {
        // SwapBytes works in place, so each case needs a fresh copy of the input.
        Bytes buffer = input;
        CPictrel::SwapBytes(buffer.data(), c.count);
        EXPECT_EQ(buffer, c.expected) << "count " << c.count;
    }
}

TEST(ImageWords, SwapWordsSwapsSixteenBitPixelsAndTwiceRestores)
{
    TestImage image(3, 1, 16, {0x01, 0x02, 0x03, 0x04, 0xAA, 0xBB});
    // The capture spans both swaps, so that a message printed at the supported depth fails the
    // test.
    testing::internal::CaptureStdout();
    image.SwapWords();
    EXPECT_EQ(DataOf(image), (Bytes{0x02, 0x01, 0x04, 0x03, 0xBB, 0xAA}));
    image.SwapWords();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(DataOf(image), (Bytes{0x01, 0x02, 0x03, 0x04, 0xAA, 0xBB}));
}

TEST(ImageWords, SwapWordsRefusesOtherDepthsWithMessage)
{
    for (int bits : {8, 24, 32}) {
        Bytes pixels = Numbered(2, bits / 8);
        TestImage image(2, 1, bits, pixels);
        testing::internal::CaptureStdout();
        image.SwapWords();
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "*****  CPictrel::SwapWords Error: mBits=" + std::to_string(bits) + "\n");
        EXPECT_EQ(DataOf(image), pixels);
    }
}

TEST(ImageWords, FlipSign16FlipsTheTopBitAndTwiceRestores)
{
    // The operation amounts to an exclusive-or with 0x8000: 0x1234 becomes 0x9234 and 0xFFFF
    // becomes 0x7FFF. The low 15 bits stay, which is why a second call restores the input.
    TestImage image(5, 1, 16, Words({0x0000, 0x8000, 0x1234, 0xFFFF, 0x7FFF}));
    image.FlipSign16();
    EXPECT_EQ(WordsOf(image.mData, 5),
              (std::vector<unsigned int>{0x8000, 0x0000, 0x9234, 0x7FFF, 0xFFFF}));
    image.FlipSign16();
    EXPECT_EQ(WordsOf(image.mData, 5),
              (std::vector<unsigned int>{0x0000, 0x8000, 0x1234, 0xFFFF, 0x7FFF}));
}

TEST(ImageWords, FillWordsPrintsCountAndFills)
{
    TestImage image(2, 3, 16, Words({1, 2, 3, 4, 5, 6}));
    testing::internal::CaptureStdout();
    image.FillWords();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "WordCount=6\n");
    // Compared as words, so the expectation does not depend on the order in which the machine
    // stores the two bytes of 0xFF00.
    EXPECT_EQ(WordsOf(image.mData, 6), std::vector<unsigned int>(6, 0xFF00));
}

// Wider pixels: the word operations cover the first width x height words.
TEST(ImageWords, WordOperationsOnThirtyTwoBitsTouchTheFrontPart)
{
    // Width x height is 2 although the buffer holds four words, so the two words that change are
    // both halves of the first pixel; the second pixel stays whole.
    TestImage image(2, 1, 32, Words({0x0001, 0x0002, 0x0003, 0x0004}));
    image.FlipSign16();
    EXPECT_EQ(WordsOf(image.mData, 4),
              (std::vector<unsigned int>{0x8001, 0x8002, 0x0003, 0x0004}));
    testing::internal::CaptureStdout();
    image.FillWords();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "WordCount=2\n");
    EXPECT_EQ(WordsOf(image.mData, 4),
              (std::vector<unsigned int>{0xFF00, 0xFF00, 0x0003, 0x0004}));
}

// 8-bit images hold one byte per pixel: the word operations would run past
// the buffer, so they leave it alone (ASan watches the buffer's end).
TEST(ImageWords, WordOperationsLeaveEightBitImagesAlone)
{
    // Three pixels take three bytes here, while three words would take six.
    TestImage image(3, 1, 8, {1, 2, 3});
    testing::internal::CaptureStdout();
    image.FlipSign16();
    image.FillWords();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(DataOf(image), (Bytes{1, 2, 3}));
}

// --- Box-filter averaging ---

struct AverageCase {
    const char* name;
    int bits;
    int width;
    // In bytes, from the start of one line to the start of the next; it may be larger than the
    // pixels of a line need.
    int stride;
    Bytes lines;     // both input lines, stride bytes apart
    Bytes expected;  // the output line; bytes past it must stay untouched
};

TEST(ImageAverage, AverageLine2x2PerDepth)
{
    // Each sample is the sum of four neighbours divided by 4 with the fraction dropped: (255 + 255
    // + 255 + 254) / 4 = 254.75 gives 254. In the gap case the second line starts at byte 4, so (4
    // + 8 + 12 + 16) / 4 = 10 and the 77s are skipped. The large 16-bit case would fail if the sum
    // were kept in 16 bits.
    const AverageCase cases[] = {
        {"8 floor of 254.75", 8, 2, 2, {255, 255, 255, 254}, {254}},
        {"8 floor of 0.25", 8, 2, 2, {1, 0, 0, 0}, {0}},
        {"8 width 5 drops last column", 8, 5, 5,
         {10, 20, 30, 40, 99, 50, 60, 70, 80, 99}, {35, 55}},
        {"8 width 1 writes nothing", 8, 1, 1, {7, 9}, {}},
        {"8 stride past a gap", 8, 2, 4, {4, 8, 77, 77, 12, 16}, {10}},
        {"16 words beyond a byte", 16, 2, 4,
         Words({0xFFFF, 0xFFFF, 0xFFFF, 0xFFFE}), Words({0xFFFE})},
        {"16 two pixels", 16, 4, 8,
         Words({100, 200, 1000, 1001, 300, 400, 1002, 1002}), Words({250, 1001})},
        {"24 per channel", 24, 2, 6,
         {10, 100, 255, 20, 100, 255, 30, 101, 255, 40, 100, 254},
         {25, 100, 254}},
        {"32 per channel", 32, 2, 8,
         {1, 2, 3, 255, 3, 4, 5, 255, 5, 6, 7, 255, 7, 8, 9, 253},
         {4, 5, 6, 254}},
        {"32 width 3 drops last column", 32, 3, 12,
         {0, 0, 0, 0, 4, 4, 4, 4, 9, 9, 9, 9, 8, 8, 8, 8, 12, 12, 12, 12, 9, 9, 9, 9},
         {6, 6, 6, 6}},
        {"12 bits writes nothing", 12, 4, 6, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {}},
    };
    const unsigned char kUntouched = 0xEE;
    for (const AverageCase& c : cases) {
        // The image gets no pixels of its own: the lines come in through the pointer, and the
        // image supplies the width and depth.
        TestImage image(c.width, 2, c.bits, {});
        // Eight guard bytes follow the expected output. Where nothing is to be written, the
        // expectation is empty and the whole buffer must keep the guard value.
        Bytes out(c.expected.size() + 8, kUntouched);
        image.AverageLine2x2(c.lines.data(), out.data(), c.stride);
        Bytes expected = c.expected;
        expected.resize(out.size(), kUntouched);
        EXPECT_EQ(out, expected) << c.name;
    }
}

// Four lines of 24-bit pixels, every sample of a 4x4 block listed.
TEST(ImageAverage, AverageLine4x4OnTwentyFourBits)
{
    const int width = 9; // two whole blocks; the ninth column is dropped
    // Five padding bytes after the 27 pixel bytes make the stride 32, so code that took the line
    // length for the stride would read the wrong samples.
    const int stride = width * 3 + 5;
    Bytes lines(4 * stride, 0);
    for (int r = 0; r < 4; r++) {
        for (int x = 0; x < width; x++) {
            unsigned char* pixel = &lines[r * stride + 3 * x];
            pixel[0] = 10;                                    // block mean 10
            pixel[1] = (x < 4) ? (unsigned char)(r * 4 + x)   // 0..15: mean 7.5
                               : 255;                         // all 255
            pixel[2] = (x == 0 && r == 0) ? 15 : (x < 4 ? 0 : 17); // 15/16 -> 0
        }
    }
    TestImage image(width, 4, 24, {});
    // Room for two result pixels of three bytes, then six guard bytes. A result for the ninth
    // column would land in the guard and show up.
    Bytes out(3 * 2 + 6, 0xEE);
    image.AverageLine4x4(lines.data(), out.data(), stride);
    EXPECT_EQ(out, (Bytes{10, 7, 0, 10, 255, 17, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}));
}

TEST(ImageAverage, AverageLine4x4WritesNothingAtOtherDepths)
{
    // Sized for the widest case, 8 pixels of 4 bytes in each of four lines. Any mean taken from it
    // would be 100, which differs from the guard value.
    Bytes lines(4 * 32, 100);
    for (int bits : {8, 16, 32}) {
        TestImage image(8, 4, bits, {});
        Bytes out(16, 0xEE);
        image.AverageLine4x4(lines.data(), out.data(), 32);
        EXPECT_EQ(out, Bytes(16, 0xEE)) << bits;
    }
}

// --- Colour planes ---

TEST(ImagePlanes, SplitThenMergeRestoresPixelsInANewBuffer)
{
    const Bytes pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    TestImage image(2, 2, 24, pixels);
    // SplitRGB hands back its arrays through these pointers, one byte per pixel and so four bytes
    // each here. The caller releases them.
    unsigned char* planes[3] = {NULL, NULL, NULL};
    image.SplitRGB(&planes[0], &planes[1], &planes[2]);
    ASSERT_NE(planes[0], nullptr);
    EXPECT_EQ(Bytes(planes[0], planes[0] + 4), (Bytes{1, 4, 7, 10}));
    EXPECT_EQ(Bytes(planes[1], planes[1] + 4), (Bytes{2, 5, 8, 11}));
    EXPECT_EQ(Bytes(planes[2], planes[2] + 4), (Bytes{3, 6, 9, 12}));
    EXPECT_EQ(DataOf(image), pixels);

    // Kept for comparing addresses. After the merge the image points to another buffer, so this
    // pointer must not be read through.
    const unsigned char* before = image.mData;
    image.MergeRGB(planes[0], planes[1], planes[2]);
    EXPECT_NE(image.mData, before);
    EXPECT_EQ(DataOf(image), pixels);

    // Planes in another order exchange the channels.
    image.MergeRGB(planes[2], planes[1], planes[0]);
    // The third plane now supplies the first byte of each pixel, so 1, 2, 3 turns into 3, 2, 1.
    // The planes could be used again because merging leaves them with the caller.
    EXPECT_EQ(DataOf(image), (Bytes{3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10}));
    for (unsigned char* plane : planes)
        delete[] plane;
}

TEST(ImagePlanes, OtherDepthsAllocateAndChangeNothing)
{
    Bytes plane = {9, 9, 9, 9};
    for (int bits : {8, 16, 32}) {
        Bytes pixels = Numbered(4, bits / 8);
        TestImage image(2, 2, bits, pixels);
        unsigned char* marker = plane.data();
        // The pointers start at a real address instead of null, so a refused split that merely
        // cleared them would be caught too.
        unsigned char* planes[3] = {marker, marker, marker};
        image.SplitRGB(&planes[0], &planes[1], &planes[2]);
        EXPECT_EQ(planes[0], marker);
        EXPECT_EQ(planes[1], marker);
        EXPECT_EQ(planes[2], marker);
        const unsigned char* before = image.mData;
        image.MergeRGB(plane.data(), plane.data(), plane.data());
        EXPECT_EQ(image.mData, before);
        EXPECT_EQ(DataOf(image), pixels) << bits;
    }
}

// --- Rotation ---

TEST(ImageRotate, QuarterTurnCounterClockwisePerDepth)
{
    // Rows (1 2 3) and (4 5 6) become rows (3 6), (2 5), (1 4).
    for (int bits : kDepths) {
        int bytes = bits / 8;
        // A picture that is not square shows the exchange of width and height, which a square one
        // would hide.
        TestImage image(3, 2, bits, Numbered(6, bytes));
        image.Rotate90();
        EXPECT_EQ(image.mWidth, 2) << bits;
        EXPECT_EQ(image.mHeight, 3) << bits;
        EXPECT_EQ(image.mBits, bits);
        // The pixel at column x, row y of the result comes from row x, column 2 - y of the source:
        // the top left one is source row 0, column 2, which is pixel 3, and its right neighbour is
        // row 1, column 2, which is pixel 6.
        EXPECT_EQ(DataOf(image), Reordered({3, 6, 2, 5, 1, 4}, bytes)) << bits;
    }
}

TEST(ImageRotate, FourTurnsRestoreTheImage)
{
    for (int bits : kDepths) {
        // Fifteen pixels are the most that Numbered gives without wrapping. The sides go 5 x 3, 3
        // x 5 and back, so the size alone would already match after two turns; the bytes tell the
        // difference.
        Bytes pixels = Numbered(15, bits / 8);
        TestImage image(5, 3, bits, pixels);
        for (int turn = 0; turn < 4; turn++)
            image.Rotate90();
        EXPECT_EQ(image.mWidth, 5);
        EXPECT_EQ(image.mHeight, 3);
        EXPECT_EQ(DataOf(image), pixels) << bits;
    }
}

TEST(ImageRotate, SinglePixelAndUnknownDepth)
{
    TestImage pixel(1, 1, 24, {7, 8, 9});
    pixel.Rotate90();
    EXPECT_EQ(pixel.mWidth, 1);
    EXPECT_EQ(pixel.mHeight, 1);
    EXPECT_EQ(DataOf(pixel), (Bytes{7, 8, 9}));

    // At an unsupported depth neither the size nor the buffer may change. Exchanging the sides
    // while leaving the pixels would make the rows unreadable.
    TestImage odd(4, 2, 12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    const unsigned char* before = odd.mData;
    odd.Rotate90();
    EXPECT_EQ(odd.mData, before);
    EXPECT_EQ(odd.mWidth, 4);
    EXPECT_EQ(odd.mHeight, 2);
    EXPECT_EQ(DataOf(odd), (Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST(ImageRotate, PixelAtAddressesRowAndColumn)
{
    // The arguments after the pointer are width, column and row, and the index is row * width +
    // column: 1 * 3 + 1 = 4. With width 2 the same six words read as three rows, and column 1 of
    // row 2 is word 5.
    unsigned short words[6] = {0, 1, 2, 3, 4, 5};
    EXPECT_EQ(CPictrel::PixelAt(words, 3, 0, 0), &words[0]);
    EXPECT_EQ(CPictrel::PixelAt(words, 3, 2, 0), &words[2]);
    EXPECT_EQ(CPictrel::PixelAt(words, 3, 1, 1), &words[4]);
    EXPECT_EQ(CPictrel::PixelAt(words, 2, 1, 2), &words[5]);
}

// --- Alpha, flip, colour order ---

TEST(ImageAlpha, JoinsSameSizedEightBitAlpha)
{
    Bytes colour = Numbered(16, 3);
    Bytes alphaBytes;
    for (int i = 0; i < 16; i++)
        alphaBytes.push_back((unsigned char)(200 + i));
    TestImage image(4, 4, 24, colour);
    TestImage alpha(4, 4, 8, alphaBytes);
    EXPECT_TRUE(image.AddAlpha(&alpha));
    EXPECT_EQ(image.mBits, 32);
    EXPECT_EQ(image.mWidth, 4);
    EXPECT_EQ(image.mHeight, 4);
    Bytes expected;
    for (int i = 0; i < 16; i++) {
        // Three colour bytes, then the alpha byte of the same pixel: the first pixel becomes 16,
        // 17, 18, 200.
        expected.insert(expected.end(), colour.begin() + 3 * i, colour.begin() + 3 * i + 3);
        expected.push_back(alphaBytes[i]);
    }
    EXPECT_EQ(DataOf(image), expected);
    EXPECT_EQ(DataOf(alpha), alphaBytes);
}

TEST(ImageAlpha, RefusesOtherSizesAndDepths)
{
    // Each case breaks one condition and keeps the others, so a refusal can be traced to that
    // condition.
    struct Case {
        const char* name;
        int bits, width, height;
        int alphaBits, alphaWidth, alphaHeight;
    };
    const Case cases[] = {
        {"alpha one row short", 24, 4, 4, 8, 4, 3},
        {"alpha one column short", 24, 4, 4, 8, 3, 4},
        {"image already 32-bit", 32, 4, 4, 8, 4, 4},
        {"image 8-bit", 8, 4, 4, 8, 4, 4},
        {"alpha 16-bit", 24, 4, 4, 16, 4, 4},
        {"alpha 24-bit", 24, 4, 4, 24, 4, 4},
    };
    for (const Case& c : cases) {
        Bytes pixels = Numbered(c.width * c.height, c.bits / 8);
        TestImage image(c.width, c.height, c.bits, pixels);
        TestImage alpha(c.alphaWidth, c.alphaHeight, c.alphaBits,
                        Numbered(c.alphaWidth * c.alphaHeight, c.alphaBits / 8));
        EXPECT_FALSE(image.AddAlpha(&alpha)) << c.name;
        EXPECT_EQ(image.mBits, c.bits) << c.name;
        EXPECT_EQ(DataOf(image), pixels) << c.name;
    }
    // A null alpha image is refused by the return value, even though the image itself would
    // qualify.
    TestImage image(1, 1, 24, {1, 2, 3});
    EXPECT_FALSE(image.AddAlpha(NULL));
}

TEST(ImageFlip, ExchangesRowsPerDepthAndHeight)
{
    struct Case {
        int height;
        std::vector<int> order; // row numbers from 1, top first, after the flip
    };
    // Odd heights have a middle row that must stay where it is, such as row 2 of 3; even heights
    // have none. A height of 1 must come through unchanged.
    const Case cases[] = {
        {1, {1}},
        {2, {2, 1}},
        {3, {3, 2, 1}},
        {4, {4, 3, 2, 1}},
        {5, {5, 4, 3, 2, 1}},
    };
    const int width = 2;
    for (int bits : kDepths) {
        int bytes = bits / 8;
        for (const Case& c : cases) {
            // Row n holds the numbered pixels 2n - 1 and 2n.
            TestImage image(width, c.height, bits, Numbered(width * c.height, bytes));
            image.FlipVertical();
            std::vector<int> pixels;
            for (int row : c.order) {
                pixels.push_back(2 * row - 1);
                pixels.push_back(2 * row);
            }
            EXPECT_EQ(DataOf(image), Reordered(pixels, bytes))
                << bits << " bits, height " << c.height;
        }
    }
    // Without rows there is no buffer, and the flip has to leave the null pointer as it is.
    TestImage empty(3, 0, 24, {});
    empty.FlipVertical();
    EXPECT_EQ(empty.mData, nullptr);
}

TEST(ImageSwap, SwapRGBExchangesFirstAndThirdByte)
{
    TestImage image(2, 1, 24, {1, 2, 3, 4, 5, 6});
    image.SwapRGB();
    EXPECT_EQ(DataOf(image), (Bytes{3, 2, 1, 6, 5, 4}));
    image.SwapRGB();
    EXPECT_EQ(DataOf(image), (Bytes{1, 2, 3, 4, 5, 6}));

    // Four bytes per pixel: the first width x height 3-byte groups.
    TestImage wide(2, 1, 32, {1, 2, 3, 4, 5, 6, 7, 8});
    // The groups are counted from the start of the buffer and do not follow pixel borders: the
    // second one is bytes 4, 5, 6 and begins with the fourth byte of the first pixel. Bytes 7 and
    // 8 lie past the two groups.
    wide.SwapRGB();
    EXPECT_EQ(DataOf(wide), (Bytes{3, 2, 1, 6, 5, 4, 7, 8}));
}

TEST(ImageSwap, SwapRGBLeavesNarrowPixelsAlone)
{
    // Three 3-byte groups would need nine bytes and this buffer has three; the 16-bit picture
    // below has four bytes where two groups would need six.
    TestImage grey(3, 1, 8, {1, 2, 3});
    grey.SwapRGB();
    EXPECT_EQ(DataOf(grey), (Bytes{1, 2, 3}));
    TestImage words(2, 1, 16, {1, 2, 3, 4});
    words.SwapRGB();
    EXPECT_EQ(DataOf(words), (Bytes{1, 2, 3, 4}));
}

TEST(ImageErrors, PrintErrorTexts)
{
    struct Case {
        int code;
        const char* file;
        const char* expected;
    };
    // Codes outside the known ones, negative ones included, fall back to the unknown text. The
    // last case pins the number 1 to the read error and shows that a null file name prints as
    // nothing.
    const Case cases[] = {
        {EPICTRELERROR_UNKNOWN, "b.png", "UNKNOWN ERROR File=b.png\n"},
        {EPICTRELERROR_OPENREAD, "a.tga", "OPENREAD ERROR File=a.tga\n"},
        {EPICTRELERROR_OPENWRITE, "files/x.tga", "OPENWRITE ERROR File=files/x.tga\n"},
        {7, "c.tga", "UNKNOWN ERROR File=c.tga\n"},
        {-1, "d.tga", "UNKNOWN ERROR File=d.tga\n"},
        {1, NULL, "OPENREAD ERROR File=\n"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        CPictrel::PrintError(c.code, c.file);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.expected);
    }
}

// --- Streamed halving through the line-mode slots ---

namespace {

// Serves the rows of a picture held in memory, one per ReadLine, and
// records how it was used.
class LineSource : public TestImage
{
public:
    // The base starts out empty and the real size is kept aside until the source is opened, so
    // halving can learn it from OpenReadLine alone, as with a file.
    LineSource(int width, int height, int bits, const Bytes& pixels, bool opens = true)
        : TestImage(0, 0, 0, {}), mPixels(pixels), mFileWidth(width), mFileHeight(height),
          mFileBits(bits), mOpens(opens)
    {
    }
    bool OpenReadLine(const char* file) override
    {
        // The name is noted before the refusal, while size and depth are set on success only.
        mOpenedFile = file;
        if (!mOpens)
            return false;
        mWidth = mFileWidth;
        mHeight = mFileHeight;
        mBits = mFileBits;
        mOpen = true;
        return true;
    }
    void ReadLine(unsigned char* line) override
    {
        // The row length follows from the size set at opening, so the source must be opened first.
        // Nothing stops a read beyond the last row; mRowsRead shows how far the caller went.
        size_t rowBytes = (size_t)mWidth * mBits / 8;
        memcpy(line, &mPixels[mRowsRead * rowBytes], rowBytes);
        mRowsRead++;
    }
    void CloseRead() override
    {
        mOpen = false;
        // A count, not a flag, so that closing twice is noticed as well as not closing.
        mCloses++;
    }

    Bytes mPixels;
    int mFileWidth, mFileHeight, mFileBits;
    bool mOpens;
    std::string mOpenedFile;
    bool mOpen = false;
    int mCloses = 0;
    size_t mRowsRead = 0;
};

// Collects the header and the rows written to it.
class LineSink : public TestImage
{
public:
    explicit LineSink(bool opens = true) : TestImage(0, 0, 0, {}), mOpens(opens) {}
    bool OpenWriteLine(const char* file) override
    {
        mOpenedFile = file;
        // Size and depth are recorded at the moment of opening, when a file's header would be
        // written. This proves that halving sets them on the destination before it opens it.
        mHeaderWidth = mWidth;
        mHeaderHeight = mHeight;
        mHeaderBits = mBits;
        return mOpens;
    }
    void WriteLine(const unsigned char* line) override
    {
        // Takes its length from the sink's own width, so the destination must already have the
        // halved width when rows arrive.
        size_t rowBytes = (size_t)mWidth * mBits / 8;
        mRows.insert(mRows.end(), line, line + rowBytes);
        mRowsWritten++;
    }
    void CloseWrite() override { mCloses++; }

    bool mOpens;
    std::string mOpenedFile;
    // The value -1 means that the sink was not opened, which no real size can be mistaken for.
    int mHeaderWidth = -1, mHeaderHeight = -1, mHeaderBits = -1;
    Bytes mRows;
    int mRowsWritten = 0;
    int mCloses = 0;
};

} // namespace

// A 5x5 source halves to 2x2 from lines 0 to 3; the fifth line and the
// fifth column are dropped.
TEST(ImageScaleHalf, OddSourceGivesTwoByTwoFromTheFirstFourLines)
{
    // The last row and column hold 250, far above the other values, so a single one of them in an
    // average would spoil the result.
    Bytes pixels;
    for (int y = 0; y < 5; y++) {
        for (int x = 0; x < 5; x++)
            pixels.push_back((unsigned char)(y == 4 || x == 4 ? 250 : 10 * y + x));
    }
    LineSource source(5, 5, 8, pixels);
    LineSink dest;
    ASSERT_TRUE(source.ScaleHalf(&dest, "in.tga", "out.tga"));
    EXPECT_EQ(source.mOpenedFile, "in.tga");
    EXPECT_EQ(dest.mOpenedFile, "out.tga");
    EXPECT_EQ(dest.mHeaderWidth, 2);
    EXPECT_EQ(dest.mHeaderHeight, 2);
    EXPECT_EQ(dest.mHeaderBits, 8);
    EXPECT_EQ(source.mRowsRead, 4u);
    EXPECT_EQ(dest.mRowsWritten, 2);
    // (0+1+10+11)/4, (2+3+12+13)/4; (20+21+30+31)/4, (22+23+32+33)/4
    EXPECT_EQ(dest.mRows, (Bytes{5, 7, 25, 27}));
    EXPECT_EQ(source.mCloses, 1);
    EXPECT_FALSE(source.mOpen);
    EXPECT_EQ(dest.mCloses, 1);
    // The rows were passed on one at a time; no picture is built up in the destination.
    EXPECT_EQ(dest.mData, nullptr);
}

TEST(ImageScaleHalf, HalvesEveryAveragedDepth)
{
    for (int bits : kDepths) {
        int bytes = bits / 8;
        // 4x2 picture: each 2x2 block holds 4, 8, 12, 16 in every byte.
        Bytes pixels;
        // The left block gives (4 + 8 + 12 + 16) / 4 = 10 and the right one (40 + 80 + 120 + 160)
        // / 4 = 100. Byte k adds k to all four samples and so k to the mean, which exposes
        // mixed-up channels.
        const int block[2][4] = {{4, 8, 40, 80}, {12, 16, 120, 160}};
        for (int y = 0; y < 2; y++) {
            for (int x = 0; x < 4; x++) {
                for (int k = 0; k < bytes; k++)
                    pixels.push_back((unsigned char)(block[y][x] + k));
            }
        }
        LineSource source(4, 2, bits, pixels);
        LineSink dest;
        ASSERT_TRUE(source.ScaleHalf(&dest, "in", "out")) << bits;
        EXPECT_EQ(dest.mHeaderWidth, 2);
        EXPECT_EQ(dest.mHeaderHeight, 1);
        EXPECT_EQ(dest.mHeaderBits, bits);
        Bytes expected;
        for (int value : {10, 100}) {
            for (int k = 0; k < bytes; k++)
                expected.push_back((unsigned char)(value + k));
        }
        // Here byte 0 is the low byte of the word. In the left block the low bytes sum to 40 and
        // the high bytes to 44; both divide by 4, so no remainder passes from the high byte into
        // the low one and the mean is 10 + 256 * 11.
        if (bits == 16) {
            // Words, not bytes: byte 1 carries into nothing here either.
            expected = Words({(unsigned)(10 + 256 * 11), (unsigned)(100 + 256 * 101)});
        }
        EXPECT_EQ(dest.mRows, expected) << bits;
    }
}

TEST(ImageScaleHalf, FailuresCloseWhatWasOpened)
{
    {
        // When the source does not open there is nothing to close, and the destination must not be
        // touched, or an existing file could be lost for nothing.
        LineSource source(4, 4, 8, Bytes(16, 1), false);
        LineSink dest;
        EXPECT_FALSE(source.ScaleHalf(&dest, "missing.tga", "out.tga"));
        EXPECT_EQ(dest.mOpenedFile, "");
        EXPECT_EQ(source.mCloses, 0);
    }
    {
        // The source is already open when the destination refuses, so it must be closed once,
        // before any row is read. The destination did not open and gets no close.
        LineSource source(4, 4, 8, Bytes(16, 1));
        LineSink dest(false);
        EXPECT_FALSE(source.ScaleHalf(&dest, "in.tga", "/no/such/dir/out.tga"));
        EXPECT_EQ(source.mCloses, 1);
        EXPECT_FALSE(source.mOpen);
        EXPECT_EQ(source.mRowsRead, 0u);
        EXPECT_EQ(dest.mRowsWritten, 0);
        EXPECT_EQ(dest.mCloses, 0);
    }
    {
        // A depth the line average does not fill is refused before the
        // output is opened.
        LineSource source(4, 4, 12, Bytes(24, 1));
        LineSink dest;
        EXPECT_FALSE(source.ScaleHalf(&dest, "in.tga", "out.tga"));
        EXPECT_EQ(dest.mOpenedFile, "");
        EXPECT_EQ(source.mCloses, 1);
    }
}

// The TGA class writes row by row: a halved picture goes into a real file,
// which ImageMagick reads back. 24-bit rows go in as blue, green, red.
TEST(ImageScaleHalf, WritesATgaFileLineByLine)
{
    std::string version;
    // A successful exit alone does not show which program answers to this name, so its output is
    // searched as well.
    if (PlatformRunCapture("convert -version 2>/dev/null", version) != 0
        || version.find("ImageMagick") == std::string::npos) {
        FAIL() << "ImageMagick convert is not installed (tools/install-deps.sh installs it)";
    }
    TempDir dir;
    std::string outFile = dir.File("half.tga");

    // 6x4 source: 2x2 blocks of (blue, green, red) with means 10/20/30,
    // 40/50/60 ... along the blocks.
    const int width = 6, height = 4;
    Bytes pixels(width * height * 3);
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            // Blocks are numbered row by row, three to a row: x = 5, y = 3 gives 1 * 3 + 2 = 5.
            // Its blue samples are 159 and 161 with mean 160.
            int block = (y / 2) * 3 + x / 2;
            int wobble = (x % 2 == 0) ? -1 : 1; // cancels within a block
            for (int k = 0; k < 3; k++)
                pixels[(y * width + x) * 3 + k] = (unsigned char)(30 * block + 10 * k + 10 + wobble);
        }
    }
    LineSource source(width, height, 24, pixels);
    CPictrelTga dest;
    ASSERT_TRUE(source.ScaleHalf(&dest, "in", outFile.c_str()));
    EXPECT_EQ(dest.mWidth, 3);
    EXPECT_EQ(dest.mHeight, 2);

    std::string raw;
    // Asks for bare samples, one byte each and without a header, so the output can be compared
    // byte for byte.
    ASSERT_EQ(PlatformRunCapture("convert " + outFile + " -depth 8 rgb:- 2>/dev/null", raw), 0);
    Bytes expected;
    for (int block = 0; block < 6; block++) {
        // red, green, blue as ImageMagick gives them
        expected.push_back((unsigned char)(30 * block + 30));
        expected.push_back((unsigned char)(30 * block + 20));
        expected.push_back((unsigned char)(30 * block + 10));
    }
    // Six pixels of three bytes, top row first: a file with its rows upside down fails here just
    // like one with red and blue exchanged.
    EXPECT_EQ(Bytes(raw.begin(), raw.end()), expected);
}

// The TGA class offers no row-by-row reading: halving from it stops at once.
TEST(ImageScaleHalf, TgaSourceCannotReadLines)
{
    CPictrelTga source;
    LineSink dest;
    // The refusal comes from opening the source, so the destination has not been opened and its
    // recorded name is still empty.
    EXPECT_FALSE(source.ScaleHalf(&dest, "in.tga", "out.tga"));
    EXPECT_EQ(dest.mOpenedFile, "");
}
