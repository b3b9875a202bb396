#include "UnitTestWorld.h"

#include "game/CBaitUnit.h"
#include "game/CEnemyUnit.h"
#include "game/CPlayerUnit.h"

#include <cmath>
#include <list>
#include <vector>

namespace {

const double kDeg = 57.29577951;

// A world with two players and ten baits in a row; the first player is in
// play at (400, 300), the second at (100, 500).
class EnemyTest : public UnitTest
{
protected:
    void SetUp() override
    {
        UnitTest::SetUp();
        mPlayers[0].mState = EUNITSTATE_PLAYER_ALIVE;
        mPlayers[0].SetPosition(400.0f, 300.0f);
        mPlayers[1].mState = EUNITSTATE_PLAYER_ALIVE;
        mPlayers[1].SetPosition(100.0f, 500.0f);
        mWorld.mPlayers = mPlayers;
        mWorld.mPlayerCount = 1;
        for (int i = 0; i < 10; i++) {
            mBaits[i].SetPosition(300.0f + 20.0f * i, 250.0f);
            mBaitList.push_back(&mBaits[i]);
        }
        mWorld.mBaits = &mBaitList;
    }

    void SetBaitStates(int state)
    {
        for (CBaitUnit& bait : mBaits) {
            bait.mState = state;
        }
    }

    CPlayerUnit mPlayers[2];
    CBaitUnit mBaits[10];
    std::list<CVectorUnit*> mBaitList;
};

// Places target at the bearing b (a heading) from the enemy, 50 away.
void AimAt(CEnemyUnit& enemy, float bearing)
{
    double a = bearing / kDeg;
    enemy.mTargetX = enemy.mTransform.mPosition.x + (float)(50.0 * std::sin(a));
    enemy.mTargetY = enemy.mTransform.mPosition.y - (float)(50.0 * std::cos(a));
}

// An enemy that only steers: no speed, no behaviour.
CEnemyUnit SteeringEnemy(float heading)
{
    CEnemyUnit enemy(0);
    enemy.mState = EUNITSTATE_NONE;
    enemy.mSpeedMode = 0;
    enemy.SetPosition(100.0f, 100.0f);
    enemy.Rotate(heading);
    return enemy;
}

} // namespace

// The steering turns toward the target by at most 2 x turn factor, the
// way AngleDiff gives (the long way when the bearing is more than half a
// turn below the heading); avoidance turns the other way.
TEST_F(EnemyTest, SteeringTable)
{
    struct Case {
        float heading;
        float targetX;
        float targetY;
        bool avoid;
        float turnFactor;
        float wantHeading;
    };
    const Case cases[] = {
        {0.0f, 100.0f, 50.0f, false, 1.0f, 0.0f},    // straight ahead: d = 0
        {0.0f, 150.0f, 100.0f, false, 1.0f, 2.0f},   // to the right: d = -90, counter-clockwise
        {0.0f, 150.0f, 100.0f, true, 1.0f, 358.0f},  // avoiding: clockwise instead
        {0.0f, 100.0f, 50.0f, true, 1.0f, 0.0f},     // avoiding, d = 0: no turn
        {0.0f, 50.0f, 100.0f, false, 0.3f, 359.4f},  // to the left: d = 90, clockwise
        {0.0f, 150.0f, 100.0f, false, 0.6f, 1.2f},
    };
    for (const Case& c : cases) {
        CEnemyUnit enemy = SteeringEnemy(c.heading);
        enemy.mTargetX = c.targetX;
        enemy.mTargetY = c.targetY;
        enemy.mTurnFactor = c.turnFactor;
        if (c.avoid) {
            enemy.mState = EUNITSTATE_ENEMY_AVOID;
        }
        enemy.Move(&mWorld);
        EXPECT_NEAR(enemy.mTransform.mAngle, c.wantHeading, 1e-3)
            << "target " << c.targetX << "," << c.targetY << " avoid " << c.avoid;
    }

    struct BearingCase {
        float heading;
        float bearing;
        bool avoid;
        float wantHeading;
    };
    const BearingCase bearings[] = {
        {350.0f, 10.0f, false, 348.0f},  // d = 340: clockwise, the long way
        {10.0f, 350.0f, false, 8.0f},    // d = 20: clockwise, the short way
        {0.0f, 1.0f, false, 1.0f},       // within reach: faces the target
        {10.0f, 11.5f, true, 8.5f},      // within reach, avoiding: turns away by d
    };
    for (const BearingCase& c : bearings) {
        CEnemyUnit enemy = SteeringEnemy(c.heading);
        AimAt(enemy, c.bearing);
        if (c.avoid) {
            enemy.mState = EUNITSTATE_ENEMY_AVOID;
        }
        enemy.Move(&mWorld);
        EXPECT_NEAR(enemy.mTransform.mAngle, c.wantHeading, 1e-3)
            << "heading " << c.heading << " bearing " << c.bearing;
    }
}

// From 350 to a target at the bearing 10 the enemy turns clockwise all the
// way round: 340 degrees, 170 frames at turn factor 1.
TEST_F(EnemyTest, SteeringTakesTheLongWayRound)
{
    CEnemyUnit enemy = SteeringEnemy(350.0f);
    AimAt(enemy, 10.0f);
    for (int frame = 1; frame <= 169; frame++) {
        enemy.Move(&mWorld);
    }
    EXPECT_NEAR(enemy.mTransform.mAngle, 12.0f, 1e-2);
    enemy.Move(&mWorld);
    EXPECT_NEAR(enemy.mTransform.mAngle, 10.0f, 1e-2);
    enemy.Move(&mWorld);
    EXPECT_NEAR(enemy.mTransform.mAngle, 10.0f, 1e-2);
}

// Velocity follows the heading after steering and moves the enemy in the
// next frame, scaled by gScale and the kind's speed factor.
TEST_F(EnemyTest, MovementUsesLastFramesVelocity)
{
    struct Case {
        float scale;
        float speedFactor;
        int speedMode;
    };
    // Accelerating, the velocity still takes the speed from before this
    // frame's step.
    const Case cases[] = {{1.0f, 1.0f, 0}, {0.5f, 1.0f, 0}, {1.0f, 1.25f, 0}, {1.0f, 1.0f, 1}};
    for (const Case& c : cases) {
        gScale = c.scale;
        CEnemyUnit enemy = SteeringEnemy(90.0f);
        enemy.mSpeed = 2.0f;
        enemy.mSpeedFactor = c.speedFactor;
        enemy.mSpeedMode = c.speedMode;
        AimAt(enemy, 90.0f);
        enemy.Move(&mWorld);
        EXPECT_NEAR(enemy.mTransform.mPosition.x, 100.0f, 1e-4);
        EXPECT_NEAR(enemy.mVelocity.x, 2.0f * c.speedFactor, 1e-4) << "speed mode " << c.speedMode;
        EXPECT_NEAR(enemy.mSpeed, c.speedMode == 1 ? 2.02f : 2.0f, 1e-5);
        enemy.Move(&mWorld);
        EXPECT_NEAR(enemy.mTransform.mPosition.x, 100.0f + 2.0f * c.speedFactor * c.scale, 1e-4);
    }
}

// The behaviour sees the distance to the target point from before this
// frame's movement: a wanderer 4 short of its point ends the wander although
// the step carries it 14 away, one 14 away goes on although it lands within 4.
TEST_F(EnemyTest, BehaviourSeesTheDistanceBeforeTheStep)
{
    struct Case {
        float y;
        float velocityY;
        int wantState;
    };
    const Case cases[] = {
        {104.0f, 10.0f, EUNITSTATE_ENEMY_CHOOSE},
        {114.0f, -10.0f, EUNITSTATE_ENEMY_WANDER},
    };
    for (const Case& c : cases) {
        CEnemyUnit enemy(1);
        enemy.mState = EUNITSTATE_ENEMY_WANDER;
        enemy.mTimer = 50;
        enemy.mSpeedMode = 0;
        enemy.SetPosition(100.0f, c.y);
        enemy.mVelocity = CVector2{0.0f, c.velocityY};
        enemy.mTargetX = 100.0f;
        enemy.mTargetY = 100.0f;
        enemy.Move(&mWorld);
        EXPECT_EQ(enemy.mTransform.mPosition.y, c.y + c.velocityY);
        EXPECT_EQ(enemy.mState, c.wantState) << "from y " << c.y;
    }
}

// Acceleration reaches the world's speed of 2.2 in the 111th frame; braking
// stops at 0.8.
TEST_F(EnemyTest, SpeedBuildUpAndBraking)
{
    CEnemyUnit enemy(0);
    for (int frame = 1; frame <= 110; frame++) {
        enemy.UpdateSpeed(&mWorld);
    }
    EXPECT_LT(enemy.mSpeed, 2.2f);
    EXPECT_EQ(enemy.mSpeedMode, 1);
    enemy.UpdateSpeed(&mWorld);
    EXPECT_EQ(enemy.mSpeed, 2.2f);
    EXPECT_EQ(enemy.mSpeedMode, 0);
    enemy.UpdateSpeed(&mWorld);
    EXPECT_EQ(enemy.mSpeed, 2.2f);

    enemy.mSpeedMode = 2;
    int frames = 0;
    while (enemy.mSpeedMode == 2 && frames < 1000) {
        enemy.UpdateSpeed(&mWorld);
        frames++;
    }
    EXPECT_EQ(enemy.mSpeed, 0.8f);
    EXPECT_NEAR(frames, 70, 1);
}

// Every start of the cyclic search: the first free bait from the start on
// is claimed; a start of n probes from the first bait.
TEST_F(EnemyTest, FindBaitForEveryStart)
{
    struct Case {
        std::vector<int> freeBaits;
        int start;
        int want; // -1: none
    };
    std::vector<Case> cases;
    for (int start = 0; start <= 10; start++) {
        cases.push_back({{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, start, start % 10});
        cases.push_back({{9}, start, 9});
        cases.push_back({{2, 7}, start, (start % 10) <= 2 || start > 7 ? 2 : 7});
        cases.push_back({{}, start, -1});
    }
    for (const Case& c : cases) {
        SetBaitStates(EUNITSTATE_BAIT_CLAIMED);
        for (int i : c.freeBaits) {
            mBaits[i].mState = EUNITSTATE_BAIT_FREE;
        }
        CEnemyUnit enemy(0);
        enemy.mCounter = 7;
        SeedForInt(0, 10, c.start);
        enemy.FindBait(&mWorld);
        int claimed = 0;
        for (int i = 0; i < 10; i++) {
            bool wasFree = false;
            for (int f : c.freeBaits) {
                wasFree = wasFree || f == i;
            }
            if (i == c.want) {
                EXPECT_EQ(mBaits[i].mState, EUNITSTATE_BAIT_CLAIMED);
            } else {
                EXPECT_EQ(mBaits[i].mState, wasFree ? EUNITSTATE_BAIT_FREE : EUNITSTATE_BAIT_CLAIMED);
            }
            claimed += wasFree && mBaits[i].mState == EUNITSTATE_BAIT_CLAIMED;
        }
        if (c.want >= 0) {
            EXPECT_EQ(claimed, 1);
            EXPECT_EQ(enemy.mState, EUNITSTATE_ENEMY_FETCH) << "start " << c.start;
            EXPECT_EQ(enemy.mBait, &mBaits[c.want]) << "start " << c.start;
            EXPECT_EQ(enemy.mTarget, &mBaits[c.want]);
            EXPECT_EQ(enemy.mTargetX, mBaits[c.want].mTransform.mPosition.x);
            EXPECT_EQ(enemy.mTargetY, mBaits[c.want].mTransform.mPosition.y);
            EXPECT_EQ(enemy.mCounter, 0);
            EXPECT_EQ(enemy.mCounterLimit, 500);
        } else {
            EXPECT_EQ(enemy.mState, EUNITSTATE_ENEMY_CHASE);
            EXPECT_EQ(enemy.mBait, nullptr);
            EXPECT_GE(enemy.mTimer, 100);
            EXPECT_LE(enemy.mTimer, 500);
        }
    }
}

// The fallback timer is the draw after the start, which is drawn also when
// the list is empty.
TEST_F(EnemyTest, FindBaitTimerFollowsTheStartDraw)
{
    struct Case {
        bool emptyList;
    };
    const Case cases[] = {{true}, {false}};
    for (const Case& c : cases) {
        if (c.emptyList) {
            mBaitList.clear();
        } else {
            SetBaitStates(EUNITSTATE_BAIT_CLAIMED);
        }
        int n = (int)mBaitList.size();
        PlatformSeedRand(12);
        CRandom random;
        random.GetInt(0, n);
        int timer = random.GetInt(100, 500);
        PlatformSeedRand(12);
        ASSERT_NE(CRandom().GetInt(100, 500), timer);

        PlatformSeedRand(12);
        CEnemyUnit enemy(0);
        enemy.FindBait(&mWorld);
        EXPECT_EQ(enemy.mState, EUNITSTATE_ENEMY_CHASE);
        EXPECT_EQ(enemy.mTimer, timer) << n << " baits";
    }
}

TEST_F(EnemyTest, FindBaitWithoutBaitsChases)
{
    mBaitList.clear();
    for (int round = 0; round < 50; round++) {
        CEnemyUnit enemy(3);
        enemy.FindBait(&mWorld);
        EXPECT_EQ(enemy.mState, EUNITSTATE_ENEMY_CHASE);
        EXPECT_GE(enemy.mTimer, 100);
        EXPECT_LE(enemy.mTimer, 500);
    }
}

// The choice of each kind sets its speed, speed mode and turn factors.
TEST_F(EnemyTest, EachKindsChoice)
{
    struct Case {
        int kind;
        bool baitFree;
        int wantState;
        float turnFactor;
        float speedFactor;
        float speed;
        int speedMode;
    };
    const Case cases[] = {
        {0, true, EUNITSTATE_ENEMY_FETCH, 1.0f, 1.0f, 0.0f, 1},
        {0, false, EUNITSTATE_ENEMY_CHASE, 1.0f, 1.0f, 0.0f, 1},
        {2, true, EUNITSTATE_ENEMY_FETCH, 0.3f, 1.0f, 2.0f, 0},
        {2, false, EUNITSTATE_ENEMY_CHASE, 0.3f, 1.0f, 2.0f, 0},
        {3, true, EUNITSTATE_ENEMY_FETCH, 0.8f, 1.25f, 0.0f, 1},
        {3, false, EUNITSTATE_ENEMY_CHASE, 0.8f, 1.25f, 0.0f, 1},
    };
    for (const Case& c : cases) {
        SetBaitStates(c.baitFree ? EUNITSTATE_BAIT_FREE : EUNITSTATE_BAIT_CLAIMED);
        CEnemyUnit enemy(c.kind);
        enemy.mTurnFactor = 5.0f;
        enemy.Think(&mWorld, 0.0f, 0.0f);
        EXPECT_EQ(enemy.mState, c.wantState) << "kind " << c.kind;
        EXPECT_FLOAT_EQ(enemy.mTurnFactor, c.turnFactor) << "kind " << c.kind;
        EXPECT_FLOAT_EQ(enemy.mSpeedFactor, c.speedFactor) << "kind " << c.kind;
        EXPECT_FLOAT_EQ(enemy.mSpeed, c.speed) << "kind " << c.kind;
        EXPECT_EQ(enemy.mSpeedMode, c.speedMode) << "kind " << c.kind;
    }

    // Kind 1: one in ten chases, the rest wander to a point on the inner
    // ellipse for 100 to 150 frames; both fly at 6.0 with turn factor 0.6.
    struct FastCase {
        float from;
        float to;
        int wantState;
    };
    const FastCase fast[] = {{0.0f, 0.99f, EUNITSTATE_ENEMY_CHASE}, {1.0f, 10.0f, EUNITSTATE_ENEMY_WANDER}};
    for (const FastCase& c : fast) {
        CEnemyUnit enemy(1);
        SeedForFloat(0.0f, 10.0f, c.from, c.to);
        enemy.Think(&mWorld, 0.0f, 0.0f);
        EXPECT_EQ(enemy.mState, c.wantState);
        EXPECT_FLOAT_EQ(enemy.mSpeed, 6.0f);
        EXPECT_EQ(enemy.mSpeedMode, 0);
        EXPECT_FLOAT_EQ(enemy.mTurnFactor, 0.6f);
        EXPECT_EQ(enemy.mBait, nullptr);
        if (c.wantState == EUNITSTATE_ENEMY_WANDER) {
            EXPECT_GE(enemy.mTimer, 100);
            EXPECT_LE(enemy.mTimer, 150);
            float ex = (enemy.mTargetX - 400.0f) / 200.0f;
            float ey = (enemy.mTargetY - 300.0f) / 150.0f;
            EXPECT_NEAR(ex * ex + ey * ey, 1.0f, 1e-4);
        }
    }

    // The wander's draws: the choice, then the timer, then the point's angle.
    PlatformSeedRand(5);
    CRandom random;
    ASSERT_GE(random.GetFloat(0.0f, 10.0f), 1.0f);
    int timer = random.GetInt(100, 150);
    double a = random.GetFloat(0.0f, 360.0f) / kDeg;
    PlatformSeedRand(5);
    CEnemyUnit wanderer(1);
    wanderer.Think(&mWorld, 0.0f, 0.0f);
    ASSERT_EQ(wanderer.mState, EUNITSTATE_ENEMY_WANDER);
    EXPECT_EQ(wanderer.mTimer, timer);
    EXPECT_NEAR(wanderer.mTargetX, 400.0 + std::sin(a) * 200.0, 1e-3);
    EXPECT_NEAR(wanderer.mTargetY, 300.0 + std::cos(a) * 150.0, 1e-3);

    CEnemyUnit unknown(7);
    unknown.Think(&mWorld, 0.0f, 0.0f);
    EXPECT_EQ(unknown.mState, EUNITSTATE_ENEMY_CHOOSE);
}

// Wander points lie inside the field, escape points outside it.
TEST_F(EnemyTest, WanderAndEscapePoints)
{
    CEnemyUnit enemy(0);
    for (int i = 0; i < 2000; i++) {
        float x = 0.0f;
        float y = 0.0f;
        enemy.PickWanderPoint(&mWorld, x, y);
        EXPECT_TRUE(mWorld.mPlayfield.Contains(x, y)) << x << "," << y;
        enemy.PickEscapePoint(&mWorld, x, y);
        EXPECT_FALSE(mWorld.mPlayfield.Contains(x, y)) << x << "," << y;
        float ex = (x - 400.0f) / 600.0f;
        float ey = (y - 300.0f) / 450.0f;
        EXPECT_NEAR(ex * ex + ey * ey, 1.0f, 1e-4);
    }
}

// At a known angle: x from the sine, y from the cosine, each scaled by its
// own half-size of the field.
TEST_F(EnemyTest, WanderAndEscapePointsAtKnownAngles)
{
    struct Case {
        float angle;
        bool escape;
        float wantX;
        float wantY;
    };
    const Case cases[] = {
        {30.0f, false, 500.0f, 429.9038f},
        {30.0f, true, 700.0f, 689.7114f},
        {120.0f, false, 573.2051f, 225.0f},
        {120.0f, true, 919.6152f, 75.0f},
    };
    CEnemyUnit enemy(0);
    for (const Case& c : cases) {
        SeedForFloat(0.0f, 360.0f, c.angle - 0.01f, c.angle + 0.01f);
        float x = 0.0f;
        float y = 0.0f;
        if (c.escape) {
            enemy.PickEscapePoint(&mWorld, x, y);
        } else {
            enemy.PickWanderPoint(&mWorld, x, y);
        }
        EXPECT_NEAR(x, c.wantX, 0.1) << "angle " << c.angle << " escape " << c.escape;
        EXPECT_NEAR(y, c.wantY, 0.1) << "angle " << c.angle << " escape " << c.escape;
    }
}

// Fetching: brake within 10, pick up within 5 with the target 24 x s ahead;
// pick-up within 5 of that point starts the carry toward an escape point.
TEST_F(EnemyTest, FetchPickUpAndCarry)
{
    gScale = 0.5f;
    CEnemyUnit enemy(0);
    enemy.SetPosition(400.0f, 250.0f);
    enemy.Rotate(90.0f);
    enemy.mState = EUNITSTATE_ENEMY_FETCH;
    enemy.mBait = &mBaits[0];
    enemy.mCounterLimit = 500;

    enemy.Think(&mWorld, 20.0f, 0.0f);
    EXPECT_EQ(enemy.mSpeedMode, 1);
    enemy.Think(&mWorld, 9.0f, 0.0f);
    EXPECT_EQ(enemy.mSpeedMode, 2);
    EXPECT_EQ(enemy.mState, EUNITSTATE_ENEMY_FETCH);
    enemy.mTurnFactor = 0.2f;
    enemy.Think(&mWorld, 3.0f, 4.0f); // distance exactly 5: not yet
    EXPECT_EQ(enemy.mState, EUNITSTATE_ENEMY_FETCH);
    enemy.Think(&mWorld, 3.0f, 3.9f);
    EXPECT_EQ(enemy.mState, EUNITSTATE_ENEMY_PICKUP);
    EXPECT_NEAR(enemy.mTargetX, 412.0f, 1e-4);
    EXPECT_NEAR(enemy.mTargetY, 250.0f, 1e-4);
    EXPECT_FLOAT_EQ(enemy.mTurnFactor, 1.0f);

    enemy.Think(&mWorld, 6.0f, 0.0f);
    EXPECT_EQ(enemy.mState, EUNITSTATE_ENEMY_PICKUP);
    enemy.Think(&mWorld, 4.0f, 0.0f);
    EXPECT_EQ(enemy.mState, EUNITSTATE_ENEMY_CARRY);
    EXPECT_EQ(enemy.mSpeedMode, 1);
    EXPECT_FALSE(mWorld.mPlayfield.Contains(enemy.mTargetX, enemy.mTargetY));

    // The bait is dragged 24 x s behind and its heading follows the enemy's.
    enemy.Think(&mWorld, 0.0f, 0.0f);
    EXPECT_NEAR(mBaits[0].mTransform.mPosition.x, 388.0f, 1e-4);
    EXPECT_NEAR(mBaits[0].mTransform.mPosition.y, 250.0f, 1e-4);
    EXPECT_FLOAT_EQ(mBaits[0].mTransform.mAngle, 1.0f);
}

// Turning phases while fetching: 501 normal frames, then 51 sluggish ones
// at 0.1 to 0.3, then normal again; a factor below 1 first becomes 1.
TEST_F(EnemyTest, FetchTurningPhases)
{
    CEnemyUnit enemy(2);
    enemy.mState = EUNITSTATE_ENEMY_FETCH;
    enemy.mTurnFactor = 0.3f;
    enemy.mCounterLimit = 500;
    for (int frame = 1; frame <= 500; frame++) {
        enemy.Think(&mWorld, 100.0f, 0.0f);
    }
    EXPECT_FLOAT_EQ(enemy.mTurnFactor, 0.3f);
    enemy.Think(&mWorld, 100.0f, 0.0f);
    EXPECT_FLOAT_EQ(enemy.mTurnFactor, 1.0f);
    EXPECT_EQ(enemy.mCounterLimit, 500);
    EXPECT_EQ(enemy.mCounter, 0);
    for (int frame = 1; frame <= 500; frame++) {
        enemy.Think(&mWorld, 100.0f, 0.0f);
    }
    EXPECT_FLOAT_EQ(enemy.mTurnFactor, 1.0f);
    enemy.Think(&mWorld, 100.0f, 0.0f);
    EXPECT_GE(enemy.mTurnFactor, 0.1f);
    EXPECT_LE(enemy.mTurnFactor, 0.3f);
    EXPECT_EQ(enemy.mCounterLimit, 50);
    EXPECT_FLOAT_EQ(enemy.mSavedTurnFactor, 1.0f);
    for (int frame = 1; frame <= 50; frame++) {
        enemy.Think(&mWorld, 100.0f, 0.0f);
    }
    EXPECT_LT(enemy.mTurnFactor, 1.0f);
    enemy.Think(&mWorld, 100.0f, 0.0f);
    EXPECT_FLOAT_EQ(enemy.mTurnFactor, 1.0f);
    EXPECT_EQ(enemy.mCounterLimit, 500);
}

// The frame that switches to the pick-up still counts its turning phase; at
// the phase's end the restored factor turns sluggish at once.
TEST_F(EnemyTest, PickUpFrameCountsTheTurningPhase)
{
    struct Case {
        int counter;
        int wantCounter;
        int wantLimit;
        bool sluggish;
    };
    const Case cases[] = {
        {5, 6, 500, false},
        {500, 0, 50, true},
    };
    for (const Case& c : cases) {
        PlatformSeedRand(8);
        float sluggish = CRandom().GetFloat(0.1f, 0.3f);
        PlatformSeedRand(8);
        CEnemyUnit enemy(0);
        enemy.mState = EUNITSTATE_ENEMY_FETCH;
        enemy.mTurnFactor = 0.2f;
        enemy.mCounter = c.counter;
        enemy.mCounterLimit = 500;
        enemy.Think(&mWorld, 3.0f, 0.0f);
        EXPECT_EQ(enemy.mState, EUNITSTATE_ENEMY_PICKUP);
        EXPECT_EQ(enemy.mCounter, c.wantCounter) << "counter " << c.counter;
        EXPECT_EQ(enemy.mCounterLimit, c.wantLimit) << "counter " << c.counter;
        EXPECT_FLOAT_EQ(enemy.mTurnFactor, c.sluggish ? sluggish : 1.0f) << "counter " << c.counter;
        EXPECT_FLOAT_EQ(enemy.mSavedTurnFactor, 1.0f);
    }
}

// A carrier whose bait point lies on the edge goes on; one pixel beyond,
// bait and carrier are dead and the world's flag is set.
TEST_F(EnemyTest, CarryingOffAtTheEdge)
{
    struct Case {
        float heading;
        float x;
        float y;
        bool gone;
    };
    const Case cases[] = {
        {0.0f, 400.0f, 576.0f, false},   // bait point (400, 600)
        {0.0f, 400.0f, 577.0f, true},    // (400, 601)
        {180.0f, 400.0f, 24.0f, false},  // (400, 0)
        {180.0f, 400.0f, 23.0f, true},   // (400, -1)
        {270.0f, 776.0f, 300.0f, false}, // (800, 300)
        {270.0f, 777.0f, 300.0f, true},  // (801, 300)
        {90.0f, 24.0f, 300.0f, false},   // (0, 300)
        {90.0f, 23.0f, 300.0f, true},    // (-1, 300)
    };
    for (const Case& c : cases) {
        mWorld.mBaitsChanged = 0;
        CBaitUnit bait;
        bait.mState = EUNITSTATE_BAIT_CLAIMED;
        CEnemyUnit enemy(0);
        enemy.mState = EUNITSTATE_ENEMY_CARRY;
        enemy.mBait = &bait;
        enemy.Rotate(c.heading);
        enemy.SetPosition(c.x, c.y);
        enemy.Think(&mWorld, 0.0f, 0.0f);
        EXPECT_EQ(enemy.mState, c.gone ? EUNITSTATE_DEAD : EUNITSTATE_ENEMY_CARRY) << c.x << "," << c.y;
        EXPECT_EQ(bait.mState, c.gone ? EUNITSTATE_DEAD : EUNITSTATE_BAIT_CLAIMED) << c.x << "," << c.y;
        EXPECT_EQ(mWorld.mBaitsChanged, c.gone ? 1 : 0) << c.x << "," << c.y;
        EXPECT_EQ(enemy.mBait, &bait);
    }

    CEnemyUnit empty(0);
    empty.mState = EUNITSTATE_ENEMY_CARRY;
    empty.SetPosition(400.0f, 599.0f);
    empty.Think(&mWorld, 0.0f, 0.0f);
    EXPECT_EQ(empty.mState, EUNITSTATE_ENEMY_CARRY);
}

// Kill hands a held bait back where it is; after carrying it off the field
// in the same frame it is handed back too and stays outside.
TEST_F(EnemyTest, KillFreesTheBait)
{
    CEnemyUnit carrier(0);
    carrier.mState = EUNITSTATE_ENEMY_CARRY;
    carrier.mBait = &mBaits[3];
    mBaits[3].mState = EUNITSTATE_BAIT_CLAIMED;
    carrier.SetPosition(200.0f, 200.0f);
    carrier.Think(&mWorld, 0.0f, 0.0f);
    carrier.Kill();
    EXPECT_EQ(carrier.mState, EUNITSTATE_DEAD);
    EXPECT_EQ(carrier.mBait, nullptr);
    EXPECT_EQ(mBaits[3].mState, EUNITSTATE_BAIT_FREE);
    EXPECT_NEAR(mBaits[3].mTransform.mPosition.y, 224.0f, 1e-4);

    // Another enemy may claim it there.
    SetBaitStates(EUNITSTATE_BAIT_CLAIMED);
    mBaits[3].mState = EUNITSTATE_BAIT_FREE;
    CEnemyUnit next(0);
    next.FindBait(&mWorld);
    EXPECT_EQ(next.mBait, &mBaits[3]);
    EXPECT_NEAR(next.mTargetY, 224.0f, 1e-4);

    CEnemyUnit gone(0);
    CBaitUnit bait;
    gone.mState = EUNITSTATE_ENEMY_CARRY;
    gone.mBait = &bait;
    gone.SetPosition(400.0f, 590.0f);
    gone.Think(&mWorld, 0.0f, 0.0f);
    EXPECT_EQ(bait.mState, EUNITSTATE_DEAD);
    gone.Kill();
    EXPECT_EQ(bait.mState, EUNITSTATE_BAIT_FREE);
    EXPECT_FALSE(mWorld.mPlayfield.Contains(bait.mTransform.mPosition));
}

TEST_F(EnemyTest, AlignBaitFollowsTheEnemy)
{
    struct Case {
        float enemy;
        float bait;
        float want;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 359.0f},   // aligned: d = 0 turns it by -1
        {10.0f, 0.0f, 1.0f},    // d = -10: +1
        {0.0f, 10.0f, 9.0f},    // d = 10: -1
        {0.0f, 100.0f, 9.0f},   // d = 100: -90, then -1
        {100.0f, 0.0f, 91.0f},  // d = -100: +90, then +1
        {0.0f, 90.0f, 89.0f},   // d = 90: no jump
    };
    for (const Case& c : cases) {
        CEnemyUnit enemy(0);
        CBaitUnit bait;
        enemy.mBait = &bait;
        enemy.Rotate(c.enemy);
        bait.Rotate(c.bait);
        enemy.AlignBait();
        EXPECT_NEAR(bait.mTransform.mAngle, c.want, 1e-4) << c.enemy << " / " << c.bait;
    }
}

// The chase: the player index is chosen once; nothing happens while the
// first player is not in play; kinds 0 and 3 give up when the timer runs
// out, kinds 1 and 2 never.
TEST_F(EnemyTest, Chase)
{
    struct Case {
        int kind;
        bool backToChoose;
    };
    const Case cases[] = {{0, true}, {3, true}, {1, false}, {2, false}};
    for (const Case& c : cases) {
        CEnemyUnit enemy(c.kind);
        enemy.mState = EUNITSTATE_ENEMY_CHASE;
        enemy.mTimer = 3;
        for (int frame = 0; frame < 2; frame++) {
            enemy.Think(&mWorld, 0.0f, 0.0f);
            EXPECT_EQ(enemy.mState, EUNITSTATE_ENEMY_CHASE);
        }
        EXPECT_EQ(enemy.mChaseIndex, 0);
        EXPECT_EQ(enemy.mTargetX, 400.0f);
        EXPECT_EQ(enemy.mTargetY, 300.0f);
        enemy.Think(&mWorld, 0.0f, 0.0f);
        EXPECT_EQ(enemy.mState, c.backToChoose ? EUNITSTATE_ENEMY_CHOOSE : EUNITSTATE_ENEMY_CHASE)
            << "kind " << c.kind;
    }

    mPlayers[0].mState = EUNITSTATE_PLAYER_PLACE;
    CEnemyUnit waiting(0);
    waiting.mState = EUNITSTATE_ENEMY_CHASE;
    waiting.mTimer = 1;
    waiting.mTargetX = 5.0f;
    waiting.Think(&mWorld, 0.0f, 0.0f);
    EXPECT_EQ(waiting.mState, EUNITSTATE_ENEMY_CHASE);
    EXPECT_EQ(waiting.mTimer, 1);
    EXPECT_EQ(waiting.mTargetX, 5.0f);

    // With one player the index is 0 without a draw.
    PlatformSeedRand(21);
    int next = PlatformRand();
    PlatformSeedRand(21);
    CEnemyUnit single(1);
    single.mState = EUNITSTATE_ENEMY_CHASE;
    single.Think(&mWorld, 0.0f, 0.0f);
    EXPECT_EQ(single.mChaseIndex, 0);
    EXPECT_EQ(PlatformRand(), next);

    // Two players: an enemy that chose the second follows it.
    mPlayers[0].mState = EUNITSTATE_PLAYER_ALIVE;
    mWorld.mPlayerCount = 2;
    SeedForInt(0, 1, 1);
    CEnemyUnit second(1);
    second.mState = EUNITSTATE_ENEMY_CHASE;
    second.Think(&mWorld, 0.0f, 0.0f);
    EXPECT_EQ(second.mChaseIndex, 1);
    mPlayers[1].SetPosition(120.0f, 480.0f);
    second.Think(&mWorld, 0.0f, 0.0f);
    EXPECT_EQ(second.mChaseIndex, 1);
    EXPECT_EQ(second.mTargetX, 120.0f);
    EXPECT_EQ(second.mTargetY, 480.0f);
}

// The wander ends in the frame its timer falls below 0, or when the point
// is reached.
TEST_F(EnemyTest, WanderEnds)
{
    CEnemyUnit enemy(1);
    enemy.mState = EUNITSTATE_ENEMY_WANDER;
    enemy.mTimer = 100;
    for (int frame = 1; frame <= 100; frame++) {
        enemy.Think(&mWorld, 50.0f, 0.0f);
    }
    EXPECT_EQ(enemy.mState, EUNITSTATE_ENEMY_WANDER);
    enemy.Think(&mWorld, 50.0f, 0.0f);
    EXPECT_EQ(enemy.mState, EUNITSTATE_ENEMY_CHOOSE);

    enemy.mState = EUNITSTATE_ENEMY_WANDER;
    enemy.mTimer = 100;
    enemy.Think(&mWorld, 3.0f, 3.9f);
    EXPECT_EQ(enemy.mState, EUNITSTATE_ENEMY_CHOOSE);
}

// Only a kind 2 enemy chasing inside the field and facing its target asks
// to fire, and only while the shared cool-down is 0 or less.
TEST_F(EnemyTest, FireConditions)
{
    struct Case {
        int kind;
        int state;
        float x;
        float bearing;
        int cooldown;
        bool fires;
    };
    const Case cases[] = {
        {2, EUNITSTATE_ENEMY_CHASE, 400.0f, 1.0f, 0, true},
        {2, EUNITSTATE_ENEMY_CHASE, 400.0f, 1.0f, -4, true},
        {2, EUNITSTATE_ENEMY_CHASE, 800.0f, 1.0f, 0, true},   // on the edge
        {2, EUNITSTATE_ENEMY_CHASE, 801.0f, 1.0f, 0, false},  // outside
        {2, EUNITSTATE_ENEMY_CHASE, 400.0f, 1.0f, 1, false},
        {2, EUNITSTATE_ENEMY_CHASE, 400.0f, 30.0f, 0, false}, // not facing
        {2, EUNITSTATE_ENEMY_FETCH, 400.0f, 1.0f, 0, false},
        {0, EUNITSTATE_ENEMY_CHASE, 400.0f, 1.0f, 0, false},
    };
    mPlayers[0].mState = EUNITSTATE_PLAYER_PLACE; // keep the target point
    for (const Case& c : cases) {
        mWorld.mFireRequest = nullptr;
        mWorld.mFireCooldown = c.cooldown;
        CEnemyUnit enemy(c.kind);
        enemy.mState = c.state;
        enemy.mSpeedMode = 0;
        enemy.mCounterLimit = 1000;
        enemy.SetPosition(c.x, 300.0f);
        AimAt(enemy, c.bearing);
        enemy.Move(&mWorld);
        EXPECT_EQ(mWorld.mFireRequest, c.fires ? &enemy : nullptr) << "case x " << c.x << " bearing " << c.bearing;
        EXPECT_EQ(mWorld.mFireCooldown, c.fires ? 75 : c.cooldown);
    }

    // The cool-down is shared: a second shooter in the same frame does not ask.
    mWorld.mFireRequest = nullptr;
    mWorld.mFireCooldown = 0;
    CEnemyUnit first(2);
    CEnemyUnit second(2);
    for (CEnemyUnit* enemy : {&first, &second}) {
        enemy->mState = EUNITSTATE_ENEMY_CHASE;
        enemy->mSpeedMode = 0;
        enemy->SetPosition(300.0f, 300.0f);
        AimAt(*enemy, 0.0f);
        enemy->Move(&mWorld);
    }
    EXPECT_EQ(mWorld.mFireRequest, &first);
    EXPECT_EQ(mWorld.mFireCooldown, 75);
}

// The avoid state runs no behaviour: timers and phases stand still.
TEST_F(EnemyTest, AvoidFreezesTheBehaviour)
{
    CEnemyUnit enemy(0);
    enemy.mState = EUNITSTATE_ENEMY_AVOID;
    enemy.mTimer = 10;
    enemy.mCounter = 3;
    enemy.Think(&mWorld, 1.0f, 1.0f);
    EXPECT_EQ(enemy.mState, EUNITSTATE_ENEMY_AVOID);
    EXPECT_EQ(enemy.mTimer, 10);
    EXPECT_EQ(enemy.mCounter, 3);
}

// The recorded neighbour may be deleted; the enemy never looks at it again
// (the sanitizer build would report a read of freed memory).
TEST_F(EnemyTest, DeletedTargetIsNeverTouched)
{
    const int states[] = {EUNITSTATE_ENEMY_AVOID, EUNITSTATE_ENEMY_CHOOSE, EUNITSTATE_ENEMY_CHASE,
                          EUNITSTATE_ENEMY_WANDER, EUNITSTATE_ENEMY_PICKUP};
    for (int state : states) {
        CEnemyUnit enemy(0);
        CVectorUnit* neighbour = new CEnemyUnit(1);
        enemy.SetTarget(neighbour);
        EXPECT_EQ(enemy.mTarget, neighbour);
        delete neighbour;
        enemy.mState = state;
        for (int frame = 0; frame < 20; frame++) {
            enemy.Move(&mWorld);
        }
        enemy.Kill();
    }
}
