#ifndef TESTS_GLCONTEXT_H
#define TESTS_GLCONTEXT_H

// An SDL OpenGL window for tests that draw; run them under tools/xvfb-exec
// (morvix_add_test ... XVFB). One per process: SDL 1.2 has one window.
#include "SDL.h"
#include <GL/gl.h>

#include <vector>

class GlContext
{
public:
    GlContext(int width, int height) : mWidth(width), mHeight(height), mOk(false)
    {
        if (SDL_Init(SDL_INIT_VIDEO) < 0) {
            return;
        }
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        mOk = SDL_SetVideoMode(width, height, 0, SDL_OPENGL) != 0;
        if (mOk) {
            Pixels2D();
        }
    }
    ~GlContext() { SDL_Quit(); }
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    bool Ok() const { return mOk; }

    // One unit per pixel, origin at the bottom left, black background.
    void Pixels2D()
    {
        glViewport(0, 0, mWidth, mHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, mWidth, 0, mHeight, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // RGB of one pixel of the back buffer, x and y from the bottom left.
    void ReadPixel(int x, int y, unsigned char rgb[3]) const
    {
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    }

    // The whole back buffer, RGB rows from the bottom up.
    std::vector<unsigned char> ReadAll() const
    {
        std::vector<unsigned char> rgb((size_t)mWidth * mHeight * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, mWidth, mHeight, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        return rgb;
    }

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }

private:
    int mWidth;
    int mHeight;
    bool mOk;
};

#endif
