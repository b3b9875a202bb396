#ifndef IMAGE_CGL_TEXTUREPARAMS_H
#define IMAGE_CGL_TEXTUREPARAMS_H

#include <GL/gl.h>

// Load parameters of a texture; a new record holds the shared defaults.
class CGL_TextureParams
{
public:
    GLint MinFilter = GL_LINEAR;
    GLint MagFilter = GL_LINEAR;
    // Name and size only: no parameters, no texels.
    bool NoUpload = false;
    // Flip the image top to bottom before the upload (file loaders).
    bool Flip = false;
    // Halve images at least this wide once before the upload; 0 never.
    int HalveThreshold = 0;
};

#endif
