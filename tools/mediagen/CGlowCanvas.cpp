/*
 * Paints glowing lines in software and turns them into pixel bytes. DrawLine records each segment
 * in three planes with one float per pixel: core and halo keep the strongest value, while glow
 * adds up. Light mixes the planes with the colours of the style, and the two conversions round its
 * result to bytes. Colour enters only there, and converting leaves the planes unchanged, so more
 * lines can be drawn afterwards.
 */
#include "tools/mediagen/CGlowCanvas.h"

#include <algorithm>
#include <cmath>

// The glow is cut off where it has faded below 1/256.
static const float kReachInRadii = 3.4f;

static float Clamp01(float v)
{
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

static unsigned char ToByte(float v)
{
    // Clamping first keeps the rounded value within 0 to 255, so the cast cannot wrap; 0.5 gives
    // 128.
    return (unsigned char)std::lround(Clamp01(v) * 255.0f);
}

// Distance of (px, py) from the segment (x0, y0)-(x1, y1).
static float SegmentDistance(float px, float py, float x0, float y0, float x1, float y1)
{
    float dx = x1 - x0;
    float dy = y1 - y0;
    float lengthSquared = dx * dx + dy * dy;
    float t = 0.0f;
    // A segment of zero length keeps t at 0, which avoids dividing by zero and measures from its
    // single point, so it is drawn as a dot.
    if (lengthSquared > 0.0f) {
        t = Clamp01(((px - x0) * dx + (py - y0) * dy) / lengthSquared);
    }
    float ex = px - (x0 + t * dx);
    float ey = py - (y0 + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

CGlowCanvas::CGlowCanvas(int width, int height, const CGlowStyle& style)
    : mWidth(width),
      mHeight(height),
      mCore((size_t)width * (size_t)height, 0.0f),
      mHalo((size_t)width * (size_t)height, 0.0f),
      mGlow((size_t)width * (size_t)height, 0.0f),
      mStyle(style)
{
}

void CGlowCanvas::DrawLine(float x0, float y0, float x1, float y1)
{
    // At 3.4 radii the falloff is exp(-5.78), about 0.003. The larger radius is used so that
    // neither glow nor halo is cut off early.
    float reach = std::max(mStyle.mGlowRadius, mStyle.mHaloRadius) * kReachInRadii + mStyle.mCoreHalfWidth;
    // Clipping to the canvas leaves an empty range for a line too far outside, and the loops then
    // do nothing.
    int left = std::max(0, (int)std::floor(std::min(x0, x1) - reach));
    int right = std::min(mWidth - 1, (int)std::ceil(std::max(x0, x1) + reach));
    int top = std::max(0, (int)std::floor(std::min(y0, y1) - reach));
    int bottom = std::min(mHeight - 1, (int)std::ceil(std::max(y0, y1) + reach));
    float glowDivisor = 2.0f * mStyle.mGlowRadius * mStyle.mGlowRadius;
    float haloDivisor = 2.0f * mStyle.mHaloRadius * mStyle.mHaloRadius;
    for (int y = top; y <= bottom; y++) {
        for (int x = left; x <= right; x++) {
            float d = SegmentDistance(x + 0.5f, y + 0.5f, x0, y0, x1, y1);
            size_t i = (size_t)y * (size_t)mWidth + (size_t)x;
            // The core fades over one pixel: with a half width of 1 it is full at d = 0.5, half at
            // 1 and gone at 1.5. Taking the maximum keeps joints from getting brighter.
            mCore[i] = std::max(mCore[i], Clamp01(mStyle.mCoreHalfWidth + 0.5f - d));
            mHalo[i] = std::max(mHalo[i], std::exp(-d * d / haloDivisor));
            mGlow[i] += std::exp(-d * d / glowDivisor);
        }
    }
}

CGlowColor CGlowCanvas::Light(int i) const
{
    // Squeezes the unbounded sum below the glow strength: a sum of 1 gives 0.63 of it, a sum of 2
    // gives 0.86.
    float glow = mStyle.mGlowStrength * (1.0f - std::exp(-mGlow[i]));
    float halo = mHalo[i];
    float core = mCore[i];
    CGlowColor light;
    light.mR = Clamp01(mStyle.mGlow.mR * glow + mStyle.mHalo.mR * halo + mStyle.mCore.mR * core);
    light.mG = Clamp01(mStyle.mGlow.mG * glow + mStyle.mHalo.mG * halo + mStyle.mCore.mG * core);
    light.mB = Clamp01(mStyle.mGlow.mB * glow + mStyle.mHalo.mB * halo + mStyle.mCore.mB * core);
    return light;
}

// Alpha is the brightest channel of the light; the colour is the light
// divided by it, so colour times alpha gives the light back.
std::vector<unsigned char> CGlowCanvas::ToRGBA() const
{
    int count = mWidth * mHeight;
    std::vector<unsigned char> rgba((size_t)count * 4, 0);
    for (int i = 0; i < count; i++) {
        CGlowColor light = Light(i);
        unsigned char alpha = ToByte(std::max(light.mR, std::max(light.mG, light.mB)));
        if (alpha == 0) {
            continue;
        }
        // Divides by the rounded alpha that is stored, not the exact one, so its rounding error is
        // made up for in the colour. Alpha 0 was skipped above and leaves a pixel of zeros.
        float scale = 255.0f / alpha;
        unsigned char* pixel = &rgba[(size_t)i * 4];
        pixel[0] = ToByte(light.mR * scale);
        pixel[1] = ToByte(light.mG * scale);
        pixel[2] = ToByte(light.mB * scale);
        pixel[3] = alpha;
    }
    return rgba;
}

// The three offsets must be 0, 1 and 2 in some order and set the byte order: 2, 1, 0 gives blue
// first. Over black the light is already the final colour, so no alpha is needed.
std::vector<unsigned char> CGlowCanvas::ToRGBOverBlack(int redAt, int greenAt, int blueAt) const
{
    int count = mWidth * mHeight;
    std::vector<unsigned char> rgb((size_t)count * 3, 0);
    for (int i = 0; i < count; i++) {
        CGlowColor light = Light(i);
        unsigned char* pixel = &rgb[(size_t)i * 3];
        pixel[redAt] = ToByte(light.mR);
        pixel[greenAt] = ToByte(light.mG);
        pixel[blueAt] = ToByte(light.mB);
    }
    return rgb;
}
