#ifndef SUPPORT_DEBUGLOG_H
#define SUPPORT_DEBUGLOG_H

#include <sstream>

// Two trace channels, each appending one line to its file per call, and
// only for level 0.
extern char gDebugFile0[256];
extern char gDebugFile1[256];
extern void* gDebugContext;

void InitDebugFiles();

void Debug0(const char* text, int level);
void Debug0(const char* text, const char* text2, int level);
void Debug0(std::stringstream& stream, int level);
void Debug1(const char* text, int level);
void Debug1(const char* text, const char* text2, int level);
void Debug1(std::stringstream& stream, int level);

void DebugTouch0();

// Error texts and trace labels handed here are written nowhere.
void ErrorMessage(const char* text);
void ErrorMessage(std::stringstream& stream);
void DebugTrace(const char* label);

void* SetDebugContext(void* context);
void* GetDebugContext();

#endif
