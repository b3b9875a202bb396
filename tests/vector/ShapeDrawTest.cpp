/*
 * Draws shapes through a real OpenGL context and checks where their vertices land, in which
 * colours, and what the hit test says afterwards. Most checks read OpenGL's feedback buffer, which
 * returns transformed vertices instead of painting them; a few read pixels. A shape's first Draw
 * just compiles its display lists, so tests that look for output draw once beforehand. The context
 * is shared by the whole suite, and SetUp puts projection and line width back before each test.
 */
#include "GlContext.h"

#include "app/AppGlobals.h"
#include "vector/CVectorShape.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <vector>

namespace {

const int kWidth = 320;
const int kHeight = 240;
const float kEps = 1e-3f;

// One vertex as the feedback buffer reports it (window coordinates).
struct FedVertex {
    float x;
    float y;
    float rgba[4];
};

struct Feedback {
    std::vector<FedVertex> lineVertices;
    std::vector<FedVertex> points;
    // Number of values written to the buffer, not of vertices; OpenGL reports a negative number
    // when the buffer is too small, and the parsing loop then does not run.
    int count;
};

// Draws the shape once in feedback mode and sorts what reached the
// rasterizer into line ends and points.
Feedback DrawInFeedback(CVectorShape& shape, const CTransform2d& t)
{
    static const int kValuesPerVertex = 7; // x, y, z, r, g, b, a
    std::vector<GLfloat> buffer(4096);
    // OpenGL needs the buffer before feedback mode is entered.
    glFeedbackBuffer((GLsizei)buffer.size(), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    shape.Draw(t);
    Feedback fed;
    // Leaving feedback mode is what yields the number of values written, so this has to follow the
    // draw.
    fed.count = glRenderMode(GL_RENDER);
    auto vertexAt = [&](int i) {
        FedVertex v = {buffer[i], buffer[i + 1], {buffer[i + 3], buffer[i + 4], buffer[i + 5], buffer[i + 6]}};
        return v;
    };
    // Each record is a token followed by its vertices: 15 values for a line, 8 for a point. The
    // three-vertex shape below gives two lines and three points, 2 * 15 + 3 * 8 = 54 values.
    for (int i = 0; i < fed.count;) {
        GLfloat token = buffer[i++];
        if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            fed.lineVertices.push_back(vertexAt(i));
            fed.lineVertices.push_back(vertexAt(i + kValuesPerVertex));
            i += 2 * kValuesPerVertex;
        } else if (token == GL_POINT_TOKEN) {
            fed.points.push_back(vertexAt(i));
            i += kValuesPerVertex;
        } else {
            // The length of an unknown record is not known, so the loop cannot step over it and
            // stops.
            ADD_FAILURE() << "unexpected feedback token " << token;
            break;
        }
    }
    return fed;
}

// An "L" of three vertices: (0, -10), (0, 0), (6, 0) before centring.
void MakeShape(CVectorShape& shape)
{
    CPolylineObject poly;
    poly.AddPoint(0, -10);
    poly.AddPoint(0, 0);
    poly.AddPoint(6, 0);
    shape.AddPolyline(poly);
    shape.Normalize(); // centre (3, -5): vertices (-3, -5), (-3, 5), (3, 5)
    shape.SetColor(0.25f, 0.5f, 0.75f, 1.0f);
}

// Repeats the placement independently of OpenGL: rotate, scale, then move. With 90 degrees, scale
// 3 and position (100, 80), vertex (-3, -5) turns to (5, -3) and lands at (115, 71). The pivot is
// left out, so this fits transforms whose pivot is zero.
CVector2 Expected(const CVector2& v, const CTransform2d& t)
{
    double a = t.mAngle / 57.29577951;
    CVector2 out = {(float)(t.mPosition.x + t.mScale * (std::cos(a) * v.x - std::sin(a) * v.y)),
                    (float)(t.mPosition.y + t.mScale * (std::sin(a) * v.x + std::cos(a) * v.y))};
    return out;
}

class ShapeDrawTest : public ::testing::Test
{
protected:
    // Made once for the suite, since the tests can share one context; deleted after the last of
    // them.
    static GlContext* sGl;

    static void SetUpTestSuite() { sGl = new GlContext(kWidth, kHeight); }
    static void TearDownTestSuite()
    {
        delete sGl;
        sGl = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(sGl->Ok());
        sGl->Pixels2D();
        // A global that one test sets to 2; without the reset that value would reach the tests
        // after it.
        gLineWidth = 1.0f;
    }

    // Counts non-zero colour bytes, which is enough to tell a blank screen from a drawn one.
    int LitPixels() const
    {
        int lit = 0;
        for (unsigned char c : sGl->ReadAll()) {
            lit += c != 0;
        }
        return lit;
    }
};

GlContext* ShapeDrawTest::sGl = nullptr;

TEST_F(ShapeDrawTest, FirstDrawCompilesTwoListsAndShowsNothing)
{
    CVectorShape shape;
    MakeShape(shape);
    CTransform2d t;
    t.mPosition = CVector2{160, 120};
    Feedback first = DrawInFeedback(shape, t);
    EXPECT_EQ(0, first.count);
    EXPECT_TRUE(shape.mListsBuilt);
    EXPECT_TRUE(glIsList(shape.mListBase));
    EXPECT_TRUE(glIsList(shape.mListBase + 1));
    EXPECT_TRUE(shape.IsInside(160, 120)); // placed on the first draw too

    shape.Draw(t);
    EXPECT_GT(LitPixels(), 0);
    EXPECT_EQ((GLenum)GL_NO_ERROR, glGetError());
}

TEST_F(ShapeDrawTest, SecondDrawPlacesVerticesAndColoursThem)
{
    CVectorShape shape;
    MakeShape(shape);
    shape.mAlpha = 0.4f;
    CTransform2d t;
    t.mPosition = CVector2{100, 80};
    t.mScale = 3;
    t.SetAngle(90);
    shape.Draw(t);
    // Changed after the lists were compiled, so the width and point size queried below belong to a
    // draw that ran with 2.
    gLineWidth = 2.0f;
    Feedback fed = DrawInFeedback(shape, t);

    const std::vector<CVector2> model = {{-3, -5}, {-3, 5}, {3, 5}};
    ASSERT_EQ(4u, fed.lineVertices.size());
    ASSERT_EQ(3u, fed.points.size());
    // The strip's middle vertex ends one line and starts the next, so three vertices give four
    // line ends.
    const CVector2 lineEnds[] = {model[0], model[1], model[1], model[2]};
    for (int i = 0; i < 4; ++i) {
        CVector2 want = Expected(lineEnds[i], t);
        EXPECT_NEAR(want.x, fed.lineVertices[i].x, kEps) << "line end " << i;
        EXPECT_NEAR(want.y, fed.lineVertices[i].y, kEps) << "line end " << i;
        EXPECT_NEAR(0.5f, fed.lineVertices[i].rgba[1], kEps);
        EXPECT_NEAR(1.0f, fed.lineVertices[i].rgba[3], kEps);
    }
    for (int i = 0; i < 3; ++i) {
        CVector2 want = Expected(model[i], t);
        EXPECT_NEAR(want.x, fed.points[i].x, kEps) << "point " << i;
        EXPECT_NEAR(want.y, fed.points[i].y, kEps) << "point " << i;
        EXPECT_NEAR(0.75f, fed.points[i].rgba[2], kEps);
        // Points take their alpha from mAlpha, while the lines above keep the 1.0 of the shape's
        // colour.
        EXPECT_NEAR(0.4f, fed.points[i].rgba[3], kEps);
    }

    GLfloat width = 0;
    GLfloat size = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    glGetFloatv(GL_POINT_SIZE, &size);
    EXPECT_NEAR(3.2f, width, kEps);
    EXPECT_NEAR(4.0f, size, kEps);

    GLfloat matrix[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
    for (int i = 0; i < 16; ++i) {
        // Indices 0, 5, 10 and 15 are the diagonal, so this expects the identity matrix.
        EXPECT_EQ(i % 5 == 0 ? 1.0f : 0.0f, matrix[i]) << "modelview restored";
    }
}

TEST_F(ShapeDrawTest, DrawColorPointsElsewhere)
{
    CVectorShape shape;
    MakeShape(shape);
    const float digitColor[4] = {1.0f, 1.0f, 0.2f, 1.0f};
    // Stored as a pointer, so the array must outlive the draws. Its blue of 0.2 differs from the
    // shape's own 0.75, which shows which colour was used.
    shape.mDrawColor = digitColor;
    CTransform2d t;
    shape.Draw(t);
    Feedback fed = DrawInFeedback(shape, t);
    ASSERT_FALSE(fed.lineVertices.empty());
    EXPECT_NEAR(0.2f, fed.lineVertices[0].rgba[2], kEps);
    EXPECT_NEAR(1.0f, fed.lineVertices[0].rgba[0], kEps);
}

TEST_F(ShapeDrawTest, HitPolygonFollowsTheLastDrawAndIgnoresScale)
{
    CVectorShape shape;
    MakeShape(shape); // bound from (-3, -5) to (3, 5)
    CTransform2d a;
    a.mPosition = CVector2{50, 50};
    CTransform2d b;
    b.mPosition = CVector2{200, 150};
    b.mScale = 3;
    EXPECT_FALSE(shape.IsInside(50, 50));
    shape.Draw(a);
    shape.Draw(b);
    EXPECT_FALSE(shape.IsInside(50, 50));
    EXPECT_TRUE(shape.IsInside(200, 150));
    EXPECT_TRUE(shape.IsInside(202, 154));
    // The offset of 6 lies outside the unscaled half width of 3 but inside the drawn one of 9.
    EXPECT_FALSE(shape.IsInside(206, 150)); // drawn there at scale 3, not hit
    shape.Draw(a);
    EXPECT_TRUE(shape.IsInside(50, 50));
    EXPECT_FALSE(shape.IsInside(200, 150));
}

TEST_F(ShapeDrawTest, LinesReachTheScreenWhereTheyBelong)
{
    CVectorShape shape;
    CPolylineObject bar;
    bar.AddPoint(-20, 0);
    bar.AddPoint(20, 0);
    shape.AddPolyline(bar);
    shape.Normalize();
    CTransform2d t;
    // The half pixel puts the upright bar through the centres of column 100, from y 40.5 to 80.5.
    // Pixel (100, 75) is therefore on it, while (115, 60) would be lit only if the bar had stayed
    // flat.
    t.mPosition = CVector2{100.5f, 60.5f};
    t.SetAngle(90); // the bar stands upright
    shape.Draw(t);
    shape.Draw(t);
    unsigned char rgb[3];
    sGl->ReadPixel(100, 75, rgb);
    EXPECT_GT(rgb[0], 100);
    sGl->ReadPixel(115, 60, rgb);
    EXPECT_EQ(0, rgb[0]);
}

} // namespace
