/*
 * Process entry: joins the arguments into one line and returns WinMain's result as the exit code.
 */
#include "platform/WinMain.h"
#include "platform/PlatformMain.h"

#include <string>
#include <vector>

std::string JoinCommandLine(int argc, char** argv)
{
    std::string line;
    for (int i = 1; i < argc; i++) {
        if (i > 1) {
            line += ' ';
        }
        line += argv[i];
    }
    return line;
}

int main(int argc, char** argv)
{
    std::string line = JoinCommandLine(argc, argv);
    // WinMain takes a writable char*, hence the copy.
    std::vector<char> buffer(line.begin(), line.end());
    buffer.push_back('\0');
    return WinMain(0, 0, buffer.data(), 0);
}
