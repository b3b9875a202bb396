/*
 * Writes small shape files to a temporary directory, reads them with CShapeReader and compares the
 * resulting shapes with expected ones. Expected vertices are given as they stand after scaling and
 * centring, not as written in the file. Tables cover the directives, damaged files and the path
 * parser, while single tests cover the origin, a missing file and appending. The reader takes its
 * scale from the global gScale, which has to be set before a read and is put back after each test.
 */
#include "TempDir.h"

#include "app/AppGlobals.h"
#include "support/CException.h"
#include "vector/CShapeReader.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

namespace {

typedef std::vector<CVector2> Points;

// A shape list that owns its shapes.
class ShapeList
{
public:
    ShapeList() = default;
    // A copy would hold the same pointers and delete the shapes a second time.
    ShapeList(const ShapeList&) = delete;
    ShapeList& operator=(const ShapeList&) = delete;
    ~ShapeList()
    {
        for (CVectorShape* shape : mShapes) {
            delete shape;
        }
    }
    std::list<CVectorShape*> mShapes;
};

struct Expected {
    std::string name;
    std::vector<Points> polylines;
    // Copied rather than pointed to, so an expectation does not depend on the array it was built
    // from.
    float color[4];
    Points bound; // not checked when empty
};

const float kWhite[4] = {1, 1, 1, 1};

// Builds an expectation from final, centred coordinates. Leaving out the colour means white is
// expected; leaving out the bound skips the comparison of its corners, though ExpectShapes still
// checks that it has five.
Expected Shape(const std::string& name, const std::vector<Points>& polylines,
               const float* color = kWhite, const Points& bound = Points())
{
    Expected e;
    e.name = name;
    e.polylines = polylines;
    for (int i = 0; i < 4; ++i) {
        e.color[i] = color[i];
    }
    e.bound = bound;
    return e;
}

// Lines joined with line feeds, each field separator written as '|'.
std::string File(const std::vector<std::string>& lines, bool finalLineFeed = true)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += lines[i];
        // Without the final line feed the last line stays unterminated, which one table row uses
        // to show that such a line is not read.
        if (i + 1 < lines.size() || finalLineFeed) {
            text += '\n';
        }
    }
    // Applies to the whole text, so a test line cannot contain a literal '|'.
    for (char& c : text) {
        if (c == '|') {
            c = '\t';
        }
    }
    return text;
}

void ReadText(const std::string& text, ShapeList& list)
{
    TempDir dir;
    std::string path = dir.File("shapes.vsh");
    WriteWhole(path, text);
    // A new reader for each call keeps anything one reader remembers, such as a colour, from
    // passing into the next case.
    CShapeReader reader;
    reader.ReadShapeFile(path.c_str(), list.mShapes);
}

void ExpectPoints(const Points& expected, const Points& actual, const std::string& what)
{
    // A size mismatch has to end this function, because the loop indexes both lists by the
    // expected size. The assertion leaves just this helper; the calling test goes on.
    ASSERT_EQ(expected.size(), actual.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_FLOAT_EQ(expected[i].x, actual[i].x) << what << " point " << i;
        EXPECT_FLOAT_EQ(expected[i].y, actual[i].y) << what << " point " << i;
    }
}

// Compares shapes in file order, so duplicate names are told apart by position. A differing number
// of shapes or polylines ends the function before the iterator or an index could run past the end.
void ExpectShapes(const std::vector<Expected>& expected, const std::list<CVectorShape*>& shapes,
                  const std::string& what)
{
    ASSERT_EQ(expected.size(), shapes.size()) << what;
    std::list<CVectorShape*>::const_iterator it = shapes.begin();
    for (const Expected& e : expected) {
        const CVectorShape& s = **it++;
        std::string label = what + ", shape " + e.name;
        EXPECT_EQ(e.name, s.mName) << label;
        ASSERT_EQ(e.polylines.size(), s.mPolylines.size()) << label;
        for (std::size_t i = 0; i < e.polylines.size(); ++i) {
            ExpectPoints(e.polylines[i], s.mPolylines[i].mVertices, label);
        }
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(e.color[i], s.mColor[i]) << label << " colour " << i;
        }
        // Compares addresses, not colour values: a freshly read shape must draw with its own
        // mColor array.
        EXPECT_EQ(s.mColor, s.mDrawColor) << label;
        if (!e.bound.empty()) {
            ExpectPoints(e.bound, s.mBound.mVertices, label + " bound");
        }
        // Four corners and the first one again to close the rectangle; this holds for a shape
        // without vertices too.
        EXPECT_EQ(5u, s.mBound.mVertices.size()) << label;
    }
}

class ShapeReaderTest : public ::testing::Test
{
protected:
    // Runs after a failed assertion as well, so a case's scale cannot leak into the next test.
    void TearDown() override { gScale = 1.0f; }
};

struct FileCase {
    const char* what;
    std::string text;
    float scale; // gScale while reading
    std::vector<Expected> shapes;
};

// The x values 0 and 10 have their centre at 5, so the line becomes -5 to 5. It has no height, so
// the upper and lower corners of its bound coincide.
const std::vector<std::string> kDot = {"OBJECT|dot", "POLY", "VERT|0|0", "VERT|10|0", "END", "END"};
const Points kDotLine = {{-5, 0}, {5, 0}};
const Points kDotBound = {{-5, 0}, {5, 0}, {5, 0}, {-5, 0}, {-5, 0}};
const float kPurple[4] = {0.5f, 0.25f, 1.0f, 0.75f};
// The box of an object without vertices: the low corner stays at 100000 and the high corner at
// -100000, in the usual corner order. Centring must leave these values alone.
const Points kEmptyBound = {{100000, 100000}, {-100000, 100000}, {-100000, -100000},
                            {100000, -100000}, {100000, 100000}};

std::vector<FileCase> FileCases()
{
    std::string crlf = File(kDot);
    // After the insertion the line feed sits at pos + 1, so the search resumes at pos + 2; a
    // smaller step would find the same line feed again.
    for (std::size_t pos = 0; (pos = crlf.find('\n', pos)) != std::string::npos; pos += 2) {
        crlf.insert(pos, "\r");
    }
    // Centring applies to the whole object after scaling and mirroring. In the MIRRORX row the
    // path's x values become -10 and -30 while the VERT ones stay 10 and 30; x is then centred on
    // 0 and y, 20 to 40, on 30, giving -10 and 10. For SCALE, the last value covers vertices read
    // earlier too: with 3 after 5, 0 to 10 becomes 0 to 30 and then -15 to 15. An object reaches
    // the list at its closing END, so the row without a final line feed loses its second shape.
    return {
        {"six-line dot", File(kDot), 1.0f, {Shape("dot", {kDotLine}, kWhite, kDotBound)}},
        {"CR LF line ends", crlf, 1.0f, {Shape("dot", {kDotLine})}},
        {"SCALE times gScale", File({"OBJECT|a", "SCALE|2", "POLY", "VERT|0|0", "VERT|10|0", "END", "END"}),
         0.5f, {Shape("a", {kDotLine})}},
        {"last SCALE counts, OBJECT resets it",
         File({"OBJECT|a", "SCALE|5", "POLY", "VERT|0|0", "VERT|10|0", "END", "SCALE|3", "END",
               "OBJECT|b", "POLY", "VERT|0|0", "VERT|10|0", "END", "END"}),
         1.0f, {Shape("a", {{{-15, 0}, {15, 0}}}), Shape("b", {kDotLine})}},
        {"MIRRORX on SVG only, reset by OBJECT",
         File({"OBJECT|m", "MIRRORX", "POLY", "SVG|10,20L30,40", "END", "POLY", "VERT|10|20", "VERT|30|40",
               "END", "END", "OBJECT|n", "POLY", "SVG|10,20L30,40", "END", "END"}),
         1.0f,
         {Shape("m", {{{-10, -10}, {-30, 10}}, {{10, -10}, {30, 10}}}),
          Shape("n", {{{-10, -10}, {10, 10}}})}},
        {"MIRRORY, and MIRRORX then MIRRORY",
         File({"OBJECT|y", "MIRRORY", "POLY", "SVG|10,20L30,40", "END", "POLY", "VERT|10|20", "VERT|30|40",
               "END", "END", "OBJECT|xy", "MIRRORX", "MIRRORY", "POLY", "SVG|10,20L30,40", "END", "END"}),
         1.0f,
         {Shape("y", {{{-10, -20}, {10, -40}}, {{-10, 20}, {10, 40}}}),
          Shape("xy", {{{-10, 10}, {10, -10}}})}},
        {"SVG piece of three parts skipped",
         File({"OBJECT|s", "POLY", "SVG|1,2,3L4,5", "VERT|0|0", "END", "END"}), 1.0f,
         {Shape("s", {{{2, 2.5f}, {-2, -2.5f}}})}},
        {"no final line feed",
         File({"OBJECT|a", "POLY", "VERT|0|0", "VERT|10|0", "END", "END", "OBJECT|b", "POLY", "VERT|0|0",
               "END", "END"},
              false),
         1.0f, {Shape("a", {kDotLine})}},
        {"indented or lower-case keywords ignored",
         File({"OBJECT|a", "POLY", "VERT|0|0", "|VERT|5|5", " VERT|6|6", "vert|7|7", "VERT|10|0", "END",
               "|END", "end", "\tOBJECT|b", "END", "Object|c", "END"}),
         1.0f, {Shape("a", {kDotLine})}},
        {"comments, blanks, ROTATION, extra fields, names with blanks",
         File({"# ships", "", "|", "OBJECT|big ship|ignored", "ROTATION|90", "ORIGIN|3|4", "POLY",
               "VERT| 0|0|99", "VERT|10 |0", "END", "END"}),
         1.0f, {Shape("big ship", {kDotLine})}},
        {"sticky colour",
         File({"OBJECT|a", "COLOR|0.5|0.25|1|0.75", "POLY", "VERT|0|0", "VERT|10|0", "END", "END", "OBJECT|b",
               "POLY", "VERT|0|0", "VERT|10|0", "END", "END"}),
         1.0f, {Shape("a", {kDotLine}, kPurple), Shape("b", {kDotLine}, kPurple)}},
        {"white before any COLOR, COLOR before OBJECT",
         File({"OBJECT|a", "POLY", "VERT|0|0", "VERT|10|0", "END", "END", "COLOR|0.5|0.25|1|0.75", "OBJECT|b",
               "POLY", "VERT|0|0", "VERT|10|0", "END", "END"}),
         1.0f, {Shape("a", {kDotLine}, kWhite), Shape("b", {kDotLine}, kPurple)}},
        {"BOUND vertices dropped",
         File({"OBJECT|a", "BOUND", "VERT|-50|-50", "VERT|50|-50", "VERT|50|50", "END", "POLY", "VERT|0|0",
               "VERT|10|0", "END", "END"}),
         1.0f, {Shape("a", {kDotLine}, kWhite, kDotBound)}},
        {"duplicate names in file order",
         File({"OBJECT|a", "POLY", "VERT|0|0", "VERT|10|0", "END", "END", "OBJECT|a", "POLY", "VERT|0|0",
               "VERT|0|4", "END", "END"}),
         1.0f, {Shape("a", {kDotLine}), Shape("a", {{{0, -2}, {0, 2}}})}},
        {"object without POLY", File({"OBJECT|empty", "SVG|1,1L2,2", "VERT|3|3", "END"}), 1.0f,
         {Shape("empty", {}, kWhite, kEmptyBound)}},
        {"SVG outside POLY emptied by the next POLY",
         File({"OBJECT|a", "SVG|50,50L60,60", "POLY", "VERT|0|0", "VERT|10|0", "END", "END"}), 1.0f,
         {Shape("a", {kDotLine})}},
        {"empty file", "", 1.0f, {}},
    };
}

TEST_F(ShapeReaderTest, FileTable)
{
    for (const FileCase& c : FileCases()) {
        // Set before the read, because the scale goes into the stored vertices.
        gScale = c.scale;
        ShapeList list;
        ReadText(c.text, list);
        ExpectShapes(c.shapes, list.mShapes, c.what);
    }
}

TEST_F(ShapeReaderTest, OriginIsStored)
{
    ShapeList list;
    // No POLY is needed: the origin belongs to the object and is kept as written, sign included.
    ReadText(File({"OBJECT|a", "ORIGIN|3|-4", "END"}), list);
    ASSERT_EQ(1u, list.mShapes.size());
    EXPECT_EQ(3.0f, list.mShapes.front()->mOriginX);
    EXPECT_EQ(-4.0f, list.mShapes.front()->mOriginY);
}

TEST_F(ShapeReaderTest, MissingFileThrowsAndLeavesTheList)
{
    TempDir dir;
    ShapeList list;
    // Something must be in the list beforehand, or the check at the end could not tell an
    // untouched list from a cleared one.
    list.mShapes.push_back(new CVectorShape);
    CShapeReader reader;
    try {
        reader.ReadShapeFile(dir.File("nothing.vsh").c_str(), list.mShapes);
        // Reached just when the read did not throw, so a silent return counts as a failure.
        FAIL() << "no exception";
    } catch (CException& e) {
        EXPECT_EQ(1, e.mCode);
        EXPECT_STREQ("Shapefile not found", e.mText);
    }
    EXPECT_EQ(1u, list.mShapes.size());
}

TEST_F(ShapeReaderTest, AppendsBehindExistingShapes)
{
    ShapeList list;
    CVectorShape* first = new CVectorShape;
    list.mShapes.push_back(first);
    ReadText(File(kDot), list);
    ASSERT_EQ(2u, list.mShapes.size());
    // Compares the pointer, so replacing the existing shape with an equal one would fail too.
    EXPECT_EQ(first, list.mShapes.front());
    EXPECT_EQ("dot", list.mShapes.back()->mName);
}

struct SvgCase {
    const char* path;
    // 0 leaves the path as it is, 1 negates x and 2 negates y.
    int mirror;
    Points vertices;
};

TEST_F(ShapeReaderTest, ParseSvgPath)
{
    // A piece between two L's counts only with exactly two comma-separated parts: "1,2,3" and "3"
    // are dropped while their neighbours stay, and empty pieces add nothing. Blanks around a
    // number are accepted.
    const SvgCase cases[] = {
        {"10,20L30,40", 0, {{10, 20}, {30, 40}}},
        {"10,20L30,40", 1, {{-10, 20}, {-30, 40}}},
        {"10,20L30,40", 2, {{10, -20}, {30, -40}}},
        {"1,2,3L4,5", 0, {{4, 5}}},
        {" 1 , -2L 3.5,4 ", 0, {{1, -2}, {3.5f, 4}}},
        {"1,2L", 0, {{1, 2}}},
        {"1,2L3L", 0, {{1, 2}}},
        {"", 0, {}},
        {"LLL", 0, {}},
    };
    CShapeReader reader;
    for (const SvgCase& c : cases) {
        CPolylineObject poly;
        // A vertex already present shows that the parser appends, and that mirroring touches just
        // the vertices it adds.
        poly.AddPoint(7, 7);
        reader.ParseSvgPath(c.path, poly, c.mirror);
        Points expected = {{7, 7}};
        expected.insert(expected.end(), c.vertices.begin(), c.vertices.end());
        ExpectPoints(expected, poly.mVertices, std::string("path \"") + c.path + "\"");
    }
}

// Malformed lines between two good objects: the good shapes come through
// unchanged and nothing reads past the block stack or the token list.
struct MalformedCase {
    const char* what;
    std::vector<std::string> middle;
    std::vector<Expected> shapes;
};

TEST_F(ShapeReaderTest, MalformedFilesLeaveTheGoodShapes)
{
    // The purple set here stays in force, so the shape read after the malformed lines must be
    // purple as well. That shows a short COLOR line, such as one with three numbers, changes
    // nothing.
    const std::vector<std::string> before = {"OBJECT|a", "COLOR|0.5|0.25|1|0.75", "POLY", "VERT|0|0",
                                             "VERT|10|0", "END", "END"};
    const std::vector<std::string> after = {"OBJECT|b", "POLY", "VERT|0|0", "VERT|0|4", "END", "END"};
    const Expected a = Shape("a", {kDotLine}, kPurple, kDotBound);
    const Expected b = Shape("b", {{{0, -2}, {0, 2}}}, kPurple);
    // An OBJECT line inside an open object neither starts a shape nor opens a block. The object
    // left open therefore keeps the name c, takes in the next object's polyline and closes at that
    // object's last END: y values 0 to 6 and 0 to 4 share the centre 3 and become -3 to 3 and -3
    // to 1. A SCALE after an inner OBJECT still applies to the outer one, so 0 to 6 doubles to 0
    // to 12 and is centred to -6 to 6.
    const MalformedCase cases[] = {
        {"END with no block open", {"END", "END", "END"}, {a, b}},
        {"POLY block between objects", {"POLY", "VERT|50|50", "VERT|60|60", "END"}, {a, b}},
        {"ORIGIN between objects", {"ORIGIN|5|5"}, {a, b}},
        {"OBJECT without a name", {"OBJECT", "POLY", "VERT|50|50", "END", "END"}, {a, b}},
        {"directives short of numbers",
         {"OBJECT|c", "POLY", "VERT", "VERT|1", "VERT|0|0", "SVG", "VERT|0|6", "END", "ORIGIN|1", "SCALE",
          "COLOR|1|0|0", "END"},
         {a, Shape("c", {{{0, -3}, {0, 3}}}, kPurple), b}},
        {"OBJECT inside an open object",
         {"OBJECT|c", "POLY", "VERT|0|0", "VERT|0|6", "END", "OBJECT|inner", "SCALE|2", "POLY", "VERT|0|0",
          "VERT|0|6", "END", "END", "END"},
         {a, Shape("c", {{{0, -6}, {0, 6}}, {{0, -6}, {0, 6}}}, kPurple), b}},
        {"object left open takes in the next one",
         {"OBJECT|c", "POLY", "VERT|0|0", "VERT|0|6", "END"},
         {a, Shape("c", {{{0, -3}, {0, 3}}, {{0, -3}, {0, 1}}}, kPurple)}},
        {"BOUND and POLY nested past the object",
         {"BOUND", "POLY", "OBJECT|c", "END", "END", "END", "END", "END"},
         {a, Shape("c", {}, kPurple), b}},
    };
    for (const MalformedCase& c : cases) {
        // Starts from a fresh copy for each case, so malformed lines do not pile up from row to
        // row.
        std::vector<std::string> lines = before;
        lines.insert(lines.end(), c.middle.begin(), c.middle.end());
        lines.insert(lines.end(), after.begin(), after.end());
        ShapeList list;
        ReadText(File(lines), list);
        ExpectShapes(c.shapes, list.mShapes, c.what);
        for (CVectorShape* shape : list.mShapes) {
            // Catches an ORIGIN written between objects, or one short of a number, that ended up
            // on a neighbouring shape.
            EXPECT_EQ(0.0f, shape->mOriginX) << c.what;
        }
    }
}

TEST_F(ShapeReaderTest, ObjectOpenAtTheEndIsNotAppended)
{
    // In the second entry the inner OBJECT does not close the first, so even the complete polyline
    // of a is lost with it.
    const std::vector<std::string> openEnds[] = {
        {"OBJECT|a", "POLY", "VERT|0|0", "VERT|10|0", "END"},
        {"OBJECT|a", "POLY", "VERT|0|0", "VERT|10|0", "END", "OBJECT|b", "POLY"},
        {"OBJECT|a"},
    };
    for (const std::vector<std::string>& lines : openEnds) {
        // A list for each entry, so a shape wrongly appended by one is not blamed on the next.
        ShapeList list;
        ReadText(File(lines), list);
        EXPECT_TRUE(list.mShapes.empty()) << lines.size() << " lines";
    }
}

} // namespace
