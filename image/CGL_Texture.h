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

    GLuint TexHandle;
    int SizeX;
    int SizeY;
    int Bits;
};

#endif
