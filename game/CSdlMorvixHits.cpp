/*
 * Fires player and enemy shots and turns hits into points, explosions and a respawn wait. A ship
 * struck by an enemy shot, an enemy or the other ship ends up in PlayerHit, whose mRespawnCounter
 * value then keeps that ship out of firing and of the hit tests until it is zero again. Shots and
 * enemies that are hit are only marked dead, so the lists stay valid while they are walked.
 * Explosions are added through SpawnExplosion.
 */
#include "game/CSdlMorvix.h"

#include "game/CEnemyUnit.h"
#include "game/CParticleExplosion.h"
#include "game/CVectorShot.h"

static const int kEnemyKinds = 4;
// Points for a shot enemy, by kind.
static const int kEnemyPoints[kEnemyKinds] = {5, 8, 12, 9};

static const float kPlayerShotSpeed = 20.0f;
static const float kEnemyShotSpeed = 8.0f;
static const int kRespawnWait = 200;
static const int kFireCooldownAfterHit = 300;
static const int kShipExplosionSize = 5;
static const int kUnitExplosionSize = 1;

void CSdlMorvix::FirePlayerShot(int i)
{
    CPlayerUnit& ship = mPlayers[i];
    if (mGameState != EGAMESTATE_PLAYING || ship.mRespawnCounter != 0) {
        return;
    }
    CVectorShot* shot = new CVectorShot();
    shot->SetPosition(ship.mTransform.mPosition.x, ship.mTransform.mPosition.y);
    // Heading as sine and cosine, with minus y ahead: sine 0 and cosine 1 give the velocity (0,
    // -20).
    shot->mVelocity.x = kPlayerShotSpeed * ship.mTransform.mSin;
    shot->mVelocity.y = -kPlayerShotSpeed * ship.mTransform.mCos;
    shot->SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    // Picks the score that CheckShotsHit raises, so it must be a valid index into mScore.
    shot->mOwner = i;
    mPlayerShots.push_back(shot);
    mSound.Play(ESAMPLE_SHOT);
}

void CSdlMorvix::FireEnemyShot(CVectorUnit* enemy)
{
    CVectorShot* shot = new CVectorShot();
    shot->SetPosition(enemy->mTransform.mPosition.x, enemy->mTransform.mPosition.y);
    shot->mVelocity.x = kEnemyShotSpeed * enemy->mTransform.mSin;
    shot->mVelocity.y = -kEnemyShotSpeed * enemy->mTransform.mCos;
    shot->SetColor(1.0f, 0.0f, 0.0f, 1.0f);
    mEnemyShots.push_back(shot);
    mSound.Play(ESAMPLE_SHOT);
}

// Runs after the sweep, which has already dropped the request of an enemy
// it deleted.
void CSdlMorvix::UpdateEnemyFire()
{
    // Runs before the new shot is added, so that shot is first tested on the next call.
    CheckEnemyShots();
    if (mWorld.mFireRequest) {
        FireEnemyShot(mWorld.mFireRequest);
        // Cleared so that one request gives one shot.
        mWorld.mFireRequest = 0;
    }
}

// The first player shot inside the enemy scores; the states of shot and
// enemy are not looked at, so one shot may hit several overlapping enemies.
bool CSdlMorvix::CheckShotsHit(CVectorUnit& enemy, std::vector<CVector2>& hits)
{
    for (CVectorUnit* unit : mPlayerShots) {
        float x = unit->mTransform.mPosition.x;
        float y = unit->mTransform.mPosition.y;
        if (!enemy.IsInside(x, y)) {
            continue;
        }
        // The list holds base pointers; the cast is needed to reach mOwner.
        CVectorShot* shot = static_cast<CVectorShot*>(unit);
        int kind = static_cast<CEnemyUnit&>(enemy).mKind;
        // Keeps the table index in range: kind 2 scores 12, while an unknown kind scores nothing
        // but still dies.
        if (kind >= 0 && kind < kEnemyKinds) {
            mScore[shot->mOwner] += kEnemyPoints[kind];
        }
        shot->Kill();
        enemy.Kill();
        CVector2 hit;
        hit.x = x;
        hit.y = y;
        hits.push_back(hit);
        mSound.Play(ESAMPLE_ENEMY_HIT);
        // The shot has no shape, so GetColor gives gDefaultColor rather than the shot's mColor.
        SpawnExplosion(x, y, kUnitExplosionSize, shot->GetColor(), &enemy.mVelocity);
        return true;
    }
    return false;
}

// One shot may hit both ships.
void CSdlMorvix::CheckEnemyShots()
{
    for (CVectorUnit* shot : mEnemyShots) {
        float x = shot->mTransform.mPosition.x;
        float y = shot->mTransform.mPosition.y;
        for (int i = 0; i < mWorld.mPlayerCount; i++) {
            // PlayerHit makes the counter non-zero, so a second shot in the same pass no longer
            // hits this ship.
            if (mPlayers[i].mRespawnCounter == 0 && mPlayers[i].IsInside(x, y)) {
                PlayerHit(i);
                shot->Kill();
            }
        }
    }
}

// Ramming scores nothing; the caller kills the unit.
bool CSdlMorvix::CheckPlayerCollision(CVectorUnit& unit)
{
    bool hit = false;
    for (int i = 0; i < mWorld.mPlayerCount; i++) {
        if (mPlayers[i].mRespawnCounter == 0 && mPlayers[i].Collides(unit)) {
            PlayerHit(i);
            SpawnExplosion(unit.mTransform.mPosition.x, unit.mTransform.mPosition.y,
                           kUnitExplosionSize, unit.GetColor(), &unit.mVelocity);
            // The loop goes on after a hit, so one unit can strike both ships.
            hit = true;
        }
    }
    return hit;
}

bool CSdlMorvix::CheckPlayersCollide()
{
    if (mWorld.mPlayerCount != 2) {
        return false;
    }
    if (mPlayers[0].mRespawnCounter != 0 || mPlayers[1].mRespawnCounter != 0) {
        return false;
    }
    if (!mPlayers[0].Collides(mPlayers[1])) {
        return false;
    }
    // Both counters are set here, which stops the same overlap from counting again on the next
    // call.
    PlayerHit(0);
    PlayerHit(1);
    return true;
}

// Does no test of its own; callers check that mRespawnCounter is 0 first, or the wait would start
// over.
void CSdlMorvix::PlayerHit(int i)
{
    CPlayerUnit& ship = mPlayers[i];
    ship.mRespawnCounter = kRespawnWait;
    SpawnExplosion(ship.mTransform.mPosition.x, ship.mTransform.mPosition.y,
                   kShipExplosionSize, ship.GetColor(), &ship.mVelocity);
    mFlash = true;
    mSound.Play(ESAMPLE_SHIP_HIT);
    mWorld.mFireCooldown = kFireCooldownAfterHit;
}

void CSdlMorvix::SpawnExplosion(float x, float y, int count, const float* rgb, const CVector2* velocity)
{
    CParticleExplosion* explosion = new CParticleExplosion();
    // The casts cut the fraction towards zero: 10.7 becomes 10.
    explosion->Init((float)(int)x, (int)y, count, rgb, velocity);
    mParticleExplosions.push_back(explosion);
}
