#pragma once
// What the two box pages share, the supply-box opening and the key chest's skin reveal: the
// layout of the closed box and the rewards over it, the parts hidden each time a page shows, the
// quality badge, the stage detached to the scene root, and the reward flying out of the box.

#include <functional>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Object.h"

namespace engine {
class Behaviour;
class GameObject;
}  // namespace engine

namespace zandrove {

struct ItemEntity;

namespace BoxReveal {

// The box animation's one state, "Open": it raises BoxOpen a third of the way in, showDrive_001
// just after, and BoxClose at its end, 1.5 s after the start.
inline constexpr float kOpenSeconds = 1.5f;
engine::AnimatorControllerPtr Animation();

// "Boxs/Box_close", "Rewards" with its light, titles, quality, count, sprites and the button
// "Rewards/GetBoxRewardsBtn" (which runs `pressed`), and the stage "ShowModel", returned.
engine::GameObject* Build(engine::GameObject* root, std::function<void(engine::GameObject*)> pressed);

engine::GameObject* Child(engine::GameObject* root, const char* path);
void Show(engine::GameObject* root, const char* path, bool shown);
void SetText(engine::GameObject* root, const char* path, const std::string& text);
std::string Translate(const std::string& term);

// The light, titles, panels, count and button hidden, as each showing starts.
void HideParts(engine::GameObject* root);
// The stage moved out of the page to the scene root, far from every other camera, and shown.
void DetachStage(engine::GameObject* stage);
// The quality's name and colour on "Rewards/TitlePanel/Quality".
void ShowQuality(engine::GameObject* root, const ItemEntity& item);
bool IsSkin(const std::string& itemType);

// "Rewards" shown, "Rewards/Sprites" from the closed box up to its place with the box-open sound;
// on landing the reward sound, the light and the titles scaling in, then `landed`. The tweens
// belong to the sprites, so they die with the page.
void FlyOut(engine::Behaviour* owner, std::function<void()> landed);
// "Rewards/GetBoxRewardsBtn" shown, scaling in.
void ShowButton(engine::GameObject* root);

}  // namespace BoxReveal

}  // namespace zandrove
