#ifndef GAME_CEXPLOSION_H
#define GAME_CEXPLOSION_H

#include "game/CVectorUnit.h"
#include "vector/CVector2.h"

#include <vector>

// A burst of 40 to 50 rays around mTransform.mPivot that grow and shrink
// over 17 draws; marked dead in the 18th.
class CExplosion : public CVectorUnit
{
public:
    CExplosion();
    ~CExplosion() override;
    CExplosion(const CExplosion&) = delete;
    CExplosion& operator=(const CExplosion&) = delete;

    void DrawPoints() override;
    void Draw(int frozen) override;

    void Init(float x, float y);

    float mPhase;
    int mCount;
    CVector2* mDirs;
    int* mLengths;
    std::vector<CVector2> mEnds;
};

#endif
