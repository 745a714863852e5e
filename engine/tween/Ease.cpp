/*
 * Computes easing curves as closed formulas on t = time / duration. Evaluate does not clamp t, so
 * callers should pass a time within 0..duration. The InOut curves stretch t to 0..2 and join two
 * half-height pieces at 1.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kHalfPi = 1.57079632679f;
constexpr float kPi = 3.14159265359f;

float Pow2(float exponent) { return static_cast<float>(std::pow(2.0, static_cast<double>(exponent))); }

// Four parabolas of equal steepness, each shifted to its own low point. The first reaches 1 at t =
// 1/2.75, and the second dips to 0.75 at t = 1.5/2.75.
float OutBounce(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
}  // namespace

float Eases::Evaluate(Ease ease, float time, float duration, float s) {
    if (duration <= 0.0f) return 1.0f;
    const float t = time / duration;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - static_cast<float>(std::cos(t * kHalfPi));
        case Ease::OutSine:
            return static_cast<float>(std::sin(t * kHalfPi));
        case Ease::InOutSine:
            return -0.5f * (static_cast<float>(std::cos(kPi * t)) - 1.0f);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2.0f);
        case Ease::InOutQuad: {
            // For t = 0.75, h is 1.5, then 0.5, and the result is 0.875.
            float h = t * 2.0f;
            if (h < 1.0f) return 0.5f * h * h;
            h -= 1.0f;
            return -0.5f * (h * (h - 2.0f) - 1.0f);
        }
        case Ease::InExpo:
            // The formula alone would start at 2^-10, about 0.001, so the exact start is returned
            // separately; OutExpo does the same at its end.
            return time == 0.0f ? 0.0f : Pow2(10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return time == duration ? 1.0f : 1.0f - Pow2(-10.0f * t);
        case Ease::InOutExpo: {
            if (time == 0.0f) return 0.0f;
            if (time == duration) return 1.0f;
            float h = t * 2.0f;
            if (h < 1.0f) return 0.5f * Pow2(10.0f * (h - 1.0f));
            return 0.5f * (2.0f - Pow2(-10.0f * (h - 1.0f)));
        }
        case Ease::InBack:
            // Negative until t reaches s / (s + 1): with s = 1.70158, t = 0.5 gives about -0.088.
            return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InOutBack: {
            // Each half is drawn at half height, which would halve the overshoot; the larger
            // factor brings it back to about 10% for the default s.
            float k = s * 1.525f;
            float h = t * 2.0f;
            if (h < 1.0f) return 0.5f * (h * h * ((k + 1.0f) * h - k));
            h -= 2.0f;
            return 0.5f * (h * h * ((k + 1.0f) * h + k) + 2.0f);
        }
        case Ease::OutBounce:
            return OutBounce(t);
    }
    return t;
}

}  // namespace engine
