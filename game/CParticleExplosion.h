#ifndef GAME_CPARTICLEEXPLOSION_H
#define GAME_CPARTICLEEXPLOSION_H

#include "game/CFragment.h"
#include "game/CSpark.h"
#include "vector/CVector2.h"

// A cloud of sparks and triangle fragments that fly apart and fade; not a
// unit. Its fragments point into it, so it cannot be copied.
class CParticleExplosion
{
public:
    CParticleExplosion();
    ~CParticleExplosion();
    CParticleExplosion(const CParticleExplosion&) = delete;
    CParticleExplosion& operator=(const CParticleExplosion&) = delete;

    // count x 100..255 sparks and count x 10..20 fragments at (x, y);
    // rgb NULL gives grey. velocity must be given.
    void Init(float x, int y, int count, const float* rgb, const CVector2* velocity);
    // Draws and ages everything alive; false once nothing was.
    bool Update();
    void DrawSpark(CSpark& spark);
    void DrawFragment(CFragment& fragment);

    CSpark* mSparks;
    CFragment* mFragments;
    float mColor[4];        // red, green, blue, and the alpha of the fragment drawn last
    int mSparkCount;
    int mFragmentCount;
};

#endif
