/*
 * Gives the GL tests one shared window, a fixture that starts each test from a known state, and
 * helpers that read GL state back. The fixture clears old errors before a test and expects none
 * after it. The texture helpers work on whatever texture is bound, so the caller must bind one
 * first.
 */
#ifndef TESTS_IMAGE_SHAREDGL_H
#define TESTS_IMAGE_SHAREDGL_H

#include "GlContext.h"

#include <gtest/gtest.h>

#include <vector>

// The one GL window of a test program, opened on first use.
inline GlContext& SharedGl()
{
    static GlContext gl(640, 600);
    return gl;
}

class GlTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SharedGl().Ok()) << SDL_GetError();
        SharedGl().Pixels2D();
        glBindTexture(GL_TEXTURE_2D, 0);
        glDisable(GL_TEXTURE_2D);
        glColor4f(1, 1, 1, 1);
        // Each call returns one recorded error, so it takes a loop to clear those left by earlier
        // tests.
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    void TearDown() override { EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR); }
};

inline GLint TexLevelParam(GLenum name)
{
    // Stays -1 if GL rejects the query, which makes the failure visible.
    GLint v = -1;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, name, &v);
    return v;
}

inline GLint TexParam(GLenum name)
{
    GLint v = -1;
    glGetTexParameteriv(GL_TEXTURE_2D, name, &v);
    return v;
}

inline GLint IntegerState(GLenum name)
{
    GLint v = -1;
    glGetIntegerv(name, &v);
    return v;
}

// Texels of the bound texture, packed rows, first row first.
inline std::vector<unsigned char> TexBytes(GLenum format, int bytesPerTexel)
{
    size_t n = (size_t)TexLevelParam(GL_TEXTURE_WIDTH) * TexLevelParam(GL_TEXTURE_HEIGHT) * bytesPerTexel;
    std::vector<unsigned char> bytes(n + 16, 0xEE);
    GLint saved = IntegerState(GL_PACK_ALIGNMENT);
    // The default alignment of 4 would pad a 9-byte row of three RGB texels to 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, format, GL_UNSIGNED_BYTE, bytes.data());
    glPixelStorei(GL_PACK_ALIGNMENT, saved);
    bytes.resize(n);
    return bytes;
}

inline std::vector<unsigned char> Pattern(size_t n)
{
    std::vector<unsigned char> bytes(n);
    for (size_t i = 0; i < n; ++i) {
        bytes[i] = (unsigned char)(i * 7 + 1);
    }
    return bytes;
}

#endif
