/*
 * Moves an enemy and decides what it does next. Each Move steers by the point in mTargetX and
 * mTargetY, advances, adjusts the speed and then lets Think run the state machine, which may set a
 * new target point for the next Move. A choosing enemy either goes for a free bait, passing
 * through fetch, pick-up and carry until the bait leaves the field, or it chases a player or
 * wanders. Enemy and bait are tied by mBait and the bait's claimed state, which Kill undoes.
 */
#include "game/CEnemyUnit.h"

#include "app/AppGlobals.h"
#include "game/CGameWorld.h"
#include "game/CPlayerUnit.h"
#include "support/CMathUtil.h"
#include "support/CRandom.h"

#include <cmath>
#include <cstddef>
#include <vector>

static const double kDegreesPerRadian = 57.29577951;

static const int kFiringKind = 2;
static const int kFireCooldown = 75;

static const float kSpeedStep = 0.02f;
static const float kBrakeSpeed = 0.8f;

static const float kBrakeDistance = 10.0f;
static const float kReachDistance = 5.0f;
static const float kCarryOffset = 24.0f;

static const int kNormalPhase = 500;
static const int kSluggishPhase = 50;
static const float kSluggishTurnMin = 0.1f;
static const float kSluggishTurnMax = 0.3f;

static const float kFastSpeed = 6.0f;
static const float kFastTurnFactor = 0.6f;
static const float kShooterSpeed = 2.0f;
static const float kShooterTurnFactor = 0.3f;
static const float kSwiftTurnFactor = 0.8f;
static const float kSwiftSpeedFactor = 1.25f;

static const float kWanderFactor = 0.5f;
// At 45 degrees the ellipse reaches 1.5 * 0.707 = 1.06 half-sizes each way, just past the field's
// corner. A factor of 1.4 would let some points fall inside.
static const float kEscapeFactor = 1.5f;

enum
{
    SPEEDMODE_HOLD = 0,
    SPEEDMODE_ACCELERATE = 1,
    SPEEDMODE_BRAKE = 2
};

CEnemyUnit::CEnemyUnit(int kind)
    : mKind(kind), mTarget(NULL), mTargetX(0.0f), mTargetY(0.0f), mSpeedMode(SPEEDMODE_ACCELERATE),
      mBait(NULL), mTimer(0), mCounter(0), mCounterLimit(0), mTurnFactor(1.0f), mSpeedFactor(1.0f),
      mSavedTurnFactor(1.0f), mChaseIndex(-1)
{
    mState = EUNITSTATE_ENEMY_CHOOSE;
}

CEnemyUnit::~CEnemyUnit()
{
}

void CEnemyUnit::Move(CGameWorld* world)
{
    float dx = mTransform.mPosition.x - mTargetX;
    float dy = mTransform.mPosition.y - mTargetY;
    float h = (float)(std::atan2(dx, -dy) * kDegreesPerRadian);
    float d = CMathUtil().AngleDiff(180.0f - mTransform.mAngle, 360.0f - h);

    // The largest turn per move in degrees: 2 at a factor of 1, but only 0.6 at a factor of 0.3.
    float t = 2.0f * mTurnFactor;
    float sign = mState == EUNITSTATE_ENEMY_AVOID ? -1.0f : 1.0f;
    if (std::fabs(d) > t) {
        Rotate(d >= 0.0f ? -t * sign : t * sign);
    } else {
        // Only an enemy already aimed to within t may fire. The cooldown belongs to the world, so
        // one request holds back all enemies of this kind.
        if (mKind == kFiringKind && mState == EUNITSTATE_ENEMY_CHASE
            && world->mPlayfield.Contains(mTransform.mPosition) && world->mFireCooldown <= 0) {
            world->mFireRequest = this;
            world->mFireCooldown = kFireCooldown;
        }
        Rotate(-d * sign);
    }

    // Uses the velocity of the previous move; the one computed below takes effect next time.
    mTransform.mPosition += mVelocity * gScale;
    mVelocity = CVector2{mSpeed * mTransform.mSin * mSpeedFactor, -mSpeed * mTransform.mCos * mSpeedFactor};
    UpdateSpeed(world);
    Think(world, dx, dy);
}

void CEnemyUnit::Kill()
{
    if (mBait) {
        mBait->mState = EUNITSTATE_BAIT_FREE;
        mBait = NULL;
    }
    mState = EUNITSTATE_DEAD;
}

void CEnemyUnit::SetTarget(CVectorUnit* other)
{
    mTarget = other;
}

void CEnemyUnit::UpdateSpeed(CGameWorld* world)
{
    if (mSpeedMode == SPEEDMODE_ACCELERATE) {
        mSpeed += kSpeedStep;
        if (mSpeed >= world->mEnemySpeed) {
            mSpeed = world->mEnemySpeed;
            mSpeedMode = SPEEDMODE_HOLD;
        }
    } else if (mSpeedMode == SPEEDMODE_BRAKE) {
        mSpeed -= kSpeedStep;
        if (mSpeed <= kBrakeSpeed) {
            mSpeed = kBrakeSpeed;
            mSpeedMode = SPEEDMODE_HOLD;
        }
    }
}

void CEnemyUnit::Think(CGameWorld* world, float dx, float dy)
{
    float dist = std::sqrt(dx * dx + dy * dy);
    CRandom random;
    CVector2 p;
    switch (mState) {
    case EUNITSTATE_ENEMY_CHOOSE:
        if (mKind == 0) {
            mTurnFactor = 1.0f;
            FindBait(world);
        } else if (mKind == 1) {
            // About one draw in ten starts a chase; otherwise the enemy wanders for 100 to 150
            // calls at most and draws again.
            if (random.GetFloat(0.0f, 10.0f) < 1.0f) {
                mState = EUNITSTATE_ENEMY_CHASE;
            } else {
                mState = EUNITSTATE_ENEMY_WANDER;
                mTimer = random.GetInt(100, 150);
                PickWanderPoint(world, mTargetX, mTargetY);
            }
            mSpeed = kFastSpeed;
            mSpeedMode = SPEEDMODE_HOLD;
            mTurnFactor = kFastTurnFactor;
        } else if (mKind == 2) {
            mState = EUNITSTATE_ENEMY_CHASE;
            mSpeed = kShooterSpeed;
            mSpeedMode = SPEEDMODE_HOLD;
            mTurnFactor = kShooterTurnFactor;
            // FindBait settles the state: with a free bait this kind fetches as well, without one
            // it chases.
            FindBait(world);
        } else if (mKind == 3) {
            mTurnFactor = kSwiftTurnFactor;
            mSpeedFactor = kSwiftSpeedFactor;
            FindBait(world);
        }
        break;

    case EUNITSTATE_ENEMY_FETCH: {
        if (dist < kBrakeDistance) {
            mSpeedMode = SPEEDMODE_BRAKE;
            if (dist < kReachDistance) {
                mState = EUNITSTATE_ENEMY_PICKUP;
                // The enemy runs on past the bait by the carry distance. The carry state sets the
                // bait the same distance behind, so it starts out near where it lay.
                PointAhead(kCarryOffset * gScale, p);
                mTargetX = p.x;
                mTargetY = p.y;
                mTurnFactor = mSavedTurnFactor;
            }
        }
        // The old value is compared, so a limit of 500 is met on the 501st call. A factor of 1
        // then drops to a sluggish 0.1 to 0.3 until the limit of 50 is met; a factor below 1 goes
        // up to 1.
        int c = mCounter;
        mCounter = c + 1;
        if (c >= mCounterLimit) {
            if (mTurnFactor < 1.0f) {
                mTurnFactor = 1.0f;
                mCounterLimit = kNormalPhase;
            } else {
                mSavedTurnFactor = mTurnFactor;
                mTurnFactor = random.GetFloat(kSluggishTurnMin, kSluggishTurnMax);
                mCounterLimit = kSluggishPhase;
            }
            mCounter = 0;
        }
        break;
    }

    case EUNITSTATE_ENEMY_PICKUP:
        if (dist < kReachDistance) {
            mSpeedMode = SPEEDMODE_ACCELERATE;
            mState = EUNITSTATE_ENEMY_CARRY;
            PickEscapePoint(world, mTargetX, mTargetY);
        }
        break;

    case EUNITSTATE_ENEMY_CARRY:
        if (!mBait) {
            break;
        }
        PointAhead(-kCarryOffset * gScale, p);
        mBait->SetPosition(p.x, p.y);
        AlignBait();
        if (!world->mPlayfield.Contains(p)) {
            // Gone with the bait: the enemy's own Kill would free it again.
            mBait->Kill();
            world->mBaitsChanged = 1;
            mState = EUNITSTATE_DEAD;
        }
        break;

    case EUNITSTATE_ENEMY_CHASE: {
        // Drawn once and then kept, so an enemy goes after the same player in every later chase.
        if (mChaseIndex == -1) {
            mChaseIndex = world->mPlayerCount == 2 ? random.GetInt(0, 1) : 0;
        }
        if (!world->mPlayers || world->mPlayers[0].mState != EUNITSTATE_PLAYER_ALIVE) {
            break;
        }
        const CVector2& chased = world->mPlayers[mChaseIndex].mTransform.mPosition;
        mTargetX = chased.x;
        mTargetY = chased.y;
        // Kinds 1 and 2 chase without a time limit; the others return to choosing when the timer
        // set by FindBait runs out.
        if (mKind == 1 || mKind == 2) {
            break;
        }
        mTimer -= 1;
        if (mTimer <= 0) {
            mState = EUNITSTATE_ENEMY_CHOOSE;
        }
        break;
    }

    case EUNITSTATE_ENEMY_WANDER:
        mTimer -= 1;
        if (dist < kReachDistance || mTimer < 0) {
            mState = EUNITSTATE_ENEMY_CHOOSE;
        }
        break;

    default:
        break;
    }
}

void CEnemyUnit::FindBait(CGameWorld* world)
{
    std::vector<CVectorUnit*> baits;
    if (world->mBaits) {
        baits.assign(world->mBaits->begin(), world->mBaits->end());
    }
    int n = (int)baits.size();
    CRandom random;
    int start = random.GetInt(0, n);
    // A start equal to n is let through, since the wrap below turns it into 0. With n = 3 and
    // start = 2 the order is 2, 0, 1.
    if (start < 0 || start > n) {
        start = 0;
    }
    for (int i = 0; i < n; i++) {
        int k = start + i;
        if (k >= n) {
            k -= n;
        }
        CVectorUnit* bait = baits[k];
        if (bait->mState == EUNITSTATE_BAIT_FREE) {
            mState = EUNITSTATE_ENEMY_FETCH;
            mTarget = bait;
            mTargetX = bait->mTransform.mPosition.x;
            mTargetY = bait->mTransform.mPosition.y;
            // Marks the bait as taken so that no other enemy's search picks it.
            bait->mState = EUNITSTATE_BAIT_CLAIMED;
            mBait = bait;
            mCounter = 0;
            mCounterLimit = kNormalPhase;
            return;
        }
    }
    mState = EUNITSTATE_ENEMY_CHASE;
    mTimer = random.GetInt(100, 500);
}

// Needs mBait set, which the carry state checks first. The bait turns one degree per call, against
// the sign of the difference; beyond 90 degrees a quarter turn is added, so a difference of 120
// turns it by -91 at once.
void CEnemyUnit::AlignBait()
{
    float d = CMathUtil().AngleDiff(mTransform.mAngle, mBait->mTransform.mAngle);
    if (d < 0.0f) {
        if (d < -90.0f) {
            mBait->Rotate(90.0f);
        }
        mBait->Rotate(1.0f);
    } else {
        if (d > 90.0f) {
            mBait->Rotate(-90.0f);
        }
        mBait->Rotate(-1.0f);
    }
}

// A random point on an ellipse around the playfield's centre, f times its
// half-sizes: inside the field for f 0.5, wholly outside for f 1.5.
static void PickEllipsePoint(const CGameWorld* world, float f, float& x, float& y)
{
    const CRect2d& field = world->mPlayfield;
    float hw = (field.mRight - field.mLeft) * 0.5f;
    float hh = (field.mTop - field.mBottom) * 0.5f;
    float a = CRandom().GetFloat(0.0f, 360.0f);
    double radians = a / kDegreesPerRadian;
    // For a field from 0 to 200 wide hw is 100: at 90 degrees a factor of 0.5 gives x = 150 and
    // 1.5 gives x = 250.
    x = (float)(hw + std::sin(radians) * hw * f);
    y = (float)(hh + std::cos(radians) * hh * f);
}

void CEnemyUnit::PickWanderPoint(const CGameWorld* world, float& x, float& y) const
{
    PickEllipsePoint(world, kWanderFactor, x, y);
}

void CEnemyUnit::PickEscapePoint(const CGameWorld* world, float& x, float& y) const
{
    PickEllipsePoint(world, kEscapeFactor, x, y);
}
