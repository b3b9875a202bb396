/*
 * Compares a point with four sides; swapped sides contain nothing.
 */
#include "vector/CRect2d.h"

bool CRect2d::Contains(const CVector2& p) const
{
    return Contains(p.x, p.y);
}

bool CRect2d::Contains(float x, float y) const
{
    return mLeft <= x && x <= mRight && mBottom <= y && y <= mTop;
}
