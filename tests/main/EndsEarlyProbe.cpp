// Two cases for the guard test: the second ends the program with exit code
// 0 before the run is over, as the game does on a fatal error.
#include <gtest/gtest.h>

#include <cstdlib>

TEST(EndsEarly, FirstCaseRuns) {}

TEST(EndsEarly, SecondCaseEndsTheProgram)
{
    std::exit(0);
}

TEST(EndsEarly, ThirdCaseIsNeverReached) {}
