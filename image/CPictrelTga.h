#ifndef IMAGE_CPICTRELTGA_H
#define IMAGE_CPICTRELTGA_H

#include "image/CPictrel.h"
#include "support/CFileIO.h"

// TGA files: reads raw (types 1, 2, 3) and run-length (types 9, 10, 11)
// images of 8, 16 and 24 bits, whole files or a stretch of a larger one;
// writes run-length images whole or row by row. 24-bit pixels come out of
// Read as red, green, blue and go into the writers as blue, green, red.
class CPictrelTga : public CPictrel
{
public:
    // Reads one image from file, or from where info points (an open file or
    // a stretch of the named one). False for a file it cannot use; the
    // image then holds no pixels and no palette.
    bool Read(const char* file, CPictrelFileInfo* info = NULL) override;

    // Writes the whole image run-length compressed into file, or into out
    // at its write position (left open). Returns the bytes of header and
    // pixel data written (a palette not counted), 0 when nothing was.
    int Write(const char* file, CFileIO* out = NULL) override;

    // Row-by-row reading is not offered: false, and nothing.
    bool OpenReadLine(const char* file) override;
    void ReadLine(unsigned char* line) override;
    void CloseRead() override;

    // Opens mLineFile and writes header (and palette) for the current
    // mWidth, mHeight, mBits and mPalette.
    bool OpenWriteLine(const char* file) override;
    // Compresses one row of mWidth pixels on its own and appends it.
    void WriteLine(const unsigned char* line) override;
    void CloseWrite() override;

    CFileIO mLineFile;
};

#endif
