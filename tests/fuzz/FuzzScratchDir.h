#ifndef TESTS_FUZZ_FUZZSCRATCHDIR_H
#define TESTS_FUZZ_FUZZSCRATCHDIR_H

// A temporary folder of this process's own for a fuzz target's files, made
// on first use and removed at exit. Fuzzing processes run side by side in
// one working folder (-fork, -jobs, -workers) and must not share files.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

class FuzzScratchDir
{
public:
    // The path of a file in this process's folder.
    static std::string File(const char* name)
    {
        static FuzzScratchDir dir;
        return dir.mPath + "/" + name;
    }

private:
    FuzzScratchDir()
    {
        std::error_code error;
        std::string base = std::filesystem::temp_directory_path(error).string();
        if (error || base.empty()) {
            base = "/tmp";
        }
        std::string pattern = base + "/morvix-fuzz-XXXXXX";
        if (mkdtemp(&pattern[0]) == NULL) {
            std::perror("fuzz target: cannot make a temporary folder");
            std::exit(1);
        }
        mPath = pattern;
    }
    ~FuzzScratchDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }
    FuzzScratchDir(const FuzzScratchDir&) = delete;
    FuzzScratchDir& operator=(const FuzzScratchDir&) = delete;

    std::string mPath;
};

#endif
