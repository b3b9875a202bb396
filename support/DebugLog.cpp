/*
 * Appends trace lines to two files whose names sit in global buffers. The Debug0 and Debug1 forms
 * differ in how they take their text and meet in AppendEntry, which opens and closes the file for
 * each entry, so no stream stays open between calls. InitDebugFiles sets both names; a channel
 * with an empty name writes nothing.
 */
#include "support/DebugLog.h"

#include <cstring>
#include <fstream>

char gDebugFile0[256] = "";
char gDebugFile1[256] = "";
void* gDebugContext = 0;

static const int DEBUG_WRITE_LEVEL = 0;

// One entry: the texts and a line end, appended only at level 0.
static void AppendEntry(const char* fileName, int level, const char* text, const char* text2)
{
    if (level != DEBUG_WRITE_LEVEL || fileName[0] == '\0') {
        return;
    }
    std::ofstream file(fileName, std::ios::out | std::ios::app);
    if (!file) {
        return;
    }
    // Null texts count as empty, so the forms with one text pass 0 for the second.
    file << (text ? text : "") << (text2 ? text2 : "") << std::endl;
}

void InitDebugFiles()
{
    std::strcpy(gDebugFile0, "debug0.txt");
    std::strcpy(gDebugFile1, "debug1.txt");
}

void Debug0(const char* text, int level)
{
    AppendEntry(gDebugFile0, level, text, 0);
}

void Debug0(const char* text, const char* text2, int level)
{
    AppendEntry(gDebugFile0, level, text, text2);
}

void Debug0(std::stringstream& stream, int level)
{
    if (level != DEBUG_WRITE_LEVEL) {
        return;     // no copy of the stream's text for a silent level
    }
    AppendEntry(gDebugFile0, level, stream.str().c_str(), 0);
}

void Debug1(const char* text, int level)
{
    AppendEntry(gDebugFile1, level, text, 0);
}

void Debug1(const char* text, const char* text2, int level)
{
    AppendEntry(gDebugFile1, level, text, text2);
}

void Debug1(std::stringstream& stream, int level)
{
    if (level != DEBUG_WRITE_LEVEL) {
        return;
    }
    AppendEntry(gDebugFile1, level, stream.str().c_str(), 0);
}

void DebugTouch0()
{
    if (gDebugFile0[0] == '\0') {
        return;
    }
    // Opening for append creates a missing file and leaves the contents of an existing one alone.
    std::ofstream file(gDebugFile0, std::ios::out | std::ios::app);
}

void ErrorMessage(const char* text)
{
}

void ErrorMessage(std::stringstream& stream)
{
}

void DebugTrace(const char* label)
{
}

// Returns the context just set, not the one it replaces.
void* SetDebugContext(void* context)
{
    gDebugContext = context;
    return gDebugContext;
}

void* GetDebugContext()
{
    return gDebugContext;
}
