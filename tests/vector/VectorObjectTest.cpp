/*
 * Pins down the geometry of polylines and hit polygons: bounding boxes, scaling, moving, edge
 * rules and placement. A hit polygon collects local points through AddPoint, Transform turns them
 * into world points, and IsInside and CountInside answer from those world points. A test must
 * therefore transform a polygon before it can expect a hit. Placed does both steps for the tests
 * that are not about the transform itself.
 */
#include "vector/CBoundingObject.h"
#include "vector/CPolylineObject.h"
#include "vector/CTransform2d.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Only the rotated points need a tolerance, since the sine and cosine of 90 degrees are not exact
// in float. The other results are compared exactly.
const float kEps = 1e-4f;

CBoundingObject Placed(const std::vector<CVector2>& points, float dx = 0.0f, float dy = 0.0f)
{
    CBoundingObject bound;
    for (const CVector2& p : points) {
        bound.AddPoint(p.x, p.y);
    }
    // The transform is needed even for an offset of (0, 0), because without it the polygon has no
    // world points to test against.
    CTransform2d t;
    t.mPosition = CVector2{dx, dy};
    bound.Transform(t);
    return bound;
}

const std::vector<CVector2> kOpenSquare = {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}};
// The first point is repeated because the polygon does not add its closing edge by itself.
const std::vector<CVector2> kClosedSquare = {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}, {-10, -10}};

struct InsideCase {
    float x;
    float y;
    bool inside;
};

TEST(PolylineTest, GetBoundsStartsFromTheFixedBox)
{
    CPolylineObject empty;
    CVector2 min = {1, 1};
    CVector2 max = {2, 2};
    // The values passed in are overwritten, not widened. With no points the box stays inverted,
    // with min above max.
    empty.GetBounds(min, max);
    EXPECT_EQ(100000.0f, min.x);
    EXPECT_EQ(100000.0f, min.y);
    EXPECT_EQ(-100000.0f, max.x);
    EXPECT_EQ(-100000.0f, max.y);

    CPolylineObject one;
    one.AddPoint(3, -4);
    one.GetBounds(min, max);
    EXPECT_EQ(3.0f, min.x);
    EXPECT_EQ(-4.0f, min.y);
    EXPECT_EQ(3.0f, max.x);
    EXPECT_EQ(-4.0f, max.y);

    CPolylineObject far;
    far.AddPoint(-200000, 5);
    far.AddPoint(200000, 6);
    far.GetBounds(min, max);
    EXPECT_EQ(-200000.0f, min.x);
    EXPECT_EQ(200000.0f, max.x);
}

TEST(PolylineTest, ScaleTranslateAndCopy)
{
    CPolylineObject poly;
    poly.SetColor(0.1f, 0.2f, 0.3f, 0.4f);
    poly.AddPoint(1, 2);
    poly.AddPoint(-3, 4);
    // Scaling comes first: (1, 2) becomes (2, 4) and then (3, 3). In the other order x would end
    // as (1 + 1) * 2 = 4.
    poly.Scale(2);
    poly.Translate(1, -1);
    ASSERT_EQ(2u, poly.mVertices.size());
    EXPECT_EQ(3.0f, poly.mVertices[0].x);
    EXPECT_EQ(3.0f, poly.mVertices[0].y);
    EXPECT_EQ(-5.0f, poly.mVertices[1].x);
    EXPECT_EQ(7.0f, poly.mVertices[1].y);

    CPolylineObject copy = poly;
    poly.Translate(10, 10);
    EXPECT_EQ(3.0f, copy.mVertices[0].x);
    EXPECT_EQ(0.3f, copy.mColor[2]);
}

TEST(BoundingTest, ClosedSquareEdgeRules)
{
    const CBoundingObject square = Placed(kClosedSquare);
    const InsideCase cases[] = {
        {0, 0, true},     {-10, 0, true},  {0, 10, true},    {-10, 10, true},
        {10, 0, false},   {10, 10, false}, {0, -10, false},  {-10, -10, false},
        {9.99f, 9.99f, true}, {0, 10.01f, false}, {-10.01f, 0, false}, {30, 0, false},
    };
    for (const InsideCase& c : cases) {
        EXPECT_EQ(c.inside, square.IsInside(c.x, c.y)) << c.x << ", " << c.y;
    }
}

TEST(BoundingTest, MissingClosingEdge)
{
    EXPECT_TRUE(Placed(kOpenSquare).IsInside(0, 0));

    // The edge from (5, 10) back to (0, 0) is missing. At y = 8 it would pass x = 4, so (3, 8)
    // lies outside the true triangle, while at y = 2 it would pass x = 1 and (3, 2) lies inside.
    const CBoundingObject open = Placed({{0, 0}, {10, 0}, {5, 10}});
    EXPECT_TRUE(open.IsInside(3, 2));
    EXPECT_TRUE(open.IsInside(3, 8)); // above the missing edge, still counted

    const CBoundingObject closed = Placed({{0, 0}, {10, 0}, {5, 10}, {0, 0}});
    EXPECT_TRUE(closed.IsInside(3, 2));
    EXPECT_FALSE(closed.IsInside(3, 8));
}

TEST(BoundingTest, TooFewPointsAreNeverHit)
{
    CBoundingObject never;
    never.AddPoint(-10, -10);
    EXPECT_FALSE(never.IsInside(0, 0)); // not transformed yet
    const CBoundingObject one = Placed({{0, 0}});
    EXPECT_FALSE(one.IsInside(0, 0));
    const CBoundingObject square = Placed(kClosedSquare);
    EXPECT_EQ(0, one.CountInside(square));
    EXPECT_EQ(0, never.CountInside(square));
    EXPECT_EQ(0, square.CountInside(never));
}

TEST(BoundingTest, CountInsideIsOneWay)
{
    const CBoundingObject square = Placed(kClosedSquare);
    const CBoundingObject moved = Placed(kClosedSquare, 5, 5);
    const CBoundingObject away = Placed(kClosedSquare, 30, 0);
    EXPECT_EQ(2, square.CountInside(moved)); // (-5,-5) twice, as first and closing point
    // The argument's points are counted against the receiver's area. Here only the corner (10, 10)
    // falls into the moved square, which spans -5 to 15.
    EXPECT_EQ(1, moved.CountInside(square));
    EXPECT_EQ(0, square.CountInside(away));
}

TEST(BoundingTest, TransformPointIgnoresScaleAndTurnsAboutPivot)
{
    CBoundingObject bound;
    CTransform2d t;
    t.SetAngle(90);
    t.mPosition = CVector2{100, 50};
    t.mScale = 3;
    CVector2 out;
    // (0, -1) turns counterclockwise to (1, 0) and is then moved by (100, 50). Had the scale of 3
    // been applied, x would be 103.
    bound.TransformPoint(CVector2{0, -1}, out, t);
    EXPECT_NEAR(101.0f, out.x, kEps);
    EXPECT_NEAR(50.0f, out.y, kEps);

    t.mPivot = CVector2{0, -2};
    bound.TransformPoint(CVector2{0, -1}, out, t);
    EXPECT_NEAR(99.0f, out.x, kEps); // (0,1) from the pivot turned to (-1,0)
    EXPECT_NEAR(48.0f, out.y, kEps);
}

TEST(BoundingTest, SecondTransformReplacesTheFirst)
{
    CBoundingObject bound;
    for (const CVector2& p : kClosedSquare) {
        bound.AddPoint(p.x, p.y);
    }
    CTransform2d t;
    t.mPosition = CVector2{100, 0};
    bound.Transform(t);
    t.mPosition = CVector2{0, 200};
    bound.Transform(t);
    // Five points, not ten: the world points are rebuilt from the local ones. If the moves added
    // up, the first x would be 90.
    ASSERT_EQ(5u, bound.mWorldPoints.size());
    EXPECT_EQ(-10.0f, bound.mWorldPoints[0].x);
    EXPECT_EQ(190.0f, bound.mWorldPoints[0].y);
    EXPECT_TRUE(bound.IsInside(0, 200));
    EXPECT_FALSE(bound.IsInside(100, 0));
}

} // namespace
