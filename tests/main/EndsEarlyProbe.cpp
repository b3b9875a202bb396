// Cases for the guard test. The second ends the program with exit code 0
// before the run is over, as the game does on a fatal error. The last is
// run on its own: a death-test child that makes a folder and ends.
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(EndsEarly, FirstCaseRuns) {}

TEST(EndsEarly, SecondCaseEndsTheProgram)
{
    std::exit(0);
}

TEST(EndsEarly, ThirdCaseIsNeverReached) {}

namespace {

// Notes the folder in the file the guard test names, then ends.
void NoteAndEnd(const std::string& path)
{
    const char* note = std::getenv("MORVIX_PROBE_NOTE");
    if (note != NULL) {
        std::ofstream(note, std::ios::app) << path << "\n";
    }
    std::exit(0);
}

}  // namespace

// The threadsafe style starts the program again: the child makes a folder
// of its own here, as a fixture's would, and never runs its destructor.
TEST(DeathTestChild, EndsWithAFolderOfItsOwn)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempDir dir;
    WriteWhole(dir.File("left"), "x");
    EXPECT_EXIT(NoteAndEnd(dir.Path()), ::testing::ExitedWithCode(0), "");
}
