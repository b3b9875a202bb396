#include "support/CFileIO.h"

#include "platform/PlatformFile.h"

#include <climits>
#include <cstring>

static const char CHAR_CR = 13;
static const char CHAR_LF = 10;

// The open-mode bits a caller may pass; anything else is dropped.
static const int OPEN_MODE_BITS = (int)(std::ios_base::app | std::ios_base::ate | std::ios_base::binary |
                                        std::ios_base::in | std::ios_base::out | std::ios_base::trunc);

// Largest file that ReadFile hands out: its byte count must fit an int.
static const int64_t MAX_WHOLE_FILE = INT_MAX;

static std::ios_base::openmode ToOpenMode(int mode)
{
    return (std::ios_base::openmode)(mode & OPEN_MODE_BITS);
}

static bool IsDirectory(const char* name)
{
    return PlatformPathType(name) == EPLATFORMPATH_DIRECTORY;
}

// Positions are int; a 64-bit stream position keeps its low 32 bits.
static int LowBits(std::streamoff pos)
{
    return (int)(uint32_t)(uint64_t)pos;
}

// A failed stream answers -1 for its position, which no seek reaches.
static bool IsAt(std::fstream* stream, int pos)
{
    std::streamoff at = stream->tellg();
    return at >= 0 && LowBits(at) == pos;
}

// Reads up to len bytes and zeroes what the stream could not deliver;
// returns the number of bytes read.
static int ReadBlock(std::fstream* stream, char* buf, int len)
{
    if (len <= 0) {
        return 0;
    }
    int got = 0;
    if (stream != NULL) {
        stream->read(buf, len);
        got = (int)stream->gcount();
    }
    std::memset(buf + got, 0, len - got);
    return got;
}

CFileIO::CFileIO()
    : mStream(NULL), mWriteOpen(false), mReadOpen(false)
{
}

CFileIO::~CFileIO()
{
    delete mStream;
}

// Replaces the stream by a new one for name; a directory never opens as a
// file. The new stream stays, failed or not.
bool CFileIO::OpenStream(const char* name, std::ios_base::openmode mode)
{
    delete mStream;
    mStream = new std::fstream;
    if (IsDirectory(name)) {
        mStream->setstate(std::ios_base::failbit);
    } else {
        mStream->open(name, mode);
    }
    return !mStream->fail();
}

bool CFileIO::OpenRead(const char* name, int mode)
{
    mReadOpen = OpenStream(name, ToOpenMode(mode) | std::ios_base::in);
    return mReadOpen;
}

bool CFileIO::OpenWrite(const char* name, int mode)
{
    mWriteOpen = OpenStream(name, ToOpenMode(mode) | std::ios_base::out);
    return mWriteOpen;
}

bool CFileIO::OpenAppend(const char* name, int mode)
{
    mWriteOpen = OpenStream(name, ToOpenMode(mode) | std::ios_base::out | std::ios_base::app);
    return mWriteOpen;
}

bool CFileIO::OpenUpdate(const char* name, int pos)
{
    if (!OpenWrite(name, (int)(std::ios_base::binary | std::ios_base::in))) {
        return false;
    }
    SeekRead(pos);
    SeekWrite(pos);
    return true;
}

void CFileIO::Close()
{
    if (!mWriteOpen && !mReadOpen) {
        return;
    }
    mStream->close();
    mWriteOpen = false;
    mReadOpen = false;
    delete mStream;
    mStream = NULL;
}

bool CFileIO::Read(char* buf, int len)
{
    if (!mReadOpen) {
        return false;
    }
    ReadBlock(mStream, buf, len);
    return mReadOpen;
}

char* CFileIO::ReadAlloc(int len)
{
    if (!mReadOpen || len < 0) {
        return NULL;
    }
    char* block = new char[len];
    ReadBlock(mStream, block, len);
    return block;
}

// Gives 0 when no character can be read.
char CFileIO::ReadChar()
{
    char c = 0;
    if (mStream == NULL || !mStream->get(c)) {
        return 0;
    }
    return c;
}

bool CFileIO::ReadLine(std::string& line)
{
    line.clear();
    if (mStream == NULL) {
        return false;
    }
    char c;
    while (mStream->get(c)) {
        if (c == CHAR_CR) {
            continue;
        }
        if (c == CHAR_LF) {
            return true;
        }
        line += c;
    }
    return false;
}

// The same line as the string form; the end of the file shows through Eof.
bool CFileIO::ReadLine(std::vector<char>& line)
{
    std::string text;
    ReadLine(text);
    line.assign(text.begin(), text.end());
    return true;
}

bool CFileIO::Eof()
{
    return mStream == NULL || mStream->eof();
}

// Flushes every block so that a full disk or an I/O error shows at once.
bool CFileIO::Write(const char* data, int len)
{
    if (!mWriteOpen) {
        return false;
    }
    if (len > 0) {
        mStream->write(data, len);
    }
    mStream->flush();
    return !mStream->fail();
}

bool CFileIO::WriteString(const char* text)
{
    return Write(text, (int)std::strlen(text));
}

bool CFileIO::SeekRead(int pos)
{
    if (mStream == NULL) {
        return false;
    }
    mStream->seekg(pos);
    return IsAt(mStream, pos);
}

bool CFileIO::SeekRead(int offset, int dir)
{
    if (mStream == NULL) {
        return false;
    }
    std::ios_base::seekdir way;
    if (dir == (int)std::ios_base::beg) {
        way = std::ios_base::beg;
    } else if (dir == (int)std::ios_base::cur) {
        way = std::ios_base::cur;
    } else if (dir == (int)std::ios_base::end) {
        way = std::ios_base::end;
    } else {
        return false;
    }
    mStream->seekg(offset, way);
    return IsAt(mStream, offset);
}

void CFileIO::SkipRead(int n)
{
    if (mStream == NULL) {
        return;
    }
    mStream->seekg(n, std::ios_base::cur);
}

int CFileIO::GetReadPos()
{
    if (mStream == NULL) {
        return -1;
    }
    return LowBits(mStream->tellg());
}

void CFileIO::SeekWrite(int pos)
{
    if (mStream == NULL) {
        return;
    }
    mStream->seekp(pos);
}

void CFileIO::SeekWriteEnd()
{
    if (mStream == NULL) {
        return;
    }
    mStream->seekp(0, std::ios_base::end);
}

int CFileIO::GetWritePos()
{
    if (mStream == NULL) {
        return -1;
    }
    return LowBits(mStream->tellp());
}

void CFileIO::ClearError()
{
    if (mStream == NULL) {
        return;
    }
    mStream->clear();
}

// A directory, or a file whose end cannot be found, counts as not opened.
int64_t CFileIO::GetFileSize(const char* name, bool* ok)
{
    if (ok != NULL) {
        *ok = false;
    }
    if (IsDirectory(name)) {
        return 0;
    }
    std::ifstream file(name, std::ios_base::in | std::ios_base::binary);
    if (!file) {
        return 0;
    }
    file.seekg(0, std::ios_base::end);
    std::streamoff size = file.tellg();
    if (size < 0) {
        return 0;
    }
    if (ok != NULL) {
        *ok = true;
    }
    return size;
}

// The count is what was really read; NULL comes with a count of 0, also for
// files too large for an int count.
char* CFileIO::ReadFile(const char* name, int* size)
{
    if (size != NULL) {
        *size = 0;
    }
    bool known = false;
    int64_t fileSize = GetFileSize(name, &known);
    if (!OpenRead(name, (int)std::ios_base::binary)) {
        return NULL;
    }
    if (!known || fileSize > MAX_WHOLE_FILE) {
        Close();
        return NULL;
    }
    int count = (int)fileSize;
    char* block = new char[(size_t)count + 1];
    int got = ReadBlock(mStream, block, count);
    block[count] = 0;
    Close();
    if (size != NULL) {
        *size = got;
    }
    return block;
}

bool CFileIO::WriteFile(const char* name, const char* data, int len)
{
    if (len <= 0) {
        return false;
    }
    if (!OpenWrite(name, (int)std::ios_base::binary)) {
        return false;
    }
    bool written = Write(data, len);
    mStream->close();
    written = written && !mStream->fail();
    Close();
    return written;
}
