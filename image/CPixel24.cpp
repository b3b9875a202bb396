/*
 * Compares, swaps and fills three-byte pixels; the packed form of Set only shifts and leaves the
 * cutting down to bytes to the three-value form.
 */
#include "image/CPixel24.h"

static const int kByteMask = 0xFF;

bool CPixel24::operator==(const CPixel24& other) const
{
    return mR == other.mR && mG == other.mG && mB == other.mB;
}

bool CPixel24::operator!=(const CPixel24& other) const
{
    return !(*this == other);
}

void CPixel24::SwapRB()
{
    unsigned char first = mR;
    mR = mB;
    mB = first;
}

void CPixel24::Set(int r, int g, int b)
{
    mR = (unsigned char)(r & kByteMask);
    mG = (unsigned char)(g & kByteMask);
    mB = (unsigned char)(b & kByteMask);
}

void CPixel24::Set(int packed)
{
    // 0x123456 gives the bytes 0x56, 0x34 and 0x12.
    Set(packed, packed >> 8, packed >> 16);
}

int CPixel24::Sum() const
{
    return (int)mR + (int)mG + (int)mB;
}
