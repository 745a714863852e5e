/*
 * Checked component access for the 2D vector, plus its length-based operations, which mostly
 * forward to the templates shared with the larger vectors.
 */
#include "engine/math/Vector2.h"

#include "engine/log/Debug.h"
#include "engine/math/VectorAlgorithms.h"

namespace engine {

namespace {
float badVector2Slot = 0.0f;
}

float& Vector2::operator[](int index) {
    if (index == 0) return x;
    if (index == 1) return y;
    Debug::LogError("Invalid Vector2 index!");
    // The slot is shared by all bad-index calls and zeroed on each, so a value written through an
    // earlier reference is not read back.
    badVector2Slot = 0.0f;
    return badVector2Slot;
}

// Borrows the mutable overload, which only picks a reference and leaves the vector unchanged.
float Vector2::operator[](int index) const { return const_cast<Vector2&>(*this)[index]; }

Vector2 Vector2::normalized() const { return vector_algorithms::Normalized(*this); }
void Vector2::Normalize() { *this = normalized(); }
float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    return vector_algorithms::MoveTowards(current, target, maxDistanceDelta);
}

Vector2 Vector2::ClampMagnitude(Vector2 vector, float maxLength) {
    return vector_algorithms::ClampMagnitude(vector, maxLength);
}

float Vector2::Angle(Vector2 from, Vector2 to) { return vector_algorithms::Angle(from, to); }

}  // namespace engine
