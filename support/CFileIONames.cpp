// CFileIO's members for names, paths, numbers and directories; none of them
// touches the object's stream or flags.
#include "support/CFileIO.h"

#include "platform/PlatformDir.h"
#include "platform/PlatformFile.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

// Extensions in EFileType order: a type's value is its 1-based place.
static const char* const gFileTypeExtensions[] = {
    ".JPG", ".TIF", ".PNG", ".TGA", ".RAW", ".GIF", NULL
};

// Room for 255 characters and the terminator, so a longer name is judged by its last 255
// characters.
static const size_t FILE_TYPE_BUFFER = 256;
// One character plus a four-character extension. A bare ".jpg" is too short and has no type.
static const size_t SHORTEST_TYPED_NAME = 5;

// The comparison is case-sensitive, so the caller passes text already in the upper case of the
// extension table.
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
    // A name of 300 characters keeps 255, copied from offset 45 up to its end.
    size_t kept = length < FILE_TYPE_BUFFER ? length : FILE_TYPE_BUFFER - 1;
    std::memcpy(copy, name + length - kept, kept);
    copy[kept] = 0;
    for (size_t i = 0; i < kept; i++) {
        // toupper is undefined for negative values, which a plain char above 127 can have; hence
        // the cast.
        copy[i] = (char)std::toupper((unsigned char)copy[i]);
    }
    for (int i = 0; gFileTypeExtensions[i] != NULL; i++) {
        if (EndsWith(copy, kept, gFileTypeExtensions[i])) {
            // "photo.png" matches at index 2 and gives 3, which is EFILETYPE_PNG. A new extension
            // must take the same place here and in the enum.
            return i + 1;
        }
    }
    return EFILETYPE_UNKNOWN;
}

// The buffer of the NumberToString form without a buffer of its own.
static const int NUMBER_BUFFER = 16;
static const int MAX_STATIC_WIDTH = NUMBER_BUFFER - 1;
static char gNumberBuffer[NUMBER_BUFFER];

// Copies length characters, which may stop short of the end of text, and adds the terminator
// itself. The caller owns the result and frees it with delete[].
static char* CopyText(const char* text, size_t length)
{
    char* copy = new char[length + 1];
    std::memcpy(copy, text, length);
    copy[length] = 0;
    return copy;
}

// The null pointer at the end is the list's sole mark of its length. An empty vector still gives
// an allocated list, holding just that null.
static char** MakeStringList(const std::vector<std::string>& names)
{
    char** list = new char*[names.size() + 1];
    for (size_t i = 0; i < names.size(); i++) {
        list[i] = CopyText(names[i].c_str(), names[i].size());
    }
    list[names.size()] = NULL;
    return list;
}

// A null pointer equals nothing, not even another null.
static bool TextsEqualNoCase(const char* a, const char* b)
{
    if (a == NULL || b == NULL) {
        return false;
    }
    for (;; a++, b++) {
        // The terminators take part in the comparison: when one text ends first, the characters
        // differ here and neither pointer runs past its end.
        if (std::toupper((unsigned char)*a) != std::toupper((unsigned char)*b)) {
            return false;
        }
        if (*a == 0) {
            return true;
        }
    }
}

// A backslash counts as a separator just when the path has no slash. The caller frees the copy,
// which is an empty text when the path ends in the separator.
char* CFileIO::GetFileName(const char* path)
{
    if (path == NULL) {
        return NULL;
    }
    const char* cut = std::strrchr(path, '/');
    if (cut == NULL) {
        cut = std::strrchr(path, '\\');
    }
    const char* name = cut ? cut + 1 : path;
    return CopyText(name, std::strlen(name));
}

// Looks for the backslash first, the reverse of GetFileName. The separator stays in the result, so
// "dir/a.tga" gives "dir/"; a path with no separator is copied whole.
char* CFileIO::GetPath(const char* path)
{
    if (path == NULL) {
        return NULL;
    }
    const char* cut = std::strrchr(path, '\\');
    if (cut == NULL) {
        cut = std::strrchr(path, '/');
    }
    size_t length = cut ? (size_t)(cut - path) + 1 : std::strlen(path);
    return CopyText(path, length);
}

// ext is appended as it stands and has to bring its own dot: "a.tga" with ".png" gives "a.png". A
// null ext just strips the old extension.
char* CFileIO::ReplaceExtension(const char* name, const char* ext)
{
    if (name == NULL) {
        return NULL;
    }
    std::string result = RemoveExtension(name);
    if (ext != NULL) {
        result += ext;
    }
    return CopyText(result.c_str(), result.size());
}

// Cuts at the last dot, so "a.b.tga" gives "a.b"; a name without a dot comes back unchanged.
std::string CFileIO::RemoveExtension(const char* name)
{
    if (name == NULL) {
        return std::string();
    }
    const char* dot = std::strrchr(name, '.');
    size_t length = dot ? (size_t)(dot - name) : std::strlen(name);
    return std::string(name, length);
}

char* CFileIO::DupString(const char* text)
{
    if (text == NULL) {
        return NULL;
    }
    return CopyText(text, std::strlen(text));
}

// Walks to the closing null pointer, so a list without one must not be passed. The strings go
// first, since the array holds the only pointers to them here.
void CFileIO::FreeStringList(char** list)
{
    if (list == NULL) {
        return;
    }
    for (char** item = list; *item != NULL; item++) {
        delete[] *item;
    }
    delete[] list;
}

bool CFileIO::EqualNoCase(const char* a, const char* b)
{
    return TextsEqualNoCase(a, b);
}

char* CFileIO::NumberToString(char* buf, int value, int width)
{
    // The plain digits are written first because their count decides the padding. A text that
    // already fills the width is returned as it is.
    int length = std::sprintf(buf, "%d", value);
    if (length >= width) {
        return buf;
    }
    int zeros = width - length;
    // Source and target overlap, which memmove allows, and the extra byte carries the terminator
    // along. For 42 in width 5, three bytes move up by 3 and three zeros go in front: "00042".
    std::memmove(buf + zeros, buf, (size_t)length + 1);
    std::memset(buf, '0', (size_t)zeros);
    return buf;
}

const char* CFileIO::NumberToString(int value, int width)
{
    // The static buffer holds at most 15 characters: wider fields are cut
    // to 15, and a text already longer than the field is left whole.
    if (width > MAX_STATIC_WIDTH) {
        width = MAX_STATIC_WIDTH;
    }
    // An int takes at most 11 characters, so the buffer also holds a value wider than its field.
    // The next call overwrites the result.
    return NumberToString(gNumberBuffer, value, width);
}

std::string CFileIO::NumberToStdString(int value, int width)
{
    // The std::string is a copy, so later calls that reuse the static buffer do not change it.
    return std::string(NumberToString(value, width));
}

static const int DECIMAL_BASE = 10;

int CFileIO::StringToInt(const char* text)
{
    if (text == NULL) {
        return 0;
    }
    // 0 when no number starts the text. long is wide enough to see an int
    // overflow; beyond long, strtol gives LONG_MAX or LONG_MIN, which the
    // clamp takes the same way.
    long value = std::strtol(text, NULL, DECIMAL_BASE);
    // "3000000000" ends as INT_MAX, whatever the size of long.
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return (int)value;
}

bool CFileIO::FileExists(const char* path)
{
    // Whatever kind of entry the path names, it counts as existing unless the platform reports
    // none.
    return PlatformPathType(path) != EPLATFORMPATH_NONE;
}

int CFileIO::GetPathType(const char* path)
{
    return PlatformPathType(path);
}

bool CFileIO::CreateDir(const char* path)
{
    return PlatformCreateDir(path);
}

bool CFileIO::CreateDir(const std::string& path)
{
    return PlatformCreateDir(path.c_str());
}

// Closes a directory listing when the scope ends.
class CDirListingCloser
{
public:
    explicit CDirListingCloser(PlatformDirListing* listing) : mListing(listing) {}
    // The callers build the closer before they test the listing, so PlatformCloseDir is also
    // called with null after a failed open.
    ~CDirListingCloser() { PlatformCloseDir(mListing); }
    // A copy would close the same listing a second time.
    CDirListingCloser(const CDirListingCloser&) = delete;
    CDirListingCloser& operator=(const CDirListingCloser&) = delete;
    PlatformDirListing* mListing;
};

static const char* TextOrEmpty(const char* text)
{
    return text ? text : "";
}

// Writes the trace line of both ResolveWildCard forms and gives the suffix
// that names must end with.
static const char* WildCardSuffix(const char* dir, const char* wildcard)
{
    std::cout << "CFileIO::ResolveWildCard Dir=" << TextOrEmpty(dir)
              << " Wildcard=" << TextOrEmpty(wildcard) << std::endl;
    const char* suffix = TextOrEmpty(wildcard);
    // "*.tga" becomes ".tga", and "*" alone leaves an empty suffix that matches every name. Stars
    // further on are compared as plain characters.
    return suffix[0] == '*' ? suffix + 1 : suffix;
}

static bool MatchesSuffix(const char* name, const char* suffix)
{
    size_t nameLength = std::strlen(name);
    size_t suffixLength = std::strlen(suffix);
    // The length test comes first so that the pointer cannot land before the start of name.
    return nameLength >= suffixLength && TextsEqualNoCase(name + nameLength - suffixLength, suffix);
}

// The number of names in the directory that match; -1 when it cannot be opened.
static int CountMatches(const char* dir, const char* suffix)
{
    CDirListingCloser listing(PlatformOpenDir(dir));
    if (listing.mListing == NULL) {
        return -1;
    }
    int count = 0;
    for (const char* name = PlatformReadDir(listing.mListing); name; name = PlatformReadDir(listing.mListing)) {
        if (MatchesSuffix(name, suffix)) {
            count++;
        }
    }
    return count;
}

// Reads the directory twice: once to size the array, once to fill it. NULL covers both a directory
// that cannot be opened and one without a match; count is 0 then.
char** CFileIO::ResolveWildCard(const char* dir, const char* wildcard, int* count)
{
    int dummy = 0;
    // Binding to the dummy lets the code below set the count without asking each time whether the
    // caller wants one.
    int& found = count ? *count : dummy;
    found = 0;
    const char* suffix = WildCardSuffix(dir, wildcard);
    int counted = CountMatches(dir, suffix);
    if (counted <= 0) {
        return NULL;
    }
    char** list = new char*[(size_t)counted + 1];
    int filled = 0;
    {
        CDirListingCloser listing(PlatformOpenDir(dir));
        const char* name = PlatformReadDir(listing.mListing);
        // A directory can gain names between the passes. The bound on filled keeps them from being
        // written past the array sized by the first pass.
        for (; name != NULL && filled < counted; name = PlatformReadDir(listing.mListing)) {
            if (MatchesSuffix(name, suffix)) {
                list[filled++] = CopyText(name, std::strlen(name));
            }
        }
    }
    list[filled] = NULL;
    if (filled == 0) {
        // The directory emptied between the two passes.
        delete[] list;
        return NULL;
    }
    // Reports the names really copied, which can be fewer than the first pass counted.
    found = filled;
    return list;
}

// One pass is enough here because the vector grows. Old contents of names are dropped even on
// failure; false means that the directory could not be opened, while no match gives true and an
// empty vector.
bool CFileIO::ResolveWildCard(const char* dir, const char* wildcard, std::vector<std::string>& names)
{
    const char* suffix = WildCardSuffix(dir, wildcard);
    names.clear();
    CDirListingCloser listing(PlatformOpenDir(dir));
    if (listing.mListing == NULL) {
        return false;
    }
    for (const char* name = PlatformReadDir(listing.mListing); name; name = PlatformReadDir(listing.mListing)) {
        if (MatchesSuffix(name, suffix)) {
            names.push_back(name);
        }
    }
    return true;
}

// Unlike ResolveWildCard, no match gives a list with just the closing null rather than NULL, so
// the result has to be freed in that case too.
char** CFileIO::FindFiles(const char* pattern, int* count)
{
    std::vector<std::string> names;
    PlatformFindFiles(pattern, names);
    if (count != NULL) {
        *count = (int)names.size();
    }
    return MakeStringList(names);
}
