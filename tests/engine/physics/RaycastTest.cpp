/*
 * Checks which collider a ray reports, and with what point, normal and distance, when layers,
 * trigger flags, disabled objects or an unusual start come into play. The fixture holds a World
 * and builds boxes in it; the Physics queries are static and take no world, yet they find those
 * boxes. No test runs a physics step between changing an object and casting, so the queries have
 * to pick up moves, shape changes and deactivation by themselves. The last test covers the layer
 * names that the masks are built from and how they go back to their defaults with a new World.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

// googletest builds a new fixture object for each test, so boxes left behind by one test cannot be
// struck in another.
class Raycasts : public ::testing::Test {
  protected:
    // The size is the full extent, centred on the position: height 1 at y = -0.5 puts the top face
    // at y = 0. The returned pointer is for further changes to the box; callers do not free it.
    BoxCollider* Box(const char* name, Vector3 position, Vector3 size, int layer = 0, bool trigger = false) {
        GameObject* go = world.CreateGameObject(name);
        go->transform()->SetPosition(position);
        go->SetLayer(layer);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return box;
    }

    World world;
};

// The expected hit is worked out without the ray code, by cutting the ray with the plane of the
// ramp's top face, so a mistake in the cast cannot also hide in the expected value.
TEST_F(Raycasts, ARayOntoASlopedRampReturnsThePointAndNormalOfTheSlope) {
    BoxCollider* ramp = Box("ramp", {0, 0, 20}, {4, 1, 10}, LayerNames::kBoostPlatform);
    ramp->transform()->SetEulerAngles({-15, 0, 0});  // rising towards +z

    // Off centre in both x and z: 0.5 lies within the half width of 2, and z = 22 is 2 beyond the
    // ramp's middle, where the slope stands higher.
    Vector3 origin(0.5f, 10, 22);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(origin, Vector3::down(), hit, 20.0f, LayerMask::GetMask({"BoostPlatform"})));

    // The local up axis turned by the ramp's rotation is the normal of its top face, about (0,
    // 0.966, -0.259) for 15 degrees.
    Vector3 n = ramp->transform()->rotation() * Vector3::up();
    // Half the box's height of 1 along the normal leads from its centre to a point on the top
    // face, here about (0, 0.483, 19.871).
    Vector3 onTop = ramp->transform()->position() + n * 0.5f;
    // Solves Dot(origin + down * t - onTop, n) = 0 for t. Here that is -8.642 / -0.966, about
    // 8.95, so the hit lies near y = 1.05. Since down has length 1, t is also the distance.
    float t = Vector3::Dot(onTop - origin, n) / Vector3::Dot(Vector3::down(), n);
    Vector3 expected = origin + Vector3::down() * t;
    EXPECT_NEAR(hit.point.x, expected.x, 1e-4f);
    EXPECT_NEAR(hit.point.y, expected.y, 1e-4f);
    EXPECT_NEAR(hit.point.z, expected.z, 1e-4f);
    EXPECT_GT(hit.point.y, 0.5f);  // higher up the slope than the middle
    EXPECT_NEAR(hit.normal.x, n.x, 1e-5f);
    EXPECT_NEAR(hit.normal.y, n.y, 1e-5f);
    EXPECT_NEAR(hit.normal.z, n.z, 1e-5f);
    EXPECT_NEAR(hit.distance, t, 1e-4f);
    EXPECT_EQ(hit.collider, ramp);
    EXPECT_EQ(hit.transform(), ramp->transform());
}

// One row of the mask table: the title is printed when a check fails, and expected is the name of
// the object that has to be struck.
struct MaskCase {
    const char* title;
    int mask;
    const char* expected;  // null: no hit
};

// Raycasts already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class LayerMasks : public Raycasts, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(LayerMasks, FilterWhatARayStrikes) {
    // The three tops lie at y = 0, 1.1 and 3.5 under a ray falling from y = 10, so the sign is met
    // first, then the platform, then the ground. Each mask decides which of them is the first that
    // counts.
    Box("ground", {0, -0.5f, 0}, {10, 1, 10}, LayerNames::kGround);
    Box("platform", {0, 1, 0}, {2, 0.2f, 2}, LayerNames::kBoostPlatform);
    Box("sign", {0, 3, 0}, {1, 1, 1}, 2);  // on "Ignore Raycast"
    RaycastHit hit;
    bool struck = Physics::Raycast({0, 10, 0}, Vector3::down(), hit, 50.0f, GetParam().mask);
    // Without a hit there is no collider to read, so the case ends before the name check.
    if (!GetParam().expected) {
        EXPECT_FALSE(struck) << GetParam().title;
        return;
    }
    ASSERT_TRUE(struck) << GetParam().title;
    EXPECT_EQ(hit.collider->gameObject()->GetName(), GetParam().expected) << GetParam().title;
}

// googletest evaluates these values while registering the tests, before any fixture has made its
// World, so GetMask must resolve the names without one. Ground gives bit 8 and BoostPlatform bit
// 9, so the pair gives 256 + 512 = 768.
INSTANTIATE_TEST_SUITE_P(
    Masks, LayerMasks,
    ::testing::Values(
        MaskCase{"ground only", LayerMask::GetMask({"Ground"}), "ground"},
        MaskCase{"boost platforms only", LayerMask::GetMask({"BoostPlatform"}), "platform"},
        MaskCase{"both: the nearer", LayerMask::GetMask({"BoostPlatform", "Ground"}), "platform"},
        MaskCase{"no layer", 0, nullptr},
        MaskCase{"default layers skip Ignore Raycast", Physics::DefaultRaycastLayers, "platform"},
        MaskCase{"every layer", Physics::AllLayers, "sign"}));

// The coin's top at y = 2.5 is nearer to the ray's start than the ground at y = 0, so the ground
// is reported just when the trigger is passed over.
TEST_F(Raycasts, TriggersAreStruckUnlessTheQueryOrTheSettingIgnoresThem) {
    Box("ground", {0, -0.5f, 0}, {10, 1, 10});
    Box("coin", {0, 2, 0}, {1, 1, 1}, 0, true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider->gameObject()->GetName(), "coin");
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit, 50.0f, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject()->GetName(), "ground");
    // From here a query that names no trigger rule skips triggers. The last cast shows that a rule
    // given in the call wins over this setting.
    Physics::SetQueriesHitTriggers(false);
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider->gameObject()->GetName(), "ground");
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit, 50.0f, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider->gameObject()->GetName(), "coin");
}

// The ray starts at the centre of the tunnel, which reaches from z = -2 to 2. Its far face is not
// reported either, so the first hit is the wall's near face at 10 - 0.5 = 9.5.
TEST_F(Raycasts, ARayStartingInsideAColliderPassesOutOfIt) {
    Box("tunnel", {0, 0, 0}, {4, 4, 4});
    Box("wall", {0, 0, 10}, {4, 4, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, 50.0f));
    EXPECT_EQ(hit.collider->gameObject()->GetName(), "wall");
    EXPECT_NEAR(hit.point.z, 9.5f, 1e-5f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-6f);
}

// The objects are created as far, near, ball, so neither creation order nor its reverse gives the
// expected near, ball, far.
TEST_F(Raycasts, RaycastAllReturnsEveryColliderNearestFirst) {
    Box("far", {0, 0, 30}, {1, 1, 1});
    Box("near", {0, 0, 10}, {1, 1, 1});
    GameObject* ball = world.CreateGameObject("ball");
    ball->transform()->SetPosition({0, 0, 20});
    ball->AddComponent<SphereCollider>()->SetRadius(1.0f);
    // The direction has length 2 on purpose. Distances must still come out in world units: the
    // ball's near side is at 20 - 1 = 19, not at 9.5.
    std::vector<RaycastHit> hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 2}, 100.0f);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->gameObject()->GetName(), "near");
    EXPECT_EQ(hits[1].collider->gameObject()->GetName(), "ball");
    EXPECT_NEAR(hits[1].distance, 19.0f, 1e-4f);
    EXPECT_EQ(hits[2].collider->gameObject()->GetName(), "far");
    // Three colliders lie on the ray but there is room for two: the count stops at the array's
    // size, and the ball in the second place shows that the farthest one is left out.
    std::array<RaycastHit, 2> two;
    EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, Vector3::forward(), two, 100.0f), 2);
    EXPECT_EQ(two[1].collider->gameObject()->GetName(), "ball");
    // A reach of 15 takes in the near box at 9.5 but ends before the ball at 19.
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, Vector3::forward(), 15.0f).size(), 1u);
}

TEST_F(Raycasts, RaysSeeCollidersWhereTheyStandNowWithoutAPhysicsStep) {
    BoxCollider* board = Box("board", {0, 0, 10}, {2, 1, 2}, LayerNames::kBoostPlatform);
    int mask = LayerMask::GetMask({"BoostPlatform"});
    EXPECT_TRUE(Physics::Raycast({0, 5, 10}, Vector3::down(), 10.0f, mask));
    board->transform()->SetPosition({0, 0, 410});  // a road piece recycled 400 ahead
    EXPECT_FALSE(Physics::Raycast({0, 5, 10}, Vector3::down(), 10.0f, mask));
    EXPECT_TRUE(Physics::Raycast({0, 5, 410}, Vector3::down(), 10.0f, mask));
    board->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 5, 410}, Vector3::down(), 10.0f, mask));
    // Enabled again first, so that the next miss can come only from the inactive object and not
    // from the disabled collider.
    board->SetEnabled(true);
    board->gameObject()->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 5, 410}, Vector3::down(), 10.0f, mask));
}

// A collider is looked at again only when something queued it, so every way its object can
// move or vanish between steps must reach it: moves of a parent, re-parenting, a parent turning
// inactive or active, a change of shape.
TEST_F(Raycasts, RaysFollowEveryChangeOfAParentOrShapeWithoutAPhysicsStep) {
    int mask = LayerMask::GetMask({"BoostPlatform"});
    GameObject* holder = world.CreateGameObject("holder");
    GameObject* other = world.CreateGameObject("other");
    other->transform()->SetPosition({0, 0, 200});
    BoxCollider* board = Box("board", {0, 0, 10}, {2, 1, 2}, LayerNames::kBoostPlatform);
    board->transform()->SetParent(holder->transform());
    // Casts from y = 5 down to y = -5 at one z; the board's top at y = 0.5 lies within that reach.
    auto strikesAt = [&](float z) { return Physics::Raycast({0, 5, z}, Vector3::down(), 10.0f, mask); };
    ASSERT_TRUE(strikesAt(10));

    // Steps run in order on the same objects and build on each other, so moving or removing one
    // changes the expected z of those after it.
    struct Step {
        const char* change;
        std::function<void()> act;
        float z;  // where the board stands afterwards (-1: nowhere)
    };
    // The board's local z is 10, so its places follow as 50 + 10 = 60, turned round 50 - 10 = 40,
    // scaled 50 - 20 = 30, and under the other parent 200 + 10 = 210, because passing false keeps
    // the local position. The new centre adds 30, giving 240.
    const Step steps[] = {
        {"parent moved", [&] { holder->transform()->SetPosition({0, 0, 50}); }, 60},
        {"parent turned", [&] { holder->transform()->SetEulerAngles({0, 180, 0}); }, 40},
        {"parent scaled", [&] { holder->transform()->SetLocalScale({1, 1, 2}); }, 30},
        {"re-parented", [&] { board->transform()->SetParent(other->transform(), false); }, 210},
        {"new parent hidden", [&] { other->SetActive(false); }, -1},
        {"new parent shown", [&] { other->SetActive(true); }, 210},
        {"centre changed", [&] { board->SetCenter({0, 0, 30}); }, 240},
        {"size shrunk", [&] { board->SetSize({0, 0, 0}); }, -1},
        {"size restored", [&] { board->SetSize({2, 1, 2}); }, 240},
        {"grandparent moved", [&] { other->transform()->SetParent(holder->transform(), true);
                                    // The re-parenting keeps the world position, and the move goes
                                    // along the world's z axis: 240 + 100 = 340. Along the
                                    // holder's own axes, still turned by 180 degrees, it would
                                    // lead to 140.
                                    holder->transform()->Translate({0, 0, 100}, false); }, 340},
    };
    float was = 30;
    for (const Step& step : steps) {
        step.act();
        SCOPED_TRACE(step.change);
        if (step.z >= 0) EXPECT_TRUE(strikesAt(step.z));
        // The place left behind must be empty. When the board returns to where it last stood, as
        // after being shown again at 210, that check would contradict the one above, so an empty
        // spot at -50 is tried instead.
        EXPECT_FALSE(strikesAt(was == step.z ? -50 : was));
        // A step that hides the board leaves the old place in was, so the following step still
        // knows where it last stood.
        if (step.z >= 0) was = step.z;
    }
}

TEST_F(Raycasts, DegenerateRaysStrikeNothing) {
    Box("wall", {0, 0, 5}, {4, 4, 1});
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::zero(), 10.0f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::forward(), -1.0f));
    // Comparisons with NaN are false, so a test such as "distance > limit" alone would let this
    // ray through.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::forward(), std::nanf("")));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::forward(), 4.0f));  // ends short of the wall
    // The wall's near face is at 5 - 0.5 = 4.5, so the end of the ray counts as part of it.
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), 4.5f));   // reaches its face exactly
}

TEST(LayerNamesTest, DefaultsAreNamedAndEachWorldStartsClean) {
    {
        // The inner block destroys this world before the next one is made, so the two do not
        // overlap.
        World world;
        EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
        EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
        EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
        EXPECT_EQ(LayerMask::NameToLayer("Ground"), 8);
        EXPECT_EQ(LayerMask::NameToLayer("BoostPlatform"), 9);
        EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
        EXPECT_EQ(LayerMask::LayerToName(4), "Water");
        EXPECT_EQ(LayerMask::LayerToName(40), "");
        // An unknown name adds no bit. Its index of -1 must not reach the shift, which is
        // undefined for negative counts.
        EXPECT_EQ(LayerMask::GetMask({"Ground", "NoSuchLayer", "BoostPlatform"}), (1 << 8) | (1 << 9));
        LayerMask::SetLayerName(13, "Avatar");
        EXPECT_EQ(LayerMask::NameToLayer("Avatar"), 13);
    }
    World fresh;
    EXPECT_EQ(LayerMask::NameToLayer("Avatar"), -1);
}

}  // namespace
