/*
 * Moves a player's ship from its speed, heading and key flags. Each Move either counts down a
 * respawn or takes one step and then calls Steer, which turns the ship and lets UpdateSpeed change
 * the speed, so a key acts on the position one frame later. While the respawn counter runs, the
 * ship neither moves nor is drawn.
 */
#include "game/CPlayerUnit.h"

#include "app/AppGlobals.h"
#include "game/CGameWorld.h"

static const float kStartTurnFactor = 0.9f;
static const float kTurnFactorLimit = 6.0f;
static const double kTurnGrowth = 1.05;
static const float kMaxSpeed = 8.0f;
static const float kAcceleration = 0.4f;
static const float kFriction = 0.05f;
static const float kBounce = -0.5f;
static const float kFirstStartX = 1.5f;
static const float kSecondStartX = 0.5f;

CPlayerUnit::CPlayerUnit()
    : mRespawnCounter(0), mLeft(false), mRight(false), mUp(false), mDown(false),
      mTurnFactor(kStartTurnFactor), mPlayerIndex(0)
{
    mState = EUNITSTATE_PLAYER_PLACE;
}

CPlayerUnit::~CPlayerUnit()
{
}

void CPlayerUnit::Draw(int frozen)
{
    if (mRespawnCounter != 0) {
        return;
    }
    CVectorUnit::Draw(0);
}

void CPlayerUnit::Move(CGameWorld* world)
{
    if (mRespawnCounter != 0) {
        mRespawnCounter -= 1;
        if (mRespawnCounter != 0) {
            return;
        }
        // The counter has just reached zero, so the nested Move takes the normal path and cannot
        // recurse again. Draw shows the ship in this same frame, as its earlier Draw was skipped.
        mState = EUNITSTATE_PLAYER_PLACE;
        Reset();
        Move(world);
        Draw(0);
        return;
    }
    const CRect2d& field = world->mPlayfield;
    if (mState == EUNITSTATE_PLAYER_PLACE) {
        // On a field 800 wide the first player starts at x 600, the second at 200.
        float share = mPlayerIndex == 0 ? kFirstStartX : kSecondStartX;
        SetPosition((field.mRight - field.mLeft) * 0.5f * share, (field.mTop - field.mBottom) * 0.5f);
        mState = EUNITSTATE_PLAYER_ALIVE;
    }
    CVector2 old = mTransform.mPosition;
    mVelocity = CVector2{mSpeed * mTransform.mSin, -mSpeed * mTransform.mCos};
    mTransform.mPosition += mVelocity;
    // A step that would leave the field is undone, and the ship rebounds at half speed: 8 becomes
    // -4.
    if (!field.Contains(mTransform.mPosition)) {
        mTransform.mPosition = old;
        mSpeed = mSpeed * kBounce;
    }
    Steer();
}

void CPlayerUnit::Reset()
{
    mLeft = false;
    mRight = false;
    mUp = false;
    mDown = false;
    mRespawnCounter = 0;
    mVelocity = CVector2{0.0f, 0.0f};
    mSpeed = 0.0f;
}

void CPlayerUnit::Steer()
{
    if (mLeft || mRight) {
        // The limit is tested before growing, so the factor can end slightly above it: from 0.9,
        // 39 steered frames give about 6.03.
        if (mTurnFactor < kTurnFactorLimit) {
            mTurnFactor = (float)(mTurnFactor * kTurnGrowth);
        }
        Rotate(mLeft ? mTurnFactor : -mTurnFactor);
    }
    UpdateSpeed();
}

void CPlayerUnit::UpdateSpeed()
{
    float max = kMaxSpeed * gScale;
    float acc = kAcceleration * gScale;
    float friction = kFriction * gScale;
    if (mUp) {
        mSpeed += acc;
        if (mSpeed > max) {
            mSpeed = max;
        }
    } else if (mDown) {
        mSpeed -= acc;
        if (mSpeed < -max) {
            mSpeed = -max;
        }
    } else if (mSpeed > 0.0f) {
        mSpeed -= friction;
        // Stopping at zero keeps friction from pushing a coasting ship backwards.
        if (mSpeed < 0.0f) {
            mSpeed = 0.0f;
        }
    } else if (mSpeed < 0.0f) {
        mSpeed += friction;
        if (mSpeed > 0.0f) {
            mSpeed = 0.0f;
        }
    }
}
