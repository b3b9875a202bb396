/*
 * Checks the 2D maths types against values worked out by hand: angle wrapping and the stored sine
 * and cosine of CTransform2d, rotation and operators of CVector2, and the edge rules of CRect2d.
 * The tests share no objects, just the tolerance kEps, so their order does not matter. Tables hold
 * inputs beside expected results, and the loops print the failing input so that a broken row can
 * be found.
 */
#include "vector/CRect2d.h"
#include "vector/CTransform2d.h"
#include "vector/CVector2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const float kEps = 1e-5f;

TEST(TransformTest, NewTransformIsIdentity)
{
    CTransform2d t;
    EXPECT_EQ(0.0f, t.mAngle);
    EXPECT_EQ(0.0f, t.mSin);
    EXPECT_EQ(1.0f, t.mCos);
    EXPECT_EQ(1.0f, t.mScale);
    EXPECT_EQ(0.0f, t.mPosition.x);
    EXPECT_EQ(0.0f, t.mPosition.y);
    EXPECT_EQ(0.0f, t.mPivot.x);
    EXPECT_EQ(0.0f, t.mPivot.y);
}

struct RotateCase {
    float start;
    float turn;
    float expected;
};

TEST(TransformTest, RotateWrapsIntoZeroTo360)
{
    // Exactly 360 is kept and a larger sum wraps: 350 + 10 stays 360, but 360 + 1 gives 1.
    // Downward, 10 - 30 = -20 becomes 340, and 5 - 365 = -360 becomes 0, not 360.
    const RotateCase cases[] = {
        {10.0f, -30.0f, 340.0f},
        {0.0f, 370.0f, 10.0f},
        {0.0f, -720.0f, 0.0f},
        {0.0f, 360.0f, 360.0f},
        {360.0f, 1.0f, 1.0f},
        {350.0f, 10.0f, 360.0f},
        {0.0f, 1080.5f, 0.5f},
        {5.0f, -365.0f, 0.0f},
    };
    for (const RotateCase& c : cases) {
        CTransform2d t;
        t.SetAngle(c.start);
        t.Rotate(c.turn);
        EXPECT_FLOAT_EQ(c.expected, t.mAngle) << c.start << " turned by " << c.turn;
        double radians = (double)c.expected / 57.29577951;
        // The stored sine and cosine must follow the turn, not stay at those of the start angle.
        EXPECT_NEAR(std::sin(radians), t.mSin, kEps);
        EXPECT_NEAR(std::cos(radians), t.mCos, kEps);
    }
}

TEST(TransformTest, RotateSequenceKeeps360ThenWraps)
{
    CTransform2d t;
    t.Rotate(360.0f);
    EXPECT_EQ(360.0f, t.mAngle);
    t.Rotate(1.0f);
    EXPECT_FLOAT_EQ(1.0f, t.mAngle);
}

TEST(TransformTest, RotateWithNonFiniteOrHugeTurnEnds)
{
    const float inf = std::numeric_limits<float>::infinity();
    CTransform2d t;
    t.SetAngle(45.0f);
    t.Rotate(inf);
    EXPECT_EQ(45.0f, t.mAngle);
    t.Rotate(-inf);
    EXPECT_EQ(45.0f, t.mAngle);
    // Where so large a turn ends depends on float rounding, so just the range is checked.
    t.Rotate(1e30f);
    EXPECT_GE(t.mAngle, 0.0f);
    EXPECT_LE(t.mAngle, 360.0f);
    // NaN comes last because it sticks in mAngle and would fail the comparisons above.
    t.Rotate(std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(std::isnan(t.mAngle));
}

TEST(TransformTest, SetAngleDoesNotWrap)
{
    CTransform2d t;
    t.SetAngle(400.0f);
    EXPECT_EQ(400.0f, t.mAngle);
    // The angle is stored as given, yet 400 and 40 degrees share the same sine and cosine.
    EXPECT_NEAR(std::sin(40.0 / 57.29577951), t.mSin, kEps);
    EXPECT_NEAR(std::cos(40.0 / 57.29577951), t.mCos, kEps);
}

TEST(TransformTest, Heading90PointsRight)
{
    CTransform2d t;
    t.SetAngle(90.0f);
    EXPECT_NEAR(1.0f, t.mSin, kEps);
    EXPECT_NEAR(0.0f, -t.mCos, kEps);
}

TEST(Vector2Test, RotateAround)
{
    float s = std::sin(90.0 / 57.29577951);
    float c = std::cos(90.0 / 57.29577951);
    CVector2 p = {1.0f, 0.0f};
    p.RotateAround(CVector2{0.0f, 0.0f}, s, c);
    EXPECT_NEAR(0.0f, p.x, kEps);
    EXPECT_NEAR(1.0f, p.y, kEps);

    CVector2 q = {2.0f, 1.0f};
    // The offset from the pivot, (1, 0), turns to (0, 1); adding the pivot back gives (1, 2).
    q.RotateAround(CVector2{1.0f, 1.0f}, s, c);
    EXPECT_NEAR(1.0f, q.x, kEps);
    EXPECT_NEAR(2.0f, q.y, kEps);
}

TEST(Vector2Test, OperatorsReturnNewValueAndLeaveOperands)
{
    CVector2 a = {1.0f, 2.0f};
    CVector2 sum = (a += CVector2{3.0f, 4.0f});
    EXPECT_EQ(4.0f, sum.x);
    EXPECT_EQ(6.0f, sum.y);

    CVector2 b = {0.0f, 0.0f};
    CVector2 assigned = (b = CVector2{7.0f, 8.0f});
    EXPECT_EQ(7.0f, assigned.x);
    EXPECT_EQ(8.0f, b.y);

    CVector2 scaled = a * 2.0f;
    // The += above left a at (4, 6), so doubling gives (8, 12) and must not change a.
    EXPECT_EQ(8.0f, scaled.x);
    EXPECT_EQ(12.0f, scaled.y);
    EXPECT_EQ(4.0f, a.x);

    a *= 0.5f;
    EXPECT_EQ(2.0f, a.x);
    EXPECT_EQ(3.0f, a.y);
}

struct ContainsCase {
    float x;
    float y;
    bool inside;
};

TEST(Rect2dTest, ContainsIncludesEdgesAndCorners)
{
    const CRect2d field = {0.0f, 0.0f, 800.0f, 600.0f};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Comparisons with NaN are false, so a NaN on either axis has to count as outside.
    const ContainsCase cases[] = {
        {0.0f, 0.0f, true},      {800.0f, 600.0f, true}, {800.0f, 0.0f, true},
        {0.0f, 600.0f, true},    {400.0f, 300.0f, true}, {800.01f, 10.0f, false},
        {10.0f, -0.01f, false},  {-0.01f, 10.0f, false}, {10.0f, 600.01f, false},
        {nan, 10.0f, false},     {10.0f, nan, false},
    };
    for (const ContainsCase& c : cases) {
        EXPECT_EQ(c.inside, field.Contains(c.x, c.y)) << c.x << ", " << c.y;
        EXPECT_EQ(c.inside, field.Contains(CVector2{c.x, c.y})) << c.x << ", " << c.y;
    }
}

} // namespace
