#ifndef TESTS_TEMPDIR_H
#define TESTS_TEMPDIR_H

// A fresh temporary folder for one test, and small file helpers.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class TempDir
{
public:
    TempDir()
    {
        char pattern[] = "/tmp/morvix-test-XXXXXX";
        if (mkdtemp(pattern) == NULL) {
            std::perror("cannot make a temporary folder");
            std::exit(1);
        }
        mPath = pattern;
    }
    ~TempDir()
    {
        Leave();
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return mPath; }
    std::string File(const std::string& name) const { return mPath + "/" + name; }

    // Makes the folder the working directory until Leave.
    void Enter()
    {
        if (mOld.empty()) {
            mOld = std::filesystem::current_path().string();
        }
        std::filesystem::current_path(mPath);
    }
    void Leave()
    {
        if (!mOld.empty()) {
            std::error_code ignored;
            std::filesystem::current_path(mOld, ignored);
            mOld.clear();
        }
    }

private:
    std::string mPath;
    std::string mOld;
};

inline bool FileExists(const std::string& path)
{
    return std::filesystem::exists(path);
}

inline std::string ReadWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteWhole(const std::string& path, const std::string& data)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << data;
}

#endif
