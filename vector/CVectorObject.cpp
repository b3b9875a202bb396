/*
 * Keeps a drawable's colour, opaque white at first, and places single points.
 */
#include "vector/CVectorObject.h"

CVectorObject::CVectorObject()
{
    SetColor(1.0f, 1.0f, 1.0f, 1.0f);
}

void CVectorObject::SetColor(float r, float g, float b, float a)
{
    mColor[0] = r;
    mColor[1] = g;
    mColor[2] = b;
    mColor[3] = a;
}

void CVectorObject::TransformPoint(const CVector2& in, CVector2& out, const CTransform2d& t) const
{
    out = in;
    // Turn before moving, because the pivot is in unplaced coordinates.
    out.RotateAround(t.mPivot, t.mSin, t.mCos);
    out += t.mPosition;
}
