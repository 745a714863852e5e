/*
 * Implements scalar maths for rounding, angles, easing and powers of two. The float-to-int
 * conversions share one path: a rounding step in double, then SaturateToInt. The angle functions
 * build on one another: Repeat wraps a difference, DeltaAngle makes it signed, and LerpAngle and
 * MoveTowardsAngle apply it. No state is kept here; SmoothDamp writes the velocity back through
 * the caller's reference, so the same variable must be passed at the next step.
 */
#include "engine/math/Mathf.h"

#include <cmath>
#include <cstdint>

namespace engine {

float Mathf::Abs(float f) { return std::fabs(f); }

int Mathf::Abs(int value) {
    // Negating int min would overflow, which is undefined, so it is caught before the minus.
    if (value == std::numeric_limits<int>::min()) return std::numeric_limits<int>::max();
    return value < 0 ? -value : value;
}

namespace {

template <typename T>
T MinOf(std::span<const T> values) {
    if (values.empty()) return T{};
    // A NaN in first place stays the result, since no comparison with it is true; a NaN further on
    // is skipped for the same reason.
    T m = values[0];
    for (size_t i = 1; i < values.size(); ++i)
        if (values[i] < m) m = values[i];
    return m;
}

template <typename T>
T MaxOf(std::span<const T> values) {
    if (values.empty()) return T{};
    T m = values[0];
    for (size_t i = 1; i < values.size(); ++i)
        if (values[i] > m) m = values[i];
    return m;
}

}  // namespace

float Mathf::Min(std::span<const float> values) { return MinOf(values); }
float Mathf::Max(std::span<const float> values) { return MaxOf(values); }
int Mathf::Min(std::span<const int> values) { return MinOf(values); }
int Mathf::Max(std::span<const int> values) { return MaxOf(values); }

float Mathf::Sqrt(float f) { return static_cast<float>(std::sqrt(static_cast<double>(f))); }
float Mathf::Pow(float f, float p) {
    return static_cast<float>(std::pow(static_cast<double>(f), static_cast<double>(p)));
}
float Mathf::Exp(float power) { return static_cast<float>(std::exp(static_cast<double>(power))); }
float Mathf::Log(float f) { return static_cast<float>(std::log(static_cast<double>(f))); }
float Mathf::Log(float f, float p) {
    // Bases that have no logarithm give NaN rather than an infinity.
    if (std::isnan(f) || std::isnan(p)) return f + p;
    if (p == 1.0f) return std::numeric_limits<float>::quiet_NaN();
    // With base 0 or infinity the quotient below would come out as zero for an ordinary f. f == 1
    // is let through because its logarithm really is zero.
    if (f != 1.0f && (p == 0.0f || p == Infinity)) return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(std::log(static_cast<double>(f)) / std::log(static_cast<double>(p)));
}
float Mathf::Log10(float f) { return static_cast<float>(std::log10(static_cast<double>(f))); }
float Mathf::Sin(float f) { return static_cast<float>(std::sin(static_cast<double>(f))); }
float Mathf::Cos(float f) { return static_cast<float>(std::cos(static_cast<double>(f))); }
float Mathf::Tan(float f) { return static_cast<float>(std::tan(static_cast<double>(f))); }
float Mathf::Asin(float f) { return static_cast<float>(std::asin(static_cast<double>(f))); }
float Mathf::Acos(float f) { return static_cast<float>(std::acos(static_cast<double>(f))); }
float Mathf::Atan(float f) { return static_cast<float>(std::atan(static_cast<double>(f))); }
float Mathf::Atan2(float y, float x) {
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}

float Mathf::Floor(float f) { return std::floor(f); }
float Mathf::Ceil(float f) { return std::ceil(f); }

double Mathf::RoundHalfEven(double value) {
    // Independent of the floating-point rounding mode. Near a half the difference to the floor
    // is exact, so the tie test is exact too.
    if (!std::isfinite(value)) return value;
    double down = std::floor(value);
    double diff = value - down;
    // 2.5 has floor 2, which is even, and gives 2; -2.5 has floor -3, which is odd, and gives -2.
    double result = diff > 0.5                    ? down + 1.0
                    : diff < 0.5                  ? down
                    : std::fmod(down, 2.0) == 0.0 ? down
                                                  : down + 1.0;
    // -0.4 rounds to -0, as the IEEE rounding does.
    return result == 0.0 ? std::copysign(0.0, value) : result;
}

int Mathf::SaturateToInt(double value) {
    if (std::isnan(value)) return std::numeric_limits<int>::min();
    if (value >= 2147483648.0) return std::numeric_limits<int>::max();
    // The bound lies one below int min because values between the two, such as -2147483648.5,
    // still truncate to int min. Both limits are exact in double.
    if (value <= -2147483649.0) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

float Mathf::Round(float f) { return static_cast<float>(RoundHalfEven(f)); }
int Mathf::RoundToInt(float f) { return SaturateToInt(RoundHalfEven(f)); }
int Mathf::FloorToInt(float f) { return SaturateToInt(std::floor(static_cast<double>(f))); }
int Mathf::CeilToInt(float f) { return SaturateToInt(std::ceil(static_cast<double>(f))); }
int Mathf::TruncToInt(float f) { return SaturateToInt(std::trunc(static_cast<double>(f))); }

float Mathf::InverseLerp(float a, float b, float value) {
    // Also works when a > b, as both differences change sign: a = 10, b = 0, value = 2.5 gives
    // -7.5 / -10 = 0.75.
    if (a != b) return Clamp01((value - a) / (b - a));
    return 0.0f;
}

// Floor, unlike truncation, wraps negative input upwards: -30 with length 360 gives -30 + 360 =
// 330. The clamp absorbs float rounding that would land just outside the range. A zero length
// gives NaN.
float Mathf::Repeat(float t, float length) { return Clamp(t - Floor(t / length) * length, 0.0f, length); }

// Folds a sawtooth of twice the length into a triangle: with length 3, t = 4 stays 4 after
// wrapping and gives 3 - 1 = 2.
float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 the wrapped difference is 340, which becomes -20. Exactly 180 stays positive.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

// The result is not wrapped: from 350 to 10 at t = 0.5 it is 360.
float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) return target;
    // A negative maxDelta fails the test above and moves the value away from target.
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    // On arrival target itself is returned, while a partial step continues from current. From 350
    // to 10, a maxDelta of 30 gives 10, not 370; a maxDelta of 5 gives 355.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The cubic 3t² - 2t³ has zero slope at both ends; t = 0.25 becomes 0.1875 - 0.03125 =
    // 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

Mathf::SmoothDampStep Mathf::SmoothDampSpring(float smoothTime, float deltaTime) {
    // Critically damped spring; decay is a cubic approximation of exp(-omega * dt).
    SmoothDampStep step;
    step.smoothTime = Max(0.0001f, smoothTime);
    step.omega = 2.0f / step.smoothTime;
    float x = step.omega * deltaTime;
    // For smoothTime 0.5 and deltaTime 0.25, omega is 4 and x is 1, so decay is 1 / 2.715, about
    // 0.368. A deltaTime of 0 gives 1, meaning no decay.
    step.decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    return step;
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    const auto [clampedTime, omega, decay] = SmoothDampSpring(smoothTime, deltaTime);
    smoothTime = clampedTime;
    float change = current - target;
    // Kept because target is overwritten below, while the overshoot test needs the real one.
    float originalTo = target;

    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    // The spring chases this nearer point when the distance is limited: from 0 to 100 with
    // maxSpeed 10 and smoothTime 0.5, change is cut to -5 and target becomes 5.
    target = current - change;

    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;

    // Never overshoot: once past the target, sit on it at rest. (Rest is zero velocity; dividing
    // the zero distance by deltaTime would turn a paused frame into NaN.)
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        currentVelocity = 0.0f;
    }
    return output;
}

bool Mathf::Approximately(float a, float b) {
    // The strict comparison is false for NaN, and also for two equal infinities, whose difference
    // is NaN.
    return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

bool Mathf::IsPowerOfTwo(int value) {
    uint32_t v = static_cast<uint32_t>(value);
    // Subtracting 1 flips the lowest set bit and those below it, so the AND is zero only if no
    // higher bit remains: 12 & 11 = 8 fails. Unsigned arithmetic lets 0 wrap.
    return (v & (v - 1u)) == 0u;
}

int Mathf::ClosestPowerOfTwo(int value) {
    // Next power of two at or above the value (as 32 bits; 0 stays 0).
    uint32_t next = static_cast<uint32_t>(value) - 1u;
    // The shifts copy the top set bit into all lower ones, and adding 1 then carries to the next
    // power: 20 goes 19, 31, 32. Starting from value - 1 keeps an exact power, such as 16, in
    // place.
    next |= next >> 1;
    next |= next >> 2;
    next |= next >> 4;
    next |= next >> 8;
    next |= next >> 16;
    next += 1u;
    int nextPower = static_cast<int>(next);
    int prevPower = nextPower >> 1;
    // For 20 the distances to 16 and 32 are 4 and 12, giving 16; for 24 they tie at 8, and the
    // strict comparison gives 32.
    if (static_cast<int64_t>(value) - prevPower < static_cast<int64_t>(nextPower) - value) return prevPower;
    return nextPower;
}

}  // namespace engine
