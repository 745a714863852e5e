/*
 * Drives a World one physics step at a time and checks which colliders meet, who hears of it and
 * in what order, and how bodies answer forces. A typical test builds boxes, adds bodies and
 * probes, steps, moves an object by its transform and steps again, then reads the shared trace or
 * a probe's counts. A move shows up as a contact only in the next step. Parameterised fixtures run
 * one test body over a table of cases.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ContactProbe.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;
using physics_test::ContactProbe;

namespace {

enum class Body { None, Kinematic, Dynamic };

class Contacts : public ::testing::Test {
  protected:
    static constexpr float kStep = 0.02f;

    // StepOnce passes this same length to the world, so a frame holds one physics step; otherwise
    // the step counts in the tests would not match.
    Contacts() { world.time().fixedDeltaTime = kStep; }

    GameObject* Box(const char* name, Vector3 position, Vector3 size, bool trigger = false,
                    Transform* parent = nullptr) {
        GameObject* go = world.CreateGameObject(name, parent);
        go->transform()->SetPosition(position);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return go;
    }
    Rigidbody* AddBody(GameObject* go, Body kind) {
        if (kind == Body::None) return nullptr;
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetIsKinematic(kind == Body::Kinematic);
        // Gravity is off unless a test turns it back on, so a dynamic body otherwise moves only
        // through forces and contacts.
        rb->SetUseGravity(false);
        return rb;
    }
    // The probes of a test share the fixture's one trace, which gives the order across objects.
    // Two probes on one object need labels to be told apart.
    ContactProbe* Probe(GameObject* go, std::string label = {}) {
        auto* p = go->AddComponent<ContactProbe>();
        p->trace = &trace;
        p->label = std::move(label);
        return p;
    }
    // One frame of exactly one physics step.
    void StepOnce() { world.Step(kStep); }
    std::vector<std::string> StepAndTake() {
        trace.clear();
        StepOnce();
        return trace;
    }
    static void MoveZ(GameObject* go, float dz) {
        Vector3 p = go->transform()->position();
        p.z += dz;
        go->transform()->SetPosition(p);
    }

    World world;
    std::vector<std::string> trace;
};

TEST_F(Contacts, AFastRiderCrossingAThinTriggerEntersAndExitsExactlyOnce) {
    GameObject* rider = Box("rider", {0, 0.5f, 0}, {1, 1, 1});
    AddBody(rider, Body::Kinematic);
    ContactProbe* riderProbe = Probe(rider);
    GameObject* gate = Box("gate", {0, 1, 12}, {4, 4, 0.1f}, true);
    ContactProbe* gateProbe = Probe(gate);

    // Step n runs with the rider at z 5(n - 1). The fourth covers 10 to 15 and crosses the gate at
    // 12, giving the enter; on the fifth the rider's back starts from 14.5, so the exit follows
    // with no stay between.
    for (int i = 0; i < 8; ++i) {
        StepOnce();
        MoveZ(rider, 5.0f);  // 5 units per step: from 10 to 15 it jumps clean over the gate
    }
    EXPECT_EQ(riderProbe->Count("OnTriggerEnter"), 1);
    EXPECT_EQ(riderProbe->Count("OnTriggerExit"), 1);
    EXPECT_EQ(riderProbe->Count("OnTriggerStay"), 0);
    EXPECT_EQ(gateProbe->Count("OnTriggerEnter"), 1);
    EXPECT_EQ(gateProbe->Count("OnTriggerExit"), 1);
    // The rider was created first, so its side hears each event first.
    std::vector<std::string> expected = {"rider:OnTriggerEnter(gate)", "gate:OnTriggerEnter(rider)",
                                         "rider:OnTriggerExit(gate)", "gate:OnTriggerExit(rider)"};
    EXPECT_EQ(trace, expected);
}

TEST_F(Contacts, APlacementFartherThanTheTeleportDistanceIsNotSwept) {
    GameObject* rider = Box("rider", {0, 0.5f, 0}, {1, 1, 1});
    AddBody(rider, Body::Kinematic);
    ContactProbe* probe = Probe(rider);
    Box("mine", {0, 0.5f, 15}, {2, 2, 2}, true);

    StepOnce();
    MoveZ(rider, 30.0f);  // a revive or a reset, not a ride: it must not set off what lies between
    StepOnce();
    StepOnce();
    EXPECT_TRUE(trace.empty()) << trace.front();

    // The same distance back, now under the limit of 40, is swept and meets the mine at z 14 to
    // 16.
    Physics::SetTeleportDistance(40.0f);
    MoveZ(rider, -30.0f);
    StepOnce();
    EXPECT_EQ(probe->Count("OnTriggerEnter"), 1);
}

TEST_F(Contacts, StayIsHeardOnEveryStepAfterTheEnterWhileInside) {
    GameObject* rider = Box("rider", {0, 0.5f, 0}, {1, 1, 1});
    AddBody(rider, Body::Kinematic);
    ContactProbe* probe = Probe(rider);
    Box("water", {0, 0, 20}, {6, 1, 20}, true);  // z 10 .. 30

    // Index i holds the stays of the step taken at z 2i. At index 5 the rider enters and hears no
    // stay; 6 to 16 give eleven; at 17 the sweep starts with its back at 31.5, past the edge at
    // 30, so it hears the exit instead.
    std::vector<int> staysPerStep;
    for (int i = 0; i < 20; ++i) {
        int before = probe->Count("OnTriggerStay");
        StepOnce();
        staysPerStep.push_back(probe->Count("OnTriggerStay") - before);
        MoveZ(rider, 2.0f);
    }
    // Swept from z 8 to 10 the rider reaches the water's edge on step 5; swept from 30 to 32 on
    // step 16 it still touches it, and from 32 on it is out.
    EXPECT_EQ(probe->Count("OnTriggerEnter"), 1);
    EXPECT_EQ(probe->Count("OnTriggerExit"), 1);
    std::vector<int> expected = {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0};
    EXPECT_EQ(staysPerStep, expected);
}

struct PairCase {
    const char* title;
    bool triggerA;
    Body bodyA;
    bool triggerB;
    Body bodyB;
    int triggerEnters;    // heard by a
    int collisionEnters;  // heard by a
};

class WhichPairsMeet : public Contacts, public ::testing::WithParamInterface<PairCase> {};

TEST_P(WhichPairsMeet, FollowTheEnginesRules) {
    const PairCase& c = GetParam();
    GameObject* a = Box("a", {0, 0, 0}, {1, 1, 1}, c.triggerA);
    AddBody(a, c.bodyA);
    ContactProbe* probe = Probe(a);
    // The centres are half a unit apart and the boxes one unit long, so they overlap from the
    // start and only the trigger flags and bodies decide the result.
    GameObject* b = Box("b", {0, 0, 0.5f}, {1, 1, 1}, c.triggerB);
    AddBody(b, c.bodyB);
    StepOnce();
    EXPECT_EQ(probe->Count("OnTriggerEnter"), c.triggerEnters) << c.title;
    EXPECT_EQ(probe->Count("OnCollisionEnter"), c.collisionEnters) << c.title;
}

// A pair with a trigger needs a body on at least one side, kinematic or dynamic, and gives trigger
// callbacks only. Two solids need a dynamic body on one side, so kinematic against kinematic gives
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Rules, WhichPairsMeet,
    ::testing::Values(
        PairCase{"static trigger, static solid", true, Body::None, false, Body::None, 0, 0},
        PairCase{"static trigger, kinematic solid", true, Body::None, false, Body::Kinematic, 1, 0},
        PairCase{"kinematic trigger, static solid", true, Body::Kinematic, false, Body::None, 1, 0},
        PairCase{"kinematic trigger, kinematic trigger", true, Body::Kinematic, true, Body::Kinematic, 1, 0},
        PairCase{"dynamic trigger, static solid", true, Body::Dynamic, false, Body::None, 1, 0},
        PairCase{"static solid, kinematic solid", false, Body::None, false, Body::Kinematic, 0, 0},
        PairCase{"kinematic solid, kinematic solid", false, Body::Kinematic, false, Body::Kinematic, 0, 0},
        PairCase{"static solid, dynamic solid", false, Body::None, false, Body::Dynamic, 0, 1},
        PairCase{"kinematic solid, dynamic solid", false, Body::Kinematic, false, Body::Dynamic, 0, 1}));

TEST_F(Contacts, CallbacksGoExitsThenEntersThenStaysPairByPairToBothObjects) {
    // Registration order: t1, t2, t3, t4, then the rider's collider on its child "bike".
    Box("t1", {0, 0.5f, 1}, {4, 2, 2}, true);        // z 0 .. 2
    Box("t2", {0, 0.5f, 6}, {4, 2, 12}, true);       // z 0 .. 12
    Box("t3", {0, 0.5f, 4.9f}, {4, 2, 2.2f}, true);  // z 3.8 .. 6
    Box("t4", {0, 0.5f, 8.5f}, {4, 2, 1}, true);     // z 8 .. 9
    for (const char* name : {"t1", "t2", "t3", "t4"}) Probe(world.Find(name));
    GameObject* rider = world.CreateGameObject("rider");
    rider->transform()->SetPosition({0, 0.5f, 1});
    AddBody(rider, Body::Kinematic);
    // The body and two probes sit on the parent, the collider on its child. A contact goes to the
    // collider's own object first, then to the probes beside the body, in the order they were
    // added.
    Probe(rider, "rider#1");
    Probe(rider, "rider#2");
    GameObject* bike = Box("bike", {0, 0.5f, 1}, {1, 1, 1}, false, rider->transform());
    Probe(bike);

    // At z 1 the bike spans 0.5 to 1.5, inside t1 and t2 and short of t3 at 3.8. The triggers hear
    // the bike, which has the collider, not the rider that has the body.
    std::vector<std::string> first = StepAndTake();
    std::vector<std::string> expectedFirst = {"t1:OnTriggerEnter(bike)",    "bike:OnTriggerEnter(t1)",
                                              "rider#1:OnTriggerEnter(t1)", "rider#2:OnTriggerEnter(t1)",
                                              "t2:OnTriggerEnter(bike)",    "bike:OnTriggerEnter(t2)",
                                              "rider#1:OnTriggerEnter(t2)", "rider#2:OnTriggerEnter(t2)"};
    EXPECT_EQ(first, expectedFirst);

    MoveZ(rider, 4.0f);  // swept from 1 to 5: still touches t1 on the way, enters t3
    // This step's lines are dropped, but it must run: it makes t3 a contact already held, so the
    // third step gives a stay for it.
    StepAndTake();
    MoveZ(rider, 5.0f);  // swept from 5 to 10: leaves t1, enters t4, stays in t2 and t3
    // The path covers z 4.5 to 10.5: it begins past t1, which ends at 2, reaches t4 at 8, and
    // still touches t3, which ends at 6. The enter of t4 comes before the stay of t2 although t2
    // was registered earlier, so the kind of event outranks registration.
    std::vector<std::string> third = StepAndTake();
    std::vector<std::string> expectedThird = {
        "t1:OnTriggerExit(bike)",     "bike:OnTriggerExit(t1)",     "rider#1:OnTriggerExit(t1)",
        "rider#2:OnTriggerExit(t1)",  "t4:OnTriggerEnter(bike)",    "bike:OnTriggerEnter(t4)",
        "rider#1:OnTriggerEnter(t4)", "rider#2:OnTriggerEnter(t4)", "t2:OnTriggerStay(bike)",
        "bike:OnTriggerStay(t2)",     "rider#1:OnTriggerStay(t2)",  "rider#2:OnTriggerStay(t2)",
        "t3:OnTriggerStay(bike)",     "bike:OnTriggerStay(t3)",     "rider#1:OnTriggerStay(t3)",
        "rider#2:OnTriggerStay(t3)"};
    EXPECT_EQ(third, expectedThird);
}

TEST_F(Contacts, DisabledBehavioursHearContactsToo) {
    GameObject* rider = Box("rider", {0, 0, 0}, {1, 1, 1});
    AddBody(rider, Body::Kinematic);
    ContactProbe* probe = Probe(rider);
    // Switching off a behaviour does not stop its contact callbacks, whereas switching off a
    // collider ends its contacts, as LeavingSilently shows.
    probe->SetEnabled(false);
    Box("coin", {0, 0, 0}, {1, 1, 1}, true);
    StepOnce();
    EXPECT_EQ(probe->Count("OnTriggerEnter"), 1);
}

struct LeaveCase {
    const char* title;
    void (*leave)(World&, GameObject* rider, GameObject* water);
    void (*comeBack)(World&, GameObject* rider, GameObject* water);  // null: gone for good
};

class LeavingSilently : public Contacts, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingSilently, SendsNoExitAndComingBackIsANewEnter) {
    const LeaveCase& c = GetParam();
    GameObject* rider = Box("rider", {0, 0, 0}, {1, 1, 1});
    AddBody(rider, Body::Kinematic);
    ContactProbe* probe = Probe(rider);
    GameObject* water = Box("water", {0, 0, 0}, {5, 1, 5}, true);
    Probe(water);
    StepOnce();
    StepOnce();
    ASSERT_EQ(probe->Count("OnTriggerEnter"), 1);
    ASSERT_EQ(probe->Count("OnTriggerStay"), 1);

    c.leave(world, rider, water);
    StepOnce();
    StepOnce();
    EXPECT_EQ(probe->Count("OnTriggerExit"), 0) << c.title;
    EXPECT_EQ(probe->Count("OnTriggerStay"), 1) << c.title;
    // A destroyed water cannot return, and its pointer must not be used from here on.
    if (!c.comeBack) return;
    c.comeBack(world, rider, water);
    StepOnce();
    // The contact was forgotten when it was broken, so the rider hears a second enter with no exit
    // between the two.
    EXPECT_EQ(probe->Count("OnTriggerEnter"), 2) << c.title;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingSilently,
    ::testing::Values(
        LeaveCase{
            "collider disabled",
            [](World&, GameObject* r, GameObject*) { r->GetComponent<BoxCollider>()->SetEnabled(false); },
            [](World&, GameObject* r, GameObject*) { r->GetComponent<BoxCollider>()->SetEnabled(true); }},
        LeaveCase{"trigger deactivated", [](World&, GameObject*, GameObject* w) { w->SetActive(false); },
                  [](World&, GameObject*, GameObject* w) { w->SetActive(true); }},
        LeaveCase{"trigger destroyed",
                  [](World& world, GameObject*, GameObject* w) { world.DestroyImmediate(w); }, nullptr}));

TEST_F(Contacts, AReceiverDestroyingTheOtherObjectStopsTheOtherSideHearingIt) {
    GameObject* rider = Box("rider", {0, 0, 0}, {1, 1, 1});
    AddBody(rider, Body::Kinematic);
    ContactProbe* riderProbe = Probe(rider);
    GameObject* coin = Box("coin", {0, 0, 0}, {1, 1, 1}, true);
    Probe(coin);
    // Runs inside the rider's callback, before the coin's turn. This depends on the rider being
    // created first: the side registered first hears first.
    riderProbe->onTriggerEnter = [this](Collider* other) { world.DestroyImmediate(other->gameObject()); };
    StepOnce();
    StepOnce();
    std::vector<std::string> expected = {"rider:OnTriggerEnter(coin)"};
    EXPECT_EQ(trace, expected);
}

TEST_F(Contacts, AFallingBoxLandsOnTheRoadComesToRestAndHearsOneEnter) {
    GameObject* road = Box("road", {0, -0.5f, 50}, {8, 1, 100});  // top at y = 0
    ContactProbe* roadProbe = Probe(road);
    GameObject* box = Box("box", {0, 3, 10}, {1, 1, 1});
    Rigidbody* rb = AddBody(box, Body::Dynamic);
    rb->SetUseGravity(true);
    ContactProbe* boxProbe = Probe(box);
    // 150 steps of 0.02 are 3 seconds, time for the drop of 2.5 from centre height 3 to the rest
    // height 0.5, half the box's size above the road.
    for (int i = 0; i < 150; ++i) StepOnce();

    EXPECT_EQ(boxProbe->Count("OnCollisionEnter"), 1);
    EXPECT_EQ(roadProbe->Count("OnCollisionEnter"), 1);
    EXPECT_EQ(boxProbe->Count("OnCollisionExit"), 0);
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.01f);
    EXPECT_NEAR(rb->velocity().y, 0.0f, 0.25f);
    const Collision& seen = boxProbe->lastCollision;
    EXPECT_EQ(seen.gameObject(), road);
    EXPECT_GT(seen.relativeVelocity().y, 5.0f);  // the road's velocity minus the falling box's
    // Asserted, since the next line reads contact 0. Its normal has y 1, pointing from the road up
    // to the box that heard the callback.
    ASSERT_EQ(seen.contactCount(), 1);
    EXPECT_NEAR(seen.GetContact(0).normal.y, 1.0f, 1e-4f);
}

TEST_F(Contacts, ABoxPushedOffItsSupportHearsTheExit) {
    GameObject* road = Box("road", {0, -0.5f, 0}, {4, 1, 4});
    Probe(road);
    GameObject* box = Box("box", {0, 0.5f, 0}, {1, 1, 1});
    Rigidbody* rb = AddBody(box, Body::Dynamic);
    rb->SetUseGravity(true);
    ContactProbe* probe = Probe(box);
    StepOnce();
    ASSERT_EQ(probe->Count("OnCollisionEnter"), 1);
    // An upward speed of 20 lifts the box by about 0.4 in each step of 0.02, enough to part it
    // from the road within two steps.
    rb->AddForce({0, 20, 0}, ForceMode::VelocityChange);
    StepOnce();
    StepOnce();
    EXPECT_EQ(probe->Count("OnCollisionExit"), 1);
}

struct ForceCase {
    ForceMode mode;
    float mass;
    float expectedSpeed;
};

class ForceModes : public Contacts, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModes, ChangeTheVelocityAtTheNextStep) {
    const ForceCase& c = GetParam();
    GameObject* box = Box("box", {0, 10, 0}, {1, 1, 1});
    Rigidbody* rb = AddBody(box, Body::Dynamic);
    rb->SetMass(c.mass);
    rb->AddForce({0, 0, 60}, c.mode);
    EXPECT_EQ(rb->velocity().z, 0.0f);  // applied by the physics step, not at once
    StepOnce();
    EXPECT_NEAR(rb->velocity().z, c.expectedSpeed, 1e-4f);
    // The new velocity already moves the box in the same step: for Acceleration, a speed of 1.2
    // gives 1.2 * 0.02 = 0.024 in z.
    EXPECT_NEAR(box->transform()->position().z, c.expectedSpeed * kStep, 1e-5f);
}

// VelocityChange ignores the mass, so 1 and 50 both give 60. Impulse divides by it, 60 / 4 = 15.
// Acceleration multiplies by the step's length, and Force does both, 15 * 0.02 = 0.3.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModes,
                         ::testing::Values(ForceCase{ForceMode::VelocityChange, 1.0f, 60.0f},
                                           ForceCase{ForceMode::VelocityChange, 50.0f, 60.0f},
                                           ForceCase{ForceMode::Impulse, 4.0f, 15.0f},
                                           ForceCase{ForceMode::Acceleration, 4.0f, 60.0f * 0.02f},
                                           ForceCase{ForceMode::Force, 4.0f, 15.0f * 0.02f}));

TEST_F(Contacts, AKinematicBodyIgnoresForcesAndFrozenAxesStayPut) {
    GameObject* k = Box("k", {0, 0, 0}, {1, 1, 1});
    Rigidbody* kinematic = AddBody(k, Body::Kinematic);
    kinematic->AddForce({0, 0, 60}, ForceMode::VelocityChange);
    GameObject* d = Box("d", {5, 5, 0}, {1, 1, 1});
    Rigidbody* frozen = AddBody(d, Body::Dynamic);
    frozen->SetUseGravity(true);
    // Gravity would pull the body down, but the frozen y holds it at 5, while x stays free and
    // goes from 5 to 5.6 in ten steps.
    frozen->SetConstraints(RigidbodyConstraints::FreezePositionY);
    frozen->AddForce({3, 0, 0}, ForceMode::VelocityChange);
    for (int i = 0; i < 10; ++i) StepOnce();
    EXPECT_EQ(k->transform()->position(), Vector3(0, 0, 0));
    EXPECT_EQ(kinematic->velocity(), Vector3::zero());
    EXPECT_FLOAT_EQ(d->transform()->position().y, 5.0f);
    EXPECT_NEAR(d->transform()->position().x, 5.0f + 3.0f * 10 * kStep, 1e-4f);
}

TEST_F(Contacts, ARiderRunningIntoABoxPushesItAwayWithAVelocityChange) {
    GameObject* rider = Box("rider", {0, 0.5f, 0}, {1, 1, 1});
    AddBody(rider, Body::Kinematic);
    ContactProbe* riderProbe = Probe(rider);
    GameObject* box = Box("box", {0.3f, 0.5f, 6}, {1, 1, 1});
    Rigidbody* boxBody = AddBody(box, Body::Dynamic);
    boxBody->SetMass(20.0f);
    ContactProbe* boxProbe = Probe(box);
    // What the rider does on touching a box: a push of 60 from the rider towards the box.
    riderProbe->onCollisionEnter = [rider](Collision& c) {
        Rigidbody* rb = c.rigidbody();
        if (!rb) return;
        Vector3 d = c.gameObject()->transform()->position() - rider->transform()->position();
        // Two objects at the same place give no direction to push in.
        if (d.magnitude() < 0.00001f) return;
        rb->AddForce(d.normalized() * 60.0f, ForceMode::VelocityChange);
    };
    // On the fourth step the rider's front is at z 5, short of the box at 5.5; the fifth sweeps
    // the rider from 4.5 to 6 and meets it.
    for (int i = 0; i < 6; ++i) {
        StepOnce();
        MoveZ(rider, 1.5f);
    }
    EXPECT_EQ(riderProbe->Count("OnCollisionEnter"), 1);
    EXPECT_EQ(boxProbe->Count("OnCollisionEnter"), 1);
    EXPECT_EQ(riderProbe->lastCollision.gameObject(), box);
    EXPECT_GT(boxBody->velocity().z, 50.0f);
    EXPECT_GT(boxBody->velocity().x, 0.0f);  // away from the rider, who passed it on the left
    EXPECT_GT(box->transform()->position().z, rider->transform()->position().z + 1.0f);
}

TEST_F(Contacts, CollidersOfOneBodyNeverMeetEachOther) {
    GameObject* rider = world.CreateGameObject("rider");
    AddBody(rider, Body::Kinematic);
    ContactProbe* probe = Probe(rider);
    // Front spans z 0 to 1 and back -0.5 to 0.5, so they overlap, and a trigger and a solid with a
    // kinematic body would otherwise meet. Sharing the rider's body is what keeps them apart.
    Box("front", {0, 0, 0.5f}, {1, 1, 1}, true, rider->transform());
    Box("back", {0, 0, 0}, {1, 1, 1}, false, rider->transform());
    StepOnce();
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(probe->Count("OnTriggerEnter"), 0);
}

TEST_F(Contacts, SphereAgainstBoxAndSphereAgainstSphereMeet) {
    GameObject* rider = world.CreateGameObject("rider");
    rider->transform()->SetPosition({0, 0, 0});
    rider->AddComponent<SphereCollider>()->SetRadius(0.5f);
    AddBody(rider, Body::Kinematic);
    ContactProbe* probe = Probe(rider);
    Box("gate", {0, 0, 10}, {2, 2, 0.05f}, true);
    GameObject* coin = world.CreateGameObject("coin");
    coin->transform()->SetPosition({0, 0, 14});
    auto* s = coin->AddComponent<SphereCollider>();
    s->SetRadius(0.3f);
    s->SetIsTrigger(true);
    // The fourth step sweeps the rider from z 8 to 12 through the gate, the fifth from 12 to 16
    // through the coin while it leaves the gate, and the sixth leaves the coin.
    for (int i = 0; i < 6; ++i) {
        StepOnce();
        MoveZ(rider, 4.0f);
    }
    EXPECT_EQ(probe->Count("OnTriggerEnter"), 2);
    EXPECT_EQ(probe->Count("OnTriggerExit"), 2);
}

// A step looks again only at the colliders that changed, so every kind of change must reach it:
// a board with no body of its own is moved, turned off and on, reshaped and given a body through
// its parents, and a kinematic sensor standing at each place it goes must feel it there and only there.
TEST_F(Contacts, ContactsFollowEveryChangeOfAParentShapeOrBodyOfAStillCollider) {
    GameObject* holder = world.CreateGameObject("holder");
    GameObject* other = world.CreateGameObject("other");
    other->transform()->SetPosition({0, 0, 200});
    GameObject* board = Box("board", {0, 0, 10}, {2, 1, 2}, true, holder->transform());
    auto* boardCollider = board->GetComponent<BoxCollider>();
    std::vector<std::pair<float, Collider*>> sensors;
    // Each z is the board's first place or one where a change below puts it. The sensors have a
    // kinematic body, which lets them meet a board that has none.
    for (float z : {10.0f, 60.0f, 40.0f, 30.0f, 210.0f, 240.0f, 340.0f}) {
        GameObject* s = Box("sensor", {0, 0, z}, {1, 1, 1});
        AddBody(s, Body::Kinematic);
        sensors.emplace_back(z, s->GetComponent<BoxCollider>());
    }
    // A solid wall where the board ends up: two colliders without a body never meet, one with does.
    GameObject* wall = Box("wall", {0, 0, 340}, {1, 1, 1});
    auto& physics = world.Get<PhysicsWorld>();
    // Lists the sensors the board touches now, by the z they were made with. The values are
    // stored, not computed, so floats can be compared exactly.
    auto feltAt = [&] {
        std::vector<float> at;
        for (auto& [z, c] : sensors)
            if (physics.AreTouching(boardCollider, c)) at.push_back(z);
        return at;
    };
    StepOnce();
    ASSERT_EQ(feltAt(), std::vector<float>{10});

    struct Change {
        const char* change;
        std::function<void()> act;
        std::vector<float> felt;
    };
    // The changes build on one another, so their order matters. With the parent at 50, the half
    // turn puts the board's local 10 at 50 - 10 = 40, and the scale of 2 then at 50 - 20 = 30.
    // Re-parenting keeps the local place, 200 + 10 = 210, and the new centre adds 30.
    const Change changes[] = {
        {"parent moved", [&] { holder->transform()->SetPosition({0, 0, 50}); }, {60}},
        {"parent turned", [&] { holder->transform()->SetEulerAngles({0, 180, 0}); }, {40}},
        {"parent scaled", [&] { holder->transform()->SetLocalScale({1, 1, 2}); }, {30}},
        {"re-parented", [&] { board->transform()->SetParent(other->transform(), false); }, {210}},
        {"collider off", [&] { boardCollider->SetEnabled(false); }, {}},
        {"collider on", [&] { boardCollider->SetEnabled(true); }, {210}},
        {"new parent hidden", [&] { other->SetActive(false); }, {}},
        {"new parent shown", [&] { other->SetActive(true); }, {210}},
        {"centre changed", [&] { boardCollider->SetCenter({0, 0, 30}); }, {240}},
        {"size shrunk", [&] { boardCollider->SetSize({0, 0, 0}); }, {}},
        {"size restored", [&] { boardCollider->SetSize({2, 1, 2}); }, {240}},
        {"grandparent moved",
         [&] {
             // Hanging other under holder keeps the board's world place at 240. The move then
             // follows the world's z, not holder's own turned axis, so the board ends at 340.
             other->transform()->SetParent(holder->transform(), true);
             holder->transform()->Translate({0, 0, 100}, false);
         },
         {340}},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.change);
        c.act();
        StepOnce();
        EXPECT_EQ(feltAt(), c.felt);
    }
    // Nothing moved since: the board meets the wall only once a body carries it.
    Collider* wallCollider = wall->GetComponent<BoxCollider>();
    EXPECT_FALSE(physics.AreTouching(boardCollider, wallCollider));
    // The body sits on holder, two levels above the board since the last change, and still carries
    // it. The board is a trigger, so a kinematic body is enough to meet the solid wall.
    Rigidbody* body = AddBody(holder, Body::Kinematic);
    StepOnce();
    EXPECT_TRUE(physics.AreTouching(boardCollider, wallCollider));
    world.DestroyImmediate(body);
    StepOnce();
    EXPECT_FALSE(physics.AreTouching(boardCollider, wallCollider));
}

// Stays skip the objects where nobody listens; a listener that comes later still hears them.
TEST_F(Contacts, AListenerAddedDuringAContactHearsItsStaysFromTheNextStep) {
    struct Deaf : Behaviour {};  // its OnTriggerStay is the empty default
    GameObject* rider = Box("rider", {0, 0.5f, 0}, {1, 1, 1});
    AddBody(rider, Body::Kinematic);
    rider->AddComponent<Deaf>();
    GameObject* water = Box("water", {0, 0, 0}, {6, 1, 6}, true);
    // The contact begins and turns into stays while only Deaf is there, so the enter is over
    // before the probes arrive.
    for (int i = 0; i < 3; ++i) StepOnce();
    ContactProbe* late = Probe(rider);
    ContactProbe* waterSide = Probe(water);
    StepOnce();
    StepOnce();
    EXPECT_EQ(late->Count("OnTriggerStay"), 2);
    EXPECT_EQ(waterSide->Count("OnTriggerStay"), 2);
    EXPECT_EQ(late->Count("OnTriggerEnter"), 0);
}

}  // namespace
