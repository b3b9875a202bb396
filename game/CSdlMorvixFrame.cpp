/*
 * Runs one frame of the game: clear, draw and move the players, move the other units, draw and
 * test them, sweep out the dead, then update explosions, enemy fire and the game state. The units
 * live in lists owned by the game; during the passes they are only marked dead, and the sweep in
 * DrawWorld deletes them. The first frame with a known view size also loads the shapes and sets up
 * the attract mode.
 */
#include "game/CSdlMorvix.h"

#include "app/AppGlobals.h"
#include "game/CExplosion.h"
#include "game/CParticleExplosion.h"
#include "vector/CShapeReader.h"

#include "SDL.h"
#include <GL/gl.h>

#include <cstdio>

static const char* const kShapesFile = "files/shapes.vsh";
static const int kGameOverFrames = 250;

static const float kListColor[4] = {0.5f, 0.5f, 0.52f, 1.0f};
static const float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
static const float kEnemyShotListColor[4] = {1.0f, 0.5f, 0.5f, 1.0f};
static const float kScoreColor1[4] = {0.0f, 0.5f, 0.0f, 0.5f};
static const float kScoreColor2[4] = {0.3f, 0.3f, 0.6f, 0.5f};
static const float kHighScoreColor[4] = {1.0f, 0.4f, 0.4f, 0.6f};
static const float kScore1Inset = 192.0f + 48.0f;  // from the playfield's right edge
static const int kScore2X = 32;

static const int kTestShots = 1;      // DrawUnits: shots against each unit
static const int kTestPlayers = 2;    // DrawUnits: players against each unit

void CSdlMorvix::OnFrame()
{
    try {
        GameFrame();
    } catch (CException& e) {
        QuitOnException(e);
    }
    SDL_GL_SwapBuffers();
}

void CSdlMorvix::GameFrame()
{
    // Until OnResize has run, the playfield is empty, so nothing may be placed or drawn yet.
    if (!mViewReady) {
        return;
    }
    if (mFlash) {
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // The clear colour is OpenGL state that later frames rely on, so it goes back to black
        // after the one white frame.
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        mFlash = false;
    } else {
        glClear(GL_COLOR_BUFFER_BIT);
    }
    mView.Begin2D();
    if (!mShapesLoaded) {
        LoadShapes();
    }
    glEnable(GL_LINE_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glLineWidth(1.0f);

    for (int i = 0; i < mWorld.mPlayerCount; i++) {
        mPlayers[i].Draw(0);
    }
    MovePlayers();
    MoveUnits();
    DrawWorld();
    UpdateExplosions();
    SeparateEnemies();
    UpdateEnemyFire();

    if (mGameState == EGAMESTATE_TITLE) {
        DrawCentered(mTitleImage);
        DrawHighScore(kHighScoreColor);
    } else if (mGameState == EGAMESTATE_GAMEOVER) {
        DrawCentered(mGameOverImage);
        mGameOverTimer -= 1;
        if (mGameOverTimer <= 0) {
            ShowTitle();
        }
    }

    // Changes to the baits are handled once per frame, after all units have moved and the dead
    // baits are gone, so the size is the final count.
    if (mWorld.mBaitsChanged != 0) {
        int n = (int)mBaits.size();
        mWorld.mBaitsChanged = 0;
        // Ten baits select sample 3, six select 7 and none 13. More than ten would run into the
        // effect sounds: eleven gives 2, the shot.
        mSound.SetLoop(ESAMPLE_LOOP_NO_BAIT - n);
        if (n == 0) {
            if (mGameState == EGAMESTATE_PLAYING) {
                mGameState = EGAMESTATE_GAMEOVER;
                mGameOverTimer = kGameOverFrames;
                // The second score is compared with the mark the first may have raised. With a
                // mark of 1000 and scores of 1200 and 1500, the file is saved twice and ends at
                // 1500.
                for (int i = 0; i < 2; i++) {
                    if (mScore[i] > mHighScore) {
                        mHighScore = mScore[i];
                        SaveHighScore();
                    }
                }
            } else {
                ShowTitle();
            }
            // With a count of zero the player loops do nothing from the next frame on, while the
            // enemies go on moving behind the image.
            mWorld.mPlayerCount = 0;
        }
    }

    // DrawWorld has already removed this frame's dead, so the next wave starts in the same frame
    // in which the last enemy goes.
    if (mEnemies.empty()) {
        AddBaitBonus();
        NextWave(false);
    }
    if (mWorld.mFireCooldown > 0) {
        mWorld.mFireCooldown -= 1;
    }
    glDisable(GL_BLEND);
}

// First frame: the shapes, the players' and digits' shapes, the world's
// pointers, and the first wave with its baits in attract mode.
void CSdlMorvix::LoadShapes()
{
    try {
        CShapeReader reader;
        reader.ReadShapeFile(kShapesFile, mShapes);
        mPlayers[0].mShape = FindShape("player1");
        mPlayers[1].mShape = FindShape("player2");
        mPlayers[0].mPlayerIndex = 0;
        mPlayers[1].mPlayerIndex = 1;
        for (int d = 0; d < 10; d++) {
            char name[8];
            std::snprintf(name, sizeof(name), "z%d", d);
            mDigits[d].mShape = FindShape(name);
        }
        mWorld.mPlayers = &mPlayers[0];
        mWorld.mBaits = &mBaits;
        NextWave(false);
        CreateBaits();
        // Set last, after every lookup has succeeded; a missing shape throws and ends the program
        // instead.
        mShapesLoaded = true;
    } catch (CException& e) {
        QuitOnException(e);
    }
}

void CSdlMorvix::DrawWorld()
{
    glPointSize(1.5f * gScale);
    glLineWidth(gScale);
    glColor4fv(kListColor);
    DrawUnits(mBaits, 0);
    DrawUnits(mEnemies, kTestShots | kTestPlayers);
    // Explosions created by the enemy pass just above are in this list already, so a hit shows its
    // first rays in the same frame.
    DrawUnits(mRayExplosions, 0);
    CheckPlayersCollide();
    // CExplosion::Draw leaves its own colour set, so the shots need theirs chosen again.
    glColor4fv(kWhite);
    DrawUnits(mPlayerShots, 0);
    glColor4fv(kEnemyShotListColor);
    DrawUnits(mEnemyShots, 0);
    glColor4fv(kWhite);
    DrawUnitPoints(mRayExplosions);

    // Deleting waits until every list has been drawn and tested, so no pass loses the unit it
    // stands on. It also comes before UpdateEnemyFire, which therefore cannot meet a request from
    // a deleted enemy.
    RemoveDeadUnits(mEnemies);
    RemoveDeadUnits(mPlayerShots);
    RemoveDeadUnits(mRayExplosions);
    RemoveDeadUnits(mBaits);
    RemoveDeadUnits(mEnemyShots);

    DrawNumber((int)(mWorld.mPlayfield.mRight - kScore1Inset), mScore[0], kScoreColor1);
    if (mWorld.mPlayerCount == 2) {
        DrawNumber(kScore2X, mScore[1], kScoreColor2);
    }
    DrawLevelBanner();
}

// Each unit's tests run right after its draw, while its shape's hit
// polygon stands where the unit was drawn.
void CSdlMorvix::DrawUnits(std::list<CVectorUnit*>& units, int flags)
{
    std::vector<CVector2> hits;
    for (CVectorUnit* unit : units) {
        unit->Draw(0);
        if (flags & kTestShots) {
            CheckShotsHit(*unit, hits);
        }
        if (flags & kTestPlayers) {
            if (CheckPlayerCollision(*unit)) {
                // Kill is virtual, so an enemy gives back its bait here; the unit itself stays in
                // the list until the sweep.
                unit->Kill();
            }
        }
    }
    if ((flags & (kTestShots | kTestPlayers)) == 0) {
        return;
    }
    // One ray explosion per collected point, made after the walk over the units has ended.
    for (const CVector2& hit : hits) {
        CExplosion* explosion = new CExplosion();
        explosion->Init(hit.x, hit.y);
        mRayExplosions.push_back(explosion);
    }
}

void CSdlMorvix::DrawUnitPoints(std::list<CVectorUnit*>& units)
{
    for (CVectorUnit* unit : units) {
        unit->DrawPoints();
    }
}

void CSdlMorvix::MovePlayers()
{
    for (int i = 0; i < mWorld.mPlayerCount; i++) {
        mPlayers[i].Move(&mWorld);
    }
}

void CSdlMorvix::MoveUnits()
{
    // Ray explosions have no pass here because they advance in their Draw.
    for (CVectorUnit* unit : mEnemies) {
        unit->Move(&mWorld);
    }
    for (CVectorUnit* unit : mPlayerShots) {
        unit->Move(&mWorld);
    }
    for (CVectorUnit* unit : mEnemyShots) {
        unit->Move(&mWorld);
    }
    for (CVectorUnit* unit : mBaits) {
        unit->Move(&mWorld);
    }
}

// Those that ended are erased by their places after the pass.
void CSdlMorvix::UpdateExplosions()
{
    std::vector<std::list<CParticleExplosion*>::iterator> ended;
    for (auto it = mParticleExplosions.begin(); it != mParticleExplosions.end(); ++it) {
        // Update also draws, so this pass is what puts the particle clouds on the screen.
        if (!(*it)->Update()) {
            ended.push_back(it);
        }
    }
    for (std::list<CParticleExplosion*>::iterator it : ended) {
        CParticleExplosion* explosion = *it;
        // Erasing from a std::list leaves the other stored iterators valid, so the places
        // collected above can be used one after another.
        mParticleExplosions.erase(it);
        delete explosion;
    }
}
