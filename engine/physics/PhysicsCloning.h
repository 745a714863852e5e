#pragma once
// How a copy of a live object (Templates::Instantiate of a GameObject: a pool spawning from a
// scene object) keeps its physics components.
//
// Copied: a collider's centre, size or radius, trigger flag and enabled flag; a rigid body's
// kinematic and gravity flags, mass, drags and constraints. Not copied: what the body is doing
// (velocity and spin start at zero, queued forces and moves are dropped) and the contacts the
// original is in: the copy meets what it overlaps at its next physics step, as a new object does.

namespace engine {

// Registers the copy functions of the colliders and the rigid body; calling it again does
// nothing. Every collider and rigid body calls it when attached, so it has run before any of
// them can be copied.
void RegisterPhysicsCloning();

}  // namespace engine
