#include "game/CSdlMorvix.h"
#include "platform/WinMain.h"
#include "support/DebugLog.h"

// The program: the game object lives here for the whole run. The main loop
// does not return; the program ends inside it with exit code 0. Only a
// failed start-up comes back here.
int WinMain(void* instance, void* prevInstance, char* cmdLine, int showCmd)
{
    CSdlMorvix game;
    InitDebugFiles();
    if (!game.InitSdl()) {
        return 0;
    }
    game.ParseCommandLine(cmdLine);
    if (!game.SetVideoMode()) {
        // OnInit has opened and started the audio device: close it before
        // the mixer goes away with the game object.
        game.mSound.Close();
        return 0;
    }
    game.MainLoop();
    return 0;
}
