#pragma once
// What the try offers share: the one-race trial state (every unowned slot back to the piece it
// wore before, then the offered piece on in its own slot), the showcase (a stage far from the track
// at (1500, 1500, 0) with its own camera drawing the layer "rawImage" into the page's "RawImage"),
// the models placed by item type, the No-thanks button held back for 2 s, and the clean-up when a
// page goes (the level's look, the rider's sounds, the race bike rebuilt in the current slots).

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "game/core/tables/ItemTables.h"

namespace engine {
class Behaviour;
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace zandrove {

class GameData;

namespace TryOffer {

inline const engine::Vector3 kShowcasePosition{1500.0f, 1500.0f, 0.0f};

// The models shown for an item: its own, and the worn bike and rider that carry a trail, an
// exhaust or a victory pose.
struct Models {
    engine::Ref<engine::GameObject> model;
    engine::Ref<engine::GameObject> bike;
    engine::Ref<engine::GameObject> rider;
};

// Every slot whose worn piece is not owned wears its pre-trial piece again; true when any changed.
bool TakeOffTrials(GameData& data);
// The piece goes on in its own slot; an owned worn piece is kept as the slot's pre-trial piece.
// False (nothing changed) for a type that is no slot.
bool PutOn(GameData& data, const ItemEntity& item);
// The after-race grant: earlier trials off, the piece on, the trial marked for the next race.
void GrantTrial(GameData& data, const ItemEntity& item);
// The slot term of a type ("BIKETAB", "RIDERTAB", "Tiremark", "turbo", "Action"; empty otherwise).
std::string SlotTerm(const std::string& itemType);
// The word the race record's `recommend_type` takes for a type; empty for none.
std::string RecommendType(const std::string& itemType);

// Loads the item's models under `stage` and poses them by type; the camera's view for a trail, an
// exhaust or a pose; a bike is returned in `turning` (it turns on the page). `exhaustAt`: the turbo's
// world place (the worn bike's "RoundGas"), or the given local place when `fixedExhaust`.
void ShowModels(GameData& data, engine::Transform* stage, engine::Camera* camera, const ItemEntity& item,
                Models& out, bool fixedExhaust);
// The item's own model under `stage` as it comes, on the showcase's layer.
void PutModel(GameData& data, engine::Transform* stage, int itemID, Models& out);
void HideCrown(engine::GameObject* rider);
void DestroyModels(Models& models);

// The label of `button` grey at alpha 0, fading to 0.8 over 1 s after 2 s; the button disabled until
// the page's "WaitingNOTHANKSBtn" 2 s later.
void HoldBackNoThanks(engine::Behaviour& page, engine::Transform* button);
void EnableButton(engine::Transform* button);
// "Quality/QualityText" (the quality's term) and "Quality" (its colour) under `at`.
void ShowQuality(engine::Transform* at, const std::string& path, int quality);
void SetTerm(engine::Transform* at, const std::string& path, const std::string& term);

// One degree more about the model's vertical axis (the turning showcase model); nothing without one.
void Turn(const engine::Ref<engine::Transform>& model);
// The stage's child moves to the page (its showcase goes far away), at `sibling` when given.
void MoveToPage(engine::Transform* page, engine::Transform* stage, const char* child, int sibling = -1);

// `t` and everything under it on `layer` (a stage camera draws only its own layer); nothing
// for a negative layer.
void SetLayerDeep(engine::Transform* t, int layer);
// A showcase root "ShowModel" with its camera "PlayerCamera" drawing into "RawImage" under `root`.
engine::Transform* BuildShowcase(engine::GameObject* root, const std::string& stagePath, const std::string& imagePath,
                                 engine::Ref<engine::Camera>& camera);
// The page is gone: the level's look when it showed an item, the rider's sounds, the avatar.
void CleanUp(bool showedItem);
// The race rider rebuilt in the slots worn now, when the avatar has a model.
void RebuildAvatar();

}  // namespace TryOffer
}  // namespace zandrove
