/*
 * Draws a short-lived burst of rays around one centre. Init fixes a full-length vector for each
 * ray; every unfrozen Draw advances the phase, scales those vectors by its sine and stores the
 * resulting tips. DrawPoints only reads the stored tips, so it has to follow Draw to mark the ends
 * of the lines just drawn.
 */
#include "game/CExplosion.h"

#include "app/AppGlobals.h"
#include "platform/PlatformRandom.h"
#include "support/CRandom.h"

#include <GL/gl.h>
#include <cmath>
#include <cstddef>

static const float kDegreesPerRadian = 57.29577951f;
static const double kPhaseDegreesPerRadian = 57.29577951;
static const float kPhaseStep = 10.3f;
static const float kPhaseEnd = 180.0f;
static const float kMinRays = 40.0f;
static const float kMaxRays = 50.0f;
static const float kMinLength = 100.0f;
static const float kMaxLength = 200.0f;
static const int kTenthsPerTurn = 3600;

CExplosion::CExplosion() : mPhase(0.0f), mCount(0), mDirs(NULL), mLengths(NULL)
{
}

CExplosion::~CExplosion()
{
    delete[] mDirs;
    delete[] mLengths;
}

void CExplosion::Init(float x, float y)
{
    // A second Init replaces the arrays of the first; on the first call both pointers are still
    // null from the constructor, which delete[] accepts.
    delete[] mDirs;
    delete[] mLengths;
    CRandom random;
    mPhase = 0.0f;
    mCount = (int)random.GetFloat(kMinRays, kMaxRays);
    mDirs = new CVector2[mCount];
    mLengths = new int[mCount];
    mEnds.clear();
    mTransform.mPivot = CVector2{x, y};
    for (int i = 0; i < mCount; i++) {
        float a = (float)(PlatformRand() % kTenthsPerTurn) / 10.0f;
        float len = random.GetFloat(kMinLength, kMaxLength) * gScale;
        float radians = a / kDegreesPerRadian;
        mDirs[i] = CVector2{std::cos(radians) * len, std::sin(radians) * len};
        mLengths[i] = (int)len;
    }
}

void CExplosion::Draw(int frozen)
{
    glColor4f(1.0f, 1.0f, 0.5f, 0.4f);
    if (frozen == 0) {
        mPhase += kPhaseStep;
        // The tips are cleared before the end test, so the draw that marks the unit dead shows
        // neither lines nor points.
        mEnds.clear();
        if (mPhase > kPhaseEnd) {
            mState = EUNITSTATE_DEAD;
        } else {
            // One factor scales all rays: 10.3 degrees gives about 0.18 of full length, 92.7
            // nearly 1, 175.1 about 0.09.
            float k = (float)std::sin(mPhase / kPhaseDegreesPerRadian);
            for (int i = 0; i < mCount; i++) {
                CVector2 end = mTransform.mPivot;
                end += mDirs[i] * k;
                mEnds.push_back(end);
            }
        }
    }
    const CVector2& centre = mTransform.mPivot;
    glBegin(GL_LINES);
    for (const CVector2& end : mEnds) {
        glVertex2f(centre.x, centre.y);
        glVertex2f(end.x, end.y);
    }
    glEnd();
}

void CExplosion::DrawPoints()
{
    glColor4f(1.0f, 1.0f, 0.5f, 0.8f);
    glBegin(GL_POINTS);
    for (const CVector2& end : mEnds) {
        glVertex2f(end.x, end.y);
    }
    glEnd();
}
