// The podium of a top-three finish: three copies of the player's bike-and-rider model, the player's
// place showing what was raced and each other place the next AI rider of the final ranking with
// its own bike and rider, a victory action each, the crown on the winner and the riders' weapons.
// A place without a rider (a field smaller than the podium) stays empty.

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/Templates.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/core/Utility.h"
#include "game/race/AI.h"
#include "game/race/PlayerController.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/race_end/PageParts.h"
#include "game/screens/race_end/RaceSessionOf.h"
#include "game/services/FEventSDK.h"

namespace zandrove {

namespace {

using engine::Vector3;
using race_end::Session;

constexpr int kPodiumPlaces = 3;
constexpr int kModelLayer = 13;
constexpr float kErectLabelRise = 0.6f;
constexpr const char* kNameLabel = "WinnerPlayerName_UI";

// Moves the parts below the model to kModelLayer and leaves the model's own root on the layer it
// had.
void SetLayerBelow(engine::GameObject* model) {
    for (engine::Transform* t : model->transform()->GetComponentsInChildren<engine::Transform>(true))
        if (t != model->transform()) t->gameObject()->SetLayer(kModelLayer);
}

// Instantiates a model under `parent` and resets its rotation and scale, so only `at` offsets it.
// Returns null when there is no template or no instance was made, which Rebuild accepts for both
// bike and rider.
engine::GameObject* Put(const engine::TemplatePtr& model, engine::Transform* parent, const Vector3& at) {
    if (!model) return nullptr;
    engine::GameObject* made = engine::Instantiate(model, parent);
    if (!made) return nullptr;
    made->transform()->SetLocalPosition(at);
    made->transform()->SetLocalRotation(engine::Quaternion::identity());
    made->transform()->SetLocalScale(Vector3::one());
    SetLayerBelow(made);
    return made;
}

// The place's copy rebuilt with a bike and a rider of its own.
engine::GameObject* Rebuild(engine::GameObject* copy, int bikeId, int riderId) {
    engine::Transform* t = copy->transform();
    while (t->childCount() > 0) copy->world().DestroyImmediate(t->GetChild(t->childCount() - 1)->gameObject());
    // The old children are already gone here, so without GameData the copy stays empty and
    // PlayAction later skips it.
    GameData* data = GameData::Instance();
    if (!data) return nullptr;
    // The bike has to go in before the rider, because PlayAction takes child 1 as the rider. If
    // the bike's model is missing, the rider becomes the only child and no action is played.
    Put(data->GetBikeRiderModelById(bikeId), t, Vector3(0.0f, -0.04298944f, -0.000953041f));
    engine::GameObject* rider = Put(data->GetBikeRiderModelById(riderId), t, Vector3::zero());
    if (rider)
        if (engine::TemplatePtr weapon = data->GetWeaponById(riderId))
            for (engine::Transform* bone : rider->GetComponentsInChildren<engine::Transform>(true)) {
                // The weapon hangs on the first bone with this tag, and the break below keeps it
                // to one. A rider without such a bone goes unarmed.
                if (!bone->CompareTag("Weapon_Back")) continue;
                if (engine::GameObject* w = engine::Instantiate(weapon, bone)) {
                    w->transform()->SetLocalPosition(Vector3(0.293f, -0.13f, -0.167f));
                    w->transform()->SetLocalEulerAngles(Vector3(-12.778f, 45.938f, 100.01f));
                    w->transform()->SetLocalScale(Vector3(2.0f, 2.0f, 2.0f));
                }
                break;
            }
    return rider;
}

const ItemEntity* RandomAction(const GameData& data) {
    std::vector<const ItemEntity*> actions;
    for (const ItemEntity& row : data.ItemDataBase.Entities)
        if (row.itemType == "action") actions.push_back(&row);
    // Leaves before an index is picked from an empty list. The null result means the rider plays
    // no action.
    if (actions.empty()) return nullptr;
    return actions[engine::Random::Range(0, static_cast<int>(actions.size()))];
}

// A place holds the bike first and the rider second; the action is a trigger of the rider's body
// (the rider's first child). The bike has an animator of its own that knows no action.
void PlayAction(engine::GameObject* copy, const ItemEntity* action) {
    if (!copy || !action || copy->transform()->childCount() < 2) return;
    engine::Transform* rider = copy->transform()->GetChild(1);
    if (rider->childCount() == 0) return;
    if (auto* animator = rider->GetChild(0)->gameObject()->GetComponent<engine::Animator>()) {
        // ShowModelRanking switches an animator off on the source model before copying, so it is
        // enabled here before the trigger is set.
        animator->SetEnabled(true);
        animator->SetTrigger(action->itemModel);
    }
}

}  // namespace

// Fills each podium place in turn: picks who stands there, copies the player's model, rebuilds the
// copy where bike or rider differ, then starts the action and sets the crown. The "rank" event is
// logged before the checks, so it is sent even when the podium, model or data is missing.
void UIManager::ShowModelRanking() {
    FEventSDK::LogResultProcess("rank", 1);
    GameManager* session = Session();
    PlayerController* player = PlayerController::instance.get().get();
    GameData* data = GameData::Instance();
    engine::GameObject* podium = session ? session->MedalsPodium.get() : nullptr;
    engine::GameObject* source = player ? player->MotorModel.get() : nullptr;
    if (!podium || !source || !data) return;
    // Copies from an earlier call are destroyed first, so calling this again replaces the models
    // instead of stacking them.
    for (const engine::Ref<engine::GameObject>& place : tranList)
        if (engine::GameObject* go = place.get()) world().DestroyImmediate(go);
    tranList.clear();
    // The source model itself is straightened and its animator stopped, so that the copies made
    // below start from that state.
    source->transform()->SetLocalRotation(engine::Quaternion::identity());
    if (auto* animator = source->GetComponentInChildren<engine::Animator>(true)) animator->SetEnabled(false);

    // Carries on across the places so that no AI rider is used twice. With the player second,
    // place 1 takes AIList[0] and place 3 takes AIList[1]; null entries are passed over.
    size_t next = 0;
    for (int p = 1; p <= kPodiumPlaces; ++p) {
        engine::Transform* place = podium->transform()->Find("Pos_" + std::to_string(p) + "st");
        if (!place) continue;
        engine::GameObject* label = race_end::ChildOf(place->gameObject(), kNameLabel);
        const bool mine = p == session->PlayerRank;
        const AI* ai = nullptr;
        if (!mine) {
            while (next < session->AIList.size() && !session->AIList[next]) ++next;
            // No riders are left for this place: its name label is hidden and no copy is made.
            if (next >= session->AIList.size()) {
                if (label) label->SetActive(false);
                continue;
            }
            ai = session->AIList[next++].get();
        }
        engine::GameObject* copy = engine::Instantiate(source, place);
        if (!copy) continue;
        const ItemEntity* action = nullptr;
        engine::GameObject* rebuiltRider = nullptr;
        if (mine) {
            action = data->GetItemById(data->CurrentUseActionId);
            // The copied model is kept only if both ids in use match beforBikeID and beforHumanID.
            // A difference in either one rebuilds the copy with that earlier pair.
            const bool same = data->CurrentUseBikeId == beforBikeID && data->CurrentUseRiderId == beforHumanID;
            if (!same) rebuiltRider = Rebuild(copy, beforBikeID, beforHumanID);
            if (label) {
                label->SetActive(true);
                if (auto* text = label->GetComponentInChildren<engine::Text>(true)) text->SetText(data->PlayerName);
            }
        } else {
            if (label) label->SetActive(false);
            // An AI's bike comes from the level row for its MotorLevel, with the default bike used
            // when there is no such row. `ai` is set here, because places without a rider have
            // already been skipped.
            const bikeLevelEntity* bike = data->GetbikeLevelById(ai->MotorLevel);
            rebuiltRider = Rebuild(copy, bike ? bike->bikeID : data->DefaultBikeId(), ai->riderId);
            action = RandomAction(*data);
        }
        // Has to follow Rebuild, which replaces the children that PlayAction looks through.
        PlayAction(copy, action);
        if (label && action && action->itemModel == "Action_Erect") {
            Vector3 at = label->transform()->localPosition();
            at.y += kErectLabelRise;
            label->transform()->SetLocalPosition(at);
        }
        // Remembered so that the next call can destroy this copy.
        tranList.push_back(engine::Ref<engine::GameObject>(copy));
        copy->transform()->SetLocalPosition(Vector3::zero());
        // Only a rebuilt rider has its crown switched, on for place 1 and off for the others. An
        // unchanged copy of the player's model leaves rebuiltRider null and keeps the crown state
        // it was copied with.
        if (rebuiltRider)
            if (engine::GameObject* crown = Utility::FindHideChildGameObject(rebuiltRider, "Crown_mesh_001"))
                crown->SetActive(p == 1);
    }
}

}  // namespace zandrove
