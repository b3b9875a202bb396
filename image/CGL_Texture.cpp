/*
 * Creates, refills and deletes a GL texture, and prepares pixel buffers for it. CreateEmpty,
 * Create and CreateRGB choose a format and meet in Upload, which makes the GL name and records
 * size and depth; Update and FillRect rely on these later. A current GL context is needed for all
 * but the pixel helpers MakeRGBA and HasAlpha.
 */
#include "image/CGL_Texture.h"

#include "image/CPictrel.h"

#include <cstring>
#include <vector>

static const int kBitsAlpha = 8;
static const int kBitsRGB = 24;
static const int kBitsRGBA = 32;
static const char* const kAnisotropyExtension = "GL_EXT_texture_filter_anisotropic";

// Rows handed to GL are packed without padding: unpack alignment 1 while
// this lives, the caller's alignment again afterwards.
class CUnpackAlignment
{
public:
    // An RGB row 5 pixels wide has 15 bytes; with an alignment of 4 GL would step 16 and skew the
    // picture.
    CUnpackAlignment()
    {
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &mSaved);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    }
    ~CUnpackAlignment() { glPixelStorei(GL_UNPACK_ALIGNMENT, mSaved); }
    // Not copyable, since a copy would restore the alignment a second time.
    CUnpackAlignment(const CUnpackAlignment&) = delete;
    CUnpackAlignment& operator=(const CUnpackAlignment&) = delete;

private:
    GLint mSaved = 4;
};

// True when name is one whole entry of the blank-separated extension list.
static bool HasExtension(const char* name)
{
    const char* list = (const char*)glGetString(GL_EXTENSIONS);
    if (list == NULL) {
        return false;
    }
    size_t length = strlen(name);
    // A match may be only part of a longer name, as GL_EXT_foo is in GL_EXT_foobar, so the search
    // goes on one character further.
    for (const char* at = strstr(list, name); at != NULL; at = strstr(at + 1, name)) {
        // The test for the list's start comes first, so at[-1] is not read in front of the string.
        bool startsEntry = at == list || at[-1] == ' ';
        bool endsEntry = at[length] == ' ' || at[length] == '\0';
        if (startsEntry && endsEntry) {
            return true;
        }
    }
    return false;
}

// Gives 0 for a negative side, which would otherwise turn into a huge size_t, and widens before
// multiplying so that the product does not overflow an int.
static size_t TexelCount(int width, int height)
{
    if (width <= 0 || height <= 0) {
        return 0;
    }
    return (size_t)width * (size_t)height;
}

CGL_Texture::CGL_Texture() : TexHandle(0), SizeX(0), SizeY(0), Bits(0)
{
}

const CGL_TextureParams* CGL_Texture::GetParams(const CGL_TextureParams* p)
{
    static const CGL_TextureParams sDefault;
    return p != NULL ? p : &sDefault;
}

void CGL_Texture::SetClampToEdge()
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void CGL_Texture::SetMaxAnisotropy()
{
    // The limit may be queried only where the extension exists; otherwise the texture keeps GL's
    // default.
    if (!HasExtension(kAnisotropyExtension)) {
        return;
    }
    GLfloat maxAnisotropy = 1.0f;
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAnisotropy);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, maxAnisotropy);
}

// Takes a fresh GL name on each call and does not free the previous one, so an object in use needs
// Delete first. The new texture stays bound.
void CGL_Texture::Upload(const CGL_TextureParams* params, bool honourNoUpload, GLint internalFormat,
                         GLenum format, int width, int height, int bits, const void* pixels)
{
    params = GetParams(params);
    glGenTextures(1, &TexHandle);
    glBindTexture(GL_TEXTURE_2D, TexHandle);
    // With NoUpload honoured, the texture has a name and a recorded size but no storage yet.
    if (!(honourNoUpload && params->NoUpload)) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, params->MagFilter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, params->MinFilter);
        SetClampToEdge();
        SetMaxAnisotropy();
        CUnpackAlignment packed;
        glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    }
    SizeX = width;
    SizeY = height;
    Bits = bits;
}

// Channel counts other than 3 and 4 give an alpha-only texture. NoUpload is ignored, so storage is
// always requested.
void CGL_Texture::CreateEmpty(int width, int height, int channels, const CGL_TextureParams* params)
{
    GLenum format = GL_ALPHA;
    int bits = kBitsAlpha;
    if (channels == 3) {
        format = GL_RGB;
        bits = kBitsRGB;
    } else if (channels == 4) {
        format = GL_RGBA;
        bits = kBitsRGBA;
    }
    // Real zeros are passed because a null pointer would leave the texels undefined; 64 x 32 with
    // 4 channels takes 8192 bytes.
    std::vector<unsigned char> zeros(TexelCount(width, height) * (size_t)(bits / 8), 0);
    Upload(params, false, (GLint)format, format, width, height, bits, zeros.data());
}

// Returns 0 for a depth other than 24 or 32 bits; a null image returns 1 with no texture made.
int CGL_Texture::Create(CPictrel* image, const CGL_TextureParams* params)
{
    if (image == NULL) {
        return 1;
    }
    GLenum format;
    if (image->mBits == kBitsRGB) {
        format = GL_RGB;
    } else if (image->mBits == kBitsRGBA) {
        format = GL_RGBA;
    } else {
        return 0;
    }
    Upload(params, true, (GLint)format, format, image->mWidth, image->mHeight, image->mBits, image->mData);
    return 1;
}

int CGL_Texture::CreateRGB(const unsigned char* rgb, int width, int height, const CGL_TextureParams* params)
{
    if (rgb == NULL) {
        return 0;
    }
    Upload(params, true, GL_RGB, GL_RGB, width, height, kBitsRGB, rgb);
    return 1;
}

// Expects SizeX x SizeY x 4 bytes and a texture that already has storage.
void CGL_Texture::Update(const unsigned char* rgba)
{
    glBindTexture(GL_TEXTURE_2D, TexHandle);
    CUnpackAlignment packed;
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, SizeX, SizeY, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void CGL_Texture::FillRect(const CGL_Rect& rect, const unsigned int* rgba)
{
    int width = rect.X1 - rect.X0;
    int height = rect.Y1 - rect.Y0;
    if (width < 0 || height < 0) {
        return;
    }
    // One word per texel, its four bytes read in memory order as red, green, blue, alpha.
    std::vector<unsigned int> words(TexelCount(width, height), *rgba);
    glBindTexture(GL_TEXTURE_2D, TexHandle);
    CUnpackAlignment packed;
    // Rows of rect count from the opposite end to GL's: with SizeY 64, rows 10 to 20 start at
    // offset 44.
    glTexSubImage2D(GL_TEXTURE_2D, 0, rect.X0, SizeY - rect.Y1, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                    words.data());
}

void CGL_Texture::Delete()
{
    if (TexHandle == 0) {
        return;
    }
    glDeleteTextures(1, &TexHandle);
    // Zero marks the texture as gone, so a second call does nothing.
    TexHandle = 0;
}

// Takes over both buffers, which must come from new[], and frees them on failure too. The caller
// frees the result with delete[].
unsigned char* CGL_Texture::MakeRGBA(unsigned char* pixels, int bits, unsigned char* alpha, int count)
{
    bool usable = pixels != NULL && alpha != NULL && count >= 0;
    if (!usable || (bits != kBitsRGB && bits != kBitsRGBA)) {
        delete[] pixels;
        delete[] alpha;
        return NULL;
    }
    size_t n = (size_t)count;
    unsigned char* result = pixels;
    if (bits == kBitsRGB) {
        result = new unsigned char[n * 4];
        for (size_t i = 0; i < n; ++i) {
            // Swaps the outer bytes: 10, 20, 30 with alpha 255 becomes 30, 20, 10, 255.
            result[i * 4 + 0] = pixels[i * 3 + 2];
            result[i * 4 + 1] = pixels[i * 3 + 1];
            result[i * 4 + 2] = pixels[i * 3 + 0];
            result[i * 4 + 3] = alpha[i];
        }
        delete[] pixels;
    } else {
        // 32-bit pixels are changed in place: only the fourth byte is replaced, the colour order
        // stays, and the result is the same buffer.
        for (size_t i = 0; i < n; ++i) {
            result[i * 4 + 3] = alpha[i];
        }
    }
    delete[] alpha;
    return result;
}

// Reads one byte per texel and stops at the first that is not 0; an empty or all-zero mask gives
// false.
bool CGL_Texture::HasAlpha(const CPictrel* alpha)
{
    if (alpha == NULL || alpha->mData == NULL) {
        return false;
    }
    size_t n = TexelCount(alpha->mWidth, alpha->mHeight);
    for (size_t i = 0; i < n; ++i) {
        if (alpha->mData[i] != 0) {
            return true;
        }
    }
    return false;
}
