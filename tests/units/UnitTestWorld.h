#ifndef TESTS_UNITS_UNITTESTWORLD_H
#define TESTS_UNITS_UNITTESTWORLD_H

#include "app/AppGlobals.h"
#include "game/CGameWorld.h"
#include "platform/PlatformRandom.h"
#include "support/CRandom.h"

#include <gtest/gtest.h>

// A world with an 800 x 600 playfield; gScale is 1 during the test and
// put back afterwards.
class UnitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mOldScale = gScale;
        gScale = 1.0f;
        mWorld.mPlayfield = CRect2d{0.0f, 0.0f, 800.0f, 600.0f};
        PlatformSeedRand(1);
    }
    void TearDown() override { gScale = mOldScale; }

    CGameWorld mWorld;
    float mOldScale;
};

// Seeds the generator so that the next GetInt (lo, hi) gives want.
inline void SeedForInt(int lo, int hi, int want)
{
    for (unsigned int seed = 1; seed < 1000000; seed++) {
        PlatformSeedRand(seed);
        if (CRandom().GetInt(lo, hi) == want) {
            PlatformSeedRand(seed);
            return;
        }
    }
    ADD_FAILURE() << "no seed gives " << want;
}

// Seeds the generator so that the next GetFloat (lo, hi) lies in [from, to].
inline void SeedForFloat(float lo, float hi, float from, float to)
{
    for (unsigned int seed = 1; seed < 1000000; seed++) {
        PlatformSeedRand(seed);
        float v = CRandom().GetFloat(lo, hi);
        if (v >= from && v <= to) {
            PlatformSeedRand(seed);
            return;
        }
    }
    ADD_FAILURE() << "no seed gives a value in " << from << ".." << to;
}

#endif
