#pragma once
// The effects that ride along beside the player's rider in "MainScene": the boost streaks
// "addSpeed" (kept over the road) and the wind "wind" (drawn in toward the middle). Each keeps
// its offset from the rider and waits switched off until the race shows it.

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace zandrove::RaceFollowers {

// Made after the rider, whose position they measure their offsets from.
void Place(engine::World& world, engine::GameObject* rider);

}  // namespace zandrove::RaceFollowers
