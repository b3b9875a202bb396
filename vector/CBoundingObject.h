#ifndef VECTOR_CBOUNDINGOBJECT_H
#define VECTOR_CBOUNDINGOBJECT_H

#include "vector/CPolylineObject.h"
#include "vector/CTransform2d.h"
#include "vector/CVector2.h"

#include <vector>

// A polyline used as hit polygon. Keeps its vertices as placed by the last
// Transform and answers point-in-polygon questions against them.
class CBoundingObject : public CPolylineObject
{
public:
    // Refills mWorldPoints from mVertices placed by t.
    void Transform(const CTransform2d& t);

    // Transform (t), then a line strip through the world points.
    void DrawTransformed(const CTransform2d& t);

    // Crossing count over the edges between consecutive world points; there
    // is no edge from the last point back to the first.
    bool IsInside(float x, float y) const;

    // How many of other's world points lie inside this world polygon.
    int CountInside(const CBoundingObject& other) const;

    std::vector<CVector2> mWorldPoints;
};

#endif
