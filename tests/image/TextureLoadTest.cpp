// Texture loaders on small PNG and TGA files, read back from GL; the ends
// of the program they cause run in child processes.
#include "image/CGL_Texture.h"
#include "image/CPictrelException.h"
#include "image/CPictrelFileInfo.h"
#include "image/CPictrelPng.h"
#include "image/CPictrelTga.h"
#include "support/CFileIO.h"

#include "SharedGl.h"
#include "TempDir.h"
#include "TestImage.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

typedef std::vector<unsigned char> Bytes;

// Writes pixels given as red, green, blue (and alpha) or grey through our
// PNG writer, which takes blue first.
void WritePng(const std::string& file, int width, int height, int bits, Bytes pixels)
{
    int step = bits / 8;
    if (bits >= 24) {
        // The step is 3 or 4 bytes, so a fourth byte stays where it is. pixels is a copy, and the
        // caller's data keep red first for the later comparison.
        for (size_t i = 0; i + 2 < pixels.size(); i += step) {
            std::swap(pixels[i], pixels[i + 2]);
        }
    }
    CPictrelPng png;
    // The writer borrows the vector's memory for the length of the call.
    png.mData = pixels.data();
    png.mWidth = width;
    png.mHeight = height;
    png.mBits = bits;
    int written = png.Write(file.c_str());
    // Taken back before png is destroyed, because the vector owns the memory. It has to come
    // before the assertion, which returns at once when it fails.
    png.mData = NULL;
    // A failed assertion leaves only this helper; the calling test goes on.
    ASSERT_EQ(written, 1) << file;
}

// An uncompressed TGA: type 2 (colour) or 3 (grey); 24-bit pixels given as
// red, green, blue, stored blue first; rows given top first, stored bottom
// first unless topFirst.
std::string TgaBytes(int type, int width, int height, int bits, const Bytes& pixels, bool topFirst)
{
    // The header takes 18 bytes. Those left at zero say, among other things, that there is no ID
    // field and no colour map.
    std::string out(18, '\0');
    out[2] = (char)type;
    // Sizes are 16-bit with the low byte first: a width of 513 is stored as 1, 2.
    out[12] = (char)(width & 0xFF);
    out[13] = (char)(width >> 8);
    out[14] = (char)(height & 0xFF);
    out[15] = (char)(height >> 8);
    out[16] = (char)bits;
    // Bit 0x20 of the descriptor byte marks rows stored from the top.
    out[17] = topFirst ? 0x20 : 0x00;
    size_t row = (size_t)width * (bits / 8);
    for (int y = 0; y < height; y++) {
        // With a height of 3, a bottom-first file takes the source rows in the order 2, 1, 0.
        int source = topFirst ? y : height - 1 - y;
        std::string line((const char*)&pixels[source * row], row);
        // Pixels of other depths are stored exactly as given.
        if (bits == 24) {
            for (size_t i = 0; i + 2 < row; i += 3) {
                std::swap(line[i], line[i + 2]);
            }
        }
        out += line;
    }
    return out;
}

void WriteTga(const std::string& file, int type, int width, int height, int bits, const Bytes& pixels,
              bool topFirst = true)
{
    WriteWhole(file, TgaBytes(type, width, height, bits, pixels, topFirst));
}

// Rows of n bytes each, in reverse order.
Bytes FlipRows(const Bytes& pixels, size_t row)
{
    Bytes out;
    // The test happens before the decrement, so the body sees the last row first and row 0 last
    // without the unsigned index wrapping inside it. row must not be 0 and should divide the size,
    // since bytes after the last full row are dropped.
    for (size_t y = pixels.size() / row; y-- > 0;) {
        out.insert(out.end(), pixels.begin() + y * row, pixels.begin() + (y + 1) * row);
    }
    return out;
}

// RGB pixels merged with alpha bytes.
Bytes Merge(const Bytes& rgb, const Bytes& alpha)
{
    Bytes out;
    // The alpha bytes set the number of pixels, so rgb must hold at least three times as many
    // bytes.
    for (size_t i = 0; i < alpha.size(); i++) {
        out.insert(out.end(), rgb.begin() + i * 3, rgb.begin() + i * 3 + 3);
        out.push_back(alpha[i]);
    }
    return out;
}

// GL fixture with a temporary directory. The tests use bare file names, which relies on SetUp
// having entered that directory.
class TextureLoad : public GlTest
{
protected:
    void SetUp() override
    {
        // This override replaces the base SetUp, so the GL preparation has to be called
        // explicitly.
        GlTest::SetUp();
        mDir.Enter();
    }

    // The bound texture is t's, of that size, format and content.
    void ExpectTexture(const CGL_Texture& t, GLint internalFormat, GLenum format, int bytes, int width,
                       int height, const Bytes& texels)
    {
        EXPECT_NE(t.TexHandle, 0u);
        // The reads below look at whatever is bound, so this check ties them to t.
        EXPECT_EQ(IntegerState(GL_TEXTURE_BINDING_2D), (GLint)t.TexHandle);
        EXPECT_EQ(t.SizeX, width);
        EXPECT_EQ(t.SizeY, height);
        // The stored format and the format used for reading are separate arguments because they
        // can differ: alpha textures are stored as GL_ALPHA8 and read as GL_ALPHA.
        EXPECT_EQ(TexLevelParam(GL_TEXTURE_INTERNAL_FORMAT), internalFormat);
        EXPECT_EQ(TexLevelParam(GL_TEXTURE_WIDTH), width);
        EXPECT_EQ(TexLevelParam(GL_TEXTURE_HEIGHT), height);
        // A mismatch is reported as false, without the differing bytes.
        EXPECT_TRUE(TexBytes(format, bytes) == texels);
    }

    TempDir mDir;
};

} // namespace

TEST(TextureReaders, ChosenByTheNamesExtension)
{
    struct Case {
        const char* name;
        int type;
    };
    // Letter case does not matter and a directory may come first. The bare name "png" has no
    // extension, and like .bmp and .JPG it gives no reader and type 0.
    const Case cases[] = {
        {"title.png", EFILETYPE_PNG}, {"TITLE.PNG", EFILETYPE_PNG}, {"dir/a.TgA", EFILETYPE_TGA},
        {"icon.bmp", 0},              {"photo.JPG", 0},             {"png", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from -1 shows that the type is written even when no reader is found.
        int type = -1;
        CPictrel* reader = CGL_Texture::CreatePictrelObject(c.name, &type);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(reader != NULL, c.type != 0);
        if (c.type == EFILETYPE_PNG) {
            EXPECT_NE(dynamic_cast<CPictrelPng*>(reader), nullptr);
        }
        if (c.type == EFILETYPE_TGA) {
            EXPECT_NE(dynamic_cast<CPictrelTga*>(reader), nullptr);
        }
        // The caller owns the reader; deleting NULL does nothing.
        delete reader;
    }
    // The pointer for the type may be left out.
    CPictrel* reader = CGL_Texture::CreatePictrelObject("a.png");
    EXPECT_NE(reader, nullptr);
    delete reader;
}

// The game's loader: the image as it is, any width, top row first.
TEST_F(TextureLoad, SingleFileGivesTheImagesTexels)
{
    Bytes rgb = Pattern(300 * 200 * 3);
    WritePng("wide.png", 300, 200, 24, rgb);
    Bytes rgba = Pattern(5 * 3 * 4);
    WritePng("odd.png", 5, 3, 32, rgba);
    // Seven RGB texels make a row of 21 bytes, not a multiple of 4, and the file stores the rows
    // bottom first. The texels must still come back tightly packed with the top row first.
    Bytes tga = Pattern(7 * 3 * 3);
    WriteTga("bottom-up.tga", 2, 7, 3, 24, tga, false);

    CGL_Texture a;
    EXPECT_EQ(a.LoadTexture("wide.png"), 1);
    EXPECT_EQ(a.Bits, 24);
    ExpectTexture(a, GL_RGB, GL_RGB, 3, 300, 200, rgb);
    CGL_Texture b;
    EXPECT_EQ(b.LoadTexture("odd.png", NULL), 1);
    EXPECT_EQ(b.Bits, 32);
    ExpectTexture(b, GL_RGBA, GL_RGBA, 4, 5, 3, rgba);
    CGL_Texture c;
    EXPECT_EQ(c.LoadTexture("bottom-up.tga"), 1);
    ExpectTexture(c, GL_RGB, GL_RGB, 3, 7, 3, tga);

    // Loading again makes a new name; the old one stays allocated.
    GLuint first = a.TexHandle;
    EXPECT_EQ(a.LoadTexture("odd.png"), 1);
    EXPECT_NE(a.TexHandle, first);
    EXPECT_TRUE(glIsTexture(first));
    EXPECT_EQ(a.Bits, 32);
    a.Delete();
    b.Delete();
    c.Delete();
    // The object forgot this name at its second load, so none of the Delete calls above could
    // release it.
    glDeleteTextures(1, &first);
}

TEST_F(TextureLoad, NoUploadMakesTheNameAndSizeOnly)
{
    WritePng("img.png", 6, 4, 24, Pattern(6 * 4 * 3));
    CGL_TextureParams params;
    params.NoUpload = true;
    CGL_Texture t;
    EXPECT_EQ(t.LoadTexture("img.png", &params), 1);
    EXPECT_NE(t.TexHandle, 0u);
    EXPECT_EQ(IntegerState(GL_TEXTURE_BINDING_2D), (GLint)t.TexHandle);
    EXPECT_EQ(t.SizeX, 6);
    EXPECT_EQ(t.SizeY, 4);
    EXPECT_EQ(t.Bits, 24);
    // Size and depth come from the file, yet level 0 has no image in GL.
    EXPECT_EQ(TexLevelParam(GL_TEXTURE_WIDTH), 0);
    t.Delete();
}

// With an alpha file the 8-bit image becomes the fourth byte; Flip turns
// the image upside down; without an alpha file the image is RGB.
TEST_F(TextureLoad, AlphaFileIsMergedAndFlipped)
{
    Bytes rgb = Pattern(5 * 3 * 3);
    // One value for each of the 5 x 3 texels, including 0 and 255 at the two ends.
    Bytes alpha = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 255};
    WritePng("rgb.png", 5, 3, 24, rgb);
    WritePng("alpha.png", 5, 3, 8, alpha);
    // The same mask as a TGA, so the image and its alpha can come from files of different types.
    WriteTga("alpha.tga", 3, 5, 3, 8, alpha);

    CGL_Texture t;
    EXPECT_EQ(t.LoadTexture("rgb.png", "alpha.png", NULL), 1);
    EXPECT_EQ(t.Bits, 32);
    ExpectTexture(t, GL_RGBA, GL_RGBA, 4, 5, 3, Merge(rgb, alpha));

    CGL_TextureParams flip;
    flip.Flip = true;
    GLuint old = t.TexHandle;
    EXPECT_EQ(t.LoadTexture("rgb.png", "alpha.tga", &flip), 1);
    // Unlike the single file loader, this one releases the old name on success. The check also
    // needs the new texture to have a different number, which GL guarantees only while the old
    // name is still in use.
    EXPECT_FALSE(glIsTexture(old));
    // Colour and alpha must turn over together, in rows of 5 * 4 = 20 bytes.
    ExpectTexture(t, GL_RGBA, GL_RGBA, 4, 5, 3, FlipRows(Merge(rgb, alpha), 5 * 4));

    EXPECT_EQ(t.LoadTexture("rgb.png", NULL, NULL), 1);
    EXPECT_EQ(t.Bits, 24);
    ExpectTexture(t, GL_RGB, GL_RGB, 3, 5, 3, rgb);
    t.Delete();
}

// Every failure keeps the texture the object held, and its depth.
TEST_F(TextureLoad, AlphaLoaderFailuresKeepTheOldTexture)
{
    Bytes rgb = Pattern(4 * 4 * 3);
    WritePng("rgb.png", 4, 4, 24, rgb);
    WritePng("rgba.png", 4, 4, 32, Pattern(4 * 4 * 4));
    WritePng("grey.png", 4, 4, 8, Pattern(16));
    WritePng("clear.png", 4, 4, 8, Bytes(16, 0));
    WritePng("small.png", 4, 3, 8, Pattern(12));
    WriteWhole("broken.tga", "not an image");
    struct Case {
        const char* image;
        const char* alpha;
        // 0 is a failure; 2 tells the caller that the alpha image is zero throughout.
        int result;
    };
    const Case cases[] = {
        {"rgb.png", "clear.png", 2},     // no visible texel
        {"rgb.png", "small.png", 0},     // sizes differ: no merge
        {"grey.png", "grey.png", 0},     // not a colour image
        {"missing.tga", "grey.png", 0},  // image read fails
        {"rgb.png", "broken.tga", 0},    // alpha read fails
        {"rgb.png", "alpha.bmp", 0},     // no reader for the alpha image
        {"rgba.png", NULL, 0},           // RGB wanted
    };
    CGL_Texture t;
    // The texture that each failing load below must leave in place.
    ASSERT_EQ(t.LoadTexture("rgb.png", NULL, NULL), 1);
    GLuint handle = t.TexHandle;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image + std::string(" + ") + (c.alpha ? c.alpha : "none"));
        EXPECT_EQ(t.LoadTexture(c.image, c.alpha, NULL), c.result);
        EXPECT_EQ(t.TexHandle, handle);
        EXPECT_EQ(t.Bits, 24);
        EXPECT_TRUE(glIsTexture(handle));
    }
    // The failed loads are not required to leave this texture bound, and ExpectTexture reads the
    // bound one.
    glBindTexture(GL_TEXTURE_2D, handle);
    ExpectTexture(t, GL_RGB, GL_RGB, 3, 4, 4, rgb);

    // A PNG file that cannot be opened leaves the loader as an exception.
    EXPECT_THROW(t.LoadTexture("missing.png", "grey.png", NULL), CPictrelException);
    // The same holds for the alpha file. A missing TGA, as in the table above, gives 0 instead of
    // an exception.
    EXPECT_THROW(t.LoadTexture("rgb.png", "missing.png", NULL), CPictrelException);
    EXPECT_EQ(t.TexHandle, handle);
    t.Delete();
}

// The loader by name takes 8 bits as alpha, 24 and 32 as they are, and
// uploads even when asked not to.
TEST_F(TextureLoad, TransparentByName)
{
    Bytes grey = Pattern(5 * 2);
    WriteTga("grey.tga", 3, 5, 2, 8, grey);
    Bytes rgba = Pattern(3 * 2 * 4);
    WritePng("rgba.png", 3, 2, 32, rgba);
    // Both flags are set at once to show that one is ignored and the other obeyed.
    CGL_TextureParams params;
    params.NoUpload = true;
    params.Flip = true;

    CGL_Texture t;
    EXPECT_EQ(t.LoadTransparentTexture("grey.tga", &params), 1);
    EXPECT_EQ(t.Bits, 8);
    // Level 0 is there in spite of NoUpload, and the two 5-byte rows have changed places because
    // of Flip.
    ExpectTexture(t, GL_ALPHA8, GL_ALPHA, 1, 5, 2, FlipRows(grey, 5));
    CGL_Texture u;
    EXPECT_EQ(u.LoadTransparentTexture("rgba.png", NULL), 1);
    EXPECT_EQ(u.Bits, 32);
    ExpectTexture(u, GL_RGBA, GL_RGBA, 4, 3, 2, rgba);
    CGL_Texture v;
    // No reader takes this name, so no texture is made and v needs no Delete.
    EXPECT_EQ(v.LoadTransparentTexture("image.gif", NULL), 0);
    EXPECT_EQ(v.TexHandle, 0u);
    t.Delete();
    u.Delete();
}

// Image and alpha image from two places in one file.
TEST_F(TextureLoad, TransparentTypedReadsBothPartsOfOneFile)
{
    Bytes rgb = Pattern(4 * 2 * 3);
    Bytes alpha = {1, 2, 3, 4, 5, 6, 7, 8};
    Bytes clear(8, 0);
    std::string image = TgaBytes(2, 4, 2, 24, rgb, true);
    std::string visible = TgaBytes(3, 4, 2, 8, alpha, true);
    std::string invisible = TgaBytes(3, 4, 2, 8, clear, true);
    // The image takes 18 + 4 * 2 * 3 = 42 bytes and each mask 18 + 8 = 26, so the masks begin at
    // 42 and 68. The image starts the file, which is why info is given a size but no offset.
    WriteWhole("pack.tga", image + visible + invisible);
    CPictrelFileInfo info;
    info.mSize = (int)image.size();
    CPictrelFileInfo alphaInfo;
    alphaInfo.mOffset = (int)image.size();
    alphaInfo.mSize = (int)visible.size();
    CPictrelFileInfo clearInfo;
    clearInfo.mOffset = (int)(image.size() + visible.size());
    clearInfo.mSize = (int)invisible.size();

    CGL_Texture t;
    EXPECT_EQ(t.LoadTransparentTexture("pack.tga", EFILETYPE_TGA, EFILETYPE_TGA, &info, &alphaInfo, NULL), 1);
    EXPECT_EQ(t.Bits, 32);
    ExpectTexture(t, GL_RGBA, GL_RGBA, 4, 4, 2, Merge(rgb, alpha));
    GLuint handle = t.TexHandle;

    // The mask is zero throughout, which gives 2 rather than 0.
    EXPECT_EQ(t.LoadTransparentTexture("pack.tga", EFILETYPE_TGA, EFILETYPE_TGA, &info, &clearInfo, NULL), 2);
    // The image part must be colour: the 8-bit mask in its place is refused with an alpha part
    // and, on the next line, without one.
    EXPECT_EQ(t.LoadTransparentTexture("pack.tga", EFILETYPE_TGA, EFILETYPE_TGA, &alphaInfo, &alphaInfo, NULL), 0);
    EXPECT_EQ(t.LoadTransparentTexture("pack.tga", EFILETYPE_TGA, EFILETYPE_NONE, &alphaInfo, NULL, NULL), 0);
    // JPG is refused as the type of the alpha part, and GIF below as the type of the image.
    EXPECT_EQ(t.LoadTransparentTexture("pack.tga", EFILETYPE_TGA, EFILETYPE_JPG, &info, &alphaInfo, NULL), 0);
    EXPECT_EQ(t.LoadTransparentTexture("pack.tga", EFILETYPE_GIF, EFILETYPE_NONE, &info, NULL, NULL), 0);
    // None of the five calls above may replace or release the texture, not even the one that
    // returned 2.
    EXPECT_EQ(t.TexHandle, handle);
    EXPECT_TRUE(glIsTexture(handle));

    // With no alpha part the image loads as RGB, and this success does release the old texture.
    EXPECT_EQ(t.LoadTransparentTexture("pack.tga", EFILETYPE_TGA, EFILETYPE_NONE, &info, NULL, NULL), 1);
    EXPECT_FALSE(glIsTexture(handle));
    EXPECT_EQ(t.Bits, 24);
    ExpectTexture(t, GL_RGB, GL_RGB, 3, 4, 2, rgb);
    t.Delete();
}

// Wide images are halved once: each channel the floor of its 2 x 2 mean,
// an odd last row or column dropped.
TEST_F(TextureLoad, TransparentTypedHalvesWideImages)
{
    const int width = 513;
    const int height = 301;
    Bytes rgb = Pattern((size_t)width * height * 3);
    WriteTga("wide.tga", 2, width, height, 24, rgb);
    WriteTga("narrow.tga", 2, 255, 3, 24, Pattern(255 * 3 * 3));
    CGL_TextureParams params;
    // 513 is over the threshold, so the image becomes 513 / 2 = 256 by 301 / 2 = 150. The result
    // is still as wide as the threshold but must not be halved again. The narrow image, at 255,
    // stays as it is.
    params.HalveThreshold = 256;

    CGL_Texture t;
    EXPECT_EQ(t.LoadTransparentTexture("wide.tga", EFILETYPE_TGA, EFILETYPE_NONE, NULL, NULL, &params), 1);
    EXPECT_EQ(t.SizeX, 256);
    EXPECT_EQ(t.SizeY, 150);
    Bytes texels = TexBytes(GL_RGB, 3);
    // The probes index into texels, so a wrong size has to stop the test here.
    ASSERT_EQ(texels.size(), (size_t)256 * 150 * 3);
    // Each probe is x, y and channel in the halved image. {255, 149, 2} is its very last byte,
    // made from source columns 510 and 511 and rows 298 and 299; column 512 and row 300 are
    // unused.
    const int probes[][3] = {{0, 0, 0}, {255, 149, 2}, {100, 70, 1}};
    for (const int* p : probes) {
        int x = p[0], y = p[1], channel = p[2];
        // Reads one channel of a source pixel; the result is an int so that four of them add up
        // without overflow.
        auto at = [&](int xx, int yy) { return (int)rgb[((size_t)yy * width + xx) * 3 + channel]; };
        int sum = at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1);
        EXPECT_EQ(texels[((size_t)y * 256 + x) * 3 + channel], sum >> 2) << x << "," << y;
    }
    EXPECT_EQ(t.LoadTransparentTexture("narrow.tga", EFILETYPE_TGA, EFILETYPE_NONE, NULL, NULL, &params), 1);
    EXPECT_EQ(t.SizeX, 255);
    EXPECT_EQ(t.SizeY, 3);
    t.Delete();
}

// Which loaders skip the upload when NoUpload asks them to, and which turn
// the image upside down for Flip, each on an image of two differing rows.
TEST_F(TextureLoad, NoUploadAndFlipByLoader)
{
    const int width = 3;
    const int height = 2;
    Bytes rgb = Pattern(width * height * 3);
    Bytes alpha = {10, 20, 30, 40, 50, 60};
    Bytes rgba = Merge(rgb, alpha);
    WritePng("two.png", width, height, 24, rgb);
    WritePng("mask.png", width, height, 8, alpha);
    std::string image = TgaBytes(2, width, height, 24, rgb, true);
    std::string mask = TgaBytes(3, width, height, 8, alpha, true);
    WriteWhole("pack.tga", image + mask);
    CPictrelFileInfo imageInfo;
    imageInfo.mSize = (int)image.size();
    CPictrelFileInfo maskInfo;
    // The mask follows directly after the image in the same file.
    maskInfo.mOffset = (int)image.size();
    maskInfo.mSize = (int)mask.size();

    // Some of the lambdas capture the two file infos and others capture nothing; std::function
    // lets them share one table.
    typedef std::function<int(CGL_Texture&, const CGL_TextureParams*)> Loader;
    struct Case {
        const char* name;
        Loader load;
        GLint internalFormat;
        GLenum format;
        int bytes;
        // Texels in unflipped order, from which the flipped expectation is worked out below.
        const Bytes* texels;
        bool honoursNoUpload;
        bool flips;
    };
    // The two flags are independent. The loader by name flips but uploads regardless, the typed
    // loader does the opposite, and the alpha only loader ignores both.
    const Case cases[] = {
        {"single file", [](CGL_Texture& t, const CGL_TextureParams* p) { return t.LoadTexture("two.png", p); },
         GL_RGB, GL_RGB, 3, &rgb, true, false},
        {"alpha file",
         [](CGL_Texture& t, const CGL_TextureParams* p) { return t.LoadTexture("two.png", "mask.png", p); },
         GL_RGBA, GL_RGBA, 4, &rgba, true, true},
        {"no alpha file",
         [](CGL_Texture& t, const CGL_TextureParams* p) { return t.LoadTexture("two.png", NULL, p); }, GL_RGB,
         GL_RGB, 3, &rgb, true, true},
        {"transparent by name",
         [](CGL_Texture& t, const CGL_TextureParams* p) { return t.LoadTransparentTexture("two.png", p); },
         GL_RGB, GL_RGB, 3, &rgb, false, true},
        {"transparent typed with alpha",
         [&](CGL_Texture& t, const CGL_TextureParams* p) {
             return t.LoadTransparentTexture("pack.tga", EFILETYPE_TGA, EFILETYPE_TGA, &imageInfo, &maskInfo, p);
         },
         GL_RGBA, GL_RGBA, 4, &rgba, true, false},
        {"transparent typed without alpha",
         [&](CGL_Texture& t, const CGL_TextureParams* p) {
             return t.LoadTransparentTexture("pack.tga", EFILETYPE_TGA, EFILETYPE_NONE, &imageInfo, NULL, p);
         },
         GL_RGB, GL_RGB, 3, &rgb, true, false},
        {"alpha only",
         [](CGL_Texture& t, const CGL_TextureParams* p) {
             // This loader prints to standard output. The capture keeps that out of the test's own
             // output and must be closed before the next one can begin.
             testing::internal::CaptureStdout();
             int result = t.LoadAlphaTexture("mask.png", p);
             testing::internal::GetCapturedStdout();
             return result;
         },
         GL_ALPHA8, GL_ALPHA, 1, &alpha, false, false},
    };
    CGL_TextureParams noUpload;
    noUpload.NoUpload = true;
    CGL_TextureParams flip;
    flip.Flip = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGL_Texture t;
        ASSERT_EQ(c.load(t, &noUpload), 1);
        EXPECT_NE(t.TexHandle, 0u);
        EXPECT_EQ(IntegerState(GL_TEXTURE_BINDING_2D), (GLint)t.TexHandle);
        EXPECT_EQ(t.SizeX, width);
        EXPECT_EQ(t.SizeY, height);
        if (c.honoursNoUpload) {
            // Nothing was uploaded, and the filter below still has GL's initial value.
            EXPECT_EQ(TexLevelParam(GL_TEXTURE_WIDTH), 0);
            EXPECT_EQ(TexParam(GL_TEXTURE_MIN_FILTER), GL_NEAREST_MIPMAP_LINEAR);
        } else {
            // GL_LINEAR is the default of CGL_TextureParams, so this loader went through the
            // normal creation.
            EXPECT_EQ(TexParam(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
            ExpectTexture(t, c.internalFormat, c.format, c.bytes, width, height, *c.texels);
        }
        // The second load starts from an empty object, so nothing left by the first can pass for
        // its result.
        t.Delete();

        ASSERT_EQ(c.load(t, &flip), 1);
        Bytes flipped = FlipRows(*c.texels, (size_t)width * c.bytes);
        ExpectTexture(t, c.internalFormat, c.format, c.bytes, width, height, c.flips ? flipped : *c.texels);
        t.Delete();
    }
}

TEST(TextureHalving, AveragesTwoByTwoBlocks)
{
    CGL_TextureParams two;
    two.HalveThreshold = 2;
    // The default threshold of 0 turns halving off.
    CGL_TextureParams off;

    TestImage rgba(2, 2, 32, {10, 1, 2, 3, 20, 1, 2, 3, 30, 1, 2, 3, 41, 1, 2, 255});
    CGL_Texture::HalveRGBA(&off, &rgba);
    EXPECT_EQ(rgba.mWidth, 2);
    // A width equal to the threshold is enough to halve.
    CGL_Texture::HalveRGBA(&two, &rgba);
    ASSERT_EQ(rgba.mWidth, 1);
    ASSERT_EQ(rgba.mHeight, 1);
    EXPECT_EQ(rgba.mBits, 32);
    // Red is (10 + 20 + 30 + 41) >> 2 = 101 >> 2 = 25. Alpha is averaged like a colour: (3 + 3 + 3
    // + 255) >> 2 = 66.
    EXPECT_EQ(Bytes(rgba.mData, rgba.mData + 4), (Bytes{25, 1, 2, 66}));

    // 3 x 3: the last row and column are dropped.
    TestImage rgb(3, 3, 24, Pattern(27));
    // HalveRGB changes the image, so the expectation needs its own copy; this relies on Pattern
    // giving the same bytes for the same size.
    Bytes in = Pattern(27);
    CGL_Texture::HalveRGB(&two, &rgb);
    ASSERT_EQ(rgb.mWidth, 1);
    ASSERT_EQ(rgb.mHeight, 1);
    for (int c = 0; c < 3; c++) {
        // A row is 9 bytes, so offsets 0, 3, 9 and 12 are the four texels of the top left block.
        EXPECT_EQ(rgb.mData[c], (in[c] + in[3 + c] + in[9 + c] + in[12 + c]) >> 2);
    }

    // The wrong depth for the form is left alone.
    TestImage deep(2, 2, 32, Pattern(16));
    CGL_Texture::HalveRGB(&two, &deep);
    EXPECT_EQ(deep.mWidth, 2);
    TestImage flat(2, 2, 24, Pattern(12));
    CGL_Texture::HalveRGBA(&two, &flat);
    EXPECT_EQ(flat.mWidth, 2);
}

TEST_F(TextureLoad, AlphaOnlyTexture)
{
    Bytes grey = Pattern(6 * 3);
    WritePng("mask.png", 6, 3, 8, grey);
    WriteWhole("broken.png", "not an image");
    CGL_Texture t;
    testing::internal::CaptureStdout();
    EXPECT_EQ(t.LoadAlphaTexture("mask.png", NULL), 1);
    // The sizes printed are those the object held before the load, hence zeros here and 6 and 3 in
    // the later calls.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "SizeX=0\nSizeY=0\n");
    EXPECT_EQ(t.Bits, 8);
    ExpectTexture(t, GL_ALPHA8, GL_ALPHA, 1, 6, 3, grey);

    GLuint handle = t.TexHandle;
    testing::internal::CaptureStdout();
    // A PNG that exists but cannot be decoded gives 0; one that cannot be opened throws, as
    // checked at the end.
    EXPECT_EQ(t.LoadAlphaTexture("broken.png", NULL), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "SizeX=6\nSizeY=3\n");
    // A name without a reader still prints the sizes before it gives up.
    testing::internal::CaptureStdout();
    EXPECT_EQ(t.LoadAlphaTexture("mask.bmp", NULL), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "SizeX=6\nSizeY=3\n");
    EXPECT_EQ(t.TexHandle, handle);
    EXPECT_THROW(t.LoadAlphaTexture("missing.png", NULL), CPictrelException);
    t.Delete();
}

// The program ends with 0; its last line goes to standard output, which the
// child hands to its error stream so that the line can be matched.
class TextureLoadEnds : public testing::Test
{
protected:
    void SetUp() override
    {
        // In this style the child runs the test binary again from the start, so SetUp runs there
        // too and writes the files anew.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        mDir.Enter();
        WritePng("grey.png", 4, 4, 8, Pattern(16));
        WriteWhole("broken.png", "not an image");
        // The header is well formed, with 2 x 2 pixels of 2 bytes each, so the refusal comes from
        // the depth of 16.
        WriteTga("sixteen.tga", 2, 2, 2, 16, Pattern(8));
        WriteWhole("broken.tga", "not an image");
    }

    static int Load(const char* name)
    {
        // EXPECT_EXIT matches standard error. Load runs in the child alone, so the stream of the
        // parent is not changed.
        std::cout.rdbuf(std::cerr.rdbuf());
        CGL_Texture t;
        // Getting as far as returning fails the test, since EXPECT_EXIT demands that the process
        // ends.
        return t.LoadTexture(name);
    }

    // Also called in the test's own process for the exception case, so it leaves std::cout alone.
    static int LoadTransparent(const char* name)
    {
        CGL_Texture t;
        return t.LoadTransparentTexture(name, NULL);
    }

    TempDir mDir;
};

TEST_F(TextureLoadEnds, SingleFileLoaderEndsTheProgram)
{
    EXPECT_EXIT(Load("files/missing.png"), testing::ExitedWithCode(0),
                "^\\*\\*\\*\\*\\* Datei nicht gefunden: files/missing\\.png\n$");
    // Without the leading ^ other output may come before the message, as long as the message ends
    // it.
    EXPECT_EXIT(Load("broken.png"), testing::ExitedWithCode(0), "\\*\\*\\*\\*\\* Textur ladefehler: broken\\.png\n$");
    EXPECT_EXIT(Load("grey.png"), testing::ExitedWithCode(0), "^\\*\\*\\*\\*\\* Textur ladefehler: grey\\.png\n$");
    // A missing TGA gives the general load error; the message for a file not found belongs to the
    // missing PNG above.
    EXPECT_EXIT(Load("missing.tga"), testing::ExitedWithCode(0), "^\\*\\*\\*\\*\\* Textur ladefehler: missing\\.tga\n$");
    EXPECT_EXIT(Load("icon.bmp"), testing::ExitedWithCode(0), "^\\*\\*\\*\\*\\* Textur ladefehler: icon\\.bmp\n$");
}

TEST_F(TextureLoadEnds, TransparentByNameEndsTheProgram)
{
    // An empty pattern matches any output, so just the exit code is checked here.
    EXPECT_EXIT(LoadTransparent("sixteen.tga"), testing::ExitedWithCode(0), "");
    EXPECT_EXIT(LoadTransparent("broken.tga"), testing::ExitedWithCode(0), "");
    // Where the single file loader ends the program over a missing PNG, this one lets the
    // exception through.
    EXPECT_THROW(LoadTransparent("missing.png"), CPictrelException);
}
