#ifndef TESTS_APP_DEMO_CDEMOAPP_H
#define TESTS_APP_DEMO_CDEMOAPP_H

#include "app/CSdlApp.h"

// A small application on the frame: draws a turning square every turn and
// logs its hooks to standard output.
class CDemoApp : public CSdlApp
{
public:
    CDemoApp();

    void OnFrame() override;
    void OnInit() override;
    void OnExit() override;
    bool OnKey(int sym, bool down) override;
    void OnMouseMove(int xrel, int yrel) override;
    void OnResize(int w, int h) override;

    int mFrames;

private:
    void DrawSquare();
};

#endif
