#ifndef IMAGE_CPICTREL_H
#define IMAGE_CPICTREL_H

#include "image/CDataRect.h"
#include "image/CPictrelFileInfo.h"

#include <cstddef>

class CFileIO;

// An image with the interface of a file format: whole-file read and write
// and row-by-row reading and writing. Starts empty; the holder frees mData
// and mPalette with delete[] before deleting the object through this class.
class CPictrel : public CDataRect
{
public:
    virtual ~CPictrel();

    // Fills the image from a whole file; info optionally points into an
    // open or larger file.
    virtual bool Read(const char* file, CPictrelFileInfo* info = NULL) = 0;

    // Writes the whole image, optionally into the open file out; 0 when
    // nothing was written.
    virtual int Write(const char* file, CFileIO* out = NULL) = 0;

    virtual bool OpenReadLine(const char* file) = 0;
    virtual void ReadLine(unsigned char* line) = 0;
    virtual void CloseRead() = 0;

    // mWidth, mHeight, mBits and mPalette are the header; rows follow top
    // row first, mHeight of them.
    virtual bool OpenWriteLine(const char* file) = 0;
    virtual void WriteLine(const unsigned char* line) = 0;
    virtual void CloseWrite() = 0;
};

#endif
