#ifndef VECTOR_CVECTORSHAPE_H
#define VECTOR_CVECTORSHAPE_H

#include "vector/CBoundingObject.h"
#include "vector/CPolylineObject.h"
#include "vector/CTransform2d.h"

#include <string>
#include <vector>

// A named model from the shapes file: polylines, a colour and a hit polygon.
// Drawn through two display lists compiled on the first draw (which shows
// nothing); every draw places mBound where the shape was just drawn.
// Shapes are shared by pointer and never copied (mDrawColor may point into
// the shape itself).
class CVectorShape
{
public:
    CVectorShape();
    CVectorShape(const CVectorShape&) = delete;
    CVectorShape& operator=(const CVectorShape&) = delete;

    void SetName(const std::string& name);
    void SetColor(float r, float g, float b, float a);
    void AddPolyline(const CPolylineObject& poly);
    void SetBounding(const CBoundingObject& bound);

    // Centres the picture on the origin and makes mBound its closed
    // bounding rectangle.
    void Normalize();
    void Scale(float f);

    void Draw(const CTransform2d& t);
    void DrawPoints(const CTransform2d& t);

    // Hit tests against the hit polygon placed by the last Draw.
    bool IsInside(float x, float y) const;
    // One-way: true when a corner of other's hit polygon lies in this one.
    bool Collides(const CVectorShape& other) const;

    std::string mName;
    float mOriginX;
    float mOriginY;
    const float* mDrawColor;
    float mAlpha;
    CBoundingObject mBound;
    std::vector<CPolylineObject> mPolylines;
    float mColor[4];
    float mRotationOffset;
    unsigned int mListBase; // GLuint
    bool mListsBuilt;
};

#endif
