// Whole frames of the game with a GL context, the real shapes file and a
// private working folder for the high-score file.
#include "GameFixture.h"
#include "GlContext.h"
#include "TempDir.h"

#include "game/CExplosion.h"
#include "game/CPlayerUnit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const int kWidth = 1024;
const int kHeight = 768;

GlContext& Gl()
{
    // Made on first use and kept until the process ends, so the tests in this program share one
    // context and its GL state.
    static GlContext gl(kWidth, kHeight);
    return gl;
}

// Joins the game of GameFixture to a GL context and a private folder. Tests bring the game to a
// known state with Start or StartPlaying, change units, scores or timers by hand, run frames and
// check what is left. As a member of the derived class, mDir is destroyed before the game.
class GameFrame : public ::testing::Test, public GameFixture
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can count on
        // the context and the folder.
        ASSERT_TRUE(Gl().Ok());
        const char* source = std::getenv("MORVIX_SOURCE_DIR");
        ASSERT_NE(source, nullptr);
        // The link shows the real data as files/ in the temporary folder, which Enter then makes
        // the working folder. MORVIX_SOURCE_DIR has to be absolute, because a relative link target
        // is resolved from the folder that holds the link.
        std::filesystem::create_directory_symlink(std::string(source) + "/files", mDir.File("files"));
        mDir.Enter();
        game->mView.Init(kWidth, kHeight);
    }

    // A game past its first frame: shapes read, wave 1 and ten baits.
    void Start()
    {
        game->GameFrame();
        ASSERT_TRUE(game->mShapesLoaded);
    }

    void Frames(int n)
    {
        for (int i = 0; i < n; i++) {
            game->GameFrame();
        }
    }

    void StartPlaying(int players)
    {
        // The attract-mode frame comes first because it loads the shapes.
        Start();
        game->mWorld.mPlayerCount = players;
        game->StartGame();
    }

    void PutShip(int i, float x, float y, float angle)
    {
        CPlayerUnit& ship = game->mPlayers[i];
        // Brings the ship to life at once, without the placing step. The angle is in degrees: 90
        // lays it across a ship at 0.
        ship.mState = EUNITSTATE_PLAYER_ALIVE;
        ship.SetPosition(x, y);
        ship.mTransform.SetAngle(angle);
    }

    bool AllEnemiesOutside() const
    {
        for (CVectorUnit* enemy : game->mEnemies) {
            // A new wave starts outside the playfield, so an enemy placed inside by a test and
            // still in the list makes this false.
            if (game->mWorld.mPlayfield.Contains(enemy->mTransform.mPosition)) {
                return false;
            }
        }
        return true;
    }

    // A particle explosion whose sparks and fragments all live for life frames.
    CParticleExplosion* AddExplosion(int life)
    {
        const CVector2 still = {0.0f, 0.0f};
        CParticleExplosion* explosion = new CParticleExplosion();
        explosion->Init(100.0f, 100, 1, 0, &still);
        // The loops run to the counts found after Init, so Init has to come first. The equal lives
        // make the frame in which the explosion ends predictable.
        for (int i = 0; i < explosion->mSparkCount; i++) {
            explosion->mSparks[i].mLife = life;
        }
        for (int i = 0; i < explosion->mFragmentCount; i++) {
            explosion->mFragments[i].mLife = life;
        }
        game->mParticleExplosions.push_back(explosion);
        return explosion;
    }

    std::vector<CParticleExplosion*> Explosions() const
    {
        // Copied into a vector so that one expectation compares both contents and order, by
        // pointer.
        return std::vector<CParticleExplosion*>(game->mParticleExplosions.begin(),
                                                game->mParticleExplosions.end());
    }

    int CornerBrightness()
    {
        unsigned char rgb[3];
        // Two pixels in from both edges: row 765 of 0 to 767. The sum is 765 for white and 0 for
        // black.
        Gl().ReadPixel(2, kHeight - 3, rgb);
        return rgb[0] + rgb[1] + rgb[2];
    }

    TempDir mDir;
};

TEST_F(GameFrame, NothingHappensBeforeTheWindowIsSized)
{
    // The fixture's own game has already been through OnResize, so a second one is needed here.
    CSdlMorvix fresh;
    fresh.GameFrame();
    EXPECT_FALSE(fresh.mShapesLoaded);
    EXPECT_TRUE(fresh.mEnemies.empty());
}

TEST_F(GameFrame, FirstFrameMakesAttractMode)
{
    Start();
    EXPECT_EQ(game->mGameState, EGAMESTATE_TITLE);
    EXPECT_EQ(game->mLevel, 1);
    EXPECT_EQ(CountKind(game->mEnemies, 0), 2);
    EXPECT_EQ(game->mBaits.size(), 10u);
    EXPECT_EQ(game->mPlayers[0].mShape->mName, "player1");
    EXPECT_EQ(game->mPlayers[1].mShape->mName, "player2");
    EXPECT_EQ(game->mPlayers[1].mPlayerIndex, 1);
    EXPECT_EQ(game->mDigits[7].mShape->mName, "z7");
    EXPECT_EQ(game->mWorld.mBaits, &game->mBaits);
    // No player is moved in attract mode: the ships are never placed.
    Frames(3);
    EXPECT_EQ(game->mPlayers[0].mState, EUNITSTATE_PLAYER_PLACE);
    // One frame in Start and three here each take one off the cooldown of 25.
    EXPECT_EQ(game->mWorld.mFireCooldown, 25 - 4);
}

TEST_F(GameFrame, AShotDestroysEachKindOfEnemy)
{
    const int points[] = {5, 8, 12, 9};
    const char* shapes[] = {"enemy1", "enemy2", "enemy3", "enemy4"};
    Start();
    for (int kind = 0; kind < 4; kind++) {
        SCOPED_TRACE(kind);
        // Shooting the only enemy brings on the next wave, so the list has to be emptied again for
        // each kind.
        game->KillAllUnits(game->mEnemies);
        game->KillAllUnits(game->mRayExplosions);
        for (CParticleExplosion* explosion : game->mParticleExplosions) {
            delete explosion;
        }
        game->mParticleExplosions.clear();
        game->mScore[0] = 0;
        AddEnemy(*game, kind, shapes[kind], 300, 500);
        // The shot is off the enemy's position by 3 and 2, so the pivot checks below can tell the
        // shot's place from the enemy's.
        AddShot(game->mPlayerShots, 303, 498, 0);
        game->GameFrame();

        EXPECT_EQ(game->mScore[0], points[kind]);
        EXPECT_TRUE(game->mPlayerShots.empty());
        EXPECT_TRUE(AllEnemiesOutside());  // only the next wave is left
        ASSERT_EQ(game->mRayExplosions.size(), 1u);
        CExplosion* rays = static_cast<CExplosion*>(game->mRayExplosions.front());
        EXPECT_FLOAT_EQ(rays->mTransform.mPivot.x, 303.0f);
        EXPECT_FLOAT_EQ(rays->mTransform.mPivot.y, 498.0f);
        EXPECT_EQ((int)rays->mEnds.size(), rays->mCount);  // drawn in the frame of the hit
        ASSERT_EQ(game->mParticleExplosions.size(), 1u);
        EXPECT_LE(game->mParticleExplosions.front()->mSparkCount, 255);
    }
}

// The bonus is counted for the wave that has just ended, before the next
// one raises the wave number.
TEST_F(GameFrame, TheLastEnemyShotPaysTheBaitBonusBeforeTheNextWave)
{
    StartPlaying(1);
    // Far from the enemy at (300, 500), so the ship takes no part in the hit.
    PutShip(0, 900, 100, 0.0f);
    game->KillAllUnits(game->mEnemies);
    while (game->mBaits.size() > 4) {
        delete game->mBaits.back();
        game->mBaits.pop_back();
    }
    // Four baits in wave 3 pay 12 on top of the 12 for the hit, 24 in all. With the wave number
    // already raised to 4 it would be 28.
    game->mLevel = 3;
    game->mScore[0] = 0;
    AddEnemy(*game, 2, "enemy3", 300, 500);
    AddShot(game->mPlayerShots, 303, 498, 0);
    game->GameFrame();

    EXPECT_EQ(game->mScore[0], 12 + 3 * 4);  // the hit, then 3 per bait left
    EXPECT_EQ(game->mLevel, 4);
    EXPECT_EQ(CountKind(game->mEnemies, 0), 3);
    EXPECT_EQ(CountKind(game->mEnemies, 3), 1);
    // Three of kind 0 and one of kind 3 make four, so the new wave holds no other kind.
    EXPECT_EQ(game->mEnemies.size(), 4u);
    EXPECT_TRUE(AllEnemiesOutside());
}

// An explosion leaves the list in the frame whose update finds nothing of
// it alive; the others keep their order.
TEST_F(GameFrame, EndedParticleExplosionsLeaveTheirList)
{
    Start();
    // A life of n lasts through n frames and the explosion goes in frame n + 1. The shortest life
    // stands in the middle of the list, so its removal also tests that both neighbours stay in
    // place.
    CParticleExplosion* two = AddExplosion(2);
    CParticleExplosion* one = AddExplosion(1);
    CParticleExplosion* three = AddExplosion(3);
    game->GameFrame();
    ASSERT_EQ(Explosions(), (std::vector<CParticleExplosion*>{two, one, three}));
    game->GameFrame();
    ASSERT_EQ(Explosions(), (std::vector<CParticleExplosion*>{two, three}));
    game->GameFrame();
    ASSERT_EQ(Explosions(), (std::vector<CParticleExplosion*>{three}));
    game->GameFrame();
    ASSERT_TRUE(game->mParticleExplosions.empty());
}

TEST_F(GameFrame, OneEnemyShotHitsBothShipsAndTheNextFrameFlashes)
{
    StartPlaying(2);
    // Crossed like a plus sign, the two ships do not collide with each other.
    PutShip(0, 400, 600, 0.0f);
    PutShip(1, 400, 600, 90.0f);
    CVectorShot* shot = AddShot(game->mEnemyShots, 400, 600, 0);
    // Without a velocity the shot stays on the point where both ships have their centre.
    shot->mVelocity.x = 0.0f;
    shot->mVelocity.y = 0.0f;
    size_t before = game->mParticleExplosions.size();
    game->GameFrame();
    EXPECT_EQ(game->mPlayers[0].mRespawnCounter, 200);
    EXPECT_EQ(game->mPlayers[1].mRespawnCounter, 200);
    // In the frame of the hit the shot is only marked dead and can still be read. The next frame
    // takes it off the list, after which this pointer must not be used.
    EXPECT_EQ(shot->mState, EUNITSTATE_DEAD);
    EXPECT_EQ(game->mParticleExplosions.size(), before + 2);
    // Two ships hit in one frame still leave 300, less the one counted down in the same frame: the
    // pause is set, not added up.
    EXPECT_EQ(game->mWorld.mFireCooldown, 300 - 1);
    EXPECT_TRUE(game->mFlash);

    game->GameFrame();
    // The flash asked for by the hit is drawn one frame later and clears its flag, so the frame
    // after that is dark again.
    EXPECT_EQ(CornerBrightness(), 3 * 255);
    EXPECT_FALSE(game->mFlash);
    EXPECT_TRUE(game->mEnemyShots.empty());
    game->GameFrame();
    EXPECT_EQ(CornerBrightness(), 0);
}

TEST_F(GameFrame, AnEnemyRammingAShipDiesWithoutPoints)
{
    StartPlaying(1);
    PutShip(0, 500, 600, 0.0f);
    // Not zero, so that a score put back to zero would show as well as points added.
    game->mScore[0] = 17;
    game->KillAllUnits(game->mEnemies);
    // The enemy's lower-left corner lies on the ship's centre.
    CEnemyUnit* enemy = AddEnemy(*game, 0, "enemy1", 0, 0);
    const std::vector<CVector2>& bound = enemy->mShape->mBound.mVertices;
    // A vertex lies at the position plus its own offset, so taking the offset of vertex 0 from
    // (500, 600) puts that corner there.
    enemy->SetPosition(500 - bound[0].x, 600 - bound[0].y);
    // Keeps the list from running empty. Otherwise the next wave would come in and the size of 1
    // below would not hold.
    CEnemyUnit* bystander = AddEnemy(*game, 0, "enemy1", 100, 100);
    size_t before = game->mParticleExplosions.size();
    game->GameFrame();
    EXPECT_EQ(game->mPlayers[0].mRespawnCounter, 200);
    EXPECT_EQ(game->mParticleExplosions.size(), before + 2);
    ASSERT_EQ(game->mEnemies.size(), 1u);
    EXPECT_EQ(game->mEnemies.front(), bystander);
    EXPECT_EQ(game->mScore[0], 17);
}

TEST_F(GameFrame, AnEnemyShotDownWhileAskingToFireFiresNothing)
{
    // The first pass leaves the shooter alone and proves that this set-up does fire; the second
    // adds a shot that kills it in the same frame.
    for (int shotDown = 0; shotDown < 2; shotDown++) {
        SCOPED_TRACE(shotDown);
        // The game does not free its units and shapes, so they have to go before reset drops it.
        // The new game then needs its size and view set again.
        DeleteEverything(*game);
        game.reset(new CSdlMorvix());
        game->OnResize(kWidth, kHeight);
        game->mView.Init(kWidth, kHeight);
        Start();
        game->KillAllUnits(game->mEnemies);
        CEnemyUnit* shooter = AddEnemy(*game, 2, "enemy3", 600, 400);
        shooter->mState = EUNITSTATE_ENEMY_CHASE;
        shooter->mChaseIndex = 0;
        shooter->mTargetX = 600;
        shooter->mTargetY = 300;  // straight ahead at heading 0
        // With a second enemy the wave goes on when the shooter dies, so exactly one enemy is
        // left.
        AddEnemy(*game, 0, "enemy1", 100, 700);
        game->mWorld.mFireCooldown = 0;
        if (shotDown) {
            AddShot(game->mPlayerShots, 600, 400, 0);
        }
        game->GameFrame();
        EXPECT_EQ(game->mWorld.mFireRequest, nullptr);
        // The cooldown is spent in both passes, even when no shot comes of it.
        EXPECT_EQ(game->mWorld.mFireCooldown, 75 - 1);
        if (shotDown) {
            EXPECT_TRUE(game->mEnemyShots.empty());
            EXPECT_EQ(game->mEnemies.size(), 1u);
        } else {
            ASSERT_EQ(game->mEnemyShots.size(), 1u);
            CVectorUnit* shot = game->mEnemyShots.front();
            EXPECT_FLOAT_EQ(shot->mTransform.mPosition.x, shooter->mTransform.mPosition.x);
            EXPECT_FLOAT_EQ(shot->mTransform.mPosition.y, shooter->mTransform.mPosition.y);
            // Ahead is towards smaller y at heading 0, where the cosine is 1 and the shot gets -8.
            EXPECT_NEAR(shot->mVelocity.y, -8.0f * shooter->mTransform.mCos, 1e-5);
        }
    }
}

// ---- end of a game --------------------------------------------------------

struct EndCase {
    const char* name;
    int state;
    int players;
    int score0, score1;
    // Put into mHighScore after the first frame, so it need not agree with the number in the file.
    int highScore;
    const char* fileBefore;  // NULL: no file
    int stateAfter;
    int highAfter;
    const char* fileAfter;   // NULL: no file
};

TEST_F(GameFrame, TheLastBaitGoneEndsTheGame)
{
    // The text " 100 points" shows whether the file was left alone, since writing the score again
    // would leave a bare "100". A score equal to the high score writes nothing, and neither does
    // attract mode, even with 500 against 100.
    const EndCase cases[] = {
        {"beaten", EGAMESTATE_PLAYING, 1, 120, 0, 100, "100\n", EGAMESTATE_GAMEOVER, 120, "120\n"},
        {"first high score", EGAMESTATE_PLAYING, 1, 7, 0, 0, 0, EGAMESTATE_GAMEOVER, 7, "7\n"},
        {"not beaten", EGAMESTATE_PLAYING, 1, 50, 0, 100, " 100 points\n", EGAMESTATE_GAMEOVER, 100, " 100 points\n"},
        {"equalled", EGAMESTATE_PLAYING, 2, 100, 100, 100, 0, EGAMESTATE_GAMEOVER, 100, 0},
        {"player 2 best", EGAMESTATE_PLAYING, 2, 80, 150, 100, "100\n", EGAMESTATE_GAMEOVER, 150, "150\n"},
        {"player 1 best", EGAMESTATE_PLAYING, 2, 150, 80, 100, "100\n", EGAMESTATE_GAMEOVER, 150, "150\n"},
        {"a million", EGAMESTATE_PLAYING, 1, 1234567, 0, 100, "100\n", EGAMESTATE_GAMEOVER, 1234567, "1234567\n"},
        {"attract mode", EGAMESTATE_TITLE, 0, 500, 0, 100, "100\n", EGAMESTATE_TITLE, 100, "100\n"},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        DeleteEverything(*game);
        game.reset(new CSdlMorvix());
        game->OnResize(kWidth, kHeight);
        game->mView.Init(kWidth, kHeight);
        // Each case must start without the file of the case before; remove accepts a missing file.
        std::filesystem::remove("hiscore.txt");
        if (c.fileBefore) {
            WriteWhole("hiscore.txt", c.fileBefore);
        }
        Start();
        // These values are set after Start because its first frame sets up attract mode.
        game->mGameState = c.state;
        game->mWorld.mPlayerCount = c.players;
        game->mScore[0] = c.score0;
        game->mScore[1] = c.score1;
        game->mHighScore = c.highScore;
        game->mLevel = 5;
        game->KillAllUnits(game->mBaits);
        // Tells the frame that the number of baits has changed; the frame puts it back to 0.
        game->mWorld.mBaitsChanged = 1;
        game->GameFrame();

        EXPECT_EQ(game->mGameState, c.stateAfter);
        EXPECT_EQ(game->mWorld.mPlayerCount, 0);
        EXPECT_EQ(game->mWorld.mBaitsChanged, 0);
        EXPECT_EQ(game->mHighScore, c.highAfter);
        EXPECT_EQ(game->mScore[0], c.score0);
        if (c.fileAfter) {
            EXPECT_EQ(ReadWhole("hiscore.txt"), c.fileAfter);
        } else {
            EXPECT_FALSE(FileExists("hiscore.txt"));
        }
        if (c.stateAfter == EGAMESTATE_GAMEOVER) {
            EXPECT_EQ(game->mGameOverTimer, 250);
            EXPECT_TRUE(game->mBaits.empty());
        } else {
            EXPECT_EQ(game->mBaits.size(), 10u);  // attract mode afresh
            EXPECT_EQ(game->mLevel, 1);
        }
    }
}

TEST_F(GameFrame, BackgroundLoopFollowsTheBaitsLeft)
{
    CSdlSample samples[ESAMPLE_COUNT];
    for (CSdlSample& sample : samples) {
        // A sample's place in this list is its number, so they are added in order.
        game->mSound.mSamples.push_back(&sample);
    }
    StartPlaying(1);
    EXPECT_EQ(game->mSound.mLoopSample, &samples[ESAMPLE_LOOP_TEN_BAITS]);

    struct Step {
        // The steps add up: ten baits less 4 leave six, less 5 leave one, less 1 leave none.
        int gone;       // baits taken away before the frame
        int loop;       // sample the loop goes on with
        EGameState state;
    };
    const Step steps[] = {
        {4, 7, EGAMESTATE_PLAYING},     // six left
        {5, 12, EGAMESTATE_PLAYING},    // one left
        {1, 13, EGAMESTATE_GAMEOVER},   // none left
    };
    for (const Step& step : steps) {
        int n = 0;
        for (CVectorUnit* bait : game->mBaits) {
            // A dead bait may still stand in the list, so those are passed over and only living
            // ones count towards gone.
            if (bait->mState != EUNITSTATE_DEAD && n < step.gone) {
                bait->mState = EUNITSTATE_DEAD;
                n++;
            }
        }
        game->mWorld.mBaitsChanged = 1;
        game->GameFrame();
        EXPECT_EQ(game->mSound.mLoopSample, &samples[step.loop]) << step.loop;
        EXPECT_EQ(game->mGameState, step.state) << step.loop;
    }
    // The samples are locals of this test and end before the game does, so their pointers are
    // taken out here.
    game->mSound.mSamples.clear();
}

TEST_F(GameFrame, GameOverShowsFor250FramesThenAttractMode)
{
    StartPlaying(1);
    game->KillAllUnits(game->mBaits);
    game->mWorld.mBaitsChanged = 1;
    game->GameFrame();
    ASSERT_EQ(game->mGameState, EGAMESTATE_GAMEOVER);
    // The frame that ended the game set the timer to 250, and 249 more bring it to 1. The next one
    // returns to attract mode.
    Frames(249);
    EXPECT_EQ(game->mGameState, EGAMESTATE_GAMEOVER);
    EXPECT_EQ(game->mGameOverTimer, 1);
    game->GameFrame();
    EXPECT_EQ(game->mGameState, EGAMESTATE_TITLE);
    EXPECT_EQ(game->mBaits.size(), 10u);
    EXPECT_EQ(game->mLevel, 1);
}

// ---- digits ---------------------------------------------------------------

float DigitX(CSdlMorvix& game, int d)
{
    // mDigits has one unit for each digit value, not for each place, so a digit drawn twice would
    // keep only its last position. The numbers in these tests therefore do not repeat a digit.
    return game.mDigits[d].mTransform.mPosition.x;
}

TEST_F(GameFrame, ScoreDigitsStandRightAligned)
{
    Start();
    const float colour[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    game->DrawNumber(32, 0, colour);
    // The last digit stands 192 right of the given x, here 32 + 192, and each digit before it 32
    // further left.
    EXPECT_FLOAT_EQ(DigitX(*game, 0), 224.0f);
    EXPECT_FLOAT_EQ(game->mDigits[0].mTransform.mPosition.y, 48.0f);
    EXPECT_EQ(game->mDigits[0].mShape->mDrawColor, colour);
    EXPECT_FLOAT_EQ(game->mDigits[0].mShape->mAlpha, 0.6f);

    game->DrawNumber(32, 1234, colour);
    EXPECT_FLOAT_EQ(DigitX(*game, 4), 224.0f);
    EXPECT_FLOAT_EQ(DigitX(*game, 3), 192.0f);
    EXPECT_FLOAT_EQ(DigitX(*game, 2), 160.0f);
    EXPECT_FLOAT_EQ(DigitX(*game, 1), 128.0f);

    // Six digits at most: the leading 1 of 1234567 is not drawn and keeps
    // its place from the 1234 above.
    game->DrawNumber(32, 1234567, colour);
    EXPECT_FLOAT_EQ(DigitX(*game, 7), 224.0f);
    EXPECT_FLOAT_EQ(DigitX(*game, 2), 64.0f);
    EXPECT_FLOAT_EQ(DigitX(*game, 1), 128.0f);

    // Offsets and height follow the scale, but the given x does not: 560 + 192 * 0.625 = 680, and
    // 48 * 0.625 = 30.
    gScale = 0.625f;
    game->DrawNumber(800 - 240, 5, colour);
    EXPECT_FLOAT_EQ(DigitX(*game, 5), 680.0f);
    EXPECT_FLOAT_EQ(game->mDigits[5].mTransform.mPosition.y, 30.0f);
}

TEST_F(GameFrame, OnlyATwoPlayerGameShowsTheSecondScore)
{
    Start();
    game->mScore[0] = 1;
    game->mScore[1] = 2;
    game->mHighScore = 3;
    // A marker position: if it is unchanged after the frame, no 2 was drawn.
    game->mDigits[2].SetPosition(-1, -1);
    game->GameFrame();
    EXPECT_FLOAT_EQ(DigitX(*game, 1), 1024.0f - 240.0f + 192.0f);
    EXPECT_FLOAT_EQ(DigitX(*game, 3), 512.0f + 16.0f);  // the high score in attract mode
    EXPECT_FLOAT_EQ(DigitX(*game, 2), -1.0f);

    game->mWorld.mPlayerCount = 2;
    game->mGameState = EGAMESTATE_PLAYING;
    game->mScore[0] = 1;
    game->mScore[1] = 2;
    game->GameFrame();
    // The second score stands at the left, 32 + 192, while the first stood at the right, at 976.
    EXPECT_FLOAT_EQ(DigitX(*game, 2), 224.0f);
}

TEST_F(GameFrame, HighScoreIsCentredWithAllItsDigits)
{
    Start();
    const float colour[4] = {1.0f, 0.4f, 0.4f, 0.6f};
    game->mHighScore = 120;
    game->DrawHighScore(colour);
    // The last digit stands at 512 + 16 for each digit, here 512 + 48, and the others follow
    // leftwards in steps of 32. Unlike DrawNumber, this draws a seventh digit too.
    EXPECT_FLOAT_EQ(DigitX(*game, 0), 560.0f);
    EXPECT_FLOAT_EQ(DigitX(*game, 2), 528.0f);
    EXPECT_FLOAT_EQ(DigitX(*game, 1), 496.0f);
    EXPECT_FLOAT_EQ(game->mDigits[1].mTransform.mPosition.y, 48.0f);

    game->mHighScore = 9876543;
    game->DrawHighScore(colour);
    EXPECT_FLOAT_EQ(DigitX(*game, 3), 512.0f + 16.0f * 7);
    EXPECT_FLOAT_EQ(DigitX(*game, 9), 512.0f + 16.0f * 7 - 32.0f * 6);
}

TEST_F(GameFrame, LevelBannerWaitsZoomsAndShrinks)
{
    Start();
    game->mLevel = 12;
    game->mBannerZoom = 20.0f;
    game->mBannerDelay = 0;
    game->DrawLevelBanner();
    // Digits stand 24 times the zoom apart around x = 512: at zoom 20 that is 480, so two digits
    // lie 240 to either side.
    EXPECT_FLOAT_EQ(DigitX(*game, 2), 752.0f);
    EXPECT_FLOAT_EQ(game->mDigits[2].mTransform.mPosition.y, 384.0f);
    EXPECT_FLOAT_EQ(DigitX(*game, 1), 272.0f);
    EXPECT_FLOAT_EQ(game->mDigits[1].mTransform.mScale, 1.0f);
    EXPECT_FLOAT_EQ(game->mDigits[1].mShape->mAlpha, 0.6f);
    // Each drawn frame takes 2 percent off the zoom: 20 * 0.98 = 19.6.
    EXPECT_FLOAT_EQ(game->mBannerZoom, 19.6f);

    // Five digits, all drawn.
    game->mLevel = 12345;
    game->mBannerZoom = 2.0f;
    game->DrawLevelBanner();
    // The entry for digit 0 is a filler so that the index is the digit itself. At zoom 2 the step
    // is 48.
    const float expected[] = {0, 416, 464, 512, 560, 608};
    for (int d = 1; d <= 5; d++) {
        EXPECT_FLOAT_EQ(DigitX(*game, d), expected[d]) << d;
    }
    EXPECT_NEAR(game->mDigits[5].mShape->mAlpha, 0.06f, 1e-6);

    // A delay of 50 draws nothing for 50 frames, then 149 frames.
    game->mLevel = 3;
    game->mBannerZoom = 20.0f;
    game->mBannerDelay = 50;
    int waited = 0;
    int drawn = 0;
    // More than the 199 frames needed, so the rest must change neither delay nor zoom. Drawing
    // ends once the zoom is below 1: 20 * 0.98^148 is about 1.006, and the 149th frame brings it
    // to about 0.986.
    for (int i = 0; i < 400; i++) {
        float zoom = game->mBannerZoom;
        int delay = game->mBannerDelay;
        game->DrawLevelBanner();
        waited += game->mBannerDelay != delay ? 1 : 0;
        drawn += game->mBannerZoom != zoom ? 1 : 0;
    }
    EXPECT_EQ(waited, 50);
    EXPECT_EQ(drawn, 149);
}

TEST_F(GameFrame, ImagesAreCentredOnThePlayfield)
{
    Start();
    CGL_Patch2d patch;
    patch.SizeX = 640;
    patch.SizeY = 480;
    game->DrawCentered(patch);
    // Half of the space left over on each axis: (1024 - 640) / 2 = 192 and (768 - 480) / 2 = 144.
    EXPECT_FLOAT_EQ(patch.PosX, 192.0f);
    EXPECT_FLOAT_EQ(patch.PosY, 144.0f);
}

}  // namespace
