#ifndef PLATFORM_WINMAIN_H
#define PLATFORM_WINMAIN_H

// The program's own entry, called by the process entry with the command
// line after the program's name (the words joined by single blanks).
// Only the command line is used; the handles are always null and the show
// flag 0.
int WinMain(void* instance, void* prevInstance, char* cmdLine, int showCmd);

#endif
