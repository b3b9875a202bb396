#ifndef GAME_CSPARK_H
#define GAME_CSPARK_H

#include "vector/CVector2.h"

// One point of a particle explosion.
class CSpark
{
public:
    CVector2 mPosition;
    CVector2 mVelocity;
    int mLife;
};

#endif
