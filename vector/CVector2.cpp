/*
 * Plain two-component arithmetic, in place except for operator*.
 */
#include "vector/CVector2.h"

void CVector2::RotateAround(const CVector2& centre, float sinA, float cosA)
{
    // Both offsets are saved first, as y needs the old x; sine 1, cosine 0 takes (1,0) about (0,0)
    // to (0,1).
    float dx = x - centre.x;
    float dy = y - centre.y;
    x = centre.x + (cosA * dx - sinA * dy);
    y = sinA * dx + cosA * dy + centre.y;
}

CVector2 CVector2::operator=(CVector2 v)
{
    x = v.x;
    y = v.y;
    return *this;
}

CVector2 CVector2::operator+=(CVector2 v)
{
    x += v.x;
    y += v.y;
    return *this;
}

void CVector2::operator*=(float f)
{
    x *= f;
    y *= f;
}

CVector2 CVector2::operator*(float f) const
{
    CVector2 result = *this;
    result *= f;
    return result;
}
