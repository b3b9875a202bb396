#ifndef IMAGE_CGL_PATCH2D_H
#define IMAGE_CGL_PATCH2D_H

#include "image/CGL_Texture.h"

// Height of the window's drawing surface in pixels; set by the game when
// the window is sized.
extern int gScreenHeight;

// A texture drawn as a screen rectangle. PosX, PosY is the top-left corner
// in pixels from the window's top-left; drawing expects the 2D pixel view
// (origin bottom left, y up).
class CGL_Patch2d : public CGL_Texture
{
public:
    CGL_Patch2d();

    // GL y of the lower edge of a rectangle h pixels high whose top lies y
    // pixels below the window's top.
    static float FlipY(float y, int h);

    // Selects a rectangle of the texture in texels for the next draws.
    void SetRect(int x0, int y0, int x1, int y1);

    // The texture at (PosX, PosY) at its own size.
    void Draw();

    // An untextured w x h rectangle at (PosX, PosY); texture state untouched.
    void DrawNoTex(int w, int h);

    // Width x Height turned by angle degrees (counter-clockwise) about the
    // lower-left corner that Draw would use.
    void DrawRotated(float angle);

    // The texture over a rectangle given in GL coordinates, any corner order.
    void DrawRect(int x0, int y0, int x1, int y1);

    float PosX;
    float PosY;
    float Width;
    float Height;
    float TexU0;
    float TexV0;
    float TexU1;
    float TexV1;
};

#endif
