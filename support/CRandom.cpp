/*
 * Scales draws from the platform's generator into ranges.
 */
#include "support/CRandom.h"

#include "platform/PlatformRandom.h"

float CRandom::Random()
{
    return (float)(PlatformRand() / (double)PLATFORM_RAND_MAX);
}

int CRandom::GetInt(int lo, int hi)
{
    float r = Random();
    // A draw of 1 would otherwise scale to hi + 1.
    if (r >= 1.0f) {
        return hi;
    }
    double v = (double)r * ((double)hi - lo + 1) + lo;
    return (int)v;
}

float CRandom::GetFloat(float lo, float hi)
{
    return lo + Random() * (hi - lo);
}
