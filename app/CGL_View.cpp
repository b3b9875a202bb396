/*
 * Sets the window's basic OpenGL state; Init must run first, with a GL context current, as Begin2D
 * uses the size it stores.
 */
#include "app/CGL_View.h"

#include <GL/gl.h>

void CGL_View::Init(int w, int h)
{
    mWidth = w;
    mHeight = h;
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glViewport(0, 0, w, h);
    // A height of 0 would divide by zero, so it gets an aspect of 1.
    mAspect = h != 0 ? (float)w / (float)h : 1.0f;
    glClearColor(0, 0, 0, 0);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glCullFace(GL_BACK);
}

void CGL_View::Begin2D()
{
    glViewport(0, 0, mWidth, mHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, mWidth, 0, mHeight, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
}
