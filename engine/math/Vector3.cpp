/*
 * Component access, projections, angles, arc interpolation and damped following for the 3D vector.
 * Operations that depend only on length forward to the shared templates, while those needing a
 * cross product or a plane are worked out here. Slerp builds on ProjectOnPlane and RotateInPlane;
 * SmoothDamp takes its coefficients from Mathf and carries its state between calls in the caller's
 * velocity.
 */
#include "engine/math/Vector3.h"

#include <cmath>

#include "engine/log/Debug.h"
#include "engine/math/VectorAlgorithms.h"

namespace engine {

namespace {
float badVector3Slot = 0.0f;

// Rotates v (unit, perpendicular to the unit axis) by angle radians about axis.
Vector3 RotateInPlane(const Vector3& v, const Vector3& axis, double angle) {
    // w is v turned a quarter turn about axis, so v and w span the plane of rotation. With axis up
    // and v forward, w is right.
    Vector3 w = Vector3::Cross(axis, v);
    float c = static_cast<float>(std::cos(angle));
    float s = static_cast<float>(std::sin(angle));
    return v * c + w * s;
}
}  // namespace

float& Vector3::operator[](int index) {
    switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        default:
            Debug::LogError("Invalid Vector3 index!");
            badVector3Slot = 0.0f;
            return badVector3Slot;
    }
}

float Vector3::operator[](int index) const { return const_cast<Vector3&>(*this)[index]; }

Vector3 Vector3::normalized() const { return vector_algorithms::Normalized(*this); }
void Vector3::Normalize() { *this = normalized(); }
float Vector3::Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    return vector_algorithms::MoveTowards(current, target, maxDistanceDelta);
}

Vector3 Vector3::ClampMagnitude(const Vector3& vector, float maxLength) {
    return vector_algorithms::ClampMagnitude(vector, maxLength);
}

float Vector3::Angle(const Vector3& from, const Vector3& to) { return vector_algorithms::Angle(from, to); }

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(const Vector3& vector, const Vector3& onNormal) {
    float sqrMag = Dot(onNormal, onNormal);
    if (sqrMag < Mathf::Epsilon) return zero();
    // Dividing by the squared length means onNormal need not be unit: (3, 4, 0) onto (0, 2, 0)
    // gives (0, 2, 0) * 8 / 4 = (0, 4, 0).
    return onNormal * Dot(vector, onNormal) / sqrMag;
}

Vector3 Vector3::ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal) {
    float sqrMag = Dot(planeNormal, planeNormal);
    // A normal with no usable length defines no plane, so nothing is removed from the vector.
    if (sqrMag < Mathf::Epsilon) return vector;
    return vector - planeNormal * Dot(vector, planeNormal) / sqrMag;
}

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) {
    t = Mathf::Clamp01(t);
    float lengthA = a.magnitude();
    float lengthB = b.magnitude();
    // Without a direction at one end there is no arc to follow.
    if (lengthA <= kEpsilon || lengthB <= kEpsilon) return LerpUnclamped(a, b, t);

    Vector3 dirA = a / lengthA;
    Vector3 dirB = b / lengthB;
    float length = Mathf::LerpUnclamped(lengthA, lengthB, t);
    float dot = Mathf::Clamp(Dot(dirA, dirB), -1.0f, 1.0f);
    // Nearly parallel directions have a cross product too short to give a reliable axis, and over
    // so small an arc a normalised straight blend is practically the same.
    if (dot > 1.0f - 1e-6f) return LerpUnclamped(dirA, dirB, t).normalized() * length;

    double angle = std::acos(static_cast<double>(dot)) * t;
    Vector3 axis;
    if (dot < -1.0f + 1e-6f) {
        // Opposite directions: any perpendicular plane will do; prefer turning about up.
        axis = ProjectOnPlane(up(), dirA);
        // When dirA itself runs along up, its projection vanishes and right supplies the plane
        // instead.
        if (axis.sqrMagnitude() < 1e-6f) axis = ProjectOnPlane(right(), dirA);
        axis.Normalize();
    } else {
        // The operand order makes a positive angle turn from dirA towards dirB.
        axis = Cross(dirA, dirB).normalized();
    }
    return RotateInPlane(dirA, axis, angle) * length;
}

Vector3 Vector3::SmoothDamp(const Vector3& current, Vector3 target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    const auto [clampedTime, omega, decay] = Mathf::SmoothDampSpring(smoothTime, deltaTime);
    smoothTime = clampedTime;
    Vector3 change = current - target;
    Vector3 originalTo = target;

    float maxChange = maxSpeed * smoothTime;
    change = ClampMagnitude(change, maxChange);
    // Pulls the working target in to the clamped lag. With current at 0, target at 100 on one axis
    // and maxChange 10, change becomes -10 and the working target 10. The overshoot test below
    // still uses originalTo.
    target = current - change;

    Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector3 output = target + (change + temp) * decay;

    // Past the target along the direction of travel: sit on it at rest.
    if (Dot(originalTo - current, output - originalTo) > 0.0f) {
        output = originalTo;
        // Clearing the velocity stops the next call from carrying on past the target.
        currentVelocity = zero();
    }
    return output;
}

}  // namespace engine
