#ifndef GAME_CFRAGMENT_H
#define GAME_CFRAGMENT_H

#include "vector/CVector2.h"

// One tumbling triangle of a particle explosion. mColor points at the
// owning explosion's four-float colour.
class CFragment
{
public:
    CVector2 mVertices[3];
    CVector2 mPosition;
    CVector2 mVelocity;
    int mLife;
    float mAngle;
    float mSpin;
    float* mColor;
};

#endif
