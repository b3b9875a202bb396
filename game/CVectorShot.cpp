/*
 * Moves a shot in a straight line and draws it as a glowing square with a white point at its
 * centre. Spin and flicker advance in Draw, not in Move, so they follow the number of draws.
 */
#include "game/CVectorShot.h"

#include "app/AppGlobals.h"
#include "game/CGameWorld.h"
#include "support/CRandom.h"

#include <GL/gl.h>

static const float kSpinStep = 5.0f;
static const float kGlowMin = 4.0f;
static const float kGlowMax = 8.0f;
static const float kCentreAlpha = 0.5f;

CVectorShot::CVectorShot() : mOwner(0)
{
    SetColor(1.0f, 1.0f, 1.0f, 1.0f);
}

CVectorShot::~CVectorShot()
{
}

// Hides the non-virtual SetColor of CVectorUnit; a call through a base pointer would go to the
// shape instead.
void CVectorShot::SetColor(float r, float g, float b, float a)
{
    mColor[0] = r;
    mColor[1] = g;
    mColor[2] = b;
    mColor[3] = a;
}

void CVectorShot::Move(CGameWorld* world)
{
    // Velocity is per call and unscaled: 20 with gScale 0.5 moves 10.
    mTransform.mPosition += mVelocity * gScale;
    if (!world->mPlayfield.Contains(mTransform.mPosition)) {
        mState = EUNITSTATE_DEAD;
    }
}

void CVectorShot::Draw(int frozen)
{
    float s = gScale;
    glPushMatrix();
    glTranslatef(mTransform.mPosition.x, mTransform.mPosition.y, 0.0f);
    glScalef(s, s, 1.0f);
    glRotatef(mTransform.mAngle, 0.0f, 0.0f, 1.0f);

    // The spin goes straight into the angle; the flight never reads the
    // cached sine and cosine.
    mTransform.mAngle += kSpinStep;
    // One subtraction is enough for a step of 5: 363 becomes 3.
    if (mTransform.mAngle > 360.0f) {
        mTransform.mAngle -= 360.0f;
    }

    CRandom random;
    float r = random.GetFloat(kGlowMin, kGlowMax);
    glScalef(r, r, 1.0f);

    glBegin(GL_TRIANGLE_FAN);
    mColor[3] = kCentreAlpha;
    glColor4fv(mColor);
    glVertex2f(0.0f, 0.0f);
    // The clear rim makes GL fade the colour outwards from the half-opaque centre.
    mColor[3] = 0.0f;
    glColor4fv(mColor);
    glVertex2f(-1.0f, -1.0f);
    glVertex2f(1.0f, -1.0f);
    glVertex2f(1.0f, 1.0f);
    glVertex2f(-1.0f, 1.0f);
    glVertex2f(-1.0f, -1.0f);
    glEnd();
    mColor[3] = 1.0f;

    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    // Point size is in pixels and ignores the matrix, so the scale is applied by hand.
    glPointSize(2.0f * s);
    glBegin(GL_POINTS);
    glVertex2f(0.0f, 0.0f);
    glEnd();

    glPopMatrix();
}
