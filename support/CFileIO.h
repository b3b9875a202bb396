#ifndef SUPPORT_CFILEIO_H
#define SUPPORT_CFILEIO_H

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

// Image file types, told by a name's extension (GetFileType).
enum EFileType {
    EFILETYPE_UNKNOWN = 0,
    EFILETYPE_JPG = 1,
    EFILETYPE_TIF = 2,
    EFILETYPE_PNG = 3,
    EFILETYPE_TGA = 4,
    EFILETYPE_RAW = 5,
    EFILETYPE_GIF = 6,
    EFILETYPE_NONE = 7      // never told by a name: "no such image"
};

// The file object: at most one open file at a time, held as a stream of its
// own. Lengths and positions are int; the mode arguments take extra
// std::ios_base::openmode bits passed as int (callers pass binary).
// Arrays returned as char* come from new[]; free them with delete[].
class CFileIO
{
public:
    CFileIO();
    ~CFileIO();
    CFileIO(const CFileIO&) = delete;
    CFileIO& operator=(const CFileIO&) = delete;

    // Opening and closing; each open returns the flag it sets.
    bool OpenRead(const char* name, int mode);
    bool OpenWrite(const char* name, int mode);
    bool OpenAppend(const char* name, int mode);
    bool OpenUpdate(const char* name, int pos);
    void Close();

    // Reading. A read that ends early zeroes the rest of the buffer.
    bool Read(char* buf, int len);
    char* ReadAlloc(int len);
    char ReadChar();
    bool ReadLine(std::string& line);
    bool ReadLine(std::vector<char>& line);
    bool Eof();

    // Writing; false when not open for writing or the stream has failed.
    bool Write(const char* data, int len);
    bool WriteString(const char* text);

    // Positions and state.
    bool SeekRead(int pos);
    bool SeekRead(int offset, int dir);
    void SkipRead(int n);
    int GetReadPos();
    void SeekWrite(int pos);
    void SeekWriteEnd();
    int GetWritePos();
    void ClearError();

    // Whole files.
    int64_t GetFileSize(const char* name, bool* ok = NULL);
    char* ReadFile(const char* name, int* size);
    bool WriteFile(const char* name, const char* data, int len);

    // Names and texts; these members leave the stream and flags alone.
    int GetFileType(const char* name);
    char* GetFileName(const char* path);
    char* GetPath(const char* path);
    char* ReplaceExtension(const char* name, const char* ext);
    std::string RemoveExtension(const char* name);
    char* DupString(const char* text);
    void FreeStringList(char** list);
    bool EqualNoCase(const char* a, const char* b);

    // Numbers. The buffer form needs room for max(width, 11) characters plus
    // the terminator; the other forms share one static buffer.
    char* NumberToString(char* buf, int value, int width);
    const char* NumberToString(int value, int width);
    std::string NumberToStdString(int value, int width);
    int StringToInt(const char* text);

    // File system. Name lists are new[] arrays of new[] strings ended by a
    // null pointer; free them with FreeStringList.
    bool FileExists(const char* path);
    int GetPathType(const char* path);
    bool CreateDir(const char* path);
    bool CreateDir(const std::string& path);
    char** ResolveWildCard(const char* dir, const char* wildcard, int* count);
    bool ResolveWildCard(const char* dir, const char* wildcard, std::vector<std::string>& names);
    char** FindFiles(const char* pattern, int* count = NULL);

    std::fstream* mStream;
    bool mWriteOpen;
    bool mReadOpen;

private:
    bool OpenStream(const char* name, std::ios_base::openmode mode);
};

#endif
