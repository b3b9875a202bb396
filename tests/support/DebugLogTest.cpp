/*
 * Drives the debug log functions and reads back debug0.txt and debug1.txt from the working
 * directory. The fixture enters a fresh folder before each test, so a file's absence proves that
 * nothing was written. Both log names are global and outlive a test, so teardown empties them
 * before leaving the folder.
 */
#include "support/DebugLog.h"
#include "tests/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class DebugLogTest : public ::testing::Test
{
protected:
    TempDir mDir;

    void SetUp() override { mDir.Enter(); }
    void TearDown() override
    {
        gDebugFile0[0] = '\0';
        gDebugFile1[0] = '\0';
        mDir.Leave();
    }
};

TEST_F(DebugLogTest, LevelsOtherThanZeroTouchNothing)
{
    InitDebugFiles();
    for (int level : {2, 10, 1, -1}) {
        Debug0("x", level);
        Debug0("x", "y", level);
        Debug1("x", level);
        std::stringstream s("z");
        Debug1(s, level);
    }
    EXPECT_FALSE(FileExists("debug0.txt"));
    EXPECT_FALSE(FileExists("debug1.txt"));
}

TEST_F(DebugLogTest, LevelZeroAppendsOneLinePerCall)
{
    InitDebugFiles();
    Debug0("AB", 0);
    Debug0("AB", 0);
    Debug0("C", "D", 0);
    // Null text counts as empty, so this call still adds a bare line end, the fourth line below.
    Debug0(nullptr, 0);
    EXPECT_EQ(ReadWhole("debug0.txt"), "AB\nAB\nCD\n\n");

    std::stringstream s;
    s << "read out";
    std::string word;
    // Taking one word moves the stream's read position past "read", yet the log must still get the
    // whole text "read out".
    s >> word;
    Debug1(s, 0);
    Debug1("E", nullptr, 0);
    EXPECT_EQ(ReadWhole("debug1.txt"), "read out\nE\n");
}

TEST_F(DebugLogTest, BeforeInitNothingIsWritten)
{
    Debug0("AB", 0);
    Debug1("AB", 0);
    DebugTouch0();
    EXPECT_FALSE(FileExists("debug0.txt"));
    EXPECT_FALSE(FileExists("debug1.txt"));
}

TEST_F(DebugLogTest, TouchCreatesOrKeeps)
{
    InitDebugFiles();
    DebugTouch0();
    EXPECT_EQ(ReadWhole("debug0.txt"), "");
    Debug0("kept", 0);
    DebugTouch0();
    EXPECT_EQ(ReadWhole("debug0.txt"), "kept\n");
}

TEST_F(DebugLogTest, SilentHooksAndContext)
{
    InitDebugFiles();
    ErrorMessage("boom");
    std::stringstream s("boom");
    ErrorMessage(s);
    DebugTrace("LoadTexture");
    EXPECT_FALSE(FileExists("debug0.txt"));
    EXPECT_FALSE(FileExists("debug1.txt"));

    EXPECT_EQ(GetDebugContext(), nullptr);
    int anything;
    EXPECT_EQ(SetDebugContext(&anything), &anything);
    EXPECT_EQ(GetDebugContext(), &anything);
}

} // namespace
