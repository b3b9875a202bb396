#ifndef VECTOR_CTRANSFORM2D_H
#define VECTOR_CTRANSFORM2D_H

#include "vector/CVector2.h"

// Placement of a unit: position, pivot of the hit polygon, heading in
// degrees with its sine and cosine kept ready, and the drawing scale.
// Heading 0 points down the screen; forward is (mSin, -mCos).
class CTransform2d
{
public:
    CTransform2d();

    // Sets the heading as given (no wrapping) and its sine and cosine.
    void SetAngle(float a);

    // Turns the heading by d degrees (positive: counter-clockwise) and keeps
    // it within 0 to 360, both included.
    void Rotate(float d);

    CVector2 mPosition;
    CVector2 mPivot;
    float mAngle;
    float mSin;
    float mCos;
    float mScale;
};

#endif
