#ifndef APP_CSDLAPP_H
#define APP_CSDLAPP_H

#include "app/CGL_View.h"

#include "SDL.h"

#include <string>
#include <vector>

// Base of an SDL application drawing with OpenGL: starts SDL, opens the
// surface, pumps events into the hooks and runs a loop of 20 ms turns.
// The game object lives on the entry's stack and is never deleted through
// a pointer to this class, so there is no virtual destructor.
class CSdlApp
{
public:
    CSdlApp();

    // Hooks, in this slot order.
    virtual void RenderFrame();  // OnFrame, then the buffer swap
    virtual void OnFrame();
    virtual void OnInit();
    virtual void OnExit();  // shows the mouse cursor again
    virtual bool OnKey(int sym, bool down);  // false for Escape
    virtual void OnMouseMove(int xrel, int yrel);
    virtual void OnResize(int w, int h);

    bool InitSdl();
    bool SetVideoMode();
    bool GetFullscreenMode(int* w, int* h, int index);
    void InitGL(int w, int h);
    void MainLoop();
    void PollEvents();
    void DisableKeyRepeat();

    // Command line: sets full screen, then applies the words in order.
    void ParseCommandLine(const char* cmdLine);
    void ParseCommandLine(int argc, char** argv);
    void ParseOptions(const std::vector<std::string>& words);

    // One turn of the main loop: events, frame, sleep for the rest of it.
    void RunTurn();

    // Milliseconds to sleep after a turn that started at t0 when the clock
    // reads now; 0 for a turn of 20 ms or more.
    static Uint32 FrameSleep(Uint32 t0, Uint32 now);

    SDL_Surface* mScreen;
    int mWidth;
    int mHeight;
    float mMouseDivisor;  // divisor of the mouse turning
    CGL_View mView;
    bool mFullscreen;

private:
    void ChooseFullscreenSize(int depth);
    void Quit();
    void PrintHelp();
};

#endif
