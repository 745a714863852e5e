#pragma once
// The player's rider of "MainScene": the object tagged "Player" with its engine, one-shot and music
// sources, a kinematic body with a trigger and a solid collider, the flip carrier
// "CharacterCollider" and the leaning bike "CharacterCollider/player_motorbike 1" (the rider-and-bike
// animator, the dust, every effect the race shows), the wrecked bike, the motion blur on the main
// camera, and the avatar assembler that builds the worn bike and rider into it.

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace zandrove::PlayerRider {

// Made after the session exists (it is told its player) and after the main camera is placed.
engine::GameObject* Build(engine::World& world);

}  // namespace zandrove::PlayerRider
