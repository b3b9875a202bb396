#include "UnitTestWorld.h"

#include "game/CParticleExplosion.h"

#include <cmath>

namespace {

const double kDeg = 57.29577951;

struct Burst {
    double angle; // radians
    float speed;
};

Burst DrawBurst(CRandom& random)
{
    Burst burst;
    burst.angle = random.GetFloat(0.0f, 360.0f) / kDeg;
    burst.speed = random.GetFloat(0.0f, 10.0f) * gScale;
    return burst;
}

float DrawCorner(CRandom& random)
{
    float size = random.GetFloat(4.0f, 8.0f);
    bool negative = random.GetInt(0, 1) == 1;
    return (negative ? -size : size) * gScale;
}

} // namespace

// The first spark and the first fragment, worked out from the generator in
// the order the explosion draws: the counts, every spark's direction, speed
// and life, then per fragment direction, speed, angle, life, spin and the
// corners' size and side. Both start at the centre and carry the unit's
// velocity.
TEST_F(UnitTest, ParticleExplosionDraws)
{
    gScale = 0.5f;
    const CVector2 carried = {3.0f, -2.0f};
    PlatformSeedRand(41);
    CRandom random;
    int sparks = random.GetInt(100, 255);
    Burst spark = DrawBurst(random);
    int sparkLife = random.GetInt(100, 200);
    for (int i = 1; i < sparks; i++) {
        DrawBurst(random);
        random.GetInt(100, 200);
    }
    int fragments = random.GetInt(10, 20);
    Burst fragment = DrawBurst(random);
    float angle = random.GetFloat(0.0f, 360.0f);
    int fragmentLife = random.GetInt(100, 200);
    float spin = random.GetFloat(0.0f, 20.0f) - 10.0f;
    CVector2 corners[3];
    for (CVector2& corner : corners) {
        corner.x = DrawCorner(random);
        corner.y = DrawCorner(random);
    }

    PlatformSeedRand(41);
    CParticleExplosion ex;
    ex.Init(250.0f, 180, 1, nullptr, &carried);
    ASSERT_EQ(ex.mSparkCount, sparks);
    ASSERT_EQ(ex.mFragmentCount, fragments);

    const CSpark& s = ex.mSparks[0];
    EXPECT_EQ(s.mPosition.x, 250.0f);
    EXPECT_EQ(s.mPosition.y, 180.0f);
    EXPECT_NEAR(s.mVelocity.x, std::cos(spark.angle) * spark.speed + 1.5, 1e-4);
    EXPECT_NEAR(s.mVelocity.y, std::sin(spark.angle) * spark.speed - 1.0, 1e-4);
    EXPECT_EQ(s.mLife, sparkLife);

    const CFragment& f = ex.mFragments[0];
    EXPECT_EQ(f.mPosition.x, 250.0f);
    EXPECT_EQ(f.mPosition.y, 180.0f);
    EXPECT_NEAR(f.mVelocity.x, std::cos(fragment.angle) * fragment.speed + 1.5, 1e-4);
    EXPECT_NEAR(f.mVelocity.y, std::sin(fragment.angle) * fragment.speed - 1.0, 1e-4);
    EXPECT_EQ(f.mAngle, angle);
    EXPECT_EQ(f.mLife, fragmentLife);
    EXPECT_EQ(f.mSpin, spin);
    EXPECT_EQ(f.mColor, ex.mColor);
    for (int k = 0; k < 3; k++) {
        EXPECT_EQ(f.mVertices[k].x, corners[k].x) << "corner " << k;
        EXPECT_EQ(f.mVertices[k].y, corners[k].y) << "corner " << k;
    }
}
