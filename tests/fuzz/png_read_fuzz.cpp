// Feeds bytes to the PNG reader and writes back what it reads. An odd first
// byte builds a well-formed file around the rest: a small header from the
// next five bytes and the remainder compressed as image data, each chunk
// with its right check sum, so that the decoder gets past the checks.
#include "FuzzScratchDir.h"

#include "image/CPictrelException.h"
#include "image/CPictrelPng.h"

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

static const size_t kHeaderBytes = 6;
static const unsigned kMaxSide = 64;

typedef std::vector<unsigned char> Bytes;

// The files sit in a folder of this process's own.
static const char* InputFile()
{
    static const std::string path = FuzzScratchFile("png-fuzz-input.png");
    return path.c_str();
}

static const char* OutputFile()
{
    static const std::string path = FuzzScratchFile("png-fuzz-output.png");
    return path.c_str();
}

static void PutBigEndian32(Bytes& out, uint32_t value)
{
    out.push_back(static_cast<unsigned char>(value >> 24));
    out.push_back(static_cast<unsigned char>(value >> 16));
    out.push_back(static_cast<unsigned char>(value >> 8));
    out.push_back(static_cast<unsigned char>(value));
}

static void PutChunk(Bytes& out, const char* type, const Bytes& data)
{
    PutBigEndian32(out, static_cast<uint32_t>(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBigEndian32(out, static_cast<uint32_t>(crc32(0, &out[start], static_cast<uInt>(out.size() - start))));
}

static Bytes BuildPng(const uint8_t* data, size_t size)
{
    static const unsigned char kSignature[8] = {137, 'P', 'N', 'G', 13, 10, 26, 10};
    static const unsigned char kDepths[] = {1, 2, 4, 8, 16, 8, 8, 3};
    Bytes header;
    PutBigEndian32(header, 1 + data[1] % kMaxSide);
    PutBigEndian32(header, 1 + data[2] % kMaxSide);
    header.push_back(kDepths[data[3] % sizeof(kDepths)]);
    header.push_back(data[4] % 8);
    header.push_back(0);
    header.push_back(0);
    header.push_back(data[5] % 3);

    uLongf packedSize = compressBound(static_cast<uLong>(size - kHeaderBytes));
    Bytes packed(packedSize);
    compress(packed.data(), &packedSize, data + kHeaderBytes, static_cast<uLong>(size - kHeaderBytes));
    packed.resize(packedSize);

    Bytes png(kSignature, kSignature + sizeof(kSignature));
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", Bytes());
    return png;
}

static void WriteFile(const unsigned char* data, size_t size)
{
    std::ofstream out(InputFile(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > kHeaderBytes && (data[0] & 1) != 0) {
        Bytes png = BuildPng(data, size);
        WriteFile(png.data(), png.size());
    } else {
        WriteFile(data, size);
    }
    CPictrelPng image;
    try {
        if (image.Read(InputFile())) {
            if (image.mData == NULL || image.mWidth <= 0 || image.mHeight <= 0 || image.mBits % 8 != 0) {
                std::abort();
            }
            image.Write(OutputFile());
        }
    } catch (CPictrelException&) {
    }
    delete[] image.mData;
    delete[] image.mPalette;
    return 0;
}
