#ifndef IMAGE_CGL_TEXTURE_H
#define IMAGE_CGL_TEXTURE_H

#include "image/CGL_Rect.h"
#include "image/CGL_TextureParams.h"

#include <GL/gl.h>

#include <cstddef>

#ifndef GL_CLAMP_TO_EDGE
#define GL_CLAMP_TO_EDGE 0x812F
#endif
#ifndef GL_TEXTURE_MAX_ANISOTROPY_EXT
#define GL_TEXTURE_MAX_ANISOTROPY_EXT 0x84FE
#endif
#ifndef GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT
#define GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT 0x84FF
#endif

class CPictrel;
class CPictrelFileInfo;

// One OpenGL 2D texture: its name, size in texels and depth of the last
// upload. The object never deletes its texture by itself: only Delete does.
// Every operation needs a current GL context; NULL params mean the shared
// defaults.
class CGL_Texture
{
public:
    CGL_Texture();

    // p, or the shared default parameters when p is NULL.
    static const CGL_TextureParams* GetParams(const CGL_TextureParams* p);

    // Wrap S and T of the bound texture: clamp to edge.
    static void SetClampToEdge();

    // The bound texture gets the driver's highest anisotropy, when the
    // driver has anisotropic filtering at all.
    static void SetMaxAnisotropy();

    // width x height texels, all zero: 3 channels RGB, 4 RGBA, else alpha.
    // Always uploads, whatever NoUpload says.
    void CreateEmpty(int width, int height, int channels, const CGL_TextureParams* params = NULL);

    // From a 24-bit (RGB) or 32-bit (RGBA) image. 1 when done or when
    // image is NULL (nothing made); 0 for other depths (nothing made).
    int Create(CPictrel* image, const CGL_TextureParams* params = NULL);

    // From packed RGB bytes; 0 for NULL data (nothing made), else 1.
    int CreateRGB(const unsigned char* rgb, int width, int height, const CGL_TextureParams* params = NULL);

    // Replaces all SizeX x SizeY texels from RGBA bytes.
    void Update(const unsigned char* rgba);

    // Sets every texel of rect to the RGBA value rgba points to; the
    // band of rows lies at y offset SizeY - Y1.
    void FillRect(const CGL_Rect& rect, const unsigned int* rgba);

    // Releases the texture name, if any.
    void Delete();

    // count pixels of 24 or 32 bits merged with count alpha bytes into
    // RGBA. Takes both buffers: 24-bit pixels come back as a new buffer in
    // reversed colour order, 32-bit pixels get the alpha in place. Other
    // depths give NULL. The alpha buffer (and a replaced or refused pixel
    // buffer) is deleted; the result belongs to the caller.
    static unsigned char* MakeRGBA(unsigned char* pixels, int bits, unsigned char* alpha, int count);

    // True when any of the first mWidth x mHeight bytes of the image is
    // not zero; false for an image without pixels.
    static bool HasAlpha(const CPictrel* alpha);

    // The upload sequence every texture is made by: new name, bind, then
    // (unless honourNoUpload and NoUpload) filters, clamp, anisotropy and the
    // texels; the size members are set in every case.
    void Upload(const CGL_TextureParams* params, bool honourNoUpload, GLint internalFormat,
                GLenum format, int width, int height, int bits, const void* pixels);

    // --- Loading from image files (CGL_TextureLoad.cpp) ---
    // Readers exist for PNG and TGA names; the caller frees the pixels and
    // the reader.

    // A new reader chosen by the name's extension, or NULL; type gets 3
    // (PNG), 4 (TGA) or 0.
    static CPictrel* CreatePictrelObject(const char* fileName, int* type = NULL);

    // The game's loader: a 24-bit (RGB) or 32-bit (RGBA) image file as it
    // is. A file that cannot be opened prints "***** Datei nicht gefunden: "
    // and the name and ends the program with 0; so does (with its own line)
    // a file it cannot use. Returns 1.
    int LoadTexture(const char* fileName, const CGL_TextureParams* params = NULL);

    // A 24-bit image, with an 8-bit alpha image merged in when alphaFileName
    // is not NULL; flipped when params say so. 1 loaded, 0 failed, 2 the
    // alpha image has no visible texel; a failed load keeps the old texture.
    int LoadTexture(const char* fileName, const char* alphaFileName, const CGL_TextureParams* params);

    // An 8-bit (alpha), 24-bit or 32-bit image, flipped when params say so,
    // always uploaded. A read that fails or another depth ends the program
    // with 0. 1, or 0 for a name without a reader.
    int LoadTransparentTexture(const char* fileName, const CGL_TextureParams* params);

    // Image and alpha image from where info and alphaInfo point in fileName,
    // read as type and alphaType (3 PNG, 4 TGA; alphaType 7: no alpha),
    // halved when params say so. 1 loaded, 0 failed, 2 the alpha image has
    // no visible texel; a failed load keeps the old texture.
    int LoadTransparentTexture(const char* fileName, int type, int alphaType, CPictrelFileInfo* info,
                               CPictrelFileInfo* alphaInfo, const CGL_TextureParams* params);

    // An 8-bit image as an alpha texture; prints the old size first.
    // 1 loaded, 0 nothing read.
    int LoadAlphaTexture(const char* fileName, const CGL_TextureParams* params);

    // Halve a 24-bit (RGB) or 32-bit (RGBA) image by 2 x 2 averages when it
    // is at least params->HalveThreshold wide (and that is above 0); other
    // depths are left alone.
    static void HalveRGB(const CGL_TextureParams* params, CPictrel* image);
    static void HalveRGBA(const CGL_TextureParams* params, CPictrel* image);

    GLuint TexHandle;
    int SizeX;
    int SizeY;
    int Bits;
};

#endif
