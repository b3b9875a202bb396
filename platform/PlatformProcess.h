#ifndef PLATFORM_PLATFORMPROCESS_H
#define PLATFORM_PLATFORMPROCESS_H

#include <cstdio>
#include <string>

// Starts a shell command whose standard output can be read from the
// returned stream; NULL when it cannot be started.
std::FILE* PlatformStartReader(const std::string& command);

// Closes the stream and waits for the command: its exit code, or -1 when
// it did not exit on its own.
int PlatformFinishReader(std::FILE* stream);

// Runs a shell command to its end, collecting its standard output; the
// exit code as above.
int PlatformRunCapture(const std::string& command, std::string& output);

#endif
