/*
 * Stands in for a decoded image in the texture tests: the constructor fills the size, depth and
 * pixel fields inherited from CPictrel, and the file methods report failure or do nothing.
 */
#ifndef TESTS_IMAGE_TESTIMAGE_H
#define TESTS_IMAGE_TESTIMAGE_H

#include "image/CPictrel.h"

#include <cstring>
#include <vector>

// An image that owns a copy of the given pixels and does no file work.
class TestImage : public CPictrel
{
public:
    TestImage(int width, int height, int bits, const std::vector<unsigned char>& pixels)
    {
        mWidth = width;
        mHeight = height;
        mBits = bits;
        // An empty vector allocates nothing and leaves mData as the base constructor set it.
        if (!pixels.empty()) {
            mData = new unsigned char[pixels.size()];
            memcpy(mData, pixels.data(), pixels.size());
        }
    }
    // Frees whatever mData holds at the end, so code that swaps the buffer must put in one made
    // with new[].
    ~TestImage() override { delete[] mData; }
    TestImage(const TestImage&) = delete;
    TestImage& operator=(const TestImage&) = delete;

    bool Read(const char*, CPictrelFileInfo*) override { return false; }
    int Write(const char*, CFileIO*) override { return 0; }
    bool OpenReadLine(const char*) override { return false; }
    void ReadLine(unsigned char*) override {}
    void CloseRead() override {}
    bool OpenWriteLine(const char*) override { return false; }
    void WriteLine(const unsigned char*) override {}
    void CloseWrite() override {}
};

#endif
