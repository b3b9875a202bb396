#ifndef PLATFORM_PLATFORMDIR_H
#define PLATFORM_PLATFORMDIR_H

#include <string>
#include <vector>

// Creates one directory; its parent must exist. An existing path is a
// failure. True on success.
bool PlatformCreateDir(const char* path);

// An open directory listing, read entry by entry in the file system's order.
// Every entry is given, the directory's own "." and its parent ".." included.
struct PlatformDirListing;

// NULL when the directory cannot be opened.
PlatformDirListing* PlatformOpenDir(const char* dir);

// The next entry's bare name, valid until the next call; NULL at the end.
const char* PlatformReadDir(PlatformDirListing* listing);

// Ends the listing and frees it; NULL is allowed.
void PlatformCloseDir(PlatformDirListing* listing);

// Whether a bare name matches a pattern in which '*' stands for any run of
// characters (also none) and '?' for exactly one; letters are compared
// without regard to case. As in the Windows search, "*.*" as the whole
// pattern matches every name, also one without a dot.
bool PlatformMatchName(const char* pattern, const char* name);

// The file search: the pattern is a path whose last part (behind the last
// '/' or '\') may hold wildcards; a pattern without a directory part searches
// the working directory. Appends the bare names of the matching entries,
// directories included, in the listing's order. False when nothing is found
// or the directory cannot be searched.
bool PlatformFindFiles(const char* pattern, std::vector<std::string>& names);

#endif
