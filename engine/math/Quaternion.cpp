#include "engine/math/Quaternion.h"

#include <cmath>

#include "engine/log/Debug.h"

namespace engine {

namespace {

constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;

// Below this cosine of the pitch (x within about 0.00006 degrees of +-90, which catches every
// float rounding of an exact +-90) yaw and roll turn about the same axis and are read as one
// yaw. Above it the split computed in double still rebuilds the float quaternion closely.
constexpr double kGimbalCos = 1.0e-6;

// An angle read back from atan2/asin (-180..180) into 0..360. Angles within 0.0001 rad below
// zero stay as they are: adding 360 to them would round to 360 in float.
float WrapEuler(double degrees) {
    constexpr double flip = -0.0001 * kRadToDeg;
    if (degrees < flip)
        degrees += 360.0;
    else if (degrees > 360.0 + flip)
        degrees -= 360.0;
    return static_cast<float>(degrees);
}

// The unit quaternion of an orthonormal basis given by its axis columns.
Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward) {
    double m00 = right.x, m01 = up.x, m02 = forward.x;
    double m10 = right.y, m11 = up.y, m12 = forward.y;
    double m20 = right.z, m21 = up.z, m22 = forward.z;
    double qx, qy, qz, qw;
    double trace = m00 + m11 + m22;
    if (trace > 0.0) {
        double s = std::sqrt(trace + 1.0) * 2.0;
        qw = 0.25 * s;
        qx = (m21 - m12) / s;
        qy = (m02 - m20) / s;
        qz = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        qw = (m21 - m12) / s;
        qx = 0.25 * s;
        qy = (m01 + m10) / s;
        qz = (m02 + m20) / s;
    } else if (m11 > m22) {
        double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        qw = (m02 - m20) / s;
        qx = (m01 + m10) / s;
        qy = 0.25 * s;
        qz = (m12 + m21) / s;
    } else {
        double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        qw = (m10 - m01) / s;
        qx = (m02 + m20) / s;
        qy = (m12 + m21) / s;
        qz = 0.25 * s;
    }
    double n = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    return {static_cast<float>(qx / n), static_cast<float>(qy / n), static_cast<float>(qz / n),
            static_cast<float>(qw / n)};
}

Quaternion Blend(const Quaternion& a, const Quaternion& b, float t) {
    // Flip b onto a's hemisphere so the blend takes the shorter way round.
    float sign = Quaternion::Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    Quaternion q(a.x + t * (sign * b.x - a.x), a.y + t * (sign * b.y - a.y), a.z + t * (sign * b.z - a.z),
                 a.w + t * (sign * b.w - a.w));
    return Quaternion::Normalize(q);
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    // q = qy * qx * qz: roll about z first, then pitch about x, then yaw about y.
    double hx = x * kDegToRad * 0.5, hy = y * kDegToRad * 0.5, hz = z * kDegToRad * 0.5;
    double sx = std::sin(hx), cx = std::cos(hx);
    double sy = std::sin(hy), cy = std::cos(hy);
    double sz = std::sin(hz), cz = std::cos(hz);
    return {static_cast<float>(cy * sx * cz + sy * cx * sz), static_cast<float>(sy * cx * cz - cy * sx * sz),
            static_cast<float>(cy * cx * sz - sy * sx * cz), static_cast<float>(cy * cx * cz + sy * sx * sz)};
}

Vector3 Quaternion::eulerAngles() const {
    double qx = x, qy = y, qz = z, qw = w;
    double n = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (n == 0.0 || !std::isfinite(n)) return Vector3::zero();
    qx /= n;
    qy /= n;
    qz /= n;
    qw /= n;
    // Entries of the rotation matrix R = Ry * Rx * Rz that the split needs.
    double sinPitch = 2.0 * (qw * qx - qy * qz);   // -R12
    double r10 = 2.0 * (qx * qy + qw * qz);        // cos(pitch) sin(roll)
    double r11 = 1.0 - 2.0 * (qx * qx + qz * qz);  // cos(pitch) cos(roll)
    double r02 = 2.0 * (qx * qz + qw * qy);        // cos(pitch) sin(yaw)
    double r22 = 1.0 - 2.0 * (qx * qx + qy * qy);  // cos(pitch) cos(yaw)
    double cosPitch = std::hypot(r10, r11);

    double pitch = std::atan2(sinPitch, cosPitch);
    double yaw, roll;
    if (cosPitch > kGimbalCos) {
        yaw = std::atan2(r02, r22);
        roll = std::atan2(r10, r11);
    } else {
        double r00 = 1.0 - 2.0 * (qy * qy + qz * qz);
        double r01 = 2.0 * (qx * qy - qw * qz);
        roll = 0.0;
        // Looking straight down R00, R01 hold yaw - roll; straight up they hold yaw + roll.
        yaw = sinPitch > 0.0 ? std::atan2(r01, r00) : std::atan2(-r01, r00);
    }
    return {WrapEuler(pitch * kRadToDeg), WrapEuler(yaw * kRadToDeg), WrapEuler(roll * kRadToDeg)};
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    double len = std::sqrt(static_cast<double>(axis.x) * axis.x + static_cast<double>(axis.y) * axis.y +
                           static_cast<double>(axis.z) * axis.z);
    if (len < 1e-6) return identity();
    double half = angle * kDegToRad * 0.5;
    double s = std::sin(half) / len;
    return {static_cast<float>(axis.x * s), static_cast<float>(axis.y * s), static_cast<float>(axis.z * s),
            static_cast<float>(std::cos(half))};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
    if (forward.sqrMagnitude() < Vector3::kEpsilon * Vector3::kEpsilon) {
        Debug::Log("Look rotation viewing vector is zero");
        return identity();
    }
    Vector3 f = forward.normalized();
    Vector3 r = Vector3::Cross(upwards, f);
    if (r.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward(), f);
    r.Normalize();
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = from.normalized();
    Vector3 b = to.normalized();
    if (a == Vector3::zero() || b == Vector3::zero()) return identity();
    float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-6f) return identity();
    if (d <= -1.0f + 1e-6f) {
        // Half a turn: about up when the direction is level, else about right.
        Vector3 axis = Vector3::ProjectOnPlane(Vector3::up(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::ProjectOnPlane(Vector3::right(), a);
        return AngleAxis(180.0f, axis);
    }
    // Half-way quaternion: axis a x b, w = 1 + cos, then normalised.
    Vector3 c = Vector3::Cross(a, b);
    return Normalize(Quaternion(c.x, c.y, c.z, 1.0f + d));
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    float dot = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    // Within the tolerance of == the rotations count as the same.
    if (dot > 1.0f - kEpsilon) return 0.0f;
    return Mathf::Acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return Blend(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    return Blend(a, b, t);
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    double dot = Dot(a, b);
    double sign = 1.0;
    if (dot < 0.0) {
        dot = -dot;
        sign = -1.0;
    }
    // Nearly the same rotation: the arc is a line and sin(angle) would vanish.
    if (dot > 1.0 - 1e-6) return Blend(a, b, t);
    double angle = std::acos(dot);
    double inv = 1.0 / std::sin(angle);
    double wa = std::sin(angle * (1.0 - t)) * inv;
    double wb = std::sin(angle * t) * inv * sign;
    return Normalize(
        Quaternion(static_cast<float>(a.x * wa + b.x * wb), static_cast<float>(a.y * wa + b.y * wb),
                   static_cast<float>(a.z * wa + b.z * wb), static_cast<float>(a.w * wa + b.w * wb)));
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    float mag = Mathf::Sqrt(Dot(q, q));
    if (mag < Mathf::Epsilon) return identity();
    return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
}

}  // namespace engine
