/*
 * Keeps a strip of vertices, edits it in place and sends it to OpenGL in immediate mode. Scale
 * works about the origin, so scaling after Translate also scales the offset.
 */
#include "vector/CPolylineObject.h"

#include <GL/gl.h>

// GetBounds is right only for coordinates within this distance of zero; with no vertices, min
// stays greater than max.
static const float kBoundsStart = 100000.0f;

void CPolylineObject::Draw()
{
    glBegin(GL_LINE_STRIP);
    for (const CVector2& v : mVertices) {
        glVertex2f(v.x, v.y);
    }
    glEnd();
}

void CPolylineObject::DrawPoints()
{
    glBegin(GL_POINTS);
    for (const CVector2& v : mVertices) {
        glVertex2f(v.x, v.y);
    }
    glEnd();
}

void CPolylineObject::AddPoint(float x, float y)
{
    mVertices.push_back(CVector2{x, y});
}

void CPolylineObject::Scale(float f)
{
    for (CVector2& v : mVertices) {
        v *= f;
    }
}

void CPolylineObject::Translate(float dx, float dy)
{
    for (CVector2& v : mVertices) {
        v.x += dx;
        v.y += dy;
    }
}

void CPolylineObject::GetBounds(CVector2& min, CVector2& max) const
{
    min = CVector2{kBoundsStart, kBoundsStart};
    max = CVector2{-kBoundsStart, -kBoundsStart};
    for (const CVector2& v : mVertices) {
        if (min.x > v.x) {
            min.x = v.x;
        }
        if (min.y > v.y) {
            min.y = v.y;
        }
        // Tested separately from the minimum, because the first vertex has to set both.
        if (v.x > max.x) {
            max.x = v.x;
        }
        if (v.y > max.y) {
            max.y = v.y;
        }
    }
}
