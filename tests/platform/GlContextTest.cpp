#include "GlContext.h"

#include <gtest/gtest.h>

// The test machine can open a GL window and read back what it drew.
TEST(GlContext, DrawsAndReadsBack)
{
    GlContext gl(64, 48);
    ASSERT_TRUE(gl.Ok()) << SDL_GetError();
    glColor3f(1, 0, 0);
    glBegin(GL_QUADS);
    glVertex2f(10, 10);
    glVertex2f(20, 10);
    glVertex2f(20, 20);
    glVertex2f(10, 20);
    glEnd();
    unsigned char inside[3], outside[3];
    gl.ReadPixel(15, 15, inside);
    gl.ReadPixel(30, 30, outside);
    EXPECT_EQ(inside[0], 255);
    EXPECT_EQ(inside[1], 0);
    EXPECT_EQ(outside[0], 0);
}
