#ifndef PLATFORM_PLATFORMFILE_H
#define PLATFORM_PLATFORMFILE_H

// What the file system says about a path.
enum EPlatformPathType {
    EPLATFORMPATH_OTHER = -1,   // exists, but is neither file nor directory
    EPLATFORMPATH_NONE = 0,     // cannot be examined
    EPLATFORMPATH_FILE = 1,
    EPLATFORMPATH_DIRECTORY = 2
};

// The type of path, examined without opening it.
EPlatformPathType PlatformPathType(const char* path);

// Renames a file over another one in a single step; true on success.
bool PlatformReplaceFile(const char* from, const char* to);

// Removes a file; true on success.
bool PlatformRemoveFile(const char* path);

#endif
