#ifndef VECTOR_CVECTOR2_H
#define VECTOR_CVECTOR2_H

// A point or direction in pixels, y growing upward. A plain value: a new
// value's fields are set by its user, e.g. CVector2 v = {1.0f, 2.0f}.
class CVector2
{
public:
    CVector2() = default;
    CVector2(const CVector2&) = default;

    // Turns this point about centre by the angle whose sine and cosine are
    // given; counter-clockwise for a positive angle.
    void RotateAround(const CVector2& centre, float sinA, float cosA);

    // Both return the value after the change.
    CVector2 operator=(CVector2 v);
    CVector2 operator+=(CVector2 v);

    void operator*=(float f);
    CVector2 operator*(float f) const;

    float x;
    float y;
};

#endif
