#pragma once
// The length-based operations that every vector size shares, written once. V needs
// magnitude(), sqrMagnitude(), zero(), kEpsilon, a static Dot and the arithmetic operators.

#include "engine/math/Mathf.h"

namespace engine::vector_algorithms {

template <typename V>
V Normalized(const V& v) {
    float mag = v.magnitude();
    if (mag > V::kEpsilon) return v / mag;
    return V::zero();
}

template <typename V>
V MoveTowards(const V& current, const V& target, float maxDistanceDelta) {
    V toTarget = target - current;
    float dist = toTarget.magnitude();
    if (dist <= maxDistanceDelta || dist == 0.0f) return target;
    return current + toTarget / dist * maxDistanceDelta;
}

template <typename V>
V ClampMagnitude(const V& vector, float maxLength) {
    if (vector.sqrMagnitude() > maxLength * maxLength) return Normalized(vector) * maxLength;
    return vector;
}

// Unsigned angle in degrees; 0 when either vector is (nearly) zero.
template <typename V>
float Angle(const V& from, const V& to) {
    float denominator = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    float dot = Mathf::Clamp(V::Dot(from, to) / denominator, -1.0f, 1.0f);
    return Mathf::Acos(dot) * Mathf::Rad2Deg;
}

}  // namespace engine::vector_algorithms
