#ifndef PLATFORM_PLATFORMRANDOM_H
#define PLATFORM_PLATFORMRANDOM_H

// The program's one source of random whole numbers, 0 to PLATFORM_RAND_MAX
// inclusive. Every run starts from the same state; tests may reseed it.
const int PLATFORM_RAND_MAX = 32767;

int PlatformRand();
void PlatformSeedRand(unsigned int seed);

#endif
