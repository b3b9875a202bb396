/*
 * Tests reading and writing of PNG files by CPictrelPng against ImageMagick, which makes the input
 * files and decodes the written ones, so that the reader and the writer do not merely confirm each
 * other. Each test works in its own temporary directory and fails at once if the convert program
 * is missing. Damaged and oversized files are made by editing the bytes of a good PNG, with the
 * header checksum repaired where the changed field itself is to be tested. Pixel buffers pass
 * through mData, which the PngImage holder frees.
 */
#include "image/CPictrelException.h"
#include "image/CPictrelPng.h"
#include "platform/PlatformProcess.h"
#include "support/DebugLog.h"

#include "TempDir.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

typedef std::vector<unsigned char> Bytes;

// A PNG image that frees its buffers like every holder does.
struct PngImage : public CPictrelPng
{
    // Both arrays are released with delete[], so a test that fills mData by hand must allocate it
    // with new[].
    ~PngImage()
    {
        delete[] mData;
        delete[] mPalette;
    }
    // The size follows from the image's own fields: 3 x 2 at 24 bits gives 18 bytes. An image
    // without data gives an empty result.
    Bytes Pixels() const
    {
        if (mData == NULL) {
            return Bytes();
        }
        size_t size = static_cast<size_t>(mWidth) * mHeight * (mBits / 8);
        return Bytes(mData, mData + size);
    }
};

// The output is searched as well as the exit code, because another program named convert could
// also succeed.
bool HaveConvert()
{
    std::string out;
    return PlatformRunCapture("convert -version 2>/dev/null", out) == 0
        && out.find("ImageMagick") != std::string::npos;
}

// Error output is merged in so that a failure message shows it. The check is EXPECT because the
// fatal ASSERT cannot be used in a function that returns a value.
std::string Run(const std::string& command)
{
    std::string out;
    int code = PlatformRunCapture(command + " 2>&1", out);
    EXPECT_EQ(0, code) << command << "\n" << out;
    return out;
}

std::string AsString(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// Unsigned bytes matter here: char may be signed, and values from 128 up would then compare as
// negative numbers.
Bytes FileBytes(const std::string& path)
{
    std::string whole = ReadWhole(path);
    return Bytes(whole.begin(), whole.end());
}

// Makes a PNG from raw samples with ImageMagick.
// prefix is ImageMagick's output format prefix such as "PNG24:".
std::string MakePng(const TempDir& dir, const std::string& name, const std::string& rawFormat,
                    int width, int height, const Bytes& raw, const std::string& options,
                    const std::string& prefix = "")
{
    std::string rawPath = dir.File(name + ".raw");
    std::string pngPath = dir.File(name + ".png");
    WriteWhole(rawPath, AsString(raw));
    // Raw samples carry no header, so size and depth must stand before the input. The options
    // follow it and so apply to the image being written.
    Run("convert -size " + std::to_string(width) + "x" + std::to_string(height) + " -depth 8 "
        + rawFormat + ":" + rawPath + " " + options + " " + prefix + pngPath);
    return pngPath;
}

// Pixel values of a PNG as ImageMagick reads them: the text between the
// brackets of each pixel line of its enumeration, in file order.
std::vector<std::string> ConvertPixels(const std::string& path, int depth)
{
    // The depth sets the scale of the printed numbers: full white is 255 at depth 8 and 65535 at
    // depth 16.
    std::string out = Run("convert " + path + " -depth " + std::to_string(depth) + " txt:-");
    std::vector<std::string> pixels;
    size_t pos = 0;
    while ((pos = out.find(": (", pos)) != std::string::npos) {
        // A line such as "0,0: (30,20,10) ..." yields "30,20,10": the search stops at the colon,
        // and 3 skips the colon, space and bracket.
        size_t end = out.find(')', pos);
        pixels.push_back(out.substr(pos + 3, end - pos - 3));
        pos = end;
    }
    return pixels;
}

// The casts come before the shifts, so that a top byte of 128 or more does not shift into the sign
// bit of an int. The caller must make sure that four bytes exist at this offset.
uint32_t BigEndian32(const Bytes& b, size_t at)
{
    return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | b[at + 3];
}

void PutBigEndian32(Bytes& b, size_t at, uint32_t value)
{
    b[at] = static_cast<unsigned char>(value >> 24);
    b[at + 1] = static_cast<unsigned char>(value >> 16);
    b[at + 2] = static_cast<unsigned char>(value >> 8);
    b[at + 3] = static_cast<unsigned char>(value);
}

// The data of the first chunk of the given type, or empty.
Bytes ChunkData(const Bytes& png, const char* type)
{
    // Chunks start after the 8-byte signature. Each has 4 bytes of length, 4 of type, the data and
    // 4 of checksum, hence the 12 added to the length below.
    size_t at = 8;
    while (at + 12 <= png.size()) {
        uint32_t length = BigEndian32(png, at);
        // Added up in 64 bits, so a damaged length close to 4 GB cannot wrap round and pass the
        // test.
        if (at + 12 + uint64_t(length) > png.size()) {
            break;
        }
        if (std::memcmp(&png[at + 4], type, 4) == 0) {
            return Bytes(png.begin() + at + 8, png.begin() + at + 8 + length);
        }
        at += 12 + length;
    }
    return Bytes();
}

// IHDR bytes: 16..19 width, 20..23 height, 24 bit depth, 25 colour type.
const size_t kIhdrWidth = 16;
const size_t kIhdrHeight = 20;
const size_t kIhdrBitDepth = 24;
const size_t kIhdrColourType = 25;
// The 13 data bytes of IHDR take 16 to 28, so the checksum follows at 29.
const size_t kIhdrCrc = 29;

// The checksum covers the 4 type bytes and 13 data bytes from offset 12, 17 in all. Without this
// step an edited header would be refused for its checksum before the edited field counted.
void FixIhdrCrc(Bytes& png)
{
    uint32_t crc = crc32(0, &png[12], 17);
    PutBigEndian32(png, kIhdrCrc, crc);
}

class PngTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so a missing tool is reported
        // once and clearly.
        if (!HaveConvert()) {
            FAIL() << "ImageMagick convert is not installed (tools/install-deps.sh installs it)";
        }
    }
    TempDir mDir;
};

// --- Reading -------------------------------------------------------------

struct ReadCase
{
    // The options go after the raw input on the command line, and the prefix directly before the
    // output path.
    const char* name;
    const char* rawFormat;
    int width;
    int height;
    Bytes raw;
    const char* options;
    const char* prefix;
    // Bits per pixel expected in mBits, not per sample: grey with alpha has two 8-bit channels and
    // gives 16.
    int bits;
    Bytes expected;
};

TEST_F(PngTest, ReadsEveryEightBitColourTypeWithExactSamplesTopRowFirst)
{
    const Bytes rgb = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160, 170, 180};
    const Bytes rgba = {10, 20, 30, 1, 40, 50, 60, 128, 70, 80, 90, 255, 100, 110, 120, 0};
    // The three colour channels are equal, so storing them as one grey channel loses nothing and
    // the expected bytes are just grey and alpha.
    const Bytes greyAsRgba = {10, 10, 10, 1, 20, 20, 20, 2, 30, 30, 30, 3, 40, 40, 40, 4};
    const Bytes grey = {0, 64, 128, 192, 255, 7, 1, 2, 3, 4};
    const char* greyOptions = "-define png:color-type=0 -define png:bit-depth=8";
    const char* greyAlphaOptions = "-define png:color-type=4 -define png:bit-depth=8";
    // The prefixes and colour-type options fix the stored format; ImageMagick might otherwise pick
    // a smaller one for so few colours. The interlaced cases expect the same bytes as the plain
    // ones.
    const std::vector<ReadCase> cases = {
        {"grey", "gray", 5, 2, grey, greyOptions, "", 8, grey},
        {"greyalpha", "rgba", 2, 2, greyAsRgba, greyAlphaOptions, "", 16, {10, 1, 20, 2, 30, 3, 40, 4}},
        {"rgb", "rgb", 3, 2, rgb, "", "PNG24:", 24, rgb},
        {"rgba", "rgba", 2, 2, rgba, "", "PNG32:", 32, rgba},
        {"interlaced", "rgb", 3, 2, rgb, "-interlace PNG", "PNG24:", 24, rgb},
        {"interlacedgrey", "gray", 5, 2, grey, "-interlace PNG -define png:color-type=0", "", 8, grey},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = MakePng(mDir, c.name, c.rawFormat, c.width, c.height, c.raw, c.options, c.prefix);

        PngImage image;
        ASSERT_TRUE(image.Read(path.c_str()));
        EXPECT_EQ(c.width, image.mWidth);
        EXPECT_EQ(c.height, image.mHeight);
        EXPECT_EQ(c.bits, image.mBits);
        EXPECT_EQ(c.expected, image.Pixels());
        EXPECT_EQ(NULL, image.mPalette);
    }
}

// ImageMagick chooses the order of the palette, so the indices cannot be compared with fixed
// numbers. They are looked up in the file's own PLTE chunk and the colours compared instead.
TEST_F(PngTest, PaletteImageGivesItsIndicesAndKeepsNoPalette)
{
    const Bytes rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 0, 0, 9, 9, 9};
    std::string path = MakePng(mDir, "palette", "rgb", 3, 2, rgb,
                               "-define png:color-type=3 -define png:bit-depth=8");
    Bytes file = FileBytes(path);
    ASSERT_EQ(3, file[kIhdrColourType]);
    ASSERT_EQ(8, file[kIhdrBitDepth]);
    Bytes palette = ChunkData(file, "PLTE");
    ASSERT_FALSE(palette.empty());

    PngImage image;
    ASSERT_TRUE(image.Read(path.c_str()));
    EXPECT_EQ(8, image.mBits);
    EXPECT_EQ(NULL, image.mPalette);
    Bytes indices = image.Pixels();
    ASSERT_EQ(6u, indices.size());
    for (size_t i = 0; i < indices.size(); ++i) {
        // An entry is three bytes, so index 2 starts at byte 6. The check that follows stops the
        // test before an index could lead past the palette.
        size_t entry = size_t(indices[i]) * 3;
        ASSERT_LT(entry + 2, palette.size());
        EXPECT_EQ(Bytes(rgb.begin() + i * 3, rgb.begin() + i * 3 + 3),
                  Bytes(palette.begin() + entry, palette.begin() + entry + 3)) << "pixel " << i;
    }
}

TEST_F(PngTest, SamplesOfOtherWidthsAreRefusedAndLeaveTheImageEmpty)
{
    const Bytes rgb = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120};
    const Bytes grey = {0, 255, 0, 255, 255, 0, 255, 0};
    struct Case
    {
        const char* name;
        const char* rawFormat;
        // Refers to one of the two vectors above, which outlive the cases.
        const Bytes& raw;
        const char* options;
        const char* prefix;
        int fileBits;
    };
    const std::vector<Case> cases = {
        {"rgb16", "rgb", rgb, "-depth 16", "PNG48:", 16},
        {"grey16", "gray", grey, "-depth 16 -define png:color-type=0 -define png:bit-depth=16", "", 16},
        {"grey1", "gray", grey, "-define png:color-type=0 -define png:bit-depth=1", "", 1},
        {"grey2", "gray", grey, "-define png:color-type=0 -define png:bit-depth=2", "", 2},
        {"grey4", "gray", grey, "-define png:color-type=0 -define png:bit-depth=4", "", 4},
        {"palette4", "rgb", rgb, "-define png:color-type=3 -define png:bit-depth=4", "", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The 12 RGB bytes make a 2 x 2 image and the 8 grey bytes a 4 x 2 one.
        int width = c.raw.size() == rgb.size() ? 2 : 4;
        std::string path = MakePng(mDir, c.name, c.rawFormat, width, 2, c.raw, c.options, c.prefix);
        // Makes sure the file really has the sample width under test; otherwise a refusal would
        // prove nothing.
        ASSERT_EQ(c.fileBits, FileBytes(path)[kIhdrBitDepth]);

        PngImage image;
        EXPECT_FALSE(image.Read(path.c_str()));
        EXPECT_EQ(NULL, image.mData);
        EXPECT_EQ(0, image.mWidth);
        EXPECT_EQ(0, image.mHeight);
        EXPECT_EQ(0, image.mBits);
    }
}

// Bad content makes Read return false, but a file that cannot be opened throws. The second name is
// the temporary directory itself, a path that exists and still must count as unopenable.
TEST_F(PngTest, FileThatCannotBeOpenedThrowsWithTheCallersName)
{
    std::string missing = mDir.File("missing.png");
    const char* names[] = {missing.c_str(), mDir.Path().c_str()};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        PngImage image;
        try {
            image.Read(name);
            ADD_FAILURE() << "no exception";
        } catch (CPictrelException& e) {
            EXPECT_EQ(name, e.mFile);
            EXPECT_EQ(EPICTRELERROR_OPENREAD, e.mCode);
        }
        EXPECT_EQ(NULL, image.mData);
    }
}

TEST_F(PngTest, TracesWriteNoDebugFile)
{
    std::string path = MakePng(mDir, "trace", "gray", 1, 1, {5}, "-define png:color-type=0");
    // Entered so that the relative names checked below refer to this empty-of-traces directory and
    // not to the one the tests were started in.
    mDir.Enter();
    InitDebugFiles();
    PngImage image;
    EXPECT_TRUE(image.Read(path.c_str()));
    EXPECT_FALSE(FileExists("debug0.txt"));
    EXPECT_FALSE(FileExists("debug1.txt"));
    // These name buffers are global, so they are emptied to keep what InitDebugFiles left in them
    // from reaching later tests.
    gDebugFile0[0] = '\0';
    gDebugFile1[0] = '\0';
    mDir.Leave();
}

// --- Damaged files -------------------------------------------------------

// Noise, so that the compressed data is not tiny.
Bytes Noise(size_t size)
{
    // A fixed seed gives the same bytes on every run. Bits 16 to 23 of the state are taken because
    // the low bits of such a generator repeat after short periods.
    Bytes bytes(size);
    uint32_t state = 12345;
    for (unsigned char& b : bytes) {
        state = state * 1103515245u + 12345u;
        b = static_cast<unsigned char>(state >> 16);
    }
    return bytes;
}

TEST_F(PngTest, DamagedFilesAreRefusedWithoutTouchingTheImage)
{
    std::string good = MakePng(mDir, "good", "rgb", 12, 10, Noise(12 * 10 * 3), "", "PNG24:");
    const Bytes png = FileBytes(good);
    // The 360 noise bytes hardly compress, which leaves enough image data for the cuts and changes
    // below to land in.
    ASSERT_GT(png.size(), 300u);
    std::string damaged = mDir.File("damaged.png");

    // Every one of these must be refused.
    std::vector<Bytes> refused;
    refused.push_back(Bytes());
    refused.push_back(Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'p', 'n', 'g', '\n'});
    // Tries every cut near the start and the end, where the signature, the header and the closing
    // chunk lie, and every eleventh length between. Even a file lacking only its last byte must be
    // refused.
    for (size_t length = 1; length < png.size(); length += (length < 60 || length + 30 > png.size()) ? 1 : 11) {
        refused.push_back(Bytes(png.begin(), png.begin() + length));
    }
    Bytes badHeader = png;
    // A bit depth of 3 and a colour type of 5 do not exist in PNG. Each edit starts from the good
    // file, so only one field is wrong at a time.
    badHeader[kIhdrBitDepth] = 3;
    FixIhdrCrc(badHeader);
    refused.push_back(badHeader);
    badHeader = png;
    badHeader[kIhdrColourType] = 5;
    FixIhdrCrc(badHeader);
    refused.push_back(badHeader);
    for (size_t i = 0; i < refused.size(); ++i) {
        WriteWhole(damaged, AsString(refused[i]));
        PngImage image;
        EXPECT_FALSE(image.Read(damaged.c_str())) << "file " << i << " of " << refused[i].size() << " bytes";
        EXPECT_EQ(NULL, image.mData) << "file " << i;
        EXPECT_EQ(0, image.mWidth) << "file " << i;
        EXPECT_EQ(0, image.mBits) << "file " << i;
    }

    // A changed byte may land in an ancillary chunk that libpng only warns
    // about; then the image is whole, else it is refused.
    for (size_t at = 8; at < png.size(); at += 7) {
        Bytes changed = png;
        // XOR with a nonzero value changes the byte whatever it was. The signature is left alone
        // by starting at 8.
        changed[at] ^= 0x5a;
        WriteWhole(damaged, AsString(changed));
        PngImage image;
        if (image.Read(damaged.c_str())) {
            EXPECT_EQ(12 * 10 * 3u, image.Pixels().size()) << "byte " << at;
            EXPECT_EQ(24, image.mBits) << "byte " << at;
        } else {
            EXPECT_EQ(NULL, image.mData) << "byte " << at;
        }
    }
}

// The edited header claims a huge size while the data remains that of a 2 x 2 image, so the
// refusal has to come from the claimed size and not from the cost of decoding.
TEST_F(PngTest, HeadersOfImagesTooLargeToHoldAreRefusedBeforeDecoding)
{
    std::string good = MakePng(mDir, "small", "rgba", 2, 2, Bytes(16, 7), "", "PNG32:");
    const Bytes png = FileBytes(good);
    ASSERT_EQ(6, png[kIhdrColourType]);
    struct Case
    {
        uint32_t width;
        uint32_t height;
        int colourType;
    };
    // The last two hold one byte more than an int can count.
    const Case cases[] = {{1000000, 1000000, 6}, {1000000, 600000, 2}, {46341, 46341, 0}, {65536, 32768, 0}};
    std::string big = mDir.File("big.png");
    auto start = std::chrono::steady_clock::now();
    // At one byte per pixel, 65536 x 32768 is 2147483648, just one above the int limit of
    // 2147483647, and 46341 x 46341 is 2147488281. The first two cases need more than 10^12 bytes.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Bytes file = png;
        PutBigEndian32(file, kIhdrWidth, c.width);
        PutBigEndian32(file, kIhdrHeight, c.height);
        file[kIhdrColourType] = static_cast<unsigned char>(c.colourType);
        FixIhdrCrc(file);
        WriteWhole(big, AsString(file));
        PngImage image;
        EXPECT_FALSE(image.Read(big.c_str()));
        EXPECT_EQ(NULL, image.mData);
    }
    // Refused from the header: no rows are allocated for the missing data.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

// The file opens, so the answer is false and not an exception.
TEST_F(PngTest, TextFileWithPngNameIsRefused)
{
    std::string path = mDir.File("notes.png");
    WriteWhole(path, "This is not an image.\n");
    PngImage image;
    EXPECT_FALSE(image.Read(path.c_str()));
    EXPECT_EQ(NULL, image.mData);
}

// --- Writing -------------------------------------------------------------

struct WriteCase
{
    const char* name;
    int width;
    int height;
    int bits;
    Bytes pixels;
    // Bits per sample as stored in the header, unlike bits above, which counts a whole pixel: 24
    // there is 8 here.
    int fileBitDepth;
    int fileColourType;
    int depth;                          // for ImageMagick's enumeration
    std::vector<std::string> expected;  // its pixel values (grey as three equal channels)
};

// In memory, 24 and 32-bit pixels are blue, green, red, with alpha last: 10, 20, 30 must appear as
// 30,20,10. 16-bit grey has its high byte first: 0x12, 0x34 is 4660.
TEST_F(PngTest, WritesGreyAndColourWithTheirByteOrder)
{
    const std::vector<WriteCase> cases = {
        {"grey8", 3, 2, 8, {0, 1, 127, 128, 254, 255}, 8, 0, 8, {"0,0,0", "1,1,1", "127,127,127", "128,128,128", "254,254,254", "255,255,255"}},
        {"grey16", 2, 2, 16, {0x12, 0x34, 0x00, 0xff, 0xff, 0x00, 0xab, 0xcd}, 16, 0, 16,
         {"4660,4660,4660", "255,255,255", "65280,65280,65280", "43981,43981,43981"}},
        {"rgb", 2, 2, 24, {10, 20, 30, 40, 50, 60, 70, 80, 90, 1, 2, 3}, 8, 2, 8,
         {"30,20,10", "60,50,40", "90,80,70", "3,2,1"}},
        {"rgba", 2, 1, 32, {10, 20, 30, 40, 50, 60, 70, 0}, 8, 6, 8, {"30,20,10,40", "70,60,50,0"}},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = mDir.File(std::string(c.name) + ".png");
        PngImage image;
        image.mWidth = c.width;
        image.mHeight = c.height;
        image.mBits = c.bits;
        image.mData = new unsigned char[c.pixels.size()];
        std::memcpy(image.mData, c.pixels.data(), c.pixels.size());
        ASSERT_EQ(1, image.Write(path.c_str()));

        Bytes file = FileBytes(path);
        // Checked first, because the header bytes below are read without a bounds check.
        ASSERT_GT(file.size(), kIhdrColourType);
        EXPECT_EQ(c.fileBitDepth, file[kIhdrBitDepth]);
        EXPECT_EQ(c.fileColourType, file[kIhdrColourType]);
        // Byte 12 is the last of the IHDR data and holds the interlace method. at() throws if the
        // chunk was not found, instead of reading outside the empty result.
        EXPECT_EQ(0, ChunkData(file, "IHDR").at(12)) << "interlaced";
        EXPECT_EQ(c.expected, ConvertPixels(path, c.depth));
    }
}

TEST_F(PngTest, ImagesWrittenAndReadAgain)
{
    // Grey comes back as it was; a 24-bit image comes back with red and
    // blue exchanged; grey with alpha becomes 16-bit grey of 256 * grey +
    // alpha, which is no longer read.
    Bytes grey = Noise(7 * 5);
    // All three round trips use this path, so each Write has to replace the file before it.
    std::string path = mDir.File("grey.png");
    {
        PngImage out;
        out.mWidth = 7;
        out.mHeight = 5;
        out.mBits = 8;
        out.mData = new unsigned char[grey.size()];
        std::memcpy(out.mData, grey.data(), grey.size());
        ASSERT_EQ(1, out.Write(path.c_str()));
        // Read into a fresh image, so the pixels compared can only come from the file.
        PngImage in;
        ASSERT_TRUE(in.Read(path.c_str()));
        EXPECT_EQ(8, in.mBits);
        EXPECT_EQ(grey, in.Pixels());
    }
    Bytes rgb = Noise(5 * 3 * 3);
    {
        PngImage out;
        out.mWidth = 5;
        out.mHeight = 3;
        out.mBits = 24;
        out.mData = new unsigned char[rgb.size()];
        std::memcpy(out.mData, rgb.data(), rgb.size());
        ASSERT_EQ(1, out.Write(path.c_str()));
        PngImage in;
        ASSERT_TRUE(in.Read(path.c_str()));
        // Fatal, because the exchange of red and blue and the comparison below make sense only for
        // three bytes per pixel.
        ASSERT_EQ(24, in.mBits);
        Bytes swapped = rgb;
        for (size_t i = 0; i < swapped.size(); i += 3) {
            std::swap(swapped[i], swapped[i + 2]);
        }
        EXPECT_EQ(swapped, in.Pixels());
    }
    {
        std::string greyAlpha = MakePng(mDir, "ga", "rgba", 2, 1, {0x12, 0x12, 0x12, 0x34, 0xff, 0xff, 0xff, 0x01},
                                        "-define png:color-type=4 -define png:bit-depth=8");
        // The pixel 0xff with alpha 0x01 becomes 256 * 255 + 1 = 65281. The file then has 16-bit
        // samples, which Read refuses.
        PngImage ga;
        ASSERT_TRUE(ga.Read(greyAlpha.c_str()));
        ASSERT_EQ(16, ga.mBits);
        ASSERT_EQ(1, ga.Write(path.c_str()));
        EXPECT_EQ((std::vector<std::string>{"4660,4660,4660", "65281,65281,65281"}), ConvertPixels(path, 16));
        PngImage again;
        EXPECT_FALSE(again.Read(path.c_str()));
    }
}

// An unsupported depth or missing data leaves no file, while a zero or negative size leaves an
// empty one. Both count as failure with 0.
TEST_F(PngTest, WritesThatCannotBeMadeReturnZero)
{
    struct Case
    {
        const char* name;
        int width;
        int height;
        int bits;
        bool withData;
        bool fileLeft;  // an empty file stays behind
    };
    const Case cases[] = {
        {"bits12", 2, 2, 12, true, false},   {"bits0", 2, 2, 0, true, false},
        {"width0", 0, 2, 24, true, true},    {"height0", 2, 0, 8, true, true},
        {"negative", -3, 2, 8, true, true},  {"nodata", 2, 2, 24, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = mDir.File(std::string(c.name) + ".png");
        PngImage image;
        image.mWidth = c.width;
        image.mHeight = c.height;
        image.mBits = c.bits;
        if (c.withData) {
            // More bytes than any of these cases could need, so the failure comes from the field
            // under test and not from a short buffer.
            image.mData = new unsigned char[64]();
        }
        EXPECT_EQ(0, image.Write(path.c_str()));
        EXPECT_EQ(c.fileLeft, FileExists(path));
        if (c.fileLeft) {
            EXPECT_EQ("", ReadWhole(path));
        }
    }

    // This image is valid, so only the target path can make the writes below fail.
    PngImage image;
    image.mWidth = 1;
    image.mHeight = 1;
    image.mBits = 8;
    image.mData = new unsigned char[1]();
    EXPECT_EQ(0, image.Write(mDir.File("no/such/folder/x.png").c_str()));
    // A full disk: the last bytes fail only when the file is closed.
    if (FileExists("/dev/full")) {
        EXPECT_EQ(0, image.Write("/dev/full"));
    }
}

// Both open calls report failure, and the calls after them must still be harmless: no file appears
// and the first byte of the caller's line keeps its value.
TEST_F(PngTest, RowOperationsDoNothing)
{
    std::string path = mDir.File("rows.png");
    PngImage image;
    image.mWidth = 1;
    image.mHeight = 1;
    image.mBits = 8;
    EXPECT_FALSE(image.OpenReadLine(path.c_str()));
    EXPECT_FALSE(image.OpenWriteLine(path.c_str()));
    unsigned char line[4] = {1, 2, 3, 4};
    image.ReadLine(line);
    image.WriteLine(line);
    image.CloseRead();
    image.CloseWrite();
    EXPECT_FALSE(FileExists(path));
    EXPECT_EQ(1, line[0]);
}

}  // namespace
