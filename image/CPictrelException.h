#ifndef IMAGE_CPICTRELEXCEPTION_H
#define IMAGE_CPICTRELEXCEPTION_H

enum EPictrelError
{
    EPICTRELERROR_UNKNOWN = 0,
    EPICTRELERROR_OPENREAD = 1,
    EPICTRELERROR_OPENWRITE = 2
};

// Failure of the image library, thrown by value and caught by reference.
// mFile is the caller's file name pointer, not a copy.
class CPictrelException
{
public:
    int mCode;
    const char* mFile;
};

#endif
