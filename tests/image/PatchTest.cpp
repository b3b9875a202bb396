/*
 * Checks the arithmetic of CGL_Patch2d without a GL window: its starting values, the vertical flip
 * and the conversion of a texel rectangle to texture coordinates. No texture is created; the tests
 * write SizeX and SizeY by hand where SetRect needs them. FlipY reads the global gScreenHeight, so
 * its test saves and restores that value.
 */
#include "image/CGL_Patch2d.h"

#include <gtest/gtest.h>

// TexV0 belongs to the lower edge and the first image row lies at v = 0, so upright means 1 at the
// bottom and 0 at the top.
TEST(Patch, NewPatchShowsTheImageUpright)
{
    CGL_Patch2d p;
    EXPECT_EQ(p.TexHandle, 0u);
    EXPECT_EQ(p.PosX, 0.0f);
    EXPECT_EQ(p.PosY, 0.0f);
    EXPECT_EQ(p.TexU0, 0.0f);
    EXPECT_EQ(p.TexV0, 1.0f);
    EXPECT_EQ(p.TexU1, 1.0f);
    EXPECT_EQ(p.TexV1, 0.0f);
}

// The result is screen - y - h, as in 768 - 10.5 - 8 = 749.5. It may be negative: 100 - 50 - 100 =
// -50 for a patch reaching below the window.
TEST(Patch, FlipYGivesLowerEdgeFromTheBottom)
{
    struct Case {
        int screen;
        float y;
        int h;
        float expected;
    };
    const Case cases[] = {
        {600, 250.0f, 100, 250.0f},
        {600, 0.0f, 100, 500.0f},
        {768, 10.5f, 8, 749.5f},
        {600, 0.0f, 600, 0.0f},
        {100, 50.0f, 100, -50.0f},
    };
    int saved = gScreenHeight;
    for (const Case& c : cases) {
        gScreenHeight = c.screen;
        EXPECT_FLOAT_EQ(CGL_Patch2d::FlipY(c.y, c.h), c.expected) << c.screen << " " << c.y << " " << c.h;
    }
    gScreenHeight = saved;
}

// Coordinates are texels divided by the texture size, such as 50 / 200 = 0.25. Corners given in
// reverse are not sorted: 48 to 16 gives a width of -32 and u from 0.75 down to 0.25.
TEST(Patch, SetRectSelectsTexels)
{
    struct Case {
        int sizeX, sizeY;
        int x0, y0, x1, y1;
        float width, height, u0, v0, u1, v1;
    };
    const Case cases[] = {
        {128, 128, 0, 0, 64, 32, 64, 32, 0.0f, 0.0f, 0.5f, 0.25f},
        {200, 100, 0, 0, 200, 100, 200, 100, 0.0f, 0.0f, 1.0f, 1.0f},
        {200, 100, 50, 25, 150, 75, 100, 50, 0.25f, 0.25f, 0.75f, 0.75f},
        {64, 64, 48, 32, 16, 0, -32, -32, 0.75f, 0.5f, 0.25f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << "," << c.x1 << "," << c.y1);
        CGL_Patch2d p;
        p.SizeX = c.sizeX;
        p.SizeY = c.sizeY;
        p.SetRect(c.x0, c.y0, c.x1, c.y1);
        EXPECT_FLOAT_EQ(p.Width, c.width);
        EXPECT_FLOAT_EQ(p.Height, c.height);
        EXPECT_FLOAT_EQ(p.TexU0, c.u0);
        EXPECT_FLOAT_EQ(p.TexV0, c.v0);
        EXPECT_FLOAT_EQ(p.TexU1, c.u1);
        EXPECT_FLOAT_EQ(p.TexV1, c.v1);
    }
}

// Without a texture size there is nothing to divide by: the coordinates stay.
TEST(Patch, SetRectWithoutTextureKeepsCoordinates)
{
    CGL_Patch2d p;
    p.SetRect(0, 0, 10, 20);
    EXPECT_FLOAT_EQ(p.Width, 10.0f);
    EXPECT_FLOAT_EQ(p.Height, 20.0f);
    EXPECT_EQ(p.TexU0, 0.0f);
    EXPECT_EQ(p.TexV0, 1.0f);
    EXPECT_EQ(p.TexU1, 1.0f);
    EXPECT_EQ(p.TexV1, 0.0f);
}
