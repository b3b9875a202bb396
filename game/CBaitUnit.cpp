/*
 * Makes a bait pulse by stepping a random phase through a sine on each Move.
 */
#include "game/CBaitUnit.h"

#include "support/CRandom.h"

#include <cmath>

static const double kDegreesPerRadian = 57.29577951;
static const double kPulseDepth = 13.0;

CBaitUnit::CBaitUnit()
{
    CRandom random;
    mPhase = random.GetFloat(0.0f, 360.0f);
    mPhaseStep = random.GetFloat(45.0f, 50.0f);
    mState = EUNITSTATE_BAIT_FREE;
}

CBaitUnit::~CBaitUnit()
{
}

void CBaitUnit::Move(CGameWorld* world)
{
    mPhase += mPhaseStep;
    if (mPhase > 360.0f) {
        mPhase -= 360.0f;
    }
    // The scale runs from about 0.923 to 1.077, the latter at phase 90.
    mTransform.mScale = (float)(std::sin(mPhase / kDegreesPerRadian) / kPulseDepth + 1.0);
}
