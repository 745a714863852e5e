#include "engine/physics/WorldShape.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr float kParallel = 1e-6f;
constexpr float kInf = std::numeric_limits<float>::infinity();

float AxisOf(const Vector3& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

// Along one axis, a point at `offset` moving by `velocity` per unit of t against an interval of
// half length `reach` around 0: inside never, always (it moves along the interval), or for t in
// [lo, hi].
enum class Along { Never, Always, During };
Along AxisOverlap(float offset, float velocity, float reach, float& lo, float& hi) {
    if (std::fabs(velocity) < kParallel) return std::fabs(offset) > reach ? Along::Never : Along::Always;
    float t1 = (-reach - offset) / velocity;
    float t2 = (reach - offset) / velocity;
    lo = std::fmin(t1, t2);
    hi = std::fmax(t1, t2);
    return Along::During;
}

// The box's radius along a direction (the half length of its projection).
float ProjectedRadius(const WorldShape& box, const Vector3& axis) {
    return box.half.x * std::fabs(Vector3::Dot(box.axis[0], axis)) +
           box.half.y * std::fabs(Vector3::Dot(box.axis[1], axis)) +
           box.half.z * std::fabs(Vector3::Dot(box.axis[2], axis));
}

Vector3 ToLocal(const WorldShape& box, const Vector3& v) {
    return {Vector3::Dot(v, box.axis[0]), Vector3::Dot(v, box.axis[1]), Vector3::Dot(v, box.axis[2])};
}

Vector3 FromLocal(const WorldShape& box, const Vector3& v) {
    return box.axis[0] * v.x + box.axis[1] * v.y + box.axis[2] * v.z;
}

Vector3 ClampToBox(const Vector3& local, const Vector3& half) {
    return {std::fmax(-half.x, std::fmin(half.x, local.x)), std::fmax(-half.y, std::fmin(half.y, local.y)),
            std::fmax(-half.z, std::fmin(half.z, local.z))};
}

// Exactly the same turn (Vector3's == allows a small difference, which here could change an
// outcome at a touching edge).
bool SameAxes(const WorldShape& a, const WorldShape& b) {
    for (int i = 0; i < 3; ++i)
        if (a.axis[i].x != b.axis[i].x || a.axis[i].y != b.axis[i].y || a.axis[i].z != b.axis[i].z) return false;
    return true;
}

// The separating axes of two boxes: the three faces of each and the nine edge crossings.
// Edge crossings of (nearly) parallel edges carry no information and are left out. Two boxes
// turned alike (most of a track: unrotated pieces, coins, riders on the straight) share their
// faces, and every crossing of their edges is one of those faces again or nothing, so their three
// faces decide alone; the tests come first with the same axes, so the outcome is the same.
int BoxAxes(const WorldShape& a, const WorldShape& b, Vector3 out[15], bool faceAxis[15]) {
    int n = 0;
    for (int i = 0; i < 3; ++i) {
        out[n] = a.axis[i];
        faceAxis[n++] = true;
    }
    if (SameAxes(a, b)) return n;
    for (int i = 0; i < 3; ++i) {
        out[n] = b.axis[i];
        faceAxis[n++] = true;
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            Vector3 c = Vector3::Cross(a.axis[i], b.axis[j]);
            float len = c.magnitude();
            if (len < 1e-4f) continue;
            out[n] = c / len;
            faceAxis[n++] = false;
        }
    }
    return n;
}

// The sweeps fill `hit` when given one; without, they only answer whether the shapes meet.
bool SweepBoxBox(const WorldShape& a, const Vector3& motion, const WorldShape& b, SweepHit* hit) {
    Vector3 axes[15];
    bool face[15];
    int n = BoxAxes(a, b, axes, face);
    Vector3 offset = a.center - b.center;
    float first = -kInf;
    float last = kInf;
    Vector3 firstAxis = Vector3::up();
    float firstSide = 1.0f;
    for (int k = 0; k < n; ++k) {
        const Vector3& axis = axes[k];
        float reach = ProjectedRadius(a, axis) + ProjectedRadius(b, axis);
        float c = Vector3::Dot(offset, axis);
        float v = Vector3::Dot(motion, axis);
        float enter = 0.0f;
        float exit = 0.0f;
        Along along = AxisOverlap(c, v, reach, enter, exit);
        if (along == Along::Never) return false;
        if (along == Along::Always) continue;
        if (enter > first) {
            first = enter;
            firstAxis = axis;
            firstSide = (c + v * enter) >= 0.0f ? 1.0f : -1.0f;
        }
        last = std::fmin(last, exit);
        if (first > last || last < 0.0f || first > 1.0f) return false;
    }
    if (!hit) return true;
    if (first > 0.0f) {
        hit->t = first;
        hit->normal = firstAxis * firstSide;
        hit->startedInside = false;
        return true;
    }
    hit->t = 0.0f;
    hit->startedInside = true;
    float depth = 0.0f;
    if (!Penetration(a, b, hit->normal, depth)) hit->normal = firstAxis * firstSide;
    return true;
}

// Where a path from `origin` along `motion` (both in a box's local frame) is within the box of
// these half extents: narrows [enter, exit] to it and names the axis it comes in through
// (-1 when it is within on every axis from the start). False when it never is.
bool Slabs(const Vector3& origin, const Vector3& motion, const Vector3& half, float& enter, float& exit,
           int& enterAxis) {
    for (int i = 0; i < 3; ++i) {
        float lo = 0.0f;
        float hi = 0.0f;
        Along along = AxisOverlap(AxisOf(origin, i), AxisOf(motion, i), AxisOf(half, i), lo, hi);
        if (along == Along::Never) return false;
        if (along == Along::Always) continue;
        if (lo > enter) {
            enter = lo;
            enterAxis = i;
        }
        exit = std::fmin(exit, hi);
        if (enter > exit) return false;
    }
    return true;
}

// Distance from a point given in the box's local frame to the box.
float LocalDistance(const Vector3& local, const Vector3& half) {
    Vector3 d = local - ClampToBox(local, half);
    return d.magnitude();
}

bool SweepSphereBox(const WorldShape& s, const Vector3& motion, const WorldShape& box, SweepHit* hit) {
    Vector3 q0 = ToLocal(box, s.center - box.center);
    Vector3 dl = ToLocal(box, motion);
    float r = s.radius;
    if (LocalDistance(q0, box.half) <= r) {
        if (!hit) return true;
        hit->t = 0.0f;
        hit->startedInside = true;
        float depth = 0.0f;
        if (!Penetration(s, box, hit->normal, depth)) hit->normal = Vector3::up();
        return true;
    }
    // The path against the box grown by the radius, then the rounded corners by distance.
    float enter = 0.0f;
    float exit = 1.0f;
    int enterAxis = -1;
    if (!Slabs(q0, dl, box.half + Vector3(r, r, r), enter, exit, enterAxis)) return false;
    auto at = [&](float t) { return q0 + dl * t; };
    auto dist = [&](float t) { return LocalDistance(at(t), box.half); };
    float t = enter;
    if (dist(t) > r + 1e-5f) {
        // Entered the grown box at a corner or edge: the distance along the path is convex,
        // so find its lowest point, then the first time it comes within the radius.
        float lo = enter;
        float hi = exit;
        for (int it = 0; it < 40; ++it) {
            float m1 = lo + (hi - lo) / 3.0f;
            float m2 = hi - (hi - lo) / 3.0f;
            if (dist(m1) <= dist(m2))
                hi = m2;
            else
                lo = m1;
        }
        float best = (lo + hi) * 0.5f;
        if (dist(best) > r) return false;
        float a = enter;
        float b = best;
        for (int it = 0; it < 30; ++it) {
            float m = (a + b) * 0.5f;
            if (dist(m) <= r)
                b = m;
            else
                a = m;
        }
        t = b;
    }
    if (!hit) return true;
    Vector3 p = at(t);
    Vector3 away = p - ClampToBox(p, box.half);
    float len = away.magnitude();
    Vector3 localNormal;
    if (len > 1e-6f) {
        localNormal = away / len;
    } else {
        localNormal = Vector3::zero();
        int axis = enterAxis < 0 ? 1 : enterAxis;
        float sign = AxisOf(p, axis) >= 0.0f ? 1.0f : -1.0f;
        if (axis == 0) localNormal.x = sign;
        if (axis == 1) localNormal.y = sign;
        if (axis == 2) localNormal.z = sign;
    }
    hit->t = t;
    hit->normal = FromLocal(box, localNormal);
    hit->startedInside = false;
    return true;
}

bool SweepSphereSphere(const WorldShape& a, const Vector3& motion, const WorldShape& b, SweepHit* hit) {
    Vector3 m = a.center - b.center;
    float reach = a.radius + b.radius;
    float c = Vector3::Dot(m, m) - reach * reach;
    if (c <= 0.0f) {
        if (!hit) return true;
        hit->t = 0.0f;
        hit->startedInside = true;
        float len = m.magnitude();
        hit->normal = len > 1e-6f ? m / len : Vector3::up();
        return true;
    }
    float qa = Vector3::Dot(motion, motion);
    if (qa < kParallel * kParallel) return false;
    float qb = Vector3::Dot(m, motion);
    if (qb >= 0.0f) return false;  // moving apart
    float disc = qb * qb - qa * c;
    if (disc < 0.0f) return false;
    float t = (-qb - std::sqrt(disc)) / qa;
    if (t < 0.0f || t > 1.0f) return false;
    if (!hit) return true;
    Vector3 at = m + motion * t;
    float len = at.magnitude();
    hit->t = t;
    hit->normal = len > 1e-6f ? at / len : Vector3::up();
    hit->startedInside = false;
    return true;
}

bool PenetrationBoxBox(const WorldShape& a, const WorldShape& b, Vector3& normal, float& depth) {
    Vector3 axes[15];
    bool face[15];
    int n = BoxAxes(a, b, axes, face);
    Vector3 offset = a.center - b.center;
    float best = kInf;
    for (int k = 0; k < n; ++k) {
        float reach = ProjectedRadius(a, axes[k]) + ProjectedRadius(b, axes[k]);
        float c = Vector3::Dot(offset, axes[k]);
        float overlap = reach - std::fabs(c);
        if (overlap < 0.0f) return false;
        // Faces win near-ties with edges: a box resting on the road is pushed straight up.
        float score = face[k] ? overlap : overlap * 1.05f + 1e-4f;
        if (score < best) {
            best = score;
            depth = overlap;
            normal = axes[k] * (c >= 0.0f ? 1.0f : -1.0f);
        }
    }
    return true;
}

bool PenetrationSphereBox(const WorldShape& s, const WorldShape& box, Vector3& normal, float& depth) {
    Vector3 q = ToLocal(box, s.center - box.center);
    Vector3 cp = ClampToBox(q, box.half);
    Vector3 away = q - cp;
    float len = away.magnitude();
    if (len > s.radius) return false;
    if (len > 1e-6f) {
        normal = FromLocal(box, away / len);
        depth = s.radius - len;
        return true;
    }
    // The centre is inside: leave through the nearest face.
    int axis = 0;
    float nearest = kInf;
    for (int i = 0; i < 3; ++i) {
        float gap = AxisOf(box.half, i) - std::fabs(AxisOf(q, i));
        if (gap < nearest) {
            nearest = gap;
            axis = i;
        }
    }
    float sign = AxisOf(q, axis) >= 0.0f ? 1.0f : -1.0f;
    normal = box.axis[axis] * sign;
    depth = s.radius + nearest;
    return true;
}

}  // namespace

WorldShape WorldShape::Box(const Vector3& center, const Vector3 axes[3], const Vector3& half) {
    WorldShape s;
    s.kind = Kind::Box;
    s.center = center;
    for (int i = 0; i < 3; ++i) s.axis[i] = axes[i];
    s.half = {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
    return s;
}

WorldShape WorldShape::Sphere(const Vector3& center, float radius) {
    WorldShape s;
    s.kind = Kind::Sphere;
    s.center = center;
    s.radius = std::fabs(radius);
    return s;
}

Vector3 WorldShape::Extents() const {
    if (kind == Kind::Sphere) return {radius, radius, radius};
    Vector3 e;
    for (int i = 0; i < 3; ++i) {
        float h = AxisOf(half, i);
        e.x += std::fabs(axis[i].x) * h;
        e.y += std::fabs(axis[i].y) * h;
        e.z += std::fabs(axis[i].z) * h;
    }
    return e;
}

bool WorldShape::IsDegenerate() const {
    if (kind == Kind::Sphere) return radius <= 0.0f;
    return half.x <= 0.0f && half.y <= 0.0f && half.z <= 0.0f;
}

Vector3 WorldShape::ClosestPoint(const Vector3& p) const {
    if (kind == Kind::Sphere) {
        Vector3 d = p - center;
        float len = d.magnitude();
        if (len <= radius) return p;
        return center + d * (radius / len);
    }
    return center + FromLocal(*this, ClampToBox(ToLocal(*this, p - center), half));
}

namespace {
bool SweepShapes(const WorldShape& a, const Vector3& motion, const WorldShape& b, SweepHit* hit) {
    using K = WorldShape::Kind;
    if (a.kind == K::Box && b.kind == K::Box) return SweepBoxBox(a, motion, b, hit);
    if (a.kind == K::Sphere && b.kind == K::Box) return SweepSphereBox(a, motion, b, hit);
    if (a.kind == K::Sphere && b.kind == K::Sphere) return SweepSphereSphere(a, motion, b, hit);
    // A moving box against a sphere is the sphere moving the other way.
    if (!SweepSphereBox(b, -motion, a, hit)) return false;
    if (hit) hit->normal = -hit->normal;
    return true;
}
}  // namespace

bool Sweep(const WorldShape& a, const Vector3& motion, const WorldShape& b, SweepHit& hit) {
    return SweepShapes(a, motion, b, &hit);
}

bool Meets(const WorldShape& a, const Vector3& motion, const WorldShape& b) {
    return SweepShapes(a, motion, b, nullptr);
}

bool Penetration(const WorldShape& a, const WorldShape& b, Vector3& normal, float& depth) {
    using K = WorldShape::Kind;
    if (a.kind == K::Box && b.kind == K::Box) return PenetrationBoxBox(a, b, normal, depth);
    if (a.kind == K::Sphere && b.kind == K::Box) return PenetrationSphereBox(a, b, normal, depth);
    if (a.kind == K::Box && b.kind == K::Sphere) {
        if (!PenetrationSphereBox(b, a, normal, depth)) return false;
        normal = -normal;
        return true;
    }
    Vector3 m = a.center - b.center;
    float len = m.magnitude();
    float reach = a.radius + b.radius;
    if (len > reach) return false;
    normal = len > 1e-6f ? m / len : Vector3::up();
    depth = reach - len;
    return true;
}

bool RayCast(const WorldShape& shape, const Vector3& origin, const Vector3& direction, float maxDistance,
             float& distance, Vector3& normal) {
    if (shape.kind == WorldShape::Kind::Sphere) {
        Vector3 m = origin - shape.center;
        float b = Vector3::Dot(m, direction);
        float c = Vector3::Dot(m, m) - shape.radius * shape.radius;
        if (c < 0.0f) return false;  // starts inside
        if (b > 0.0f) return false;  // outside and pointing away
        float disc = b * b - c;
        if (disc < 0.0f) return false;
        float t = std::fmax(0.0f, -b - std::sqrt(disc));
        if (t > maxDistance) return false;
        distance = t;
        Vector3 p = origin + direction * t - shape.center;
        float len = p.magnitude();
        normal = len > 1e-6f ? p / len : -direction;
        return true;
    }
    Vector3 o = ToLocal(shape, origin - shape.center);
    Vector3 d = ToLocal(shape, direction);
    bool inside =
        std::fabs(o.x) < shape.half.x && std::fabs(o.y) < shape.half.y && std::fabs(o.z) < shape.half.z;
    if (inside) return false;
    float enter = -kInf;
    float exit = kInf;
    int axis = -1;
    if (!Slabs(o, d, shape.half, enter, exit, axis) || axis < 0) return false;
    if (enter < 0.0f || enter > maxDistance) return false;
    distance = enter;
    float sign = AxisOf(d, axis) > 0.0f ? -1.0f : 1.0f;
    normal = shape.axis[axis] * sign;
    return true;
}

}  // namespace engine
