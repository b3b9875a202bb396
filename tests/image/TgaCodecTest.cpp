// Run-length packing and unpacking of TGA pixel data at 1, 2 and 3 bytes
// per pixel.
#include "image/CPixel24.h"
#include "image/CTgaKompressor.h"
#include "platform/PlatformRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// Checks CTgaKompressor against hand-written packets and against its own inverse. An image is
// spelled as a string of symbols; SymbolPixels widens each symbol to the pixel size under test and
// PacketBytes builds the packed form the same way, so one table serves several pixel types. The
// templated check functions run such tables through Kompress or Dekompress with buffers that are
// poisoned or exactly sized to expose stray writes. CheckRoundTrips adds generated patterns: it
// packs them, reads the packets independently with WalkPackets, and finally unpacks them with the
// codec.
typedef std::vector<unsigned char> Bytes;

namespace {

// The memory bytes of the pixel a symbol stands for, at a pixel size. Equal
// symbols give equal pixels, different symbols differ in the first byte.
Bytes SymbolPixel(unsigned char symbol, size_t size)
{
    // The second and third bytes are derived from the symbol, so a byte lost or swapped inside a
    // pixel changes the result. 'A' (0x41) becomes 0x41, 0xBE, 0x14; a smaller pixel size takes
    // only the front of that.
    const unsigned char bytes[3] = {symbol, (unsigned char)(255 - symbol),
                                    (unsigned char)(symbol ^ 0x55)};
    return Bytes(bytes, bytes + size);
}

// Pixels in memory order, one symbol each.
Bytes SymbolPixels(const std::string& symbols, size_t size)
{
    Bytes out;
    // Reading the characters as unsigned char matters for symbols above 127, which Distinct
    // produces: 200 must come back as 200 even where char is signed.
    for (unsigned char c : symbols) {
        Bytes pixel = SymbolPixel(c, size);
        out.insert(out.end(), pixel.begin(), pixel.end());
    }
    return out;
}

// One packet as the tests spell it: the literal header byte and the symbols of the pixels stored
// behind it.
struct Packet
{
    // The top bit marks a run, the low seven bits hold the pixel count less one: 0x84 is a run of
    // 5, 0x03 is 4 raw pixels.
    unsigned char mHeader;
    // One symbol for a run, however long it is; for a raw packet as many symbols as the header
    // counts.
    std::string mPixels;
};

// Writes header and pixels as given without comparing them, so a test can also describe a packet
// whose count exceeds the pixels wanted.
Bytes PacketBytes(const std::vector<Packet>& packets, size_t size)
{
    Bytes out;
    for (const Packet& p : packets) {
        out.push_back(p.mHeader);
        Bytes pixels = SymbolPixels(p.mPixels, size);
        out.insert(out.end(), pixels.begin(), pixels.end());
    }
    return out;
}

std::string Repeat(char c, int n)
{
    return std::string(n, c);
}

// Symbols 1 to n, all different.
std::string Distinct(int n)
{
    // The symbols stay different only up to n = 255; at 256 the cast would give 0 and then start
    // again from 1.
    std::string s;
    for (int i = 1; i <= n; i++) {
        s.push_back((char)i);
    }
    return s;
}

// One row of the packing table. Sizes are in pixels, never bytes, because the same row is used for
// each pixel type.
struct KompressCase
{
    const char* mName;
    std::string mSource;  // every pixel in memory order, skipped ones included
    int mWidth;
    int mHeight;
    // Pixels to pass over between the end of one row and the start of the next.
    int mSkip;
    std::vector<Packet> mExpected;
};

// Expected packets for the packer's splitting rules: at most 127 pixels each, none across a row
// end. The look-ahead for an equal neighbour does cross the row end when the skip is 0, which is
// why some cases expect 0x80, a run of a single pixel.
std::vector<KompressCase> KompressCases()
{
    const std::string d200 = Distinct(200);
    // In the 128 by 2 case the first row gives 0xFE (127 pixels) and one pixel left over. Its
    // neighbour in the next row is equal, so it becomes a run of one, 0x80; the last pixel of the
    // image has no neighbour and becomes raw, 0x00. The 200 distinct pixels split into 0x7E for
    // 127 and 0x48 for the other 73.
    return {
        {"run of five", "AAAAA", 5, 1, 0, {{0x84, "A"}}},
        {"raw of four", "ABCD", 4, 1, 0, {{0x03, "ABCD"}}},
        {"run of 130 splits at 127", Repeat('A', 130), 130, 1, 0, {{0xFE, "A"}, {0x82, "A"}}},
        {"run of 128 leaves one raw", Repeat('A', 128), 128, 1, 0, {{0xFE, "A"}, {0x00, "A"}}},
        {"run of 128 twice in one call", Repeat('A', 256), 128, 2, 0,
         {{0xFE, "A"}, {0x80, "A"}, {0xFE, "A"}, {0x00, "A"}}},
        {"run then single", "AAB", 3, 1, 0, {{0x81, "A"}, {0x00, "B"}}},
        {"single then run", "ABB", 3, 1, 0, {{0x00, "A"}, {0x81, "B"}}},
        {"one pixel", "A", 1, 1, 0, {{0x00, "A"}}},
        {"raw stops before a pair across the row end", "ABCDDEFG", 4, 2, 0,
         {{0x02, "ABC"}, {0x80, "D"}, {0x03, "DEFG"}}},
        {"200 distinct in two raw packets", d200, 200, 1, 0,
         {{0x7E, d200.substr(0, 127)}, {0x48, d200.substr(127)}}},
        {"skipped pixel between rows", "AACAA", 2, 2, 1, {{0x81, "A"}, {0x81, "A"}}},
        {"last pixel equals the skipped one", "ABBC", 2, 2, 0, {{0x00, "A"}, {0x80, "B"}, {0x01, "BC"}}},
        {"height zero", "AAAA", 4, 0, 0, {}},
    };
}

// Runs the whole table for one pixel type; sizeof(T) decides how wide each symbol gets in both the
// source and the expected bytes.
template <class T>
void CheckKompressTable()
{
    for (const KompressCase& c : KompressCases()) {
        SCOPED_TRACE(c.mName);
        Bytes src = SymbolPixels(c.mSource, sizeof(T));
        Bytes expected = PacketBytes(c.mExpected, sizeof(T));
        // Poisoned beyond what the packer should write.
        Bytes dst(2 * c.mSource.size() * sizeof(T) + 2, 0xEE);
        CTgaKompressor<T> codec;
        // Width, height and skip count pixels, while the returned value counts bytes written.
        int n = codec.Kompress(src.data(), dst.data(), c.mWidth, c.mHeight, c.mSkip);
        // This has to stop the function on a mismatch, because n bounds the range copied out of
        // dst next.
        ASSERT_EQ(n, (int)expected.size());
        EXPECT_EQ(Bytes(dst.begin(), dst.begin() + n), expected);
        // The byte right behind the output must still hold the poison. The two spare bytes in dst
        // keep this index valid; for height zero it is dst[0].
        EXPECT_EQ(dst[n], 0xEE);
    }
}

TEST(TgaKompressTest, PacketBytesOneBytePixels)
{
    CheckKompressTable<unsigned char>();
}

TEST(TgaKompressTest, PacketBytesTwoBytePixels)
{
    CheckKompressTable<unsigned short>();
    // The signed type must pack to the same bytes as the unsigned one, since the comparison is on
    // the pixel's bits and not its order.
    CheckKompressTable<short>();
}

TEST(TgaKompressTest, PacketBytesThreeBytePixels)
{
    CheckKompressTable<CPixel24>();
}

// Rows compressed one call each never see the next row.
TEST(TgaKompressTest, RowsCompressedSeparately)
{
    // The same pixels as the table's row-end case. There the last D of row one saw the D of row
    // two and became a packet of its own; with height 1 it stays inside the raw packet 0x03.
    Bytes src = SymbolPixels("ABCDDEFG", 1);
    CTgaKompressor<unsigned char> codec;
    unsigned char dst[16];
    int n = codec.Kompress(src.data(), dst, 4, 1, 0);
    EXPECT_EQ(Bytes(dst, dst + n), PacketBytes({{0x03, "ABCD"}}, 1));
    n = codec.Kompress(src.data() + 4, dst, 4, 1, 0);
    EXPECT_EQ(Bytes(dst, dst + n), PacketBytes({{0x03, "DEFG"}}, 1));
}

// All bytes of a pixel take part in the comparison.
TEST(TgaKompressTest, PixelsDifferingInTheLastByteAreNoRun)
{
    // Two pixels that agree except in the last byte must give one raw packet: a header and 6 bytes
    // make 7, or a header and 4 bytes make 5 for 16 bits. Taken for a run they would shrink to 4
    // and 3 bytes.
    const unsigned char pixel24[6] = {1, 2, 3, 1, 2, 4};
    const unsigned char pixel16[4] = {1, 2, 1, 3};
    unsigned char dst[16];
    CTgaKompressor<CPixel24> codec24;
    ASSERT_EQ(codec24.Kompress(pixel24, dst, 2, 1, 0), 7);
    EXPECT_EQ(dst[0], 0x01);
    CTgaKompressor<unsigned short> codec16;
    ASSERT_EQ(codec16.Kompress(pixel16, dst, 2, 1, 0), 5);
    EXPECT_EQ(dst[0], 0x01);
}

// Through the base class, as the writers hold it.
TEST(TgaKompressTest, WorksThroughTheBase)
{
    // Destroying the codec through this pointer relies on the base class having a virtual
    // destructor.
    std::unique_ptr<CTgaKompbase> codec(new CTgaKompressor<unsigned char>);
    const unsigned char src[3] = {7, 7, 7};
    // Two bytes per one-byte pixel is the most the packer can need, a header and a pixel each;
    // here the run of three takes only 2.
    unsigned char dst[6];
    ASSERT_EQ(codec->Kompress(src, dst, 3, 1, 0), 2);
    EXPECT_EQ(dst[0], 0x82);
    EXPECT_EQ(dst[1], 7);
}

// One row of the unpacking table: the packed bytes, the number of pixels asked for, and what
// should come out.
struct DekompressCase
{
    const char* mName;
    Bytes mSource;
    unsigned int mPixelCount;
    std::string mExpected;       // pixels produced, one symbol each
};

// The table is built inside the template because the packed bytes depend on sizeof(T).
template <class T>
void CheckDekompressTable()
{
    // The decoder must accept 0xFF, a run of 128, although the packer stops at 127. Where a packet
    // holds more than is wanted, such as 0x84 (5 pixels) with 3 asked for, it is cut and the count
    // asked for is still reported as produced.
    const std::vector<DekompressCase> cases = {
        {"run of five", PacketBytes({{0x84, "A"}}, sizeof(T)), 5, "AAAAA"},
        {"run of 128", PacketBytes({{0xFF, "A"}}, sizeof(T)), 128, Repeat('A', 128)},
        {"run cut at the pixel count", PacketBytes({{0x84, "A"}}, sizeof(T)), 3, "AAA"},
        {"raw and run", PacketBytes({{0x01, "AB"}, {0x81, "C"}}, sizeof(T)), 4, "ABCC"},
        {"raw cut at the pixel count", PacketBytes({{0x03, "ABCD"}}, sizeof(T)), 2, "AB"},
        {"nothing wanted", PacketBytes({{0x84, "A"}}, sizeof(T)), 0, ""},
    };
    for (const DekompressCase& c : cases) {
        SCOPED_TRACE(c.mName);
        // Room for one pixel more, poisoned, to see that nothing goes past.
        Bytes dst((c.mPixelCount + 1) * sizeof(T), 0xEE);
        CTgaKompressor<T> codec;
        // A value no case expects, so a count that was never stored is noticed.
        unsigned int produced = 99;
        T* out = codec.Dekompress(c.mSource.data(), (int)c.mSource.size(),
                                  reinterpret_cast<T*>(dst.data()), c.mPixelCount, &produced);
        // With a destination given, the same pointer comes back and nothing is allocated for the
        // caller to free.
        EXPECT_EQ((void*)out, (void*)dst.data());
        EXPECT_EQ(produced, c.mPixelCount);
        Bytes expected = SymbolPixels(c.mExpected, sizeof(T));
        EXPECT_EQ(Bytes(dst.begin(), dst.begin() + expected.size()), expected);
        // The spare last pixel must still be poison. With a count of 0 it is the whole buffer.
        EXPECT_EQ(Bytes(dst.end() - sizeof(T), dst.end()), Bytes(sizeof(T), 0xEE));
    }
}

TEST(TgaDekompressTest, PacketsOneBytePixels)
{
    CheckDekompressTable<unsigned char>();
}

TEST(TgaDekompressTest, PacketsTwoBytePixels)
{
    CheckDekompressTable<short>();
}

TEST(TgaDekompressTest, PacketsThreeBytePixels)
{
    CheckDekompressTable<CPixel24>();
}

TEST(TgaDekompressTest, AllocatesWhenNoDestination)
{
    CTgaKompressor<unsigned char> codec;
    Bytes src = PacketBytes({{0x84, "A"}}, 1);
    // A NULL destination makes the codec allocate the block with new[], and the caller then owns
    // it.
    unsigned char* out = codec.Dekompress(src.data(), (int)src.size(), NULL, 5);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(Bytes(out, out + 5), SymbolPixels("AAAAA", 1));
    delete[] out;
    unsigned char* empty = codec.Dekompress(src.data(), (int)src.size(), NULL, 0);
    // A request for no pixels still returns a block, so callers can keep NULL apart from an empty
    // result, and it needs delete[] as well.
    EXPECT_NE(empty, nullptr);
    delete[] empty;
}

// Blocks that end inside a packet: nothing is read past the block (which
// sits in a buffer of exactly its size) and the pixels not produced are 0.
TEST(TgaDekompressTest, BlockEndingEarly)
{
    struct Case
    {
        const char* mName;
        Bytes mSource;
        unsigned int mProduced;
    };
    // Only whole pixels count as produced. In the first case the header 0x7F promises 128 pixels,
    // but the 6 bytes behind it hold two; in the third the last pixel has 2 of its 3 bytes and is
    // dropped.
    const std::vector<Case> cases = {
        {"raw packet promises 128, block has 2", {0x7F, 1, 2, 3, 4, 5, 6}, 2},
        {"run header without its pixel", {0x81, 9, 9, 9, 0x85}, 2},
        {"pixel cut in its middle", {0x00, 1, 2, 3, 0x00, 4, 5}, 1},
        {"empty block", {}, 0},
        {"only a header", {0x05}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        std::unique_ptr<unsigned char[]> src(new unsigned char[c.mSource.size()]);
        std::copy(c.mSource.begin(), c.mSource.end(), src.get());
        const unsigned int count = 10;
        std::unique_ptr<CPixel24[]> dst(new CPixel24[count]);
        // Filled with something other than 0, so the zeros checked below must have been written by
        // the decoder.
        std::memset(dst.get(), 0xEE, count * sizeof(CPixel24));
        CTgaKompressor<CPixel24> codec;
        unsigned int produced = 99;
        codec.Dekompress(src.get(), (int)c.mSource.size(), dst.get(), count, &produced);
        EXPECT_EQ(produced, c.mProduced);
        for (unsigned int i = produced; i < count; i++) {
            EXPECT_EQ(dst[i].Sum(), 0) << "pixel " << i;
        }
    }
}

// Packets that claim far more pixels than wanted never write past the
// destination, which is exactly the wanted size.
TEST(TgaDekompressTest, PacketsBeyondThePixelCount)
{
    // A run of 128 sevens, then a raw header claiming 128 pixels with just 10 bytes behind it. The
    // later 0xFF is one of those raw pixels, not a header.
    const Bytes src = {0xFF, 7, 0x7F, 1, 2, 3, 4, 5, 6, 7, 8, 0xFF, 9};
    const unsigned int inBlock = 128 + 10;
    // The counts fall inside the run (1, 3), at its end (128), in the raw packet (129, 130) and
    // beyond the data, where 200 asked for gives 138.
    for (unsigned int count : {1u, 3u, 128u, 129u, 130u, 200u}) {
        std::unique_ptr<unsigned char[]> dst(new unsigned char[count]);
        CTgaKompressor<unsigned char> codec;
        unsigned int produced = 0;
        codec.Dekompress(src.data(), (int)src.size(), dst.get(), count, &produced);
        EXPECT_EQ(produced, count < inBlock ? count : inBlock);
        EXPECT_EQ(dst[0], 7);
    }
}

// Walks packets, checking that none holds more than 127 pixels or crosses
// a row end; gives the pixels.
Bytes WalkPackets(const Bytes& packed, size_t size, int width, int height)
{
    // Decodes without the codec, so a mistake shared by packer and unpacker still shows up in the
    // round trip. Expects whole packets.
    Bytes pixels;
    size_t at = 0;
    long long done = 0;
    while (at < packed.size()) {
        unsigned char h = packed[at++];
        int n = (h & 0x7F) + 1;
        EXPECT_LE(n, 127);
        // The first and last pixel of the packet must lie in the same row. At width 5, done 3 and
        // n 2 give 0 and 0; n 3 would give 0 and 1 and fail.
        EXPECT_EQ(done / width, (done + n - 1) / width) << "packet crosses a row end";
        if (h & 0x80) {
            for (int i = 0; i < n; i++) {
                pixels.insert(pixels.end(), packed.begin() + at, packed.begin() + at + size);
            }
            at += size;
        } else {
            // A raw packet stores n pixels and a run stores one, so the two branches move on by
            // different amounts.
            pixels.insert(pixels.end(), packed.begin() + at, packed.begin() + at + n * size);
            at += n * size;
        }
        done += n;
    }
    EXPECT_EQ(done, (long long)width * height);
    return pixels;
}

// A source of runs, pairs and noise: symbols from a small alphabet.
std::string PatternSource(long long count)
{
    // About a quarter of the stretches are up to 300 long and pass the 127 limit; the others are 1
    // to 3 long. With six symbols, neighbouring stretches sometimes merge.
    std::string s;
    while ((long long)s.size() < count) {
        int kind = PlatformRand() % 4;
        char c = (char)('A' + PlatformRand() % 6);
        int length = kind == 0 ? 1 + PlatformRand() % 300 : 1 + PlatformRand() % 3;
        s.append(length, c);
    }
    // The last stretch may overshoot, so the string is cut to exactly count symbols.
    s.resize(count);
    return s;
}

template <class T>
void CheckRoundTrips()
{
    struct Shape
    {
        int mWidth;
        int mHeight;
        int mSkip;
    };
    // Width 127 fills one packet exactly, 128 leaves one pixel over, and 300 needs at least three
    // packets per row.
    const Shape shapes[] = {{1, 1, 0}, {1, 7, 0}, {5, 3, 2}, {127, 2, 0}, {128, 3, 1},
                            {300, 4, 0}, {33, 9, 5}, {2, 50, 1}};
    // A fixed seed keeps the patterns repeatable when a shape fails.
    PlatformSeedRand(1234);
    for (const Shape& s : shapes) {
        SCOPED_TRACE(std::to_string(s.mWidth) + "x" + std::to_string(s.mHeight) + " skip " +
                     std::to_string(s.mSkip));
        // No skip follows the last row: 5 by 3 with skip 2 gives 2 * 7 + 5 = 19 pixels.
        long long total = (long long)(s.mHeight - 1) * (s.mWidth + s.mSkip) + s.mWidth;
        Bytes pixels = SymbolPixels(PatternSource(total), sizeof(T));
        // Exactly the image's pixels, so a look past the last one is caught.
        std::unique_ptr<unsigned char[]> src(new unsigned char[pixels.size()]);
        std::copy(pixels.begin(), pixels.end(), src.get());
        size_t room = 2 * (size_t)s.mWidth * s.mHeight * sizeof(T);
        std::unique_ptr<unsigned char[]> dst(new unsigned char[room]);
        CTgaKompressor<T> codec;
        int n = codec.Kompress(src.get(), dst.get(), s.mWidth, s.mHeight, s.mSkip);
        ASSERT_GT(n, 0);
        ASSERT_LE((size_t)n, room);
        Bytes packed(dst.get(), dst.get() + n);

        // The rows joined without the skipped pixels, which is what both the walk and the decoder
        // must return.
        Bytes expected;
        for (int row = 0; row < s.mHeight; row++) {
            size_t begin = (size_t)row * (s.mWidth + s.mSkip) * sizeof(T);
            expected.insert(expected.end(), pixels.begin() + begin,
                            pixels.begin() + begin + s.mWidth * sizeof(T));
        }
        EXPECT_EQ(WalkPackets(packed, sizeof(T), s.mWidth, s.mHeight), expected);

        unsigned int count = (unsigned int)s.mWidth * s.mHeight;
        std::unique_ptr<T[]> back(new T[count]);
        unsigned int produced = 0;
        codec.Dekompress(packed.data(), n, back.get(), count, &produced);
        EXPECT_EQ(produced, count);
        const unsigned char* b = reinterpret_cast<const unsigned char*>(back.get());
        EXPECT_EQ(Bytes(b, b + count * sizeof(T)), expected);
    }
}

TEST(TgaCodecRoundTripTest, OneBytePixels)
{
    CheckRoundTrips<unsigned char>();
}

TEST(TgaCodecRoundTripTest, TwoBytePixels)
{
    CheckRoundTrips<unsigned short>();
}

TEST(TgaCodecRoundTripTest, ThreeBytePixels)
{
    CheckRoundTrips<CPixel24>();
}

// The worst case, every pixel its own packet, fits the writers' block.
TEST(TgaCodecRoundTripTest, WorstCaseFitsTheBlock)
{
    std::string alternating;
    for (int i = 0; i < 301; i++) {
        alternating.push_back(i % 2 ? 'A' : 'B');
    }
    Bytes src = SymbolPixels(alternating, 3);
    std::unique_ptr<unsigned char[]> dst(new unsigned char[2 * 301 * 3]);
    CTgaKompressor<CPixel24> codec;
    int n = codec.Kompress(src.data(), dst.get(), 301, 1, 0);
    // No neighbours are equal, so the pixels go into raw packets of 127, 127 and 47: three headers
    // and 903 pixel bytes, 906 in a block of 1806.
    EXPECT_EQ(n, 3 + 301 * 3);
}

}  // namespace
