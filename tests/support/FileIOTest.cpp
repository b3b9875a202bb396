/*
 * Pins down how CFileIO opens, reads, writes, seeks and closes, using real files in a temporary
 * folder. The fixture makes a file with known bytes, a CFileIO works on it, and the result is
 * checked through return values, the object's public stream and flags, or a separate read of the
 * file. Written files are read back after Close or the end of the object, since buffered bytes may
 * not be on disk earlier. Several tests reuse one object on purpose, because flags and stream
 * errors carry over from call to call.
 */
#include "support/CFileIO.h"
#include "tests/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <type_traits>

namespace {

static_assert(!std::is_copy_constructible<CFileIO>::value, "CFileIO must not be copied");
static_assert(!std::is_copy_assignable<CFileIO>::value, "CFileIO must not be assigned");

const int BINARY = (int)std::ios_base::binary;
// Not zero, so a buffer the call left alone can be told from one it zeroed.
const char FILL = 0x55;

class FileIOTest : public ::testing::Test
{
protected:
    TempDir mDir;

    std::string Make(const std::string& name, const std::string& content)
    {
        std::string path = mDir.File(name);
        WriteWhole(path, content);
        return path;
    }

    // A file of the given size without its blocks on disk.
    std::string MakeSparse(const std::string& name, uint64_t size)
    {
        // resize_file needs an existing file, so an empty one is made first. The grown part reads
        // as zeros.
        std::string path = Make(name, "");
        std::filesystem::resize_file(path, size);
        return path;
    }
};

// One expected ReadLine call. The result is true when an LF ended the line and false when the file
// ended first, even if the line holds text.
struct LineStep {
    std::string line;
    bool result;
};

// The steps run in order on one open file, so each starts where the one before stopped.
struct LineCase {
    const char* what;
    std::string content;
    std::vector<LineStep> steps;
};

const std::vector<LineCase>& LineCases()
{
    // LF ends a line and CR is dropped wherever it stands: "a\rb\n" gives "ab" with true, then ""
    // with false. The literal with the zero byte needs its length of 5, or it would stop at the
    // zero. It is split before the b because \xff would otherwise take b as a further hex digit.
    static const std::vector<LineCase> cases = {
        {"CR LF, last line without LF", "AB\r\nC", {{"AB", true}, {"C", false}}},
        {"empty file", "", {{"", false}}},
        {"ends with LF", "one\ntwo\n", {{"one", true}, {"two", true}, {"", false}}},
        {"CR inside a line", "a\rb\n", {{"ab", true}, {"", false}}},
        {"CR at the very end", "x\r", {{"x", false}}},
        {"empty lines", "\n\r\n", {{"", true}, {"", true}, {"", false}}},
        {"zero and high bytes", std::string("a\0\xff" "b\n", 5), {{std::string("a\0\xff" "b", 4), true}, {"", false}}},
    };
    return cases;
}

TEST_F(FileIOTest, ReadLineTable)
{
    for (const LineCase& c : LineCases()) {
        std::string path = Make("lines.txt", c.content);
        CFileIO file;
        ASSERT_TRUE(file.OpenRead(path.c_str(), BINARY)) << c.what;
        // Old text shows that ReadLine replaces the string, also when it reads nothing.
        std::string line = "stale";
        for (size_t i = 0; i < c.steps.size(); ++i) {
            EXPECT_EQ(file.ReadLine(line), c.steps[i].result) << c.what << " line " << i;
            EXPECT_EQ(line, c.steps[i].line) << c.what << " line " << i;
        }
    }
}

// The vector form gives the same lines, always true; Eof tells the end.
TEST_F(FileIOTest, ReadLineVectorTable)
{
    for (const LineCase& c : LineCases()) {
        std::string path = Make("lines.txt", c.content);
        CFileIO file;
        ASSERT_TRUE(file.OpenRead(path.c_str(), BINARY)) << c.what;
        std::vector<char> line(3, 'x');
        for (size_t i = 0; i < c.steps.size(); ++i) {
            EXPECT_TRUE(file.ReadLine(line)) << c.what << " line " << i;
            EXPECT_EQ(std::string(line.begin(), line.end()), c.steps[i].line) << c.what << " line " << i;
            // Eof turns true once a read has run into the end, not when the last LF is consumed.
            // After "two" in "one\ntwo\n" it is still false, and one more, empty line follows.
            EXPECT_EQ(file.Eof(), !c.steps[i].result) << c.what << " line " << i;
        }
    }
}

TEST_F(FileIOTest, NewObjectHasNoStream)
{
    CFileIO file;
    EXPECT_EQ(file.mStream, nullptr);
    EXPECT_FALSE(file.mReadOpen);
    EXPECT_FALSE(file.mWriteOpen);
    EXPECT_TRUE(file.Eof());

    char buf[4] = {FILL, FILL, FILL, FILL};
    // With no stream the buffer stays as it was, unlike a short read, which zeroes the rest.
    EXPECT_FALSE(file.Read(buf, 4));
    EXPECT_EQ(buf[0], FILL);
    EXPECT_FALSE(file.Write("abc", 3));
    EXPECT_EQ(file.ReadAlloc(4), nullptr);
    EXPECT_EQ(file.ReadChar(), 0);

    std::string line = "x";
    EXPECT_FALSE(file.ReadLine(line));
    EXPECT_EQ(line, "");
    std::vector<char> chars(2, 'x');
    // The vector form returns true even here, so a loop over it must stop on Eof, which is true
    // without a stream.
    EXPECT_TRUE(file.ReadLine(chars));
    EXPECT_TRUE(chars.empty());

    EXPECT_FALSE(file.SeekRead(0));
    EXPECT_FALSE(file.SeekRead(0, (int)std::ios_base::beg));
    // These calls return nothing. The test is that they can be made without a stream.
    file.SkipRead(1);
    file.SeekWrite(1);
    file.SeekWriteEnd();
    file.ClearError();
    EXPECT_EQ(file.GetReadPos(), -1);
    EXPECT_EQ(file.GetWritePos(), -1);
    file.Close();
    EXPECT_EQ(file.mStream, nullptr);
}

TEST_F(FileIOTest, WriteEmptiesAnExistingFile)
{
    std::string path = Make("w.bin", "old content");
    CFileIO file;
    ASSERT_TRUE(file.OpenWrite(path.c_str(), BINARY));
    EXPECT_TRUE(file.WriteString("new"));
    file.Close();
    EXPECT_EQ(ReadWhole(path), "new");

    std::string created = mDir.File("created.bin");
    ASSERT_TRUE(file.OpenWrite(created.c_str(), BINARY));
    file.Close();
    EXPECT_TRUE(FileExists(created));
    EXPECT_EQ(ReadWhole(created), "");
}

TEST_F(FileIOTest, AppendKeepsContentAndWritesAtTheEnd)
{
    std::string path = Make("a.bin", "keep");
    CFileIO file;
    ASSERT_TRUE(file.OpenAppend(path.c_str(), BINARY));
    EXPECT_TRUE(file.WriteString("+1"));
    // Append mode moves to the end before each write, so this seek has no effect on where "+2"
    // lands.
    file.SeekWrite(0);
    EXPECT_TRUE(file.WriteString("+2"));
    file.Close();
    EXPECT_EQ(ReadWhole(path), "keep+1+2");

    std::string created = mDir.File("fresh.bin");
    ASSERT_TRUE(file.OpenAppend(created.c_str(), BINARY));
    EXPECT_TRUE(file.WriteString("x"));
    file.Close();
    EXPECT_EQ(ReadWhole(created), "x");
}

TEST_F(FileIOTest, UpdateWritesInPlace)
{
    std::string path = Make("u.bin", "0123456789");
    CFileIO file;
    // Opens at offset 4 without emptying the file: "ab" replaces the bytes "45" and the rest
    // stays.
    ASSERT_TRUE(file.OpenUpdate(path.c_str(), 4));
    EXPECT_TRUE(file.mWriteOpen);
    EXPECT_FALSE(file.mReadOpen);
    EXPECT_EQ(file.GetWritePos(), 4);
    EXPECT_TRUE(file.Write("ab", 2));
    file.Close();
    EXPECT_EQ(ReadWhole(path), "0123ab6789");

    // Read needs an earlier OpenRead; the character and line reads do not.
    ASSERT_TRUE(file.OpenUpdate(path.c_str(), 6));
    char buf[2];
    EXPECT_FALSE(file.Read(buf, 2));
    // Getting '6', the byte at the opening offset, also shows that the refused Read consumed
    // nothing.
    EXPECT_EQ(file.ReadChar(), '6');
    file.Close();
}

TEST_F(FileIOTest, UpdateOnAMissingFileFails)
{
    std::string path = mDir.File("missing.bin");
    CFileIO file;
    EXPECT_FALSE(file.OpenUpdate(path.c_str(), 0));
    EXPECT_FALSE(file.mWriteOpen);
    // Update mode must not create the file, unlike OpenWrite and OpenAppend.
    EXPECT_FALSE(FileExists(path));
}

TEST_F(FileIOTest, NoOpenTakesADirectory)
{
    const char* dir = mDir.Path().c_str();
    CFileIO file;
    // Linux lets a directory be opened for reading and fails at the first read, so success of the
    // plain open is not enough here.
    EXPECT_FALSE(file.OpenRead(dir, BINARY));
    EXPECT_FALSE(file.OpenWrite(dir, BINARY));
    EXPECT_FALSE(file.OpenAppend(dir, BINARY));
    EXPECT_FALSE(file.OpenUpdate(dir, 0));
    EXPECT_FALSE(file.mReadOpen);
    EXPECT_FALSE(file.mWriteOpen);
    char buf[4];
    EXPECT_FALSE(file.Read(buf, 4));
    std::string line;
    EXPECT_FALSE(file.ReadLine(line));
}

TEST_F(FileIOTest, FailedOpenLeavesItsStreamUntilTheNextOpen)
{
    std::string good = Make("good.txt", "line\n");
    CFileIO file;
    EXPECT_FALSE(file.OpenRead(mDir.File("missing.txt").c_str(), BINARY));
    ASSERT_NE(file.mStream, nullptr);
    file.Close();
    // Close does not drop the stream of a failed open, so a non-null mStream does not mean that a
    // file is open. The next open replaces it.
    EXPECT_NE(file.mStream, nullptr);

    ASSERT_TRUE(file.OpenRead(good.c_str(), BINARY));
    std::string line;
    EXPECT_TRUE(file.ReadLine(line));
    EXPECT_EQ(line, "line");
    file.Close();
    EXPECT_EQ(file.mStream, nullptr);
    // A second Close must do no harm.
    file.Close();
    EXPECT_EQ(file.mStream, nullptr);
}

TEST_F(FileIOTest, OpenForWritingKeepsTheReadFlag)
{
    std::string in = Make("in.txt", "x");
    CFileIO file;
    ASSERT_TRUE(file.OpenRead(in.c_str(), BINARY));
    ASSERT_TRUE(file.OpenWrite(mDir.File("out.txt").c_str(), BINARY));
    // The flag is left from the first open, though the stream now belongs to out.txt. Both flags
    // together therefore do not mean that the current file can be read. Close clears both.
    EXPECT_TRUE(file.mReadOpen);
    EXPECT_TRUE(file.mWriteOpen);
    file.Close();
    EXPECT_FALSE(file.mReadOpen);
    EXPECT_FALSE(file.mWriteOpen);
    EXPECT_EQ(file.mStream, nullptr);
}

TEST_F(FileIOTest, EndOfLifeClosesAndFlushes)
{
    std::string path = mDir.File("unclosed.bin");
    {
        // The inner scope ends the object without Close, so its destructor has to get the buffered
        // text to disk before the check below.
        CFileIO file;
        ASSERT_TRUE(file.OpenWrite(path.c_str(), BINARY));
        file.WriteString("kept");
    }
    EXPECT_EQ(ReadWhole(path), "kept");
}

TEST_F(FileIOTest, ShortReadsZeroTheRestOfTheBuffer)
{
    std::string path = Make("short.bin", "abc");
    CFileIO file;
    ASSERT_TRUE(file.OpenRead(path.c_str(), BINARY));
    char buf[6];
    std::memset(buf, FILL, sizeof buf);
    // Read returns true although three of the six bytes were there. A caller who needs the full
    // count must look at Eof.
    EXPECT_TRUE(file.Read(buf, 6));
    EXPECT_EQ(std::string(buf, 6), std::string("abc\0\0\0", 6));
    EXPECT_TRUE(file.Eof());

    // The short read failed the stream: seeking needs ClearError first.
    EXPECT_FALSE(file.SeekRead(1));
    file.ClearError();
    ASSERT_TRUE(file.SeekRead(1));
    EXPECT_FALSE(file.Eof());
    // From offset 1 two bytes are left, so the block of five is "bc" and three zeros. The caller
    // owns it and frees it with delete[].
    char* block = file.ReadAlloc(5);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(std::string(block, 5), std::string("bc\0\0\0", 5));
    delete[] block;

    // A failed stream delivers nothing: the whole buffer is zeroed.
    std::memset(buf, FILL, sizeof buf);
    EXPECT_TRUE(file.Read(buf, 6));
    EXPECT_EQ(std::string(buf, 6), std::string(6, '\0'));
}

TEST_F(FileIOTest, ReadAllocOfZeroOrNegativeLength)
{
    std::string path = Make("r.bin", "abc");
    CFileIO file;
    ASSERT_TRUE(file.OpenRead(path.c_str(), BINARY));
    EXPECT_EQ(file.ReadAlloc(-1), nullptr);
    // Length zero gives a block that must still be freed, while a negative length gives null.
    // Neither moves the read position, so 'a' comes next.
    char* empty = file.ReadAlloc(0);
    EXPECT_NE(empty, nullptr);
    delete[] empty;
    EXPECT_EQ(file.ReadChar(), 'a');
}

TEST_F(FileIOTest, ReadCharGivesZeroAtTheEnd)
{
    std::string path = Make("c.bin", "z");
    CFileIO file;
    ASSERT_TRUE(file.OpenRead(path.c_str(), BINARY));
    EXPECT_EQ(file.ReadChar(), 'z');
    // A zero byte in the file would give the same value, so Eof is needed to tell the end from
    // data.
    EXPECT_EQ(file.ReadChar(), 0);
    EXPECT_TRUE(file.Eof());
    file.ClearError();
    EXPECT_FALSE(file.Eof());
}

TEST_F(FileIOTest, Positions)
{
    std::string path = Make("p.bin", "0123456789");
    CFileIO file;
    ASSERT_TRUE(file.OpenRead(path.c_str(), BINARY));
    EXPECT_TRUE(file.SeekRead(3));
    EXPECT_EQ(file.ReadChar(), '3');
    // Reading '3' left the position at 4, and skipping 2 makes it 6.
    file.SkipRead(2);
    EXPECT_EQ(file.GetReadPos(), 6);
    EXPECT_EQ(file.ReadChar(), '6');

    // True only when the new position happens to equal the offset.
    EXPECT_FALSE(file.SeekRead(-2, (int)std::ios_base::end));
    EXPECT_EQ(file.ReadChar(), '8');
    EXPECT_TRUE(file.SeekRead(2, (int)std::ios_base::beg));
    EXPECT_EQ(file.ReadChar(), '2');
    // Reading '2' left the position at 3, so this moves to 4. The seek works, but 4 is not the
    // offset 1, hence false.
    EXPECT_FALSE(file.SeekRead(1, (int)std::ios_base::cur));
    EXPECT_EQ(file.ReadChar(), '4');
    // 7 is none of the three seek origins. The position stays at 5, where reading '4' left it.
    EXPECT_FALSE(file.SeekRead(0, 7));
    EXPECT_EQ(file.GetReadPos(), 5);

    // Opening again without Close is allowed, and the new stream replaces the reading one.
    ASSERT_TRUE(file.OpenUpdate(path.c_str(), 0));
    file.SeekWriteEnd();
    EXPECT_EQ(file.GetWritePos(), 10);
    // Written at offset 10, just past the last byte, so the file grows by one. The "B" at offset 0
    // then overwrites the '0'.
    EXPECT_TRUE(file.WriteString("A"));
    file.SeekWrite(0);
    EXPECT_TRUE(file.WriteString("B"));
    file.Close();
    EXPECT_EQ(ReadWhole(path), "B123456789A");
}

// A seek before the start fails the stream, whose position then reads -1:
// that is no success for a seek to -1.
TEST_F(FileIOTest, FailedSeekIsNotReportedAsReached)
{
    std::string path = Make("s.bin", "0123456789");
    CFileIO file;
    ASSERT_TRUE(file.OpenRead(path.c_str(), BINARY));
    EXPECT_FALSE(file.SeekRead(-1));
    EXPECT_EQ(file.GetReadPos(), -1);
    // Without this the next seek would fail because of the old error, and would prove nothing
    // about its own offset.
    file.ClearError();
    EXPECT_FALSE(file.SeekRead(-1, (int)std::ios_base::beg));
    file.ClearError();
    ASSERT_TRUE(file.SeekRead(0));
    EXPECT_FALSE(file.SeekRead(-1, (int)std::ios_base::cur));
}

TEST_F(FileIOTest, GetFileSize)
{
    CFileIO file;
    // The flag is set to the opposite of the expected value before most calls, so a call that
    // leaves it alone is caught. It is what tells an empty file from a missing one, as both give
    // size 0.
    bool ok = true;
    EXPECT_EQ(file.GetFileSize(mDir.File("missing").c_str(), &ok), 0);
    EXPECT_FALSE(ok);
    ok = false;
    EXPECT_EQ(file.GetFileSize(Make("empty", "").c_str(), &ok), 0);
    EXPECT_TRUE(ok);
    ok = true;
    EXPECT_EQ(file.GetFileSize(mDir.Path().c_str(), &ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(file.GetFileSize(Make("five", "12345").c_str()), 5);

    // 5368709123 bytes, more than 32 bits hold. Cut to 32 bits it would read as 1073741827.
    const int64_t big = (int64_t(5) << 30) + 3;
    ok = false;
    EXPECT_EQ(file.GetFileSize(MakeSparse("big", big).c_str(), &ok), big);
    EXPECT_TRUE(ok);
    EXPECT_EQ(file.mStream, nullptr);
}

// For a file that must be refused the content is empty, so the expected count is 0 as well.
struct ReadFileCase {
    const char* what;
    std::string path;
    bool found;
    std::string content;
};

TEST_F(FileIOTest, ReadFileTable)
{
    // The count is an int, and 2 GiB is one more than its maximum of 2147483647. The last size,
    // cut to 32 bits, would be 4 and look like a tiny file, so the limit has to be checked on the
    // full size.
    const ReadFileCase cases[] = {
        {"empty file", Make("empty", ""), true, ""},
        {"content with a zero byte", Make("data", std::string("ab\0c", 4)), true, std::string("ab\0c", 4)},
        {"missing file", mDir.File("missing"), false, ""},
        {"directory", mDir.Path(), false, ""},
        {"2 GiB", MakeSparse("two-gib", uint64_t(1) << 31), false, ""},
        {"past 4 GiB", MakeSparse("four-gib", (uint64_t(1) << 32) + 4), false, ""},
    };
    for (const ReadFileCase& c : cases) {
        CFileIO file;
        // A start value no case expects shows that the count is set on failure too.
        int count = 77;
        char* block = file.ReadFile(c.path.c_str(), &count);
        EXPECT_EQ(block != nullptr, c.found) << c.what;
        EXPECT_EQ(count, (int)c.content.size()) << c.what;
        if (block != nullptr) {
            EXPECT_EQ(std::string(block, count), c.content) << c.what;
            // The block is one byte longer than the count and ends in a zero, so text can be used
            // as a C string.
            EXPECT_EQ(block[count], '\0') << c.what;
        }
        delete[] block;
        EXPECT_FALSE(file.mReadOpen) << c.what;
    }
}

TEST_F(FileIOTest, ReadFileLeavesNoStream)
{
    std::string path = Make("f", "text");
    CFileIO file;
    ASSERT_TRUE(file.OpenWrite(mDir.File("other").c_str(), BINARY));
    int count = 0;
    char* block = file.ReadFile(path.c_str(), &count);
    // ReadFile works on an object that is still open for writing, and that earlier stream is gone
    // afterwards too.
    ASSERT_NE(block, nullptr);
    EXPECT_STREQ(block, "text");
    delete[] block;
    EXPECT_EQ(file.mStream, nullptr);
    EXPECT_FALSE(file.mWriteOpen);
}

TEST_F(FileIOTest, WriteFile)
{
    CFileIO file;
    std::string fresh = mDir.File("fresh");
    EXPECT_TRUE(file.WriteFile(fresh.c_str(), "a\0b", 3));
    EXPECT_EQ(ReadWhole(fresh), std::string("a\0b", 3));
    EXPECT_EQ(file.mStream, nullptr);

    std::string old = Make("old", "unchanged");
    // A length of zero or less must be refused before the file is opened for writing, since
    // opening would already empty it.
    EXPECT_FALSE(file.WriteFile(old.c_str(), "x", 0));
    EXPECT_FALSE(file.WriteFile(old.c_str(), "x", -1));
    EXPECT_EQ(ReadWhole(old), "unchanged");

    EXPECT_TRUE(file.WriteFile(old.c_str(), "new", 3));
    EXPECT_EQ(ReadWhole(old), "new");

    EXPECT_FALSE(file.WriteFile(mDir.Path().c_str(), "x", 1));
    // Missing parent folders are not created.
    EXPECT_FALSE(file.WriteFile(mDir.File("no/such/dir").c_str(), "x", 1));
}

TEST_F(FileIOTest, FullDiskFailsWrites)
{
    // This Linux device can be opened, but writes to it fail as on a full disk.
    const char* full = "/dev/full";
    if (!FileExists(full)) {
        FAIL() << "no /dev/full";
    }
    CFileIO file;
    // One byte fits into the stream's buffer, so the error shows only when it is flushed.
    // WriteFile must have flushed before it reports its result.
    EXPECT_FALSE(file.WriteFile(full, "x", 1));
    EXPECT_EQ(file.mStream, nullptr);

    ASSERT_TRUE(file.OpenWrite(full, BINARY));
    EXPECT_FALSE(file.Write("abc", 3));
    EXPECT_FALSE(file.WriteString("d"));
    // 65536 bytes, to try a large block as well as the short writes above. The stream has already
    // failed by then.
    std::vector<char> big(1 << 16, 'x');
    EXPECT_FALSE(file.Write(big.data(), (int)big.size()));
    file.Close();
}

} // namespace
