#ifndef TOOLS_MEDIAGEN_CGLOWCANVAS_H
#define TOOLS_MEDIAGEN_CGLOWCANVAS_H

#include "tools/mediagen/CGlowStyle.h"

#include <vector>

// A picture made of glowing lines in one style, as a vector screen shows
// them. Lines add up light; the result is RGBA with straight alpha, so that
// drawn over black it gives exactly the light that the lines made.
// Coordinates are pixels, y down, pixel centres at half units.
class CGlowCanvas
{
public:
    CGlowCanvas(int width, int height, const CGlowStyle& style);

    void DrawLine(float x0, float y0, float x1, float y1);

    // width x height pixels of four bytes: red, green, blue, alpha.
    std::vector<unsigned char> ToRGBA() const;

    // The same light over black as three bytes per pixel in the order
    // given by the byte offsets of red, green and blue.
    std::vector<unsigned char> ToRGBOverBlack(int redAt, int greenAt, int blueAt) const;

    int mWidth;
    int mHeight;

private:
    // Premultiplied light of pixel i, each channel clamped to 0..1.
    CGlowColor Light(int i) const;

    // Per pixel, from every line: the core's coverage (largest), the halo
    // (largest) and the glow (summed).
    std::vector<float> mCore;
    std::vector<float> mHalo;
    std::vector<float> mGlow;
    CGlowStyle mStyle;
};

#endif
