#include "image/CPictrelPng.h"

#include "image/CPictrelException.h"
#include "platform/PlatformFile.h"
#include "support/DebugLog.h"

#include <png.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sstream>

static const int kTraceLevel = 10;
static const int kSampleBits = 8;

// Largest decoded image, in bytes, that is taken: every offset into mData
// stays within an int.
static const std::uint64_t kMaxImageBytes = INT_MAX;

// ---------------------------------------------------------------------------
// libpng glue: the only code that calls libpng. No C++ objects with
// destructors live in these functions, so libpng's longjmp leaves nothing
// behind.

struct png_read_handles
{
    png_structp png;
    png_infop info;
};

// Reads the header of the stream at its current position and puts the
// position back. png_read_png allocates every row before it reads any image
// data, so a header of a few bytes could claim terabytes; this pass looks
// first. True when the raw rows fit kMaxImageBytes; false when they do not
// or when libpng rejects the header.
static bool png_header_fits(FILE* fp, int sigBytes)
{
    long start = std::ftell(fp);
    if (start < 0) {
        return false;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL);
    if (png == NULL) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == NULL) {
        png_destroy_read_struct(&png, NULL, NULL);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, NULL);
        return false;
    }
    png_init_io(png, fp);
    png_set_sig_bytes(png, sigBytes);
    png_read_info(png, info);
    std::uint64_t rowBytes = png_get_rowbytes(png, info);
    std::uint64_t height = png_get_image_height(png, info);
    png_destroy_read_struct(&png, &info, NULL);
    bool fits = rowBytes * height <= kMaxImageBytes;
    return std::fseek(fp, start, SEEK_SET) == 0 && fits;
}

// Reads the whole stream into libpng's structures, left in *out (both NULL
// on failure). sigBytes signature bytes were already taken from fp. Closes
// fp in every case.
static void read_png(FILE* fp, int sigBytes, png_read_handles* out)
{
    out->png = NULL;
    out->info = NULL;
    if (!png_header_fits(fp, sigBytes)) {
        std::fclose(fp);
        return;
    }
    out->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL);
    if (out->png == NULL) {
        std::fclose(fp);
        return;
    }
    out->info = png_create_info_struct(out->png);
    if (out->info == NULL) {
        std::fclose(fp);
        png_destroy_read_struct(&out->png, NULL, NULL);
        return;
    }
    if (setjmp(png_jmpbuf(out->png))) {
        png_destroy_read_struct(&out->png, &out->info, NULL);
        std::fclose(fp);
        return;
    }
    png_init_io(out->png, fp);
    png_set_sig_bytes(out->png, sigBytes);
    png_read_png(out->png, out->info, PNG_TRANSFORM_IDENTITY, NULL);
    std::fclose(fp);
}

// Frees both structures and the rows libpng allocated; both become NULL.
static void read_png_free(png_read_handles* h)
{
    png_destroy_read_struct(&h->png, &h->info, NULL);
}

// Row table into data for png_set_rows, from malloc; NULL when there are no
// rows or no memory.
static png_bytepp make_row_table(unsigned char* data, int width, int height, int bytesPerPixel)
{
    if (width <= 0 || height <= 0) {
        return NULL;
    }
    png_bytepp rows = static_cast<png_bytepp>(std::malloc(sizeof(png_bytep) * static_cast<std::size_t>(height)));
    if (rows == NULL) {
        return NULL;
    }
    std::size_t rowLength = static_cast<std::size_t>(width) * static_cast<std::size_t>(bytesPerPixel);
    for (int i = 0; i < height; ++i) {
        rows[i] = data + static_cast<std::size_t>(i) * rowLength;
    }
    return rows;
}

// Hands the rows to libpng and writes them into fp; 1 on success, 0 when
// libpng refuses. Frees libpng's structures on every path; fp and rows stay
// with the caller.
static int write_png_stream(FILE* fp, png_bytepp rows, int width, int height, int bitDepth, int colorType)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL);
    png_infop info = png != NULL ? png_create_info_struct(png) : NULL;
    if (png == NULL || info == NULL) {
        png_destroy_write_struct(&png, &info);
        return 0;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return 0;
    }
    png_set_rows(png, info, rows);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                 bitDepth, colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_init_io(png, fp);
    png_write_png(png, info, PNG_TRANSFORM_BGR, NULL);
    png_destroy_write_struct(&png, &info);
    return 1;
}

// The steps every writer shares; they differ in row length, bit depth and
// colour type. 1 on success, 0 on failure.
static int write_png_rows(const char* file, int width, int height, unsigned char* data,
                          int bytesPerPixel, int bitDepth, int colorType)
{
    FILE* fp = std::fopen(file, "wb");
    if (fp == NULL) {
        return 0;
    }
    png_bytepp rows = make_row_table(data, width, height, bytesPerPixel);
    if (rows == NULL && width > 0 && height > 0) {
        std::fclose(fp);
        return 0;
    }
    int written = write_png_stream(fp, rows, width, height, bitDepth, colorType);
    std::free(rows);
    if (std::fclose(fp) != 0) {
        return 0;
    }
    return written;
}

// Grey PNG of bit depth 8 * bytesPerSample; 16-bit samples are taken more
// significant byte first.
static int write_png_grey(const char* file, int width, int height, unsigned char* data, int bytesPerSample)
{
    return write_png_rows(file, width, height, data, bytesPerSample, kSampleBits * bytesPerSample,
                          PNG_COLOR_TYPE_GRAY);
}

// 8-bit RGB PNG of pixels stored blue, green, red.
static int write_png_rgb(const char* file, int width, int height, unsigned char* data)
{
    return write_png_rows(file, width, height, data, 3, kSampleBits, PNG_COLOR_TYPE_RGB);
}

// 8-bit RGB PNG with alpha of pixels stored blue, green, red, alpha.
static int write_png_rgba(const char* file, int width, int height, unsigned char* data)
{
    return write_png_rows(file, width, height, data, 4, kSampleBits, PNG_COLOR_TYPE_RGB_ALPHA);
}

// ---------------------------------------------------------------------------

static void ThrowOpenRead(const char* file)
{
    CPictrelException error;
    error.mCode = EPICTRELERROR_OPENREAD;
    error.mFile = file;
    throw error;
}

bool CPictrelPng::Read(const char* file, CPictrelFileInfo* info)
{
    Debug0("CPictrelPng::Read START File=", file, kTraceLevel);
    if (PlatformPathType(file) == EPLATFORMPATH_DIRECTORY) {
        ThrowOpenRead(file);
    }
    FILE* fp = std::fopen(file, "rb");
    if (fp == NULL) {
        ThrowOpenRead(file);
    }
    Debug0("  open ok", kTraceLevel);

    png_read_handles handles;
    read_png(fp, 0, &handles);
    if (handles.png == NULL || handles.info == NULL) {
        return false;
    }
    Debug0("  read_png ok", kTraceLevel);

    if (png_get_bit_depth(handles.png, handles.info) != kSampleBits) {
        read_png_free(&handles);
        return false;
    }
    std::uint64_t width = png_get_image_width(handles.png, handles.info);
    std::uint64_t height = png_get_image_height(handles.png, handles.info);
    std::uint64_t channels = png_get_channels(handles.png, handles.info);
    std::uint64_t rowLength = width * channels;
    png_bytepp rows = png_get_rows(handles.png, handles.info);
    if (rows == NULL || png_get_rowbytes(handles.png, handles.info) < rowLength
        || rowLength * height > kMaxImageBytes) {
        read_png_free(&handles);
        return false;
    }
    unsigned char* pixels = new (std::nothrow) unsigned char[rowLength * height];
    if (pixels == NULL) {
        read_png_free(&handles);
        return false;
    }

    mWidth = static_cast<int>(width);
    mHeight = static_cast<int>(height);
    mBits = static_cast<int>(kSampleBits * channels);
    std::stringstream size;
    size << " W=" << mWidth << " H=" << mHeight << " Bits=" << mBits;
    Debug0(size, kTraceLevel);

    mData = pixels;
    for (std::uint64_t i = 0; i < height; ++i) {
        std::memcpy(mData + i * rowLength, rows[i], rowLength);
    }
    read_png_free(&handles);
    Debug0("CPictrelPng::Read OK", file, kTraceLevel);
    return true;
}

int CPictrelPng::Write(const char* file, CFileIO* out)
{
    if (mData == NULL && mWidth > 0 && mHeight > 0) {
        return 0;
    }
    switch (mBits) {
    case 8:
        return write_png_grey(file, mWidth, mHeight, mData, 1);
    case 16:
        return write_png_grey(file, mWidth, mHeight, mData, 2);
    case 24:
        return write_png_rgb(file, mWidth, mHeight, mData);
    case 32:
        return write_png_rgba(file, mWidth, mHeight, mData);
    default:
        return 0;
    }
}

bool CPictrelPng::OpenReadLine(const char* file)
{
    return false;
}

void CPictrelPng::ReadLine(unsigned char* line)
{
}

void CPictrelPng::CloseRead()
{
}

bool CPictrelPng::OpenWriteLine(const char* file)
{
    return false;
}

void CPictrelPng::WriteLine(const unsigned char* line)
{
}

void CPictrelPng::CloseWrite()
{
}
