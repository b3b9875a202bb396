#ifndef SUPPORT_CMATHUTIL_H
#define SUPPORT_CMATHUTIL_H

class CMathUtil
{
public:
    // The signed turn in degrees that leads from heading a to heading b,
    // the shorter way; positive toward larger angles.
    float AngleDiff(float a, float b) const;
};

#endif
