#ifndef GAME_CBAITUNIT_H
#define GAME_CBAITUNIT_H

#include "game/CVectorUnit.h"

// A bait in the middle of the field; on its own it only pulses in size.
class CBaitUnit : public CVectorUnit
{
public:
    CBaitUnit();
    ~CBaitUnit() override;

    void Move(CGameWorld* world) override;

    float mPhase;
    float mPhaseStep;
};

#endif
