// The main of every test program. The game ends the program with exit code
// 0 on fatal errors, and a test program that exits with 0 counts as passed,
// so an end before the test run has returned is turned into exit code 1.
// Death-test children are left alone: ending early is their job.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

bool gRunReturned = false;
pid_t gMainPid = 0;

void RefuseEarlyEnd()
{
    if (gRunReturned || getpid() != gMainPid) {
        return;  // a normal end, or a forked death-test child
    }
    std::fflush(stdout);
    std::fprintf(stderr, "***** test program ended before its test run returned\n");
    std::_Exit(1);
}

bool IsDeathTestChild(int argc, char** argv)
{
    for (int i = 1; i < argc; i++) {
        if (std::strncmp(argv[i], "--gtest_internal_run_death_test", 31) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    bool deathTestChild = IsDeathTestChild(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (!deathTestChild) {
        gMainPid = getpid();
        std::atexit(RefuseEarlyEnd);
    }
    int result = RUN_ALL_TESTS();
    gRunReturned = true;
    return result;
}
