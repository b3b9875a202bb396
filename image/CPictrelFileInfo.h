#ifndef IMAGE_CPICTRELFILEINFO_H
#define IMAGE_CPICTRELFILEINFO_H

#include <cstddef>

class CFileIO;

// Where an image lies for Read: in an already open file (or NULL to open
// the named file), at a byte offset, with its size including header and
// palette; mDest optionally takes decoded run-length pixels.
class CPictrelFileInfo
{
public:
    CFileIO* mFile = NULL;
    int mOffset = 0;
    int mSize = 0;
    unsigned char* mDest = NULL;
};

#endif
