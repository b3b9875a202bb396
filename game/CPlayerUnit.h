#ifndef GAME_CPLAYERUNIT_H
#define GAME_CPLAYERUNIT_H

#include "game/CVectorUnit.h"

// A player's ship: steered by the four key flags, bounced off the
// playfield's edge, and brought back to its start point after a hit.
class CPlayerUnit : public CVectorUnit
{
public:
    CPlayerUnit();
    ~CPlayerUnit() override;

    void Draw(int frozen) override;
    void Move(CGameWorld* world) override;

    void Reset();
    void Steer();
    void UpdateSpeed();

    int mRespawnCounter;
    bool mLeft;
    bool mRight;
    bool mUp;
    bool mDown;
    float mTurnFactor;
    int mPlayerIndex;
};

#endif
