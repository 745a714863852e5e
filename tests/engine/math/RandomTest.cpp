/*
 * Holds two random generators to exact sequences and to the way raw draws become ranges, so that a
 * seed replays the same values. For Xorshift128 the state is set by hand to force a chosen output,
 * which lets the mapping be checked without searching for a seed. For SystemRandom a twin with the
 * same seed supplies the raw draws, and the expected results are worked out from them. Since every
 * draw moves the state on, the number and order of calls on the two must agree.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

#include "engine/log/Debug.h"
#include "engine/math/SystemRandom.h"
#include "engine/math/Xorshift128.h"

using engine::SystemRandom;
using engine::Xorshift128;

namespace {

constexpr int32_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr int32_t kInt32Min = std::numeric_limits<int32_t>::min();

// A generator whose next output is exactly `next` (the last word alone decides it when the
// first is zero: out = w ^ (w >> 19), which w = next ^ (next >> 19) inverts).
Xorshift128 WithNextOutput(uint32_t next) {
    Xorshift128 random;
    // One XOR is enough to invert the step, because next >> 19 leaves 13 bits, and shifting those
    // by 19 again leaves nothing.
    random.SetState({0, 1, 2, next ^ (next >> 19)});
    return random;
}

}  // namespace

TEST(Xorshift128, SeedsItsStateAndProducesTheReferenceSequence) {
    Xorshift128 seeded(1);
    EXPECT_EQ(seeded.state().s0, 1u);
    EXPECT_EQ(seeded.state().s1, 1812433254u);
    EXPECT_EQ(seeded.state().s2, 1900727103u);
    EXPECT_EQ(seeded.state().s3, 3690981084u);

    // The published xorshift128 example state.
    Xorshift128 reference;
    reference.SetState({123456789u, 362436069u, 521288629u, 88675123u});
    EXPECT_EQ(reference.NextUInt(), 3701687786u);
    EXPECT_EQ(reference.NextUInt(), 458299110u);
    EXPECT_EQ(reference.NextUInt(), 2500872618u);

    Xorshift128 a(99), b(99);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
    // Seeding again rewinds b, so it must match the fresh generator c.
    b.InitState(99);
    Xorshift128 c(99);
    EXPECT_EQ(b.NextUInt(), c.NextUInt());
}

TEST(Xorshift128, DrawMapsToTheRangesAsDocumented) {
    // Only the low 23 bits count: all set gives 1 and all clear gives 0, whatever the upper nine
    // hold.
    EXPECT_EQ(WithNextOutput(0x007FFFFFu).value(), 1.0f);
    EXPECT_EQ(WithNextOutput(0xFF800000u).value(), 0.0f);
    // The float range runs backwards: a draw of 1 gives the lower end and a draw of 0 the upper
    // end.
    EXPECT_EQ(WithNextOutput(0x007FFFFFu).Range(2.5f, 7.0f), 2.5f);
    EXPECT_EQ(WithNextOutput(0xFF800000u).Range(2.5f, 7.0f), 7.0f);

    EXPECT_EQ(WithNextOutput(9u).Range(0, 10), 9);
    EXPECT_EQ(WithNextOutput(10u).Range(0, 10), 0);
    // 17 modulo the span of 10 is 7, and -5 + 7 = 2.
    EXPECT_EQ(WithNextOutput(17u).Range(-5, 5), 2);
    EXPECT_EQ(WithNextOutput(0u).Range(5, 2), 5);  // reversed: (2, 5]
    // With reversed ends the remainder is taken away from the first argument: 2 modulo 3 is 2, and
    // 5 - 2 = 3.
    EXPECT_EQ(WithNextOutput(2u).Range(5, 2), 3);
    // Equal ends return that value, where a modulo by the empty span would divide by zero.
    EXPECT_EQ(WithNextOutput(12345u).Range(4, 4), 4);
    // The full int range has no overflow.
    EXPECT_EQ(WithNextOutput(0xFFFFFFFEu).Range(kInt32Min, kInt32Max), kInt32Max - 1);
    // The span is 0xFFFFFFFF, so this draw has remainder 0 and wraps to the lower end.
    EXPECT_EQ(WithNextOutput(0xFFFFFFFFu).Range(kInt32Min, kInt32Max), kInt32Min);
}

TEST(Xorshift128, IntRangesNeverReachTheTopAndCoverEveryValue) {
    Xorshift128 random(20261226);
    std::array<int, 7> counts{};
    for (int i = 0; i < 70000; ++i) {
        int v = random.Range(3, 10);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 10);
        counts[v - 3]++;
    }
    // Each of the seven values is expected 10000 times; the margin of 500 is over five standard
    // deviations.
    for (int count : counts) EXPECT_NEAR(count, 10000, 500);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(random.Range(0, 1), 0);
}

// Unlike the int range, both ends may occur. About 20 of the 200000 draws should fall within 1e-4
// of either end, enough for the closing checks.
TEST(Xorshift128, FloatRangesStayInsideBothEnds) {
    Xorshift128 random(7);
    float lowest = 1.0f, highest = 0.0f;
    for (int i = 0; i < 200000; ++i) {
        float v = random.Range(-2.0f, 2.0f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 2.0f);
        float u = random.value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        lowest = std::min(lowest, u);
        highest = std::max(highest, u);
    }
    EXPECT_LT(lowest, 1e-4f);
    EXPECT_GT(highest, 1.0f - 1e-4f);
}

TEST(SystemRandom, MatchesTheRuntimeSequence) {
    SystemRandom r42(42);
    EXPECT_EQ(r42.Next(), 1434747710);
    EXPECT_EQ(r42.Next(), 302596119);
    EXPECT_EQ(r42.Next(), 269548474);
    SystemRandom r0(0);
    EXPECT_EQ(r0.Next(), 1559595546);
    EXPECT_EQ(r0.Next(), 1755192844);
    EXPECT_EQ(r0.Next(), 1649316166);
    // A fresh generator is needed, as r42 has moved past its first draw.
    SystemRandom d42(42);
    EXPECT_DOUBLE_EQ(d42.NextDouble(), 1434747710.0 / kInt32Max);
}

// The minimum int has no positive counterpart, so it stands in for the maximum instead of
// overflowing.
TEST(SystemRandom, SeedsUseTheAbsoluteValueAndIntMinActsAsIntMax) {
    const std::pair<int32_t, int32_t> same[] = {{-42, 42}, {kInt32Min, kInt32Max}, {-1, 1}};
    for (auto [a, b] : same) {
        SystemRandom x(a), y(b);
        for (int i = 0; i < 100; ++i) ASSERT_EQ(x.Next(), y.Next()) << a;
    }
    // Large seeds go through the wrapping arithmetic of the table set-up; the draws stay valid
    // and differ from seed to seed.
    SystemRandom big(kInt32Max), other(kInt32Max - 1);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        int32_t v = big.Next();
        ASSERT_GE(v, 0);
        ASSERT_LT(v, kInt32Max);
        // The |= does not short-circuit, so other draws in each round and the two stay in step.
        differs |= v != other.Next();
    }
    EXPECT_TRUE(differs);
}

TEST(SystemRandom, RangesScaleOneSampleAndWideRangesTakeTwo) {
    SystemRandom twin(42);
    const double s1 = twin.Next() / static_cast<double>(kInt32Max);
    const double s2 = twin.Next() / static_cast<double>(kInt32Max);
    SystemRandom r(42);
    // The first sample is about 0.668, so 100 gives 66; the second is about 0.141, so the range
    // from -50 gives 14 - 50 = -36.
    EXPECT_EQ(r.Next(100), static_cast<int32_t>(s1 * 100));
    EXPECT_EQ(r.Next(-50, 50), static_cast<int32_t>(s2 * 100) - 50);
    EXPECT_EQ(r.Next(0), 0);
    EXPECT_EQ(r.Next(7, 7), 7);

    SystemRandom wide(1), wideTwin(1);
    for (int i = 0; i < 200; ++i) {
        int32_t v = wide.Next(kInt32Min, kInt32Max);
        ASSERT_LT(v, kInt32Max);
        int32_t a = wideTwin.Next();
        bool negative = wideTwin.Next() % 2 == 0;
        // In a wide range the first draw gives the size and an even second draw makes it negative.
        // Adding the maximum less one and dividing by twice the maximum less one brings the result
        // to at least 0 and below 1.
        double d = ((negative ? -a : a) + (kInt32Max - 1.0)) / (2.0 * kInt32Max - 1.0);
        ASSERT_EQ(v, static_cast<int32_t>(
                         static_cast<int64_t>(d * (static_cast<double>(kInt32Max) - kInt32Min)) + kInt32Min));
    }

    SystemRandom bytes(42), bytesTwin(42);
    std::vector<uint8_t> buffer(16);
    bytes.NextBytes(buffer);
    // Each byte uses up one draw and keeps its remainder modulo 256.
    for (uint8_t b : buffer) EXPECT_EQ(b, bytesTwin.Next() % 256);
}

// A negative limit and reversed ends are each logged as an error, and the call returns 0 or the
// first argument.
TEST(SystemRandom, RejectedArgumentsLogAndReturnTheLowerBound) {
    engine::LogCapture capture;
    SystemRandom r(5);
    EXPECT_EQ(r.Next(-1), 0);
    EXPECT_EQ(r.Next(10, 3), 10);
    EXPECT_EQ(capture.Errors().size(), 2u);
    // Nothing was drawn by the rejected calls.
    EXPECT_EQ(r.Next(), SystemRandom(5).Next());
}
