// The shared test main: a program that ends before its test run has
// returned fails, a whole run passes, death tests still see exit code 0,
// and their children leave no temporary folder behind.
#include "TempDir.h"
#include "platform/PlatformProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

std::string Probe()
{
    const char* path = std::getenv("MORVIX_ENDS_EARLY_PROBE");
    return path ? path : "";
}

}  // namespace

TEST(TestMain, AnEarlyEndFails)
{
    ASSERT_FALSE(Probe().empty());
    std::string output;
    int code = PlatformRunCapture(Probe() + " 2>&1", output);
    EXPECT_EQ(code, 1);
    EXPECT_NE(output.find("[ RUN      ] EndsEarly.SecondCaseEndsTheProgram"), std::string::npos);
    EXPECT_NE(output.find("***** test program ended before its test run returned"), std::string::npos)
        << output;
    EXPECT_EQ(output.find("ThirdCaseIsNeverReached"), std::string::npos);
}

TEST(TestMain, AWholeRunPasses)
{
    std::string output;
    int code = PlatformRunCapture(Probe() + " --gtest_filter=EndsEarly.FirstCaseRuns 2>&1", output);
    EXPECT_EQ(code, 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test."), std::string::npos) << output;
}

TEST(TestMain, DeathTestsStillSeeExitCodeZero)
{
    for (const char* style : {"fast", "threadsafe"}) {
        SCOPED_TRACE(style);
        GTEST_FLAG_SET(death_test_style, style);
        EXPECT_EXIT(std::exit(0), ::testing::ExitedWithCode(0), "");
    }
}

TEST(TestMain, DeathTestChildrenLeaveNoFolder)
{
    TempDir notes;
    std::string note = notes.File("folders");
    std::string output;
    int code = PlatformRunCapture("MORVIX_PROBE_NOTE='" + note + "' " + Probe() +
                                      " --gtest_filter=DeathTestChild.* 2>&1",
                                  output);
    ASSERT_EQ(code, 0) << output;
    std::string child = ReadWhole(note);
    ASSERT_EQ(child.rfind("/tmp/morvix-test-", 0), 0u) << child;
    child.pop_back();
    EXPECT_FALSE(FileExists(child)) << child;
}

// A forked child shares its parent's folders and must not take them.
TEST(TestMain, ForkedDeathTestChildKeepsTheParentsFolder)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    TempDir dir;
    EXPECT_EXIT(std::exit(0), ::testing::ExitedWithCode(0), "");
    EXPECT_TRUE(FileExists(dir.Path()));
}
