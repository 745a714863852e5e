/*
 * Creates one particle object for each table row, places it at its offset from the rider and gives
 * it the rider's transform to follow; without a rider it creates nothing.
 */
#include "game/race/RaceFollowers.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/race/addSpeed_Follow.h"

namespace zandrove::RaceFollowers {

namespace {

struct Follower {
    const char* name;
    const char* type;
    engine::Vector3 offset;
};

constexpr Follower kFollowers[] = {
    {"addSpeed", "addSpeed", engine::Vector3(0.0f, 0.4f, 1.5f)},
    {"wind", "wind", engine::Vector3(0.0f, 1.0f, 3.0f)},
};

}  // namespace

void Place(engine::World& world, engine::GameObject* rider) {
    if (!rider) return;
    for (const Follower& f : kFollowers) {
        engine::GameObject* effect = world.CreateGameObject(f.name);
        // Inactive until the follow component has its player and type, so it is not live while
        // half set up.
        effect->SetActive(false);
        // A rider at (0, 0, 10) puts the wind at (0, 1, 13).
        effect->transform()->SetPosition(rider->transform()->position() + f.offset);
        effect->AddComponent<engine::ParticleSystem>();
        auto* follow = effect->AddComponent<addSpeed_Follow>();
        follow->player = engine::Ref<engine::Transform>(rider->transform());
        follow->type = f.type;
        effect->SetActive(true);
    }
}

}  // namespace zandrove::RaceFollowers
