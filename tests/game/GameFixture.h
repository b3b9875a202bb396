/*
 * Builds a sized game with a fixed random seed, gives tests short ways to put heap units into its
 * lists, and empties those lists again when the fixture goes. Units are added straight to the
 * lists, past the game's own rules.
 */
#ifndef TESTS_GAME_GAMEFIXTURE_H
#define TESTS_GAME_GAMEFIXTURE_H

// A game object on the heap with a 1024 x 768 playfield, and the clean-up
// that the game itself never does (its units and shapes live for the run).
#include "app/AppGlobals.h"
#include "game/CEnemyUnit.h"
#include "game/CParticleExplosion.h"
#include "game/CSdlMorvix.h"
#include "game/CVectorShot.h"
#include "platform/PlatformRandom.h"
#include "vector/CVectorShape.h"

#include <memory>

inline void DeleteEverything(CSdlMorvix& game)
{
    game.KillAllUnits(game.mEnemies);
    game.KillAllUnits(game.mBaits);
    game.KillAllUnits(game.mPlayerShots);
    game.KillAllUnits(game.mEnemyShots);
    game.KillAllUnits(game.mRayExplosions);
    for (CParticleExplosion* explosion : game.mParticleExplosions) {
        delete explosion;
    }
    game.mParticleExplosions.clear();
    // Shapes go last, since units removed above point to them.
    for (CVectorShape* shape : game.mShapes) {
        delete shape;
    }
    game.mShapes.clear();
}

inline int CountKind(const std::list<CVectorUnit*>& enemies, int kind)
{
    int n = 0;
    for (CVectorUnit* unit : enemies) {
        // The cast is unchecked, so the list must hold nothing but CEnemyUnit objects.
        n += static_cast<CEnemyUnit*>(unit)->mKind == kind ? 1 : 0;
    }
    return n;
}

inline CVectorShot* AddShot(std::list<CVectorUnit*>& shots, float x, float y, int owner)
{
    CVectorShot* shot = new CVectorShot();
    shot->SetPosition(x, y);
    shot->mOwner = owner;
    shots.push_back(shot);
    return shot;
}

inline CEnemyUnit* AddEnemy(CSdlMorvix& game, int kind, const char* shape, float x, float y)
{
    CEnemyUnit* enemy = new CEnemyUnit(kind);
    // The shape is looked up by name, so the shapes must be loaded first; frame tests call Start
    // for that.
    enemy->mShape = game.FindShape(shape);
    enemy->SetPosition(x, y);
    game.mEnemies.push_back(enemy);
    return enemy;
}

class GameFixture
{
public:
    GameFixture() : game(new CSdlMorvix())
    {
        gScale = 1.0f;
        PlatformSeedRand(1);
        game->OnResize(1024, 768);
        game->mWorld.mPlayers = &game->mPlayers[0];
        game->mWorld.mBaits = &game->mBaits;
        game->mPlayers[0].mPlayerIndex = 0;
        game->mPlayers[1].mPlayerIndex = 1;
    }
    ~GameFixture()
    {
        // A test may have put another game here, but never a null pointer.
        DeleteEverything(*game);
        // The scale is global, so a changed value would reach the next test.
        gScale = 1.0f;
    }
    GameFixture(const GameFixture&) = delete;
    GameFixture& operator=(const GameFixture&) = delete;

    std::unique_ptr<CSdlMorvix> game;
};

#endif
