#pragma once
// The rider's content, registered by path as the game loads it: for every row of the `item` table
// the bike ("PlayerChoose/" + model, with its poses and the gas point "RoundGas") and its stunt
// smoke ("PlayerChoose/GasSmokes/" + itemFX), the rider with its "_Static" copy and its weapon
// ("All_Weapons/"), the three turbo flames ("Turbo/") and the tyre marks ("Tyres/", with
// "Tyres/TyreLine_Default"); and the rider's animators and sound clips.

#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AudioClip.h"
#include "engine/core/World.h"
#include "game/core/tables/ItemTables.h"

namespace zandrove::RiderContent {

// From `rows`, or the packaged item table when null.
void Register(engine::World& world, const item* rows = nullptr);

// The rider-and-bike animator (alive, dash, dash recovery, and the cover drop-down whose end calls
// OnDropOver) and the shield bubble's.
engine::AnimatorControllerPtr RiderAndBikeAnimator();
engine::AnimatorControllerPtr ShieldAnimator();
// An AI rider's: the same with the two knock-down falls "Flop_left_001" and "Flop_right_001".
engine::AnimatorControllerPtr AIRiderAnimator();

// The rider's clips by name: "Engine_Loop", "Dash", "Perfect", "Buff", "Explode", "Punch", "Box",
// "Cheer", "Flip" and the kill streak "Kill_01".."Kill_08"; null for any other name.
engine::AudioClipPtr Clip(std::string_view name);
const std::vector<std::string>& KillClips();

}  // namespace zandrove::RiderContent
