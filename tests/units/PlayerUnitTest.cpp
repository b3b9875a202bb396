#include "UnitTestWorld.h"

#include "game/CPlayerUnit.h"

#include <cmath>

namespace {

// Counts the draws the ship makes of itself.
class CountingPlayer : public CPlayerUnit
{
public:
    void Draw(int frozen) override
    {
        mDraws++;
        CPlayerUnit::Draw(frozen);
    }
    int mDraws = 0;
};

} // namespace

// Thrust from standstill up to the top speed, then friction down to exactly
// zero; reverse to the negative top speed.
TEST_F(UnitTest, PlayerSpeedTable)
{
    struct Case {
        float scale;
        float max;
        float acc;
        float friction;
    };
    const Case cases[] = {{1.0f, 8.0f, 0.4f, 0.05f}, {0.5f, 4.0f, 0.2f, 0.025f}};
    for (const Case& c : cases) {
        gScale = c.scale;
        CPlayerUnit ship;
        ship.mUp = true;
        for (int frame = 1; frame <= 25; frame++) {
            ship.UpdateSpeed();
            float want = std::fmin(frame * c.acc, c.max);
            EXPECT_NEAR(ship.mSpeed, want, 1e-4) << "scale " << c.scale << " frame " << frame;
            if (frame >= 20) {
                EXPECT_EQ(ship.mSpeed, c.max) << "scale " << c.scale << " frame " << frame;
            }
        }
        ship.mUp = false;
        int frames = 0;
        float last = ship.mSpeed;
        while (ship.mSpeed != 0.0f && frames < 1000) {
            ship.UpdateSpeed();
            EXPECT_NEAR(last - ship.mSpeed, c.friction, 1e-4);
            last = ship.mSpeed;
            frames++;
        }
        EXPECT_EQ(ship.mSpeed, 0.0f);
        EXPECT_NEAR(frames, 160, 1) << "scale " << c.scale;
        ship.UpdateSpeed();
        EXPECT_EQ(ship.mSpeed, 0.0f);

        ship.mDown = true;
        for (int frame = 0; frame < 25; frame++) {
            ship.UpdateSpeed();
        }
        EXPECT_EQ(ship.mSpeed, -c.max);
        ship.mDown = false;
        for (int frame = 0; frame < 200; frame++) {
            ship.UpdateSpeed();
        }
        EXPECT_EQ(ship.mSpeed, 0.0f);
    }
}

// A ship that would leave the field stays put and bounces back at half its
// speed; a position exactly on the edge is inside.
TEST_F(UnitTest, PlayerBouncesAtTheEdge)
{
    struct Case {
        float heading;
        float x;
        float y;
        float wantX;
        float wantY;
        float wantSpeed; // at the end of the frame, no key held
    };
    const Case cases[] = {
        {90.0f, 795.0f, 300.0f, 795.0f, 300.0f, -3.95f},
        {90.0f, 792.0f, 300.0f, 800.0f, 300.0f, 7.95f},
        {0.0f, 400.0f, 7.0f, 400.0f, 7.0f, -3.95f},
        {0.0f, 400.0f, 8.0f, 400.0f, 0.0f, 7.95f},
        {180.0f, 400.0f, 593.0f, 400.0f, 593.0f, -3.95f},
        {270.0f, 8.0f, 300.0f, 0.0f, 300.0f, 7.95f},
    };
    for (const Case& c : cases) {
        CPlayerUnit ship;
        ship.mState = EUNITSTATE_PLAYER_ALIVE;
        ship.Rotate(c.heading);
        ship.SetPosition(c.x, c.y);
        ship.mSpeed = 8.0f;
        ship.Move(&mWorld);
        EXPECT_NEAR(ship.mTransform.mPosition.x, c.wantX, 1e-3) << "case x " << c.x << " y " << c.y;
        EXPECT_NEAR(ship.mTransform.mPosition.y, c.wantY, 1e-3) << "case x " << c.x << " y " << c.y;
        EXPECT_NEAR(ship.mSpeed, c.wantSpeed, 1e-5) << "case x " << c.x << " y " << c.y;
    }
}

TEST_F(UnitTest, PlayerIsPlacedAtItsStartPoint)
{
    const float wantX[2] = {600.0f, 200.0f};
    for (int index = 0; index < 2; index++) {
        CPlayerUnit ship;
        ship.mPlayerIndex = index;
        ship.Rotate(30.0f);
        EXPECT_EQ(ship.mState, EUNITSTATE_PLAYER_PLACE);
        ship.Move(&mWorld);
        EXPECT_EQ(ship.mState, EUNITSTATE_PLAYER_ALIVE);
        EXPECT_EQ(ship.mTransform.mPosition.x, wantX[index]);
        EXPECT_EQ(ship.mTransform.mPosition.y, 300.0f);
        EXPECT_EQ(ship.mTransform.mAngle, 30.0f);
    }
}

// While waiting only the counter runs; at 0 the ship is placed, cleared and
// drawn once by that same Move, keeping its heading.
TEST_F(UnitTest, PlayerRespawn)
{
    CountingPlayer ship;
    ship.mState = EUNITSTATE_PLAYER_ALIVE;
    ship.SetPosition(50.0f, 60.0f);
    ship.Rotate(45.0f);
    ship.mSpeed = 5.0f;
    ship.mVelocity = CVector2{1.0f, 2.0f};
    ship.mRespawnCounter = 3;
    ship.mLeft = ship.mUp = true;

    ship.Move(&mWorld);
    ship.Move(&mWorld);
    EXPECT_EQ(ship.mRespawnCounter, 1);
    EXPECT_EQ(ship.mTransform.mPosition.x, 50.0f);
    EXPECT_EQ(ship.mTransform.mAngle, 45.0f);
    EXPECT_EQ(ship.mSpeed, 5.0f);
    EXPECT_EQ(ship.mDraws, 0);

    ship.Move(&mWorld);
    EXPECT_EQ(ship.mRespawnCounter, 0);
    EXPECT_EQ(ship.mState, EUNITSTATE_PLAYER_ALIVE);
    EXPECT_EQ(ship.mTransform.mPosition.x, 600.0f);
    EXPECT_EQ(ship.mTransform.mPosition.y, 300.0f);
    EXPECT_EQ(ship.mTransform.mAngle, 45.0f);
    EXPECT_EQ(ship.mSpeed, 0.0f);
    EXPECT_EQ(ship.mVelocity.x, 0.0f);
    EXPECT_EQ(ship.mVelocity.y, 0.0f);
    EXPECT_FALSE(ship.mLeft || ship.mRight || ship.mUp || ship.mDown);
    EXPECT_EQ(ship.mDraws, 1);

    // The held keys were cleared: nothing happens until they are pressed again.
    ship.Move(&mWorld);
    EXPECT_EQ(ship.mTransform.mAngle, 45.0f);
    EXPECT_EQ(ship.mSpeed, 0.0f);
}

// A fresh press turns 0.945, 0.99225, ... degrees a frame; the factor passes
// 6.0 in the 39th frame and then stays.
TEST_F(UnitTest, PlayerTurnRateGrows)
{
    CPlayerUnit ship;
    ship.mState = EUNITSTATE_PLAYER_ALIVE;
    ship.SetPosition(400.0f, 300.0f);
    ship.mLeft = true;
    double want = 0.9;
    float heading = 0.0f;
    for (int frame = 1; frame <= 45; frame++) {
        ship.Move(&mWorld);
        if (want < 6.0) {
            want *= 1.05;
        }
        EXPECT_NEAR(ship.mTurnFactor, want, 1e-4) << "frame " << frame;
        heading = std::fmod(heading + (float)want, 360.0f);
        EXPECT_NEAR(ship.mTransform.mAngle, heading, 1e-2) << "frame " << frame;
        if (frame == 1) {
            EXPECT_NEAR(ship.mTurnFactor, 0.945f, 1e-6);
        }
        if (frame == 2) {
            EXPECT_NEAR(ship.mTurnFactor, 0.99225f, 1e-6);
        }
        if (frame == 38) {
            EXPECT_LT(ship.mTurnFactor, 6.0f);
        }
        if (frame >= 39) {
            EXPECT_GT(ship.mTurnFactor, 6.0f);
            EXPECT_LT(ship.mTurnFactor, 6.3f);
        }
    }
}

// Left wins over right, thrust over reverse.
TEST_F(UnitTest, PlayerKeyPrecedence)
{
    struct Case {
        bool left, right, up, down;
        float turn;   // sign of the heading change
        float speed;  // speed after one frame
    };
    const Case cases[] = {
        {true, true, false, false, 1.0f, 0.0f},
        {false, true, false, false, -1.0f, 0.0f},
        {false, false, true, true, 0.0f, 0.4f},
        {false, false, false, true, 0.0f, -0.4f},
        {true, true, true, true, 1.0f, 0.4f},
    };
    for (const Case& c : cases) {
        CPlayerUnit ship;
        ship.mState = EUNITSTATE_PLAYER_ALIVE;
        ship.SetPosition(400.0f, 300.0f);
        ship.Rotate(180.0f);
        ship.mLeft = c.left;
        ship.mRight = c.right;
        ship.mUp = c.up;
        ship.mDown = c.down;
        ship.Move(&mWorld);
        EXPECT_NEAR(ship.mTransform.mAngle - 180.0f, c.turn * 0.945f, 1e-4);
        EXPECT_NEAR(ship.mSpeed, c.speed, 1e-6);
    }
}

// The movement of a frame uses the speed and heading of the previous
// frame's steering.
TEST_F(UnitTest, PlayerMovesWithLastFramesSpeed)
{
    CPlayerUnit ship;
    ship.mState = EUNITSTATE_PLAYER_ALIVE;
    ship.SetPosition(400.0f, 300.0f);
    ship.Rotate(90.0f);
    ship.mUp = true;
    ship.Move(&mWorld);
    EXPECT_FLOAT_EQ(ship.mTransform.mPosition.x, 400.0f);
    ship.Move(&mWorld);
    EXPECT_NEAR(ship.mTransform.mPosition.x, 400.4f, 1e-4);
    EXPECT_NEAR(ship.mVelocity.x, 0.4f, 1e-6);
    ship.Move(&mWorld);
    EXPECT_NEAR(ship.mTransform.mPosition.x, 401.2f, 1e-4);
}
