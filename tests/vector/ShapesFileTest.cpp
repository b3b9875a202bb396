#include "TempDir.h"

#include "app/AppGlobals.h"
#include "support/CStringUtil.h"
#include "vector/CShapeReader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <list>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ShippedFile()
{
    const char* source = std::getenv("MORVIX_SOURCE_DIR");
    return std::string(source ? source : ".") + "/files/shapes.vsh";
}

struct SizeRule {
    const char* name;
    float minWidth;
    float maxWidth;
    float minHeight;
    float maxHeight;
};

// Sizes in pixels at gScale 1: ships about 28 x 32; enemies large enough
// that a shot moving 20 pixels a frame cannot pass through; baits lie 40
// pixels apart; digits sit 32 pixels apart in the score.
const SizeRule kRules[] = {
    {"player1", 26, 30, 30, 34}, {"player2", 26, 30, 30, 34}, {"enemy1", 24, 32, 24, 32},
    {"enemy2", 24, 32, 24, 32},  {"enemy3", 24, 32, 24, 32},  {"enemy4", 24, 32, 24, 32},
    {"bait", 10, 14, 10, 14},    {"z0", 16, 20, 28, 32},      {"z1", 16, 20, 28, 32},
    {"z2", 16, 20, 28, 32},      {"z3", 16, 20, 28, 32},      {"z4", 16, 20, 28, 32},
    {"z5", 16, 20, 28, 32},      {"z6", 16, 20, 28, 32},      {"z7", 16, 20, 28, 32},
    {"z8", 16, 20, 28, 32},      {"z9", 16, 20, 28, 32},
};

class ShapesFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gScale = 1.0f;
        CShapeReader reader;
        reader.ReadShapeFile(ShippedFile().c_str(), mShapes);
    }
    void TearDown() override
    {
        for (CVectorShape* shape : mShapes) {
            delete shape;
        }
    }
    const CVectorShape* Find(const std::string& name) const
    {
        for (const CVectorShape* shape : mShapes) {
            if (shape->mName == name) {
                return shape;
            }
        }
        return nullptr;
    }

    std::list<CVectorShape*> mShapes;
};

TEST_F(ShapesFileTest, EveryNameIsThereWithItsSize)
{
    EXPECT_EQ(17u, mShapes.size());
    for (const SizeRule& rule : kRules) {
        const CVectorShape* shape = Find(rule.name);
        ASSERT_NE(nullptr, shape) << rule.name;
        EXPECT_FALSE(shape->mPolylines.empty()) << rule.name;
        const CVector2& low = shape->mBound.mVertices[0];
        const CVector2& high = shape->mBound.mVertices[2];
        float width = high.x - low.x;
        float height = high.y - low.y;
        EXPECT_GE(width, rule.minWidth) << rule.name;
        EXPECT_LE(width, rule.maxWidth) << rule.name;
        EXPECT_GE(height, rule.minHeight) << rule.name;
        EXPECT_LE(height, rule.maxHeight) << rule.name;
        for (const CPolylineObject& poly : shape->mPolylines) {
            EXPECT_GE(poly.mVertices.size(), 2u) << rule.name;
        }
    }
}

TEST_F(ShapesFileTest, PlayersInTheirScoreColours)
{
    const CVectorShape* one = Find("player1");
    const CVectorShape* two = Find("player2");
    ASSERT_TRUE(one && two);
    EXPECT_GT(one->mColor[1], one->mColor[0]); // green
    EXPECT_GT(one->mColor[1], one->mColor[2]);
    EXPECT_GT(two->mColor[2], two->mColor[0]); // blue
    EXPECT_GT(two->mColor[2], two->mColor[1]);
}

TEST_F(ShapesFileTest, ShipsPointTowardMinusY)
{
    // The nose is the single lowest vertex, on the centre line.
    for (const char* name : {"player1", "player2"}) {
        const CVectorShape* ship = Find(name);
        ASSERT_NE(nullptr, ship);
        float bottom = ship->mBound.mVertices[0].y;
        int atBottom = 0;
        for (const CVector2& v : ship->mPolylines[0].mVertices) {
            if (v.y == bottom) {
                ++atBottom;
                EXPECT_NEAR(0.0f, v.x, 0.5f) << name;
            }
        }
        EXPECT_EQ(2, atBottom) << name << ": nose, and again as closing vertex";
    }
}

// The body of a ship, an enemy or the bait is one outline, closed by
// repeating its first vertex (the strip is drawn open).
TEST_F(ShapesFileTest, BodyOutlinesAreClosed)
{
    for (const SizeRule& rule : kRules) {
        const CVectorShape* shape = Find(rule.name);
        if (!shape || rule.name[0] == 'z' || shape->mPolylines.empty()) {
            continue;
        }
        const std::vector<CVector2>& body = shape->mPolylines[0].mVertices;
        ASSERT_GE(body.size(), 4u) << rule.name;
        EXPECT_EQ(body.front().x, body.back().x) << rule.name;
        EXPECT_EQ(body.front().y, body.back().y) << rule.name;
    }
}

// Every directive line is split at tabs into exactly the fields its
// keyword uses; a blank in place of a tab, an indented keyword or a
// malformed path piece would be dropped by the reader without a word.
TEST(ShapesFileTextTest, DirectivesUseTabsAndWholeFields)
{
    const std::map<std::string, std::size_t> fields = {
        {"OBJECT", 2}, {"ORIGIN", 3},  {"POLY", 1},    {"BOUND", 1},   {"SCALE", 2}, {"ROTATION", 2},
        {"COLOR", 5},  {"SVG", 2},     {"MIRRORX", 1}, {"MIRRORY", 1}, {"VERT", 3},  {"END", 1}};
    std::istringstream lines(ReadWhole(ShippedFile()));
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (line.empty() || line[0] == '#') {
            continue;
        }
        EXPECT_EQ(std::string::npos, line.find(' ')) << "line " << number << ": " << line;
        std::vector<std::string> tokens;
        CStringUtil().Split(line, tokens, '\t');
        std::map<std::string, std::size_t>::const_iterator it = fields.find(tokens[0]);
        ASSERT_NE(fields.end(), it) << "line " << number << ": " << line;
        EXPECT_EQ(it->second, tokens.size()) << "line " << number << ": " << line;
        if (tokens[0] == "SVG" && tokens.size() > 1) {
            std::vector<std::string> pieces;
            CStringUtil().Split(tokens[1], pieces, 'L');
            for (const std::string& piece : pieces) {
                std::vector<std::string> parts;
                EXPECT_EQ(2, CStringUtil().Split(piece, parts, ',')) << "line " << number << ": " << piece;
            }
        }
    }
}

// Text rules the reader cannot see: a COLOR line in every object, and a
// line feed after the last line (a last line without one is not read).
TEST(ShapesFileTextTest, ColorInEveryObjectAndFinalLineFeed)
{
    std::string text = ReadWhole(ShippedFile());
    ASSERT_FALSE(text.empty());
    EXPECT_EQ('\n', text.back());
    std::istringstream lines(text);
    std::string line;
    std::string object;
    bool colored = true;
    int objects = 0;
    while (std::getline(lines, line)) {
        if (line.compare(0, 7, "OBJECT\t") == 0) {
            EXPECT_TRUE(colored) << object << " has no COLOR line";
            object = line.substr(7);
            colored = false;
            ++objects;
        } else if (line.compare(0, 6, "COLOR\t") == 0) {
            colored = true;
        }
    }
    EXPECT_TRUE(colored) << object << " has no COLOR line";
    EXPECT_EQ(17, objects);
}

} // namespace
