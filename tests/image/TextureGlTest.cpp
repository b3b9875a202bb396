/*
 * Creates, updates, fills and deletes textures on a live GL context and reads the results back.
 * Each test feeds patterned bytes or a TestImage to a CGL_Texture, then compares the object's
 * fields with the state GL reports for GL_TEXTURE_2D. The read-back helpers take no texture name,
 * so the texture under test must still be bound when they run. Names are released by hand, with
 * Delete or glDeleteTextures.
 */
#include "image/CGL_Texture.h"

#include "SharedGl.h"
#include "TestImage.h"

#include <cstring>
#include <vector>

namespace {

class TextureGl : public GlTest
{
};

bool HasAnisotropy()
{
    // glGetString may return NULL, which counts as not supported; strstr must not be given it.
    const char* list = (const char*)glGetString(GL_EXTENSIONS);
    return list != NULL && strstr(list, "GL_EXT_texture_filter_anisotropic") != NULL;
}

struct UploadCase {
    const char* name;
    bool fromImage;
    int bits;
    int width;
    int height;
};

// Takes either creation path, so that one table can drive both. CreateRGB is not told c.bits, so
// rows that use it must say 24 for the later check of Bits to hold.
void MakeTexture(CGL_Texture& t, const UploadCase& c, const std::vector<unsigned char>& bytes)
{
    if (!c.fromImage) {
        EXPECT_EQ(t.CreateRGB(bytes.data(), c.width, c.height), 1);
        return;
    }
    // The image is gone when this returns, so the caller's checks run after the source pixels have
    // been freed.
    TestImage image(c.width, c.height, c.bits, bytes);
    EXPECT_EQ(t.Create(&image), 1);
}

} // namespace

// Odd widths give rows that are not a multiple of 4 bytes long; each row
// must land unsheared, and the caller's unpack alignment come back.
TEST_F(TextureGl, UploadsGiveTheExactBytes)
{
    const UploadCase cases[] = {
        {"CreateRGB 3x3", false, 24, 3, 3},   {"CreateRGB 5x2", false, 24, 5, 2},
        {"Create 24 3x3", true, 24, 3, 3},    {"Create 24 5x4", true, 24, 5, 4},
        {"Create 32 3x3", true, 32, 3, 3},    {"Create 32 5x2", true, 32, 5, 2},
    };
    // Alignment 4 would pad a 9-byte RGB row to 12 but leaves a 12-byte RGBA row alone. Alignment
    // 8 would pad that one to 16, so it is the value that puts the 32-bit cases to the test.
    const GLint alignments[] = {4, 8};
    for (GLint alignment : alignments) {
        for (const UploadCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " alignment " << alignment);
            glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
            int bytesPerTexel = c.bits / 8;
            std::vector<unsigned char> bytes = Pattern((size_t)c.width * c.height * bytesPerTexel);
            CGL_Texture t;
            MakeTexture(t, c, bytes);
            EXPECT_EQ(IntegerState(GL_UNPACK_ALIGNMENT), alignment);
            EXPECT_NE(t.TexHandle, 0u);
            EXPECT_EQ(IntegerState(GL_TEXTURE_BINDING_2D), (GLint)t.TexHandle);
            EXPECT_EQ(t.SizeX, c.width);
            EXPECT_EQ(t.SizeY, c.height);
            EXPECT_EQ(t.Bits, c.bits);
            GLenum format = c.bits == 32 ? GL_RGBA : GL_RGB;
            EXPECT_EQ(TexLevelParam(GL_TEXTURE_INTERNAL_FORMAT), (GLint)format);
            EXPECT_EQ(TexLevelParam(GL_TEXTURE_WIDTH), c.width);
            EXPECT_EQ(TexLevelParam(GL_TEXTURE_HEIGHT), c.height);
            EXPECT_EQ(TexBytes(format, bytesPerTexel), bytes);
            t.Delete();
        }
    }
    // The last round leaves 8 set; 4 is GL's initial value, put back for whatever uses the context
    // next.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

TEST_F(TextureGl, CreateRefusesWhatItCannotUpload)
{
    CGL_Texture t;
    // A null image counts as success without making a texture, whereas null pixels give 0.
    EXPECT_EQ(t.Create(NULL), 1);
    EXPECT_EQ(t.TexHandle, 0u);
    EXPECT_EQ(t.CreateRGB(NULL, 4, 4), 0);
    EXPECT_EQ(t.TexHandle, 0u);
    const int depths[] = {8, 16};
    for (int bits : depths) {
        // The buffer has the exact size, 9 bytes at 8 bits and 18 at 16, so the depth is the one
        // reason to refuse.
        TestImage image(3, 3, bits, Pattern((size_t)3 * 3 * bits / 8));
        EXPECT_EQ(t.Create(&image), 0) << bits;
        EXPECT_EQ(t.TexHandle, 0u);
        EXPECT_EQ(t.Bits, 0);
    }
}

TEST_F(TextureGl, CreateEmptyByChannels)
{
    struct Case {
        int channels;
        GLenum format;
        int bits;
    };
    // In this table 3 and 4 select colour formats; 0, 2 and 5 fall back to a single alpha byte.
    const Case cases[] = {
        {0, GL_ALPHA, 8}, {2, GL_ALPHA, 8}, {3, GL_RGB, 24}, {4, GL_RGBA, 32}, {5, GL_ALPHA, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channels);
        CGL_Texture t;
        t.CreateEmpty(5, 3, c.channels);
        EXPECT_EQ(t.Bits, c.bits);
        EXPECT_EQ(t.SizeX, 5);
        EXPECT_EQ(t.SizeY, 3);
        EXPECT_EQ(TexLevelParam(GL_TEXTURE_INTERNAL_FORMAT), (GLint)c.format);
        int bytesPerTexel = c.bits / 8;
        // New storage must read as zeros: 15 bytes for alpha, 45 for RGB, 60 for RGBA.
        EXPECT_EQ(TexBytes(c.format, bytesPerTexel), std::vector<unsigned char>((size_t)5 * 3 * bytesPerTexel, 0));
        t.Delete();
    }
}

TEST_F(TextureGl, NoUploadMakesNameAndSizeOnly)
{
    CGL_TextureParams params;
    params.NoUpload = true;
    std::vector<unsigned char> rgb = Pattern(4 * 2 * 3);
    TestImage image(4, 2, 32, Pattern(4 * 2 * 4));

    CGL_Texture fromRGB, fromImage;
    EXPECT_EQ(fromRGB.CreateRGB(rgb.data(), 4, 2, &params), 1);
    // Checked before the next creation, which binds its own name.
    EXPECT_EQ(IntegerState(GL_TEXTURE_BINDING_2D), (GLint)fromRGB.TexHandle);
    EXPECT_EQ(fromImage.Create(&image, &params), 1);
    EXPECT_EQ(IntegerState(GL_TEXTURE_BINDING_2D), (GLint)fromImage.TexHandle);

    CGL_Texture* made[] = {&fromRGB, &fromImage};
    const int bits[] = {24, 32};
    for (int i = 0; i < 2; ++i) {
        CGL_Texture& t = *made[i];
        EXPECT_NE(t.TexHandle, 0u);
        EXPECT_EQ(t.SizeX, 4);
        EXPECT_EQ(t.SizeY, 2);
        EXPECT_EQ(t.Bits, bits[i]);
        glBindTexture(GL_TEXTURE_2D, t.TexHandle);
        // A width of 0 shows that level 0 was never given an image. The filter and wrap mode below
        // are GL's initial values, so the texture parameters were not set either.
        EXPECT_EQ(TexLevelParam(GL_TEXTURE_WIDTH), 0);
        EXPECT_EQ(TexParam(GL_TEXTURE_MIN_FILTER), GL_NEAREST_MIPMAP_LINEAR);
        EXPECT_EQ(TexParam(GL_TEXTURE_WRAP_S), GL_REPEAT);
        t.Delete();
    }

    CGL_Texture empty;
    // CreateEmpty allocates its storage even with NoUpload set.
    empty.CreateEmpty(4, 2, 4, &params);
    EXPECT_EQ(TexLevelParam(GL_TEXTURE_WIDTH), 4);
    empty.Delete();
}

TEST_F(TextureGl, FiltersWrapAndAnisotropy)
{
    // The two filters differ, so swapping them by mistake would show.
    CGL_TextureParams nearest;
    nearest.MinFilter = GL_NEAREST;
    nearest.MagFilter = GL_LINEAR;
    struct Case {
        const CGL_TextureParams* params;
        GLint min, mag;
    };
    const Case cases[] = {{NULL, GL_LINEAR, GL_LINEAR}, {&nearest, GL_NEAREST, GL_LINEAR}};
    std::vector<unsigned char> rgb = Pattern(3 * 3 * 3);
    for (const Case& c : cases) {
        CGL_Texture t;
        t.CreateRGB(rgb.data(), 3, 3, c.params);
        EXPECT_EQ(TexParam(GL_TEXTURE_MIN_FILTER), c.min);
        EXPECT_EQ(TexParam(GL_TEXTURE_MAG_FILTER), c.mag);
        EXPECT_EQ(TexParam(GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
        EXPECT_EQ(TexParam(GL_TEXTURE_WRAP_T), GL_CLAMP_TO_EDGE);
        if (HasAnisotropy()) {
            // The texture must get the largest value the driver offers, not a fixed number. 1
            // would mean no anisotropy at all, hence the check that max is above it.
            GLfloat max = 0, set = 0;
            glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &max);
            glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, &set);
            EXPECT_GT(max, 1.0f);
            EXPECT_EQ(set, max);
        }
        t.Delete();
    }
}

TEST_F(TextureGl, UpdateReplacesAllTexels)
{
    CGL_Texture t;
    // The storage starts as zeros, so texels that Update missed would stay zero.
    t.CreateEmpty(3, 2, 4);
    std::vector<unsigned char> rgba = Pattern(3 * 2 * 4);
    t.Update(rgba.data());
    EXPECT_EQ(TexBytes(GL_RGBA, 4), rgba);
    t.Delete();
}

// The band of rows is counted from the texture's end: Y1 rows back.
TEST_F(TextureGl, FillRectPlacesBandFromTheEnd)
{
    struct Case {
        CGL_Rect rect;
        int firstRow, rows, firstColumn, columns;
    };
    // With a height of 4, {1, 1, 4, 2} begins at row 4 - 2 = 2, spans 2 - 1 = 1 row and covers
    // columns 1 to 3. The last rectangle has no width and must change nothing.
    const Case cases[] = {
        {{0, 0, 2, 2}, 2, 2, 0, 2},
        {{1, 1, 4, 2}, 2, 1, 1, 3},
        {{0, 2, 4, 4}, 0, 2, 0, 4},
        {{2, 2, 2, 3}, 0, 0, 0, 0},
    };
    const unsigned char value[4] = {11, 22, 33, 44};
    // Copying the bytes into the word keeps 11, 22, 33, 44 in that order in memory, whatever the
    // byte order of the machine.
    unsigned int word;
    memcpy(&word, value, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rect.X0 << "," << c.rect.Y0 << "," << c.rect.X1 << "," << c.rect.Y1);
        CGL_Texture t;
        t.CreateEmpty(4, 4, 4);
        t.FillRect(c.rect, &word);
        std::vector<unsigned char> expected(4 * 4 * 4, 0);
        for (int row = c.firstRow; row < c.firstRow + c.rows; ++row) {
            for (int col = c.firstColumn; col < c.firstColumn + c.columns; ++col) {
                memcpy(&expected[(size_t)(row * 4 + col) * 4], value, 4);
            }
        }
        EXPECT_EQ(TexBytes(GL_RGBA, 4), expected);
        t.Delete();
    }
}

TEST_F(TextureGl, CreateKeepsEarlierNameAndDeleteReleasesOnce)
{
    std::vector<unsigned char> rgb = Pattern(2 * 2 * 3);
    CGL_Texture t;
    // Delete on an object without a texture must be harmless.
    t.Delete();
    EXPECT_EQ(t.TexHandle, 0u);
    t.CreateRGB(rgb.data(), 2, 2);
    // The next creation overwrites TexHandle without releasing this name, so it is kept here to be
    // checked and deleted by hand.
    GLuint first = t.TexHandle;
    t.CreateRGB(rgb.data(), 2, 2);
    GLuint second = t.TexHandle;
    EXPECT_NE(first, second);
    EXPECT_TRUE(glIsTexture(first));

    t.Delete();
    EXPECT_EQ(t.TexHandle, 0u);
    EXPECT_FALSE(glIsTexture(second));
    t.Delete();
    EXPECT_EQ(t.TexHandle, 0u);
    EXPECT_TRUE(glIsTexture(first));
    glDeleteTextures(1, &first);
}
