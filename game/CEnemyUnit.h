#ifndef GAME_CENEMYUNIT_H
#define GAME_CENEMYUNIT_H

#include "game/CVectorUnit.h"

// An enemy of one of four kinds, driven by a small state machine: choose,
// fetch, pick up and carry off a bait, chase a player, wander, avoid.
class CEnemyUnit : public CVectorUnit
{
public:
    explicit CEnemyUnit(int kind);
    ~CEnemyUnit() override;

    void Move(CGameWorld* world) override;
    // Hands a held bait back as free, then marks the enemy dead.
    void Kill() override;
    void SetTarget(CVectorUnit* other) override;

    void UpdateSpeed(CGameWorld* world);
    // (dx, dy): position minus target point at the start of this Move.
    void Think(CGameWorld* world, float dx, float dy);
    void FindBait(CGameWorld* world);
    void AlignBait();
    void PickWanderPoint(const CGameWorld* world, float& x, float& y) const;
    void PickEscapePoint(const CGameWorld* world, float& x, float& y) const;

    int mKind;
    CVectorUnit* mTarget;   // only recorded, never dereferenced
    float mTargetX;
    float mTargetY;
    int mSpeedMode;
    CVectorUnit* mBait;
    int mTimer;
    int mCounter;
    int mCounterLimit;
    float mTurnFactor;
    float mSpeedFactor;
    float mSavedTurnFactor;
    int mChaseIndex;
};

#endif
