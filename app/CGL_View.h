#ifndef APP_CGL_VIEW_H
#define APP_CGL_VIEW_H

// Viewport size and start-up OpenGL state of the window; a plain record
// without constructor (its owner value-initialises it).
class CGL_View
{
public:
    // Stores the size and sets hints, viewport, clear colour and culling.
    void Init(int w, int h);

    // Viewport and a one-unit-per-pixel projection, origin bottom left.
    void Begin2D();

    int mWidth;
    int mHeight;
    float mAspect;  // mWidth / mHeight, written by Init only
};

#endif
