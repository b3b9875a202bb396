#include "platform/WinMain.h"
#include "support/DebugLog.h"
#include "tests/app/demo/CDemoApp.h"

// Start-up in the order of the game's own entry.
int WinMain(void* instance, void* prevInstance, char* cmdLine, int showCmd)
{
    CDemoApp app;
    InitDebugFiles();
    if (!app.InitSdl()) {
        return 0;
    }
    app.ParseCommandLine(cmdLine);
    if (!app.SetVideoMode()) {
        return 0;
    }
    app.MainLoop();
    return 0;
}
