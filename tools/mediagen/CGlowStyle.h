#ifndef TOOLS_MEDIAGEN_CGLOWSTYLE_H
#define TOOLS_MEDIAGEN_CGLOWSTYLE_H

// A colour of three floats, 0 to 1 per channel.
struct CGlowColor
{
    float mR;
    float mG;
    float mB;
};

// How a glowing line looks: a hot core of the given half width, a narrow
// halo and a wide soft glow (radii in pixels), each with its own colour;
// the glow's light saturates at its strength.
struct CGlowStyle
{
    float mCoreHalfWidth;
    CGlowColor mCore;
    float mHaloRadius;
    CGlowColor mHalo;
    float mGlowRadius;
    CGlowColor mGlow;
    float mGlowStrength;
};

#endif
