/*
 * Tests CSdlApp's event handling, video mode setup, SDL start and frame pacing without a real
 * display. The builders make synthetic events, PushAll queues them, and CRecordingApp turns the
 * resulting hook calls into text that is compared in order. Paths that end the process run in a
 * death-test child, judged by its exit code and what it prints to stderr. SDL's state and the
 * scale are global to the process, so the fixture sets them up anew for each of its tests.
 */
#include "app/AppGlobals.h"
#include "app/CSdlApp.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Records every hook call as a line of text.
class CRecordingApp : public CSdlApp
{
public:
    CRecordingApp() : mKeepRunning(false) {}

    bool OnKey(int sym, bool down) override
    {
        mCalls.push_back("key " + std::to_string(sym) + (down ? " down" : " up"));
        // With mKeepRunning set, the base hook is not asked at all; otherwise its answer decides,
        // as it does for escape.
        return mKeepRunning || CSdlApp::OnKey(sym, down);
    }
    void OnMouseMove(int xrel, int yrel) override
    {
        mCalls.push_back("move " + std::to_string(xrel) + " " + std::to_string(yrel));
    }
    void OnResize(int w, int h) override
    {
        mCalls.push_back("resize " + std::to_string(w) + "x" + std::to_string(h));
    }
    void OnInit() override { mCalls.push_back("init"); }
    void OnFrame() override { mCalls.push_back("frame"); }

    // Where a child process ends: tells the parent what it saw.
    void OnExit() override
    {
        // The base hook runs first, so the line printed next shows the cursor as that hook left
        // it.
        CSdlApp::OnExit();
        std::fprintf(stderr, "OnExit cursor %d\n", SDL_ShowCursor(SDL_QUERY));
    }

    bool mKeepRunning;
    std::vector<std::string> mCalls;
};

SDL_Event KeyEvent(Uint8 type, int sym)
{
    // Zeroing the whole union gives the fields not set below a known value.
    SDL_Event event = {};
    event.type = type;
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = (SDLKey)sym;
    return event;
}

SDL_Event ButtonEvent(Uint8 type, Uint8 button)
{
    SDL_Event event = {};
    event.type = type;
    event.button.type = type;
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    return event;
}

SDL_Event MotionEvent(Sint16 xrel, Sint16 yrel)
{
    SDL_Event event = {};
    event.type = SDL_MOUSEMOTION;
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.xrel = xrel;
    event.motion.yrel = yrel;
    return event;
}

SDL_Event PlainEvent(Uint8 type)
{
    SDL_Event event = {};
    event.type = type;
    return event;
}

void PushAll(const std::vector<SDL_Event>& events)
{
    for (SDL_Event event : events) {
        // SDL_PushEvent copies the event into the queue, so the loop variable may go away. A
        // failed ASSERT leaves this function but not the test that called it.
        ASSERT_EQ(0, SDL_PushEvent(&event));
    }
}

// Runs as an exit handler. Handlers run in reverse order of registration, so it reports SDL's
// state after those registered later than itself.
void AfterExit()
{
    std::fprintf(stderr, "SDL %s\n", SDL_WasInit(SDL_INIT_EVERYTHING) ? "running" : "down");
}

class FrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // SDL reads the driver name while it starts video, so the variable has to be set before
        // SDL_Init.
        SDL_putenv((char*)"SDL_VIDEODRIVER=dummy");
        ASSERT_EQ(0, SDL_Init(SDL_INIT_VIDEO)) << SDL_GetError();
        // SetVideoMode changes the scale, and a value left by another test would carry over.
        gScale = 1.0f;
        gLineWidth = 1.0f;
    }
    void TearDown() override { SDL_Quit(); }
};

struct CPumpCase
{
    const char* mName;
    bool mKeepRunning;
    std::vector<SDL_Event> mEvents;
    std::vector<std::string> mCalls;
};

// Pins how events reach the hooks. Mouse buttons arrive as keys: left as delete (127), right as
// the up arrow (273), middle as the down arrow (274). The left button gives a press without a
// release, while the other two give both.
TEST_F(FrameTest, PollEventsMapsEventsOntoHooks)
{
    const Uint8 down = SDL_MOUSEBUTTONDOWN;
    const Uint8 up = SDL_MOUSEBUTTONUP;
    const std::vector<CPumpCase> cases = {
        {"key press and release", false,
         {KeyEvent(SDL_KEYDOWN, 'a'), KeyEvent(SDL_KEYUP, 'a')}, {"key 97 down", "key 97 up"}},
        {"arrow and delete keys", false,
         {KeyEvent(SDL_KEYDOWN, SDLK_LEFT), KeyEvent(SDL_KEYDOWN, SDLK_DELETE)},
         {"key 276 down", "key 127 down"}},
        {"escape release does not quit", false, {KeyEvent(SDL_KEYUP, 27)}, {"key 27 up"}},
        {"escape kept by the hook", true,
         {KeyEvent(SDL_KEYDOWN, 27), KeyEvent(SDL_KEYDOWN, 'b')}, {"key 27 down", "key 98 down"}},
        {"left button fires once", false,
         {ButtonEvent(down, SDL_BUTTON_LEFT), ButtonEvent(up, SDL_BUTTON_LEFT)}, {"key 127 down"}},
        {"right button thrusts", false,
         {ButtonEvent(down, SDL_BUTTON_RIGHT), ButtonEvent(up, SDL_BUTTON_RIGHT)},
         {"key 273 down", "key 273 up"}},
        {"middle button reverses", false,
         {ButtonEvent(down, SDL_BUTTON_MIDDLE), ButtonEvent(up, SDL_BUTTON_MIDDLE)},
         {"key 274 down", "key 274 up"}},
        {"wheel buttons do nothing", false,
         {ButtonEvent(down, SDL_BUTTON_WHEELUP), ButtonEvent(up, SDL_BUTTON_WHEELUP),
          ButtonEvent(down, SDL_BUTTON_WHEELDOWN), ButtonEvent(up, SDL_BUTTON_WHEELDOWN),
          ButtonEvent(down, 6)},
         {}},
        {"motion keeps its sign", false,
         {MotionEvent(-7, 3), MotionEvent(300, -32768)}, {"move -7 3", "move 300 -32768"}},
        {"other event types do nothing", false,
         {PlainEvent(SDL_ACTIVEEVENT), PlainEvent(SDL_VIDEORESIZE), PlainEvent(SDL_VIDEOEXPOSE),
          PlainEvent(SDL_USEREVENT), PlainEvent(SDL_JOYBUTTONDOWN)},
         {}},
    };
    for (const CPumpCase& c : cases) {
        SCOPED_TRACE(c.mName);
        // A new app for each case starts with an empty call list.
        CRecordingApp app;
        app.mKeepRunning = c.mKeepRunning;
        PushAll(c.mEvents);
        app.PollEvents();
        EXPECT_EQ(c.mCalls, app.mCalls);
        SDL_Event rest;
        // An event left behind would turn up in the next case, since the queue belongs to SDL and
        // not to the app.
        EXPECT_EQ(0, SDL_PollEvent(&rest)) << "queue not drained";
    }
}

TEST_F(FrameTest, EscapeWithBaseHookEndsProcessAfterOnExit)
{
    // The cursor is hidden first, so "cursor 1" proves that the base OnExit shows it again. Should
    // PollEvents return, _Exit(3) gives the wrong code and skips the exit handlers. The anchored
    // pattern also rejects extra output.
    EXPECT_EXIT(
        {
            std::atexit(AfterExit);
            CRecordingApp app;
            SDL_ShowCursor(0);
            PushAll({KeyEvent(SDL_KEYDOWN, 27), KeyEvent(SDL_KEYDOWN, 'a')});
            app.PollEvents();
            std::fprintf(stderr, "PollEvents returned\n");
            std::_Exit(3);
        },
        ::testing::ExitedWithCode(0), "^OnExit cursor 1\nSDL down\n$");
}

TEST_F(FrameTest, QuitEventEndsProcessWhateverOnKeyAnswers)
{
    // With mKeepRunning set, the escape press cannot end the process, so the exit has to come from
    // the SDL_QUIT behind it.
    EXPECT_EXIT(
        {
            std::atexit(AfterExit);
            CRecordingApp app;
            app.mKeepRunning = true;
            PushAll({KeyEvent(SDL_KEYDOWN, 27), PlainEvent(SDL_QUIT)});
            app.PollEvents();
            std::_Exit(3);
        },
        ::testing::ExitedWithCode(0), "^OnExit cursor 1\nSDL down\n$");
}

TEST_F(FrameTest, FailedVideoModeStillRunsHooksOnce)
{
    // The expected scales are 800/1280 and 1024/1280; the 2 given with -scale leaves no mark on
    // the first.
    struct CCase
    {
        const char* mCommandLine;
        const char* mSize;
        float mScale;
    };
    // The dummy driver has no OpenGL; full screen with no mode listed and
    // no desktop size falls back to 1024x768.
    const CCase cases[] = {
        {"-w800x600 -scale 2", "800*600", 0.625f},
        {"", "1024*768", 0.8f},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.mCommandLine);
        // After a failed mode switch SDL's video information dangles: start
        // afresh for every case.
        SDL_Quit();
        ASSERT_EQ(0, SDL_Init(SDL_INIT_VIDEO)) << SDL_GetError();
        gScale = 1.0f;
        CRecordingApp app;
        app.ParseCommandLine(c.mCommandLine);
        testing::internal::CaptureStdout();
        bool ok = app.SetVideoMode();
        // Read straight after the call, before another SDL call can replace the text.
        std::string error = SDL_GetError();
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_FALSE(ok);
        EXPECT_EQ(NULL, app.mScreen);
        // The bytes C3 B6 are an o with umlaut in UTF-8.
        EXPECT_EQ(std::string("Fehler beim Umschalten der Aufl\xC3\xB6sung ") + c.mSize + ":" + error + "\n",
                  out);
        std::string size = c.mSize;
        // The message writes the size with a star, the recorded resize call with an x.
        size[size.find('*')] = 'x';
        // Even without a screen, the resize hook comes before the init hook, and each runs once.
        // The extra parentheses keep the commas in the braces from splitting the macro's
        // arguments.
        EXPECT_EQ((std::vector<std::string>{"resize " + size, "init"}), app.mCalls);
        EXPECT_FLOAT_EQ(c.mScale, gScale);
    }
}

TEST_F(FrameTest, FullscreenModeIndexPastTheListFails)
{
    CSdlApp app;
    // No real size is negative, so -1 still standing at the end shows that a failed call leaves
    // its outputs alone.
    int w = -1;
    int h = -1;
    // The dummy driver allows any size: there is no list to index.
    EXPECT_FALSE(app.GetFullscreenMode(&w, &h, 0));
    EXPECT_FALSE(app.GetFullscreenMode(&w, &h, 5));
    EXPECT_EQ(-1, w);
    EXPECT_EQ(-1, h);
}

TEST(InitSdlTest, FailureIsReported)
{
    SDL_putenv((char*)"SDL_VIDEODRIVER=nosuchdriver");
    CSdlApp app;
    testing::internal::CaptureStdout();
    bool ok = app.InitSdl();
    // The error text is saved before SDL_Quit and the checks, as it is part of the expected
    // message.
    std::string error = SDL_GetError();
    std::string out = testing::internal::GetCapturedStdout();
    SDL_Quit();
    // The environment outlives this test, so the unusable driver name is replaced at once.
    SDL_putenv((char*)"SDL_VIDEODRIVER=dummy");
    EXPECT_FALSE(ok);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ("SDL konnte nicht initialisiert werden: " + error + "\n", out);
}

TEST(InitSdlTest, StartsAudioAndVideo)
{
    SDL_putenv((char*)"SDL_VIDEODRIVER=dummy");
    SDL_putenv((char*)"SDL_AUDIODRIVER=dummy");
    CSdlApp app;
    EXPECT_TRUE(app.InitSdl());
    // SDL_WasInit returns those of the asked subsystems that are up, so equality needs both.
    EXPECT_EQ((Uint32)(SDL_INIT_AUDIO | SDL_INIT_VIDEO), SDL_WasInit(SDL_INIT_AUDIO | SDL_INIT_VIDEO));
    // 0 means hidden: InitSdl turns the cursor off.
    EXPECT_EQ(0, SDL_ShowCursor(SDL_QUERY));
    SDL_Quit();
}

TEST(PacingTest, SleepsForTheRestOfTwentyMilliseconds)
{
    struct CCase
    {
        Uint32 mStart;
        Uint32 mNow;
        Uint32 mSleep;
    };
    // A turn lasts 20 ticks and the sleep is what remains, never less than 0. Unsigned subtraction
    // carries over the wrap: from 0xFFFFFFFB to 0 is 5 ticks, leaving 15; from 0xFFFFFFF0 to 20 is
    // 36, leaving none.
    const CCase cases[] = {
        {1000, 1000, 20},
        {1000, 1005, 15},
        {1000, 1019, 1},
        {1000, 1020, 0},
        {1000, 1021, 0},
        {1000, 1500, 0},
        {0xFFFFFFFBu, 0, 15},   // the tick count wrapped during the turn
        {0xFFFFFFF0u, 20, 0},
    };
    for (const CCase& c : cases) {
        EXPECT_EQ(c.mSleep, CSdlApp::FrameSleep(c.mStart, c.mNow)) << c.mStart << " -> " << c.mNow;
    }
}

// Busy for a while in each frame.
class CWorkingApp : public CSdlApp
{
public:
    explicit CWorkingApp(Uint32 work) : mWork(work), mFrames(0) {}
    void OnFrame() override
    {
        mFrames++;
        SDL_Delay(mWork);
    }
    Uint32 mWork;
    int mFrames;
};

TEST_F(FrameTest, TurnLastsTwentyMilliseconds)
{
    // Work of 5 ms leaves about 15 ms of sleep in each turn, so two turns should take about 40 ms.
    CWorkingApp app(5);
    Uint32 start = SDL_GetTicks();
    app.RunTurn();
    app.RunTurn();
    Uint32 elapsed = SDL_GetTicks() - start;
    EXPECT_EQ(2, app.mFrames);
    // There is no upper limit, because a busy machine can stretch a delay by any amount.
    EXPECT_GE(elapsed, 38u);  // a tick of rounding per turn
}

}  // namespace
