/*
 * Runs shell commands through popen; a stream from PlatformStartReader must end in
 * PlatformFinishReader, which waits for the child.
 */
#include "platform/PlatformProcess.h"

#include <stdio.h>
#include <sys/wait.h>

std::FILE* PlatformStartReader(const std::string& command)
{
    return popen(command.c_str(), "r");
}

int PlatformFinishReader(std::FILE* stream)
{
    int status = pclose(stream);
    // A command killed by a signal has no exit code.
    if (status == -1 || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

int PlatformRunCapture(const std::string& command, std::string& output)
{
    output.clear();
    std::FILE* stream = PlatformStartReader(command);
    if (stream == NULL) {
        return -1;
    }
    char buffer[4096];
    size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, stream)) > 0) {
        // Appending by count keeps zero bytes in the output.
        output.append(buffer, count);
    }
    return PlatformFinishReader(stream);
}
