/*
 * Weighs the direct turn against the one across 360 degrees; 350 to 10 gives 20.
 */
#include "support/CMathUtil.h"

float CMathUtil::AngleDiff(float a, float b) const
{
    if (b > a) {
        float d = b - a;
        float e = a + 360.0f - b;
        return d > e ? -e : d;
    }
    float d = a - b;
    float e = b + 360.0f - a;
    return d > e ? e : -d;
}
