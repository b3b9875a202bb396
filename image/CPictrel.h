#ifndef IMAGE_CPICTREL_H
#define IMAGE_CPICTREL_H

#include "image/CDataRect.h"
#include "image/CPictrelFileInfo.h"
#include "image/CPictrelScaleInfo.h"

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

    // --- Operations on the pixels (CPictrelOps.cpp) ---

    // Exchanges the two bytes of each of count words of buffer.
    static void SwapBytes(unsigned char* buffer, int count);
    // Byte swap of every 16-bit pixel; other depths print an error.
    void SwapWords();
    // Flips the top bit of each of the mWidth * mHeight 16-bit words.
    void FlipSign16();
    // Prints the word count and sets each 16-bit word to 0xFF00.
    void FillWords();

    // Box-filter averages at this image's depth: width / 2 (or width / 4)
    // output pixels from two (or four) input lines stride bytes apart.
    void Average2x2(const unsigned char* line, unsigned char* out, int width, int stride,
                    int channel);
    void AverageLine2x2(const unsigned char* line, unsigned char* out, int stride);
    void Average4x4(const unsigned char* line, unsigned char* out, int width, int stride,
                    int channel);
    void AverageLine4x4(const unsigned char* line, unsigned char* out, int stride);

    // 24-bit only: byte k of each pixel into plane k (new[], the caller's),
    // and back from three planes into a new mData.
    void SplitRGB(unsigned char** plane0, unsigned char** plane1, unsigned char** plane2);
    void MergeRGB(const unsigned char* plane0, const unsigned char* plane1,
                  const unsigned char* plane2);

    // Halves inFile into outFile line by line: this image reads, dest
    // writes. True when the whole output was written.
    bool ScaleHalf(CPictrel* dest, const char* inFile, const char* outFile);

    // Quarter turn counter-clockwise at 8, 16, 24 or 32 bits.
    void Rotate90();
    // T is unsigned char, unsigned short, CPixel24 or unsigned int.
    template <class T> void Rotate90T();
    template <class T> static T* PixelAt(T* base, int stride, int x, int y)
    {
        return base + ((long long)y * stride + x);
    }

    // 24-bit image plus 8-bit alpha of the same size becomes 32-bit.
    bool AddAlpha(CPictrel* alpha);
    // Exchanges the rows top to bottom.
    void FlipVertical();
    // Exchanges bytes 0 and 2 of each 3-byte pixel.
    void SwapRGB();
    // Prints the text of a CPictrelException code and the file name.
    static void PrintError(int code, const char* file);

    // --- Scaling (CPictrelScale.cpp) ---

    // Resamples in place by area averaging; the new mData, or NULL for an
    // unsupported depth (image unchanged).
    unsigned char* Scale(int newWidth, int newHeight);
    // F fraction bits (16, 8, 4, 2), B bytes per pixel (1 to 4).
    template <int F, int B> void ScaleT(unsigned char* dest, int newWidth, int newHeight);
    template <int F, int B> void ScalePixel(CPictrelScaleInfo* info, int x, int y);
};

#endif
