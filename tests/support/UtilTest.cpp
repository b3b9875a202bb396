/*
 * Tests for splitting text, reading floats, stripping quotes, angle differences and random draws.
 * Most run a table of inputs and expected results. The float table is used twice, once as is and
 * once with a decimal comma in the global locale. The random tests share the one generator behind
 * PlatformRand and CRandom, so each seeds it before the draws it checks.
 */
#include "support/CMathUtil.h"
#include "support/CRandom.h"
#include "support/CStringUtil.h"
#include "platform/PlatformRandom.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <locale>

namespace {

// The field before is how many entries the vector already holds, and added is what Split must
// append behind them.
struct SplitCase {
    const char* text;
    char delim;
    int before;
    std::vector<std::string> added;
};

TEST(StringUtil, SplitTable)
{
    // Empty pieces are kept, so n delimiters always make n + 1 parts: "a,,b," has three commas and
    // gives four parts, and an empty text gives one empty part.
    const SplitCase cases[] = {
        {"a b", ' ', 0, {"a", "b"}},
        {"a b", ' ', 3, {"a", "b"}},
        {"", ' ', 0, {""}},
        {"a,,b,", ',', 0, {"a", "", "b", ""}},
        {"whole", ',', 0, {"whole"}},
        {" ", ' ', 0, {"", ""}},
        {"1,2,3L4,5", 'L', 0, {"1,2,3", "4,5"}},
    };
    for (const SplitCase& c : cases) {
        std::vector<std::string> parts(c.before, "x");
        int n = CStringUtil().Split(c.text, parts, c.delim);
        // Split returns the new size of the vector, not the number of parts added: "a b" behind
        // three entries returns 5.
        ASSERT_EQ(n, c.before + (int)c.added.size()) << c.text;
        std::vector<std::string> tail(parts.begin() + c.before, parts.end());
        EXPECT_EQ(tail, c.added) << c.text;
    }
}

struct ToFloatCase {
    const char* text;
    float value;
};

const ToFloatCase gToFloatCases[] = {
    {"2.5", 2.5f}, {"  -7", -7.0f}, {"3.5abc", 3.5f}, {"1e3", 1000.0f},
    {"", 0.0f}, {"abc", 0.0f}, {"-", 0.0f}, {".5", 0.5f},
    // An 'e' that starts no exponent ends the number.
    {"7eleven", 7.0f}, {"2e", 2.0f}, {"1.5e-", 1.5f}, {"3.5em", 3.5f}, {"4E+x", 4.0f},
    {"1e+2x", 100.0f}, {"-.5e1", -5.0f}, {"+4.5", 4.5f}, {" \t\n8", 8.0f},
    // Only decimal numbers: no hex, no words.
    {"0x10", 0.0f}, {"inf", 0.0f},
    // Beyond the float range the result stays finite.
    {"1e39", FLT_MAX}, {"-1e39", -FLT_MAX},
};

// Every value of the table is exact in a float, so it is compared exactly:
// FLT_MAX and infinity lie only one step apart.
TEST(StringUtil, ToFloatTable)
{
    for (const ToFloatCase& c : gToFloatCases) {
        // EXPECT_FLOAT_EQ accepts values up to four steps apart and would let infinity pass for
        // FLT_MAX.
        EXPECT_EQ(CStringUtil().ToFloat(c.text), c.value) << c.text;
    }
}

TEST(StringUtil, ToFloatOutOfRangeIsFiniteOrInf)
{
    // The stream sets failbit for 1e39; whatever comes back is defined.
    float v = CStringUtil().ToFloat("1e39");
    EXPECT_FALSE(std::isnan(v));
}

// A global locale with a decimal comma must not change how numbers read.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(StringUtil, ToFloatIgnoresGlobalLocale)
{
    // The locale takes ownership of the facet, so it is not deleted here. The call returns the
    // previous global locale, which is needed to restore it.
    std::locale old = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    float value = CStringUtil().ToFloat("1.25");
    // The results are only collected here and compared once the old locale is back, so the checks
    // and their messages run with the normal number format.
    std::vector<float> values;
    for (const ToFloatCase& c : gToFloatCases) {
        values.push_back(CStringUtil().ToFloat(c.text));
    }
    std::locale::global(old);
    EXPECT_FLOAT_EQ(value, 1.25f);
    for (size_t i = 0; i < values.size(); i++) {
        EXPECT_EQ(values[i], gToFloatCases[i].value) << gToFloatCases[i].text;
    }
}

TEST(StringUtil, StripQuotes)
{
    struct Case {
        const char* in;
        const char* out;
    };
    // Quotes go only as a pair, one at each end. A single quote character is both the first and
    // the last one, and leaves an empty text.
    const Case cases[] = {
        {"\"word\"", "word"}, {"\"word", "\"word"}, {"word\"", "word\""},
        {"\"", ""}, {"", ""}, {"\"\"", ""},
    };
    for (const Case& c : cases) {
        std::string text = c.in;
        CStringUtil().StripQuotes(text);
        EXPECT_EQ(text, c.out) << c.in;
    }
}

TEST(MathUtil, AngleDiffTable)
{
    struct Case {
        float a, b, d;
    };
    // The result is b - a, brought back by at most one full turn: 350 - 10 = 340 becomes -20, but
    // 720 becomes only 360. Exactly 180 keeps its sign, so the direction matters there.
    const Case cases[] = {
        {10, 20, 10}, {20, 10, -10}, {10, 350, -20}, {350, 10, 20},
        {0, 180, 180}, {180, 0, -180}, {30, 30, 0}, {0, 720, 360},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(CMathUtil().AngleDiff(c.a, c.b), c.d) << c.a << " -> " << c.b;
    }
}

// Finds a seed whose first draw is the wanted generator value.
unsigned int SeedFor(int wanted)
{
    // The search has no upper limit, so the wanted value must be one that some seed yields as its
    // first draw.
    for (unsigned int seed = 0;; seed++) {
        PlatformSeedRand(seed);
        if (PlatformRand() == wanted) {
            // The trial draw used up the value, so the seed is set again to make it the caller's
            // next draw.
            PlatformSeedRand(seed);
            return seed;
        }
    }
}

TEST(Random, ValuesAtTheEnds)
{
    struct Case {
        int r;
        float random;
        int getInt01;
        float getFloat48;
    };
    // Random is r / 32767, so both 0 and 1 can occur. GetInt(0, 1) changes over at one half: 16383
    // / 32767 is just below it and gives 0, 16384 / 32767 is just above and gives 1.
    const Case cases[] = {
        {0, 0.0f, 0, 4.0f},
        {16383, 16383 / 32767.0f, 0, 4.0f + 4.0f * 16383 / 32767.0f},
        {16384, 0.5000153f, 1, 4.0f + 4.0f * 16384 / 32767.0f},
        {32767, 1.0f, 1, 8.0f},
    };
    for (const Case& c : cases) {
        SeedFor(c.r);
        EXPECT_FLOAT_EQ(CRandom().Random(), c.random) << c.r;
        // Each draw moves the generator on, so the seed is found anew before every call.
        SeedFor(c.r);
        EXPECT_EQ(CRandom().GetInt(0, 1), c.getInt01) << c.r;
        SeedFor(c.r);
        EXPECT_FLOAT_EQ(CRandom().GetFloat(4, 8), c.getFloat48) << c.r;
        SeedFor(c.r);
        EXPECT_EQ(CRandom().GetInt(5, 5), 5) << c.r;
        SeedFor(c.r);
        int v = CRandom().GetInt(3, 9);
        EXPECT_GE(v, 3);
        EXPECT_LE(v, 9);
    }
}

TEST(Random, GeneratorRangeAndSpread)
{
    PlatformSeedRand(7);
    int buckets[8] = {};
    for (int i = 0; i < 80000; i++) {
        int r = PlatformRand();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, PLATFORM_RAND_MAX);
        // With r up to 32767 the index runs from 0 to 7. The ASSERTs above stop the test before a
        // negative value or one over the maximum is used as an index.
        buckets[r / 4096]++;
    }
    for (int count : buckets) {
        // 80000 draws over 8 buckets average 10000, with a standard deviation of about 94. The
        // fixed seed makes the counts the same in every run.
        EXPECT_NEAR(count, 10000, 600);
    }
}

TEST(Random, SameSeedSameSequence)
{
    PlatformSeedRand(42);
    std::vector<int> first;
    for (int i = 0; i < 20; i++) {
        // Each draw uses a new CRandom, so the sequence has to live in the platform generator and
        // not in the object.
        first.push_back(CRandom().GetInt(0, 1000));
    }
    PlatformSeedRand(42);
    for (int i = 0; i < 20; i++) {
        EXPECT_EQ(CRandom().GetInt(0, 1000), first[i]);
    }
}

} // namespace
