#ifndef IMAGE_CTGAKOMPBASE_H
#define IMAGE_CTGAKOMPBASE_H

// Run-length packer of TGA pixel data, one instance per pixel size; the
// writers hold the instance for an image's depth through this class.
class CTgaKompbase
{
public:
    virtual ~CTgaKompbase() {}

    // Packs height rows of width pixels from src into dst, passing over
    // skip pixels after each row; returns the bytes written. dst must hold
    // 2 * width * height * pixel size bytes.
    virtual int Kompress(const void* src, unsigned char* dst, int width, int height,
                         int skip) = 0;
};

#endif
