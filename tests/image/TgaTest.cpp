// TGA reading and writing: hand-made files, files made by ImageMagick,
// our files checked by ImageMagick, and broken or hostile files.
#include "image/CPictrelTga.h"
#include "image/CPixel24.h"
#include "image/CTgaKompressor.h"
#include "platform/PlatformProcess.h"
#include "support/CFileIO.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Exercises CPictrelTga with files in a temporary directory. Input files are assembled from Header
// and Join, stored by Put and loaded by Read, and TgaImage copies out the pixels and palette for
// comparison. In the other direction Set fills an image, and either Write or the sequence
// OpenWriteLine, WriteLine, CloseWrite makes a file whose bytes are checked or read back. A last
// group exchanges files with the ImageMagick command-line tools, so reader and writer are not
// judged only by each other. Ownership runs through the read tests: after a successful compressed
// read into a caller's destination, the image holds that block and TgaImage frees it.
typedef std::vector<unsigned char> Bytes;

namespace {

// CFileIO takes its open mode as an int, hence the cast.
const int BINARY = (int)std::ios_base::binary;

// A TGA object that frees what it holds.
struct TgaImage : public CPictrelTga
{
    // Frees mData even when it came from CPictrelFileInfo::mDest. A destination that a successful
    // compressed read adopts must therefore come from new[] and must not be freed by the test too.
    ~TgaImage()
    {
        CloseWrite();
        delete[] mData;
        delete[] mPalette;
    }

    Bytes Pixels() const
    {
        // This check comes before the size is computed, because a failed read can leave mWidth at
        // -1 while mData is NULL.
        if (mData == NULL) {
            return Bytes();
        }
        return Bytes(mData, mData + (size_t)mWidth * mHeight * (mBits / 8));
    }

    Bytes Palette() const
    {
        // A palette is 256 entries of 3 bytes, 768 in total; an image without one gives an empty
        // vector, so two images can be compared either way.
        return mPalette == NULL ? Bytes() : Bytes(mPalette, mPalette + 768);
    }

    // Takes a copy of pixels (and palette) as its image.
    void Set(int width, int height, int bits, const Bytes& pixels, const Bytes& palette = Bytes())
    {
        // Call it once per object: the pointers are replaced without freeing earlier blocks. A
        // palette may have at most 768 bytes.
        mWidth = width;
        mHeight = height;
        mBits = bits;
        // The extra byte keeps the allocation at one byte or more for an image without pixels.
        mData = new unsigned char[pixels.size() + 1];
        std::copy(pixels.begin(), pixels.end(), mData);
        if (!palette.empty()) {
            mPalette = new unsigned char[768];
            std::copy(palette.begin(), palette.end(), mPalette);
        }
    }
};

// The header values the tests vary, held as int so that values such as 0xFFFF can be given as they
// stand in the file.
struct HeaderFields
{
    int mType;
    int mBits;
    int mWidth;
    int mHeight;
    int mDescriptor;
    int mMapType;
    int mMapFirst;
    int mMapLength;
    int mMapEntryBits;
    int mIdLength;
};

// Defaults to descriptor 0x20, top row first, and no colour map or identification field. Tests
// change single fields of the result or pass it through WithMap and WithId.
HeaderFields Fields(int type, int bits, int width, int height, int descriptor = 0x20)
{
    return HeaderFields{type, bits, width, height, descriptor, 0, 0, 0, 0, 0};
}

Bytes Header(const HeaderFields& f)
{
    // Bytes 8 to 11, the image origin, stay 0. Two-byte fields go low byte first: width 300
    // (0x012C) becomes 0x2C in h[12] and 0x01 in h[13]. Higher bits of a field are dropped.
    Bytes h(18, 0);
    h[0] = (unsigned char)f.mIdLength;
    h[1] = (unsigned char)f.mMapType;
    h[2] = (unsigned char)f.mType;
    h[3] = f.mMapFirst & 0xFF;
    h[4] = (f.mMapFirst >> 8) & 0xFF;
    h[5] = f.mMapLength & 0xFF;
    h[6] = (f.mMapLength >> 8) & 0xFF;
    h[7] = (unsigned char)f.mMapEntryBits;
    h[12] = f.mWidth & 0xFF;
    h[13] = (f.mWidth >> 8) & 0xFF;
    h[14] = f.mHeight & 0xFF;
    h[15] = (f.mHeight >> 8) & 0xFF;
    h[16] = (unsigned char)f.mBits;
    h[17] = (unsigned char)f.mDescriptor;
    return h;
}

Bytes Join(const Bytes& a, const Bytes& b)
{
    Bytes out = a;
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

// Counts up from start and wraps after 255, so Series(768, 7) begins 7, 8, 9 and its byte 249 is
// 0. A shift by some bytes shows in a comparison unless it is a multiple of 256.
Bytes Series(int count, int start = 0)
{
    Bytes out;
    for (int i = 0; i < count; i++) {
        out.push_back((unsigned char)(start + i));
    }
    return out;
}

void Put(const std::string& path, const Bytes& bytes)
{
    // Built from a range and not from a C string, since the files contain zero bytes.
    WriteWhole(path, std::string(bytes.begin(), bytes.end()));
}

Bytes FileBytes(const std::string& path)
{
    std::string whole = ReadWhole(path);
    return Bytes(whole.begin(), whole.end());
}

// The 2 x 2 file rows B1 G1 R1 B2 G2 R2 and B3 G3 R3 B4 G4 R4 (pixel k has
// the bytes 10k+1, 10k+2, 10k+3 for blue, green, red).
const Bytes kRows2x2 = {11, 12, 13, 21, 22, 23, 31, 32, 33, 41, 42, 43};

TEST(TgaReadTest, RowOrderFollowsTheDescriptor)
{
    // The reader swaps the first and third byte of 24-bit pixels: 11, 12, 13 in the file becomes
    // 13, 12, 11. The other expectation has the same pixels with the two rows exchanged.
    const Bytes fileOrder = {13, 12, 11, 23, 22, 21, 33, 32, 31, 43, 42, 41};
    const Bytes turned = {33, 32, 31, 43, 42, 41, 13, 12, 11, 23, 22, 21};
    struct Case
    {
        int mDescriptor;
        Bytes mExpected;
    };
    // File order is kept when either of the bits 0x20 and 0x10 is set. 0x08 lies outside these
    // bits, so its rows are turned just as for 0x00.
    const Case cases[] = {{0x00, turned}, {0x20, fileOrder}, {0x10, fileOrder}, {0x30, fileOrder},
                          {0x08, turned}};
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mDescriptor);
        std::string path = dir.File("rows.tga");
        Put(path, Join(Header(Fields(2, 24, 2, 2, c.mDescriptor)), kRows2x2));
        TgaImage image;
        ASSERT_TRUE(image.Read(path.c_str()));
        EXPECT_EQ(image.mWidth, 2);
        EXPECT_EQ(image.mHeight, 2);
        EXPECT_EQ(image.mBits, 24);
        EXPECT_EQ(image.Pixels(), c.mExpected);
        // A file without a colour map must leave the palette pointer NULL, not give an empty
        // palette.
        EXPECT_EQ(image.mPalette, nullptr);
    }
}

// Every depth and type the reader takes, raw and compressed.
TEST(TgaReadTest, DepthsAndTypes)
{
    struct Case
    {
        const char* mName;
        HeaderFields mFields;
        Bytes mBody;
        Bytes mExpected;
    };
    // Only 24-bit pixels have bytes swapped; 16-bit ones keep 0x34, 0x12 as stored. In the
    // bottom-first case the packets decode to rows 1 2 and 3 3, and the rows are then turned to 3
    // 3 1 2. An image of 0 by 0 is a successful read.
    const std::vector<Case> cases = {
        {"8-bit grey raw", Fields(3, 8, 3, 1), {5, 6, 7}, {5, 6, 7}},
        {"8-bit mapped raw without map", Fields(1, 8, 3, 1), {5, 6, 7}, {5, 6, 7}},
        {"8-bit grey compressed", Fields(11, 8, 4, 1), {0x82, 9, 0x00, 4}, {9, 9, 9, 4}},
        {"8-bit mapped compressed", Fields(9, 8, 4, 1), {0x00, 4, 0x82, 9}, {4, 9, 9, 9}},
        {"16-bit raw, bytes as stored", Fields(2, 16, 2, 1), {0x34, 0x12, 0xFF, 0x7F},
         {0x34, 0x12, 0xFF, 0x7F}},
        {"16-bit compressed", Fields(10, 16, 3, 1), {0x81, 0x34, 0x12, 0x00, 0x01, 0x80},
         {0x34, 0x12, 0x34, 0x12, 0x01, 0x80}},
        {"24-bit compressed", Fields(10, 24, 3, 1), {0x81, 1, 2, 3, 0x00, 4, 5, 6},
         {3, 2, 1, 3, 2, 1, 6, 5, 4}},
        {"compressed bottom row first", Fields(11, 8, 2, 2, 0), {0x01, 1, 2, 0x81, 3},
         {3, 3, 1, 2}},
        {"empty image", Fields(2, 24, 0, 0), {}, {}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        std::string path = dir.File("depth.tga");
        Put(path, Join(Header(c.mFields), c.mBody));
        TgaImage image;
        ASSERT_TRUE(image.Read(path.c_str()));
        EXPECT_EQ(image.mBits, c.mFields.mBits);
        EXPECT_EQ(image.Pixels(), c.mExpected);
    }
}

// The colour map of an 8-bit image: 256 entries of 24 bits as we write it,
// the same with the map fields left 0, or a shorter map as other programs
// write it; the pixels follow the map.
TEST(TgaReadTest, ColourMapOfEightBitImages)
{
    // Starts at 7 so that the map does not look like an identity palette or begin with zeros.
    const Bytes map256 = Series(768, 7);
    struct Case
    {
        const char* mName;
        int mFirst;
        int mLength;
        int mEntryBits;
        Bytes mMap;
        Bytes mPalette;
    };
    // Entries the file does not supply are expected as 0. Entry 2 starts at byte 2 * 3 = 6, and
    // four entries fill bytes 6 to 17 with 100 to 111. Palette bytes keep their file order, unlike
    // 24-bit pixels.
    Bytes shortPalette(768, 0);
    for (int i = 0; i < 12; i++) {
        shortPalette[6 + i] = (unsigned char)(100 + i);
    }
    // The second case announces a map by its type but gives length 0; for an 8-bit image this
    // still means 768 bytes of palette before the pixels.
    const std::vector<Case> cases = {
        {"256 entries of 24 bits", 0, 256, 24, map256, map256},
        {"map fields left 0", 0, 0, 0, map256, map256},
        {"four entries from entry 2", 2, 4, 24, Series(12, 100), shortPalette},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        HeaderFields f = Fields(1, 8, 3, 2);
        f.mMapType = 1;
        f.mMapFirst = c.mFirst;
        f.mMapLength = c.mLength;
        f.mMapEntryBits = c.mEntryBits;
        std::string path = dir.File("map.tga");
        // The six pixels come right behind the map, so a wrong map size would also spoil them.
        Put(path, Join(Join(Header(f), c.mMap), {2, 3, 4, 5, 2, 3}));
        TgaImage image;
        ASSERT_TRUE(image.Read(path.c_str()));
        EXPECT_EQ(image.Palette(), c.mPalette);
        EXPECT_EQ(image.Pixels(), Bytes({2, 3, 4, 5, 2, 3}));
    }
}

// With the colour-map type 0 the bytes behind the header are pixels.
TEST(TgaReadTest, NoMapTypeMeansNoPalette)
{
    TempDir dir;
    std::string path = dir.File("nomap.tga");
    // 16 by 50 gives 800 pixels, more than the 768 bytes of a full map. The length and entry size
    // set below must have no effect while the map type is 0.
    HeaderFields f = Fields(1, 8, 16, 50);
    f.mMapLength = 256;
    f.mMapEntryBits = 24;
    Bytes body = Series(800, 1);
    Put(path, Join(Header(f), body));
    TgaImage image;
    ASSERT_TRUE(image.Read(path.c_str()));
    EXPECT_EQ(image.mPalette, nullptr);
    EXPECT_EQ(image.Pixels(), body);
}

// The identification field and a colour map of a true-colour image are
// passed over.
TEST(TgaReadTest, IdentificationFieldAndForeignMapPassedOver)
{
    TempDir dir;
    std::string path = dir.File("id.tga");
    HeaderFields f = Fields(2, 24, 2, 2);
    f.mIdLength = 5;
    f.mMapType = 1;
    f.mMapLength = 3;
    f.mMapEntryBits = 16;
    // The order in the file is header, 5 identification bytes, 3 map entries of 2 bytes, then
    // pixels, which therefore start at 18 + 5 + 6 = 29. The 0xAA filler would be seen if the
    // reader started too early.
    Put(path, Join(Join(Join(Header(f), {'h', 'e', 'l', 'l', 'o'}), Bytes(6, 0xAA)), kRows2x2));
    TgaImage image;
    ASSERT_TRUE(image.Read(path.c_str()));
    EXPECT_EQ(image.Pixels(), Bytes({13, 12, 11, 23, 22, 21, 33, 32, 31, 43, 42, 41}));
    EXPECT_EQ(image.mPalette, nullptr);
}

// A file that Read must refuse, given as its complete bytes.
struct BadFile
{
    const char* mName;
    Bytes mBytes;
};

HeaderFields WithMap(HeaderFields f, int first, int length, int entryBits)
{
    // The parameter is a copy, so the caller's fields stay as they were and calls can be nested.
    f.mMapType = 1;
    f.mMapFirst = first;
    f.mMapLength = length;
    f.mMapEntryBits = entryBits;
    return f;
}

HeaderFields WithId(HeaderFields f, int length)
{
    f.mIdLength = length;
    return f;
}

Bytes Prefix(const Bytes& bytes, size_t length)
{
    // The length must not exceed the size of the bytes given.
    return Bytes(bytes.begin(), bytes.begin() + length);
}

// A true-colour image whose map fields are all 0 has no map bytes: the
// pixels follow the header.
TEST(TgaReadTest, EmptyForeignMapTakesNoBytes)
{
    TempDir dir;
    for (int bits : {16, 24}) {
        SCOPED_TRACE(bits);
        std::string path = dir.File("emptymap.tga");
        HeaderFields f = WithMap(Fields(2, bits, 2, 2), 0, 0, 0);
        // Four pixels: 8 bytes at 16 bits and 12 bytes at 24. This is the counterpart to the 8-bit
        // case, where a map with zero fields still takes 768 bytes.
        Bytes body = Series(4 * bits / 8, 1);
        Put(path, Join(Header(f), body));
        TgaImage image;
        ASSERT_TRUE(image.Read(path.c_str()));
        Bytes expected = body;
        if (bits == 24) {
            expected = {3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10};
        }
        EXPECT_EQ(image.Pixels(), expected);
        EXPECT_EQ(image.mPalette, nullptr);
    }
}

std::vector<BadFile> BadFiles()
{
    // Several cases sit one step past a limit. Entries 250 to 259 run past 255 although their 30
    // bytes and the pixel are all there; 16-bit palette entries are refused even with enough data.
    // An image of 32767 by 32767 at 3 bytes needs 3221028867 bytes, more than a 32-bit signed int
    // can hold, while its file has a few dozen.
    return {
        {"empty", {}},
        {"ten bytes", Series(10)},
        {"header only seventeen bytes", Prefix(Header(Fields(2, 24, 1, 1)), 17)},
        {"16 bits with type 3", Join(Header(Fields(3, 16, 1, 1)), {1, 2})},
        {"8 bits with type 10", Join(Header(Fields(10, 8, 1, 1)), {0x80, 1})},
        {"8 bits with type 2", Join(Header(Fields(2, 8, 1, 1)), {1})},
        {"32 bits", Join(Header(Fields(2, 32, 1, 1)), {1, 2, 3, 4})},
        {"15 bits", Join(Header(Fields(2, 15, 1, 1)), {1, 2})},
        {"unknown type 5", Join(Header(Fields(5, 24, 1, 1)), {1, 2, 3})},
        {"type 0", Join(Header(Fields(0, 24, 1, 1)), {1, 2, 3})},
        {"width 0x8000", Join(Header(Fields(2, 8, 0x8000, 1)), Bytes(40000, 1))},
        {"height 0xFFFF", Join(Header(Fields(2, 8, 1, 0xFFFF)), {1})},
        {"raw one byte short", Join(Header(Fields(2, 24, 2, 2)), Series(11))},
        {"raw 16-bit one byte short", Join(Header(Fields(2, 16, 3, 1)), Series(5))},
        {"compressed block ends early", Join(Header(Fields(10, 24, 4, 1)), {0x81, 1, 2, 3})},
        {"compressed run without its pixel", Join(Header(Fields(11, 8, 4, 1)), {0x81, 1, 0x81})},
        {"compressed raw packet cut", Join(Header(Fields(10, 16, 4, 1)), {0x03, 1, 2, 3, 4, 5})},
        {"compressed huge image from a few bytes",
         Join(Header(Fields(10, 24, 32767, 32767)), {0xFF, 1, 2, 3, 0xFF, 1, 2, 3})},
        {"raw huge image from a few bytes", Join(Header(Fields(2, 24, 32767, 32767)), Series(30))},
        {"identification field past the end", Join(Header(WithId(Fields(2, 8, 1, 1), 200)), {1, 2})},
        {"identification field eats the pixels",
         Join(Header(WithId(Fields(2, 24, 1, 1), 3)), {1, 2, 3})},
        {"256-entry palette missing",
         Join(Header(WithMap(Fields(1, 8, 2, 1), 0, 256, 24)), Series(100))},
        {"palette fills the file, no pixels",
         Join(Header(WithMap(Fields(1, 8, 2, 1), 0, 256, 24)), Series(768))},
        {"palette of 16-bit entries", Join(Header(WithMap(Fields(1, 8, 1, 1), 0, 2, 16)), Series(5))},
        {"palette past entry 255", Join(Header(WithMap(Fields(1, 8, 1, 1), 250, 10, 24)), Series(31))},
        {"foreign map past the end", Join(Header(WithMap(Fields(2, 24, 1, 1), 0, 0xFFFF, 32)), Series(3))},
    };
}

TEST(TgaReadTest, RejectsUnusableFiles)
{
    TempDir dir;
    for (const BadFile& bad : BadFiles()) {
        SCOPED_TRACE(bad.mName);
        std::string path = dir.File("bad.tga");
        Put(path, bad.mBytes);
        // A new object for each file, so the NULL checks below speak of this read alone.
        TgaImage image;
        EXPECT_FALSE(image.Read(path.c_str()));
        // A refused file must leave no partly filled block behind, not even a palette that was
        // read before the pixels turned out to be missing.
        EXPECT_EQ(image.mData, nullptr);
        EXPECT_EQ(image.mPalette, nullptr);
    }
    // The path may name no file, name a directory, or be NULL; each must fail as an ordinary
    // false.
    TgaImage missing;
    EXPECT_FALSE(missing.Read(dir.File("none.tga").c_str()));
    EXPECT_FALSE(missing.Read(dir.Path().c_str()));
    EXPECT_FALSE(missing.Read(NULL));
}

// Packets that claim more pixels than the image has fill it and stop; the
// destination given has exactly the image's size.
TEST(TgaReadTest, OverlongPacketsStayInsideTheImage)
{
    TempDir dir;
    std::string path = dir.File("long.tga");
    // The first packet alone promises 128 pixels for an image of 4. The second is a complete raw
    // packet of 128 pixels, 384 bytes, so the data does not run out and the image size has to stop
    // the decoder.
    Bytes body = {0xFF, 1, 2, 3, 0x7F};
    Bytes more = Series(384, 0);
    body.insert(body.end(), more.begin(), more.end());
    Put(path, Join(Header(Fields(10, 24, 2, 2)), body));

    TgaImage image;
    CPictrelFileInfo info;
    info.mOffset = 0;
    // The size covers the image from its header on: 18 + 5 + 384 = 407 bytes.
    info.mSize = (int)(18 + body.size());
    // Allocated with new[] and not kept in a smart pointer, because the image adopts it on success
    // and TgaImage then deletes it.
    info.mDest = new unsigned char[12];
    ASSERT_TRUE(image.Read(path.c_str(), &info));
    EXPECT_EQ(image.mData, info.mDest);
    EXPECT_EQ(image.Pixels(), Bytes({3, 2, 1, 3, 2, 1, 3, 2, 1, 3, 2, 1}));
}

// Raw pixels get a block of their own; the caller's destination is only
// for compressed data and stays untouched.
TEST(TgaReadTest, RawPixelsGetABlockOfTheirOwn)
{
    TempDir dir;
    std::string path = dir.File("raw.tga");
    Bytes file = Join(Header(Fields(2, 24, 2, 2)), kRows2x2);
    Put(path, file);
    // Stays owned by the test, which is right here because a raw read does not adopt it.
    std::unique_ptr<unsigned char[]> dest(new unsigned char[12]);
    std::fill(dest.get(), dest.get() + 12, 0xEE);
    CPictrelFileInfo info;
    info.mSize = (int)file.size();
    info.mDest = dest.get();
    TgaImage image;
    ASSERT_TRUE(image.Read(path.c_str(), &info));
    // If the image took this block, it would be freed twice, once by TgaImage and once by dest.
    EXPECT_NE(image.mData, dest.get());
    EXPECT_EQ(image.Pixels(), Bytes({13, 12, 11, 23, 22, 21, 33, 32, 31, 43, 42, 41}));
    EXPECT_EQ(Bytes(dest.get(), dest.get() + 12), Bytes(12, 0xEE));
}

// A truncated compressed image leaves the caller's destination to the
// caller and the image without pixels.
TEST(TgaReadTest, TruncatedIntoTheCallersDestination)
{
    TempDir dir;
    std::string path = dir.File("short.tga");
    // The two runs give 8 of the 16 pixels wanted, so the read must fail after decoding has begun.
    Bytes file = Join(Header(Fields(11, 8, 4, 4)), {0x83, 7, 0x83, 8});
    Put(path, file);
    std::unique_ptr<unsigned char[]> dest(new unsigned char[16]);
    CPictrelFileInfo info;
    info.mSize = (int)file.size();
    info.mDest = dest.get();
    TgaImage image;
    EXPECT_FALSE(image.Read(path.c_str(), &info));
    // With mData left NULL, TgaImage frees nothing and dest remains the one owner.
    EXPECT_EQ(image.mData, nullptr);
}

// An image inside a larger open file: read from its offset, the file stays
// open for further reading.
TEST(TgaReadTest, FromInsideAnOpenFile)
{
    TempDir dir;
    std::string path = dir.File("pack.bin");
    // Both images are 22 bytes long, a header and 4 bytes of data, so they lie at offsets 1000 and
    // 1022 behind the filler.
    Bytes image1 = Join(Header(Fields(10, 24, 3, 1)), {0x82, 1, 2, 3});
    Bytes image2 = Join(Header(Fields(3, 8, 2, 2, 0)), {1, 2, 3, 4});
    Bytes pack = Join(Join(Join(Bytes(1000, 0x55), image1), image2), {9, 9});
    Put(path, pack);

    CFileIO file;
    ASSERT_TRUE(file.OpenRead(path.c_str(), BINARY));
    CPictrelFileInfo info;
    // With an open file supplied, the path argument is not used; the two reads below pass a
    // meaningless name and NULL.
    info.mFile = &file;
    // The second image is read before the first, so the reader has to seek to the offset,
    // backwards too, and cannot rely on the current position.
    info.mOffset = 1000 + (int)image1.size();
    info.mSize = (int)image2.size();
    TgaImage second;
    ASSERT_TRUE(second.Read("ignored", &info));
    // Descriptor 0 stores the bottom row first, so 1 2 3 4 comes back as 3 4 1 2.
    EXPECT_EQ(second.Pixels(), Bytes({3, 4, 1, 2}));

    info.mOffset = 1000;
    info.mSize = (int)image1.size();
    // Nine bytes for 3 pixels; passes to the first image, whose destructor frees it.
    unsigned char* dest = new unsigned char[9];
    info.mDest = dest;
    TgaImage first;
    ASSERT_TRUE(first.Read(NULL, &info));
    EXPECT_EQ(first.mData, dest);
    EXPECT_EQ(first.Pixels(), Bytes({3, 2, 1, 3, 2, 1, 3, 2, 1}));
    EXPECT_TRUE(file.mReadOpen);
    char next[6];
    // No seek comes before this read, so it also checks that the image read stopped exactly at the
    // end of its own 22 bytes.
    EXPECT_TRUE(file.Read(next, 6));
    EXPECT_EQ(next[0], 0);   // image2's header follows image1's data
    EXPECT_EQ(next[2], 3);
}

// Ranges that do not fit the file or the image fail.
TEST(TgaReadTest, RangesThatDoNotFit)
{
    TempDir dir;
    std::string path = dir.File("range.bin");
    Bytes image = Join(Header(Fields(10, 24, 3, 1)), {0x82, 1, 2, 3});
    Put(path, Join(Bytes(100, 0), image));
    struct Case
    {
        const char* mName;
        int mOffset;
        int mSize;
        bool mOk;
    };
    // The file has 122 bytes. A size reaching past its end is accepted as long as the image itself
    // is complete, but one byte less than the image is not. From offset 110 only 12 bytes remain,
    // fewer than a header.
    const Case cases[] = {
        {"exact", 100, (int)image.size(), true},
        {"size past the end of the file", 100, 5000, true},
        {"size cuts the pixel data", 100, (int)image.size() - 1, false},
        {"size shorter than a header", 100, 17, false},
        {"negative size", 100, -1, false},
        {"offset past the end", 5000, (int)image.size(), false},
        {"negative offset", -1, (int)image.size(), false},
        {"offset into the pixels", 110, (int)image.size(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        CPictrelFileInfo info;
        info.mOffset = c.mOffset;
        info.mSize = c.mSize;
        // Each range is tried twice, by path and through an open file, and both ways must agree.
        TgaImage named;
        EXPECT_EQ(named.Read(path.c_str(), &info), c.mOk);
        CFileIO file;
        ASSERT_TRUE(file.OpenRead(path.c_str(), BINARY));
        info.mFile = &file;
        TgaImage open;
        EXPECT_EQ(open.Read(NULL, &info), c.mOk);
        // The open file is still usable.
        EXPECT_TRUE(file.SeekRead(100));
        // The first header byte, the length of the identification field, which is 0 here. After a
        // failed read the file must still seek and read.
        EXPECT_EQ(file.ReadChar(), 0);
    }
}

// Compares whole files, so header, packet splitting and byte order are fixed together.
TEST(TgaWriteTest, ExactBytes)
{
    struct Case
    {
        const char* mName;
        int mWidth;
        int mHeight;
        int mBits;
        Bytes mPixels;
        Bytes mHeader;
        Bytes mBody;
    };
    // The writer picks type 11 for grey and 10 for 16 and 24 bits, and sets descriptor 0x20. It
    // stores 24-bit pixels in memory order without the reader's swap. Width 300 gives runs of 127,
    // 127 and 46 (0xAD). In the last case the 2 ending row one equals the 2 starting row two and
    // becomes 0x80, a run of one.
    const std::vector<Case> cases = {
        {"8-bit grey", 3, 1, 8, {'A', 'A', 'A'}, Header(Fields(11, 8, 3, 1)), {0x82, 'A'}},
        {"16-bit", 2, 2, 16, {1, 2, 1, 2, 3, 4, 5, 6}, Header(Fields(10, 16, 2, 2)),
         {0x81, 1, 2, 0x01, 3, 4, 5, 6}},
        {"24-bit, memory order", 3, 1, 24, {1, 2, 3, 1, 2, 3, 9, 8, 7}, Header(Fields(10, 24, 3, 1)),
         {0x81, 1, 2, 3, 0x00, 9, 8, 7}},
        {"width 300 in two bytes", 300, 1, 8, Bytes(300, 4), Header(Fields(11, 8, 300, 1)),
         {0xFE, 4, 0xFE, 4, 0xAD, 4}},
        {"rows run together in a whole image", 2, 2, 8, {1, 2, 2, 3}, Header(Fields(11, 8, 2, 2)),
         {0x00, 1, 0x80, 2, 0x01, 2, 3}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        TgaImage image;
        image.Set(c.mWidth, c.mHeight, c.mBits, c.mPixels);
        std::string path = dir.File("out.tga");
        // The return value is the number of bytes written, header included.
        EXPECT_EQ(image.Write(path.c_str()), (int)(18 + c.mBody.size()));
        EXPECT_EQ(FileBytes(path), Join(c.mHeader, c.mBody));
    }
}

TEST(TgaWriteTest, PaletteWrittenButNotCounted)
{
    TempDir dir;
    std::string path = dir.File("pal.tga");
    TgaImage image;
    image.Set(2, 1, 8, {5, 6}, Series(768, 3));
    int n = image.Write(path.c_str());
    HeaderFields f = WithMap(Fields(9, 8, 2, 1), 0, 256, 24);
    Bytes expected = Join(Join(Header(f), Series(768, 3)), {0x01, 5, 6});
    EXPECT_EQ(FileBytes(path), expected);
    // The file has 18 + 768 + 3 = 789 bytes, but Write returns 21. A caller who needs the full
    // length must add the 768 himself.
    EXPECT_EQ(n, (int)expected.size() - 768);
}

TEST(TgaWriteTest, RefusesWhatItCannotWrite)
{
    TempDir dir;
    struct Case
    {
        const char* mName;
        int mWidth;
        int mHeight;
        int mBits;
        // Sizes taken from a file whose read fails, not set by hand.
        bool mFromFailedRead;
    };
    // The limits come from the two-byte size fields of the header and from the depths 8, 16 and
    // 24. The last case gets its sizes from Read.
    const Case cases[] = {
        {"32 bits", 2, 1, 32, false},
        {"no depth", 2, 1, 0, false},
        {"width past 16 bits", 65536, 1, 8, false},
        {"height past 16 bits", 1, 70000, 8, false},
        {"negative width", -1, 1, 8, false},
        {"width field 0xFFFF left as -1 by the read", 0xFFFF, 1, 8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        TgaImage image;
        if (c.mFromFailedRead) {
            // The file has one pixel for a claimed width of 0xFFFF, so the read fails, yet it
            // leaves the depth and a width of -1 in the object. The writers must cope with such
            // leftovers.
            std::string bad = dir.File("bad.tga");
            Put(bad, Join(Header(Fields(3, c.mBits, c.mWidth, c.mHeight)), {1}));
            EXPECT_FALSE(image.Read(bad.c_str()));
            EXPECT_EQ(image.mWidth, -1);
            EXPECT_EQ(image.mBits, c.mBits);
        } else {
            // Four bytes per pixel are enough for the deepest case, 32 bits, and a negative size
            // gets an empty block instead of a huge one.
            long long size = c.mWidth > 0 && c.mHeight > 0 ? (long long)c.mWidth * c.mHeight * 4 : 0;
            image.Set(c.mWidth, c.mHeight, c.mBits, Bytes(size, 1));
        }
        std::string path = dir.File("refused.tga");
        EXPECT_EQ(image.Write(path.c_str()), 0);
        // Both writers must refuse before the file is created, as the next check shows.
        EXPECT_FALSE(image.OpenWriteLine(path.c_str()));
        EXPECT_FALSE(FileExists(path));
        // Its rows go nowhere: the row writer stays closed.
        Bytes row(c.mWidth > 0 ? (size_t)c.mWidth * 4 : 4, 1);
        image.WriteLine(row.data());
        EXPECT_FALSE(image.mLineFile.mWriteOpen);
    }
    // This image is valid, so the failures below come from the path: a missing folder, a directory
    // in place of a file, and NULL.
    TgaImage fine;
    fine.Set(1, 1, 8, {1});
    std::string inDirectory = dir.File("no/such/folder/x.tga");
    EXPECT_EQ(fine.Write(inDirectory.c_str()), 0);
    EXPECT_FALSE(fine.OpenWriteLine(inDirectory.c_str()));
    EXPECT_EQ(fine.Write(dir.Path().c_str()), 0);
    EXPECT_EQ(fine.Write(NULL), 0);
    EXPECT_FALSE(fine.OpenWriteLine(NULL));
}

// A file that opens but cannot take the bytes holds no image: the whole
// writer returns 0, the row writer refuses to open and leaves it closed.
TEST(TgaWriteTest, FileThatCannotTakeTheData)
{
    // On Linux this device can be opened for writing, but writes to it fail as if the disk were
    // full. That separates a failed write from a failed open.
    const char* full = "/dev/full";
    ASSERT_TRUE(FileExists(full));
    TgaImage image;
    image.Set(3, 1, 8, {1, 2, 3});
    EXPECT_EQ(image.Write(full), 0);
    CFileIO out;
    ASSERT_TRUE(out.OpenWrite(full, BINARY));
    // The same must hold for a file the caller opened, although the open itself succeeded.
    EXPECT_EQ(image.Write("unused", &out), 0);
    // The header is written as part of opening, so a failure there has to show as a failed open.
    EXPECT_FALSE(image.OpenWriteLine(full));
    EXPECT_FALSE(image.mLineFile.mWriteOpen);
}

// Our files read back: the same size, depth, palette and pixels, except
// that 24-bit pixels come back with their first and third byte exchanged.
TEST(TgaWriteTest, ReadsBackWhatItWrote)
{
    struct Case
    {
        const char* mName;
        int mWidth;
        int mHeight;
        int mBits;
        bool mPalette;
    };
    // Width 131 passes the 127-pixel packet limit, and 0 by 0 checks that a file of header alone
    // counts as written and can be read.
    const Case cases[] = {
        {"8-bit grey", 131, 3, 8, false},
        {"8-bit mapped", 20, 7, 8, true},
        {"16-bit", 50, 4, 16, false},
        {"24-bit", 200, 5, 24, false},
        {"one pixel", 1, 1, 24, false},
        {"empty", 0, 0, 24, false},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        size_t bytes = (size_t)c.mWidth * c.mHeight * (c.mBits / 8);
        Bytes pixels(bytes);
        for (size_t i = 0; i < bytes; i++) {
            // Seven bytes of 9 at the start of every 35, changing values between them, so the
            // packer meets both runs and raw stretches.
            pixels[i] = (unsigned char)(i / 7 % 5 == 0 ? 9 : i * 31 / 7);
        }
        TgaImage image;
        image.Set(c.mWidth, c.mHeight, c.mBits, pixels, c.mPalette ? Series(768, 1) : Bytes());
        std::string path = dir.File("back.tga");
        // Zero means failure; even the empty image returns more, since its header counts.
        ASSERT_GT(image.Write(path.c_str()), 0);
        TgaImage back;
        ASSERT_TRUE(back.Read(path.c_str()));
        EXPECT_EQ(back.mWidth, c.mWidth);
        EXPECT_EQ(back.mHeight, c.mHeight);
        EXPECT_EQ(back.mBits, c.mBits);
        EXPECT_EQ(back.Palette(), image.Palette());
        Bytes expected = pixels;
        if (c.mBits == 24) {
            // Written in memory order but swapped on reading, so one round trip exchanges the
            // outer bytes. The condition i + 2 < bytes also holds off the loop for the empty image
            // without an unsigned subtraction.
            for (size_t i = 0; i + 2 < bytes; i += 3) {
                std::swap(expected[i], expected[i + 2]);
            }
        }
        EXPECT_EQ(back.Pixels(), expected);
    }
}

// Writing into an open file at its write position, then reading the image
// back from that stretch of the named file.
TEST(TgaWriteTest, IntoAnOpenFileAtItsPosition)
{
    TempDir dir;
    std::string path = dir.File("pack.bin");
    for (bool palette : {false, true}) {
        SCOPED_TRACE(palette ? "with palette" : "grey");
        CFileIO out;
        ASSERT_TRUE(out.OpenWrite(path.c_str(), BINARY));
        // Filler in front, so the image starts at 1000 and a writer that seeks to the start would
        // overwrite it.
        ASSERT_TRUE(out.Write(std::string(1000, 'x').data(), 1000));
        TgaImage image;
        image.Set(4, 2, 8, {1, 1, 1, 2, 3, 4, 5, 5}, palette ? Series(768, 2) : Bytes());
        int n = image.Write("unused", &out);
        ASSERT_GT(n, 0);
        // The caller opened the file and must still be able to write behind the image, as the tail
        // shows.
        EXPECT_TRUE(out.mWriteOpen);
        ASSERT_TRUE(out.Write("tail", 4));
        out.Close();

        Bytes file = FileBytes(path);
        // The palette has to be added separately because Write does not count it.
        ASSERT_EQ(file.size(), 1000 + n + (palette ? 768 : 0) + 4u);
        // Byte 2 of the header is the type: 9 with a palette, 11 for grey.
        EXPECT_EQ(file[1000 + 2], palette ? 9 : 11);
        CPictrelFileInfo info;
        info.mOffset = 1000;
        // Without the 768 the stretch would end inside the image and the read would fail for the
        // palette case.
        info.mSize = n + (palette ? 768 : 0);
        TgaImage back;
        ASSERT_TRUE(back.Read(path.c_str(), &info));
        EXPECT_EQ(back.Pixels(), image.Pixels());
        EXPECT_EQ(back.Palette(), image.Palette());
    }
}

// Row by row: header and palette at the open, each row packed on its own.
TEST(TgaLineWriteTest, RowsPackedOnTheirOwn)
{
    TempDir dir;
    std::string path = dir.File("lines.tga");
    // The sizes, depth and palette have to be in place before OpenWriteLine, which writes header
    // and palette from them. No mData is needed, as the rows are passed in.
    TgaImage image;
    image.mWidth = 2;
    image.mHeight = 2;
    image.mBits = 8;
    image.mPalette = new unsigned char[768];
    std::fill(image.mPalette, image.mPalette + 768, 4);
    ASSERT_TRUE(image.OpenWriteLine(path.c_str()));
    const unsigned char row1[2] = {1, 2};
    const unsigned char row2[2] = {2, 3};
    image.WriteLine(row1);
    image.WriteLine(row2);
    image.CloseWrite();
    // Closing twice must do no harm; TgaImage's destructor closes once more.
    image.CloseWrite();
    HeaderFields f = WithMap(Fields(9, 8, 2, 2), 0, 256, 24);
    // Each row is a raw packet of its own. Write would pack the same pixels as 0x00 1, 0x80 2,
    // 0x01 2 3, because it looks across the row end.
    EXPECT_EQ(FileBytes(path), Join(Join(Header(f), Bytes(768, 4)), {0x01, 1, 2, 0x01, 2, 3}));

    TgaImage back;
    ASSERT_TRUE(back.Read(path.c_str()));
    EXPECT_EQ(back.Pixels(), Bytes({1, 2, 2, 3}));

    // A closed writer packs and writes nothing.
    image.WriteLine(row1);
    // Still a header, the palette and two packets of 3 bytes, 792 in all, so the late row neither
    // reopened nor extended the file.
    EXPECT_EQ(FileBytes(path).size(), 18u + 768 + 6);
}

// A row of no pixels adds nothing to an open writer, also when a failed
// read has left the width at -1.
TEST(TgaLineWriteTest, RowOfNoPixelsWritesNothing)
{
    TempDir dir;
    std::string path = dir.File("empty.tga");
    TgaImage image;
    // Width 0 is accepted by the writer, so the row writer really is open when the empty rows
    // arrive.
    image.Set(0, 1, 8, {});
    ASSERT_TRUE(image.OpenWriteLine(path.c_str()));
    const unsigned char row[4] = {1, 1, 1, 1};
    image.WriteLine(row);
    std::string bad = dir.File("bad.tga");
    Put(bad, Join(Header(Fields(3, 8, 0xFFFF, 1)), {1}));
    // The read uses the same object while its row writer is open, which changes the width under
    // the writer. A width of -1 must not turn into a huge row length.
    EXPECT_FALSE(image.Read(bad.c_str()));
    ASSERT_EQ(image.mWidth, -1);
    image.WriteLine(row);
    image.CloseWrite();
    // Nothing but the header, still with the width 0 from the time of opening.
    EXPECT_EQ(FileBytes(path), Header(Fields(11, 8, 0, 1)));
}

TEST(TgaLineWriteTest, EveryWriterDepth)
{
    TempDir dir;
    for (int bits : {8, 16, 24}) {
        SCOPED_TRACE(bits);
        int width = 150;
        int height = 3;
        // 150, 300 and 450 bytes, each a whole number of pixels.
        int rowBytes = width * bits / 8;
        Bytes pixels(rowBytes * height);
        for (size_t i = 0; i < pixels.size(); i++) {
            // The first 200 bytes form a long run, which at 8 bits exceeds 127 pixels in row one;
            // after that neighbouring bytes differ.
            pixels[i] = (unsigned char)(i < 200 ? 7 : i % 11);
        }
        std::string path = dir.File("rows.tga");
        TgaImage writer;
        writer.mWidth = width;
        writer.mHeight = height;
        writer.mBits = bits;
        ASSERT_TRUE(writer.OpenWriteLine(path.c_str()));
        for (int row = 0; row < height; row++) {
            writer.WriteLine(pixels.data() + row * rowBytes);
        }
        writer.CloseWrite();
        TgaImage back;
        ASSERT_TRUE(back.Read(path.c_str()));
        Bytes expected = pixels;
        if (bits == 24) {
            // The reader's swap of 24-bit pixels applies to files written row by row just the
            // same.
            for (size_t i = 0; i < expected.size(); i += 3) {
                std::swap(expected[i], expected[i + 2]);
            }
        }
        EXPECT_EQ(back.Pixels(), expected);
    }
}

TEST(TgaLineWriteTest, NoRowByRowReading)
{
    TempDir dir;
    std::string path = dir.File("any.tga");
    Put(path, Join(Header(Fields(3, 8, 1, 1)), {1}));
    TgaImage image;
    // The file itself is valid, so the refusal is about reading by rows and not about the data.
    EXPECT_FALSE(image.OpenReadLine(path.c_str()));
    unsigned char line[4] = {9, 9, 9, 9};
    // After the refusal, reading and closing must still be harmless calls: the line keeps its 9s
    // and no image appears.
    image.ReadLine(line);
    image.CloseRead();
    EXPECT_EQ(line[0], 9);
    EXPECT_EQ(image.mData, nullptr);
}

// --- ImageMagick as the independent reader and writer ---

bool HaveImageMagick()
{
    // The text is checked as well as the exit code, because another program may be called convert.
    // Error output is discarded so that a missing tool just gives false.
    std::string out;
    return PlatformRunCapture("convert -version 2>/dev/null", out) == 0 &&
           out.find("ImageMagick") != std::string::npos &&
           PlatformRunCapture("identify -version 2>/dev/null", out) == 0;
}

std::string RunShell(const std::string& command)
{
    std::string out;
    // Error output is merged into the result so that a failure message shows it. A warning
    // therefore also ends up in the returned text.
    int code = PlatformRunCapture(command + " 2>&1", out);
    // A failing command is recorded but does not stop the test; the comparisons that follow will
    // usually fail as well.
    EXPECT_EQ(code, 0) << command << "\n" << out;
    return out;
}

// The pixels ImageMagick sees in a file, oriented as the file says, as 8-bit
// red, green, blue (or grey) samples.
Bytes MagickPixels(const TempDir& dir, const std::string& path, bool grey)
{
    // One fixed name per test directory: each call overwrites the samples of the previous one, so
    // they are read back before returning.
    std::string out = dir.File("magick.raw");
    // The orientation is applied here, so the samples start at the top row whatever the file's
    // origin; the raw output has no header to skip.
    RunShell("convert " + path + " -auto-orient -depth 8 " + (grey ? "gray:" : "rgb:") + out);
    return FileBytes(out);
}

class TgaMagickTest : public ::testing::Test
{
protected:
    // A missing tool is a failure, not a skipped test. FAIL is fatal, so the test body is not run.
    void SetUp() override
    {
        if (!HaveImageMagick()) {
            FAIL() << "ImageMagick convert and identify are not installed (tools/install-deps.sh installs them)";
        }
    }

    TempDir mDir;
};

// Small and unequal, so exchanged sides would show. The pictures depend on both numbers through
// their formulas.
const int kWidth = 9;
const int kHeight = 5;

// Source pictures, top row first: colours whose channels are 0 or 255
// (exact at 5 bits), any colours, and grey levels; runs and rows that
// differ, so packets and row order both show.
Bytes PrimaryColours()
{
    static const unsigned char colours[6][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255},
                                                {255, 255, 0}, {0, 0, 0}, {255, 255, 255}};
    Bytes out;
    for (int y = 0; y < kHeight; y++) {
        for (int x = 0; x < kWidth; x++) {
            // Each colour covers three pixels and each row starts one colour later: row 0 is red,
            // green, blue and row 1 is green, blue, yellow.
            const unsigned char* c = colours[(x / 3 + y) % 6];
            out.insert(out.end(), c, c + 3);
        }
    }
    return out;
}

Bytes AnyColours()
{
    Bytes out;
    for (int y = 0; y < kHeight; y++) {
        for (int x = 0; x < kWidth; x++) {
            // The first four pixels of a row are equal and give a run; the others change at each
            // step. The channels use different factors, so exchanged channels show, and the casts
            // wrap values beyond 255.
            int k = x < 4 ? y : x * 7 + y * 3;
            out.push_back((unsigned char)(10 + k * 13));
            out.push_back((unsigned char)(200 - k * 5));
            out.push_back((unsigned char)(k * 29 % 256));
        }
    }
    return out;
}

Bytes GreyLevels()
{
    Bytes out;
    for (int y = 0; y < kHeight; y++) {
        for (int x = 0; x < kWidth; x++) {
            // Five equal pixels and four different ones: row 0 is 0 five times, then 88, 105, 122,
            // 139.
            out.push_back((unsigned char)(x < 5 ? 30 * y : 17 * x + 40 * y + 3));
        }
    }
    return out;
}

Bytes FlipRows(const Bytes& pixels, int rowBytes)
{
    Bytes out;
    // Counts down with an unsigned index: the test looks at row before the decrement, so the loop
    // ends after row 0. The pixels must be a whole number of rows.
    for (size_t row = pixels.size() / rowBytes; row-- > 0;) {
        out.insert(out.end(), pixels.begin() + row * rowBytes, pixels.begin() + (row + 1) * rowBytes);
    }
    return out;
}

// Our image as 8-bit red, green, blue (or grey) samples for comparison
// with ImageMagick: palette entries looked up, 16-bit pixels as 5-5-5.
Bytes AsSamples(const TgaImage& image, bool swapped)
{
    Bytes out;
    size_t count = (size_t)image.mWidth * image.mHeight;
    // One sample per pixel for grey and three for the other kinds, so the caller must ask
    // ImageMagick for the matching format.
    for (size_t i = 0; i < count; i++) {
        if (image.mBits == 8 && image.mPalette == NULL) {
            out.push_back(image.mData[i]);
        } else if (image.mBits == 8) {
            const unsigned char* e = image.mPalette + 3 * image.mData[i];
            // Palette entries are stored blue, green, red and are turned round here whatever
            // swapped says, which concerns only 24-bit pixels.
            out.insert(out.end(), {e[2], e[1], e[0]});
        } else if (image.mBits == 16) {
            // The low byte comes first. Red is in bits 10 to 14, green in 5 to 9, blue in 0 to 4.
            int v = image.mData[2 * i] | (image.mData[2 * i + 1] << 8);
            for (int shift : {10, 5, 0}) {
                // Stretches 5 bits to 8: 0 stays 0, 31 becomes 255 and 16 becomes 131.
                out.push_back((unsigned char)(((v >> shift) & 31) * 255 / 31));
            }
        } else {
            const unsigned char* p = image.mData + 3 * i;
            // Images loaded by Read already hold red first and need false. Images handed to the
            // writer hold blue first, as it stores bytes unchanged, and need true.
            if (swapped) {
                out.insert(out.end(), {p[2], p[1], p[0]});
            } else {
                out.insert(out.end(), p, p + 3);
            }
        }
    }
    return out;
}

// One way of making a file with convert, and the type and depth that must result.
struct MagickFixture
{
    const char* mName;
    const char* mOptions;
    int mType;      // what the file must be, so the case reads what it says
    int mBits;
    bool mGrey;
    // Uses the picture whose channels are only 0 or 255. Reduced to 5 bits and back these are
    // exact, so the 16-bit cases can be compared with the source itself.
    bool mPrimary;
};

TEST_F(TgaMagickTest, ReadsFilesMadeByConvert)
{
    const MagickFixture fixtures[] = {
        {"8-bit grey raw", "", 3, 8, true, false},
        {"8-bit grey compressed", "-compress RLE", 11, 8, true, false},
        {"8-bit mapped raw", "-type Palette", 1, 8, false, false},
        {"8-bit mapped compressed", "-type Palette -compress RLE", 9, 8, false, false},
        {"16-bit raw", "-depth 5", 2, 16, false, true},
        {"16-bit compressed", "-depth 5 -compress RLE", 10, 16, false, true},
        {"24-bit raw", "", 2, 24, false, false},
        {"24-bit compressed", "-compress RLE", 10, 24, false, false},
    };
    std::string pgm = mDir.File("grey.pgm");
    std::string ppm = mDir.File("any.ppm");
    std::string primaries = mDir.File("primary.ppm");
    // Size and maximum value of a binary PGM or PPM file, the part both formats share; the P5 or
    // P6 line goes in front and the samples follow.
    std::string size = std::to_string(kWidth) + " " + std::to_string(kHeight) + "\n255\n";
    Put(pgm, Join(Bytes({'P', '5', '\n'}), Join(Bytes(size.begin(), size.end()), GreyLevels())));
    Put(ppm, Join(Bytes({'P', '6', '\n'}), Join(Bytes(size.begin(), size.end()), AnyColours())));
    Put(primaries,
        Join(Bytes({'P', '6', '\n'}), Join(Bytes(size.begin(), size.end()), PrimaryColours())));
    for (const MagickFixture& f : fixtures) {
        for (bool topLeft : {true, false}) {
            SCOPED_TRACE(std::string(f.mName) + (topLeft ? ", top left" : ", bottom left"));
            std::string source = f.mGrey ? pgm : f.mPrimary ? primaries : ppm;
            std::string path = mDir.File("fixture.tga");
            RunShell("convert " + source + " " + f.mOptions + " -orient " +
                (topLeft ? "TopLeft " : "BottomLeft ") + path);
            Bytes file = FileBytes(path);
            ASSERT_GE(file.size(), 18u);
            // Without these checks a convert that chose another type or depth would leave a case
            // untested without notice.
            ASSERT_EQ(file[2], f.mType);
            ASSERT_EQ(file[16], f.mBits);
            // The two origin bits: 0x20 alone is top left, 0 is bottom left. The other descriptor
            // bits are ignored.
            ASSERT_EQ(file[17] & 0x30, topLeft ? 0x20 : 0x00);

            TgaImage image;
            ASSERT_TRUE(image.Read(path.c_str()));
            EXPECT_EQ(image.mWidth, kWidth);
            EXPECT_EQ(image.mHeight, kHeight);
            EXPECT_EQ(image.mBits, f.mBits);
            EXPECT_EQ(image.mPalette != NULL, f.mType == 1 || f.mType == 9);
            Bytes samples = AsSamples(image, false);
            // Compared twice: here with ImageMagick's view of the same file, and below with the
            // source picture, so an error common to both readers is caught.
            EXPECT_EQ(samples, MagickPixels(mDir, path, f.mGrey));
            // ImageMagick stores its rows in the same order for both origins.
            Bytes expected = f.mGrey ? GreyLevels() : f.mPrimary ? PrimaryColours() : AnyColours();
            if (!topLeft) {
                // With a bottom-left origin the same stored rows mean an upside-down picture. A
                // row is 9 bytes for grey and 27 for colour.
                expected = FlipRows(expected, kWidth * (f.mGrey ? 1 : 3));
            }
            EXPECT_EQ(samples, expected);
        }
    }
}

// A comment becomes an identification field in front of the pixels.
TEST_F(TgaMagickTest, ReadsPastTheIdentificationField)
{
    std::string ppm = mDir.File("any.ppm");
    std::string size = std::to_string(kWidth) + " " + std::to_string(kHeight) + "\n255\n";
    Put(ppm, Join(Bytes({'P', '6', '\n'}), Join(Bytes(size.begin(), size.end()), AnyColours())));
    std::string path = mDir.File("comment.tga");
    RunShell("convert " + ppm + " -set comment 'drawn by hand' -orient TopLeft -compress RLE " + path);
    // The text has 13 characters, so the first header byte proves that the comment really became
    // an identification field.
    ASSERT_EQ(FileBytes(path)[0], 13);
    TgaImage image;
    ASSERT_TRUE(image.Read(path.c_str()));
    EXPECT_EQ(AsSamples(image, false), AnyColours());
}

// Our files, whole and row by row, as ImageMagick reads them.
TEST_F(TgaMagickTest, OurFilesReadByImageMagick)
{
    struct Case
    {
        const char* mName;
        int mBits;
        bool mPalette;
    };
    const Case cases[] = {
        {"8-bit grey", 8, false},
        {"8-bit mapped", 8, true},
        {"16-bit", 16, false},
        {"24-bit", 24, false},
    };
    const int width = 140;
    const int height = 6;
    for (const Case& c : cases) {
        for (bool rows : {false, true}) {
            SCOPED_TRACE(std::string(c.mName) + (rows ? ", row by row" : ", whole"));
            int rowBytes = width * c.mBits / 8;
            Bytes pixels(rowBytes * height);
            for (size_t i = 0; i < pixels.size(); i++) {
                size_t x = i % rowBytes;
                // The first 130 pixels of a row share one value, 40 times the row number, so the
                // run passes the 127 limit; the last ten pixels vary with i * 7.
                pixels[i] = (unsigned char)(x < 130 * (size_t)c.mBits / 8 ? i / rowBytes * 40 : i * 7);
            }
            if (c.mBits == 16) {
                // The high byte is the odd one of each pair. Bit 15 is not part of the 5-5-5
                // colour that AsSamples looks at.
                for (size_t i = 1; i < pixels.size(); i += 2) {
                    pixels[i] &= 0x7F;  // no alpha bit
                }
            }
            Bytes palette;
            for (int e = 0; e < 256; e++) {
                // The three bytes of an entry follow different rules, so a palette with exchanged
                // channels cannot pass.
                palette.insert(palette.end(), {(unsigned char)e, (unsigned char)(255 - e),
                                               (unsigned char)(e * 3)});
            }
            TgaImage image;
            image.Set(width, height, c.mBits, pixels, c.mPalette ? palette : Bytes());
            std::string path = mDir.File(rows ? "rows.tga" : "whole.tga");
            // Both writers get the same pixels. Their packets may differ at row ends, but the
            // decoded picture must not.
            if (rows) {
                ASSERT_TRUE(image.OpenWriteLine(path.c_str()));
                for (int row = 0; row < height; row++) {
                    image.WriteLine(pixels.data() + row * rowBytes);
                }
                image.CloseWrite();
            } else {
                ASSERT_GT(image.Write(path.c_str()), 0);
            }
            std::string info = RunShell("identify -format '%m %w %h %C' " + path);
            // The compression is checked too, so a file taken as uncompressed would not pass.
            EXPECT_EQ(info, "TGA " + std::to_string(width) + " " + std::to_string(height) + " RLE");
            bool grey = c.mBits == 8 && !c.mPalette;
            // The expected samples come from the image in memory, not from reading the file with
            // our own reader, so ImageMagick is the only decoder involved.
            EXPECT_EQ(MagickPixels(mDir, path, grey), AsSamples(image, true));
        }
    }
}

}  // namespace
