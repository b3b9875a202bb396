#ifndef TESTS_FUZZ_FUZZSCRATCHDIR_H
#define TESTS_FUZZ_FUZZSCRATCHDIR_H

// A file in a temporary folder of this process's own, made on first use and
// removed at exit. Fuzzing processes run side by side in one working folder
// (-fork, -jobs, -workers) and must not share files.
#include "TempDir.h"

#include <string>

inline std::string FuzzScratchFile(const char* name)
{
    static TempDir dir;
    return dir.File(name);
}

#endif
