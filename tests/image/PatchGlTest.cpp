/*
 * Draws a two-coloured patch into the shared window and reads single pixels back, to pin down
 * where each drawing call of CGL_Patch2d puts it, which way up it lies and what texture state it
 * leaves. The fixture uploads the patch anew for each test and sets gScreenHeight, which the
 * vertical flip depends on. PosY counts from the top of the window while pixels are read from the
 * bottom, so a patch's lower edge is expected at 600 - PosY - height. Draw also resets the size to
 * that of the texture, and some tests rely on that.
 */
#include "image/CGL_Patch2d.h"

#include "SharedGl.h"

#include <vector>

namespace {

// Equals the height of the SharedGl window, so flipped positions and the pixel rows read from GL
// share one scale.
const int kScreenHeight = 600;
const unsigned char kRed[3] = {255, 0, 0};
const unsigned char kGreen[3] = {0, 255, 0};
const unsigned char kBlack[3] = {0, 0, 0};

// A 200 x 100 patch: the first (top) 50 rows red, the rest green, drawn
// texel for texel.
class PatchGl : public GlTest
{
protected:
    void SetUp() override
    {
        // The base class goes first because it opens the GL window that the upload below needs.
        GlTest::SetUp();
        mSavedScreenHeight = gScreenHeight;
        gScreenHeight = kScreenHeight;
        std::vector<unsigned char> rgb((size_t)200 * 100 * 3);
        for (size_t i = 0; i < (size_t)200 * 100; ++i) {
            // Texel 9999 ends row 49 and is red; texel 10000 starts row 50 and is green.
            const unsigned char* c = i < (size_t)200 * 50 ? kRed : kGreen;
            rgb[i * 3 + 0] = c[0];
            rgb[i * 3 + 1] = c[1];
            rgb[i * 3 + 2] = c[2];
        }
        // Nearest filtering keeps the two colours pure, so pixels away from the seam can be
        // compared exactly.
        CGL_TextureParams nearest;
        nearest.MinFilter = GL_NEAREST;
        nearest.MagFilter = GL_NEAREST;
        mPatch.CreateRGB(rgb.data(), 200, 100, &nearest);
        // Unbound again, so that a drawing call has to bind the patch's texture itself.
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    void TearDown() override
    {
        // Deleted before the base class looks for GL errors, so an error raised by the deletion
        // fails the test too.
        mPatch.Delete();
        gScreenHeight = mSavedScreenHeight;
        GlTest::TearDown();
    }

    void Clear() { glClear(GL_COLOR_BUFFER_BIT); }

    // Returned as a vector so that EXPECT_EQ compares all three channels at once and prints them
    // on failure.
    std::vector<unsigned char> Pixel(int x, int y)
    {
        unsigned char rgb[3];
        SharedGl().ReadPixel(x, y, rgb);
        return std::vector<unsigned char>(rgb, rgb + 3);
    }

    // Pixels of the rectangle x0..x1, y0..y1 (exclusive ends) in GL
    // coordinates: top row red, bottom row green, black just outside.
    void ExpectPatchAt(int x0, int y0, int x1, int y1)
    {
        const std::vector<unsigned char> red(kRed, kRed + 3), green(kGreen, kGreen + 3), black(kBlack, kBlack + 3);
        EXPECT_EQ(Pixel(x0, y1 - 1), red);
        EXPECT_EQ(Pixel(x1 - 1, y1 - 1), red);
        EXPECT_EQ(Pixel(x0, y0), green);
        EXPECT_EQ(Pixel(x1 - 1, y0), green);
        EXPECT_EQ(Pixel(x0 - 1, y0), black);
        EXPECT_EQ(Pixel(x1, y0), black);
        EXPECT_EQ(Pixel(x0, y0 - 1), black);
        EXPECT_EQ(Pixel(x0, y1), black);
    }

    CGL_Patch2d mPatch;
    int mSavedScreenHeight = 0;
};

} // namespace

// SetRect leaves a size of 10 x 10 and small texture coordinates. The coordinates are put back by
// hand but the size is not: Draw itself has to return it to 200 x 100.
TEST_F(PatchGl, DrawCoversItsSizeTopRowOnTop)
{
    mPatch.SetRect(0, 0, 10, 10);
    mPatch.TexU0 = 0;
    mPatch.TexV0 = 1;
    mPatch.TexU1 = 1;
    mPatch.TexV1 = 0;
    mPatch.PosX = 300;
    mPatch.PosY = 250;
    Clear();
    mPatch.Draw();
    EXPECT_EQ(mPatch.Width, 200.0f);
    EXPECT_EQ(mPatch.Height, 100.0f);
    ExpectPatchAt(300, 250, 500, 350);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(IntegerState(GL_TEXTURE_BINDING_2D), (GLint)mPatch.TexHandle);
}

// The lower edge is 600 - 0 - 100 = 500, so the patch fills rows 500 to 599 and row 499 stays
// black.
TEST_F(PatchGl, TopOfWindowAtPosYZero)
{
    mPatch.PosX = 0;
    mPatch.PosY = 0;
    Clear();
    mPatch.Draw();
    EXPECT_EQ(Pixel(0, kScreenHeight - 100), std::vector<unsigned char>(kGreen, kGreen + 3));
    EXPECT_EQ(Pixel(0, kScreenHeight - 1), std::vector<unsigned char>(kRed, kRed + 3));
    EXPECT_EQ(Pixel(0, kScreenHeight - 101), std::vector<unsigned char>(kBlack, kBlack + 3));
}

TEST_F(PatchGl, DrawRectInAnyCornerOrderMatchesDraw)
{
    mPatch.PosX = 300;
    mPatch.PosY = 250;
    Clear();
    mPatch.Draw();
    std::vector<unsigned char> drawn = SharedGl().ReadAll();

    // One rectangle named by different pairs of opposite corners: swapping them must not mirror
    // the image or turn it over.
    const int corners[][4] = {{300, 250, 500, 350}, {500, 350, 300, 250}, {500, 250, 300, 350}};
    for (const int* c : corners) {
        SCOPED_TRACE(testing::Message() << c[0] << "," << c[1] << "," << c[2] << "," << c[3]);
        Clear();
        // Switched on beforehand, so the check below proves that DrawRect switches it off. Unlike
        // Draw, it also leaves no texture bound.
        glEnable(GL_TEXTURE_2D);
        mPatch.DrawRect(c[0], c[1], c[2], c[3]);
        EXPECT_TRUE(SharedGl().ReadAll() == drawn);
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
        EXPECT_EQ(IntegerState(GL_TEXTURE_BINDING_2D), 0);
    }
}

TEST_F(PatchGl, DrawRotatedTurnsAboutTheLowerLeftCorner)
{
    mPatch.PosX = 300;
    mPatch.PosY = 250;
    // Needed only for its side effect: it sets Width and Height to 200 x 100, the size DrawRotated
    // then uses.
    mPatch.Draw();

    Clear();
    mPatch.DrawRotated(0.0f);
    // The centre is (300, 250), the lower left corner of what Draw covers. Half sizes of 100 and
    // 50 give x 200 to 400 and y 200 to 300.
    ExpectPatchAt(200, 200, 400, 300);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(IntegerState(GL_TEXTURE_BINDING_2D), 0);

    // A quarter turn counter-clockwise: the top row goes to the left side.
    Clear();
    mPatch.DrawRotated(90.0f);
    // The turned quad spans x 250 to 350 and y 150 to 350. The samples keep at least a pixel away
    // from its edges, where rounding of the turned corners could decide the colour.
    EXPECT_EQ(Pixel(251, 250), std::vector<unsigned char>(kRed, kRed + 3));
    EXPECT_EQ(Pixel(348, 250), std::vector<unsigned char>(kGreen, kGreen + 3));
    EXPECT_EQ(Pixel(270, 151), std::vector<unsigned char>(kRed, kRed + 3));
    EXPECT_EQ(Pixel(330, 348), std::vector<unsigned char>(kGreen, kGreen + 3));
    EXPECT_EQ(Pixel(330, 352), std::vector<unsigned char>(kBlack, kBlack + 3));
    EXPECT_EQ(Pixel(270, 147), std::vector<unsigned char>(kBlack, kBlack + 3));
    EXPECT_EQ(Pixel(248, 250), std::vector<unsigned char>(kBlack, kBlack + 3));

    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    // Indices 0, 5, 10 and 15 are the diagonal: the rotation must leave an exact identity matrix
    // behind.
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(m[i], i % 5 == 0 ? 1.0f : 0.0f);
    }
}

// Rows 25 to 74 selected: the red lower half of the band at the lower edge
// (the selection's first row), green at the upper edge. The driver blends
// the one pixel on each side of the red-green seam.
TEST_F(PatchGl, DrawAfterSetRectStretchesTheSelection)
{
    // Selects 50 rows, which Draw stretches to a height of 100, two pixel rows each: texture rows
    // 25 to 49 fill y 250 to 299 and rows 50 to 74 fill y 300 to 349.
    mPatch.SetRect(0, 25, 200, 75);
    mPatch.PosX = 300;
    mPatch.PosY = 250;
    Clear();
    mPatch.Draw();
    EXPECT_EQ(mPatch.Width, 200.0f);
    EXPECT_EQ(mPatch.Height, 100.0f);
    EXPECT_FLOAT_EQ(mPatch.TexU0, 0.0f);
    EXPECT_FLOAT_EQ(mPatch.TexV0, 0.25f);
    EXPECT_FLOAT_EQ(mPatch.TexU1, 1.0f);
    EXPECT_FLOAT_EQ(mPatch.TexV1, 0.75f);
    const std::vector<unsigned char> red(kRed, kRed + 3), green(kGreen, kGreen + 3), black(kBlack, kBlack + 3);
    EXPECT_EQ(Pixel(300, 250), red);
    EXPECT_EQ(Pixel(499, 298), red);
    EXPECT_EQ(Pixel(300, 301), green);
    EXPECT_EQ(Pixel(499, 349), green);
    EXPECT_EQ(Pixel(300, 249), black);
    EXPECT_EQ(Pixel(300, 350), black);
    EXPECT_EQ(Pixel(500, 300), black);
}

// DrawRotated takes the size it finds, whether SetRect or the caller set it.
TEST_F(PatchGl, DrawRotatedKeepsTheCurrentSize)
{
    struct Case {
        const char* name;
        float width, height;
        int x0, y0, x1, y1;
    };
    // At angle 0 the quad is centred on (PosX, FlipY(PosY, Height)).
    const Case cases[] = {
        {"SetRect", 200.0f, 50.0f, 200, 275, 400, 325},
        {"caller", 60.0f, 40.0f, 270, 290, 330, 330},
    };
    // For the 60 x 40 case the centre is at y 600 - 250 - 40 = 310, so the quad covers y 290 to
    // 330 and the seam lies at 310.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mPatch.SetRect(0, 25, 200, 75);
        mPatch.Width = c.width;
        mPatch.Height = c.height;
        mPatch.PosX = 300;
        mPatch.PosY = 250;
        Clear();
        mPatch.DrawRotated(0.0f);
        EXPECT_EQ(mPatch.Width, c.width);
        EXPECT_EQ(mPatch.Height, c.height);
        int middle = (c.y0 + c.y1) / 2;
        const std::vector<unsigned char> red(kRed, kRed + 3), green(kGreen, kGreen + 3), black(kBlack, kBlack + 3);
        EXPECT_EQ(Pixel(c.x0, c.y0), red);
        EXPECT_EQ(Pixel(c.x1 - 1, middle - 2), red);
        EXPECT_EQ(Pixel(c.x0, middle + 1), green);
        EXPECT_EQ(Pixel(c.x1 - 1, c.y1 - 1), green);
        EXPECT_EQ(Pixel(c.x0 - 1, c.y0), black);
        EXPECT_EQ(Pixel(c.x1, c.y0), black);
        EXPECT_EQ(Pixel(c.x0, c.y0 - 1), black);
        EXPECT_EQ(Pixel(c.x0, c.y1), black);
    }
}

// The size comes from the arguments, so the patch's own 7 x 9 must survive, as must the texture
// binding and the enabled flag in either state.
TEST_F(PatchGl, DrawNoTexLeavesTextureStateAlone)
{
    mPatch.PosX = 10;
    mPatch.PosY = 20;
    mPatch.Width = 7;
    mPatch.Height = 9;
    const bool enabledStates[] = {false, true};
    for (bool enabled : enabledStates) {
        SCOPED_TRACE(enabled);
        glBindTexture(GL_TEXTURE_2D, mPatch.TexHandle);
        if (enabled) {
            glEnable(GL_TEXTURE_2D);
        } else {
            glDisable(GL_TEXTURE_2D);
        }
        Clear();
        mPatch.DrawNoTex(50, 30);
        EXPECT_EQ(glIsEnabled(GL_TEXTURE_2D) == GL_TRUE, enabled);
        EXPECT_EQ(IntegerState(GL_TEXTURE_BINDING_2D), (GLint)mPatch.TexHandle);
        EXPECT_EQ(mPatch.Width, 7.0f);
        EXPECT_EQ(mPatch.Height, 9.0f);
    }
    // With texturing off the quad shows the plain current colour, the white set in GlTest::SetUp.
    // As 600 - 20 - 30 = 550, it covers x 10 to 59 and y 550 to 579.
    glDisable(GL_TEXTURE_2D);
    Clear();
    mPatch.DrawNoTex(50, 30);
    const std::vector<unsigned char> white = {255, 255, 255}, black = {0, 0, 0};
    EXPECT_EQ(Pixel(10, 550), white);
    EXPECT_EQ(Pixel(59, 579), white);
    EXPECT_EQ(Pixel(60, 560), black);
    EXPECT_EQ(Pixel(10, 580), black);
    EXPECT_EQ(Pixel(10, 549), black);
}
