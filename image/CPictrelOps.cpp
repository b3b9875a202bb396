/*
 * Transforms pixel buffers in memory: byte and channel swaps, averaging, plane splitting,
 * rotation, flipping and merging in alpha. Rows are taken as tightly packed, and mBits decides how
 * a pixel is read; many operations do nothing at a depth they do not handle. Those that change the
 * pixel layout fill a new buffer from the old one, pass it to ReplaceData and then adjust the size
 * or depth members. ScaleHalf instead streams from one file to another, holding just two input
 * lines and one output line.
 */
#include "image/CPictrel.h"

#include "image/CPictrelException.h"
#include "image/CPixel24.h"

#include <cstring>
#include <iostream>
#include <vector>

static const unsigned short kSignFlip = 0x8000;
static const unsigned short kFillWord = 0xFF00;

// Pixel count of an image in 64 bits.
static long long PixelCount(const CDataRect& image)
{
    return (long long)image.mWidth * image.mHeight;
}

// Bytes of one row in 64 bits.
static long long RowBytes(const CDataRect& image)
{
    return (long long)image.mWidth * image.mBits / 8;
}

// 16-bit words are read and written through memcpy: a line handed in need
// not be aligned.
static unsigned int LoadWord(const unsigned char* at)
{
    // Uses the machine's own byte order, as StoreWord does, so a value passes through both
    // unchanged.
    unsigned short word;
    memcpy(&word, at, sizeof(word));
    return word;
}

static void StoreWord(unsigned char* at, unsigned int value)
{
    unsigned short word = (unsigned short)value;
    memcpy(at, &word, sizeof(word));
}

// Installs a new pixel buffer in place of the old one.
static void ReplaceData(CDataRect& image, unsigned char* data)
{
    // Pointers into the old buffer are dead after this, so callers finish reading mData first. The
    // new buffer must come from new[], since it is later released with delete[].
    delete[] image.mData;
    image.mData = data;
}

void CPictrel::SwapBytes(unsigned char* buffer, int count)
{
    // count is in words, so 2 * count bytes are touched; the 64-bit index keeps 2 * i from
    // overflowing.
    for (long long i = 0; i < count; i++) {
        unsigned char first = buffer[2 * i];
        buffer[2 * i] = buffer[2 * i + 1];
        buffer[2 * i + 1] = first;
    }
}

void CPictrel::SwapWords()
{
    if (mBits != 16) {
        std::cout << "*****  CPictrel::SwapWords Error: mBits=" << mBits << std::endl;
        return;
    }
    SwapBytes(mData, mWidth * mHeight);
}

void CPictrel::FlipSign16()
{
    // Fewer than two bytes per pixel would run past the buffer.
    if (mBits < 16)
        return;
    long long count = PixelCount(*this);
    for (long long i = 0; i < count; i++) {
        unsigned char* at = mData + 2 * i;
        // Subtracting 0x8000 modulo 65536 is the same as toggling the top bit: 0x0001 becomes
        // 0x8001 and 0x9000 becomes 0x1000.
        StoreWord(at, (LoadWord(at) - kSignFlip) & 0xFFFF);
    }
}

void CPictrel::FillWords()
{
    if (mBits < 16)
        return;
    long long count = PixelCount(*this);
    std::cout << "WordCount=" << count << std::endl;
    for (long long i = 0; i < count; i++)
        StoreWord(mData + 2 * i, kFillWord);
}

void CPictrel::Average2x2(const unsigned char* line, unsigned char* out, int width, int stride,
                          int channel)
{
    const unsigned char* second = line + stride;
    // An odd last pixel is left out: a width of 5 gives 2 output pixels.
    int count = width / 2;
    if (mBits == 8) {
        for (int i = 0; i < count; i++) {
            // The sum is at most 4 * 255 = 1020, and the shift rounds down: 10, 11, 11 and 11 add
            // up to 43 and give 10.
            int sum = line[2 * i] + line[2 * i + 1] + second[2 * i] + second[2 * i + 1];
            out[i] = (unsigned char)(sum >> 2);
        }
        return;
    }
    if (mBits == 16) {
        for (int i = 0; i < count; i++) {
            // Averages the word as one value and not byte by byte, so channel plays no part. Four
            // words add up to at most 262140, which fits the unsigned sum.
            unsigned int sum = LoadWord(line + 4 * i) + LoadWord(line + 4 * i + 2)
                + LoadWord(second + 4 * i) + LoadWord(second + 4 * i + 2);
            StoreWord(out + 2 * i, sum >> 2);
        }
        return;
    }
    if (mBits != 24 && mBits != 32)
        return;
    int bytes = mBits / 8;
    for (int i = 0; i < count; i++) {
        // Each output pixel covers two input pixels. At 24 bits, with i = 2 and channel = 1, at is
        // 13: bytes 13 and 16 of both lines are averaged into output byte 7.
        long long at = 2LL * bytes * i + channel;
        int sum = line[at] + line[at + bytes] + second[at] + second[at + bytes];
        out[(long long)bytes * i + channel] = (unsigned char)(sum >> 2);
    }
}

void CPictrel::AverageLine2x2(const unsigned char* line, unsigned char* out, int stride)
{
    // One pass per byte of the pixel, so out is complete only after the last one. At 16 bits both
    // passes write the same words. mWidth must be the input width.
    int channels = mBits / 8;
    for (int channel = 0; channel < channels; channel++)
        Average2x2(line, out, mWidth, stride, channel);
}

void CPictrel::Average4x4(const unsigned char* line, unsigned char* out, int width, int stride,
                          int channel)
{
    if (mBits != 24)
        return;
    int count = width / 4;
    for (int i = 0; i < count; i++) {
        int sum = 0;
        for (int r = 0; r < 4; r++) {
            // A block is 4 pixels or 12 bytes wide. For i = 1 and channel = 2 the samples of each
            // row are bytes 14, 17, 20 and 23, and the average goes to output byte 5.
            const unsigned char* row = line + (long long)r * stride + 12LL * i + channel;
            for (int k = 0; k < 4; k++)
                sum += row[3 * k];
        }
        out[3LL * i + channel] = (unsigned char)(sum >> 4);
    }
}

void CPictrel::AverageLine4x4(const unsigned char* line, unsigned char* out, int stride)
{
    // At another depth the call returns at once and out keeps its previous content.
    if (mBits != 24) {
        Average4x4(line, out, mWidth, stride, 0);
        return;
    }
    for (int channel = 0; channel < 3; channel++)
        Average4x4(line, out, mWidth, stride, channel);
}

void CPictrel::SplitRGB(unsigned char** plane0, unsigned char** plane1, unsigned char** plane2)
{
    // The three output pointers are left unset at other depths, so the caller must know the depth
    // or initialise them.
    if (mBits != 24)
        return;
    long long count = PixelCount(*this);
    unsigned char* planes[3] = {new unsigned char[count], new unsigned char[count],
                                new unsigned char[count]};
    for (long long i = 0; i < count; i++) {
        for (int k = 0; k < 3; k++)
            planes[k][i] = mData[3 * i + k];
    }
    *plane0 = planes[0];
    *plane1 = planes[1];
    *plane2 = planes[2];
}

void CPictrel::MergeRGB(const unsigned char* plane0, const unsigned char* plane1,
                        const unsigned char* plane2)
{
    if (mBits != 24)
        return;
    long long count = PixelCount(*this);
    // Each plane must hold width x height bytes; size and depth members stay as they are and have
    // to be set beforehand.
    unsigned char* merged = new unsigned char[3 * count];
    for (long long i = 0; i < count; i++) {
        merged[3 * i] = plane0[i];
        merged[3 * i + 1] = plane1[i];
        merged[3 * i + 2] = plane2[i];
    }
    ReplaceData(*this, merged);
}

// Depths the 2x2 line average fills completely.
static bool IsAveragedDepth(int bits)
{
    return bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

bool CPictrel::ScaleHalf(CPictrel* dest, const char* inFile, const char* outFile)
{
    // Opening comes first because the checks below use this image's depth and size as they stand
    // after it. From here on each way out has to call CloseRead.
    if (!OpenReadLine(inFile))
        return false;
    // Any other depth would write output lines that nothing filled.
    if (!IsAveragedDepth(mBits) || mWidth < 0 || mHeight < 0) {
        CloseRead();
        return false;
    }
    // These members are the header that OpenWriteLine works from, so they must be set before it is
    // called.
    dest->mWidth = mWidth / 2;
    dest->mHeight = mHeight / 2;
    dest->mBits = mBits;
    if (!dest->OpenWriteLine(outFile)) {
        CloseRead();
        return false;
    }
    long long lineBytes = RowBytes(*this);
    std::vector<unsigned char> lines(2 * lineBytes);
    std::vector<unsigned char> outLine(RowBytes(*dest));
    for (int row = 0; row < dest->mHeight; row++) {
        // Two input lines feed one output line. With an input height of 5 the loop runs twice and
        // the fifth line is not read.
        ReadLine(lines.data());
        ReadLine(lines.data() + lineBytes);
        AverageLine2x2(lines.data(), outLine.data(), (int)lineBytes);
        dest->WriteLine(outLine.data());
    }
    CloseRead();
    dest->CloseWrite();
    return true;
}

void CPictrel::Rotate90()
{
    switch (mBits) {
    case 8:
        Rotate90T<unsigned char>();
        break;
    case 16:
        Rotate90T<unsigned short>();
        break;
    case 24:
        Rotate90T<CPixel24>();
        break;
    case 32:
        Rotate90T<unsigned int>();
        break;
    default:
        break;
    }
}

template <class T> void CPictrel::Rotate90T()
{
    int width = mWidth;
    int height = mHeight;
    // Bytes from new[] like every mData, so the holder's delete[] matches.
    unsigned char* buffer = new unsigned char[(long long)width * height * sizeof(T)];
    // The bytes are viewed as whole pixels, so sizeof(T) has to equal mBits / 8; Rotate90 picks T
    // to match.
    T* source = reinterpret_cast<T*>(mData);
    T* result = reinterpret_cast<T*>(buffer);
    // The right column becomes the top row. In a 3 x 2 image the pixel at (2, 0) moves to (0, 0),
    // and the one at (0, 0) moves to (0, 2). The result's stride is the old height.
    for (int i = 0; i < height; i++) {
        for (int j = 0; j < width; j++)
            *PixelAt(result, height, i, j) = *PixelAt(source, width, width - 1 - j, i);
    }
    ReplaceData(*this, buffer);
    mWidth = height;
    mHeight = width;
}

// The template body is visible only in this source file, so these instantiations let other files
// link against the four pixel types.
template void CPictrel::Rotate90T<unsigned char>();
template void CPictrel::Rotate90T<unsigned short>();
template void CPictrel::Rotate90T<CPixel24>();
template void CPictrel::Rotate90T<unsigned int>();

bool CPictrel::AddAlpha(CPictrel* alpha)
{
    // A refusal leaves both images unchanged, so callers can also recognise it by the depth still
    // being 24.
    if (alpha == NULL || mBits != 24 || alpha->mBits != 8)
        return false;
    if (mWidth != alpha->mWidth || mHeight != alpha->mHeight)
        return false;
    long long count = PixelCount(*this);
    unsigned char* joined = new unsigned char[4 * count];
    for (long long i = 0; i < count; i++) {
        joined[4 * i] = mData[3 * i];
        joined[4 * i + 1] = mData[3 * i + 1];
        joined[4 * i + 2] = mData[3 * i + 2];
        joined[4 * i + 3] = alpha->mData[i];
    }
    // joined is complete by now, so the old 3-byte pixels can go; the depth must change along with
    // the buffer, or later row sizes would be wrong.
    ReplaceData(*this, joined);
    mBits = 32;
    return true;
}

void CPictrel::FlipVertical()
{
    long long lineBytes = RowBytes(*this);
    if (lineBytes <= 0)
        return;
    std::vector<unsigned char> buffer(lineBytes);
    // Works from the middle outwards. With 5 rows, n runs over 1 and 0, swapping rows 1 and 3,
    // then 0 and 4; the middle row stays. The two rows are never the same one, so memcpy is
    // allowed.
    for (int n = mHeight / 2 - 1; n >= 0; n--) {
        unsigned char* upper = mData + n * lineBytes;
        unsigned char* lower = mData + (long long)(mHeight - 1 - n) * lineBytes;
        memcpy(buffer.data(), upper, lineBytes);
        memcpy(upper, lower, lineBytes);
        memcpy(lower, buffer.data(), lineBytes);
    }
}

void CPictrel::SwapRGB()
{
    // Fewer than three bytes per pixel would run past the buffer.
    if (mBits < 24)
        return;
    CPixel24* pixels = reinterpret_cast<CPixel24*>(mData);
    long long count = PixelCount(*this);
    for (long long i = 0; i < count; i++)
        pixels[i].SwapRB();
}

// Texts of the CPictrelException codes; any other code reads as unknown.
static const char* ErrorText(int code)
{
    switch (code) {
    case EPICTRELERROR_OPENREAD:
        return "OPENREAD ERROR";
    case EPICTRELERROR_OPENWRITE:
        return "OPENWRITE ERROR";
    default:
        return "UNKNOWN ERROR";
    }
}

void CPictrel::PrintError(int code, const char* file)
{
    // Streaming a null char pointer is undefined behaviour, so an empty name is printed instead.
    std::cout << ErrorText(code) << " File=" << (file != NULL ? file : "") << std::endl;
}
