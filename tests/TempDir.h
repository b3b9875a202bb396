#ifndef TESTS_TEMPDIR_H
#define TESTS_TEMPDIR_H

// A fresh temporary folder for one test, and small file helpers.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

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
        KeepUntilExit(mPath);
    }
    ~TempDir()
    {
        Leave();
        Forget(mPath);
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
    // A program that ends through exit, as the game does on a fatal error,
    // runs no destructor of the test's fixture: the folders still there are
    // removed at exit instead. Only those this process made: a forked
    // death-test child must not take its parent's.
    struct CLiving
    {
        pid_t mOwner;
        std::string mPath;
    };

    static std::vector<CLiving>& Living()
    {
        static std::vector<CLiving>* living = new std::vector<CLiving>;
        return *living;
    }

    static void KeepUntilExit(const std::string& path)
    {
        static bool registered = std::atexit(RemoveLiving) == 0;
        (void)registered;
        Living().push_back({getpid(), path});
    }

    static void Forget(const std::string& path)
    {
        std::vector<CLiving>& living = Living();
        for (size_t i = 0; i < living.size(); i++) {
            if (living[i].mPath == path) {
                living.erase(living.begin() + i);
                return;
            }
        }
    }

    static void RemoveLiving()
    {
        for (const CLiving& dir : Living()) {
            if (dir.mOwner == getpid()) {
                std::error_code ignored;
                std::filesystem::remove_all(dir.mPath, ignored);
            }
        }
        Living().clear();
    }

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
