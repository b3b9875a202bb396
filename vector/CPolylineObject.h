#ifndef VECTOR_CPOLYLINEOBJECT_H
#define VECTOR_CPOLYLINEOBJECT_H

#include "vector/CVector2.h"
#include "vector/CVectorObject.h"

#include <vector>

// One open line strip of model-space vertices; a closed outline repeats its
// first vertex at the end. The drawing members expect matrix, colour, line
// width and point size to be set by the caller.
class CPolylineObject : public CVectorObject
{
public:
    void Draw() override;
    void DrawPoints();

    void AddPoint(float x, float y);
    void Scale(float f);
    void Translate(float dx, float dy);

    // Bounding box of the vertices, starting from min (100000, 100000) and
    // max (-100000, -100000) whatever was passed in.
    void GetBounds(CVector2& min, CVector2& max) const;

    std::vector<CVector2> mVertices;
};

#endif
