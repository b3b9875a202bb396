/*
 * Feeds command lines to CSdlApp's parser and compares the window size, scale, line width and
 * mouse divisor that result. Scale and line width live in the globals gScale and gLineWidth,
 * outside the app object, so the tests set them back to 1 for whichever test runs next. The help
 * and version options end the process, so these are checked from outside: the demo program is
 * started as a child and its standard output and exit status are compared.
 */
#include "app/AppGlobals.h"
#include "app/CSdlApp.h"
#include "platform/PlatformProcess.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

const float INF = std::numeric_limits<float>::infinity();

// One table row: a command line and the state expected after parsing it into a fresh app.
struct COptionCase
{
    const char* mCommandLine;
    bool mFullscreen;
    int mWidth;
    int mHeight;
    float mScale;
    float mLineWidth;
    // The rows fit 100 / speed: 20 gives 5, 10 gives 10, and 0 gives infinity.
    float mDivisor;
};

TEST(OptionsTest, CommandLineWordsSetTheValues)
{
    // Words apply from left to right and a later one wins: -scale2 sets the line width to 0.7 as
    // well, so a -linewidth 2 survives after it but not before it. Words must match whole and in
    // case, and an option at the end without its value leaves the earlier setting alone.
    const COptionCase cases[] = {
        {"", true, 0, 0, 1.0f, 1.0f, 10.0f},
        {"-w800x600  -linewidth 3", false, 800, 600, 1.0f, 3.0f, 10.0f},
        {"-w800x600 -w1024x768", false, 1024, 768, 1.0f, 1.0f, 10.0f},
        {"-W800x600", true, 0, 0, 1.0f, 1.0f, 10.0f},
        {"-w1280x1024", false, 1280, 1024, 1.0f, 1.0f, 10.0f},
        {"-w1440x900 -scale 1.5", false, 1440, 900, 1.5f, 1.0f, 10.0f},
        {"-w800x600x", true, 0, 0, 1.0f, 1.0f, 10.0f},
        {"-linewidth 2 -scale2", true, 0, 0, 0.5f, 0.7f, 10.0f},
        {"-scale2 -linewidth 2", true, 0, 0, 0.5f, 2.0f, 10.0f},
        {"-scale 3 -scale2", true, 0, 0, 0.5f, 0.7f, 10.0f},
        {"-mousespeed 20", true, 0, 0, 1.0f, 1.0f, 5.0f},
        {"-mousespeed 10", true, 0, 0, 1.0f, 1.0f, 10.0f},
        {"-mousespeed 0", true, 0, 0, 1.0f, 1.0f, INF},
        {"-scale", true, 0, 0, 1.0f, 1.0f, 10.0f},
        {"-scale 3 -scale", true, 0, 0, 3.0f, 1.0f, 10.0f},
        {"-w800x600 -linewidth", false, 800, 600, 1.0f, 1.0f, 10.0f},
        {"-mousespeed", true, 0, 0, 1.0f, 1.0f, 10.0f},
        // The value word is examined as an option word of its own.
        {"-scale -w800x600", false, 800, 600, 0.0f, 1.0f, 10.0f},
        {"-linewidth -scale2", true, 0, 0, 0.5f, 0.7f, 10.0f},
        {"-scale abc", true, 0, 0, 0.0f, 1.0f, 10.0f},
    };
    for (const COptionCase& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.mCommandLine + "\"");
        // The globals outlive each app, so a scale or width set by one row could otherwise show up
        // in the next.
        gScale = 1.0f;
        gLineWidth = 1.0f;
        CSdlApp app;
        app.ParseCommandLine(c.mCommandLine);
        EXPECT_EQ(c.mFullscreen, app.mFullscreen);
        EXPECT_EQ(c.mWidth, app.mWidth);
        EXPECT_EQ(c.mHeight, app.mHeight);
        EXPECT_FLOAT_EQ(c.mScale, gScale);
        EXPECT_FLOAT_EQ(c.mLineWidth, gLineWidth);
        // EXPECT_FLOAT_EQ allows a few units in the last place, which would accept the largest
        // finite float as infinity. The sign is tested apart because isinf is also true for minus
        // infinity.
        if (std::isinf(c.mDivisor)) {
            EXPECT_TRUE(std::isinf(app.mMouseDivisor) && app.mMouseDivisor > 0);
        } else {
            EXPECT_FLOAT_EQ(c.mDivisor, app.mMouseDivisor);
        }
    }
    gScale = 1.0f;
    gLineWidth = 1.0f;
}

TEST(OptionsTest, ParsingStartsInFullScreen)
{
    CSdlApp app;
    // Starting from false shows that the true below comes from the parse and not from the
    // constructor.
    app.mFullscreen = false;
    app.ParseCommandLine("-linewidth 1");
    EXPECT_TRUE(app.mFullscreen);
    gLineWidth = 1.0f;
}

TEST(OptionsTest, ArgumentVectorSkipsTheProgramName)
{
    char name[] = "-w800x600";  // as the program name it is no option
    char window[] = "-w1440x900";
    char scale[] = "-scale";
    char value[] = "1.5";
    char* argv[] = {name, window, scale, value, NULL};
    gScale = 1.0f;
    CSdlApp app;
    app.ParseCommandLine(4, argv);
    EXPECT_FALSE(app.mFullscreen);
    EXPECT_EQ(1440, app.mWidth);
    EXPECT_EQ(900, app.mHeight);
    EXPECT_FLOAT_EQ(1.5f, gScale);

    // The first parse can't prove that the name is skipped, since a later window word would win
    // anyway (1440 over 800). With a count of 1 the name is the sole word, and a width of 0 shows
    // it was not read.
    CSdlApp bare;
    bare.ParseCommandLine(1, argv);
    EXPECT_TRUE(bare.mFullscreen);
    EXPECT_EQ(0, bare.mWidth);
    gScale = 1.0f;
}

const char* const HELP_TEXT =
    "********************************************************\n"
    "MORVIX Version 1.0\n"
    "commandline options:\n"
    "  -linewidth <float>: change linewidth\n"
    "  -scale <float>: change scale\n"
    "  -w800x600: windowmode 800x600\n"
    "  -w1024x768: windowmode 1024x768\n"
    "  -w1280x1024: windowmode 1280x1024\n"
    "  -w1440x900: windowmode 1440x900\n"
    "  -mousespeed <float>: change mousespeed (default=10.0)\n"
    "Version: 1.0\n"
    "********************************************************\n";

std::string DemoPath()
{
    const char* dir = std::getenv("MORVIX_BINARY_DIR");
    return std::string(dir ? dir : ".") + "/morvix_demo";
}

struct CExitCase
{
    const char* mVideoDriver;
    const char* mArguments;
    std::string mOutput;
};

// The demo program starts up as the game does and ends in the options.
TEST(OptionsTest, HelpAndVersionPrintAndEndTheProgram)
{
    // The first of -help and -version to be reached ends the program, so the other adds no output.
    // A -help in the place of a scale value still counts as an option.
    const CExitCase cases[] = {
        {"dummy", "-help", HELP_TEXT},
        {"dummy", "-version", "Version: 1.0\n"},
        {"dummy", "-scale -help", HELP_TEXT},
        {"dummy", "-version -help", "Version: 1.0\n"},
        {"dummy", "-w800x600 -mousespeed 5 -help -version", HELP_TEXT},
        // SDL does not start: the command line is never read.
        {"nosuchdriver", "-help", "SDL konnte nicht initialisiert werden: No available video device\n"},
    };
    for (const CExitCase& c : cases) {
        SCOPED_TRACE(c.mArguments);
        // The variables placed before the program apply to this child alone. Standard error is
        // dropped so that stray driver messages can't upset the exact comparison.
        std::string command = std::string("SDL_VIDEODRIVER=") + c.mVideoDriver +
                              " SDL_AUDIODRIVER=dummy '" + DemoPath() + "' " + c.mArguments + " 2>/dev/null";
        std::string out;
        // The status is 0 for the failed start too, because the demo's WinMain returns 0 when
        // InitSdl fails.
        EXPECT_EQ(0, PlatformRunCapture(command, out));
        EXPECT_EQ(c.mOutput, out);
    }
}

}  // namespace
