#ifndef SUPPORT_CRANDOM_H
#define SUPPORT_CRANDOM_H

// Random numbers from the program's shared generator; ranges include both
// ends.
class CRandom
{
public:
    float Random();
    int GetInt(int lo, int hi);
    float GetFloat(float lo, float hi);
};

#endif
