/*
 * Checks the scalar maths helpers against fixed values, with the weight on edge cases: halves,
 * overflow, NaN, empty lists, equal ends and wrapped angles. Most tests stand alone and call
 * static functions with literal inputs, many from a table whose rows are named in the failure
 * trace. Only SmoothDamp carries state from call to call, in the velocity the test passes back in
 * each frame. Results are compared exactly where the value must match to the last bit, and with a
 * tolerance elsewhere.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"

using engine::Mathf;

namespace {
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();
const float kNaN = std::numeric_limits<float>::quiet_NaN();
}  // namespace

TEST(Mathf, ConstantsHaveTheEngineValues) {
    EXPECT_EQ(Mathf::PI, 3.14159274f);
    EXPECT_EQ(Mathf::Deg2Rad, 0.0174532924f);
    EXPECT_EQ(Mathf::Rad2Deg, 57.2957802f);
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    EXPECT_EQ(Mathf::Epsilon / 2.0f, 0.0f);  // nothing smaller is representable
    EXPECT_TRUE(std::isinf(Mathf::Infinity) && Mathf::Infinity > 0.0f);
    EXPECT_EQ(Mathf::NegativeInfinity, -Mathf::Infinity);
}

// The table covers ties, values next to a tie and inputs outside the int range. 0.49999997f is
// there because adding 0.5 to it in float gives 1, so a floor(x + 0.5) method would round it up
// wrongly. 2147483520 is the largest float that still fits in an int; beyond it the result sticks
// to the nearest int limit, and NaN gives the minimum.
TEST(Mathf, RoundingGoesHalfToEvenAndConversionsSaturate) {
    struct Case {
        float in;
        int round, floor, ceil, trunc;
    };
    const Case cases[] = {
        {0.5f, 0, 0, 1, 0},
        {1.5f, 2, 1, 2, 1},
        {2.5f, 2, 2, 3, 2},
        {-0.5f, 0, -1, 0, 0},
        {-1.5f, -2, -2, -1, -1},
        {-2.5f, -2, -3, -2, -2},
        {0.49999997f, 0, 0, 1, 0},
        {2.5000002f, 3, 2, 3, 2},
        {-2.9f, -3, -3, -2, -2},
        {2147483520.0f, 2147483520, 2147483520, 2147483520, 2147483520},
        {3e9f, kIntMax, kIntMax, kIntMax, kIntMax},
        {-3e9f, kIntMin, kIntMin, kIntMin, kIntMin},
        {Mathf::Infinity, kIntMax, kIntMax, kIntMax, kIntMax},
        {Mathf::NegativeInfinity, kIntMin, kIntMin, kIntMin, kIntMin},
        {kNaN, kIntMin, kIntMin, kIntMin, kIntMin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.round);
        EXPECT_EQ(Mathf::FloorToInt(c.in), c.floor);
        EXPECT_EQ(Mathf::CeilToInt(c.in), c.ceil);
        EXPECT_EQ(Mathf::TruncToInt(c.in), c.trunc);
    }
    EXPECT_EQ(Mathf::Round(2.5f), 2.0f);
    EXPECT_EQ(Mathf::Round(3.5f), 4.0f);
    EXPECT_EQ(Mathf::Round(-3.5f), -4.0f);
    // Round returns a float and must not pass through int, or 1e20 would be cut to the int limit.
    EXPECT_EQ(Mathf::Round(1e20f), 1e20f);
    EXPECT_TRUE(std::isnan(Mathf::Round(kNaN)));
    // -0.5 rounds to negative zero, which == cannot tell from zero, so the sign bit is read
    // instead.
    EXPECT_TRUE(std::signbit(Mathf::Round(-0.5f)));
    EXPECT_FALSE(std::signbit(Mathf::Round(0.4f)));
}

TEST(Mathf, SignCountsZeroAsPositive) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.001f), -1.0f);
    // The true absolute value, 2147483648, does not fit in an int, so the result saturates.
    EXPECT_EQ(Mathf::Abs(kIntMin), kIntMax);
}

TEST(Mathf, MinMaxOfListsAndClamps) {
    EXPECT_EQ(Mathf::Min({3.0f, -1.0f, 2.0f}), -1.0f);
    EXPECT_EQ(Mathf::Max({3, -1, 7, 2}), 7);
    // An empty list gives 0 rather than reading a first element that is not there.
    EXPECT_EQ(Mathf::Min(std::initializer_list<float>{}), 0.0f);
    EXPECT_EQ(Mathf::Max(std::initializer_list<int>{}), 0);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-1.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, 1.5f), 20.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, 1.5f), 25.0f);
    EXPECT_EQ(Mathf::InverseLerp(0.0f, 10.0f, 15.0f), 1.0f);
    // The ends may be given in falling order: (2.5 - 10) / (0 - 10) = 0.75.
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 0.0f, 2.5f), 0.75f);
    // Equal ends give 0, where the plain formula would divide by zero.
    EXPECT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 7.0f), 0.0f);
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    // With t = 0.25 the curve 3t² - 2t³ gives 0.15625, which scales to 1.5625 over a span of 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
}

// DeltaAngle stays above -180 and reaches up to 180, so exactly half a turn comes out positive
// from either side. From -90 to 370 is 460 degrees, which is one full turn plus 100.
TEST(Mathf, AnglesWrapTheShortWayRound) {
    struct Case {
        float a, b, repeat, delta;
    };
    // repeat = Repeat(b, 360); delta = DeltaAngle(a, b)
    const Case cases[] = {
        {10.0f, 350.0f, 350.0f, -20.0f}, {350.0f, 10.0f, 10.0f, 20.0f},  {0.0f, 180.0f, 180.0f, 180.0f},
        {0.0f, -180.0f, 180.0f, 180.0f}, {0.0f, 540.0f, 180.0f, 180.0f}, {1080.0f, 0.0f, 0.0f, 0.0f},
        {0.0f, -1.0f, 359.0f, -1.0f},    {0.0f, 720.0f, 0.0f, 0.0f},     {-90.0f, 370.0f, 10.0f, 100.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " -> " << c.b);
        EXPECT_FLOAT_EQ(Mathf::Repeat(c.b, 360.0f), c.repeat);
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.a, c.b), c.delta);
    }
    // LerpAngle takes the short way but does not wrap its result.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    // The short way from 10 to 350 is -20, so half of it lands on 0; with t = 2 the clamp stops at
    // the full -20, giving -10.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(10.0f, 350.0f, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(10.0f, 350.0f, 2.0f), -10.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    // The step of 30 is longer than the 20 left, so the target comes back as given, 10 and not
    // 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
    // With length 2 the value rises to 2 and falls back over a period of 4, so 3 gives 1, and 5.5
    // acts as 1.5.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(4.0f, 2.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(5.5f, 2.0f), 1.5f);
}

// The same velocity variable must go into each call, since it holds the motion between frames. The
// first loop runs 120 frames, two seconds, and requires the value never to fall back or pass the
// target.
TEST(Mathf, SmoothDampConvergesWithoutOvershootAndHonoursMaxSpeed) {
    float value = 0.0f, velocity = 0.0f, previous = 0.0f;
    for (int frame = 0; frame < 120; ++frame) {
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        ASSERT_LE(value, 10.0f);
        ASSERT_GE(value, previous);
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 0.01f);
    EXPECT_NEAR(velocity, 0.0f, 0.05f);

    // A speed limit of 5 units/s keeps the first second's travel at about 5.
    value = 0.0f;
    // The old velocity must be cleared, or the new run would start with motion left over from the
    // first.
    velocity = 0.0f;
    for (int frame = 0; frame < 60; ++frame)
        value = Mathf::SmoothDamp(value, 100.0f, velocity, 0.1f, 5.0f, 1.0f / 60.0f);
    EXPECT_NEAR(value, 5.0f, 0.5f);

    // A paused frame on the target leaves the spring at rest instead of producing NaN.
    value = 10.0f;
    velocity = 0.0f;
    EXPECT_EQ(Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 10.0f);
    EXPECT_EQ(velocity, 0.0f);
    // The velocity is still 0 here, so this also shows that a paused frame does not stop later
    // movement.
    EXPECT_GT(Mathf::SmoothDamp(9.0f, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f), 9.0f);
}

// Large values are compared by a relative gap: at a million a difference of 1 passes and 2 does
// not. Next to zero that gap would vanish, so a few multiples of Epsilon are allowed: 1e-44 passes
// and 1e-43 fails. Infinity minus itself is NaN, which no ordered comparison accepts, so two
// infinities count as different.
TEST(Mathf, ApproximatelyUsesRelativeToleranceAndEpsilonNearZero) {
    struct Case {
        float a, b;
        bool equal;
    };
    const Case cases[] = {
        {1.0f, 1.0f + 1e-7f, true}, {1.0f, 1.00001f, false},    {0.0f, 1e-45f, true},
        {0.0f, 1e-44f, true},       {0.0f, 1e-43f, false},      {1e6f, 1e6f + 0.5f, true},
        {1e6f, 1e6f + 1.0f, true},  {1e6f, 1e6f + 2.0f, false}, {-3.0f, -3.0000001f, true},
        {0.0f, -0.0f, true},        {kNaN, kNaN, false},        {Mathf::Infinity, Mathf::Infinity, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.equal);
    }
}

TEST(Mathf, PowersOfTwo) {
    // Zero counts as a power of two here, which callers must allow for.
    EXPECT_TRUE(Mathf::IsPowerOfTwo(0));
    EXPECT_TRUE(Mathf::IsPowerOfTwo(1));
    EXPECT_TRUE(Mathf::IsPowerOfTwo(64));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(6));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(-4));
    // A value halfway between two powers goes up: 3 gives 4, 6 gives 8 and 96 gives 128.
    const int in[] = {0, 1, 3, 5, 6, 7, 96, 100, 1000};
    const int out[] = {0, 1, 4, 4, 8, 8, 128, 128, 1024};
    for (size_t i = 0; i < std::size(in); ++i) EXPECT_EQ(Mathf::ClosestPowerOfTwo(in[i]), out[i]) << in[i];
}

TEST(Mathf, FunctionsRoundOnceFromDouble) {
    EXPECT_EQ(Mathf::Sin(Mathf::PI), static_cast<float>(std::sin(static_cast<double>(Mathf::PI))));
    EXPECT_FLOAT_EQ(Mathf::Atan2(1.0f, -1.0f) * Mathf::Rad2Deg, 135.0f);
    EXPECT_EQ(Mathf::Pow(2.0f, 10.0f), 1024.0f);
    EXPECT_EQ(Mathf::Log(8.0f, 2.0f), 3.0f);
    // Base 1 would divide by log(1) = 0 and give infinity, yet the result must be NaN; base 0 is
    // held to the same rule.
    EXPECT_TRUE(std::isnan(Mathf::Log(8.0f, 1.0f)));
    EXPECT_TRUE(std::isnan(Mathf::Log(8.0f, 0.0f)));
    EXPECT_EQ(Mathf::Log10(1000.0f), 3.0f);
    EXPECT_EQ(Mathf::Sqrt(2.0f), std::sqrt(2.0f));
    EXPECT_TRUE(std::isnan(Mathf::Sqrt(-1.0f)));
}
