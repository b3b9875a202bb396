#ifndef SUPPORT_CFILEIO_H
#define SUPPORT_CFILEIO_H

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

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

    std::fstream* mStream;
    bool mWriteOpen;
    bool mReadOpen;

private:
    bool OpenStream(const char* name, std::ios_base::openmode mode);
};

#endif
