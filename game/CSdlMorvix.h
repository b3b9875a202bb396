#ifndef GAME_CSDLMORVIX_H
#define GAME_CSDLMORVIX_H

#include "app/CSdlApp.h"
#include "app/CSdlSound.h"
#include "game/CGameWorld.h"
#include "game/CPlayerUnit.h"
#include "game/CVectorUnit.h"
#include "image/CGL_Patch2d.h"
#include "support/CException.h"
#include "vector/CVector2.h"

#include <list>
#include <vector>

class CParticleExplosion;
class CVectorShape;

// Values of CSdlMorvix::mGameState.
enum EGameState
{
    EGAMESTATE_TITLE = 0,     // attract mode: title image and high score
    EGAMESTATE_GAMEOVER = 1,  // the game-over image shows for mGameOverTimer frames
    EGAMESTATE_PLAYING = 2
};

// Fixed indices of the game's sounds in the mixer: their place in the
// loading order of gSampleFiles.
enum ESample
{
    ESAMPLE_ENEMY_HIT = 0,
    ESAMPLE_SHIP_HIT = 1,
    ESAMPLE_SHOT = 2,
    ESAMPLE_LOOP_TEN_BAITS = 3,   // every game starts with it
    ESAMPLE_LOOP_NO_BAIT = 13,    // with n baits left the loop is this minus n
    ESAMPLE_COUNT = 14
};

// The fourteen sound files in loading order, ended by a null pointer.
extern const char* const gSampleFiles[ESAMPLE_COUNT + 1];

// The game: attract mode, one or two players, waves of enemies stealing
// baits, shots, hits, scores and the high-score file.
class CSdlMorvix : public CSdlApp
{
public:
    CSdlMorvix();
    ~CSdlMorvix();
    CSdlMorvix(const CSdlMorvix&) = delete;
    CSdlMorvix& operator=(const CSdlMorvix&) = delete;

    // Hooks.
    void OnFrame() override;
    void OnInit() override;
    void OnExit() override;
    bool OnKey(int sym, bool down) override;
    void OnMouseMove(int xrel, int yrel) override;
    void OnResize(int w, int h) override;

    // Shapes and unit lists.
    // The first shape of that name; throws CException {0, "Shape not
    // found:" name} when there is none.
    CVectorShape* FindShape(const char* name);
    void RemoveDeadUnits(std::list<CVectorUnit*>& units);
    void KillAllUnits(std::list<CVectorUnit*>& units);
    // Prints "***** " and the exception's text and ends the program with 0.
    static void QuitOnException(const CException& e);

    // The frame.
    void GameFrame();
    void LoadShapes();
    void DrawWorld();
    void DrawUnits(std::list<CVectorUnit*>& units, int flags);
    void DrawUnitPoints(std::list<CVectorUnit*>& units);
    void MovePlayers();
    void MoveUnits();
    void UpdateExplosions();

    // Game states.
    void StartGame();
    void ShowTitle();

    // Waves and baits.
    void NextWave(bool restart);
    void CreateBaits();
    void AddBaitBonus();
    void SeparateEnemies();

    // Shots, hits and collisions.
    void FirePlayerShot(int i);
    void FireEnemyShot(CVectorUnit* enemy);
    void UpdateEnemyFire();
    bool CheckShotsHit(CVectorUnit& enemy, std::vector<CVector2>& hits);
    void CheckEnemyShots();
    bool CheckPlayerCollision(CVectorUnit& unit);
    bool CheckPlayersCollide();
    void PlayerHit(int i);
    void SpawnExplosion(float x, float y, int count, const float* rgb, const CVector2* velocity);

    // Score display and high score.
    void DrawNumber(int x, int value, const float* colour);
    void DrawLevelBanner();
    void DrawHighScore(const float* colour);
    int CountDigits(int value);
    void DrawCentered(CGL_Patch2d& patch);
    void LoadHighScore();
    void SaveHighScore();

    bool mViewReady;
    CGameWorld mWorld;
    int mGameState;
    CPlayerUnit mPlayers[2];
    int mScore[2];
    int mHighScore;
    int mLevel;
    std::list<CVectorUnit*> mEnemies;
    std::list<CVectorUnit*> mBaits;
    std::list<CVectorUnit*> mPlayerShots;
    std::list<CVectorUnit*> mEnemyShots;
    std::list<CVectorUnit*> mRayExplosions;
    std::list<CVectorShape*> mShapes;
    std::list<CParticleExplosion*> mParticleExplosions;
    bool mShapesLoaded;
    CVectorUnit mDigits[10];
    CGL_Patch2d mTitleImage;
    CGL_Patch2d mGameOverImage;
    CSdlSound mSound;
    int mGameOverTimer;
    bool mFlash;
    float mBannerZoom;
    int mBannerDelay;

private:
    void CreateEnemies(int kind, int count);
};

#endif
