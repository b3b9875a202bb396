/*
 * Checks what units have in common before any shape is drawn: starting values, marking as dead,
 * geometry along the heading, distance, and colour calls passed on to a shape. It also covers the
 * world's starting values and its single pending fire request. No graphics context is created, so
 * Draw is called only on a unit without a shape.
 */
#include "UnitTestWorld.h"

#include "game/CEnemyUnit.h"
#include "game/CVectorUnit.h"
#include "vector/CVectorShape.h"

// A fresh unit: no shape, all zero, heading 0, scale 1; its shapeless
// operations do nothing and its colour is the default grey.
TEST_F(UnitTest, FreshUnitHasNoShapeAndDoesNothing)
{
    CVectorUnit unit;
    EXPECT_EQ(unit.mShape, nullptr);
    EXPECT_EQ(unit.mState, EUNITSTATE_NONE);
    EXPECT_EQ(unit.mSavedState, 0);
    EXPECT_EQ(unit.mVelocity.x, 0.0f);
    EXPECT_EQ(unit.mVelocity.y, 0.0f);
    EXPECT_EQ(unit.mSpeed, 0.0f);
    EXPECT_EQ(unit.mTransform.mPosition.x, 0.0f);
    EXPECT_EQ(unit.mTransform.mPosition.y, 0.0f);
    EXPECT_EQ(unit.mTransform.mAngle, 0.0f);
    EXPECT_EQ(unit.mTransform.mScale, 1.0f);

    unit.Draw(0);
    unit.DrawPoints();
    unit.Move(&mWorld);
    unit.SetColor(1.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ(unit.mState, EUNITSTATE_NONE);
    EXPECT_EQ(unit.mTransform.mPosition.x, 0.0f);

    const float* color = unit.GetColor();
    // Compares addresses: without a shape GetColor hands out the global array itself, not a copy.
    EXPECT_EQ(color, gDefaultColor);
    EXPECT_FLOAT_EQ(color[0], 0.7f);
    EXPECT_FLOAT_EQ(color[1], 0.7f);
    EXPECT_FLOAT_EQ(color[2], 0.7f);
    EXPECT_FLOAT_EQ(color[3], 1.0f);
}

TEST_F(UnitTest, KillOnlyMarksDead)
{
    CVectorUnit unit;
    unit.SetPosition(5.0f, 6.0f);
    unit.Kill();
    // A second Kill must change nothing further.
    unit.Kill();
    EXPECT_EQ(unit.mState, EUNITSTATE_DEAD);
    EXPECT_EQ(unit.mTransform.mPosition.x, 5.0f);
}

// Heading 0 points up the screen, towards smaller y, and angles grow clockwise: from (100, 100),
// 24 ahead is (100, 76) at heading 0 and (124, 100) at 90. A negative distance gives the point
// behind.
TEST_F(UnitTest, PointAheadFollowsTheHeading)
{
    struct Case {
        float heading;
        float d;
        float x;
        float y;
    };
    const Case cases[] = {
        {0.0f, 24.0f, 100.0f, 76.0f},
        {90.0f, 24.0f, 124.0f, 100.0f},
        {0.0f, -24.0f, 100.0f, 124.0f},
        {180.0f, 10.0f, 100.0f, 110.0f},
        {270.0f, 10.0f, 90.0f, 100.0f},
    };
    for (const Case& c : cases) {
        CVectorUnit unit;
        unit.SetPosition(100.0f, 100.0f);
        unit.Rotate(c.heading);
        CVector2 out = {0.0f, 0.0f};
        unit.PointAhead(c.d, out);
        EXPECT_NEAR(out.x, c.x, 1e-4) << "heading " << c.heading << " d " << c.d;
        EXPECT_NEAR(out.y, c.y, 1e-4) << "heading " << c.heading << " d " << c.d;
    }
}

TEST_F(UnitTest, DistanceIsSymmetric)
{
    CVectorUnit a;
    CVectorUnit b;
    b.SetPosition(3.0f, 4.0f);
    EXPECT_FLOAT_EQ(a.Distance(b), 5.0f);
    EXPECT_FLOAT_EQ(b.Distance(a), 5.0f);
    // Takes b from (3, 4) to (-3, -4), so negative differences must give 5 as well.
    b.MoveX(-6.0f);
    b.MoveY(-8.0f);
    EXPECT_FLOAT_EQ(a.Distance(b), 5.0f);
}

TEST_F(UnitTest, ColourCallsGoToTheSharedShape)
{
    CVectorShape shape;
    shape.SetColor(0.1f, 0.2f, 0.3f, 0.4f);
    CVectorUnit a;
    CVectorUnit b;
    a.mShape = &shape;
    b.mShape = &shape;
    // The unit has no colour of its own; it returns the shape's array, which is why a change made
    // through a shows in b.
    EXPECT_EQ(a.GetColor(), shape.mColor);

    a.SetColor(0.5f, 0.6f, 0.7f, 0.8f);
    EXPECT_FLOAT_EQ(b.GetColor()[0], 0.5f);
    EXPECT_FLOAT_EQ(b.GetColor()[3], 0.8f);

    static const float yellow[4] = {1.0f, 1.0f, 0.2f, 1.0f};
    b.SetShapeColor(yellow, 0.25f);
    // The shape keeps the pointer it is given, so the array must outlive its use; here it is
    // static.
    EXPECT_EQ(shape.mDrawColor, yellow);
    EXPECT_FLOAT_EQ(shape.mAlpha, 0.25f);
}

TEST_F(UnitTest, WorldStartsWithTheGameValues)
{
    CGameWorld world;
    EXPECT_FLOAT_EQ(world.mEnemySpeed, 2.2f);
    EXPECT_EQ(world.mPlayers, nullptr);
    EXPECT_EQ(world.mPlayerCount, 0);
    EXPECT_EQ(world.mBaits, nullptr);
    EXPECT_EQ(world.mFireRequest, nullptr);
    EXPECT_EQ(world.mFireCooldown, 25);
    EXPECT_EQ(world.mBaitsChanged, 0);
}

// The sweep cancels the request of every unit it deletes: only the unit
// that asked drops it.
TEST_F(UnitTest, FireRequestIsDroppedOnlyForItsOwnEnemy)
{
    // Both enemies have the same kind, so only their addresses can tell them apart.
    CEnemyUnit asker(2);
    CEnemyUnit other(2);
    mWorld.mFireRequest = &asker;
    mWorld.CancelFireRequest(&other);
    EXPECT_EQ(mWorld.mFireRequest, &asker);
    mWorld.CancelFireRequest(&asker);
    EXPECT_EQ(mWorld.mFireRequest, nullptr);
    // Cancelling with no request pending leaves the pointer null.
    mWorld.CancelFireRequest(&asker);
    EXPECT_EQ(mWorld.mFireRequest, nullptr);
}
