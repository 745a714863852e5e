/*
 * Gives CloneRegistry the functions that carry the settings of colliders and rigid bodies onto a
 * copy. They go through the public setters, so a copied collider that is already attached is also
 * queued for the physics world to look at again.
 */
#include "engine/physics/PhysicsCloning.h"

#include "engine/assets/CloneRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

namespace {

void CopyCollider(const Collider& from, Collider& to) {
    // SetEnabled and SetCenter both queue the collider, but its queued flag keeps it to one entry.
    to.SetEnabled(from.enabled());
    to.SetIsTrigger(from.isTrigger());
    to.SetCenter(from.center());
}

}  // namespace

void RegisterPhysicsCloning() {
    // The flag is shared by the whole process, not kept per world, so one registration serves
    // later worlds too.
    static bool registered = false;
    if (registered) return;
    registered = true;
    CloneRegistry::Register<BoxCollider>([](const BoxCollider& from, BoxCollider& to, const CloneContext&) {
        CopyCollider(from, to);
        to.SetSize(from.size());
    });
    CloneRegistry::Register<SphereCollider>(
        [](const SphereCollider& from, SphereCollider& to, const CloneContext&) {
            CopyCollider(from, to);
            to.SetRadius(from.radius());
        });
    CloneRegistry::Register<Rigidbody>([](const Rigidbody& from, Rigidbody& to, const CloneContext&) {
        to.SetIsKinematic(from.isKinematic());
        to.SetUseGravity(from.useGravity());
        to.SetMass(from.mass());
        to.SetDrag(from.drag());
        to.SetAngularDrag(from.angularDrag());
        to.SetConstraints(from.constraints());
    });
}

}  // namespace engine
