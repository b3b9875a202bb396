/*
 * Creates and lists directories over the POSIX calls and builds a wildcard search on top. A search
 * splits its pattern, opens the directory part as a listing, tests each entry's name against the
 * last part and closes the listing. A listing belongs to the caller from PlatformOpenDir until
 * PlatformCloseDir.
 */
#include "platform/PlatformDir.h"

#include <cctype>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <sys/types.h>

// The process umask takes bits away from this mode.
static const mode_t NEW_DIR_MODE = 0777;

struct PlatformDirListing
{
    DIR* mDir;
};

bool PlatformCreateDir(const char* path)
{
    if (path == NULL || path[0] == 0) {
        return false;
    }
    return mkdir(path, NEW_DIR_MODE) == 0;
}

PlatformDirListing* PlatformOpenDir(const char* dir)
{
    if (dir == NULL) {
        return NULL;
    }
    DIR* opened = opendir(dir);
    if (opened == NULL) {
        return NULL;
    }
    PlatformDirListing* listing = new PlatformDirListing;
    listing->mDir = opened;
    return listing;
}

const char* PlatformReadDir(PlatformDirListing* listing)
{
    if (listing == NULL) {
        return NULL;
    }
    struct dirent* entry = readdir(listing->mDir);
    return entry ? entry->d_name : NULL;
}

void PlatformCloseDir(PlatformDirListing* listing)
{
    if (listing == NULL) {
        return;
    }
    closedir(listing->mDir);
    delete listing;
}

static bool SameLetter(char a, char b)
{
    // toupper is undefined for negative values other than EOF, hence the casts.
    return std::toupper((unsigned char)a) == std::toupper((unsigned char)b);
}

bool PlatformMatchName(const char* pattern, const char* name)
{
    if (std::strcmp(pattern, "*.*") == 0) {
        return true;
    }
    // Greedy match with one backtrack point: the last '*' seen.
    const char* star = NULL;
    // Where in name the text behind the last '*' is currently being tried.
    const char* resume = NULL;
    while (*name != 0) {
        if (*pattern == '*') {
            star = pattern++;
            resume = name;
        } else if (*pattern != 0 && (*pattern == '?' || SameLetter(*pattern, *name))) {
            pattern++;
            name++;
        } else if (star != NULL) {
            // After a mismatch the last '*' takes one more character and matching restarts behind
            // it. For "*ab" and "aab" the first try fails at the second 'a'; the retry from there
            // succeeds.
            pattern = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    // Stars left over match the empty rest, so "a*" accepts "a".
    while (*pattern == '*') {
        pattern++;
    }
    return *pattern == 0;
}

static bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

// Splits a search pattern behind its last separator into the directory and
// the last part; either separator counts, and the directory is searched
// with '/' in place of each backslash.
static void SplitPattern(const char* pattern, std::string& dir, std::string& last)
{
    size_t length = std::strlen(pattern);
    // Ends just behind the last separator: "a/b*.c" gives 2, so dir is "a/" and last is "b*.c".
    // Keeping the separator lets "/x" search the root.
    size_t cut = length;
    while (cut > 0 && !IsSeparator(pattern[cut - 1])) {
        cut--;
    }
    last.assign(pattern + cut);
    if (cut == 0) {
        dir = ".";
        return;
    }
    dir.assign(pattern, cut);
    for (char& c : dir) {
        if (c == '\\') {
            c = '/';
        }
    }
}

bool PlatformFindFiles(const char* pattern, std::vector<std::string>& names)
{
    if (pattern == NULL) {
        return false;
    }
    std::string dir;
    std::string last;
    SplitPattern(pattern, dir, last);
    // An empty pattern or one ending in a separator has no name to look for.
    if (last.empty()) {
        return false;
    }
    PlatformDirListing* listing = PlatformOpenDir(dir.c_str());
    if (listing == NULL) {
        return false;
    }
    bool found = false;
    for (const char* name = PlatformReadDir(listing); name != NULL; name = PlatformReadDir(listing)) {
        if (PlatformMatchName(last.c_str(), name)) {
            names.push_back(name);
            found = true;
        }
    }
    PlatformCloseDir(listing);
    return found;
}
