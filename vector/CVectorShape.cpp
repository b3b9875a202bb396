/*
 * Builds a model in local coordinates, then draws it and hit-tests it through one placed polygon.
 * Polylines are added, centred and scaled first; the first Draw freezes them in display lists, and
 * nothing here recompiles those. Each Draw also moves the single hit polygon, so when several
 * units share a shape, test right after the Draw that matters.
 */
#include "vector/CVectorShape.h"

#include "app/AppGlobals.h"

#include <GL/gl.h>

// Coordinates must stay within plus or minus this value for the bounds search to find them.
static const float kBoundsStart = 100000.0f;
static const float kLineWidthFactor = 1.6f;
static const float kPointSizeFactor = 2.0f;

// mDrawColor starts at mColor, so SetColor shows in the drawing until the pointer is set
// elsewhere.
CVectorShape::CVectorShape()
    : mOriginX(0.0f), mOriginY(0.0f), mDrawColor(mColor), mAlpha(1.0f),
      mRotationOffset(0.0f), mListBase(0), mListsBuilt(false)
{
    SetColor(1.0f, 1.0f, 1.0f, 1.0f);
}

void CVectorShape::SetName(const std::string& name)
{
    mName = name;
}

void CVectorShape::SetColor(float r, float g, float b, float a)
{
    mColor[0] = r;
    mColor[1] = g;
    mColor[2] = b;
    mColor[3] = a;
}

void CVectorShape::AddPolyline(const CPolylineObject& poly)
{
    mPolylines.push_back(poly);
}

void CVectorShape::SetBounding(const CBoundingObject& bound)
{
    mBound = bound;
}

void CVectorShape::Normalize()
{
    CVector2 min = {kBoundsStart, kBoundsStart};
    CVector2 max = {-kBoundsStart, -kBoundsStart};
    CVector2 centre = {0.0f, 0.0f};
    if (!mPolylines.empty()) {
        for (const CPolylineObject& poly : mPolylines) {
            CVector2 polyMin;
            CVector2 polyMax;
            poly.GetBounds(polyMin, polyMax);
            if (polyMin.x < min.x) {
                min.x = polyMin.x;
            }
            if (polyMin.y < min.y) {
                min.y = polyMin.y;
            }
            if (polyMax.x > max.x) {
                max.x = polyMax.x;
            }
            if (polyMax.y > max.y) {
                max.y = polyMax.y;
            }
        }
        // Example: x from 10 to 30 gives centre 20; the polylines shift by -20 and the rectangle
        // runs from -10 to 10.
        centre = CVector2{(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f};
        for (CPolylineObject& poly : mPolylines) {
            poly.Translate(-centre.x, -centre.y);
        }
    }
    float left = min.x - centre.x;
    float bottom = min.y - centre.y;
    float right = max.x - centre.x;
    float top = max.y - centre.y;
    // Drops an outline given to SetBounding earlier, so a custom one must be set after this call.
    mBound.mVertices.clear();
    mBound.AddPoint(left, bottom);
    mBound.AddPoint(right, bottom);
    mBound.AddPoint(right, top);
    mBound.AddPoint(left, top);
    mBound.AddPoint(left, bottom);
}

void CVectorShape::Scale(float f)
{
    for (CPolylineObject& poly : mPolylines) {
        poly.Scale(f);
    }
    mBound.Scale(f);
}

void CVectorShape::Draw(const CTransform2d& t)
{
    glPushMatrix();
    // OpenGL applies these calls to vertices in reverse: turn, scale, then move.
    glTranslatef(t.mPosition.x, t.mPosition.y, 0.0f);
    glScalef(t.mScale, t.mScale, 1.0f);
    glRotatef(t.mAngle + mRotationOffset, 0.0f, 0.0f, 1.0f);
    glLineWidth(kLineWidthFactor * gLineWidth);
    glColor4fv(mDrawColor);
    glPointSize(kPointSizeFactor * gLineWidth);
    if (!mListsBuilt) {
        mListBase = glGenLists(2);
        glNewList(mListBase, GL_COMPILE);
        for (CPolylineObject& poly : mPolylines) {
            poly.Draw();
        }
        glEndList();
        glNewList(mListBase + 1, GL_COMPILE);
        for (CPolylineObject& poly : mPolylines) {
            poly.DrawPoints();
        }
        glEndList();
        mListsBuilt = true;
    } else {
        glCallList(mListBase);
        // mAlpha replaces the colour's own alpha for the points list only.
        glColor4f(mDrawColor[0], mDrawColor[1], mDrawColor[2], mAlpha);
        glCallList(mListBase + 1);
    }
    glPopMatrix();
    mBound.Transform(t);
}

void CVectorShape::DrawPoints(const CTransform2d& t)
{
}

bool CVectorShape::IsInside(float x, float y) const
{
    return mBound.IsInside(x, y);
}

bool CVectorShape::Collides(const CVectorShape& other) const
{
    // False when other wholly surrounds this shape, so ask both ways if that case matters.
    return mBound.CountInside(other.mBound) > 0;
}
