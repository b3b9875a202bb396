#ifndef IMAGE_CPIXEL24_H
#define IMAGE_CPIXEL24_H

// One pixel of a 24-bit image: three bytes and nothing else, so 24-bit
// pixel data can be walked as an array of these.
class CPixel24
{
public:
    bool operator==(const CPixel24& other) const;
    bool operator!=(const CPixel24& other) const;

    // Exchanges the first and the third byte.
    void SwapRB();

    // Low bytes of r, g, b into the first, second and third byte.
    void Set(int r, int g, int b);

    // Bits 0-7, 8-15 and 16-23 of packed into the three bytes; 24-31 ignored.
    void Set(int packed);

    // The three bytes as unsigned values added up, 0 to 765.
    int Sum() const;

    unsigned char mR;
    unsigned char mG;
    unsigned char mB;
};

static_assert(sizeof(CPixel24) == 3, "CPixel24 must be three bytes");

#endif
