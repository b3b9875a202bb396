#ifndef VECTOR_CRECT2D_H
#define VECTOR_CRECT2D_H

#include "vector/CVector2.h"

// Axis-aligned rectangle from (mLeft, mBottom) to (mRight, mTop). The
// containment tests include every edge and corner; NaN is never inside.
class CRect2d
{
public:
    bool Contains(const CVector2& p) const;
    bool Contains(float x, float y) const;

    float mLeft;
    float mBottom;
    float mRight;
    float mTop;
};

#endif
