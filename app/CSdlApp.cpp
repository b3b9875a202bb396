/*
 * Opens an OpenGL window through SDL and turns its events into calls of the virtual hooks. InitSdl
 * and the command line both come before SetVideoMode, which reads the size and full-screen flag
 * the options left behind and may change gScale. From then on MainLoop repeats events, frame and
 * sleep until Quit ends the process, so control never returns to its caller.
 */
#include "app/CSdlApp.h"

#include "app/AppGlobals.h"
#include "support/CStringUtil.h"

#include <cstdlib>
#include <iostream>

static const int FRAME_MS = 20;
static const int SCALE_BASE_WIDTH = 1280;
static const int FALLBACK_WIDTH = 1024;
static const int FALLBACK_HEIGHT = 768;
static const int KEY_ESCAPE = 27;
static const int KEY_DELETE = 127;
static const int KEY_UP = 273;
static const int KEY_DOWN = 274;
static const int HELP_RULE_LENGTH = 56;

struct CWindowOption
{
    const char* mWord;
    int mWidth;
    int mHeight;
};

static const CWindowOption WINDOW_OPTIONS[] = {
    {"-w800x600", 800, 600},
    {"-w1024x768", 1024, 768},
    {"-w1280x1024", 1280, 1024},
    {"-w1440x900", 1440, 900},
};

CSdlApp::CSdlApp()
    : mScreen(NULL), mWidth(0), mHeight(0), mMouseDivisor(10.0f), mView(), mFullscreen(false)
{
}

void CSdlApp::RenderFrame()
{
    OnFrame();
    SDL_GL_SwapBuffers();
}

void CSdlApp::OnFrame()
{
}

void CSdlApp::OnInit()
{
}

void CSdlApp::OnExit()
{
    SDL_ShowCursor(1);
}

bool CSdlApp::OnKey(int sym, bool down)
{
    return sym != KEY_ESCAPE;
}

void CSdlApp::OnMouseMove(int xrel, int yrel)
{
}

void CSdlApp::OnResize(int w, int h)
{
}

bool CSdlApp::InitSdl()
{
    bool ok = true;
    if (SDL_Init(SDL_INIT_AUDIO | SDL_INIT_VIDEO) < 0) {
        std::cout << "SDL konnte nicht initialisiert werden: " << SDL_GetError() << std::endl;
        ok = false;
    }
    SDL_ShowCursor(0);
    return ok;
}

bool CSdlApp::SetVideoMode()
{
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    int depth = info && info->vfmt ? info->vfmt->BitsPerPixel : 0;
    Uint32 flags = SDL_OPENGL;
    if (mFullscreen) {
        flags |= SDL_FULLSCREEN;
    }
    // SDL applies GL attributes when the mode is set, so this must come before SDL_SetVideoMode.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    if (mFullscreen) {
        ChooseFullscreenSize(depth);
    }
    // A width of 800 gives 0.625 and 1024 gives 0.8, replacing a scale from the command line. From
    // 1280 up gScale is left as it was.
    if (mWidth < SCALE_BASE_WIDTH) {
        gScale = (float)mWidth / (float)SCALE_BASE_WIDTH;
    }
    mScreen = SDL_SetVideoMode(mWidth, mHeight, 0, flags);
    OnResize(mWidth, mHeight);
    InitGL(mWidth, mHeight);
    bool ok = true;
    if (mScreen == NULL) {
        std::cout << "Fehler beim Umschalten der Aufl\xC3\xB6sung " << mWidth << "*" << mHeight << ":"
                  << SDL_GetError() << std::endl;
        ok = false;
    }
    OnInit();
    return ok;
}

// The largest listed mode; without a list the desktop size, else a
// fixed size.
void CSdlApp::ChooseFullscreenSize(int depth)
{
    int w = 0;
    int h = 0;
    if (GetFullscreenMode(&w, &h, 0)) {
        mWidth = w;
        mHeight = h;
        std::cout << "Setting Mode to " << w << "x" << h << " Bits:" << depth << std::endl;
        return;
    }
    // current_w and current_h describe the desktop only until the first SDL_SetVideoMode, so this
    // has to run before that call.
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    if (info && info->current_w > 0 && info->current_h > 0) {
        mWidth = info->current_w;
        mHeight = info->current_h;
        return;
    }
    mWidth = FALLBACK_WIDTH;
    mHeight = FALLBACK_HEIGHT;
}

// SDL sorts the entries from largest to smallest and ends the list with NULL. w and h are written
// only when true is returned.
bool CSdlApp::GetFullscreenMode(int* w, int* h, int index)
{
    SDL_Rect** modes = SDL_ListModes(NULL, SDL_FULLSCREEN | SDL_HWSURFACE);
    if (modes == NULL) {
        std::cout << "No modes available!" << std::endl;
        return false;
    }
    // SDL returns -1 when any size will do; there is no list to index then, and
    // ChooseFullscreenSize goes on to the desktop size.
    if (modes == (SDL_Rect**)-1 || index < 0) {
        return false;
    }
    // Checks each earlier entry so that an index past the end stops at the NULL instead of reading
    // beyond it: index 5 in a list of two fails at i = 2.
    for (int i = 0; i < index; i++) {
        if (modes[i] == NULL) {
            return false;
        }
    }
    if (modes[index] == NULL) {
        return false;
    }
    *w = modes[index]->w;
    *h = modes[index]->h;
    return true;
}

void CSdlApp::InitGL(int w, int h)
{
    mView.Init(w, h);
}

void CSdlApp::MainLoop()
{
    for (;;) {
        RunTurn();
    }
}

void CSdlApp::RunTurn()
{
    Uint32 t0 = SDL_GetTicks();
    PollEvents();
    OnFrame();
    Uint32 sleep = FrameSleep(t0, SDL_GetTicks());
    if (sleep > 0) {
        SDL_Delay(sleep);
    }
}

Uint32 CSdlApp::FrameSleep(Uint32 t0, Uint32 now)
{
    // The unsigned difference stays right when the tick counter wraps. A turn from 100 to 107
    // leaves 13 ms; one from 100 to 125 gives -5 and so no sleep.
    int wait = FRAME_MS - (int)(now - t0);
    return wait > 0 ? (Uint32)wait : 0;
}

void CSdlApp::PollEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_KEYDOWN: {
            int sym = event.key.keysym.sym;
            bool keepRunning = OnKey(sym, true);
            // Of the keys only Escape can end the program here, and an override of OnKey that
            // returns true for it keeps the program running. For other keys the result is ignored.
            if (sym == KEY_ESCAPE && !keepRunning) {
                Quit();
            }
            break;
        }
        case SDL_KEYUP:
            OnKey(event.key.keysym.sym, false);
            break;
        case SDL_MOUSEMOTION:
            OnMouseMove(event.motion.xrel, event.motion.yrel);
            break;
        // Mouse buttons act as keys: left is Delete, right is Up and middle is Down. Left sends a
        // press but no release.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) {
                OnKey(KEY_DELETE, true);
            } else if (event.button.button == SDL_BUTTON_RIGHT) {
                OnKey(KEY_UP, true);
            } else if (event.button.button == SDL_BUTTON_MIDDLE) {
                OnKey(KEY_DOWN, true);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_RIGHT) {
                OnKey(KEY_UP, false);
            } else if (event.button.button == SDL_BUTTON_MIDDLE) {
                OnKey(KEY_DOWN, false);
            }
            break;
        case SDL_QUIT:
            Quit();
            break;
        default:
            break;
        }
    }
}

void CSdlApp::Quit()
{
    // OnExit touches the cursor, so it needs SDL still running. std::exit does not unwind the
    // stack, so a game object living there is not destructed.
    OnExit();
    SDL_Quit();
    std::exit(0);
}

void CSdlApp::DisableKeyRepeat()
{
    SDL_EnableKeyRepeat(0, 0);
}

void CSdlApp::ParseCommandLine(const char* cmdLine)
{
    // Set before the words are read, as a window size among them clears it again.
    mFullscreen = true;
    std::vector<std::string> words;
    CStringUtil().Split(cmdLine ? cmdLine : "", words, ' ');
    ParseOptions(words);
}

void CSdlApp::ParseCommandLine(int argc, char** argv)
{
    mFullscreen = true;
    std::vector<std::string> words;
    for (int i = 1; i < argc; i++) {
        words.push_back(argv[i]);
    }
    ParseOptions(words);
}

void CSdlApp::ParseOptions(const std::vector<std::string>& words)
{
    CStringUtil util;
    for (size_t i = 0; i < words.size(); i++) {
        const std::string& word = words[i];
        // An option at the end of the line without its value is ignored. A value is not skipped
        // afterwards: it is looked at as a word of its own and normally matches nothing.
        bool hasValue = i + 1 < words.size();
        bool isWindow = false;
        for (const CWindowOption& option : WINDOW_OPTIONS) {
            if (word == option.mWord) {
                mFullscreen = false;
                mWidth = option.mWidth;
                mHeight = option.mHeight;
                isWindow = true;
                break;
            }
        }
        if (isWindow) {
            continue;
        }
        if (word == "-scale2") {
            gScale = 0.5f;
            gLineWidth = 0.7f;
        } else if (word == "-linewidth") {
            if (hasValue) {
                gLineWidth = util.ToFloat(words[i + 1]);
            }
        } else if (word == "-scale") {
            if (hasValue) {
                gScale = util.ToFloat(words[i + 1]);
            }
        } else if (word == "-mousespeed") {
            if (hasValue) {
                // A higher speed gives a smaller divisor: 10 keeps the default of 10, 20 gives 5.
                mMouseDivisor = 100.0f / util.ToFloat(words[i + 1]);
            }
        } else if (word == "-version") {
            std::cout << "Version: 1.0" << std::endl;
            std::exit(0);
        } else if (word == "-help") {
            PrintHelp();
            std::exit(0);
        }
    }
}

void CSdlApp::PrintHelp()
{
    std::string rule(HELP_RULE_LENGTH, '*');
    std::cout << rule << std::endl;
    std::cout << "MORVIX Version 1.0" << std::endl;
    std::cout << "commandline options:" << std::endl;
    std::cout << "  -linewidth <float>: change linewidth" << std::endl;
    std::cout << "  -scale <float>: change scale" << std::endl;
    std::cout << "  -w800x600: windowmode 800x600" << std::endl;
    std::cout << "  -w1024x768: windowmode 1024x768" << std::endl;
    std::cout << "  -w1280x1024: windowmode 1280x1024" << std::endl;
    std::cout << "  -w1440x900: windowmode 1440x900" << std::endl;
    std::cout << "  -mousespeed <float>: change mousespeed (default=10.0)" << std::endl;
    std::cout << "Version: 1.0" << std::endl;
    std::cout << rule << std::endl;
}
