#ifndef IMAGE_CPICTRELPNG_H
#define IMAGE_CPICTRELPNG_H

#include "image/CPictrel.h"

// PNG image through libpng. Read takes 8-bit samples only: grey (8 bits
// per pixel), grey and alpha (16), red, green, blue (24), red, green, blue,
// alpha (32), or palette indices (8, palette not kept). Write makes an 8-bit
// grey PNG of an 8-bit image, a 16-bit grey PNG of a 16-bit image (first
// byte in memory is the more significant), an 8-bit RGB PNG of a 24-bit
// image whose pixels are blue, green, red in memory, and an 8-bit RGB PNG
// with alpha of a 32-bit image (blue, green, red, alpha in memory).
// No row-by-row access.
class CPictrelPng : public CPictrel
{
public:
    // Throws CPictrelException (EPICTRELERROR_OPENREAD, mFile = file) when
    // the file cannot be opened; false when libpng rejects it or it does not
    // hold 8-bit samples; info is ignored.
    bool Read(const char* file, CPictrelFileInfo* info = NULL) override;

    // 1 when the file was written, 0 otherwise; out is ignored.
    int Write(const char* file, CFileIO* out = NULL) override;

    bool OpenReadLine(const char* file) override;
    void ReadLine(unsigned char* line) override;
    void CloseRead() override;

    bool OpenWriteLine(const char* file) override;
    void WriteLine(const unsigned char* line) override;
    void CloseWrite() override;
};

#endif
