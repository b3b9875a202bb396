/*
 * Draws explosions, particles, shots and shared shapes in OpenGL feedback mode and checks the
 * primitives that come back along with the units' fields. Capture runs a draw call and parses the
 * token stream into FbPrim records, which Count tallies by kind, so geometry, colour and alpha are
 * compared as numbers instead of pixels. The tests share one GlContext made for the whole suite,
 * while SetUp resets the scale and the random seed for each test. Many checks rely on the order in
 * which primitives are sent, since a record is matched to its ray, spark or fragment by index.
 */
#include "GlContext.h"

#include "app/AppGlobals.h"
#include "game/CExplosion.h"
#include "game/CGameWorld.h"
#include "game/CParticleExplosion.h"
#include "game/CPlayerUnit.h"
#include "game/CVectorShot.h"
#include "game/CVectorUnit.h"
#include "platform/PlatformRandom.h"
#include "support/CRandom.h"
#include "vector/CPolylineObject.h"
#include "vector/CVectorShape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

const int kWidth = 800;
const int kHeight = 600;

// What one primitive sent through the GL feedback buffer looked like, in
// window coordinates (one unit per pixel here).
struct FbVertex {
    // Depth is delivered by the buffer too but is dropped here.
    float x, y, r, g, b, a;
};
struct FbPrim {
    enum { POINT, LINE, POLYGON } kind;
    std::vector<FbVertex> v;
};

class UnitsGl : public ::testing::Test
{
protected:
    // Created once for the suite, so GL state such as the point size carries over from one test to
    // the next.
    static void SetUpTestSuite() { sGl = new GlContext(kWidth, kHeight); }
    static void TearDownTestSuite()
    {
        delete sGl;
        sGl = nullptr;
    }
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running without a usable context.
        ASSERT_TRUE(sGl->Ok()) << SDL_GetError();
        sGl->Pixels2D();
        mOldScale = gScale;
        gScale = 1.0f;
        PlatformSeedRand(3);
    }
    void TearDown() override { gScale = mOldScale; }

    // Runs draw in feedback mode and returns the primitives it sent.
    static std::vector<FbPrim> Capture(const std::function<void()>& draw)
    {
        static std::vector<GLfloat> buffer(1 << 20);
        // The buffer has to be set before feedback mode is entered; GL reports an error otherwise.
        glFeedbackBuffer((GLsizei)buffer.size(), GL_3D_COLOR, buffer.data());
        glRenderMode(GL_FEEDBACK);
        draw();
        // Leaving feedback mode returns the number of values written, or a negative number on
        // overflow. In that case the loop below does not run and the result is empty.
        int n = glRenderMode(GL_RENDER);
        EXPECT_GE(n, 0) << "feedback buffer overflow";
        std::vector<FbPrim> prims;
        int i = 0;
        auto vertex = [&]() {
            // GL_3D_COLOR writes seven values per vertex: x, y, z, r, g, b, a. Index i + 2 is the
            // depth that is skipped.
            FbVertex v = {buffer[i], buffer[i + 1], buffer[i + 3], buffer[i + 4], buffer[i + 5], buffer[i + 6]};
            i += 7;
            return v;
        };
        while (i < n) {
            int token = (int)buffer[i++];
            FbPrim prim;
            if (token == GL_POINT_TOKEN) {
                prim.kind = FbPrim::POINT;
                prim.v.push_back(vertex());
            } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
                // GL uses the reset token for a line that restarts the stipple pattern; its data
                // has the same layout.
                prim.kind = FbPrim::LINE;
                prim.v.push_back(vertex());
                prim.v.push_back(vertex());
            } else if (token == GL_POLYGON_TOKEN) {
                prim.kind = FbPrim::POLYGON;
                // Only polygons carry a vertex count ahead of their vertices.
                int count = (int)buffer[i++];
                for (int k = 0; k < count; k++) {
                    prim.v.push_back(vertex());
                }
            } else if (token == GL_PASS_THROUGH_TOKEN) {
                // A pass-through token is followed by a single value and draws nothing.
                i++;
                continue;
            } else {
                // The length of an unknown record is not known, so the parser cannot find the next
                // token and has to stop.
                ADD_FAILURE() << "unexpected feedback token " << token;
                break;
            }
            prims.push_back(prim);
        }
        return prims;
    }

    static int Count(const std::vector<FbPrim>& prims, int kind)
    {
        int n = 0;
        for (const FbPrim& p : prims) {
            // The comparison counts as 1 or 0.
            n += p.kind == kind;
        }
        return n;
    }

    static GlContext* sGl;
    float mOldScale;
};

GlContext* UnitsGl::sGl = nullptr;

float Length(const CVector2& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// A closed square of half-size h, centred.
void MakeSquare(CVectorShape& shape, float h)
{
    CPolylineObject poly;
    poly.AddPoint(-h, -h);
    poly.AddPoint(h, -h);
    poly.AddPoint(h, h);
    poly.AddPoint(-h, h);
    // Repeating the first point closes the outline, so the square draws 4 lines but 5 points.
    poly.AddPoint(-h, -h);
    shape.AddPolyline(poly);
    shape.Normalize();
}

} // namespace

// Rays: 40 to 50, each 100 to 200 long with its truncated length kept, in
// whole tenths of a degree drawn straight from the generator.
TEST_F(UnitsGl, RayLayout)
{
    // Makes the first two draws by hand, then reseeds and lets Init repeat them. Init must
    // therefore draw the ray count first and the first ray's angle next; another draw in between
    // would break the match.
    PlatformSeedRand(99);
    CRandom random;
    int count = (int)random.GetFloat(40.0f, 50.0f);
    // The remainder gives 0 to 3599, hence angles from 0.0 to 359.9 degrees.
    float firstAngle = (float)(PlatformRand() % 3600) / 10.0f;

    PlatformSeedRand(99);
    CExplosion ex;
    ex.Init(400.0f, 300.0f);
    EXPECT_EQ(ex.mCount, count);
    EXPECT_EQ(ex.mTransform.mPivot.x, 400.0f);
    EXPECT_EQ(ex.mTransform.mPivot.y, 300.0f);
    ASSERT_GE(ex.mCount, 40);
    ASSERT_LE(ex.mCount, 50);
    for (int i = 0; i < ex.mCount; i++) {
        float len = Length(ex.mDirs[i]);
        EXPECT_GE(len, 100.0f - 1e-3f);
        EXPECT_LE(len, 200.0f + 1e-3f);
        // The stored length has lost its fraction, so the real one lies between it and the next
        // whole number: 137.6 is stored as 137 and is 0.1 away from 137.5.
        EXPECT_NEAR(len, ex.mLengths[i] + 0.5f, 0.5f + 1e-3f);
        double tenths = std::atan2(ex.mDirs[i].y, ex.mDirs[i].x) * 57.29577951 * 10.0;
        // atan2 returns -180 to 180 degrees, so the lower half is shifted to match angles counted
        // from 0 to 360.
        if (tenths < 0) {
            tenths += 3600.0;
        }
        EXPECT_NEAR(tenths, std::round(tenths), 0.05);
    }
    double first = std::atan2(ex.mDirs[0].y, ex.mDirs[0].x) * 57.29577951;
    if (first < 0) {
        first += 360.0;
    }
    EXPECT_NEAR(first, firstAngle, 1e-3);
}

// 17 draws with rays, longest in the ninth; the 18th draws none and marks
// the explosion dead; its points are gone with it.
TEST_F(UnitsGl, RayLife)
{
    CExplosion ex;
    ex.Init(400.0f, 300.0f);
    // Frozen before the first normal draw: no ray ends have been computed yet, so there is nothing
    // to show.
    EXPECT_EQ(Count(Capture([&]() { ex.Draw(1); }), FbPrim::LINE), 0);

    float best = 0.0f;
    int bestDraw = 0;
    float phase = 0.0f;
    for (int draw = 1; draw <= 17; draw++) {
        std::vector<FbPrim> prims = Capture([&]() { ex.Draw(0); });
        ASSERT_EQ(Count(prims, FbPrim::LINE), ex.mCount) << "draw " << draw;
        EXPECT_EQ(ex.mState, EUNITSTATE_NONE);
        // The ends follow the double-precision sine of the float phase.
        phase += 10.3f;
        // The ends are compared exactly below, so this must round as the explosion does: phase
        // summed in float, sine taken in double, result cut to float.
        float k = (float)std::sin(phase / 57.29577951);
        ASSERT_EQ((int)ex.mEnds.size(), ex.mCount);
        for (int i = 0; i < ex.mCount; i++) {
            EXPECT_EQ(ex.mEnds[i].x, 400.0f + ex.mDirs[i].x * k) << "draw " << draw << " ray " << i;
            EXPECT_EQ(ex.mEnds[i].y, 300.0f + ex.mDirs[i].y * k) << "draw " << draw << " ray " << i;
        }
        const FbPrim& ray = prims[0];
        EXPECT_NEAR(ray.v[0].x, 400.0f, 1e-3);
        EXPECT_NEAR(ray.v[0].y, 300.0f, 1e-3);
        EXPECT_NEAR(ray.v[0].a, 0.4f, 1e-3);
        EXPECT_NEAR(ray.v[0].b, 0.5f, 1e-3);
        float share = Length(CVector2{ray.v[1].x - 400.0f, ray.v[1].y - 300.0f}) / Length(ex.mDirs[0]);
        // Each draw adds 10.3 degrees. Draw 1 gives sin 10.3 = 0.179, draw 9 gives sin 92.7 =
        // 0.9989, the peak, and draw 17 gives sin 175.1 = 0.0854.
        float want = (float)std::sin(draw * 10.3 / 57.29577951);
        EXPECT_NEAR(share, want, 1e-3) << "draw " << draw;
        if (share > best) {
            best = share;
            bestDraw = draw;
        }
        if (draw == 1) {
            EXPECT_NEAR(share, 0.179f, 1e-3);
        }
        if (draw == 17) {
            EXPECT_NEAR(share, 0.0854f, 1e-3);
            std::vector<FbPrim> points = Capture([&]() { ex.DrawPoints(); });
            ASSERT_EQ(Count(points, FbPrim::POINT), ex.mCount);
            EXPECT_NEAR(points[0].v[0].x, ray.v[1].x, 1e-3);
            EXPECT_NEAR(points[0].v[0].a, 0.8f, 1e-3);
            // Frozen: the same ends again, the phase stays.
            float frozenPhase = ex.mPhase;
            std::vector<FbPrim> again = Capture([&]() { ex.Draw(1); });
            ASSERT_EQ(Count(again, FbPrim::LINE), ex.mCount);
            EXPECT_EQ(again[0].v[1].x, ray.v[1].x);
            EXPECT_EQ(ex.mPhase, frozenPhase);
        }
    }
    EXPECT_EQ(bestDraw, 9);
    EXPECT_NEAR(best, 0.9989f, 1e-3);

    // An 18th step would reach 185.4 degrees, past the half turn where the sine becomes negative.
    EXPECT_EQ(Count(Capture([&]() { ex.Draw(0); }), FbPrim::LINE), 0);
    EXPECT_EQ(ex.mState, EUNITSTATE_DEAD);
    EXPECT_EQ(Count(Capture([&]() { ex.DrawPoints(); }), FbPrim::POINT), 0);
}

// Spark and fragment counts are the count argument times one draw each.
TEST_F(UnitsGl, ParticleCounts)
{
    struct Case {
        int count;
        float scale;
    };
    const Case cases[] = {{5, 1.0f}, {1, 1.0f}, {1, 0.5f}, {5, 0.5f}};
    for (unsigned int seed = 1; seed <= 5; seed++) {
        for (const Case& c : cases) {
            gScale = c.scale;
            PlatformSeedRand(seed);
            CParticleExplosion ex;
            CVector2 velocity = {2.0f, -1.0f};
            ex.Init(400.0f, 300, c.count, nullptr, &velocity);
            // One random number is multiplied by the count, so the total divides evenly: a count
            // of 5 gives between 500 and 1275 sparks.
            EXPECT_EQ(ex.mSparkCount % c.count, 0);
            EXPECT_GE(ex.mSparkCount, 100 * c.count);
            EXPECT_LE(ex.mSparkCount, 255 * c.count);
            EXPECT_EQ(ex.mFragmentCount % c.count, 0);
            EXPECT_GE(ex.mFragmentCount, 10 * c.count);
            EXPECT_LE(ex.mFragmentCount, 20 * c.count);
            for (int i = 0; i < ex.mSparkCount; i++) {
                const CSpark& spark = ex.mSparks[i];
                EXPECT_EQ(spark.mPosition.x, 400.0f);
                EXPECT_EQ(spark.mPosition.y, 300.0f);
                EXPECT_GE(spark.mLife, 100);
                EXPECT_LE(spark.mLife, 200);
                // Removes the velocity handed to Init, (2, -1) times the scale, to leave the
                // spark's own part. At scale 0.5 that takes off (1, -0.5), and the rest may be at
                // most 5 long.
                CVector2 own = {spark.mVelocity.x - 2.0f * c.scale, spark.mVelocity.y + c.scale};
                EXPECT_LE(Length(own), 10.0f * c.scale + 1e-4f);
            }
            for (int i = 0; i < ex.mFragmentCount; i++) {
                const CFragment& fragment = ex.mFragments[i];
                // An address check: the fragments point into the explosion's colour array and hold
                // no copy.
                EXPECT_EQ(fragment.mColor, ex.mColor);
                EXPECT_GE(fragment.mSpin, -10.0f);
                EXPECT_LE(fragment.mSpin, 10.0f);
                for (const CVector2& corner : fragment.mVertices) {
                    // Corners may lie on either side of the centre, so only the size of each
                    // coordinate is bounded, 4 to 8 times the scale.
                    EXPECT_GE(std::fabs(corner.x), 4.0f * c.scale - 1e-5f);
                    EXPECT_LE(std::fabs(corner.x), 8.0f * c.scale + 1e-5f);
                    EXPECT_GE(std::fabs(corner.y), 4.0f * c.scale - 1e-5f);
                    EXPECT_LE(std::fabs(corner.y), 8.0f * c.scale + 1e-5f);
                }
            }
            // With no colour passed, the explosion falls back to grey.
            EXPECT_FLOAT_EQ(ex.mColor[0], 0.7f);
            EXPECT_FLOAT_EQ(ex.mColor[1], 0.7f);
            EXPECT_FLOAT_EQ(ex.mColor[2], 0.7f);
        }
    }

    CParticleExplosion none;
    CVector2 still = {0.0f, 0.0f};
    // A count of zero is allowed: no parts are made, and the very first Update draws nothing and
    // reports the end.
    none.Init(10.0f, 10, 0, nullptr, &still);
    EXPECT_EQ(none.mSparkCount, 0);
    EXPECT_EQ(none.mFragmentCount, 0);
    bool alive = true;
    EXPECT_TRUE(Capture([&]() { alive = none.Update(); }).empty());
    EXPECT_FALSE(alive);

    const float red[3] = {1.0f, 0.0f, 0.0f};
    CParticleExplosion colored;
    colored.Init(10.0f, 10, 1, red, &still);
    EXPECT_EQ(colored.mColor[0], 1.0f);
    EXPECT_EQ(colored.mColor[1], 0.0f);
    EXPECT_EQ(colored.mColor[2], 0.0f);

    // The destructor has to cope with an object that Init never filled.
    CParticleExplosion never; // destroyed before Init
}

// Everything fades to the end: the explosion reports life as long as its
// longest-lived part and then, once, nothing.
TEST_F(UnitsGl, ParticleFade)
{
    CParticleExplosion ex;
    CVector2 velocity = {0.0f, 0.0f};
    ex.Init(400.0f, 300, 1, nullptr, &velocity);
    int longest = 0;
    for (int i = 0; i < ex.mSparkCount; i++) {
        longest = std::max(longest, ex.mSparks[i].mLife);
    }
    for (int i = 0; i < ex.mFragmentCount; i++) {
        longest = std::max(longest, ex.mFragments[i].mLife);
    }

    // The first update draws every spark at its own fading alpha.
    std::vector<FbPrim> first = Capture([&]() { ex.Update(); });
    ASSERT_EQ(Count(first, FbPrim::POINT), ex.mSparkCount);
    // A fragment is a triangle outline, hence three lines.
    EXPECT_EQ(Count(first, FbPrim::LINE), 3 * ex.mFragmentCount);
    for (int i = 0; i < ex.mSparkCount; i++) {
        // The life is read after Update, and the alpha matches that value: life is lowered first
        // and drawn second, so a spark starting at 150 shows at 149 / 256.
        EXPECT_NEAR(first[i].v[0].a, ex.mSparks[i].mLife / 256.0f, 1e-5);
        EXPECT_NEAR(first[i].v[0].r, 0.8f, 1e-5);
    }

    // Starts at 1 because the captured call above was already the first update.
    int updates = 1;
    while (ex.Update()) {
        updates++;
        // Ends the loop if Update never returns false.
        ASSERT_LE(updates, 201);
    }
    // A part with life n keeps Update true for n calls; call n + 1 returns false.
    EXPECT_EQ(updates, longest);
    EXPECT_TRUE(Capture([&]() { EXPECT_FALSE(ex.Update()); }).empty());
}

// A spark with life 1 is drawn once at alpha 0 and counts as alive.
TEST_F(UnitsGl, LastSparkFrame)
{
    CParticleExplosion ex;
    CVector2 velocity = {0.0f, 0.0f};
    ex.Init(400.0f, 300, 1, nullptr, &velocity);
    for (int i = 0; i < ex.mSparkCount; i++) {
        ex.mSparks[i].mLife = 1;
    }
    for (int i = 0; i < ex.mFragmentCount; i++) {
        // Fragments with no life left are neither drawn nor counted as alive, so the sparks alone
        // decide the result.
        ex.mFragments[i].mLife = 0;
    }
    bool alive = false;
    std::vector<FbPrim> prims = Capture([&]() { alive = ex.Update(); });
    EXPECT_TRUE(alive);
    ASSERT_EQ(Count(prims, FbPrim::POINT), ex.mSparkCount);
    for (const FbPrim& p : prims) {
        EXPECT_EQ(p.v[0].a, 0.0f);
    }
    prims = Capture([&]() { alive = ex.Update(); });
    EXPECT_FALSE(alive);
    EXPECT_TRUE(prims.empty());
}

// All fragments share one colour array, but each is drawn with the alpha of
// its own life; the fragment then moves, slows, turns and its spin decays.
TEST_F(UnitsGl, EachFragmentHasItsOwnAlpha)
{
    const float green[3] = {0.0f, 1.0f, 0.0f};
    CParticleExplosion ex;
    CVector2 velocity = {1.0f, 0.0f};
    ex.Init(400.0f, 300, 1, green, &velocity);
    for (int i = 0; i < ex.mSparkCount; i++) {
        ex.mSparks[i].mLife = 0;
    }
    // The lives drop by one before drawing, giving alphas of 10, 128 and 50 over 256. They differ
    // and are not sorted, so an alpha left over from a neighbour would show.
    const int lives[3] = {11, 129, 51};
    for (int i = 0; i < ex.mFragmentCount; i++) {
        ex.mFragments[i].mLife = i < 3 ? lives[i] : 0;
    }
    // A copy taken before Update, as the fragment is changed in place.
    CFragment before = ex.mFragments[1];

    std::vector<FbPrim> prims = Capture([&]() { ex.Update(); });
    ASSERT_EQ(Count(prims, FbPrim::LINE), 9);
    EXPECT_EQ(Count(prims, FbPrim::POINT), 0);
    for (int f = 0; f < 3; f++) {
        for (int k = 0; k < 3; k++) {
            // Fragments are drawn in array order with three lines each, so fragment f starts at
            // index 3 * f.
            const FbVertex& v = prims[3 * f + k].v[0];
            EXPECT_NEAR(v.a, (lives[f] - 1) / 256.0f, 1e-5) << "fragment " << f;
            EXPECT_NEAR(v.g, 1.0f, 1e-5);
            EXPECT_NEAR(v.r, 0.0f, 1e-5);
        }
    }
    // The shared array's alpha is rewritten for each fragment drawn and keeps the last one, from
    // life 51. The fragments without life do not touch it.
    EXPECT_NEAR(ex.mColor[3], 50 / 256.0f, 1e-6);

    const CFragment& after = ex.mFragments[1];
    // Position and angle advance by the old velocity and spin; these are reduced only afterwards.
    EXPECT_FLOAT_EQ(after.mPosition.x, before.mPosition.x + before.mVelocity.x);
    EXPECT_FLOAT_EQ(after.mVelocity.x, before.mVelocity.x * 0.98f);
    EXPECT_FLOAT_EQ(after.mAngle, before.mAngle + before.mSpin);
    // The product is formed in double and then rounded to float.
    EXPECT_FLOAT_EQ(after.mSpin, (float)(before.mSpin * 0.985));
}

// The shot's glow: a fan from the half-transparent centre to transparent
// corners, turned by the spin angle before this draw's step, of a random
// size each draw, and a white centre point.
TEST_F(UnitsGl, ShotGlow)
{
    struct Case {
        float scale;
    };
    const Case cases[] = {{1.0f}, {0.5f}};
    for (const Case& c : cases) {
        gScale = c.scale;
        CVectorShot shot;
        shot.SetPosition(400.0f, 300.0f);
        shot.SetColor(1.0f, 0.0f, 0.0f, 1.0f);
        std::vector<float> sizes;
        // At 5 degrees a draw, 72 draws make a full turn and the 73rd shows the wrap: the angle is
        // allowed to stand at 360 and becomes 5, not 365.
        for (int draw = 1; draw <= 73; draw++) {
            std::vector<FbPrim> prims = Capture([&]() { shot.Draw(0); });
            // Feedback splits the fan into four triangles, followed by the centre point at index
            // 4. In each triangle tested, vertex 0 is the centre and vertex 1 a corner.
            ASSERT_EQ(Count(prims, FbPrim::POLYGON), 4);
            ASSERT_EQ(Count(prims, FbPrim::POINT), 1);
            const FbPrim& fan = prims[0];
            EXPECT_NEAR(fan.v[0].x, 400.0f, 1e-3);
            EXPECT_NEAR(fan.v[0].a, 0.5f, 1e-5);
            EXPECT_NEAR(fan.v[0].r, 1.0f, 1e-5);
            EXPECT_NEAR(fan.v[0].g, 0.0f, 1e-5);
            EXPECT_NEAR(fan.v[1].a, 0.0f, 1e-5);
            float dx = fan.v[1].x - 400.0f;
            float dy = fan.v[1].y - 300.0f;
            // A corner of a square with half-size h lies h times the square root of 2 from the
            // centre. Dividing by that root gives h at any spin angle.
            float half = std::sqrt(dx * dx + dy * dy) / std::sqrt(2.0f);
            EXPECT_GE(half, 4.0f * c.scale - 1e-3f);
            EXPECT_LE(half, 8.0f * c.scale + 1e-3f);
            sizes.push_back(half);
            if (draw == 1) {
                // Not yet turned: the corner (-1, -1) stays on the diagonal.
                EXPECT_NEAR(dx, dy, 1e-3);
                // The angle is stepped after the glow is drawn, which is why the first glow is
                // still unturned.
                EXPECT_EQ(shot.mTransform.mAngle, 5.0f);
            }
            if (draw == 72) {
                EXPECT_EQ(shot.mTransform.mAngle, 360.0f);
            }
            const FbPrim& point = prims[4];
            EXPECT_EQ(point.kind, FbPrim::POINT);
            EXPECT_NEAR(point.v[0].a, 1.0f, 1e-5);
            EXPECT_NEAR(point.v[0].g, 1.0f, 1e-5);
            // The half and zero alphas of the fan must not end up in the shot's own colour.
            EXPECT_EQ(shot.mColor[3], 1.0f);
        }
        EXPECT_EQ(shot.mTransform.mAngle, 5.0f);
        EXPECT_GT(std::fabs(sizes[0] - sizes[1]), 1e-3f);
        float smallest = *std::min_element(sizes.begin(), sizes.end());
        float largest = *std::max_element(sizes.begin(), sizes.end());
        // The sizes span 4 to 8 times the scale; 73 random draws should cover more than half of
        // that range.
        EXPECT_GT(largest - smallest, 2.0f * c.scale);
        GLfloat pointSize = 0.0f;
        // Reads the point size the last draw left set in GL, which must follow the scale.
        glGetFloatv(GL_POINT_SIZE, &pointSize);
        EXPECT_FLOAT_EQ(pointSize, 2.0f * c.scale);
    }
}

// Units share a shape: its hit polygon answers for the unit drawn last, and
// a colour set through one unit shows on every unit with that shape.
TEST_F(UnitsGl, SharedShape)
{
    CVectorShape shape;
    MakeSquare(shape, 10.0f);
    CVectorUnit a;
    CVectorUnit b;
    a.mShape = &shape;
    b.mShape = &shape;
    a.SetPosition(100.0f, 100.0f);
    b.SetPosition(300.0f, 300.0f);
    // Before the first draw the shape has no hit polygon, so no point is inside.
    EXPECT_FALSE(a.IsInside(100.0f, 100.0f));
    EXPECT_TRUE(Capture([&]() { a.Draw(0); }).empty()); // first draw only builds the lists
    EXPECT_TRUE(a.IsInside(100.0f, 100.0f));
    // Drawing b moves the one hit polygon to (300, 300), so a now answers for b's place.
    b.Draw(0);
    EXPECT_FALSE(a.IsInside(100.0f, 100.0f));
    EXPECT_TRUE(a.IsInside(300.0f, 300.0f));
    EXPECT_TRUE(Capture([&]() { b.DrawPoints(); }).empty());

    static const float yellow[4] = {1.0f, 1.0f, 0.2f, 1.0f};
    a.SetShapeColor(yellow, 0.25f);
    // Set through a and drawn through b, which shows that the colour belongs to the shape.
    std::vector<FbPrim> prims = Capture([&]() { b.Draw(0); });
    ASSERT_EQ(Count(prims, FbPrim::LINE), 4);
    ASSERT_EQ(Count(prims, FbPrim::POINT), 5);
    for (const FbPrim& p : prims) {
        EXPECT_NEAR(p.v[0].b, 0.2f, 1e-5);
        // The separate alpha of 0.25 applies to the points only; the lines keep the alpha of the
        // colour, 1.0.
        EXPECT_NEAR(p.v[0].a, p.kind == FbPrim::LINE ? 1.0f : 0.25f, 1e-5);
        EXPECT_NEAR(p.v[0].x, 300.0f, 10.0f + 1e-3f);
    }

    // Collides is one-way: a small unit inside a's square.
    CVectorShape small;
    MakeSquare(small, 2.0f);
    CVectorUnit c;
    c.mShape = &small;
    c.SetPosition(100.0f, 100.0f);
    c.Draw(0);
    // Drawn twice because the first draw of a new shape only builds its lists.
    c.Draw(0);
    // b was the last to draw with the shared shape, so a must draw again to bring the hit polygon
    // back to (100, 100).
    a.Draw(0);
    // Both are centred at (100, 100). The small square's corners, 2 out, lie inside a's, while a's
    // corners, 10 out, lie outside the small one.
    EXPECT_TRUE(a.Collides(c));
    EXPECT_FALSE(c.Collides(a));
}

// A ship waiting to come back draws nothing.
TEST_F(UnitsGl, RespawningShipIsHidden)
{
    CVectorShape shape;
    MakeSquare(shape, 10.0f);
    CPlayerUnit ship;
    ship.mShape = &shape;
    ship.SetPosition(400.0f, 300.0f);
    // Builds the lists first; otherwise the empty capture below would prove nothing about the
    // counter.
    ship.Draw(0);
    ship.mRespawnCounter = 5;
    EXPECT_TRUE(Capture([&]() { ship.Draw(0); }).empty());
    ship.mRespawnCounter = 0;
    // With the counter back at 0 the four sides of the square appear again.
    EXPECT_EQ(Count(Capture([&]() { ship.Draw(0); }), FbPrim::LINE), 4);
}
