#include "image/CPictrelTga.h"

#include "image/CPixel24.h"
#include "image/CTgaKompressor.h"

#include <climits>
#include <cstring>
#include <memory>
#include <vector>

static const int HEADER_SIZE = 18;
static const int PALETTE_ENTRIES = 256;
static const int PALETTE_ENTRY_BITS = 24;
static const int PALETTE_ENTRY_BYTES = 3;
static const int PALETTE_SIZE = PALETTE_ENTRIES * PALETTE_ENTRY_BYTES;

// Header byte offsets.
static const int HDR_ID_LENGTH = 0;
static const int HDR_MAP_TYPE = 1;
static const int HDR_IMAGE_TYPE = 2;
static const int HDR_MAP_FIRST = 3;
static const int HDR_MAP_LENGTH = 5;
static const int HDR_MAP_ENTRY_BITS = 7;
static const int HDR_WIDTH = 12;
static const int HDR_HEIGHT = 14;
static const int HDR_BITS = 16;
static const int HDR_DESCRIPTOR = 17;

static const int TYPE_MAPPED = 1;
static const int TYPE_TRUECOLOR = 2;
static const int TYPE_GREY = 3;
static const int TYPE_RLE_MAPPED = 9;
static const int TYPE_RLE_TRUECOLOR = 10;
static const int TYPE_RLE_GREY = 11;

static const int MAP_PRESENT = 1;
// Rows top first, written by us; both order bits clear means bottom first.
static const int DESCRIPTOR_TOP_FIRST = 0x20;
static const int DESCRIPTOR_ORDER_MASK = 0x30;
// Width and height fields are 16 bits.
static const int MAX_FIELD_VALUE = 0xFFFF;
// Most pixels one run packet gives, and its bytes beside the pixel.
static const long long MAX_RUN_PIXELS = 128;
static const long long PACKET_HEADER_BYTES = 1;

static const int BINARY = (int)std::ios_base::binary;

// The fields of an 18-byte header that the reader uses.
struct TgaHeader
{
    int mIdLength;
    int mMapType;
    int mImageType;
    int mMapFirst;
    int mMapLength;
    int mMapEntryBits;
    int mWidth;
    int mHeight;
    int mBits;
    int mDescriptor;
};

static int Word(const unsigned char* h, int at)
{
    return h[at] | (h[at + 1] << 8);
}

static TgaHeader ParseHeader(const unsigned char* h)
{
    TgaHeader header;
    header.mIdLength = h[HDR_ID_LENGTH];
    header.mMapType = h[HDR_MAP_TYPE];
    header.mImageType = h[HDR_IMAGE_TYPE];
    header.mMapFirst = Word(h, HDR_MAP_FIRST);
    header.mMapLength = Word(h, HDR_MAP_LENGTH);
    header.mMapEntryBits = h[HDR_MAP_ENTRY_BITS];
    header.mWidth = (short)Word(h, HDR_WIDTH);
    header.mHeight = (short)Word(h, HDR_HEIGHT);
    header.mBits = h[HDR_BITS];
    header.mDescriptor = h[HDR_DESCRIPTOR];
    return header;
}

static bool IsKnownType(int type)
{
    return type == TYPE_MAPPED || type == TYPE_TRUECOLOR || type == TYPE_GREY ||
           type == TYPE_RLE_MAPPED || type == TYPE_RLE_TRUECOLOR || type == TYPE_RLE_GREY;
}

// Whether the type at this depth is raw or compressed; false for a pair
// without a decoder.
static bool DecoderFor(int bits, int type, bool* compressed)
{
    if (bits == 8) {
        *compressed = type == TYPE_RLE_MAPPED || type == TYPE_RLE_GREY;
        return *compressed || type == TYPE_MAPPED || type == TYPE_GREY;
    }
    if (bits == 16 || bits == 24) {
        *compressed = type == TYPE_RLE_TRUECOLOR;
        return *compressed || type == TYPE_TRUECOLOR;
    }
    return false;
}

// True when exactly len bytes came from the file into buf.
static bool ReadFully(CFileIO& in, unsigned char* buf, long long len)
{
    if (len == 0) {
        return true;
    }
    if (len < 0 || len > INT_MAX) {
        return false;
    }
    return in.Read(reinterpret_cast<char*>(buf), (int)len) && in.mStream->gcount() == len;
}

// A block of len bytes from new[]; got takes how many of them the file
// really delivered. NULL when the block cannot be read at all.
static unsigned char* ReadAllocCounted(CFileIO& in, long long len, long long* got)
{
    *got = 0;
    if (len < 0 || len > INT_MAX) {
        return NULL;
    }
    char* block = in.ReadAlloc((int)len);
    if (block != NULL && len > 0) {
        *got = in.mStream->gcount();
    }
    return reinterpret_cast<unsigned char*>(block);
}

// Length and entry size of the colour map; the map of an 8-bit image that
// leaves both 0 is taken as 256 entries of 24 bits.
static void MapShape(const TgaHeader& h, int* length, int* entryBits)
{
    *length = h.mMapLength;
    *entryBits = h.mMapEntryBits;
    if (*length == 0 && *entryBits == 0 && h.mBits == 8) {
        *length = PALETTE_ENTRIES;
        *entryBits = PALETTE_ENTRY_BITS;
    }
}

// Bytes of the colour map in the file; 0 without one.
static long long MapBytes(const TgaHeader& h)
{
    if (h.mMapType != MAP_PRESENT) {
        return 0;
    }
    int length;
    int entryBits;
    MapShape(h, &length, &entryBits);
    return (long long)length * ((entryBits + 7) / 8);
}

// Reads the colour map, and for an 8-bit image fills a 768-byte palette
// from it (entries the map leaves out are 0). False for a map past the
// byte range or one an 8-bit image cannot hold (entry size other than 24
// bits, entries past 255).
static bool ReadColourMap(CFileIO& in, const TgaHeader& h, long long avail,
                          unsigned char** palette)
{
    *palette = NULL;
    long long bytes = MapBytes(h);
    if (bytes > avail) {
        return false;
    }
    std::vector<unsigned char> map(bytes);
    if (!ReadFully(in, map.data(), bytes)) {
        return false;
    }
    if (h.mMapType != MAP_PRESENT || h.mBits != 8) {
        return true;
    }
    int length;
    int entryBits;
    MapShape(h, &length, &entryBits);
    if (entryBits != PALETTE_ENTRY_BITS || h.mMapFirst + length > PALETTE_ENTRIES) {
        return false;
    }
    *palette = new unsigned char[PALETTE_SIZE];
    std::memset(*palette, 0, PALETTE_SIZE);
    if (bytes > 0) {
        std::memcpy(*palette + h.mMapFirst * PALETTE_ENTRY_BYTES, map.data(), bytes);
    }
    return true;
}

// Raw pixel data: exactly width * height pixels must be in the range and
// in the file.
static unsigned char* ReadRaw(CFileIO& in, long long pixelBytes, long long avail)
{
    if (pixelBytes > avail) {
        return NULL;
    }
    long long got = 0;
    unsigned char* data = ReadAllocCounted(in, pixelBytes, &got);
    if (data != NULL && got != pixelBytes && pixelBytes > 0) {
        delete[] data;
        return NULL;
    }
    return data;
}

// Decodes the compressed rest of the range into dest (a new block when
// NULL). NULL when the data really read end before every pixel is decoded;
// the caller's dest is then left to the caller.
template <class T>
static unsigned char* ReadCompressed(CFileIO& in, long long pixels, long long avail,
                                     unsigned char* dest)
{
    // A block that cannot hold the pixels even as full runs is short.
    long long mostPixels = avail / (PACKET_HEADER_BYTES + (long long)sizeof(T)) * MAX_RUN_PIXELS;
    if (pixels > mostPixels || pixels > UINT_MAX) {
        return NULL;
    }
    long long got = 0;
    std::unique_ptr<unsigned char[]> block(ReadAllocCounted(in, avail, &got));
    if (!block) {
        return NULL;
    }
    unsigned char* out = dest;
    if (out == NULL) {
        out = new unsigned char[(size_t)pixels * sizeof(T)];
    }
    CTgaKompressor<T> codec;
    unsigned int produced = 0;
    codec.Dekompress(block.get(), (int)got, reinterpret_cast<T*>(out), (unsigned int)pixels,
                     &produced);
    if (produced != pixels) {
        if (out != dest) {
            delete[] out;
        }
        return NULL;
    }
    return out;
}

static unsigned char* ReadPixels(CFileIO& in, const TgaHeader& h, bool compressed,
                                 long long avail, unsigned char* dest)
{
    long long pixels = (long long)h.mWidth * h.mHeight;
    if (!compressed) {
        return ReadRaw(in, pixels * (h.mBits / 8), avail);
    }
    switch (h.mBits) {
    case 8:
        return ReadCompressed<unsigned char>(in, pixels, avail, dest);
    case 16:
        return ReadCompressed<short>(in, pixels, avail, dest);
    default:
        return ReadCompressed<CPixel24>(in, pixels, avail, dest);
    }
}

// Reads the image whose header is at the read position and which takes
// size bytes. Sets mWidth, mHeight and mBits from the header; mData and
// mPalette only on success.
static bool ReadImage(CPictrel& image, CFileIO& in, long long size, unsigned char* dest)
{
    unsigned char raw[HEADER_SIZE];
    if (size < HEADER_SIZE || !ReadFully(in, raw, HEADER_SIZE)) {
        return false;
    }
    TgaHeader h = ParseHeader(raw);
    image.mWidth = h.mWidth;
    image.mHeight = h.mHeight;
    image.mBits = h.mBits;
    bool compressed = false;
    if (!IsKnownType(h.mImageType) || !DecoderFor(h.mBits, h.mImageType, &compressed)) {
        return false;
    }
    if (h.mWidth < 0 || h.mHeight < 0) {
        return false;
    }
    long long avail = size - HEADER_SIZE - h.mIdLength;
    unsigned char id[UCHAR_MAX];
    if (avail < 0 || !ReadFully(in, id, h.mIdLength)) {
        return false;
    }
    unsigned char* palette = NULL;
    if (!ReadColourMap(in, h, avail, &palette)) {
        return false;
    }
    std::unique_ptr<unsigned char[]> ownPalette(palette);
    avail -= MapBytes(h);
    unsigned char* data = ReadPixels(in, h, compressed, avail, dest);
    if (data == NULL) {
        return false;
    }
    image.mData = data;
    image.mPalette = ownPalette.release();
    if (h.mBits == 24) {
        image.SwapRGB();
    }
    if ((h.mDescriptor & DESCRIPTOR_ORDER_MASK) == 0) {
        image.FlipVertical();
    }
    return true;
}

bool CPictrelTga::Read(const char* file, CPictrelFileInfo* info)
{
    if (info != NULL && info->mFile != NULL) {
        if (info->mOffset < 0 || !info->mFile->SeekRead(info->mOffset)) {
            return false;
        }
        bool ok = ReadImage(*this, *info->mFile, info->mSize, info->mDest);
        // A range past the end of the file leaves the stream failed; the
        // caller's file keeps only its moved read position.
        info->mFile->ClearError();
        return ok;
    }
    if (file == NULL) {
        return false;
    }
    CFileIO own;
    long long size = 0;
    if (info == NULL) {
        size = own.GetFileSize(file);
    }
    if (!own.OpenRead(file, BINARY)) {
        return false;
    }
    if (info != NULL) {
        size = info->mSize;
        if (info->mOffset < 0 || !own.SeekRead(info->mOffset)) {
            own.Close();
            return false;
        }
    }
    bool ok = ReadImage(*this, own, size, info != NULL ? info->mDest : NULL);
    own.Close();
    return ok;
}

static bool HasWriterDepth(int bits)
{
    return bits == 8 || bits == 16 || bits == 24;
}

static bool HasPalette(const CDataRect& image)
{
    return image.mBits == 8 && image.mPalette != NULL;
}

// The packer for a depth the writers take, from new; NULL for any other.
static CTgaKompbase* NewKompressor(int bits)
{
    switch (bits) {
    case 8:
        return new CTgaKompressor<unsigned char>;
    case 16:
        return new CTgaKompressor<unsigned short>;
    case 24:
        return new CTgaKompressor<CPixel24>;
    default:
        return NULL;
    }
}

// Output block for height rows of the image's width: twice the pixel
// bytes, always enough for the packer. 0 for no pixels (a width or height
// of 0 or less) and when it and the header would not fit an int.
static long long BlockSize(const CDataRect& image, int height)
{
    long long size = 2LL * image.mWidth * height * (image.mBits / 8);
    if (size <= 0 || size > INT_MAX - HEADER_SIZE) {
        return 0;
    }
    return size;
}

// Whether the header fields can hold the image's depth and size.
static bool FitsHeader(const CDataRect& image)
{
    return HasWriterDepth(image.mBits) && image.mWidth >= 0 && image.mWidth <= MAX_FIELD_VALUE &&
           image.mHeight >= 0 && image.mHeight <= MAX_FIELD_VALUE;
}

// A whole image also needs its pixels and an output block an int can count.
static bool IsWritable(const CDataRect& image)
{
    if (!FitsHeader(image)) {
        return false;
    }
    long long pixels = (long long)image.mWidth * image.mHeight;
    return pixels == 0 || (image.mData != NULL && BlockSize(image, image.mHeight) > 0);
}

static void BuildHeader(const CDataRect& image, unsigned char* h)
{
    std::memset(h, 0, HEADER_SIZE);
    if (image.mBits == 8) {
        h[HDR_IMAGE_TYPE] = HasPalette(image) ? TYPE_RLE_MAPPED : TYPE_RLE_GREY;
    } else {
        h[HDR_IMAGE_TYPE] = TYPE_RLE_TRUECOLOR;
    }
    if (HasPalette(image)) {
        h[HDR_MAP_TYPE] = MAP_PRESENT;
        h[HDR_MAP_LENGTH] = PALETTE_ENTRIES & 0xFF;
        h[HDR_MAP_LENGTH + 1] = PALETTE_ENTRIES >> 8;
        h[HDR_MAP_ENTRY_BITS] = PALETTE_ENTRY_BITS;
    }
    h[HDR_WIDTH] = image.mWidth & 0xFF;
    h[HDR_WIDTH + 1] = (image.mWidth >> 8) & 0xFF;
    h[HDR_HEIGHT] = image.mHeight & 0xFF;
    h[HDR_HEIGHT + 1] = (image.mHeight >> 8) & 0xFF;
    h[HDR_BITS] = image.mBits & 0xFF;
    h[HDR_DESCRIPTOR] = DESCRIPTOR_TOP_FIRST;
}

// Header, then the palette of an 8-bit image that has one.
static bool WriteHeader(const CDataRect& image, CFileIO& out)
{
    unsigned char header[HEADER_SIZE];
    BuildHeader(image, header);
    bool ok = out.Write(reinterpret_cast<const char*>(header), HEADER_SIZE);
    if (HasPalette(image)) {
        ok = out.Write(reinterpret_cast<const char*>(image.mPalette), PALETTE_SIZE) && ok;
    }
    return ok;
}

int CPictrelTga::Write(const char* file, CFileIO* out)
{
    if (!IsWritable(*this)) {
        return 0;
    }
    CFileIO own;
    CFileIO* dest = out;
    if (dest == NULL) {
        if (file == NULL || !own.OpenWrite(file, BINARY)) {
            return 0;
        }
        dest = &own;
    }
    std::unique_ptr<CTgaKompbase> codec(NewKompressor(mBits));
    std::unique_ptr<unsigned char[]> block(new unsigned char[BlockSize(*this, mHeight)]);
    int n = codec->Kompress(mData, block.get(), mWidth, mHeight, 0);
    bool ok = WriteHeader(*this, *dest);
    ok = dest->Write(reinterpret_cast<const char*>(block.get()), n) && ok;
    own.Close();
    // A file that could not be written whole is no image.
    return ok ? n + HEADER_SIZE : 0;
}

bool CPictrelTga::OpenReadLine(const char* /*file*/)
{
    return false;
}

void CPictrelTga::ReadLine(unsigned char* /*line*/)
{
}

void CPictrelTga::CloseRead()
{
}

bool CPictrelTga::OpenWriteLine(const char* file)
{
    if (!FitsHeader(*this) || file == NULL) {
        return false;
    }
    if (!mLineFile.OpenWrite(file, BINARY)) {
        return false;
    }
    if (!WriteHeader(*this, mLineFile)) {
        mLineFile.Close();
        return false;
    }
    return true;
}

void CPictrelTga::WriteLine(const unsigned char* line)
{
    std::unique_ptr<CTgaKompbase> codec(NewKompressor(mBits));
    long long size = BlockSize(*this, 1);
    if (!codec || line == NULL || size == 0) {
        return;
    }
    std::unique_ptr<unsigned char[]> block(new unsigned char[size]);
    int n = codec->Kompress(line, block.get(), mWidth, 1, 0);
    mLineFile.Write(reinterpret_cast<const char*>(block.get()), n);
}

void CPictrelTga::CloseWrite()
{
    mLineFile.Close();
}
