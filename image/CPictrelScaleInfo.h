#ifndef IMAGE_CPICTRELSCALEINFO_H
#define IMAGE_CPICTRELSCALEINFO_H

// Filled once per scaling call and handed to the pixel worker for every
// destination pixel. Steps and area are fixed point with the call's
// number of fraction bits.
class CPictrelScaleInfo
{
public:
    int mSrcWidth = 0;
    int mSrcHeight = 0;
    int mStepX = 0;             // source columns per destination column
    int mStepY = 0;             // source rows per destination row
    int mArea = 0;              // (mStepX * mStepY) >> fraction bits
    unsigned char* mDest = nullptr; // next destination pixel
};

#endif
