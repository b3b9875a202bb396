/*
 * Checks the parts of CGL_Texture that can run without a GL fixture: the fields of a new object,
 * the default parameters, the merging of colour with alpha, and the search for a visible texel.
 * MakeRGBA takes over both buffers it is given, so the tests allocate them with NewBytes and
 * delete only the result.
 */
#include "image/CGL_Texture.h"

#include "TestImage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

unsigned char* NewBytes(const std::vector<unsigned char>& bytes)
{
    unsigned char* p = new unsigned char[bytes.size()];
    memcpy(p, bytes.data(), bytes.size());
    return p;
}

std::vector<unsigned char> Bytes(const unsigned char* p, size_t n)
{
    return std::vector<unsigned char>(p, p + n);
}

} // namespace

TEST(Texture, NewObjectHasNoTextureAndNoSize)
{
    CGL_Texture t;
    EXPECT_EQ(t.TexHandle, 0u);
    EXPECT_EQ(t.SizeX, 0);
    EXPECT_EQ(t.SizeY, 0);
    EXPECT_EQ(t.Bits, 0);
}

TEST(Texture, GetParamsSharedDefault)
{
    const CGL_TextureParams* d = CGL_Texture::GetParams(NULL);
    // Both calls give the same shared object, so a caller must not delete it.
    EXPECT_EQ(d, CGL_Texture::GetParams(NULL));
    EXPECT_EQ(d->MinFilter, GL_LINEAR);
    EXPECT_EQ(d->MagFilter, GL_LINEAR);
    EXPECT_FALSE(d->NoUpload);
    EXPECT_FALSE(d->Flip);
    EXPECT_EQ(d->HalveThreshold, 0);

    CGL_TextureParams own;
    EXPECT_EQ(CGL_Texture::GetParams(&own), &own);
}

TEST(Texture, MakeRGBAFrom24BitsReversesColours)
{
    unsigned char* pixels = NewBytes({10, 20, 30, 1, 2, 3});
    unsigned char* alpha = NewBytes({40, 50});
    // The last argument counts pixels, not bytes.
    unsigned char* rgba = CGL_Texture::MakeRGBA(pixels, 24, alpha, 2);
    ASSERT_NE(rgba, nullptr);
    // The first pixel 10, 20, 30 comes out as 30, 20, 10, followed by its alpha 40.
    EXPECT_EQ(Bytes(rgba, 8), (std::vector<unsigned char>{30, 20, 10, 40, 3, 2, 1, 50}));
    delete[] rgba;
}

TEST(Texture, MakeRGBAFrom32BitsWritesAlphaInPlace)
{
    unsigned char* pixels = NewBytes({10, 20, 30, 0, 5, 6, 7, 8});
    unsigned char* alpha = NewBytes({40, 90});
    unsigned char* rgba = CGL_Texture::MakeRGBA(pixels, 32, alpha, 2);
    // The result is the pixel buffer itself, so deleting rgba frees it and pixels must not be
    // deleted as well.
    EXPECT_EQ(rgba, pixels);
    // The colour order stays, and the old fourth bytes 0 and 8 give way to 40 and 90.
    EXPECT_EQ(Bytes(rgba, 8), (std::vector<unsigned char>{10, 20, 30, 40, 5, 6, 7, 90}));
    delete[] rgba;
}

// Other depths are refused; both buffers are taken and freed (the sanitizer
// build reports a write past them or a leak).
TEST(Texture, MakeRGBARefusesOtherDepths)
{
    const int depths[] = {0, 8, 16, 31, 48};
    for (int bits : depths) {
        SCOPED_TRACE(bits);
        unsigned char* pixels = NewBytes({1, 2, 3});
        unsigned char* alpha = NewBytes({4, 5, 6});
        EXPECT_EQ(CGL_Texture::MakeRGBA(pixels, bits, alpha, 3), nullptr);
    }
}

TEST(Texture, HasAlphaLooksAtWidthTimesHeightBytes)
{
    struct Case {
        const char* name;
        int width, height;
        std::vector<unsigned char> bytes;
        bool expected;
    };
    // A 2 x 2 image looks at 4 bytes, so the 9s behind them do not count; likewise the 5 in an
    // image of no size.
    const Case cases[] = {
        {"all zero", 3, 2, {0, 0, 0, 0, 0, 0}, false},
        {"first byte", 3, 2, {7, 0, 0, 0, 0, 0}, true},
        {"last byte", 3, 2, {0, 0, 0, 0, 0, 1}, true},
        {"only past width x height", 2, 2, {0, 0, 0, 0, 9, 9}, false},
        {"no pixels", 3, 2, {}, false},
        {"no size", 0, 0, {5}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestImage image(c.width, c.height, 8, c.bytes);
        EXPECT_EQ(CGL_Texture::HasAlpha(&image), c.expected);
    }
    EXPECT_FALSE(CGL_Texture::HasAlpha(NULL));
}
