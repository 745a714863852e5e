// Ray casts over a built track give the hits a plain look at every collider of the scene
// gives, in the same order, also right after the track was rebuilt from its pools with no
// physics step in between (the pooled items moved, turned on and off).

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/WorldShape.h"
#include "tests/game/race/TrackFixture.h"

namespace zandrove {
namespace {

using testing::Track;

struct Hit {
    const engine::Collider* collider;
    float distance;
};

// Every enabled collider of an active object, each shape computed where it stands now.
std::vector<Hit> EveryColliderStruck(engine::World& world, engine::Vector3 origin, engine::Vector3 dir,
                                     float reach, int mask) {
    std::vector<Hit> out;
    for (engine::Collider* c : world.FindObjectsOfType<engine::Collider>()) {
        if (!c->enabled() || !(mask & (1 << (c->gameObject()->layer() & 31)))) continue;
        engine::WorldShape shape = c->ComputeShape();
        if (shape.IsDegenerate()) continue;
        float d = 0.0f;
        engine::Vector3 n;
        if (engine::RayCast(shape, origin, dir, reach, d, n)) out.push_back({c, d});
    }
    std::sort(out.begin(), out.end(), [](const Hit& a, const Hit& b) { return a.distance < b.distance; });
    return out;
}

// Hits of equal distance may come in either order from the plain look; the physics world
// orders them by registration, so only the set at each distance is compared.
void ExpectSameHits(const std::vector<engine::RaycastHit>& got, const std::vector<Hit>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_FLOAT_EQ(got[i].distance, want[i].distance);
        bool found = false;
        for (const Hit& w : want)
            found |= w.collider == got[i].collider && w.distance == got[i].distance;
        EXPECT_TRUE(found) << "hit " << i << " on " << got[i].collider->gameObject()->GetName();
    }
}

int CastTable(engine::World& world, int* checked) {
    int masks[] = {engine::LayerMask::GetMask({"BoostPlatform", "Ground"}), ~0};
    int total = 0;
    float length = static_cast<float>(LevelManager::getStageTotalLength());
    for (int mask : masks)
        for (float x : {-2.1f, -0.7f, 0.0f, 1.4f})
            for (float z = -5.0f; z < length + 20.0f; z += 1.3f) {
                engine::Vector3 origin(x, 6.0f, z);
                std::vector<Hit> want = EveryColliderStruck(world, origin, engine::Vector3::down(), 12.0f, mask);
                std::vector<engine::RaycastHit> got =
                    engine::Physics::RaycastAll(origin, engine::Vector3::down(), 12.0f, mask);
                SCOPED_TRACE(::testing::Message() << "x " << x << " z " << z << " mask " << mask);
                ExpectSameHits(got, want);
                engine::RaycastHit first;
                bool any = engine::Physics::Raycast(origin, engine::Vector3::down(), first, 12.0f, mask);
                EXPECT_EQ(any, !want.empty());
                if (any) EXPECT_FLOAT_EQ(first.distance, want.front().distance);
                total += static_cast<int>(want.size());
                ++*checked;
            }
    return total;
}

TEST(TrackRays, RaysOverABuiltTrackStrikeWhatEveryColliderSaysAlsoRightAfterARebuild) {
    Track t;
    t.Build(3);
    t.tw.Step();
    int checked = 0;
    int hits = CastTable(t.tw.world(), &checked);
    EXPECT_GT(hits, checked / 2);  // the road is under most rays

    // The next level from the same pools, no physics step: items moved, hidden and shown.
    t.Build(4);
    int after = CastTable(t.tw.world(), &checked);
    EXPECT_GT(after, 0);
    EXPECT_EQ(t.missing(), 0);
}

}  // namespace
}  // namespace zandrove
