/*
 * Plays a small game without graphics twice from one random seed and requires both recordings to
 * match value for value. RunReplay builds its own world, steps the enemy and the baits frame by
 * frame and appends a Snapshot of each to the trace, so any divergence in position, angle or state
 * makes the traces unequal. It seeds the generator before it creates a unit, so that no random
 * draw of an earlier run can leak into this one.
 */
#include "UnitTestWorld.h"

#include "game/CBaitUnit.h"
#include "game/CEnemyUnit.h"
#include "game/CPlayerUnit.h"

#include <list>
#include <vector>

namespace {

// Bait layout of the game: the field's centre plus twice these offsets.
const float kBaitOffsets[10][2] = {{-20, -30}, {20, -30}, {-30, -10}, {0, -10}, {30, -10},
                                   {-30, 10},  {0, 10},   {30, 10},   {-20, 30}, {20, 30}};
const int kKinds[4] = {0, 3, 1, 2};

struct Snapshot {
    float x, y, angle;
    int state;
    // Floats are compared exactly on purpose: the same seed must repeat the same arithmetic, and a
    // tolerance would hide a slow drift.
    bool operator==(const Snapshot& o) const
    {
        return x == o.x && y == o.y && angle == o.angle && state == o.state;
    }
};

struct Replay {
    // Each frame adds one entry for the enemy and one for each bait left, so the length also
    // depends on when baits vanish.
    std::vector<Snapshot> trace;
    int baitsCarriedOff = 0;
    int enemiesMade = 0;
    int fireRequests = 0;
};

CEnemyUnit* NewEnemy(const CGameWorld& world, int kind)
{
    CEnemyUnit* enemy = new CEnemyUnit(kind);
    float x = 0.0f;
    float y = 0.0f;
    enemy->PickEscapePoint(&world, x, y);
    enemy->SetPosition(x, y);
    return enemy;
}

// One enemy at a time works on ten baits while player 1 sits still; a dead
// enemy is replaced by one of the next kind and carried-off baits are
// swept, as the game does.
Replay RunReplay(unsigned int seed, int frames)
{
    PlatformSeedRand(seed);
    CGameWorld world;
    world.mPlayfield = CRect2d{0.0f, 0.0f, 800.0f, 600.0f};
    CPlayerUnit players[2];
    players[0].mState = EUNITSTATE_PLAYER_ALIVE;
    players[0].SetPosition(600.0f, 300.0f);
    world.mPlayers = players;
    world.mPlayerCount = 1;
    std::list<CVectorUnit*> baits;
    for (const float* offset : kBaitOffsets) {
        CBaitUnit* bait = new CBaitUnit;
        // The first offset, (-20, -30), puts its bait at (360, 240).
        bait->SetPosition(400.0f + 2.0f * offset[0], 300.0f + 2.0f * offset[1]);
        baits.push_back(bait);
    }
    world.mBaits = &baits;

    Replay replay;
    CEnemyUnit* enemy = NewEnemy(world, kKinds[0]);
    replay.enemiesMade = 1;
    for (int frame = 0; frame < frames && !baits.empty(); frame++) {
        enemy->Move(&world);
        for (CVectorUnit* bait : baits) {
            bait->Move(&world);
        }
        // A request is only counted and cleared, no shot is made; clearing it here also keeps the
        // world from pointing at an enemy deleted below.
        if (world.mFireRequest) {
            replay.fireRequests++;
            world.mFireRequest = nullptr;
        }
        if (world.mFireCooldown > 0) {
            world.mFireCooldown--;
        }
        // Recorded before the replacement and the sweep, so a death is visible in the trace. For
        // baits the angle slot holds the scale.
        replay.trace.push_back({enemy->mTransform.mPosition.x, enemy->mTransform.mPosition.y,
                                enemy->mTransform.mAngle, enemy->mState});
        for (CVectorUnit* bait : baits) {
            replay.trace.push_back({bait->mTransform.mPosition.x, bait->mTransform.mPosition.y,
                                    bait->mTransform.mScale, bait->mState});
        }
        if (enemy->mState == EUNITSTATE_DEAD) {
            delete enemy;
            // The count made so far picks the kind: the second enemy gets kKinds[1] = 3, the fifth
            // starts over at 0.
            enemy = NewEnemy(world, kKinds[replay.enemiesMade % 4]);
            replay.enemiesMade++;
        }
        if (world.mBaitsChanged) {
            replay.baitsCarriedOff++;
            world.mBaitsChanged = 0;
            for (auto it = baits.begin(); it != baits.end();) {
                if ((*it)->mState == EUNITSTATE_DEAD) {
                    delete *it;
                    it = baits.erase(it);
                } else {
                    ++it;
                }
            }
        }
    }
    delete enemy;
    for (CVectorUnit* bait : baits) {
        delete bait;
    }
    return replay;
}

} // namespace

TEST_F(UnitTest, SeededReplayRepeatsExactly)
{
    const int kFrames = 6000;
    Replay first = RunReplay(4711, kFrames);
    Replay second = RunReplay(4711, kFrames);
    ASSERT_EQ(first.trace.size(), second.trace.size());
    EXPECT_TRUE(first.trace == second.trace);
    EXPECT_EQ(first.baitsCarriedOff, second.baitsCarriedOff);
    EXPECT_EQ(first.enemiesMade, second.enemiesMade);

    // The run really plays: baits are carried off and enemies replaced.
    EXPECT_GT(first.baitsCarriedOff, 0);
    EXPECT_GT(first.enemiesMade, 1);

    // Another seed gives another game.
    Replay other = RunReplay(815, kFrames);
    // Guards against a trace that ignores the seed, which would pass the checks above.
    EXPECT_FALSE(other.trace == first.trace);
}
