// CFileIO's members for names, paths, numbers and directories; none of them
// touches the object's stream or flags.
#include "support/CFileIO.h"

#include <cctype>
#include <cstring>

// Extensions in EFileType order: a type's value is its 1-based place.
static const char* const gFileTypeExtensions[] = {
    ".JPG", ".TIF", ".PNG", ".TGA", ".RAW", ".GIF", NULL
};

static const size_t FILE_TYPE_BUFFER = 256;
static const size_t SHORTEST_TYPED_NAME = 5;

static bool EndsWith(const char* text, size_t length, const char* tail)
{
    size_t tailLength = std::strlen(tail);
    return length >= tailLength && std::memcmp(text + length - tailLength, tail, tailLength) == 0;
}

int CFileIO::GetFileType(const char* name)
{
    if (name == NULL) {
        return EFILETYPE_UNKNOWN;
    }
    size_t length = std::strlen(name);
    if (length < SHORTEST_TYPED_NAME) {
        return EFILETYPE_UNKNOWN;
    }
    // Only the end of the name counts, so a long name keeps its tail.
    char copy[FILE_TYPE_BUFFER];
    size_t kept = length < FILE_TYPE_BUFFER ? length : FILE_TYPE_BUFFER - 1;
    std::memcpy(copy, name + length - kept, kept);
    copy[kept] = 0;
    for (size_t i = 0; i < kept; i++) {
        copy[i] = (char)std::toupper((unsigned char)copy[i]);
    }
    for (int i = 0; gFileTypeExtensions[i] != NULL; i++) {
        if (EndsWith(copy, kept, gFileTypeExtensions[i])) {
            return i + 1;
        }
    }
    return EFILETYPE_UNKNOWN;
}
