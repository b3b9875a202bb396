/*
 * Supplies the default behaviour of units: drawing, colour and hit tests go to the shape, while
 * place and heading live in the unit's own transform. Move and SetTarget do nothing until a
 * subclass overrides them.
 */
#include "game/CVectorUnit.h"

#include "vector/CVectorShape.h"

#include <cmath>
#include <cstddef>

const float gDefaultColor[4] = {0.7f, 0.7f, 0.7f, 1.0f};

// mShape stays null until the creator sets it, and hit tests must wait for that.
CVectorUnit::CVectorUnit()
    : mShape(NULL), mState(EUNITSTATE_NONE), mSavedState(0), mSpeed(0.0f)
{
    mVelocity = CVector2{0.0f, 0.0f};
}

// The shape is left alone, since other units may share it.
CVectorUnit::~CVectorUnit()
{
}

void CVectorUnit::DrawPoints()
{
    if (mShape) {
        mShape->DrawPoints(mTransform);
    }
}

void CVectorUnit::Draw(int frozen)
{
    if (mShape) {
        mShape->Draw(mTransform);
    }
}

void CVectorUnit::Move(CGameWorld* world)
{
}

void CVectorUnit::Kill()
{
    mState = EUNITSTATE_DEAD;
}

void CVectorUnit::SetTarget(CVectorUnit* other)
{
}

// Needs a shape. The setting stays on it for every unit that shares it, so callers set it again
// before each draw.
void CVectorUnit::SetShapeColor(const float* rgba, float alpha)
{
    mShape->mDrawColor = rgba;
    mShape->mAlpha = alpha;
}

void CVectorUnit::SetPosition(float x, float y)
{
    mTransform.mPosition = CVector2{x, y};
}

const float* CVectorUnit::GetColor() const
{
    if (mShape) {
        return mShape->mColor;
    }
    return gDefaultColor;
}

void CVectorUnit::Rotate(float d)
{
    mTransform.Rotate(d);
}

bool CVectorUnit::IsInside(float x, float y) const
{
    return mShape->IsInside(x, y);
}

bool CVectorUnit::Collides(const CVectorUnit& other) const
{
    return mShape->Collides(*other.mShape);
}

float CVectorUnit::Distance(const CVectorUnit& other) const
{
    float dx = mTransform.mPosition.x - other.mTransform.mPosition.x;
    float dy = mTransform.mPosition.y - other.mTransform.mPosition.y;
    return std::sqrt(dx * dx + dy * dy);
}

// At sine 0 and cosine 1, d = 10 gives a point with y smaller by 10.
void CVectorUnit::PointAhead(float d, CVector2& out) const
{
    out.x = mTransform.mPosition.x + d * mTransform.mSin;
    out.y = mTransform.mPosition.y - d * mTransform.mCos;
}

void CVectorUnit::MoveX(float d)
{
    mTransform.mPosition.x += d;
}

void CVectorUnit::MoveY(float d)
{
    mTransform.mPosition.y += d;
}

void CVectorUnit::SetColor(float r, float g, float b, float a)
{
    if (mShape) {
        mShape->SetColor(r, g, b, a);
    }
}
