/*
 * Clones a live pickup and checks that the copy takes over the settings of its colliders and body
 * but none of the motion, and that it takes part in physics by itself. The fixture builds the
 * original in its own World and registers a copier for the probe, so both objects write to one
 * trace and are told apart by name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContactProbe.h"
#include "engine/assets/CloneRegistry.h"
#include "engine/assets/Templates.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;
using physics_test::ContactProbe;

namespace {

constexpr float kStep = 0.02f;

class PhysicsCloning : public ::testing::Test {
  protected:
    PhysicsCloning() {
        world.time().fixedDeltaTime = kStep;
        // The probe is this test's own behaviour: the copy hears into the same trace.
        CloneRegistry::Register<ContactProbe>(
            [](const ContactProbe& from, ContactProbe& to, const CloneContext&) { to.trace = from.trace; });
    }

    // A pickup as a pool would spawn it from the scene: a trigger on a kinematic body that
    // was already moving, with a spare sphere switched off.
    GameObject* LivePickup() {
        GameObject* go = world.CreateGameObject("Pickup");
        // Far from z 10, where the copies are placed, so the original touches nothing there and
        // adds no lines of its own.
        go->transform()->SetPosition({0, 0, -50});
        auto* box = go->AddComponent<BoxCollider>();
        box->SetIsTrigger(true);
        box->SetCenter({0, 0.5f, 0});
        box->SetSize({2, 1, 0.5f});
        auto* sphere = go->AddComponent<SphereCollider>();
        sphere->SetRadius(3);
        sphere->SetCenter({0, 1, 0});
        sphere->SetEnabled(false);
        auto* body = go->AddComponent<Rigidbody>();
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        body->SetMass(3);
        body->SetDrag(0.5f);
        body->SetAngularDrag(0.25f);
        body->SetConstraints(RigidbodyConstraints::FreezeRotation);
        body->SetVelocity({0, 0, 12});
        body->SetAngularVelocity({1, 0, 0});
        // The label stays empty, so a probe writes its object's name and the copy shows up as
        // Pickup(Clone).
        go->AddComponent<ContactProbe>()->trace = &trace;
        return go;
    }

    World world;
    std::vector<std::string> trace;
};

TEST_F(PhysicsCloning, ACopyKeepsItsCollidersAndBodySettingsAndStartsAtRest) {
    GameObject* original = LivePickup();
    GameObject* copy = Instantiate(original, Vector3(0, 0, 10), Quaternion::identity());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), "Pickup(Clone)");

    auto* box = copy->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box, original->GetComponent<BoxCollider>());
    EXPECT_TRUE(box->isTrigger());
    EXPECT_TRUE(box->enabled());
    EXPECT_EQ(box->center(), Vector3(0, 0.5f, 0));
    EXPECT_EQ(box->size(), Vector3(2, 1, 0.5f));

    auto* sphere = copy->GetComponent<SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_FALSE(sphere->enabled());
    EXPECT_FALSE(sphere->isTrigger());
    EXPECT_EQ(sphere->radius(), 3.0f);
    EXPECT_EQ(sphere->center(), Vector3(0, 1, 0));

    auto* body = copy->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(body->useGravity());
    EXPECT_EQ(body->mass(), 3.0f);
    EXPECT_EQ(body->drag(), 0.5f);
    EXPECT_EQ(body->angularDrag(), 0.25f);
    EXPECT_EQ(body->constraints(), RigidbodyConstraints::FreezeRotation);
    // The original was moving at 12 and turning at 1; that motion is not carried over.
    EXPECT_EQ(body->velocity(), Vector3::zero());
    EXPECT_EQ(body->angularVelocity(), Vector3::zero());
    // The copied collider must be tied to the copy's body, not to the original's.
    EXPECT_EQ(box->attachedRigidbody(), body);
}

TEST_F(PhysicsCloning, TheCopyHearsItsOwnTriggerContactsWhereItStands) {
    GameObject* original = LivePickup();
    GameObject* copy = Instantiate(original, Vector3(0, 0, 10), Quaternion::identity());
    ASSERT_NE(copy, nullptr);

    GameObject* rider = world.CreateGameObject("rider");
    rider->transform()->SetPosition({0, 0.5f, 10});
    // The rider has no body; the copy's kinematic one is what lets the pair meet. The copied box
    // spans z 9.75 to 10.25 around the rider.
    rider->AddComponent<BoxCollider>();

    world.Step(kStep);
    // Comparing the whole trace also proves that the original heard nothing.
    EXPECT_EQ(trace, (std::vector<std::string>{"Pickup(Clone):OnTriggerEnter(rider)"}));

    trace.clear();
    // At z 30 the rider is clear of the box. The trace was emptied first, so the exit must be this
    // step's only line.
    rider->transform()->SetPosition({0, 0.5f, 30});
    world.Step(kStep);
    EXPECT_EQ(trace, (std::vector<std::string>{"Pickup(Clone):OnTriggerExit(rider)"}));
}

}  // namespace
