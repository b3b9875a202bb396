#ifndef PLATFORM_PLATFORMMAIN_H
#define PLATFORM_PLATFORMMAIN_H

#include <string>

// argv[1..argc-1] joined with single blanks; the empty text for none.
std::string JoinCommandLine(int argc, char** argv);

#endif
