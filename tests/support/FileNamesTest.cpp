/*
 * Tests for the name, number and directory helpers of CFileIO, and for the wildcard matcher
 * PlatformMatchName. Most tests are tables: a loop sends each case through one CFileIO object and
 * prints the input when a check fails. The wildcard tests share a fixture that fills a temporary
 * folder with known entries, so the expected counts follow from what SetUp wrote. Where order
 * matters, the expected names are read from the same folder at run time instead of being written
 * down. Strings returned as char* are released with delete[], and NULL-terminated lists go back
 * through FreeStringList.
 */
#include "support/CFileIO.h"

#include "platform/PlatformDir.h"
#include "tests/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

TEST(FileNamesTest, FileTypeByExtension)
{
    struct Case {
        const char* name;
        int type;
    };
    // The type needs a stem, a dot and a known ending, in any letter case. ".png" has no stem,
    // "xpng" has no dot, and in "dir.png/x" the ending belongs to the directory, so all three are
    // unknown.
    const Case cases[] = {
        {"a.png", EFILETYPE_PNG},       {"A.TgA", EFILETYPE_TGA},
        {".png", EFILETYPE_UNKNOWN},    {"x.jpeg", EFILETYPE_UNKNOWN},
        {"photo.GIF", EFILETYPE_GIF},   {"readme", EFILETYPE_UNKNOWN},
        {"b.jpg", EFILETYPE_JPG},       {"c.tif", EFILETYPE_TIF},
        {"d.raw", EFILETYPE_RAW},       {"dir.png/x", EFILETYPE_UNKNOWN},
        {"files/title.tga", EFILETYPE_TGA}, {"", EFILETYPE_UNKNOWN},
        {"xpng", EFILETYPE_UNKNOWN},    {"abcpng", EFILETYPE_UNKNOWN},
    };
    CFileIO io;
    for (const Case& c : cases) {
        EXPECT_EQ(c.type, io.GetFileType(c.name)) << c.name;
    }
    EXPECT_EQ(EFILETYPE_UNKNOWN, io.GetFileType(NULL));
    // Pins the number itself, so adding or moving enumerators in a way that shifts it fails here.
    EXPECT_EQ(7, EFILETYPE_NONE);
}

TEST(FileNamesTest, FileTypeOfNameLongerThanWorkingCopy)
{
    CFileIO io;
    // The lengths lie around 256, with one far beyond. Each counts the whole name, so 256 means
    // 252 letters plus the four characters of the ending. An answer taken from a cut-off front
    // part would miss that ending.
    for (size_t length : {255u, 256u, 257u, 4000u}) {
        std::string name(length - 4, 'a');
        EXPECT_EQ(EFILETYPE_PNG, io.GetFileType((name + ".png").c_str())) << length;
        EXPECT_EQ(EFILETYPE_UNKNOWN, io.GetFileType((name + "xpng").c_str())) << length;
    }
}

TEST(FileNamesTest, FileNameAndPathSearchSeparatorsInOppositeOrder)
{
    struct Case {
        const char* path;
        const char* fileName;
        const char* dirPath;
    };
    // GetFileName cuts after the last slash, while GetPath cuts after the last backslash and turns
    // to the slash only when there is none. With mixed separators the two results therefore need
    // not join up to the input: "a\b/c.txt" gives "c.txt" and "a\", and "b/" is in neither.
    // Without any separator both return the whole text.
    const Case cases[] = {
        {"a\\b/c.txt", "c.txt", "a\\"},
        {"a/b\\c.txt", "b\\c.txt", "a/b\\"},
        {"x/y/z.png", "z.png", "x/y/"},
        {"plain.tga", "plain.tga", "plain.tga"},
        {"dir/", "", "dir/"},
        {"", "", ""},
    };
    CFileIO io;
    for (const Case& c : cases) {
        char* name = io.GetFileName(c.path);
        char* path = io.GetPath(c.path);
        EXPECT_STREQ(c.fileName, name) << c.path;
        EXPECT_STREQ(c.dirPath, path) << c.path;
        delete[] name;
        delete[] path;
    }
}

TEST(FileNamesTest, ExtensionsCutAtTheLastDotAnywhere)
{
    struct Case {
        const char* name;
        const char* ext;
        const char* replaced;
        const char* removed;
    };
    // The cut is at the last dot of the whole text, even one in a directory name, so "my.dir/file"
    // becomes "my.png". The new extension is appended as given and must bring its own dot:
    // "trailing." with "x" gives "trailingx". A name without a dot just gets the extension added.
    const Case cases[] = {
        {"title.png", ".tga", "title.tga", "title"},
        {"archive.tar.gz", ".zip", "archive.tar.zip", "archive.tar"},
        {"my.dir/file", ".png", "my.png", "my"},
        {"noext", ".png", "noext.png", "noext"},
        {"trailing.", "x", "trailingx", "trailing"},
        {".hidden", ".png", ".png", ""},
        {"", "", "", ""},
    };
    CFileIO io;
    for (const Case& c : cases) {
        char* replaced = io.ReplaceExtension(c.name, c.ext);
        EXPECT_STREQ(c.replaced, replaced) << c.name;
        EXPECT_EQ(std::string(c.removed), io.RemoveExtension(c.name)) << c.name;
        delete[] replaced;
    }
}

TEST(FileNamesTest, ReplaceExtensionOfVeryLongNameKeepsAllOfIt)
{
    CFileIO io;
    // 604 characters go in and 600 + 1 + 300 = 901 come out, so the result has to be sized from
    // both the stem and the new extension.
    std::string stem(600, 'n');
    std::string ext(300, 'e');
    char* replaced = io.ReplaceExtension((stem + ".old").c_str(), ("." + ext).c_str());
    EXPECT_EQ(stem + "." + ext, std::string(replaced));
    delete[] replaced;
}

TEST(FileNamesTest, DupAndFreeStringLists)
{
    CFileIO io;
    char* copy = io.DupString("texture");
    EXPECT_STREQ("texture", copy);
    delete[] copy;
    // There is nothing to compare in these calls; they pass by returning. A NULL list and a list
    // holding only its terminator are both accepted.
    io.FreeStringList(NULL);
    io.FreeStringList(new char*[1]{NULL});
    // The list carries no count, so the closing NULL is what ends it. The strings and the array
    // itself all pass to FreeStringList and must not be used or deleted afterwards.
    char** list = new char*[3]{io.DupString("a"), io.DupString("bc"), NULL};
    io.FreeStringList(list);
}

TEST(FileNamesTest, EqualNoCase)
{
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    // A NULL equals nothing, not even another NULL, whereas two empty strings are equal. A common
    // start is not enough: "abc" and "abcd" differ in both directions.
    const Case cases[] = {
        {"", "", true},       {"abc", "ABC", true}, {"a.TgA", "A.tga", true},
        {"abc", "abcd", false}, {"abcd", "abc", false}, {"abc", "abd", false},
        {NULL, "x", false},   {"x", NULL, false},   {NULL, NULL, false},
    };
    CFileIO io;
    for (const Case& c : cases) {
        EXPECT_EQ(c.equal, io.EqualNoCase(c.a, c.b))
            << (c.a ? c.a : "NULL") << " / " << (c.b ? c.b : "NULL");
    }
}

TEST(FileNamesTest, NumberToStringFillsZerosInFront)
{
    struct Case {
        int value;
        int width;
        const char* text;
    };
    // The zeros go in front of the finished text, sign included, so -42 at width 5 is "00-42". A
    // width that is zero, negative or shorter than the number adds nothing and cuts nothing.
    // INT_MIN takes 11 characters, which is where the 11 in the buffer size below comes from.
    const Case cases[] = {
        {7, 3, "007"},          {1234, 2, "1234"},     {1234, 4, "1234"},
        {-42, 5, "00-42"},      {5, 0, "5"},           {5, -3, "5"},
        {0, 1, "0"},            {INT_MIN, 0, "-2147483648"},
        {INT_MAX, 12, "002147483647"},
    };
    CFileIO io;
    for (const Case& c : cases) {
        // Exactly as large as the caller must provide: max(width, 11) + 1.
        size_t size = (c.width > 11 ? c.width : 11) + 1;
        // A heap block without spare room lets a memory checker notice a write even one byte past
        // the end.
        char* buf = new char[size];
        EXPECT_EQ(buf, io.NumberToString(buf, c.value, c.width));
        EXPECT_STREQ(c.text, buf) << c.value << " at " << c.width;
        EXPECT_STREQ(c.text, io.NumberToString(c.value, c.width));
        EXPECT_EQ(std::string(c.text), io.NumberToStdString(c.value, c.width));
        delete[] buf;
    }
}

TEST(FileNamesTest, StaticNumberBufferNeverTakesMoreThanFifteenCharacters)
{
    CFileIO io;
    // Without a caller's buffer the width is held at 15, so 15 and 40 give the same text. INT_MIN
    // already fills 11 places and gets only four zeros. NumberToStdString has the same limit, even
    // at INT_MAX.
    EXPECT_STREQ("000000000000007", io.NumberToString(7, 15));
    EXPECT_STREQ("000000000000007", io.NumberToString(7, 40));
    EXPECT_STREQ("0000-2147483648", io.NumberToString(INT_MIN, 1000));
    EXPECT_EQ("000000000000042", io.NumberToStdString(42, INT_MAX));
}

TEST(FileNamesTest, StringToInt)
{
    struct Case {
        const char* text;
        int value;
    };
    // Leading blanks are skipped and reading stops at the first character that is no digit, so "
    // \t17 apples" is 17. Text without a leading number, and NULL, give 0. The longest inputs
    // exceed 64 bits too, so the clamping cannot rely on a wider integer to hold the value first.
    const Case cases[] = {
        {NULL, 0}, {"42", 42}, {"  \t17 apples", 17}, {"-7x", -7},
        {"+3", 3}, {"abc", 0}, {"", 0}, {"2147483647", INT_MAX},
        // Outside the int range the value is held at the nearer end.
        {"2147483648", INT_MAX}, {"-2147483648", INT_MIN}, {"-2147483649", INT_MIN},
        {"99999999999", INT_MAX}, {"-99999999999", INT_MIN},
        {"99999999999999999999999", INT_MAX}, {"-99999999999999999999999", INT_MIN},
    };
    CFileIO io;
    for (const Case& c : cases) {
        EXPECT_EQ(c.value, io.StringToInt(c.text)) << (c.text ? c.text : "NULL");
    }
}

TEST(FileNamesTest, PathTypesAndExistence)
{
    TempDir dir;
    WriteWhole(dir.File("file.txt"), "x");
    CFileIO io;
    // The path types are 0 for nothing there, 1 for a file and 2 for a directory; a device such as
    // /dev/null is -1.
    EXPECT_EQ(0, io.GetPathType(dir.File("missing").c_str()));
    EXPECT_EQ(1, io.GetPathType(dir.File("file.txt").c_str()));
    EXPECT_EQ(2, io.GetPathType(dir.Path().c_str()));
    EXPECT_FALSE(io.FileExists(dir.File("missing").c_str()));
    EXPECT_TRUE(io.FileExists(dir.File("file.txt").c_str()));
    // Existence covers directories as well; only GetPathType tells the two apart.
    EXPECT_TRUE(io.FileExists(dir.Path().c_str()));
    // The device is checked only on systems that have it.
    if (FileExists("/dev/null")) {
        EXPECT_EQ(-1, io.GetPathType("/dev/null"));
    }
}

TEST(FileNamesTest, CreateDirMakesOnlyTheLastDirectory)
{
    TempDir dir;
    CFileIO io;
    EXPECT_TRUE(io.CreateDir(dir.File("new").c_str()));
    EXPECT_EQ(2, io.GetPathType(dir.File("new").c_str()));
    // False does not mean that the directory is absent: one that is already there gives false too,
    // just like a missing parent.
    EXPECT_FALSE(io.CreateDir(dir.File("new").c_str()));
    EXPECT_FALSE(io.CreateDir(dir.File("no/parent").c_str()));
    EXPECT_FALSE(FileExists(dir.File("no")));
    // This works only because "new" was made above; the parent has to exist first.
    EXPECT_TRUE(io.CreateDir(dir.File("new/child")));
    EXPECT_FALSE(io.CreateDir(std::string()));
}

// A folder holding a.TGA, b.png, c.tga and the folder sub.tga.
class WildCardTest : public ::testing::Test
{
protected:
    // Four entries, three of them ending in tga whatever the case. The directory sub.tga is there
    // to show that searches list folders as well as files.
    void SetUp() override
    {
        WriteWhole(mDir.File("a.TGA"), "1");
        WriteWhole(mDir.File("b.png"), "2");
        WriteWhole(mDir.File("c.tga"), "3");
        std::filesystem::create_directory(mDir.File("sub.tga"));
    }

    // The names of the folder in the file system's order that pass the test.
    template <class Keep>
    std::vector<std::string> Listing(Keep keep)
    {
        std::vector<std::string> names;
        // The iterator leaves out "." and ".." and promises no particular order. Comparing against
        // it works as long as the search walks the folder in the same order and nothing changes in
        // between.
        for (const auto& entry : std::filesystem::directory_iterator(mDir.Path())) {
            std::string name = entry.path().filename().string();
            if (keep(name)) {
                names.push_back(name);
            }
        }
        return names;
    }

    static std::vector<std::string> ToVector(char** list)
    {
        std::vector<std::string> names;
        // A null list counts as empty, because ResolveWildCard returns null when nothing matches.
        for (char** item = list; item && *item; item++) {
            names.push_back(*item);
        }
        return names;
    }

    static bool IsTga(const std::string& name)
    {
        // True only for the entries of this fixture. It would also accept the "readme" that
        // DotlessNameTest adds.
        return name != "b.png";
    }

    // The test framework builds a new fixture object for each test, so no test sees entries left
    // by another.
    TempDir mDir;
    CFileIO mIo;
};

TEST_F(WildCardTest, NameListHoldsMatchesInListingOrder)
{
    // Starts at an impossible value, so a call that leaves the count unset cannot pass.
    int count = -1;
    char** list = mIo.ResolveWildCard(mDir.Path().c_str(), "*.tga", &count);
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(3, count);
    EXPECT_EQ(Listing(IsTga), ToVector(list));
    EXPECT_EQ(nullptr, list[3]);
    mIo.FreeStringList(list);

    // The old entry must be gone afterwards: the vector is replaced, not appended to.
    std::vector<std::string> names{"stale"};
    EXPECT_TRUE(mIo.ResolveWildCard(mDir.Path().c_str(), "*.tga", names));
    EXPECT_EQ(Listing(IsTga), names);
}

TEST_F(WildCardTest, SuffixRules)
{
    struct Case {
        const char* wildcard;
        int count;
    };
    const Case cases[] = {
        {"*.TGA", 3},   // any case
        {"tga", 3},     // no star: still a match of the name's end
        {"*", 6},       // everything, the folder's "." and ".." included
        {"", 6},
        {"*.t?a", 0},   // '?' is a plain character here
        {"**.tga", 0},  // only one leading star counts
        {"*.*", 0},     // the plain end ".*", not the file search's rule
        {"xa.TGA", 0},  // longer than a.TGA
        {"*.PNG", 1},
        {"*.gif", 0},
    };
    for (const Case& c : cases) {
        int count = -1;
        char** list = mIo.ResolveWildCard(mDir.Path().c_str(), c.wildcard, &count);
        EXPECT_EQ(c.count, count) << c.wildcard;
        // No match gives a null pointer instead of an empty list, and FreeStringList accepts that
        // null below.
        EXPECT_EQ(c.count == 0, list == nullptr) << c.wildcard;
        mIo.FreeStringList(list);
        std::vector<std::string> names{"stale"};
        // The vector form returns true even when nothing matched, since the directory itself could
        // be read.
        EXPECT_TRUE(mIo.ResolveWildCard(mDir.Path().c_str(), c.wildcard, names));
        EXPECT_EQ((size_t)c.count, names.size()) << c.wildcard;
    }
}

TEST_F(WildCardTest, MissingDirectoryGivesNothing)
{
    std::string missing = mDir.File("missing");
    int count = -1;
    // Here a missing directory looks the same as one without matches: null and a count of 0. Only
    // the bool of the vector form below tells them apart.
    EXPECT_EQ(nullptr, mIo.ResolveWildCard(missing.c_str(), "*.tga", &count));
    EXPECT_EQ(0, count);
    std::vector<std::string> names{"stale"};
    EXPECT_FALSE(mIo.ResolveWildCard(missing.c_str(), "*.tga", names));
    EXPECT_TRUE(names.empty());
}

TEST_F(WildCardTest, EveryCallWritesItsLine)
{
    std::string missing = mDir.File("missing");
    std::vector<std::string> names;
    int count = 0;
    testing::internal::CaptureStdout();
    // The returned list can be dropped because a missing directory gives null, so there is nothing
    // to free.
    mIo.ResolveWildCard(missing.c_str(), "*.tga", &count);
    mIo.ResolveWildCard(mDir.Path().c_str(), "x", names);
    std::string out = testing::internal::GetCapturedStdout();
    // The whole output is compared, so each form writes exactly one line, also when the directory
    // is missing or nothing matches.
    EXPECT_EQ("CFileIO::ResolveWildCard Dir=" + missing + " Wildcard=*.tga\n"
              "CFileIO::ResolveWildCard Dir=" + mDir.Path() + " Wildcard=x\n", out);
}

TEST_F(WildCardTest, FindFilesListsMatchingNames)
{
    struct Case {
        std::string pattern;
        std::vector<std::string> names;
    };
    const std::string d = mDir.Path();
    // Unlike ResolveWildCard, this search treats '?' as one arbitrary character: "?.TGA" takes
    // a.TGA and c.tga but not sub.tga. Either separator may stand before the pattern, and an empty
    // pattern lists nothing.
    const Case cases[] = {
        {d + "/*.tga", Listing(IsTga)},
        {d + "/?.TGA", Listing([](const std::string& n) { return n == "a.TGA" || n == "c.tga"; })},
        {d + "\\*.png", {"b.png"}},
        {d + "/B.PNG", {"b.png"}},
        {d + "/s*", {"sub.tga"}},
        {d + "/*.gif", {}},
        {d + "/", {}},
        {d + "/missing/*", {}},
    };
    for (const Case& c : cases) {
        int count = -1;
        char** list = mIo.FindFiles(c.pattern.c_str(), &count);
        // FindFiles returns a list even without matches or without the directory; it then holds
        // just the terminator.
        ASSERT_NE(nullptr, list) << c.pattern;
        EXPECT_EQ(c.names, ToVector(list)) << c.pattern;
        EXPECT_EQ((int)c.names.size(), count) << c.pattern;
        mIo.FreeStringList(list);
    }
}

TEST_F(WildCardTest, FindFilesWithoutDirectorySearchesWorkingDirectory)
{
    // The working directory belongs to the whole process, so Leave has to be reached. The check in
    // between is an EXPECT, which lets the test run on after a failure.
    mDir.Enter();
    char** list = mIo.FindFiles("*.png");
    EXPECT_EQ(std::vector<std::string>{"b.png"}, ToVector(list));
    mIo.FreeStringList(list);
    mDir.Leave();
}

// The same folder with a name that has no dot.
class DotlessNameTest : public WildCardTest
{
protected:
    void SetUp() override
    {
        WildCardTest::SetUp();
        WriteWhole(mDir.File("readme"), "4");
    }
};

TEST_F(DotlessNameTest, StarDotStarTakesEveryName)
{
    const std::string d = mDir.Path();
    int allCount = -1;
    char** all = mIo.FindFiles((d + "/*").c_str(), &allCount);
    // Five entries plus "." and ".." make seven.
    EXPECT_EQ(7, allCount);
    for (const char* pattern : {"/*.*", "\\*.*"}) {
        int count = -1;
        char** list = mIo.FindFiles((d + pattern).c_str(), &count);
        EXPECT_EQ(ToVector(all), ToVector(list)) << pattern;
        EXPECT_EQ(allCount, count) << pattern;
        mIo.FreeStringList(list);
    }
    mIo.FreeStringList(all);

    // The special rule covers only the pattern "*.*" as a whole. "r*.*" still needs a dot, so
    // "readme" stays out.
    char** dotted = mIo.FindFiles((d + "/r*.*").c_str());
    EXPECT_EQ(std::vector<std::string>{}, ToVector(dotted));
    mIo.FreeStringList(dotted);
}

TEST(FileNamesTest, WildcardPatternMatching)
{
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    // Some cases need the matcher to go back and let a star take more. For "*ab" on "aab" the
    // first 'a' fits but the next letter does not, so the star must swallow one 'a' and try again.
    const Case cases[] = {
        {"*", "", true},          {"*", "anything", true},  {"", "", true},
        {"", "a", false},         {"?", "", false},         {"??", "ab", true},
        {"??", "abc", false},     {"a*b*c", "abxbc", true}, {"a*b*c", "acb", false},
        {"*b", "bab", true},       {"*ab", "aab", true},      {"a**", "a", true},       {"*.tga", "x.TGA", true},
        {"*.tga", "x.tga.bak", false}, {"t?tle.*", "TITLE.png", true},
        // "*.*" as the whole pattern takes every name, as the system search
        // does; with anything more it keeps needing a dot.
        {"*.*", "noext", true},   {"a*.*", "abc", false},    {"*.*.*", "a.b", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.match, PlatformMatchName(c.pattern, c.name)) << c.pattern << " ~ " << c.name;
    }
}
