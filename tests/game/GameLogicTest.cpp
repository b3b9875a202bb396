// The game's rules without a GL context: units get shapes made here, and
// hit polygons are placed with mBound.Transform where a draw would.
#include "GameFixture.h"
#include "TempDir.h"

#include "game/CBaitUnit.h"
#include "game/CPlayerUnit.h"
#include "support/CRandom.h"
#include "vector/CPolylineObject.h"

#include "SDL.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The 0 at the end stops the loop in SetUp. An enemy's shape name is its kind plus one, so kind 0
// uses "enemy1". A name left out here makes the lookup in FindShape throw as soon as a wave, a
// bait or a ship asks for it.
const char* const kGameShapes[] = {"enemy1", "enemy2", "enemy3", "enemy4", "bait",
                                   "player1", "player2", 0};

// A shape whose hit polygon is the rectangle of half-sizes hw, hh.
CVectorShape* AddShape(CSdlMorvix& game, const char* name, float hw = 10.0f, float hh = 10.0f)
{
    // Five points for four corners: the last repeats the first and closes the outline.
    CPolylineObject poly;
    poly.AddPoint(-hw, -hh);
    poly.AddPoint(hw, -hh);
    poly.AddPoint(hw, hh);
    poly.AddPoint(-hw, hh);
    poly.AddPoint(-hw, -hh);
    CVectorShape* shape = new CVectorShape();
    shape->SetName(name);
    shape->AddPolyline(poly);
    shape->Normalize();
    // The list holds a plain pointer, so whoever takes a shape out by hand must also delete it, as
    // MissingShapeEndsTheProgram does. Adding a name twice is allowed and leaves both entries in
    // the list.
    game.mShapes.push_back(shape);
    return shape;
}

// Call this after the unit's position is set and before a hit test. The placed polygon is kept in
// the shape, not in the unit, so units that point at the same shape also share one placement.
void Place(CVectorUnit& unit)
{
    unit.mShape->mBound.Transform(unit.mTransform);
}

// Each case runs in an empty folder of its own, so nothing it might read or
// write depends on the folder the program was started in.
class GameLogic : public ::testing::Test, public GameFixture
{
protected:
    // Base classes are built before members, so game already exists when the folder is entered. On
    // the way out mDir is destroyed first, while game is still there.
    GameLogic() { mDir.Enter(); }

    // GoogleTest runs this before each case, but OnKeyTable and ShotHitScoresByKindOncePerCall
    // also call it by hand after DeleteEverything. It therefore has to set up all the shapes and
    // ship pointers again, starting from a cleared game.
    void SetUp() override
    {
        for (int i = 0; kGameShapes[i]; i++) {
            AddShape(*game, kGameShapes[i]);
        }
        // The ships can be given their shapes only after the loop above, because FindShape throws
        // for a name that is not in the list yet.
        game->mPlayers[0].mShape = game->FindShape("player1");
        game->mPlayers[1].mShape = game->FindShape("player2");
        // The shapes are made here: a start key must not read a shapes file.
        game->mShapesLoaded = true;
    }

    TempDir mDir;
};

// ---- wave table -----------------------------------------------------------

struct WaveCase {
    int wave;
    int players;
    // Expected counts, in the order the kinds are created and not in numerical order. The row {7,
    // 2, 3, 6, 1, 0} reads: wave 7 with two players has three of kind 0, six of kind 3, one of
    // kind 1 and none of kind 2.
    int kind0, kind3, kind1, kind2;
};

TEST_F(GameLogic, WaveTableCountsAndCreationOrder)
{
    // The pairs of rows for one wave show what a second player changes. Wave 25 goes from 16, 4,
    // 4, 5 to 24, 6, 4, 5: kinds 0 and 3 grow by half, while kinds 1 and 2 stay. Wave 6 has just
    // kinds 1 and 2, so both of its rows are equal.
    const WaveCase cases[] = {
        {1, 1, 2, 0, 0, 0},   {1, 2, 3, 0, 0, 0},  {3, 1, 4, 0, 0, 1},   {4, 2, 4, 1, 0, 0},
        {6, 1, 0, 0, 5, 5},   {6, 2, 0, 0, 5, 5},  {7, 2, 3, 6, 1, 0},   {11, 1, 0, 2, 6, 8},
        {25, 1, 16, 4, 4, 5}, {25, 2, 24, 6, 4, 5}, {26, 1, 0, 0, 10, 10}, {27, 1, 13, 2, 4, 2},
        {30, 1, 16, 4, 4, 5}, {31, 1, 0, 0, 10, 10}, {36, 2, 0, 0, 10, 10}, {50, 1, 16, 4, 4, 5},
    };
    for (const WaveCase& c : cases) {
        SCOPED_TRACE("wave " + std::to_string(c.wave) + ", players " + std::to_string(c.players));
        // The wave of the previous row is cleared first, so that the counts below see the new wave
        // alone.
        game->KillAllUnits(game->mEnemies);
        game->mWorld.mPlayerCount = c.players;
        // NextWave raises the level before it builds the wave, so the level is set one lower: 0
        // here gives wave 1.
        game->mLevel = c.wave - 1;
        game->NextWave(false);
        EXPECT_EQ(game->mLevel, c.wave);
        EXPECT_EQ(CountKind(game->mEnemies, 0), c.kind0);
        EXPECT_EQ(CountKind(game->mEnemies, 3), c.kind3);
        EXPECT_EQ(CountKind(game->mEnemies, 1), c.kind1);
        EXPECT_EQ(CountKind(game->mEnemies, 2), c.kind2);
        // The sum catches an enemy of some other kind, which the four counts above would miss.
        ASSERT_EQ((int)game->mEnemies.size(), c.kind0 + c.kind3 + c.kind1 + c.kind2);

        // Created kind by kind: 0, 3, 1, 2, each with its shape, outside the field.
        const int order[] = {0, 3, 1, 2};
        // Walks through order[] alongside the list and moves on when the kind changes. Wave 7 uses
        // ranks 0, 1 and 2. If a kind 0 came after a kind 3, rank would run on from 1 to 4 and the
        // assertion would end the test before order[4] is read. Kinds with no enemies are simply
        // stepped over.
        int rank = 0;
        for (CVectorUnit* unit : game->mEnemies) {
            CEnemyUnit* enemy = static_cast<CEnemyUnit*>(unit);
            while (order[rank] != enemy->mKind) {
                ASSERT_LT(++rank, 4) << "kind " << enemy->mKind << " out of order";
            }
            EXPECT_EQ(enemy->mShape->mName, std::string("enemy") + std::to_string(enemy->mKind + 1));
            EXPECT_FALSE(game->mWorld.mPlayfield.Contains(enemy->mTransform.mPosition));
            EXPECT_EQ(enemy->mState, EUNITSTATE_ENEMY_CHOOSE);
        }
    }
}

// Each new enemy draws one angle, in creation order, and starts on the
// ellipse at one and a half times the playfield's half-sizes.
TEST_F(GameLogic, NewEnemiesStartOnTheEscapeEllipse)
{
    struct Case {
        int width, height;
        unsigned int seed;
        // The level before NextWave, so 2 stands for wave 3.
        int level;
        size_t enemies;
    } cases[] = {
        {1024, 768, 77, 2, 5},   // wave 3: kinds 0, 0, 0, 0, 2
        {800, 600, 5, 5, 10},    // wave 6: kinds 1 and 2
    };
    const double kRadiansPerDegree = 3.14159265358979 / 180.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        game->KillAllUnits(game->mEnemies);
        game->OnResize(c.width, c.height);
        game->mLevel = c.level;
        // Seeding just before NextWave fixes the angles it draws, and the same seed below lets the
        // test draw them again.
        PlatformSeedRand(c.seed);
        game->NextWave(false);
        ASSERT_EQ(game->mEnemies.size(), c.enemies);

        // Back to the start of the same sequence. The comparison holds only while NextWave draws
        // nothing except one angle for each enemy: an extra draw would shift the expected place of
        // the enemies after it.
        PlatformSeedRand(c.seed);
        CRandom random;
        double hw = c.width * 0.5;
        double hh = c.height * 0.5;
        for (CVectorUnit* enemy : game->mEnemies) {
            // The angle is measured from the vertical, hence sine for x and cosine for y. At 1024
            // x 768 an angle of 90 gives x = 512 + 512 * 1.5 = 1280 and y = 384, which is 256
            // beyond the right edge.
            double a = random.GetFloat(0.0f, 360.0f) * kRadiansPerDegree;
            EXPECT_NEAR(enemy->mTransform.mPosition.x, hw + std::sin(a) * hw * 1.5, 0.01);
            EXPECT_NEAR(enemy->mTransform.mPosition.y, hh + std::cos(a) * hh * 1.5, 0.01);
        }
    }
}

TEST_F(GameLogic, EnemySpeedGrowsToItsLimitAfterARestart)
{
    // A speed unlike the start value, so that the 2.5 below can come only from the restart.
    game->mWorld.mEnemySpeed = 4.0f;
    game->NextWave(true);
    EXPECT_FLOAT_EQ(game->mWorld.mEnemySpeed, 2.5f);
    EXPECT_EQ(game->mLevel, 1);
    // Filled from wave 2 on, so the speed of wave n is at index n - 2.
    std::vector<float> speeds;
    for (int wave = 2; wave <= 30; wave++) {
        game->KillAllUnits(game->mEnemies);
        game->NextWave(false);
        speeds.push_back(game->mWorld.mEnemySpeed);
    }
    // The values fit a start of 2.5 and a step of 0.3 for each wave: 2.5 + 11 * 0.3 = 5.8 at wave
    // 12 and 6.1 at wave 13. Wave 30 still has 6.1, so the growth has stopped by then.
    EXPECT_NEAR(speeds[12 - 2], 5.8f, 1e-5);
    EXPECT_NEAR(speeds[13 - 2], 6.1f, 1e-5);
    EXPECT_NEAR(speeds[30 - 2], 6.1f, 1e-5);
    EXPECT_EQ(game->mLevel, 30);
}

TEST_F(GameLogic, RestartDeletesTheWaveAndBannerStartsOnlyWithPlayers)
{
    // Marker values that differ from the 20 and 50 a restart with players sets. If they are
    // unchanged after the first call, NextWave left the banner alone.
    game->mBannerZoom = 3.0f;
    game->mBannerDelay = 7;
    game->NextWave(true);  // attract mode
    EXPECT_FLOAT_EQ(game->mBannerZoom, 3.0f);
    EXPECT_EQ(game->mBannerDelay, 7);
    EXPECT_EQ(game->mEnemies.size(), 2u);

    // One player also gets two enemies in wave 1, so a restart that kept the old ones would show
    // four.
    game->mWorld.mPlayerCount = 1;
    game->NextWave(true);
    EXPECT_EQ(game->mEnemies.size(), 2u);  // the old two are gone
    EXPECT_FLOAT_EQ(game->mBannerZoom, 20.0f);
    EXPECT_EQ(game->mBannerDelay, 50);
    game->KillAllUnits(game->mEnemies);
    game->NextWave(false);
    // The first wave of a game waits 50, a later wave 100.
    EXPECT_EQ(game->mBannerDelay, 100);
}

// ---- baits ----------------------------------------------------------------

TEST_F(GameLogic, BaitsLieAroundTheCentreScaledByGScale)
{
    // The field is 1024 x 768 here with its centre at 512, 384, so the first bait lies at (-40,
    // -60) from it and the last at (40, 60).
    game->CreateBaits();
    ASSERT_EQ(game->mBaits.size(), 10u);
    const CVector2& first = game->mBaits.front()->mTransform.mPosition;
    const CVector2& last = game->mBaits.back()->mTransform.mPosition;
    EXPECT_FLOAT_EQ(first.x, 472.0f);
    EXPECT_FLOAT_EQ(first.y, 324.0f);
    EXPECT_FLOAT_EQ(last.x, 552.0f);
    EXPECT_FLOAT_EQ(last.y, 444.0f);
    for (CVectorUnit* bait : game->mBaits) {
        EXPECT_EQ(bait->mState, EUNITSTATE_BAIT_FREE);
        EXPECT_EQ(bait->mShape->mName, "bait");
    }

    // A second set joins the first; at 800 x 600 the offsets shrink with gScale.
    game->OnResize(800, 600);
    // The scale is set by hand, apart from the window size. 0.625 is five eighths and exact in
    // binary, so the products below carry no rounding error.
    gScale = 0.625f;
    game->CreateBaits();
    ASSERT_EQ(game->mBaits.size(), 20u);
    // New baits go to the back of the list, so the second set starts at index 10. Its first bait
    // lies 40 * 0.625 = 25 left of the centre at 400, which gives 375.
    auto it = game->mBaits.begin();
    std::advance(it, 10);
    EXPECT_FLOAT_EQ((*it)->mTransform.mPosition.x, 375.0f);
    EXPECT_FLOAT_EQ((*it)->mTransform.mPosition.y, 262.5f);
    std::advance(it, 4);  // bait 4: (30, -10)
    // An offset in the units of the note above counts twice gScale: 30 * 2 * 0.625 = 37.5 gives x
    // = 437.5, and -10 * 2 * 0.625 = -12.5 gives y = 287.5.
    EXPECT_FLOAT_EQ((*it)->mTransform.mPosition.x, 437.5f);
    EXPECT_FLOAT_EQ((*it)->mTransform.mPosition.y, 287.5f);
}

TEST_F(GameLogic, BaitBonusPerBaitIsTheWaveNumberUpToTwenty)
{
    struct Case {
        // Expected is the number of baits times the level, with the level capped at 20. Four baits
        // at level 3 give 12, and three at level 25 give 3 * 20 = 60. With two players each gets
        // the full amount, it is not shared out, and with none nobody gets it.
        int level, baits, players, expected;
    } cases[] = {
        {3, 4, 1, 12}, {3, 4, 2, 12}, {25, 3, 1, 60}, {20, 10, 2, 200}, {21, 1, 1, 20}, {5, 0, 2, 0}, {7, 10, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        game->KillAllUnits(game->mBaits);
        game->CreateBaits();
        // CreateBaits makes ten, so the surplus is taken off the back. The list holds plain
        // pointers: the bait has to be deleted before its entry is popped.
        while ((int)game->mBaits.size() > c.baits) {
            delete game->mBaits.back();
            game->mBaits.pop_back();
        }
        game->mLevel = c.level;
        game->mWorld.mPlayerCount = c.players;
        // Two different start scores show that the bonus is added to what is there and that each
        // player's score is kept apart.
        game->mScore[0] = 100;
        game->mScore[1] = 200;
        game->AddBaitBonus();
        EXPECT_EQ(game->mScore[0], 100 + c.expected);
        EXPECT_EQ(game->mScore[1], 200 + (c.players == 2 ? c.expected : 0));
    }
}

// ---- separation -----------------------------------------------------------

TEST_F(GameLogic, SeparationAvoidsBelow32AndRestoresTheSavedState)
{
    // The two are 31 apart, just under the limit. Of a close pair only the one earlier in the list
    // gives way, so a changes its state while b goes on with its chase.
    CEnemyUnit* a = AddEnemy(*game, 0, "enemy1", 100, 100);
    CEnemyUnit* b = AddEnemy(*game, 0, "enemy1", 131, 100);
    a->mState = EUNITSTATE_ENEMY_FETCH;
    b->mState = EUNITSTATE_ENEMY_CHASE;
    game->SeparateEnemies();
    EXPECT_EQ(a->mState, EUNITSTATE_ENEMY_AVOID);
    EXPECT_EQ(a->mSavedState, EUNITSTATE_ENEMY_FETCH);
    EXPECT_EQ(a->mTarget, b);
    EXPECT_EQ(b->mState, EUNITSTATE_ENEMY_CHASE);
    // Zero in mSavedState means that nothing is saved.
    EXPECT_EQ(b->mSavedState, 0);

    // Still close: the saved state is not overwritten by the avoid state.
    game->SeparateEnemies();
    // If a second call saved the state again, it would store AVOID and the enemy could not get
    // back to FETCH.
    EXPECT_EQ(a->mSavedState, EUNITSTATE_ENEMY_FETCH);

    // The limit itself is outside: avoidance starts below 32, and at 32 the saved state is put
    // back and its field cleared.
    b->SetPosition(132, 100);  // exactly 32 apart: no longer too close
    game->SeparateEnemies();
    EXPECT_EQ(a->mState, EUNITSTATE_ENEMY_FETCH);
    EXPECT_EQ(a->mSavedState, 0);
}

TEST_F(GameLogic, SeparationTargetsTheNearestLaterEnemyAndSparesCarriers)
{
    // For a, far is 20 away and near is 10 away. far comes first in the list on purpose: a search
    // that stopped at the first enemy in range would pick it.
    CEnemyUnit* a = AddEnemy(*game, 0, "enemy1", 100, 100);
    CEnemyUnit* far = AddEnemy(*game, 0, "enemy1", 120, 100);
    CEnemyUnit* near = AddEnemy(*game, 0, "enemy1", 110, 100);
    a->mState = EUNITSTATE_ENEMY_FETCH;
    far->mState = EUNITSTATE_ENEMY_CARRY;
    near->mState = EUNITSTATE_ENEMY_CHASE;
    game->SeparateEnemies();
    EXPECT_EQ(a->mTarget, near);
    EXPECT_EQ(a->mState, EUNITSTATE_ENEMY_AVOID);
    // The carrier is never put into avoidance, though near is 10 away.
    EXPECT_EQ(far->mState, EUNITSTATE_ENEMY_CARRY);
    // A carrier is skipped as a whole and does not even get a target.
    EXPECT_EQ(far->mTarget, nullptr);
    // The last enemy has none after it.
    EXPECT_EQ(near->mState, EUNITSTATE_ENEMY_CHASE);
}

// ---- keys -----------------------------------------------------------------

enum { KL = 1, KR = 2, KU = 4, KD = 8 };

// Packs the four held keys into one number, so that a table row can state them as a single value.
// 15 is all four held, and 15 - KL = 14 is all but left.
int Flags(const CPlayerUnit& p)
{
    return (p.mLeft ? KL : 0) | (p.mRight ? KR : 0) | (p.mUp ? KU : 0) | (p.mDown ? KD : 0);
}

// The reverse of Flags: it sets all four members, so a bit missing from flags also releases a key
// held before.
void SetFlags(CPlayerUnit& p, int flags)
{
    p.mLeft = (flags & KL) != 0;
    p.mRight = (flags & KR) != 0;
    p.mUp = (flags & KU) != 0;
    p.mDown = (flags & KD) != 0;
}

struct KeyCase {
    const char* name;
    int state;
    int sym;
    bool down;
    int flagsBefore;   // of both players
    bool result;
    int stateAfter;
    // The player count afterwards. Before the key it is 1 in rows that start in a game and 0 in
    // the others.
    int countAfter;
    int p1Flags;
    int p2Flags;
    bool p1TurnReset;  // turn factor back to 0.9
    bool p2TurnReset;
    // Shots in the list after the key. The list is empty before it, so 1 means that this key
    // fired.
    int playerShots;
};

const int T = EGAMESTATE_TITLE;
const int G = EGAMESTATE_GAMEOVER;
const int P = EGAMESTATE_PLAYING;

// The start keys act on release, while Escape and the fire keys act on press. The steering flags
// follow their keys in all game states, but shots need a running game. OnKey returns false only
// for Escape pressed outside a game. Turn keys set the turn factor back on press and on release,
// and up and down leave it alone.
TEST_F(GameLogic, OnKeyTable)
{
    // Release rows begin with all keys held on both ships. "Left released" goes from 15 and 15 to
    // 14 and 15, which shows that just one flag of one ship is cleared.
    const KeyCase cases[] = {
        {"1 pressed", T, SDLK_1, true, 0, true, T, 0, 0, 0, false, false, 0},
        {"1 released", T, SDLK_1, false, 0, true, P, 1, 0, 0, false, false, 0},
        {"2 released", T, SDLK_2, false, 0, true, P, 2, 0, 0, false, false, 0},
        {"2 released in a game", P, SDLK_2, false, 0, true, P, 2, 0, 0, false, false, 0},
        {"1 released on game over", G, SDLK_1, false, 0, true, P, 1, 0, 0, false, false, 0},
        {"Escape in a game", P, SDLK_ESCAPE, true, 0, true, T, 0, 0, 0, false, false, 0},
        {"Escape released in a game", P, SDLK_ESCAPE, false, 0, true, P, 1, 0, 0, false, false, 0},
        {"Escape in attract mode", T, SDLK_ESCAPE, true, 0, false, T, 0, 0, 0, false, false, 0},
        {"Escape on game over", G, SDLK_ESCAPE, true, 0, false, G, 0, 0, 0, false, false, 0},
        {"x", P, SDLK_x, true, 0, true, P, 1, 0, 0, false, false, 0},
        {"Left pressed", P, SDLK_LEFT, true, 0, true, P, 1, KL, 0, true, false, 0},
        {"Left released", T, SDLK_LEFT, false, 15, true, T, 0, 15 - KL, 15, true, false, 0},
        {"Right pressed", T, SDLK_RIGHT, true, 0, true, T, 0, KR, 0, true, false, 0},
        {"Right released", P, SDLK_RIGHT, false, 15, true, P, 1, 15 - KR, 15, true, false, 0},
        {"Up pressed", P, SDLK_UP, true, 0, true, P, 1, KU, 0, false, false, 0},
        {"Up released", P, SDLK_UP, false, 15, true, P, 1, 15 - KU, 15, false, false, 0},
        {"Down pressed", G, SDLK_DOWN, true, 0, true, G, 0, KD, 0, false, false, 0},
        {"Down released", P, SDLK_DOWN, false, 15, true, P, 1, 15 - KD, 15, false, false, 0},
        {"a pressed", P, SDLK_a, true, 0, true, P, 1, 0, KL, false, true, 0},
        {"a released", P, SDLK_a, false, 15, true, P, 1, 15, 15 - KL, false, true, 0},
        {"d pressed", P, SDLK_d, true, 0, true, P, 1, 0, KR, false, true, 0},
        {"d released", P, SDLK_d, false, 15, true, P, 1, 15, 15 - KR, false, true, 0},
        {"w pressed", P, SDLK_w, true, 0, true, P, 1, 0, KU, false, false, 0},
        {"w released", P, SDLK_w, false, 15, true, P, 1, 15, 15 - KU, false, false, 0},
        {"s pressed", P, SDLK_s, true, 0, true, P, 1, 0, KD, false, false, 0},
        {"s released", P, SDLK_s, false, 15, true, P, 1, 15, 15 - KD, false, false, 0},
        {"Delete in a game", P, SDLK_DELETE, true, 0, true, P, 1, 0, 0, false, false, 1},
        {"Delete released", P, SDLK_DELETE, false, 0, true, P, 1, 0, 0, false, false, 0},
        {"Delete in attract mode", T, SDLK_DELETE, true, 0, true, T, 0, 0, 0, false, false, 0},
        {"Delete on game over", G, SDLK_DELETE, true, 0, true, G, 0, 0, 0, false, false, 0},
        {"Tab in a game", P, SDLK_TAB, true, 0, true, P, 1, 0, 0, false, false, 1},
        {"Tab released", P, SDLK_TAB, false, 0, true, P, 1, 0, 0, false, false, 0},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A row can start a game and leave baits, enemies or shots behind. Each row therefore
        // begins with emptied lists and gets its shapes and ship pointers again from SetUp.
        DeleteEverything(*game);
        SetUp();
        game->mGameState = c.state;
        game->mWorld.mPlayerCount = c.state == P ? 1 : 0;
        for (CPlayerUnit& p : game->mPlayers) {
            SetFlags(p, c.flagsBefore);
            // Neither 0.9 nor a value OnKey sets in these rows, so 3.0 afterwards means that the
            // factor was not touched.
            p.mTurnFactor = 3.0f;
        }
        EXPECT_EQ(game->OnKey(c.sym, c.down), c.result);
        EXPECT_EQ(game->mGameState, c.stateAfter);
        EXPECT_EQ(game->mWorld.mPlayerCount, c.countAfter);
        EXPECT_EQ(Flags(game->mPlayers[0]), c.p1Flags);
        EXPECT_EQ(Flags(game->mPlayers[1]), c.p2Flags);
        EXPECT_FLOAT_EQ(game->mPlayers[0].mTurnFactor, c.p1TurnReset ? 0.9f : 3.0f);
        EXPECT_FLOAT_EQ(game->mPlayers[1].mTurnFactor, c.p2TurnReset ? 0.9f : 3.0f);
        EXPECT_EQ((int)game->mPlayerShots.size(), c.playerShots);
        // front() on an empty list is undefined, so the owner is looked at only where a shot is
        // expected. Owners are player indexes: Tab fires for 1, Delete for 0.
        if (c.playerShots == 1) {
            EXPECT_EQ(static_cast<CVectorShot*>(game->mPlayerShots.front())->mOwner, c.sym == SDLK_TAB ? 1 : 0);
        }
    }
}

TEST_F(GameLogic, StartGameResetsWavesBaitsAndScoresButNotTheShips)
{
    game->NextWave(true);
    game->CreateBaits();
    // A killed unit is only marked and stays in the list until a sweep. Ten free baits after
    // StartGame therefore mean that the old set, with the dead one in it, was replaced and not
    // added to.
    game->mBaits.front()->Kill();
    game->mScore[0] = 55;
    game->mScore[1] = 66;
    game->mHighScore = 70;
    game->mPlayers[0].SetPosition(10, 20);
    game->mPlayers[0].mRespawnCounter = 42;
    game->mWorld.mEnemySpeed = 5.0f;
    AddShot(game->mPlayerShots, 300, 300, 0);

    // The player count has to be set before StartGame, because the first wave is sized by it:
    // three enemies of kind 0 for two players, two for one.
    game->mWorld.mPlayerCount = 2;
    game->StartGame();
    EXPECT_EQ(game->mGameState, EGAMESTATE_PLAYING);
    EXPECT_EQ(game->mBaits.size(), 10u);
    for (CVectorUnit* bait : game->mBaits) {
        EXPECT_EQ(bait->mState, EUNITSTATE_BAIT_FREE);
    }
    EXPECT_EQ(game->mLevel, 1);
    EXPECT_EQ(CountKind(game->mEnemies, 0), 3);
    EXPECT_EQ(game->mEnemies.size(), 3u);
    EXPECT_FLOAT_EQ(game->mWorld.mEnemySpeed, 2.5f);
    EXPECT_FLOAT_EQ(game->mBannerZoom, 20.0f);
    EXPECT_EQ(game->mBannerDelay, 50);
    EXPECT_EQ(game->mScore[0], 0);
    EXPECT_EQ(game->mScore[1], 0);
    EXPECT_EQ(game->mHighScore, 70);
    // Position, respawn counter and shots in flight pass through StartGame unchanged. Code that
    // relies on a fresh ship has to reset it elsewhere.
    EXPECT_FLOAT_EQ(game->mPlayers[0].mTransform.mPosition.x, 10.0f);
    EXPECT_EQ(game->mPlayers[0].mRespawnCounter, 42);
    EXPECT_EQ(game->mPlayerShots.size(), 1u);
}

TEST_F(GameLogic, ShowTitleStartsAttractModeAndKeepsScores)
{
    game->mWorld.mPlayerCount = 1;
    game->StartGame();
    // The score is above the high score on purpose: both are the same afterwards, so ShowTitle
    // does not carry the score over.
    game->mScore[0] = 120;
    game->mHighScore = 100;
    // StartGame leaves the level at 1 and five more waves bring it to 6, so the 1 checked below
    // comes from the restart in ShowTitle.
    for (int i = 0; i < 5; i++) {
        game->KillAllUnits(game->mEnemies);
        game->NextWave(false);
    }
    // A restart with players would set the banner to 20 and 50. That 4 and 9 survive shows that
    // the player count is already 0 when ShowTitle starts the new wave.
    game->mBannerZoom = 4.0f;
    game->mBannerDelay = 9;
    game->ShowTitle();
    EXPECT_EQ(game->mGameState, EGAMESTATE_TITLE);
    EXPECT_EQ(game->mWorld.mPlayerCount, 0);
    EXPECT_EQ(game->mLevel, 1);
    EXPECT_EQ(CountKind(game->mEnemies, 0), 2);
    EXPECT_EQ(game->mEnemies.size(), 2u);
    EXPECT_EQ(game->mBaits.size(), 10u);
    EXPECT_EQ(game->mScore[0], 120);
    EXPECT_EQ(game->mHighScore, 100);
    EXPECT_FLOAT_EQ(game->mBannerZoom, 4.0f);
    EXPECT_EQ(game->mBannerDelay, 9);
}

// ---- unit lists and shapes ------------------------------------------------

// Notes its own deletion in a log.
class CCountedUnit : public CVectorUnit
{
public:
    explicit CCountedUnit(std::vector<const CVectorUnit*>* deleted) : mDeleted(deleted) {}
    // The base destructor is virtual, so a delete through CVectorUnit* arrives here. The logged
    // address is meant for comparing only, since the unit is gone once this returns.
    ~CCountedUnit() override { mDeleted->push_back(this); }
    // Not owned. The log must outlive the units that write to it.
    std::vector<const CVectorUnit*>* mDeleted;
};

TEST_F(GameLogic, RemoveDeadUnitsDeletesOnlyTheDeadAndKeepsTheOrder)
{
    std::vector<const CVectorUnit*> deleted;
    std::list<CVectorUnit*> units;
    // Keeps the creation order after units have left the list. Entries of deleted units are only
    // compared below, not followed.
    std::vector<CVectorUnit*> made;
    for (int i = 0; i < 5; i++) {
        made.push_back(new CCountedUnit(&deleted));
        units.push_back(made.back());
    }
    game->RemoveDeadUnits(units);
    EXPECT_EQ(units.size(), 5u);
    EXPECT_TRUE(deleted.empty());

    // Setting the state and calling Kill both count as dead. The later unit is marked first, so a
    // log of 1 before 3 shows that the sweep follows the list and not the order of the deaths.
    made[3]->mState = EUNITSTATE_DEAD;
    made[1]->Kill();
    game->RemoveDeadUnits(units);
    EXPECT_EQ(deleted, (std::vector<const CVectorUnit*>{made[1], made[3]}));  // in list order
    EXPECT_EQ(std::vector<CVectorUnit*>(units.begin(), units.end()),
              (std::vector<CVectorUnit*>{made[0], made[2], made[4]}));

    // Living units are deleted at once, without being marked dead or swept first.
    game->KillAllUnits(units);
    EXPECT_TRUE(units.empty());
    EXPECT_EQ(deleted, (std::vector<const CVectorUnit*>{made[1], made[3], made[0], made[2], made[4]}));
}

TEST_F(GameLogic, KillAllUnitsLeavesTheCarriedBaitClaimed)
{
    game->CreateBaits();
    CEnemyUnit* enemy = AddEnemy(*game, 0, "enemy1", 500, 300);
    game->mWorld.mPlayerCount = 0;
    enemy->FindBait(&game->mWorld);
    ASSERT_NE(enemy->mBait, nullptr);
    // The bait's address is taken now, because the enemy that holds it is deleted in the next
    // step.
    CVectorUnit* bait = enemy->mBait;
    game->KillAllUnits(game->mEnemies);
    EXPECT_TRUE(game->mEnemies.empty());
    // Deleting the enemy does not free its bait. The claim stays, so no code may count on
    // KillAllUnits to make baits available again.
    EXPECT_EQ(bait->mState, EUNITSTATE_BAIT_CLAIMED);
}

TEST_F(GameLogic, SweepDropsTheFireRequestOfADeletedEnemy)
{
    CEnemyUnit* asker = AddEnemy(*game, 2, "enemy3", 500, 300);
    CEnemyUnit* other = AddEnemy(*game, 2, "enemy3", 600, 300);
    // The world only points at the enemy that wants to fire and does not own it. The sweep has to
    // clear the pointer when that enemy is deleted, or UpdateEnemyFire would go on to use freed
    // memory. The death of another enemy must not cost the request.
    game->mWorld.mFireRequest = asker;
    other->Kill();
    game->RemoveDeadUnits(game->mEnemies);
    EXPECT_EQ(game->mWorld.mFireRequest, asker);
    asker->Kill();
    game->RemoveDeadUnits(game->mEnemies);
    EXPECT_EQ(game->mWorld.mFireRequest, nullptr);
    game->UpdateEnemyFire();
    EXPECT_TRUE(game->mEnemyShots.empty());
}

TEST_F(GameLogic, FindShapeTakesTheFirstOfANameAndIsCaseSensitive)
{
    CVectorShape* first = AddShape(*game, "dup");
    AddShape(*game, "dup");
    AddShape(*game, "Z1");
    EXPECT_EQ(game->FindShape("dup"), first);
    // Stays empty if FindShape does not throw, so the comparison at the end also fails when the
    // exception is missing.
    std::string text;
    try {
        game->FindShape("z1");
    } catch (CException& e) {
        EXPECT_EQ(e.mCode, 0);
        text = e.mText;
    }
    EXPECT_EQ(text, "Shape not found:z1");
}

// A missing shape ends the program with its message and exit code 0,
// wherever it is looked up, and nothing made before the lookup leaks.
TEST_F(GameLogic, MissingShapeEndsTheProgram)
{
    struct Case {
        const char* remove;
        int key;
        // A regular expression that is matched against the child's output, hence the escaped
        // asterisks.
        const char* message;
    } cases[] = {
        {"bait", SDLK_1, "\\*\\*\\*\\*\\* Shape not found:bait\n"},
        {"enemy1", SDLK_2, "\\*\\*\\*\\*\\* Shape not found:enemy1\n"},
    };
    // In this style GoogleTest starts the test program again for the child instead of just
    // forking. The child runs this case from its beginning up to the death test.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remove);
        for (auto it = game->mShapes.begin(); it != game->mShapes.end(); ++it) {
            if ((*it)->mName == c.remove) {
                delete *it;
                game->mShapes.erase(it);
                // erase has made the iterator invalid, so the loop must end here.
                break;
            }
        }
        // The message goes to std::cout, but GoogleTest compares what the child writes to stderr,
        // so the stream buffer is switched first. The statement runs in the child alone and leaves
        // the game of this process as it was.
        EXPECT_EXIT(
            {
                std::cout.rdbuf(std::cerr.rdbuf());
                game->OnKey(c.key, false);
            },
            ::testing::ExitedWithCode(0), c.message);
        // Puts the shape back for the next row, which must fail on its own name only. It now
        // stands at the end of the list, which does not matter as lookups go by name.
        AddShape(*game, c.remove);
    }
}

TEST(GameShapes, MissingPlayerShapeEndsTheFirstFrame)
{
    TempDir dir;
    std::filesystem::create_directory(dir.File("files"));
    // A readable file with one ship in it: loading gets past the file itself and fails at the
    // lookup of player2.
    WriteWhole(dir.File("files/shapes.vsh"), "OBJECT\tplayer1\nPOLY\nVERT\t0\t0\nVERT\t1\t1\nEND\nEND\n");
    dir.Enter();
    GameFixture fixture;
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::cout.rdbuf(std::cerr.rdbuf());
            fixture.game->LoadShapes();
        },
        ::testing::ExitedWithCode(0), "\\*\\*\\*\\*\\* Shape not found:player2\n");
    // The first child did the loading, not this process, so the same fixture can be used for the
    // second failure.
    std::filesystem::remove(dir.File("files/shapes.vsh"));
    EXPECT_EXIT(
        {
            std::cout.rdbuf(std::cerr.rdbuf());
            fixture.game->LoadShapes();
        },
        ::testing::ExitedWithCode(0), "\\*\\*\\*\\*\\* Shapefile not found\n");
}

TEST(GameShapes, StartKeyBeforeTheFirstFrameReadsTheShapesFirst)
{
    // The variable has to name the folder that contains files/shapes.vsh. It is checked before use
    // because building a std::string from a null pointer is undefined.
    const char* source = std::getenv("MORVIX_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    TempDir dir;
    std::filesystem::create_directory(dir.File("files"));
    std::filesystem::copy_file(std::string(source) + "/files/shapes.vsh", dir.File("files/shapes.vsh"));
    // Entered after the copy, so that a relative source path is still resolved from the folder the
    // test was started in.
    dir.Enter();
    for (int key : {SDLK_1, SDLK_2}) {
        // A new game for each key, because the shapes are read just for a game that has none yet.
        // Unlike the GameLogic cases, nothing here sets mShapesLoaded beforehand.
        GameFixture fixture;
        EXPECT_TRUE(fixture.game->OnKey(key, false));
        EXPECT_TRUE(fixture.game->mShapesLoaded);
        EXPECT_EQ(fixture.game->mGameState, EGAMESTATE_PLAYING);
        EXPECT_EQ(fixture.game->mWorld.mPlayerCount, key == SDLK_1 ? 1 : 2);
        EXPECT_EQ(fixture.game->mBaits.size(), 10u);
    }
}

// ---- window and mouse -----------------------------------------------------

TEST_F(GameLogic, OnResizeSetsPlayfieldAndScreenHeight)
{
    // A new object, because the fixture's game may already have been given a size.
    CSdlMorvix fresh;
    EXPECT_FALSE(fresh.mViewReady);
    fresh.OnResize(1024, 768);
    EXPECT_TRUE(fresh.mViewReady);
    EXPECT_EQ(gScreenHeight, 768);
    EXPECT_EQ(fresh.mWorld.mPlayfield.mLeft, 0.0f);
    // The bottom is 0 and the top is the height, so y grows upwards in the playfield.
    EXPECT_EQ(fresh.mWorld.mPlayfield.mBottom, 0.0f);
    EXPECT_EQ(fresh.mWorld.mPlayfield.mRight, 1024.0f);
    EXPECT_EQ(fresh.mWorld.mPlayfield.mTop, 768.0f);
}

TEST_F(GameLogic, StartValues)
{
    // SetUp has changed the fixture's game, for instance mShapesLoaded, so the start values are
    // read from an untouched one.
    CSdlMorvix fresh;
    EXPECT_EQ(fresh.mGameState, EGAMESTATE_TITLE);
    EXPECT_EQ(fresh.mWorld.mPlayerCount, 0);
    EXPECT_FLOAT_EQ(fresh.mWorld.mEnemySpeed, 2.2f);
    EXPECT_EQ(fresh.mWorld.mFireCooldown, 25);
    EXPECT_EQ(fresh.mScore[0], 0);
    EXPECT_EQ(fresh.mScore[1], 0);
    EXPECT_EQ(fresh.mHighScore, 0);
    EXPECT_EQ(fresh.mLevel, 0);
    EXPECT_FALSE(fresh.mShapesLoaded);
    EXPECT_FALSE(fresh.mFlash);
    EXPECT_EQ(fresh.mGameOverTimer, 0);
    EXPECT_EQ(fresh.mBannerZoom, 0.0f);  // no banner before the first wave with players
    EXPECT_EQ(fresh.mBannerDelay, 0);
    EXPECT_EQ(fresh.mDigits[3].mShape, nullptr);
    EXPECT_EQ(fresh.mPlayers[1].mState, EUNITSTATE_PLAYER_PLACE);
    // Two slots of the sound table share one file. Entries 0 to 13 are names and a null pointer
    // ends the table.
    EXPECT_STREQ(gSampleFiles[6], gSampleFiles[7]);
    EXPECT_STREQ(gSampleFiles[13], "files/sounds/10_y.wav");
    EXPECT_EQ(gSampleFiles[14], nullptr);
}

TEST_F(GameLogic, MouseMotionTurnsPlayerOne)
{
    struct Case {
        int xrel, yrel;
        // The turn is the distance to the power 1.1, divided by mMouseDivisor, with the sign
        // turned round. 10 to the right gives 12.589 / 10 = 1.2589 off the angle, and 1 gives 0.1.
        // yrel has no influence.
        float turn;
    } cases[] = {
        {10, 0, -1.2589254f}, {-10, 0, 1.2589254f}, {1, 0, -0.1f}, {0, 0, 0.0f}, {0, 25, 0.0f}, {10, -40, -1.2589254f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xrel);
        // The turn is added to the present angle, so both ships are set back for each row.
        game->mPlayers[0].mTransform.SetAngle(90.0f);
        game->mPlayers[1].mTransform.SetAngle(90.0f);
        game->OnMouseMove(c.xrel, c.yrel);
        EXPECT_NEAR(game->mPlayers[0].mTransform.mAngle, 90.0f + c.turn, 1e-4);
        EXPECT_FLOAT_EQ(game->mPlayers[1].mTransform.mAngle, 90.0f);
    }
    // Half the divisor gives twice the turn: 12.589 / 5 = 2.5178.
    game->mMouseDivisor = 5.0f;
    game->mPlayers[0].mTransform.SetAngle(90.0f);
    game->OnMouseMove(10, 0);
    EXPECT_NEAR(game->mPlayers[0].mTransform.mAngle, 90.0f - 2.5178508f, 1e-4);
}

// ---- shots ----------------------------------------------------------------

TEST_F(GameLogic, PlayerShotsFlyAlongTheShipsHeading)
{
    game->mGameState = EGAMESTATE_PLAYING;
    CPlayerUnit& ship = game->mPlayers[0];
    ship.SetPosition(300, 200);
    game->FirePlayerShot(0);
    ship.mTransform.SetAngle(90.0f);
    game->FirePlayerShot(0);
    ship.mRespawnCounter = 5;
    game->FirePlayerShot(0);  // waiting to respawn: nothing
    ASSERT_EQ(game->mPlayerShots.size(), 2u);
    CVectorShot* down = static_cast<CVectorShot*>(game->mPlayerShots.front());
    CVectorShot* side = static_cast<CVectorShot*>(game->mPlayerShots.back());
    EXPECT_FLOAT_EQ(down->mTransform.mPosition.x, 300.0f);
    EXPECT_FLOAT_EQ(down->mTransform.mPosition.y, 200.0f);
    // The velocity is speed * sin(angle) in x and -speed * cos(angle) in y. With a speed of 20,
    // angle 0 gives (0, -20) and angle 90 gives (20, 0). Sine and cosine of a float angle are not
    // exact, hence the tolerance.
    EXPECT_NEAR(down->mVelocity.x, 0.0f, 1e-5);
    EXPECT_NEAR(down->mVelocity.y, -20.0f, 1e-5);
    EXPECT_NEAR(side->mVelocity.x, 20.0f, 1e-5);
    EXPECT_NEAR(side->mVelocity.y, 0.0f, 1e-5);
    EXPECT_EQ(side->mColor[0], 1.0f);
    EXPECT_EQ(side->mColor[1], 1.0f);

    CEnemyUnit* enemy = AddEnemy(*game, 2, "enemy3", 100, 100);
    enemy->mTransform.SetAngle(90.0f);
    // A request is good for one shot: UpdateEnemyFire fires from the enemy it names, at speed 8,
    // and clears it.
    game->mWorld.mFireRequest = enemy;
    game->UpdateEnemyFire();
    ASSERT_EQ(game->mEnemyShots.size(), 1u);
    CVectorShot* red = static_cast<CVectorShot*>(game->mEnemyShots.front());
    EXPECT_NEAR(red->mVelocity.x, 8.0f, 1e-5);
    EXPECT_NEAR(red->mVelocity.y, 0.0f, 1e-5);
    EXPECT_EQ(red->mColor[1], 0.0f);
    EXPECT_EQ(game->mWorld.mFireRequest, nullptr);
}

TEST_F(GameLogic, ShotHitScoresByKindOncePerCall)
{
    // Indexed by kind, and not in rising order: kind 3 is worth 9, less than kind 2.
    const int points[] = {5, 8, 12, 9};
    const char* shapes[] = {"enemy1", "enemy2", "enemy3", "enemy4"};
    for (int kind = 0; kind < 4; kind++) {
        SCOPED_TRACE(kind);
        DeleteEverything(*game);
        SetUp();
        game->mScore[0] = 0;
        game->mScore[1] = 0;
        CEnemyUnit* enemy = AddEnemy(*game, kind, shapes[kind], 400, 300);
        // The hit test uses the placed polygon, so this has to come after AddEnemy has given the
        // enemy its position.
        Place(*enemy);
        AddShot(game->mPlayerShots, 600, 300, 0);   // outside
        AddShot(game->mPlayerShots, 402, 303, 1);   // inside: scores for player 2
        AddShot(game->mPlayerShots, 400, 300, 0);   // inside, not tested
        std::vector<CVector2> hits;
        // The search stops at the first shot that hits. The third shot lies inside as well, but it
        // stays alive and earns player 1 nothing. The place of the hit is handed back through
        // hits.
        EXPECT_TRUE(game->CheckShotsHit(*enemy, hits));
        EXPECT_EQ(game->mScore[1], points[kind]);
        EXPECT_EQ(game->mScore[0], 0);
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_FLOAT_EQ(hits[0].x, 402.0f);
        EXPECT_FLOAT_EQ(hits[0].y, 303.0f);
        EXPECT_EQ(enemy->mState, EUNITSTATE_DEAD);
        std::vector<int> states;
        for (CVectorUnit* shot : game->mPlayerShots) {
            states.push_back(shot->mState);
        }
        // The used shot is marked dead but is still in the list. Removing it is left to a later
        // sweep.
        EXPECT_EQ(states, (std::vector<int>{EUNITSTATE_NONE, EUNITSTATE_DEAD, EUNITSTATE_NONE}));
        ASSERT_EQ(game->mParticleExplosions.size(), 1u);
        CParticleExplosion* explosion = game->mParticleExplosions.front();
        EXPECT_GE(explosion->mSparkCount, 100);
        EXPECT_LE(explosion->mSparkCount, 255);
        EXPECT_FLOAT_EQ(explosion->mColor[0], 0.7f);  // a shot has no shape: grey
    }
}

TEST_F(GameLogic, ShipsAreHitOnlyWhileInPlay)
{
    game->mWorld.mPlayerCount = 2;
    // The ships are 5 apart in x and y and the shot lies between them, so it is inside both
    // polygons. One shot takes out both ships before it is gone.
    game->mPlayers[0].SetPosition(200, 200);
    game->mPlayers[1].SetPosition(205, 205);
    Place(game->mPlayers[0]);
    Place(game->mPlayers[1]);
    CVectorShot* shot = AddShot(game->mEnemyShots, 203, 203, 0);
    game->CheckEnemyShots();
    EXPECT_EQ(game->mPlayers[0].mRespawnCounter, 200);
    EXPECT_EQ(game->mPlayers[1].mRespawnCounter, 200);
    EXPECT_EQ(shot->mState, EUNITSTATE_DEAD);
    EXPECT_EQ(game->mParticleExplosions.size(), 2u);
    for (CParticleExplosion* explosion : game->mParticleExplosions) {
        // A ship's blast is a multiple of five and has at least 500 sparks, which fits five times
        // the 100 or more of a shot enemy.
        EXPECT_EQ(explosion->mSparkCount % 5, 0);
        EXPECT_GE(explosion->mSparkCount, 500);
    }
    EXPECT_TRUE(game->mFlash);
    EXPECT_EQ(game->mWorld.mFireCooldown, 300);

    // Waiting ships are not hit, do not collide and are not rammed.
    AddShot(game->mEnemyShots, 203, 203, 0);
    game->CheckEnemyShots();
    EXPECT_FALSE(game->CheckPlayersCollide());
    // Close enough to overlap both ships, so the false below comes from their respawn counters and
    // not from the distance.
    CEnemyUnit* enemy = AddEnemy(*game, 0, "enemy1", 210, 210);
    Place(*enemy);
    EXPECT_FALSE(game->CheckPlayerCollision(*enemy));
    EXPECT_EQ(game->mParticleExplosions.size(), 2u);

    // In play again: the ships collide with each other, and the enemy rams.
    game->mPlayers[0].mRespawnCounter = 0;
    game->mPlayers[1].mRespawnCounter = 0;
    EXPECT_TRUE(game->CheckPlayersCollide());
    EXPECT_EQ(game->mParticleExplosions.size(), 4u);
    // Only the first ship is put back into play, so the ram adds two blasts, from four to six, and
    // not a third for the other ship.
    game->mPlayers[0].mRespawnCounter = 0;
    game->mScore[0] = 7;
    EXPECT_TRUE(game->CheckPlayerCollision(*enemy));
    EXPECT_EQ(game->mPlayers[0].mRespawnCounter, 200);
    EXPECT_EQ(game->mParticleExplosions.size(), 6u);  // the ship's and the enemy's
    // Ramming destroys the enemy but earns no points.
    EXPECT_EQ(game->mScore[0], 7);
}

// ---- high score -----------------------------------------------------------

TEST(GameHighScore, ReadingTheFile)
{
    struct Case {
        const char* name;
        const char* content;  // NULL: no file; "/": a directory
        // The leading number is used, after any blanks, and what follows it is ignored.
        // 99999999999 does not fit an int, whose limit is 2147483647, and counts as 0, as do
        // negative numbers and whatever cannot be read.
        int expected;
    } cases[] = {
        {"number", "250\n", 250},
        {"blanks and trailing text", "  42abc", 42},
        {"no number", "abc", 0},
        {"missing", 0, 0},
        {"too large", "99999999999\n", 0},
        {"negative", "-5\n", 0},
        {"directory", "/", 0},
        {"empty", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        if (c.content && std::string(c.content) == "/") {
            std::filesystem::create_directory(dir.File("hiscore.txt"));
        } else if (c.content) {
            WriteWhole(dir.File("hiscore.txt"), c.content);
        }
        // The game opens the file by its bare name, so the folder has to be entered before
        // loading.
        dir.Enter();
        CSdlMorvix game;
        game.LoadHighScore();
        EXPECT_EQ(game.mHighScore, c.expected);
        dir.Leave();
    }
}

// Used as group id and as user id.
const uid_t kNobody = 65534;

// Saves the high score in a child process that cannot make files in the
// folder: the folder is made read-only, its "hiscore.txt" writable by all,
// and a child of root first becomes nobody, as root writes anywhere. The
// child fails with 3 when it can still make a file there.
void SaveInReadOnlyFolder(const TempDir& dir, int value)
{
    namespace fs = std::filesystem;
    const fs::perms readWrite = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read
                                | fs::perms::group_write | fs::perms::others_read | fs::perms::others_write;
    const fs::perms readEnter = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read
                                | fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    // Writing into an existing file needs rights on the file, while making or renaming one needs
    // write rights on the folder. With these two settings just the write in place is left.
    fs::permissions(dir.File("hiscore.txt"), readWrite);
    fs::permissions(dir.Path(), readEnter);
    // The child must be a plain fork here: it uses the folder this process has just prepared. It
    // is set explicitly because other cases choose "threadsafe", where the child would start over
    // with a folder of its own.
    GTEST_FLAG_SET(death_test_style, "fast");
    // The group is changed before the user, since after setuid the process may no longer change
    // its group. _Exit skips destructors, so the child does not clean up the folder that the
    // parent still needs.
    EXPECT_EXIT(
        {
            if (getuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
                // 2 tells a failed change of user apart from the 3 for a folder that cannot be
                // entered or is still writable.
                std::_Exit(2);
            }
            if (chdir(dir.Path().c_str()) != 0 || std::ofstream("probe")) {
                std::_Exit(3);
            }
            CSdlMorvix game;
            game.mHighScore = value;
            game.SaveHighScore();
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    // Without write permission the files in the folder could not be deleted afterwards.
    fs::permissions(dir.Path(), fs::perms::owner_all, fs::perm_options::add);
}

// Nothing is left at the temporary name but a directory that was there.
void ExpectTempFile(const TempDir& dir, bool wasDirectory)
{
    // symlink_status looks at the name itself and does not follow a link, so a link left behind
    // would be noticed as well.
    std::filesystem::file_status temp = std::filesystem::symlink_status(dir.File("hiscore.txt.tmp"));
    if (wasDirectory) {
        EXPECT_TRUE(std::filesystem::is_directory(temp));
    } else {
        EXPECT_FALSE(std::filesystem::exists(temp));
    }
}

// The new file is renamed over the old one: a second link to the old file
// keeps the old text. Where nothing can be made beside it, the file is
// written in place and the link shows the new text too.
TEST(GameHighScore, WritingReplacesTheFileWhole)
{
    enum { BESIDE, TEMP_IS_DIRECTORY, READ_ONLY_FOLDER };
    struct Case {
        const char* name;
        // Says what stands in the way of a temporary file: nothing, a directory with its name, or
        // a folder without write permission.
        int folder;
        const char* before;  // NULL: no file
        int value;
        const char* after;
    } cases[] = {
        {"first file", BESIDE, 0, 300, "300\n"},
        {"longer file replaced", BESIDE, "1234567 and more text\n", 45, "45\n"},
        {"in place, first file", TEMP_IS_DIRECTORY, 0, 300, "300\n"},
        {"in place, longer file", TEMP_IS_DIRECTORY, "1234567 and more text\n", 45, "45\n"},
        {"in place, read-only folder", READ_ONLY_FOLDER, "250\n", 7, "7\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        if (c.before) {
            WriteWhole(dir.File("hiscore.txt"), c.before);
            // Both names now lead to the same file. A rename gives "hiscore.txt" a different file
            // and "old" keeps its text, while a write in place changes what both show.
            std::filesystem::create_hard_link(dir.File("hiscore.txt"), dir.File("old"));
        }
        if (c.folder == TEMP_IS_DIRECTORY) {
            std::filesystem::create_directory(dir.File("hiscore.txt.tmp"));
        }
        if (c.folder == READ_ONLY_FOLDER) {
            SaveInReadOnlyFolder(dir, c.value);
        } else {
            dir.Enter();
            CSdlMorvix game;
            game.mHighScore = c.value;
            game.SaveHighScore();
        }
        // The longer old text also tests the write in place: unless the file is cut short first,
        // the rest of "1234567 and more text" would follow the 45.
        EXPECT_EQ(ReadWhole(dir.File("hiscore.txt")), c.after);
        bool inPlace = c.folder != BESIDE;
        if (c.before) {
            EXPECT_EQ(ReadWhole(dir.File("old")), inPlace ? c.after : c.before);
        }
        ExpectTempFile(dir, c.folder == TEMP_IS_DIRECTORY);

        dir.Enter();
        // A second object, so that the value can come only from the file.
        CSdlMorvix again;
        again.LoadHighScore();
        EXPECT_EQ(again.mHighScore, c.value);
        dir.Leave();
    }
}

// What is there stays when the new file cannot be written whole, or when
// neither beside it nor in place can anything be written.
TEST(GameHighScore, AFailedWriteKeepsWhatIsThere)
{
    enum { NONE, DIRECTORY, FULL_DEVICE };
    struct Case {
        const char* name;
        int file;   // what "hiscore.txt" is: DIRECTORY with a file inside, else "100\n"
        int temp;   // what "hiscore.txt.tmp" is beforehand
    } cases[] = {
        {"the file is a directory", DIRECTORY, NONE},
        {"the new file cannot be written", NONE, FULL_DEVICE},
        {"nothing can be written", DIRECTORY, DIRECTORY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // /dev/full can be opened, but writing to it fails as if the disk were full. Not all
        // systems have it, so its absence is reported here before it can look like a failed save.
        ASSERT_TRUE(c.temp != FULL_DEVICE || std::filesystem::exists("/dev/full"));
        TempDir dir;
        if (c.file == DIRECTORY) {
            std::filesystem::create_directory(dir.File("hiscore.txt"));
            // With a file inside, the directory cannot be removed by a plain remove or replaced by
            // a rename.
            WriteWhole(dir.File("hiscore.txt/keep"), "x");
        } else {
            WriteWhole(dir.File("hiscore.txt"), "100\n");
        }
        if (c.temp == DIRECTORY) {
            std::filesystem::create_directory(dir.File("hiscore.txt.tmp"));
        } else if (c.temp == FULL_DEVICE) {
            // Opening the temporary name now leads to the device, so the file opens and the write
            // fails.
            std::filesystem::create_symlink("/dev/full", dir.File("hiscore.txt.tmp"));
        }
        dir.Enter();
        CSdlMorvix game;
        game.mHighScore = 300;
        game.SaveHighScore();
        if (c.file == DIRECTORY) {
            EXPECT_TRUE(std::filesystem::is_directory(dir.File("hiscore.txt")));
            EXPECT_EQ(ReadWhole(dir.File("hiscore.txt/keep")), "x");
        } else {
            // Checked without following links: if the unfinished temporary had been renamed into
            // place, the link itself would stand here.
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(dir.File("hiscore.txt"))));
            EXPECT_EQ(ReadWhole(dir.File("hiscore.txt")), "100\n");
        }
        ExpectTempFile(dir, c.temp == DIRECTORY);
        // A failed save leaves the value in memory as it is, so it can still be shown or saved
        // later.
        EXPECT_EQ(game.mHighScore, 300);
        dir.Leave();
    }
}

TEST(GameHighScore, CountDigits)
{
    CSdlMorvix game;
    EXPECT_EQ(game.CountDigits(0), 1);
    EXPECT_EQ(game.CountDigits(120), 3);
    EXPECT_EQ(game.CountDigits(100000), 6);
    // The minus sign counts as a place, and 0 takes one place, not none.
    EXPECT_EQ(game.CountDigits(-5), 2);
    EXPECT_EQ(game.CountDigits(2147483647), 10);
}

}  // namespace
