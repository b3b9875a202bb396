#ifndef GAME_CVECTORUNIT_H
#define GAME_CVECTORUNIT_H

#include "vector/CTransform2d.h"
#include "vector/CVector2.h"

class CGameWorld;
class CVectorShape;

// Values of CVectorUnit::mState.
enum EUnitState
{
    EUNITSTATE_NONE = 0,
    EUNITSTATE_DEAD = 1,
    EUNITSTATE_ENEMY_CHOOSE = 2,
    EUNITSTATE_ENEMY_FETCH = 3,
    EUNITSTATE_ENEMY_PICKUP = 4,
    EUNITSTATE_ENEMY_CARRY = 5,
    EUNITSTATE_ENEMY_CHASE = 6,
    EUNITSTATE_ENEMY_WANDER = 7,
    EUNITSTATE_ENEMY_AVOID = 8,
    EUNITSTATE_BAIT_FREE = 9,
    EUNITSTATE_BAIT_CLAIMED = 10,
    EUNITSTATE_PLAYER_PLACE = 11,
    EUNITSTATE_PLAYER_ALIVE = 12
};

// Colour (red, green, blue, alpha) of a unit without a shape.
extern const float gDefaultColor[4];

// Base of everything on the playfield and of the score digits: a shared
// shape, a transform of its own, a behaviour state, a velocity and a speed.
// A unit never deletes itself; the game deletes units marked dead.
class CVectorUnit
{
public:
    CVectorUnit();
    virtual ~CVectorUnit();

    // Without a shape these draw nothing.
    virtual void DrawPoints();
    virtual void Draw(int frozen);
    virtual void Move(CGameWorld* world);
    virtual void Kill();
    virtual void SetTarget(CVectorUnit* other);

    // Points the shared shape's line colour at rgba (which must outlive the
    // draws that use it) and sets the alpha of its point pass.
    void SetShapeColor(const float* rgba, float alpha);
    void SetPosition(float x, float y);
    // The shape's own colour, or gDefaultColor without a shape.
    const float* GetColor() const;
    void Rotate(float d);
    // Hit tests against the shape's hit polygon as its last draw placed it;
    // they need a shape.
    bool IsInside(float x, float y) const;
    bool Collides(const CVectorUnit& other) const;
    float Distance(const CVectorUnit& other) const;
    // The point d ahead along the heading (behind it for negative d).
    void PointAhead(float d, CVector2& out) const;
    void MoveX(float d);
    void MoveY(float d);
    // Changes the shared shape's own colour; nothing without a shape.
    void SetColor(float r, float g, float b, float a);

    CVectorShape* mShape;
    CTransform2d mTransform;
    int mState;
    int mSavedState;
    CVector2 mVelocity;
    float mSpeed;
};

#endif
