#ifndef GAME_CGAMEWORLD_H
#define GAME_CGAMEWORLD_H

#include "vector/CRect2d.h"

#include <list>

class CPlayerUnit;
class CVectorUnit;

// The part of the game's state that the units see; every unit's Move gets
// its address. Nothing in it is owned by it.
class CGameWorld
{
public:
    CGameWorld();

    // Drops the fire request when unit made it. The sweep calls this for
    // every unit it deletes, so a request never outlives its enemy.
    void CancelFireRequest(const CVectorUnit* unit);

    CRect2d mPlayfield;
    float mEnemySpeed;
    CPlayerUnit* mPlayers;           // the first of two consecutive players
    int mPlayerCount;
    std::list<CVectorUnit*>* mBaits;
    CVectorUnit* mFireRequest;
    int mFireCooldown;
    int mBaitsChanged;
};

#endif
