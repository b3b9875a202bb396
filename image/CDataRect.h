#ifndef IMAGE_CDATARECT_H
#define IMAGE_CDATARECT_H

// Raster of an image: mHeight rows of mWidth pixels of mBits / 8 bytes,
// packed without gaps, top row first. mPalette (768 bytes, blue, green, red
// per entry) only for colour-mapped 8-bit images. Both buffers come from
// new[] and are freed by the holder, never by this record.
class CDataRect
{
public:
    CDataRect();

    unsigned char* mData;
    unsigned char* mPalette;
    int mWidth;
    int mHeight;
    int mBits;
};

#endif
