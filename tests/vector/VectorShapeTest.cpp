/*
 * Checks how a shape gathers polylines, centres them and answers hit tests. Normalize moves the
 * polylines so that their common box is centred on the origin and makes that box the hit polygon,
 * and Scale then changes both. IsInside and Collides work on the world points of the last
 * placement. The tests place shapes by transforming mBound directly, so nothing has to be drawn.
 */
#include "vector/CVectorShape.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

namespace {

void ExpectPoints(const std::vector<CVector2>& expected, const std::vector<CVector2>& actual)
{
    // A failed ASSERT leaves only this helper. That keeps the loop from indexing past a shorter
    // list, while the calling test goes on.
    ASSERT_EQ(expected.size(), actual.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_FLOAT_EQ(expected[i].x, actual[i].x) << "point " << i;
        EXPECT_FLOAT_EQ(expected[i].y, actual[i].y) << "point " << i;
    }
}

CPolylineObject Line(const std::vector<CVector2>& points)
{
    CPolylineObject poly;
    for (const CVector2& p : points) {
        poly.AddPoint(p.x, p.y);
    }
    return poly;
}

// A normalized shape whose hit polygon is placed at (x, y), as a draw would.
void PlaceBox(CVectorShape& shape, float w, float h, float x, float y)
{
    // Normalize centres the box, so (x, y) is its middle: a 40 by 40 box placed at (0, 0) covers
    // -20 to 20 both ways.
    shape.AddPolyline(Line({{0, 0}, {w, 0}, {w, h}, {0, h}, {0, 0}}));
    shape.Normalize();
    CTransform2d t;
    t.mPosition = CVector2{x, y};
    shape.mBound.Transform(t);
}

TEST(VectorShapeTest, NewShape)
{
    CVectorShape shape;
    EXPECT_TRUE(shape.mName.empty());
    // This compares addresses: mDrawColor is a pointer, and in a new shape it points at the
    // shape's own mColor.
    EXPECT_EQ(shape.mColor, shape.mDrawColor);
    for (float c : shape.mColor) {
        EXPECT_EQ(1.0f, c);
    }
    EXPECT_EQ(1.0f, shape.mAlpha);
    EXPECT_EQ(0.0f, shape.mRotationOffset);
    EXPECT_TRUE(shape.mPolylines.empty());
    EXPECT_TRUE(shape.mBound.mVertices.empty());
    EXPECT_FALSE(shape.mListsBuilt);
    EXPECT_FALSE(shape.IsInside(0, 0));
    // A memberwise copy would keep a mDrawColor that points into the source shape.
    static_assert(!std::is_copy_constructible<CVectorShape>::value, "shapes are shared, not copied");
    static_assert(!std::is_copy_assignable<CVectorShape>::value, "shapes are shared, not copied");
}

TEST(VectorShapeTest, NormalizeCentresAndBoundsThenScaleDoubles)
{
    CVectorShape shape;
    shape.AddPolyline(Line({{0, 0}, {10, 0}, {10, 20}}));
    shape.Normalize();
    ExpectPoints({{-5, -10}, {5, -10}, {5, 10}}, shape.mPolylines[0].mVertices);
    // The rectangle has five points, since the hit polygon needs its first corner again to be
    // closed.
    ExpectPoints({{-5, -10}, {5, -10}, {5, 10}, {-5, 10}, {-5, -10}}, shape.mBound.mVertices);

    CTransform2d t;
    t.mPosition = CVector2{100, 100};
    shape.mBound.Transform(t);
    shape.Scale(2);
    ExpectPoints({{-10, -20}, {10, -20}, {10, 20}}, shape.mPolylines[0].mVertices);
    ExpectPoints({{-10, -20}, {10, -20}, {10, 20}, {-10, 20}, {-10, -20}}, shape.mBound.mVertices);
    // The world points stay those of the last placement until the next one.
    EXPECT_TRUE(shape.IsInside(104, 109));
    // The doubled box would reach x = 110 and include this point, but the placed one still ends at
    // 105.
    EXPECT_FALSE(shape.IsInside(108, 100));
}

TEST(VectorShapeTest, NormalizeUsesTheBoxOfAllPolylines)
{
    CVectorShape shape;
    shape.AddPolyline(Line({{0, 0}, {2, 0}}));
    shape.AddPolyline(Line({{10, 4}, {12, 4}}));
    shape.Normalize();
    // The common box runs from (0, 0) to (12, 4), so both polylines move by (-6, -2) and keep
    // their distance. Centred alone, the first would start at (-1, 0).
    ExpectPoints({{-6, -2}, {-4, -2}}, shape.mPolylines[0].mVertices);
    ExpectPoints({{4, 2}, {6, 2}}, shape.mPolylines[1].mVertices);
    ExpectPoints({{-6, -2}, {6, -2}, {6, 2}, {-6, 2}, {-6, -2}}, shape.mBound.mVertices);
}

TEST(VectorShapeTest, NormalizeReplacesAnEarlierBound)
{
    CVectorShape shape;
    CBoundingObject old;
    old.AddPoint(50, 50);
    shape.SetBounding(old);
    shape.AddPolyline(Line({{0, 0}, {4, 2}}));
    shape.Normalize();
    ExpectPoints({{-2, -1}, {2, -1}, {2, 1}, {-2, 1}, {-2, -1}}, shape.mBound.mVertices);
}

TEST(VectorShapeTest, EmptyShapeBoundCoversEverything)
{
    CVectorShape shape;
    shape.AddPolyline(CPolylineObject());
    CVectorShape none;
    for (CVectorShape* s : {&shape, &none}) {
        s->Normalize();
        // Without points the box keeps its inverted start values, min 100000 and max -100000. Its
        // centre is 0, and the corners come out in swapped positions but still enclose the whole
        // range between.
        ExpectPoints({{100000, 100000}, {-100000, 100000}, {-100000, -100000}, {100000, -100000},
                      {100000, 100000}},
                     s->mBound.mVertices);
        CTransform2d t;
        t.mPosition = CVector2{500, 500};
        s->mBound.Transform(t);
        EXPECT_TRUE(s->IsInside(500, 500));
        EXPECT_TRUE(s->IsInside(-90000, 90000));
    }
    EXPECT_TRUE(shape.mPolylines[0].mVertices.empty());
    EXPECT_TRUE(none.mPolylines.empty());
}

TEST(VectorShapeTest, CollidesIsOneWay)
{
    CVectorShape big;
    CVectorShape small;
    PlaceBox(big, 40, 40, 0, 0);
    PlaceBox(small, 10, 10, 0, 0);
    // Collides asks whether a corner of the argument lies inside the receiver. The small box has
    // its corners at 5, within 20; the big one's corners at 20 are outside the small box.
    EXPECT_TRUE(big.Collides(small));
    EXPECT_FALSE(small.Collides(big)); // lies wholly inside the other

    CVectorShape wide;
    CVectorShape tall;
    PlaceBox(wide, 40, 10, 0, 0);
    PlaceBox(tall, 10, 40, 0, 0);
    EXPECT_FALSE(wide.Collides(tall)); // a plus sign: no corner inside
    EXPECT_FALSE(tall.Collides(wide));

    CVectorShape apart;
    PlaceBox(apart, 10, 10, 100, 0);
    EXPECT_FALSE(big.Collides(apart));

    // Normalized but never placed, so it has no world points and can neither hit nor be hit.
    CVectorShape undrawn;
    undrawn.AddPolyline(Line({{0, 0}, {10, 10}}));
    undrawn.Normalize();
    EXPECT_FALSE(big.Collides(undrawn));
    EXPECT_FALSE(undrawn.Collides(big));
}

} // namespace
