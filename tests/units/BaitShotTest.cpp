/*
 * Tests for the starting values of CBaitUnit and CVectorShot and for what one Move does to them.
 * Each case sets the fields of a new unit directly, moves it once in the fixture's world and
 * compares the outcome. For the bait, Move advances a phase and turns it into a scale; for the
 * shot, it advances the position and sets the dead state outside the field.
 */
#include "UnitTestWorld.h"

#include "game/CBaitUnit.h"
#include "game/CVectorShot.h"

#include <cmath>

// The bait draws its phase, then its step, and starts free.
TEST_F(UnitTest, BaitStartsWithRandomPhaseAndStep)
{
    PlatformSeedRand(77);
    CRandom random;
    float phase = random.GetFloat(0.0f, 360.0f);
    float step = random.GetFloat(45.0f, 50.0f);
    // Seeding again makes the constructor draw the same two numbers. Another draw ahead of them,
    // or a swapped order, would change the values, and they are compared exactly.
    PlatformSeedRand(77);
    CBaitUnit bait;
    EXPECT_EQ(bait.mPhase, phase);
    EXPECT_EQ(bait.mPhaseStep, step);
    EXPECT_EQ(bait.mState, EUNITSTATE_BAIT_FREE);
}

TEST_F(UnitTest, BaitPulse)
{
    struct Case {
        float phase;
        float step;
        float wantPhase;
    };
    // The step is added first, and a full turn is taken off only above 360: 350 + 45 = 395 becomes
    // 35.
    const Case cases[] = {
        {350.0f, 45.0f, 35.0f},
        {315.0f, 45.0f, 360.0f}, // exactly 360 stays
        {0.0f, 45.0f, 45.0f},
        {359.0f, 50.0f, 49.0f},
    };
    for (const Case& c : cases) {
        CBaitUnit bait;
        bait.mPhase = c.phase;
        bait.mPhaseStep = c.step;
        bait.Move(&mWorld);
        EXPECT_NEAR(bait.mPhase, c.wantPhase, 1e-4) << "phase " << c.phase;
        // The phase is in degrees, and 57.29577951 degrees make one radian. The sine is divided by
        // 13 and added to 1, so a phase of 35 gives 1 + 0.5736 / 13, about 1.0441.
        double want = std::sin(c.wantPhase / 57.29577951) / 13.0 + 1.0;
        EXPECT_NEAR(bait.mTransform.mScale, want, 1e-6) << "phase " << c.phase;
    }

    CBaitUnit bait;
    bait.mPhase = 350.0f;
    bait.mPhaseStep = 45.0f;
    bait.Move(&mWorld);
    EXPECT_NEAR(bait.mTransform.mScale, 1.0441, 1e-4);

    // The scale stays within one thirteenth of 1. The phase stays above 0 because the turn is
    // taken off only when the sum exceeds 360, which leaves a positive rest.
    for (int frame = 0; frame < 1000; frame++) {
        bait.Move(&mWorld);
        EXPECT_GE(bait.mTransform.mScale, 12.0f / 13.0f - 1e-6f);
        EXPECT_LE(bait.mTransform.mScale, 14.0f / 13.0f + 1e-6f);
        EXPECT_GT(bait.mPhase, 0.0f);
        EXPECT_LE(bait.mPhase, 360.0f);
    }
}

// A shot moves its velocity times gScale; on the edge it lives on, beyond
// it it is dead.
TEST_F(UnitTest, ShotFlight)
{
    struct Case {
        float scale;
        float x, y, vx, vy;
        float wantX, wantY;
        bool dead;
    };
    // The edges lie at 0 and 800 across and at 0 and 600 down. From 780 a step of 20 lands on 800
    // and the shot lives; from 781 it lands on 801 and dies. The dead shot keeps its position
    // outside, as the last case shows on both axes.
    const Case cases[] = {
        {1.0f, 100.0f, 100.0f, 20.0f, 0.0f, 120.0f, 100.0f, false},
        {0.5f, 100.0f, 100.0f, 20.0f, 0.0f, 110.0f, 100.0f, false},
        {1.0f, 780.0f, 100.0f, 20.0f, 0.0f, 800.0f, 100.0f, false},
        {1.0f, 781.0f, 100.0f, 20.0f, 0.0f, 801.0f, 100.0f, true},
        {1.0f, 100.0f, 8.0f, 0.0f, -8.0f, 100.0f, 0.0f, false},
        {1.0f, 100.0f, 7.0f, 0.0f, -8.0f, 100.0f, -1.0f, true},
        {1.0f, 100.0f, 590.0f, 0.0f, 10.0f, 100.0f, 600.0f, false},
        {1.0f, 10.0f, 590.0f, -20.0f, 20.0f, -10.0f, 610.0f, true},
    };
    for (const Case& c : cases) {
        // gScale is global, so every case sets its own value before moving: at 0.5 a velocity of
        // 20 moves the shot by 10.
        gScale = c.scale;
        CVectorShot shot;
        shot.SetPosition(c.x, c.y);
        shot.mVelocity = CVector2{c.vx, c.vy};
        shot.Move(&mWorld);
        EXPECT_FLOAT_EQ(shot.mTransform.mPosition.x, c.wantX);
        EXPECT_FLOAT_EQ(shot.mTransform.mPosition.y, c.wantY);
        EXPECT_EQ(shot.mState, c.dead ? EUNITSTATE_DEAD : EUNITSTATE_NONE) << c.x << "," << c.y;
    }
}

// The shot's colour is its own; as a shapeless unit it explodes grey.
TEST_F(UnitTest, ShotColour)
{
    CVectorShot shot;
    EXPECT_EQ(shot.mOwner, 0);
    for (float part : shot.mColor) {
        EXPECT_EQ(part, 1.0f);
    }
    // Red differs from the starting colour, which shows that SetColor reaches mColor while
    // GetColor still returns gDefaultColor.
    shot.SetColor(1.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ(shot.mColor[1], 0.0f);
    EXPECT_EQ(shot.mShape, nullptr);
    EXPECT_EQ(shot.GetColor(), gDefaultColor);
}
