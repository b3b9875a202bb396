/*
 * Gives the shared world its starting values and withdraws a fire request by comparing addresses
 * alone, without looking into the unit.
 */
#include "game/CGameWorld.h"

#include <cstddef>

static const float kStartEnemySpeed = 2.2f;
static const int kStartFireCooldown = 25;

CGameWorld::CGameWorld()
    : mEnemySpeed(kStartEnemySpeed), mPlayers(NULL), mPlayerCount(0), mBaits(NULL),
      mFireRequest(NULL), mFireCooldown(kStartFireCooldown), mBaitsChanged(0)
{
    mPlayfield = CRect2d{0.0f, 0.0f, 0.0f, 0.0f};
}

void CGameWorld::CancelFireRequest(const CVectorUnit* unit)
{
    if (mFireRequest == unit) {
        mFireRequest = NULL;
    }
}
