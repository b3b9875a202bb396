#include "platform/PlatformRandom.h"

// A linear congruential generator whose top 15 bits are the result.
static const unsigned int START_SEED = 1;
static unsigned int gRandState = START_SEED;

int PlatformRand()
{
    gRandState = gRandState * 1103515245u + 12345u;
    return (int)((gRandState >> 16) & PLATFORM_RAND_MAX);
}

void PlatformSeedRand(unsigned int seed)
{
    gRandState = seed;
}
