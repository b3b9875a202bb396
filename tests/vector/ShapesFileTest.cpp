#include "TempDir.h"

#include "app/AppGlobals.h"
#include "support/CStringUtil.h"
#include "vector/CBoundingObject.h"
#include "vector/CShapeReader.h"
#include "vector/CTransform2d.h"

#include <gtest/gtest.h>

#include <cmath>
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

// How a shape shows the way it goes. The game moves a unit, and fires its
// shots, along (sin a, -cos a) of its heading a.
enum Facing {
    FACING_FORWARD, // points ahead, bulk behind, the same on both sides
    FACING_NONE,    // the same after a quarter turn: no front to show
    FACING_UPRIGHT, // a score digit, always drawn unturned
};

// Seven-segment letters (a top, then clockwise, g the middle bar), and the
// flag at the top left of the one.
const int SEG_A = 1;
const int SEG_B = 2;
const int SEG_C = 4;
const int SEG_D = 8;
const int SEG_E = 16;
const int SEG_F = 32;
const int SEG_G = 64;
const int SEG_FLAG = 128;

struct FacingRule {
    const char* name;
    Facing facing;
    int muzzle;   // polyline whose front end the shot leaves from; -1 none
    int segments; // digits: the segments drawn
};

const FacingRule kFacings[] = {
    {"player1", FACING_FORWARD, 0, 0},
    {"player2", FACING_FORWARD, 0, 0},
    {"enemy1", FACING_FORWARD, -1, 0},
    {"enemy2", FACING_NONE, -1, 0},
    {"enemy3", FACING_FORWARD, 1, 0},
    {"enemy4", FACING_FORWARD, -1, 0},
    {"bait", FACING_NONE, -1, 0},
    {"z0", FACING_UPRIGHT, -1, SEG_A | SEG_B | SEG_C | SEG_D | SEG_E | SEG_F},
    {"z1", FACING_UPRIGHT, -1, SEG_D | SEG_FLAG},
    {"z2", FACING_UPRIGHT, -1, SEG_A | SEG_B | SEG_G | SEG_E | SEG_D},
    {"z3", FACING_UPRIGHT, -1, SEG_A | SEG_B | SEG_G | SEG_C | SEG_D},
    {"z4", FACING_UPRIGHT, -1, SEG_F | SEG_G | SEG_B | SEG_C},
    {"z5", FACING_UPRIGHT, -1, SEG_A | SEG_F | SEG_G | SEG_C | SEG_D},
    {"z6", FACING_UPRIGHT, -1, SEG_A | SEG_F | SEG_G | SEG_E | SEG_C | SEG_D},
    {"z7", FACING_UPRIGHT, -1, SEG_A | SEG_B | SEG_C},
    {"z8", FACING_UPRIGHT, -1, SEG_A | SEG_B | SEG_C | SEG_D | SEG_E | SEG_F | SEG_G},
    {"z9", FACING_UPRIGHT, -1, SEG_A | SEG_B | SEG_C | SEG_D | SEG_F | SEG_G},
};

// Where each segment is looked for, in fractions of the digit's box from
// its bottom left corner.
struct SegmentProbe {
    int segment;
    float fx;
    float fy;
};

const SegmentProbe kProbes[] = {
    {SEG_A, 0.5f, 1.0f},  {SEG_B, 1.0f, 0.75f}, {SEG_C, 1.0f, 0.25f},       {SEG_D, 0.5f, 0.0f},
    {SEG_E, 0.0f, 0.25f}, {SEG_F, 0.0f, 0.75f}, {SEG_G, 0.5f, 0.5f},        {SEG_FLAG, 0.375f, 0.9167f},
};

const float kHeadings[] = {0.0f, 45.0f, 90.0f, 200.0f, 270.0f};
const float kSameSpot = 0.01f;  // float error of a placed vertex
const float kBulkBehind = 1.0f; // pixels the body's centre trails at least
const float kOnLine = 0.5f;     // pixels from a line that still hit it

// A vertex in the frame of a unit at heading a: how far it lies ahead
// along (sin a, -cos a), and to which side.
struct Placed {
    float ahead;
    float side;
};

// Every vertex of poly as the game places a unit at heading a, seen from
// the unit's position.
std::vector<Placed> PlaceAt(const CPolylineObject& poly, float heading)
{
    CTransform2d t;
    t.mPosition = CVector2{400.0f, 300.0f};
    t.SetAngle(heading);
    CBoundingObject placer;
    placer.mVertices = poly.mVertices;
    placer.Transform(t);
    std::vector<Placed> placed;
    for (const CVector2& p : placer.mWorldPoints) {
        float dx = p.x - t.mPosition.x;
        float dy = p.y - t.mPosition.y;
        placed.push_back(Placed{dx * t.mSin - dy * t.mCos, dx * t.mCos + dy * t.mSin});
    }
    return placed;
}

bool HasVertexAt(const std::vector<Placed>& all, float ahead, float side)
{
    for (const Placed& p : all) {
        if (std::fabs(p.ahead - ahead) < kSameSpot && std::fabs(p.side - side) < kSameSpot) {
            return true;
        }
    }
    return false;
}

// How far ahead the centre of the area of a closed outline lies.
float CentreAhead(const std::vector<Placed>& outline)
{
    float area = 0.0f;
    float moment = 0.0f;
    for (size_t i = 0; i + 1 < outline.size(); i++) {
        const Placed& p = outline[i];
        const Placed& q = outline[i + 1];
        float cross = p.ahead * q.side - q.ahead * p.side;
        area += cross;
        moment += (p.ahead + q.ahead) * cross;
    }
    return area == 0.0f ? 0.0f : moment / (3.0f * area);
}

float DistanceToLine(const CVector2& p, const CVector2& a, const CVector2& b)
{
    float dx = b.x - a.x;
    float dy = b.y - a.y;
    float length2 = dx * dx + dy * dy;
    float u = length2 == 0.0f ? 0.0f : ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2;
    u = u < 0.0f ? 0.0f : (u > 1.0f ? 1.0f : u);
    return std::hypot(p.x - (a.x + u * dx), p.y - (a.y + u * dy));
}

bool DrawsThrough(const CVectorShape& shape, const CVector2& p)
{
    for (const CPolylineObject& poly : shape.mPolylines) {
        for (size_t i = 0; i + 1 < poly.mVertices.size(); i++) {
            if (DistanceToLine(p, poly.mVertices[i], poly.mVertices[i + 1]) < kOnLine) {
                return true;
            }
        }
    }
    return false;
}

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

// Ships and enemies fly nose first. At every heading the drawing is the
// same on both sides of the line the unit moves along, the centre of its
// body trails the unit's position (its points lead: nose, pincers, cannon,
// hooks), and a shooter's muzzle is the front of the drawing, on that
// line, so the shot leaves where the shape points. A shape without a front
// must look the same after a quarter turn.
TEST_F(ShapesFileTest, ShapesFaceTheWayTheyMove)
{
    EXPECT_EQ(mShapes.size(), sizeof(kFacings) / sizeof(kFacings[0]));
    for (const FacingRule& rule : kFacings) {
        const CVectorShape* shape = Find(rule.name);
        ASSERT_NE(nullptr, shape) << rule.name;
        ASSERT_FALSE(shape->mPolylines.empty()) << rule.name;
        if (rule.facing == FACING_UPRIGHT) {
            continue;
        }
        for (float heading : kHeadings) {
            SCOPED_TRACE(std::string(rule.name) + " at heading " + std::to_string(heading));
            std::vector<Placed> all;
            for (const CPolylineObject& poly : shape->mPolylines) {
                std::vector<Placed> placed = PlaceAt(poly, heading);
                all.insert(all.end(), placed.begin(), placed.end());
            }
            int unmatched = 0;
            for (const Placed& p : all) {
                bool matched = rule.facing == FACING_NONE ? HasVertexAt(all, -p.side, p.ahead)
                                                          : HasVertexAt(all, p.ahead, -p.side);
                unmatched += matched ? 0 : 1;
            }
            EXPECT_EQ(0, unmatched);
            if (rule.facing == FACING_NONE) {
                continue;
            }
            EXPECT_LE(CentreAhead(PlaceAt(shape->mPolylines[0], heading)), -kBulkBehind);
            if (rule.muzzle < 0) {
                continue;
            }
            ASSERT_LT(rule.muzzle, (int)shape->mPolylines.size());
            std::vector<Placed> muzzle = PlaceAt(shape->mPolylines[rule.muzzle], heading);
            float front = all[0].ahead;
            for (const Placed& p : all) {
                front = std::fmax(front, p.ahead);
            }
            float side = 0.0f;
            int atFront = 0;
            for (const Placed& p : muzzle) {
                if (std::fabs(p.ahead - front) < kSameSpot) {
                    side += p.side;
                    ++atFront;
                }
            }
            EXPECT_GT(front, 0.0f);
            EXPECT_GT(atFront, 0) << "the muzzle is not the front of the drawing";
            if (atFront > 0) {
                EXPECT_NEAR(0.0f, side / atFront, kSameSpot);
            }
        }
    }
}

// The digits are drawn unturned, so each must read upright: exactly its
// own segments drawn (a mirrored 2 reads as 5, an upside-down 7 has its
// bar at the bottom, a mirrored 1 has its flag on the right).
TEST_F(ShapesFileTest, DigitsReadUpright)
{
    for (const FacingRule& rule : kFacings) {
        if (rule.facing != FACING_UPRIGHT) {
            continue;
        }
        const CVectorShape* shape = Find(rule.name);
        ASSERT_NE(nullptr, shape) << rule.name;
        const CVector2& low = shape->mBound.mVertices[0];
        const CVector2& high = shape->mBound.mVertices[2];
        int drawn = 0;
        for (const SegmentProbe& probe : kProbes) {
            CVector2 p = {low.x + probe.fx * (high.x - low.x), low.y + probe.fy * (high.y - low.y)};
            drawn |= DrawsThrough(*shape, p) ? probe.segment : 0;
        }
        EXPECT_EQ(rule.segments, drawn) << rule.name;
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
