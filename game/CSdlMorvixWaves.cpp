/*
 * Builds each wave of enemies, lays out the baits, pays the bait bonus and keeps enemies apart.
 * NextWave reads mLevel as a zero-based table index and then raises it, so afterwards it holds the
 * number of the wave just made, which AddBaitBonus and the banner use. Enemies and baits are
 * appended to the game's lists, so whoever starts afresh has to clear the old ones first.
 */
#include "game/CSdlMorvix.h"

#include "app/AppGlobals.h"
#include "game/CBaitUnit.h"
#include "game/CEnemyUnit.h"

#include <iterator>

static const int kWaveRows = 25;
static const int kRepeatFirstRow = 20;  // from wave 26 on the last five rows repeat
static const int kRepeatRows = 5;

// Enemy counts per wave, in creation order: kind 0, kind 3, kind 1, kind 2.
// The first two columns grow for two players.
static const int kWaveTable[kWaveRows][4] = {
    {2, 0, 0, 0},   {3, 0, 0, 0},   {4, 0, 0, 1},   {3, 1, 0, 0},   {4, 1, 0, 0},
    {0, 0, 5, 5},   {2, 4, 1, 0},   {4, 1, 1, 0},   {3, 2, 0, 1},   {4, 2, 2, 1},
    {0, 2, 6, 8},   {5, 2, 2, 1},   {5, 2, 2, 0},   {6, 2, 2, 1},   {6, 2, 3, 0},
    {0, 0, 8, 8},   {7, 2, 3, 2},   {7, 3, 3, 2},   {8, 3, 3, 2},   {10, 3, 3, 2},
    {0, 0, 10, 10}, {13, 2, 4, 2},  {13, 3, 4, 3},  {14, 3, 4, 4},  {16, 4, 4, 5},
};
// Turns a table column into a kind: the row {3, 1, 0, 0} makes three enemies of kind 0 and one of
// kind 3.
static const int kColumnKinds[4] = {0, 3, 1, 2};
static const int kScaledColumns = 2;

static const char* const kEnemyShapes[4] = {"enemy1", "enemy2", "enemy3", "enemy4"};
static const char* const kBaitShape = "bait";

static const int kBaitCount = 10;
// Bait offsets from the playfield's centre, bottom row first.
static const float kBaitOffsets[kBaitCount][2] = {
    {-20, -30}, {20, -30},
    {-30, -10}, {0, -10}, {30, -10},
    {-30, 10},  {0, 10},  {30, 10},
    {-20, 30},  {20, 30},
};
static const float kBaitSpacing = 2.0f;

static const float kRestartEnemySpeed = 2.2f;
static const float kEnemySpeedStep = 0.3f;
// Tested before the step is added, so the speed can end a little above it: 5.8 still grows to
// about 6.1 and then stays.
static const float kEnemySpeedLimit = 6.0f;
static const float kTwoPlayerFactor = 1.5f;
static const float kBannerStartZoom = 20.0f;
static const int kFirstBannerDelay = 50;
static const int kBannerDelay = 100;
static const int kMaxBonusPerBait = 20;
static const float kSeparation = 32.0f;

void CSdlMorvix::NextWave(bool restart)
{
    if (restart) {
        mWorld.mEnemySpeed = kRestartEnemySpeed;
        KillAllUnits(mEnemies);
        mLevel = 0;
    }
    float factor = mWorld.mPlayerCount == 2 ? kTwoPlayerFactor : 1.0f;
    // Index 24 is used as it is; 25 gives 25 % 5 + 20 = 20 and 27 gives 22.
    int row = mLevel <= kWaveRows - 1 ? mLevel : mLevel % kRepeatRows + kRepeatFirstRow;

    for (int column = 0; column < 4; column++) {
        int count = kWaveTable[row][column];
        if (column < kScaledColumns) {
            // Truncated: with two players 3 becomes 4, but 1 stays 1.
            count = (int)(count * factor);
        }
        CreateEnemies(kColumnKinds[column], count);
    }

    if (mWorld.mEnemySpeed < kEnemySpeedLimit) {
        mWorld.mEnemySpeed += kEnemySpeedStep;
    }
    mLevel += 1;
    // ShowTitle sets the player count to 0 before it calls NextWave, so the title screen gets no
    // banner.
    if (mWorld.mPlayerCount > 0) {
        mBannerZoom = kBannerStartZoom;
        // mLevel is already raised, so 1 means the first wave. DrawLevelBanner counts the delay
        // down by one per call.
        mBannerDelay = mLevel == 1 ? kFirstBannerDelay : kBannerDelay;
    }
}

// The shape is looked up before the enemy is made, so a missing shape
// leaves nothing behind.
void CSdlMorvix::CreateEnemies(int kind, int count)
{
    for (int i = 0; i < count; i++) {
        CVectorShape* shape = FindShape(kEnemyShapes[kind]);
        CEnemyUnit* enemy = new CEnemyUnit(kind);
        enemy->mShape = shape;
        float x = 0.0f;
        float y = 0.0f;
        enemy->PickEscapePoint(&mWorld, x, y);
        enemy->SetPosition(x, y);
        mEnemies.push_back(enemy);
    }
}

void CSdlMorvix::CreateBaits()
{
    const CRect2d& field = mWorld.mPlayfield;
    // Half the width and half the height, which is the centre for a field whose left and bottom
    // edges are 0.
    float cx = (field.mRight - field.mLeft) * 0.5f;
    float cy = (field.mTop - field.mBottom) * 0.5f;
    for (int i = 0; i < kBaitCount; i++) {
        CVectorShape* shape = FindShape(kBaitShape);
        CBaitUnit* bait = new CBaitUnit();
        bait->mShape = shape;
        // With gScale 1 the first bait lies at cx - 40, cy - 60.
        bait->SetPosition(cx + kBaitSpacing * gScale * kBaitOffsets[i][0],
                          cy + kBaitSpacing * gScale * kBaitOffsets[i][1]);
        mBaits.push_back(bait);
    }
}

// Each player gets the full bonus, not a share: 4 baits at level 7 give 28 points each. Call it
// before NextWave if the finished wave's number is to count.
void CSdlMorvix::AddBaitBonus()
{
    int bonus = mLevel <= kMaxBonusPerBait ? mLevel : kMaxBonusPerBait;
    int n = (int)mBaits.size();
    for (int i = 0; i < mWorld.mPlayerCount; i++) {
        mScore[i] += bonus * n;
    }
}

// Of two enemies closer than the separation distance, the earlier in the
// list turns away from its target; a carrier is left alone.
void CSdlMorvix::SeparateEnemies()
{
    for (auto it = mEnemies.begin(); it != mEnemies.end(); ++it) {
        CVectorUnit* e = *it;
        if (e->mState == EUNITSTATE_ENEMY_CARRY) {
            continue;
        }
        // Shrinks with each closer enemy, so the last SetTarget names the nearest: of distances
        // 30, 10 and 20 the third is passed over.
        float best = kSeparation;
        bool found = false;
        // Looks only at later enemies, so a pair is handled once and just one of the two turns.
        for (auto jt = std::next(it); jt != mEnemies.end(); ++jt) {
            CVectorUnit* f = *jt;
            float d = e->Distance(*f);
            if (d < best) {
                // Saved only on entering avoidance; a second save would overwrite the real state
                // with the avoiding one.
                if (e->mState != EUNITSTATE_ENEMY_AVOID) {
                    e->mSavedState = e->mState;
                    e->mState = EUNITSTATE_ENEMY_AVOID;
                }
                e->SetTarget(f);
                best = d;
                found = true;
            }
        }
        // Nobody is close any more: the saved state comes back, and 0 marks that nothing is saved.
        if (!found && e->mSavedState != 0) {
            e->mState = e->mSavedState;
            e->mSavedState = 0;
        }
    }
}
