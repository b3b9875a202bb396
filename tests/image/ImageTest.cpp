/*
 * Checks the image base classes through a stub format, and the three-byte pixel through its stored
 * bytes. CountingPictrel overrides the virtual functions so that an image object can be created,
 * and reports its destruction through a counter that the test owns. The pixel tests build values
 * with Pixel() and compare the fields in the order mR, mG, mB with ExpectBytes().
 */
#include "image/CDataRect.h"
#include "image/CPictrel.h"
#include "image/CPictrelException.h"
#include "image/CPictrelFileInfo.h"
#include "image/CPixel24.h"

#include <gtest/gtest.h>

// Stops the build if another field, a virtual function or padding makes the pixel larger.
static_assert(sizeof(CPixel24) == 3, "a pixel is three bytes");

namespace {

// A format that reads and writes nothing; counts its destructions.
class CountingPictrel : public CPictrel
{
public:
    explicit CountingPictrel(int* destroyed) : mDestroyed(destroyed) {}
    ~CountingPictrel() override { ++*mDestroyed; }
    bool Read(const char*, CPictrelFileInfo*) override { return false; }
    int Write(const char*, CFileIO*) override { return 0; }
    bool OpenReadLine(const char*) override { return false; }
    void ReadLine(unsigned char*) override {}
    void CloseRead() override {}
    bool OpenWriteLine(const char*) override { return false; }
    void WriteLine(const unsigned char*) override {}
    void CloseWrite() override {}

    // Not owned; the destructor writes through it, so the counter must outlive the image.
    int* mDestroyed;
};

CPixel24 Pixel(int r, int g, int b)
{
    CPixel24 p;
    p.Set(r, g, b);
    return p;
}

void ExpectBytes(const CPixel24& p, int b0, int b1, int b2)
{
    EXPECT_EQ(p.mR, b0);
    EXPECT_EQ(p.mG, b1);
    EXPECT_EQ(p.mB, b2);
}

} // namespace

TEST(DataRect, NewImageIsEmpty)
{
    // Declared before the image, so it is destroyed after it and is still there when the
    // destructor counts.
    int destroyed = 0;
    CountingPictrel image(&destroyed);
    EXPECT_EQ(image.mData, nullptr);
    EXPECT_EQ(image.mPalette, nullptr);
    EXPECT_EQ(image.mWidth, 0);
    EXPECT_EQ(image.mHeight, 0);
    EXPECT_EQ(image.mBits, 0);
}

TEST(Pictrel, DeletedThroughBasePointerRunsDerivedDestructor)
{
    int destroyed = 0;
    CPictrel* image = new CountingPictrel(&destroyed);
    delete image;
    EXPECT_EQ(destroyed, 1);
}

TEST(Pictrel, RecordsHoldTheirValues)
{
    CPictrelFileInfo info;
    EXPECT_EQ(info.mFile, nullptr);
    EXPECT_EQ(info.mOffset, 0);
    EXPECT_EQ(info.mSize, 0);
    EXPECT_EQ(info.mDest, nullptr);

    const char* name = "files/a.png";
    try {
        throw CPictrelException{EPICTRELERROR_OPENREAD, name};
    } catch (const CPictrelException& e) {
        EXPECT_EQ(e.mCode, 1);
        EXPECT_EQ(e.mFile, name);
    }
    EXPECT_EQ(EPICTRELERROR_UNKNOWN, 0);
    EXPECT_EQ(EPICTRELERROR_OPENWRITE, 2);
}

TEST(Pixel24, SetStoresLowBytes)
{
    struct Case {
        int r, g, b;
        int b0, b1, b2;
    };
    // Each value is reduced modulo 256: 256 gives 0, -1 gives 255, 0x1FF gives 0xFF and -256 gives
    // 0.
    const Case cases[] = {
        {1, 2, 3, 1, 2, 3},
        {256, -1, 3, 0, 255, 3},
        {0x1FF, 0x100, -256, 0xFF, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.r << "," << c.g << "," << c.b);
        ExpectBytes(Pixel(c.r, c.g, c.b), c.b0, c.b1, c.b2);
    }
}

TEST(Pixel24, SetPackedIgnoresTopByte)
{
    // The lowest byte lands in mR, so 0x00ABCDEF is stored as EF, CD, AB. The last two values are
    // negative as int, which shows that the sign bit does not disturb the three bytes.
    const int packed[] = {0x00ABCDEF, 0x7FABCDEF, (int)0xFFABCDEF, (int)0x80ABCDEF};
    for (int v : packed) {
        SCOPED_TRACE(testing::Message() << std::hex << v);
        CPixel24 p;
        p.Set(v);
        ExpectBytes(p, 0xEF, 0xCD, 0xAB);
    }
}

TEST(Pixel24, SumIsUnsigned)
{
    // Bytes read as signed would give -3 here, and -53 for 1, 2, 200.
    EXPECT_EQ(Pixel(255, 255, 255).Sum(), 765);
    EXPECT_EQ(Pixel(0, 0, 0).Sum(), 0);
    EXPECT_EQ(Pixel(1, 2, 200).Sum(), 203);
}

TEST(Pixel24, SwapRBExchangesOuterBytes)
{
    CPixel24 p = Pixel(1, 2, 3);
    p.SwapRB();
    ExpectBytes(p, 3, 2, 1);
    p.SwapRB();
    ExpectBytes(p, 1, 2, 3);
}

TEST(Pixel24, EqualityLooksAtEveryByte)
{
    struct Case {
        CPixel24 a, b;
        bool equal;
    };
    // Each unequal pair differs in a single byte, so a comparison that skipped that byte would
    // fail its row.
    const Case cases[] = {
        {Pixel(1, 2, 3), Pixel(1, 2, 3), true},
        {Pixel(1, 2, 3), Pixel(9, 2, 3), false},
        {Pixel(1, 2, 3), Pixel(1, 9, 3), false},
        {Pixel(1, 2, 3), Pixel(1, 2, 9), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.a != c.b, !c.equal);
    }
}
