/*
 * Draws a square that turns a little on each frame and prints a line for the hooks it overrides.
 * The tests compare these lines as text, so their wording and order matter. std::endl flushes each
 * line, which lets a reader on a pipe react while the program is running.
 */
#include "tests/app/demo/CDemoApp.h"

#include <GL/gl.h>

#include <iostream>

static const int FRAME_LOG_INTERVAL = 50;
static const float DEGREES_PER_FRAME = 2.0f;

CDemoApp::CDemoApp() : mFrames(0)
{
}

void CDemoApp::OnFrame()
{
    mFrames++;
    if (mFrames == 1 || mFrames % FRAME_LOG_INTERVAL == 0) {
        std::cout << "OnFrame " << mFrames << std::endl;
    }
    mView.Begin2D();
    glClear(GL_COLOR_BUFFER_BIT);
    DrawSquare();
    SDL_GL_SwapBuffers();
}

void CDemoApp::DrawSquare()
{
    // At 800x600 this is 150. The corners then reach about 212 from the centre, so the square
    // stays inside at any angle.
    float half = (mView.mHeight < mView.mWidth ? mView.mHeight : mView.mWidth) / 4.0f;
    // Translating before rotating makes the square turn about its own centre.
    glTranslatef(mView.mWidth / 2.0f, mView.mHeight / 2.0f, 0.0f);
    glRotatef(mFrames * DEGREES_PER_FRAME, 0.0f, 0.0f, 1.0f);
    glColor3f(0.2f, 0.9f, 0.4f);
    glBegin(GL_LINE_LOOP);
    glVertex2f(-half, -half);
    glVertex2f(half, -half);
    glVertex2f(half, half);
    glVertex2f(-half, half);
    glEnd();
}

void CDemoApp::OnInit()
{
    std::cout << "OnInit" << std::endl;
    SDL_WM_SetCaption("Morvix demo", "Morvix demo");
}

void CDemoApp::OnExit()
{
    std::cout << "OnExit" << std::endl;
    CSdlApp::OnExit();
}

bool CDemoApp::OnKey(int sym, bool down)
{
    std::cout << "OnKey " << sym << (down ? " down" : " up") << std::endl;
    return CSdlApp::OnKey(sym, down);
}

void CDemoApp::OnMouseMove(int xrel, int yrel)
{
    std::cout << "OnMouseMove " << xrel << " " << yrel << std::endl;
}

void CDemoApp::OnResize(int w, int h)
{
    std::cout << "OnResize " << w << "x" << h << std::endl;
}
