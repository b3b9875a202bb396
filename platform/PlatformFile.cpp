/*
 * Examines, renames and removes file system entries by path, reporting failure only through the
 * return value.
 */
#include "platform/PlatformFile.h"

#include <cstdio>
#include <sys/stat.h>

EPlatformPathType PlatformPathType(const char* path)
{
    if (path == 0) {
        return EPLATFORMPATH_NONE;
    }
    struct stat info;
    // stat follows symbolic links, so a link has its target's type and a dangling one gives
    // EPLATFORMPATH_NONE.
    if (stat(path, &info) != 0) {
        return EPLATFORMPATH_NONE;
    }
    if (S_ISREG(info.st_mode)) {
        return EPLATFORMPATH_FILE;
    }
    if (S_ISDIR(info.st_mode)) {
        return EPLATFORMPATH_DIRECTORY;
    }
    return EPLATFORMPATH_OTHER;
}

bool PlatformReplaceFile(const char* from, const char* to)
{
    return std::rename(from, to) == 0;
}

bool PlatformRemoveFile(const char* path)
{
    return std::remove(path) == 0;
}
