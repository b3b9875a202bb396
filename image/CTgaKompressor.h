#ifndef IMAGE_CTGAKOMPRESSOR_H
#define IMAGE_CTGAKOMPRESSOR_H

#include "image/CTgaKompbase.h"

#include <cstring>

// TGA run-length packets over pixels of type T (unsigned char, short,
// unsigned short, CPixel24), compared only for equality. A packet header
// with bit 7 set is a run of (h & 0x7F) + 1 copies of the one pixel that
// follows; otherwise h + 1 raw pixels follow.
template <class T>
class CTgaKompressor : public CTgaKompbase
{
public:
    // Packets never hold more than 127 pixels and never cross a row end.
    // A run needs two equal pixels; the scans may look past the row end
    // into the pixels that follow in memory, but never past the last pixel
    // of the image.
    int Kompress(const void* src, unsigned char* dst, int width, int height,
                 int skip) override
    {
        if (height <= 0 || width <= 0) {
            return 0;
        }
        CScan scan;
        scan.mSrc = static_cast<const unsigned char*>(src);
        scan.mLast = (long long)(height - 1) * ((long long)width + skip) + width - 1;
        unsigned char* out = dst;
        for (int row = 0; row < height; row++) {
            long long rowStart = (long long)row * ((long long)width + skip);
            int x = 0;
            while (x < width) {
                long long pos = rowStart + x;
                int left = width - x;
                int n;
                if (scan.Same(pos, pos + 1)) {
                    n = scan.RunLength(pos);
                    n = n < left ? n : left;
                    *out++ = (unsigned char)(RUN_FLAG + n - 1);
                    std::memcpy(out, scan.At(pos), sizeof(T));
                    out += sizeof(T);
                } else {
                    n = scan.RawLength(pos);
                    n = n < left ? n : left;
                    *out++ = (unsigned char)(n - 1);
                    std::memcpy(out, scan.At(pos), (size_t)n * sizeof(T));
                    out += (size_t)n * sizeof(T);
                }
                x += n;
            }
        }
        return (int)(out - dst);
    }

    // Expands the packets of the srcLength bytes at src into pixelCount
    // pixels at dst (new T[pixelCount] when dst is NULL) and returns dst.
    // Stops at pixelCount and at the end of the block, whatever a packet
    // says; a pixel cut by the block end is not stored. When the block ends
    // first, the pixels not produced are zero. produced, when given, takes
    // the number of pixels decoded from the block.
    T* Dekompress(const unsigned char* src, int srcLength, T* dst, unsigned int pixelCount,
                  unsigned int* produced = NULL)
    {
        if (dst == NULL) {
            dst = new T[pixelCount];
        }
        unsigned char* out = reinterpret_cast<unsigned char*>(dst);
        size_t used = 0;
        size_t length = srcLength > 0 ? (size_t)srcLength : 0;
        unsigned int done = 0;
        while (done < pixelCount && used < length) {
            unsigned int header = src[used++];
            unsigned int n = (header & COUNT_MASK) + 1;
            if (n > pixelCount - done) {
                n = pixelCount - done;
            }
            size_t avail = (length - used) / sizeof(T);
            if (header & RUN_FLAG) {
                if (avail == 0) {
                    break;
                }
                for (unsigned int i = 0; i < n; i++) {
                    std::memcpy(out + (size_t)(done + i) * sizeof(T), src + used, sizeof(T));
                }
                used += sizeof(T);
            } else {
                if (n > avail) {
                    n = (unsigned int)avail;
                }
                std::memcpy(out + (size_t)done * sizeof(T), src + used, (size_t)n * sizeof(T));
                used += (size_t)n * sizeof(T);
            }
            done += n;
            if (n == 0) {
                break;
            }
        }
        std::memset(out + (size_t)done * sizeof(T), 0, (size_t)(pixelCount - done) * sizeof(T));
        if (produced != NULL) {
            *produced = done;
        }
        return dst;
    }

    static const unsigned int RUN_FLAG = 0x80;
    static const unsigned int COUNT_MASK = 0x7F;
    // Longest packet the packer writes (the format allows 128).
    static const int MAX_PACKET = 127;

private:
    // Pixel access by position; positions past mLast hold no pixel and
    // never compare equal.
    struct CScan
    {
        const unsigned char* At(long long pos) const
        {
            return mSrc + (size_t)pos * sizeof(T);
        }

        bool Same(long long a, long long b) const
        {
            if (a > mLast || b > mLast) {
                return false;
            }
            T pa;
            T pb;
            std::memcpy(&pa, At(a), sizeof(T));
            std::memcpy(&pb, At(b), sizeof(T));
            return pa == pb;
        }

        int RunLength(long long pos) const
        {
            int n = 2;
            while (n < MAX_PACKET && Same(pos + n, pos)) {
                n++;
            }
            return n;
        }

        int RawLength(long long pos) const
        {
            int n = 1;
            while (n < MAX_PACKET && !Same(pos + n, pos + n + 1)) {
                n++;
            }
            return n;
        }

        const unsigned char* mSrc;
        long long mLast;
    };
};

#endif
