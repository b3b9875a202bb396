#ifndef SUPPORT_CEXCEPTION_H
#define SUPPORT_CEXCEPTION_H

// Failure record of the data-loading code, thrown by value and caught by
// reference. The text is not owned: the thrower keeps it valid.
class CException
{
public:
    int mCode;
    const char* mText;
};

#endif
