#pragma once
// A collider's shape placed in the world, and the geometric tests the physics step and the
// ray casts are made of: moving overlap tests (so a rider covering several units in one step
// still meets a thin trigger), penetration for the push-out of solid bodies, and rays.
//
// Conventions: a normal always points from the second shape towards the first one (the one
// that moves, or is pushed), and touching counts as meeting.

#include "engine/math/Vector3.h"

namespace engine {

struct WorldShape {
    enum class Kind { Box, Sphere };
    Kind kind = Kind::Box;
    Vector3 center;
    // Box: unit axes (the collider's rotation) and non-negative half extents along them.
    Vector3 axis[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    Vector3 half;
    // Sphere.
    float radius = 0.0f;

    static WorldShape Box(const Vector3& center, const Vector3 axes[3], const Vector3& half);
    static WorldShape Sphere(const Vector3& center, float radius);

    // World axis-aligned extents.
    Vector3 Extents() const;
    Vector3 Min() const { return center - Extents(); }
    Vector3 Max() const { return center + Extents(); }
    // A shape of no extent in any direction meets nothing (a road scaled to 0 until it is used).
    bool IsDegenerate() const;
    WorldShape Translated(const Vector3& delta) const {
        WorldShape s = *this;
        s.center += delta;
        return s;
    }
    // The point of the shape (surface or inside) nearest to p.
    Vector3 ClosestPoint(const Vector3& p) const;
};

struct SweepHit {
    float t = 0.0f;              // share of the motion at first contact, 0..1
    Vector3 normal;              // from b towards a at first contact
    bool startedInside = false;  // already touching at the start of the motion
};

// Shape a moves by `motion` (relative to b, which stands still). True when they meet at any
// point of the motion, touching included.
bool Sweep(const WorldShape& a, const Vector3& motion, const WorldShape& b, SweepHit& hit);

// Whether shape a moving by `motion` meets b at any point of the motion, as Sweep answers, without
// working out how (a trigger only needs to know that they met).
bool Meets(const WorldShape& a, const Vector3& motion, const WorldShape& b);

// When a and b overlap: the direction (from b towards a) and distance that push a out of b.
bool Penetration(const WorldShape& a, const WorldShape& b, Vector3& normal, float& depth);

// A ray from `origin` along the unit `direction`. A ray that starts inside the shape does not
// hit it, as ray casts in the engine the game was made for never report the collider they
// start in.
bool RayCast(const WorldShape& shape, const Vector3& origin, const Vector3& direction, float maxDistance,
             float& distance, Vector3& normal);

}  // namespace engine
