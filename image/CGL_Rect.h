#ifndef IMAGE_CGL_RECT_H
#define IMAGE_CGL_RECT_H

// A rectangle of texels: columns X0 up to X1 (exclusive), Y1 - Y0 rows.
// Passed ordered: X0 <= X1, Y0 <= Y1.
class CGL_Rect
{
public:
    int X0;
    int Y0;
    int X1;
    int Y1;
};

#endif
