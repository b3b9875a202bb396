#ifndef VECTOR_CVECTOROBJECT_H
#define VECTOR_CVECTOROBJECT_H

#include "vector/CTransform2d.h"
#include "vector/CVector2.h"

// Base of the drawable vector objects: a colour and the point transform.
class CVectorObject
{
public:
    CVectorObject();

    virtual void Draw() = 0;

    void SetColor(float r, float g, float b, float a);

    // out = in turned by t's heading about t's pivot, then moved by t's
    // position. The scale of t is not applied.
    void TransformPoint(const CVector2& in, CVector2& out, const CTransform2d& t) const;

    float mColor[4];
};

#endif
