#include "vector/CTransform2d.h"

#include <cmath>

static const double kDegreesPerRadian = 57.29577951;

// Above this size the turn is first reduced with fmod, so that the loops
// below stay short; smaller headings take the loops alone.
static const float kLargeAngle = 360.0f * 4096.0f;

CTransform2d::CTransform2d()
{
    mPosition = CVector2{0.0f, 0.0f};
    mPivot = CVector2{0.0f, 0.0f};
    mScale = 1.0f;
    SetAngle(0.0f);
}

void CTransform2d::SetAngle(float a)
{
    mAngle = a;
    double radians = (double)mAngle / kDegreesPerRadian;
    mSin = (float)std::sin(radians);
    mCos = (float)std::cos(radians);
}

void CTransform2d::Rotate(float d)
{
    float angle = mAngle + d;
    if (std::isinf(angle)) {
        return; // an infinite heading cannot be wrapped: keep the old one
    }
    if (std::fabs(angle) > kLargeAngle) {
        angle = std::fmod(angle, 360.0f);
    }
    while (angle < 0.0f) {
        angle += 360.0f;
    }
    while (angle > 360.0f) {
        angle -= 360.0f;
    }
    SetAngle(angle);
}
