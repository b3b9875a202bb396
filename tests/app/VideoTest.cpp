/*
 * Opens real windows through CSdlApp on an X display and reads the outcome back from SDL and
 * OpenGL: the order of the start-up hooks, the GL state, the pixel mapping of the 2D view and the
 * choice of the full-screen mode. The expected numbers need a display whose largest mode is
 * 1280x1024. The last test runs the demo as a child instead, follows its log through a pipe and
 * presses a key in it with xdotool.
 */
#include "app/AppGlobals.h"
#include "app/CSdlApp.h"
#include "platform/PlatformProcess.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Records the hooks of the start-up and what the view held at each.
class CStartupApp : public CSdlApp
{
public:
    void OnResize(int w, int h) override
    {
        // The view's width is logged as it stands during the hook, which tells whether the view
        // was updated before or after it.
        mCalls.push_back("resize " + std::to_string(w) + "x" + std::to_string(h) + " view " +
                         std::to_string(mView.mWidth));
    }
    void OnInit() override
    {
        // Reading the viewport needs a current GL context, so this also shows that the mode is set
        // by the time OnInit runs. Elements 2 and 3 are width and height.
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        mCalls.push_back("init view " + std::to_string(mView.mWidth) + "x" + std::to_string(mView.mHeight) +
                         " viewport " + std::to_string(viewport[2]) + "x" + std::to_string(viewport[3]));
    }
    std::vector<std::string> mCalls;
};

// Each test gets its own SDL video start and shutdown. A failed ASSERT in SetUp keeps the test
// body from running.
class VideoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(nullptr, std::getenv("DISPLAY")) << "runs inside a virtual X server";
        ASSERT_EQ(0, SDL_Init(SDL_INIT_VIDEO)) << SDL_GetError();
        gScale = 1.0f;
        gLineWidth = 1.0f;
    }
    void TearDown() override
    {
        SDL_Quit();
        gScale = 1.0f;
    }
};

TEST_F(VideoTest, WindowRunsResizeThenViewThenInit)
{
    CStartupApp app;
    app.ParseCommandLine("-w1024x768 -scale 2");
    // A width no window can have: finding -1 in the resize entry proves that the view had not been
    // set yet.
    app.mView.mWidth = -1;
    testing::internal::CaptureStdout();
    bool ok = app.SetVideoMode();
    std::string out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(ok) << SDL_GetError();
    EXPECT_NE(nullptr, app.mScreen);
    // A window is opened silently; the mode line belongs to full screen.
    EXPECT_EQ("", out);
    EXPECT_EQ((std::vector<std::string>{"resize 1024x768 view -1", "init view 1024x768 viewport 1024x768"}),
              app.mCalls);
    // The requested scale of 2 gives way to 0.8 in this window, while the full-screen test below
    // keeps its 1.5.
    EXPECT_FLOAT_EQ(0.8f, gScale);
    EXPECT_FLOAT_EQ(1024.0f / 768.0f, app.mView.mAspect);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    GLint cull = 0;
    glGetIntegerv(GL_CULL_FACE_MODE, &cull);
    EXPECT_EQ(GL_BACK, cull);
}

TEST_F(VideoTest, Begin2DMapsOneUnitToOnePixelFromBottomLeft)
{
    CSdlApp app;
    app.ParseCommandLine("-w800x600");
    ASSERT_TRUE(app.SetVideoMode()) << SDL_GetError();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    app.mView.Begin2D();
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    glColor3f(1, 1, 1);
    glBegin(GL_POINTS);
    // Pixel centres lie at half units, so each point covers one pixel: 10.5, 20.5 lights pixel 10,
    // 20, and 799.5, 599.5 the last pixel of the window.
    glVertex2f(10.5f, 20.5f);
    glVertex2f(799.5f, 599.5f);
    glEnd();
    glFinish();
    unsigned char rgb[3] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Nothing has been swapped, so the points are still in the back buffer.
    glReadBuffer(GL_BACK);
    struct CProbe
    {
        int mX;
        int mY;
        int mValue;
    };
    // Two probes check that the neighbours stay dark. Row 579 is 599 - 20, where the first point
    // would appear if y were counted from the top.
    const CProbe probes[] = {{10, 20, 255}, {11, 20, 0}, {10, 21, 0}, {10, 579, 0}, {799, 599, 255}};
    for (const CProbe& p : probes) {
        glReadPixels(p.mX, p.mY, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
        EXPECT_EQ(p.mValue, rgb[0]) << p.mX << "," << p.mY;
    }
}

TEST_F(VideoTest, FullScreenTakesTheLargestModeAndKeepsWideScale)
{
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    // The depth is copied before the mode is set, because SDL's video info describes the current
    // mode afterwards.
    int depth = info->vfmt->BitsPerPixel;
    CStartupApp app;
    app.ParseCommandLine("-scale 1.5");
    testing::internal::CaptureStdout();
    bool ok = app.SetVideoMode();
    std::string out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(ok) << SDL_GetError();
    EXPECT_EQ("Setting Mode to 1280x1024 Bits:" + std::to_string(depth) + "\n", out);
    EXPECT_EQ(1280, app.mWidth);
    EXPECT_EQ(1024, app.mHeight);
    EXPECT_FLOAT_EQ(1.5f, gScale);
    ASSERT_EQ(2u, app.mCalls.size());
    // No width was planted here, so the resize hook still sees the view's initial 0.
    EXPECT_EQ("resize 1280x1024 view 0", app.mCalls[0]);
}

TEST_F(VideoTest, FullscreenModeIndexMustBeInTheList)
{
    SDL_Rect** modes = SDL_ListModes(NULL, SDL_FULLSCREEN | SDL_HWSURFACE);
    // SDL returns NULL when no mode fits and -1 when any size will do. Neither is a list, and the
    // count below would read through it.
    ASSERT_NE(nullptr, modes);
    ASSERT_NE((SDL_Rect**)-1, modes);
    int count = 0;
    while (modes[count] != NULL) {
        count++;
    }
    CSdlApp app;
    int w = 0;
    int h = 0;
    EXPECT_TRUE(app.GetFullscreenMode(&w, &h, 0));
    EXPECT_EQ(1280, w);
    EXPECT_EQ(1024, h);
    EXPECT_TRUE(app.GetFullscreenMode(&w, &h, count - 1));
    // A marker to show that the refused calls leave the caller's width alone. Valid indexes run
    // from 0 to count - 1.
    w = -1;
    EXPECT_FALSE(app.GetFullscreenMode(&w, &h, count));
    EXPECT_FALSE(app.GetFullscreenMode(&w, &h, count + 100));
    EXPECT_FALSE(app.GetFullscreenMode(&w, &h, -1));
    EXPECT_EQ(-1, w);
}

std::string DemoPath()
{
    const char* dir = std::getenv("MORVIX_BINARY_DIR");
    return std::string(dir ? dir : ".") + "/morvix_demo";
}

// The demo's loop runs in real turns until a real Escape press ends it.
TEST(DemoTest, LoopRunsUntilEscape)
{
    ASSERT_NE(nullptr, std::getenv("DISPLAY"));
    // The timeout ends a demo that misses its Escape, so the read loop sees the end of the pipe
    // instead of waiting for good.
    std::string command = "timeout 30 '" + DemoPath() + "' -w800x600 2>/dev/null";
    std::FILE* demo = PlatformStartReader(command);
    ASSERT_NE(nullptr, demo);
    std::vector<std::string> lines;
    char line[256];
    bool pressed = false;
    std::chrono::steady_clock::time_point start;
    while (std::fgets(line, sizeof line, demo)) {
        lines.push_back(line);
        if (lines.back() == "OnFrame 1\n") {
            start = std::chrono::steady_clock::now();
        }
        if (!pressed && lines.back() == "OnFrame 50\n") {
            auto elapsed = std::chrono::steady_clock::now() - start;
            // From frame 1 to frame 50 there are 49 turns, 980 ms, and one turn is allowed as
            // slack: at least 960 ms. There is no upper limit, so a slow machine passes.
            EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count(), 49 * 20 - 20)
                << "49 turns of 20 ms";
            pressed = true;
            EXPECT_EQ(0, std::system("xdotool key Escape"));
        }
    }
    EXPECT_EQ(0, PlatformFinishReader(demo));
    // The shortest good log has six lines: resize, init, frames 1 and 50, key and exit. The check
    // also keeps the index of the last but one line valid.
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ("OnResize 800x600\n", lines[0]);
    EXPECT_EQ("OnInit\n", lines[1]);
    EXPECT_TRUE(pressed) << "the loop reached its 50th turn";
    EXPECT_EQ("OnKey 27 down\n", lines[lines.size() - 2]);
    EXPECT_EQ("OnExit\n", lines.back());
}

}  // namespace
