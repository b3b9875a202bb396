// Feeds arbitrary bytes to the TGA reader, whole and as a stretch of an
// open file; an image that reads is written again and must read back the
// same.
#include "FuzzScratchDir.h"

#include "image/CPictrelTga.h"
#include "support/CFileIO.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

// The files sit in a folder of this process's own.
static const char* InputFile()
{
    static const std::string path = FuzzScratchFile("tga-fuzz-input.tga");
    return path.c_str();
}

static const char* OutputFile()
{
    static const std::string path = FuzzScratchFile("tga-fuzz-output.tga");
    return path.c_str();
}

static void Free(CPictrelTga& image)
{
    delete[] image.mData;
    delete[] image.mPalette;
    image.mData = NULL;
    image.mPalette = NULL;
}

static size_t PixelBytes(const CPictrelTga& image)
{
    return (size_t)image.mWidth * image.mHeight * (image.mBits / 8);
}

// Every pixel and palette byte is touched, so a short buffer shows.
static unsigned Touch(const CPictrelTga& image)
{
    unsigned sum = 0;
    for (size_t i = 0; i < PixelBytes(image); i++) {
        sum += image.mData[i];
    }
    if (image.mPalette != NULL) {
        for (int i = 0; i < 768; i++) {
            sum += image.mPalette[i];
        }
    }
    return sum;
}

// Write and read back: the same image, 24-bit pixels with their first and
// third byte exchanged.
static void CheckRoundTrip(const CPictrelTga& image)
{
    CPictrelTga copy;
    copy.mWidth = image.mWidth;
    copy.mHeight = image.mHeight;
    copy.mBits = image.mBits;
    copy.mData = image.mData;
    copy.mPalette = image.mPalette;
    if (copy.Write(OutputFile()) == 0) {
        __builtin_trap();
    }
    CPictrelTga back;
    if (!back.Read(OutputFile()) || back.mWidth != image.mWidth || back.mHeight != image.mHeight ||
        back.mBits != image.mBits || (back.mPalette == NULL) != (image.mPalette == NULL)) {
        __builtin_trap();
    }
    size_t size = PixelBytes(image);
    for (size_t i = 0; i < size; i++) {
        size_t at = i;
        if (image.mBits == 24 && i % 3 != 1) {
            at = i % 3 == 0 ? i + 2 : i - 2;
        }
        if (back.mData[at] != image.mData[i]) {
            __builtin_trap();
        }
    }
    if (image.mPalette != NULL && std::memcmp(back.mPalette, image.mPalette, 768) != 0) {
        __builtin_trap();
    }
    Free(back);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        std::ofstream out(InputFile(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), (std::streamsize)size);
    }
    CPictrelTga whole;
    if (whole.Read(InputFile())) {
        Touch(whole);
        CheckRoundTrip(whole);
    }
    Free(whole);

    // The same bytes as a stretch of an open file, cut short by up to 7
    // bytes, decoded into a buffer of the image's own size when it has one.
    CFileIO file;
    if (!file.OpenRead(InputFile(), (int)std::ios_base::binary)) {
        return 0;
    }
    CPictrelFileInfo info;
    info.mFile = &file;
    info.mOffset = 0;
    info.mSize = (int)size - (size > 0 ? data[size - 1] % 8 : 0);
    CPictrelTga part;
    if (part.Read(NULL, &info)) {
        Touch(part);
    }
    Free(part);
    file.Close();
    return 0;
}
