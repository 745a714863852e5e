#pragma once
// Float maths with the rounding, clamping and tolerance rules the game was tuned against.
// Transcendental functions go through double and round back to float once, so results do not
// depend on the quality of the C library's float variants.
//
// Casts: game code writes static_cast<int>(f) where it truncates a float that is known to be in
// range (a C# (int) cast). Where the value may be out of range or NaN, use TruncToInt, which
// never has undefined behaviour.

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <span>

namespace engine {

class Mathf {
  public:
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
    static constexpr float Rad2Deg = 1.0f / Deg2Rad;
    // The smallest positive (denormal) float, 1.401298e-45.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    static float Abs(float f);
    // |int min| does not fit an int: saturates at int max.
    static int Abs(int value);

    // Min/Max of two pick b unless a is strictly smaller/larger (so a NaN in a yields b).
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    // Of a list: 0 for an empty list.
    static float Min(std::span<const float> values);
    static float Max(std::span<const float> values);
    static int Min(std::span<const int> values);
    static int Max(std::span<const int> values);
    static float Min(std::initializer_list<float> values) {
        return Min(std::span(values.begin(), values.size()));
    }
    static float Max(std::initializer_list<float> values) {
        return Max(std::span(values.begin(), values.size()));
    }
    static int Min(std::initializer_list<int> values) {
        return Min(std::span(values.begin(), values.size()));
    }
    static int Max(std::initializer_list<int> values) {
        return Max(std::span(values.begin(), values.size()));
    }

    static float Sqrt(float f);
    static float Pow(float f, float p);
    static float Exp(float power);
    static float Log(float f);
    static float Log(float f, float p);
    static float Log10(float f);
    static float Sin(float f);
    static float Cos(float f);
    static float Tan(float f);
    static float Asin(float f);
    static float Acos(float f);
    static float Atan(float f);
    static float Atan2(float y, float x);

    static float Floor(float f);
    static float Ceil(float f);
    // Halves go to the even neighbour: Round(0.5) = 0, Round(1.5) = 2, Round(2.5) = 2.
    static float Round(float f);
    static int RoundToInt(float f);
    static int FloorToInt(float f);
    static int CeilToInt(float f);
    // Truncation towards zero that saturates: values beyond the int range give int max or
    // int min, NaN gives int min (the pattern 0x80000000 the x86 conversion produces).
    static int TruncToInt(float f);

    // 1 for zero and positive values, -1 for negative ones (and NaN).
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    static constexpr float Clamp(float value, float min, float max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    static constexpr int Clamp(int value, int min, int max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value lies between a and b, clamped to 0..1; 0 when a == b.
    static float InverseLerp(float a, float b, float value);
    // Lerp along the shorter way round the circle (degrees).
    static float LerpAngle(float a, float b, float t);
    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    // The shortest signed difference target - current in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target);
    // t wrapped into [0, length].
    static float Repeat(float t, float length);
    static float PingPong(float t, float length);
    static float SmoothStep(float from, float to, float t);

    // Critically damped spring towards target. currentVelocity is carried between calls by the
    // caller. maxSpeed limits how far behind the target the value may lag (Infinity for none).
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);

    // The spring's constants for one step: the smooth time kept above zero, its angular
    // frequency and the velocity decay over deltaTime (shared with the vector SmoothDamp).
    struct SmoothDampStep {
        float smoothTime;
        float omega;
        float decay;
    };
    static SmoothDampStep SmoothDampSpring(float smoothTime, float deltaTime);

    // Equal within a relative tolerance of 1e-6 of the larger magnitude, or 8 x Epsilon near zero.
    static bool Approximately(float a, float b);

    // Treats the value as 32 bits: 0 counts as a power of two.
    static bool IsPowerOfTwo(int value);
    // The nearest power of two; a value exactly between two powers goes to the upper one.
    static int ClosestPowerOfTwo(int value);

    // Rounding of a double to the nearest integer, halves to even (what Round uses).
    static double RoundHalfEven(double value);
    // Saturating double-to-int conversion of an already integral value (see TruncToInt).
    static int SaturateToInt(double value);
};

}  // namespace engine
