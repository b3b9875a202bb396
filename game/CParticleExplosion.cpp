/*
 * Runs a cloud of point sparks and spinning outline triangles that slow down and fade. Init
 * allocates both arrays and gives each particle a random burst plus a shared carried velocity.
 * Update is then called once per frame: it ages, draws and moves what still lives, and its result
 * tells the owner when the cloud may be deleted.
 */
#include "game/CParticleExplosion.h"

#include "app/AppGlobals.h"
#include "support/CRandom.h"

#include <GL/gl.h>
#include <cmath>
#include <cstddef>

static const double kDegreesPerRadian = 57.29577951;
static const float kLifeScale = 256.0f;
static const float kDrag = 0.98f;
static const double kSpinDecay = 0.985;
static const float kGrey = 0.7f;

CParticleExplosion::CParticleExplosion()
    : mSparks(NULL), mFragments(NULL), mSparkCount(0), mFragmentCount(0)
{
    mColor[0] = kGrey;
    mColor[1] = kGrey;
    mColor[2] = kGrey;
    mColor[3] = 1.0f;
}

CParticleExplosion::~CParticleExplosion()
{
    delete[] mSparks;
    delete[] mFragments;
    mSparks = NULL;
    mFragments = NULL;
    mSparkCount = 0;
    mFragmentCount = 0;
}

// A random direction and speed: (cos a, sin a) times up to 10 x gScale.
static CVector2 RandomBurst(CRandom& random)
{
    float a = random.GetFloat(0.0f, 360.0f);
    float v = random.GetFloat(0.0f, 10.0f) * gScale;
    double radians = a / kDegreesPerRadian;
    return CVector2{(float)(std::cos(radians) * v), (float)(std::sin(radians) * v)};
}

// 4 to 8 x gScale, on either side.
static float RandomCorner(CRandom& random)
{
    float c = random.GetFloat(4.0f, 8.0f);
    if (random.GetInt(0, 1) == 1) {
        c = -c;
    }
    return c * gScale;
}

void CParticleExplosion::Init(float x, int y, int count, const float* rgb, const CVector2* velocity)
{
    delete[] mSparks;
    delete[] mFragments;
    // A negative count would give a negative array size; zero gives empty arrays, and the first
    // Update then returns false.
    if (count < 0) {
        count = 0;
    }
    CRandom random;
    float s = gScale;
    // The given velocity is unscaled, while RandomBurst already includes gScale, so it is scaled
    // here before the two are added.
    CVector2 carried = {velocity->x * s, velocity->y * s};

    mSparkCount = count * random.GetInt(100, 255);
    mSparks = new CSpark[mSparkCount];
    for (int i = 0; i < mSparkCount; i++) {
        CSpark& spark = mSparks[i];
        CVector2 burst = RandomBurst(random);
        spark.mPosition = CVector2{x, (float)y};
        spark.mVelocity = burst;
        spark.mLife = random.GetInt(100, 200);
        spark.mVelocity += carried;
    }

    mFragmentCount = count * random.GetInt(10, 20);
    mFragments = new CFragment[mFragmentCount];
    for (int i = 0; i < mFragmentCount; i++) {
        mFragments[i].mColor = NULL;
    }

    mColor[0] = rgb ? rgb[0] : kGrey;
    mColor[1] = rgb ? rgb[1] : kGrey;
    mColor[2] = rgb ? rgb[2] : kGrey;
    mColor[3] = 1.0f;

    for (int i = 0; i < mFragmentCount; i++) {
        CFragment& fragment = mFragments[i];
        CVector2 burst = RandomBurst(random);
        fragment.mPosition = CVector2{x, (float)y};
        fragment.mVelocity = CVector2{burst.x + carried.x, burst.y + carried.y};
        fragment.mAngle = random.GetFloat(0.0f, 360.0f);
        fragment.mLife = random.GetInt(100, 200);
        fragment.mSpin = random.GetFloat(0.0f, 20.0f) - 10.0f;
        // Every fragment points at the one colour of this explosion, which is why DrawFragment has
        // to rewrite the alpha before each triangle.
        fragment.mColor = mColor;
        for (CVector2& corner : fragment.mVertices) {
            corner.x = RandomCorner(random);
            corner.y = RandomCorner(random);
        }
    }
}

bool CParticleExplosion::Update()
{
    bool alive = false;
    // Sparks share a single glBegin/glEnd pair, so DrawSpark may issue only vertex data. Fragments
    // need matrix calls, which OpenGL forbids inside such a pair, and therefore wait for the
    // second loop.
    glBegin(GL_POINTS);
    for (int i = 0; i < mSparkCount; i++) {
        if (mSparks[i].mLife > 0) {
            mSparks[i].mLife -= 1;
            DrawSpark(mSparks[i]);
            alive = true;
        }
    }
    glEnd();
    for (int i = 0; i < mFragmentCount; i++) {
        if (mFragments[i].mLife > 0) {
            mFragments[i].mLife -= 1;
            DrawFragment(mFragments[i]);
            alive = true;
        }
    }
    return alive;
}

void CParticleExplosion::DrawSpark(CSpark& spark)
{
    // Life has already been lowered by Update: a spark starting at 200 is first drawn with alpha
    // 199/256, about 0.78, and last with 0.
    glColor4f(0.8f, 0.9f, 0.3f, spark.mLife / kLifeScale);
    glVertex2f(spark.mPosition.x, spark.mPosition.y);
    spark.mPosition += spark.mVelocity;
    // Drag bounds the flight: the steps shrink by 2 percent each, so their sum stays below 50
    // times the first step.
    spark.mVelocity *= kDrag;
}

void CParticleExplosion::DrawFragment(CFragment& fragment)
{
    if (fragment.mColor) {
        fragment.mColor[3] = fragment.mLife / kLifeScale;
        glColor4fv(fragment.mColor);
    }
    glPushMatrix();
    // OpenGL applies the later call to the corners first, so the triangle turns about its own
    // centre and is then moved into place.
    glTranslatef(fragment.mPosition.x, fragment.mPosition.y, 0.0f);
    glRotatef(fragment.mAngle, 0.0f, 0.0f, 1.0f);
    fragment.mAngle += fragment.mSpin;
    glBegin(GL_LINE_LOOP);
    for (const CVector2& corner : fragment.mVertices) {
        glVertex2f(corner.x, corner.y);
    }
    glEnd();
    glPopMatrix();
    fragment.mPosition += fragment.mVelocity;
    fragment.mVelocity *= kDrag;
    // Spin decays a little faster than the speed and keeps its sign, so a fragment never reverses
    // its turn.
    fragment.mSpin = (float)(fragment.mSpin * kSpinDecay);
}
