/*
 * Places a polyline's vertices in the world and tests points against them by counting the edges
 * that lie below. The tests read only mWorldPoints, so Transform or DrawTransformed has to run
 * again after the vertices or the placement change.
 */
#include "vector/CBoundingObject.h"

#include <GL/gl.h>

#include <cstddef>

// Crossing count of (x, y) against the edges between consecutive points.
static bool PointInPolyline(const std::vector<CVector2>& points, float x, float y)
{
    int count = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        float x0 = points[i - 1].x;
        float y0 = points[i - 1].y;
        float x1 = points[i].x;
        float y1 = points[i].y;
        // A vertical edge spans no range of x, and its slope would divide by zero.
        if (x1 == x0) {
            continue;
        }
        float lo = x0 < x1 ? x0 : x1;
        float hi = x0 < x1 ? x1 : x0;
        // The half-open range counts a corner shared by two edges running on in x once, not twice.
        // In a closed square from 0 to 2, point (1, 1) has only the bottom edge below it: one
        // crossing, so inside.
        if (lo <= x && x < hi && y > y0 + (x - x0) * (y1 - y0) / (x1 - x0)) {
            ++count;
        }
    }
    return (count & 1) != 0;
}

void CBoundingObject::Transform(const CTransform2d& t)
{
    mWorldPoints.clear();
    for (const CVector2& v : mVertices) {
        CVector2 placed;
        TransformPoint(v, placed, t);
        mWorldPoints.push_back(placed);
    }
}

void CBoundingObject::DrawTransformed(const CTransform2d& t)
{
    Transform(t);
    glBegin(GL_LINE_STRIP);
    for (const CVector2& v : mWorldPoints) {
        glVertex2f(v.x, v.y);
    }
    glEnd();
}

bool CBoundingObject::IsInside(float x, float y) const
{
    return PointInPolyline(mWorldPoints, x, y);
}

int CBoundingObject::CountInside(const CBoundingObject& other) const
{
    int inside = 0;
    for (const CVector2& p : other.mWorldPoints) {
        if (PointInPolyline(mWorldPoints, p.x, p.y)) {
            ++inside;
        }
    }
    return inside;
}
