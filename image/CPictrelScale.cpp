/*
 * Resamples an image in place by averaging, for each destination pixel, the source area it covers.
 * Scale validates the request, picks a fixed-point precision from the reduction ratio and
 * allocates the result; ScaleAtPrecision turns the byte count into a template argument; ScaleT
 * walks the destination, and ScalePixel does the weighted average. The steps, the area and the
 * write position travel between the last two in one CPictrelScaleInfo. The source block stays in
 * mData until every pixel is computed, and only then is it replaced.
 */
#include "image/CPictrel.h"

#include <climits>
#include <cstring>
#include <iostream>

// Area ratios (source over destination) at which the fixed point drops to
// fewer fraction bits, so that the sums keep their range.
static const double kRatioFor8Bits = 16.0;
static const double kRatioFor4Bits = 256.0;
static const double kRatioFor2Bits = 1024.0;

// Bytes per pixel of a depth that scaling handles, else 0.
static int ScaleBytes(int bits)
{
    if (bits == 8 || bits == 16 || bits == 24 || bits == 32)
        return bits / 8;
    return 0;
}

// Source area per destination pixel. The 24-bit form works in single
// precision and prints it.
static double ScaleRatio(int bits, int width, int height, int newWidth, int newHeight)
{
    // Scale has already rejected sizes below 1, so neither division here meets a zero.
    double down = (double)height / newHeight;
    if (bits != 24)
        return ((double)width / newWidth) * down;
    float across = (float)((double)width / newWidth);
    float ratio = (float)(across * down);
    std::cout << "ScaleFakt=" << ratio << std::endl;
    return ratio;
}

// The limits are exclusive: 640x480 to 160x120 has ratio 16 and so gets 8 fraction bits, not 16.
static int FractionBits(double ratio)
{
    if (ratio < kRatioFor8Bits)
        return 16;
    if (ratio < kRatioFor4Bits)
        return 8;
    if (ratio < kRatioFor2Bits)
        return 4;
    return 2;
}

// True when sizes, steps and footprint area fit the 32-bit fixed point
// with the given fraction bits and no step or area is zero.
static bool FitsFixedPoint(int width, int height, int newWidth, int newHeight, int fraction)
{
    // Footprint ends reach at most the source size shifted left by fraction, so this bound keeps
    // them within an int. With 16 fraction bits a side may be at most 32767.
    if (width > (INT_MAX >> fraction) || height > (INT_MAX >> fraction))
        return false;
    long long stepX = ((long long)width << fraction) / newWidth;
    long long stepY = ((long long)height << fraction) / newHeight;
    // Strong enlargement can round the area down to zero, which ScalePixel would divide by. One
    // pixel to 512x512 at 16 bits gives steps of 128, and 128 * 128 >> 16 is 0, so it is refused.
    long long area = (stepX * stepY) >> fraction;
    return stepX >= 1 && stepY >= 1 && area >= 1 && area <= INT_MAX;
}

template <int F>
static void ScaleAtPrecision(CPictrel& image, int bytes, unsigned char* dest, int newWidth,
                             int newHeight)
{
    switch (bytes) {
    case 1:
        image.ScaleT<F, 1>(dest, newWidth, newHeight);
        break;
    case 2:
        image.ScaleT<F, 2>(dest, newWidth, newHeight);
        break;
    case 3:
        image.ScaleT<F, 3>(dest, newWidth, newHeight);
        break;
    // Only 4 is left here, because ScaleBytes gives 1 to 4 or 0 and Scale returns early on 0.
    default:
        image.ScaleT<F, 4>(dest, newWidth, newHeight);
        break;
    }
}

// Returns NULL with the image unchanged when depth or size is refused. On success the result is
// the same block as mData, not a copy, and the former block is gone, so pointers into it are no
// longer valid.
unsigned char* CPictrel::Scale(int newWidth, int newHeight)
{
    int bytes = ScaleBytes(mBits);
    if (bytes == 0) {
        std::cout << "***** unsupported bitcount:" << mBits << std::endl;
        return NULL;
    }
    if (newWidth < 1 || newHeight < 1 || mWidth < 1 || mHeight < 1 || mData == NULL) {
        std::cout << "***** unsupported size:" << newWidth << "x" << newHeight << " from "
                  << mWidth << "x" << mHeight << std::endl;
        return NULL;
    }
    int fraction = FractionBits(ScaleRatio(mBits, mWidth, mHeight, newWidth, newHeight));
    if (!FitsFixedPoint(mWidth, mHeight, newWidth, newHeight, fraction)) {
        std::cout << "***** unsupported size:" << newWidth << "x" << newHeight << " from "
                  << mWidth << "x" << mHeight << std::endl;
        return NULL;
    }
    // The cast makes the whole product 64-bit. If this allocation throws, the image still holds
    // its old pixels.
    unsigned char* dest = new unsigned char[(long long)newWidth * newHeight * bytes];
    switch (fraction) {
    case 16:
        ScaleAtPrecision<16>(*this, bytes, dest, newWidth, newHeight);
        break;
    case 8:
        ScaleAtPrecision<8>(*this, bytes, dest, newWidth, newHeight);
        break;
    case 4:
        ScaleAtPrecision<4>(*this, bytes, dest, newWidth, newHeight);
        break;
    default:
        ScaleAtPrecision<2>(*this, bytes, dest, newWidth, newHeight);
        break;
    }
    // ScaleT and ScalePixel read mData, mWidth and mHeight as the source, so these change only
    // after the last pixel is written.
    delete[] mData;
    mData = dest;
    mWidth = newWidth;
    mHeight = newHeight;
    return dest;
}

template <int F, int B> void CPictrel::ScaleT(unsigned char* dest, int newWidth, int newHeight)
{
    CPictrelScaleInfo info;
    info.mSrcWidth = mWidth;
    info.mSrcHeight = mHeight;
    // Steps are rounded down, so footprints never run past the source but may stop just short of
    // it: 10 columns to 3 at 16 bits gives 218453, and three steps cover 655359 of 655360.
    info.mStepX = (mWidth << F) / newWidth;
    info.mStepY = (mHeight << F) / newHeight;
    info.mArea = (int)(((long long)info.mStepX * info.mStepY) >> F);
    info.mDest = dest;
    for (int y = 0; y < newHeight; y++) {
        for (int x = 0; x < newWidth; x++) {
            ScalePixel<F, B>(&info, x, y);
            // ScalePixel writes at mDest without moving it, so the visiting order must match the
            // row-by-row, unpadded layout.
            info.mDest += B;
        }
    }
}

// Weight of source column (or row) index inside the footprint start..end
// that covers the indices first..last; fixed point with the given bits.
static long long FootprintWeight(int index, int first, int last, int start, int end,
                                 int fraction)
{
    int one = 1 << fraction;
    int mask = one - 1;
    // Example with 8 bits: a footprint from 128 to 640 (0.5 to 2.5) gives weights 128, 256 and
    // 128, together its length of 512. One inside a single pixel, 64 to 192, weighs 128.
    if (first == last)
        return (end & mask) - (start & mask);
    if (index == first)
        return one - (start & mask);
    if (index == last)
        return end & mask;
    return one;
}

// Samples are signed and in the machine's byte order; memcpy avoids any alignment demand on the
// address.
static int LoadSample16(const unsigned char* at)
{
    short word;
    memcpy(&word, at, sizeof(word));
    return word;
}

static void StoreSample16(unsigned char* at, long long value)
{
    unsigned short word = (unsigned short)value;
    memcpy(at, &word, sizeof(word));
}

template <int F, int B> void CPictrel::ScalePixel(CPictrelScaleInfo* info, int x, int y)
{
    const long long one = 1LL << F;
    const long long half = one / 2;
    const int channels = (B == 2) ? 1 : B;
    int x0 = x * info->mStepX;
    int x1 = x0 + info->mStepX;
    int y0 = y * info->mStepY;
    int y1 = y0 + info->mStepY;
    int c0 = x0 >> F;
    int c1 = x1 >> F;
    int r0 = y0 >> F;
    int r1 = y1 >> F;

    // 64-bit sums: a strong reduction of bytes, or 16-bit samples, can
    // carry a weighted sum past 32 bits.
    long long sums[4] = {0, 0, 0, 0};
    // A footprint ending exactly on the image border has a last index one past the data. Its
    // weight would be 0, but the bound is needed to keep it from being read.
    for (int r = r0; r <= r1 && r < info->mSrcHeight; r++) {
        long long wy = FootprintWeight(r, r0, r1, y0, y1, F);
        const unsigned char* row = mData + (long long)r * info->mSrcWidth * B;
        for (int c = c0; c <= c1 && c < info->mSrcWidth; c++) {
            // The product of two weights has twice the fraction bits, so it is shifted back: half
            // by half at 8 bits is 128 * 128 >> 8 = 64, a quarter pixel.
            long long w = (FootprintWeight(c, c0, c1, x0, x1, F) * wy) >> F;
            const unsigned char* pixel = row + (long long)c * B;
            if (B == 2) {
                sums[0] += LoadSample16(pixel) * w;
                continue;
            }
            for (int k = 0; k < channels; k++)
                sums[k] += pixel[k] * w;
        }
    }

    for (int k = 0; k < channels; k++) {
        // Multiplying by one first keeps F fraction bits in the quotient for rounding. Grey 10,
        // 20, 30, 42 reduced to one pixel at 16 bits: the sum is 102 * 65536, the area 262144, q
        // is 25.5 in fixed point, and the result is 26.
        long long q = sums[k] * one / info->mArea;
        long long value = q >> F;
        if ((q & (one - 1)) >= half)
            value++;
        if (B == 2)
            StoreSample16(info->mDest, value);
        else
            info->mDest[k] = (unsigned char)value;
    }
}

// Each precision and pixel size that Scale can select is instantiated here, since the template
// bodies are in this source file; a new fraction count or byte size needs its own lines in both
// lists.
template void CPictrel::ScaleT<16, 1>(unsigned char*, int, int);
template void CPictrel::ScaleT<16, 2>(unsigned char*, int, int);
template void CPictrel::ScaleT<16, 3>(unsigned char*, int, int);
template void CPictrel::ScaleT<16, 4>(unsigned char*, int, int);
template void CPictrel::ScaleT<8, 1>(unsigned char*, int, int);
template void CPictrel::ScaleT<8, 2>(unsigned char*, int, int);
template void CPictrel::ScaleT<8, 3>(unsigned char*, int, int);
template void CPictrel::ScaleT<8, 4>(unsigned char*, int, int);
template void CPictrel::ScaleT<4, 1>(unsigned char*, int, int);
template void CPictrel::ScaleT<4, 2>(unsigned char*, int, int);
template void CPictrel::ScaleT<4, 3>(unsigned char*, int, int);
template void CPictrel::ScaleT<4, 4>(unsigned char*, int, int);
template void CPictrel::ScaleT<2, 1>(unsigned char*, int, int);
template void CPictrel::ScaleT<2, 2>(unsigned char*, int, int);
template void CPictrel::ScaleT<2, 3>(unsigned char*, int, int);
template void CPictrel::ScaleT<2, 4>(unsigned char*, int, int);

template void CPictrel::ScalePixel<16, 1>(CPictrelScaleInfo*, int, int);
template void CPictrel::ScalePixel<16, 2>(CPictrelScaleInfo*, int, int);
template void CPictrel::ScalePixel<16, 3>(CPictrelScaleInfo*, int, int);
template void CPictrel::ScalePixel<16, 4>(CPictrelScaleInfo*, int, int);
template void CPictrel::ScalePixel<8, 1>(CPictrelScaleInfo*, int, int);
template void CPictrel::ScalePixel<8, 2>(CPictrelScaleInfo*, int, int);
template void CPictrel::ScalePixel<8, 3>(CPictrelScaleInfo*, int, int);
template void CPictrel::ScalePixel<8, 4>(CPictrelScaleInfo*, int, int);
template void CPictrel::ScalePixel<4, 1>(CPictrelScaleInfo*, int, int);
template void CPictrel::ScalePixel<4, 2>(CPictrelScaleInfo*, int, int);
template void CPictrel::ScalePixel<4, 3>(CPictrelScaleInfo*, int, int);
template void CPictrel::ScalePixel<4, 4>(CPictrelScaleInfo*, int, int);
template void CPictrel::ScalePixel<2, 1>(CPictrelScaleInfo*, int, int);
template void CPictrel::ScalePixel<2, 2>(CPictrelScaleInfo*, int, int);
template void CPictrel::ScalePixel<2, 3>(CPictrelScaleInfo*, int, int);
template void CPictrel::ScalePixel<2, 4>(CPictrelScaleInfo*, int, int);
