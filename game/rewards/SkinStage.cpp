/*
 * Puts the models of an item on a 3D stage and points a camera at them. Show finds the item's type
 * in the Placements table, applies the matching lens, adds the equipped bike if the row asks for
 * it and then takes one of three branches: action, turbo or everything else. Models are made
 * through Make, which records them in the caller's list. The class keeps no models itself, so the
 * caller must hand that list to Destroy before staging the next item, or the models pile up.
 */
#include "game/rewards/SkinStage.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameData.h"
#include "game/core/Utility.h"
#include "game/race/TrackMarkers.h"

namespace zandrove {

using engine::Vector3;

namespace {

// A null template or stage yields null and records nothing, so the list receives only models that
// were really made.
engine::GameObject* Make(const engine::TemplatePtr& source, engine::Transform* stage,
                         std::vector<engine::Ref<engine::GameObject>>& made) {
    if (!source || !stage) return nullptr;
    engine::GameObject* model = engine::Instantiate(source, stage);
    if (model) made.emplace_back(model);
    return model;
}

// Also resets the scale to 1, which is why Show saves a mark's own scale beforehand.
void Place(engine::GameObject* model, const Vector3& position, const Vector3& rotation) {
    if (!model) return;
    model->transform()->SetLocalPosition(position);
    model->transform()->SetLocalEulerAngles(rotation);
    model->transform()->SetLocalScale(Vector3(1, 1, 1));
}

// The crown is searched for from the object that carries the DeathDetector; a rider lacking either
// one is left as it is.
void HideCrown(engine::GameObject* rider) {
    if (!rider) return;
    DeathDetector* detector = rider->GetComponentInChildren<DeathDetector>();
    engine::Transform* crown = detector ? detector->transform()->Find("Crown_mesh_001") : nullptr;
    if (crown) crown->gameObject()->SetActive(false);
}

}  // namespace

const std::vector<SkinStage::Placement>& SkinStage::Placements() {
    // Built on the first call and constant afterwards, so the pointers Find returns into it stay
    // valid.
    static const std::vector<Placement> table = {
        {"bike", {0, 0.2f, 0.3f}, {0, 210, 0}, false, {}, {}, false},
        {"rider", {0, 0, 0.4f}, {0, 180, 0}, false, {}, {}, false},
        {"mark", {-0.006f, 0.294f, -0.148f}, {0, 66, 0}, true, {0.7545f, 0.269f, 0.23f}, {0, 66, 0}, true},
        {"turbo", {}, {0, -114, 0}, true, {0.7545f, 0.269f, 0.23f}, {0, 66, 0}, true},
        {"action",
         {0.16f, -0.53f, 0.65f},
         {-1.5f, 143, 0},
         true,
         {0.277f, -0.43f, 0.456f},
         {-17.383f, 143, -0.781f},
         false},
    };
    return table;
}

SkinStage::Lenses SkinStage::QuestLenses() {
    // Static because Lenses is a span that only points at the array; a local array would be gone
    // once the function returned.
    static const Lens lenses[] = {{"bike", 85, {0, 0.9f, -1.1f}},
                                  {"rider", 70, {0, 0.9f, -1.1f}},
                                  {"mark", 88, {0, 0.9f, -1.1f}},
                                  {"turbo", 90, {-0.069f, 1.025f, -1.106f}},
                                  {"action", 78, {0.2f, 0.88f, -1.4f}}};
    return lenses;
}

SkinStage::Lenses SkinStage::BoxLenses() {
    // A bike or a rider stands where the shop's camera already looks.
    static const Lens lenses[] = {{"mark", 100, {0, 0.9f, -1.1f}},
                                  {"turbo", 100, {-0.069f, 1.025f, -1.106f}},
                                  {"action", 80, {0, 0.88f, -1.4f}}};
    return lenses;
}

SkinStage::Lenses SkinStage::GiftLenses() {
    // Differs from QuestLenses only in the rider's field of view, 85 instead of 70.
    static const Lens lenses[] = {{"bike", 85, {0, 0.9f, -1.1f}},
                                  {"rider", 85, {0, 0.9f, -1.1f}},
                                  {"mark", 88, {0, 0.9f, -1.1f}},
                                  {"turbo", 90, {-0.069f, 1.025f, -1.106f}},
                                  {"action", 78, {0.2f, 0.88f, -1.4f}}};
    return lenses;
}

const SkinStage::Placement* SkinStage::Find(const std::string& itemType) {
    for (const Placement& p : Placements())
        if (itemType == p.itemType) return &p;
    return nullptr;
}

engine::GameObject* SkinStage::Show(const ItemEntity& item, engine::Transform* stage, engine::Camera* camera,
                                    Lenses lenses, engine::RawImage* rawImage,
                                    std::vector<engine::Ref<engine::GameObject>>& made) {
    const Placement* placement = Find(item.itemType);
    GameData* data = GameData::Instance();
    if (!placement || !data || !stage) return nullptr;
    if (camera)
        for (const Lens& lens : lenses)
            if (item.itemType == lens.itemType) {
                camera->SetFieldOfView(lens.fieldOfView);
                camera->transform()->SetLocalPosition(lens.cameraPosition);
            }
    // The bike is made and placed first because the turbo branch reads the position of its
    // RoundGas child. For a type without a bike this stays null, which Place ignores.
    engine::GameObject* bike = placement->withBike
                                   ? Make(data->GetBikeRiderModelById(data->CurrentUseBikeId), stage, made)
                                   : nullptr;
    Place(bike, placement->bikePosition, placement->bikeRotation);
    engine::GameObject* skin = nullptr;
    if (item.itemType == "action") {
        // The item's id does not choose a model here: the equipped rider is made, and itemModel
        // names the trigger that is set once Drive_001 has been started.
        skin = Make(data->GetBikeRiderModelById(data->CurrentUseRiderId), stage, made);
        Place(skin, placement->skinPosition, placement->skinRotation);
        HideCrown(skin);
        if (auto* animator = skin ? skin->GetComponentInChildren<engine::Animator>() : nullptr) {
            animator->Play("Drive_001");
            animator->SetTrigger(item.itemModel);
        }
        if (auto* rect = rawImage ? rawImage->gameObject()->GetComponent<engine::RectTransform>() : nullptr)
            rect->SetSizeDelta(engine::Vector2(300, 280));
        return skin;
    }
    if (item.itemType == "turbo") {
        skin = Make(engine::Resources::Load<engine::Template>("Turbo/" + item.itemModel1), stage, made);
        engine::Transform* gas = bike ? bike->transform()->Find("RoundGas") : nullptr;
        if (skin) {
            // Uses the world position, since the gas point lies inside the moved and turned bike
            // while the turbo hangs directly under the stage. Without RoundGas the turbo stays
            // where its template put it. Place is not called in this branch, so the turbo's scale
            // is untouched.
            if (gas) skin->transform()->SetPosition(gas->position());
            skin->transform()->SetLocalEulerAngles(placement->skinRotation);
        }
        return skin;
    }
    skin = Make(data->GetBikeRiderModelById(item.itemID), stage, made);
    // Read before Place sets it to 1 and put back when the row has ownScale: a mark made at scale
    // 0.5 ends at 0.5, while a bike ends at 1.
    const Vector3 scale = skin ? skin->transform()->localScale() : Vector3::one();
    Place(skin, placement->skinPosition, placement->skinRotation);
    if (skin && placement->ownScale) skin->transform()->SetLocalScale(scale);
    if (item.itemType == "rider") {
        HideCrown(skin);
        Utility::ShowWeapon(skin, item.itemID);
    }
    return skin;
}

void SkinStage::Destroy(std::vector<engine::Ref<engine::GameObject>>& made) {
    // An entry may refer to a model that has already been destroyed elsewhere, so each is tested
    // first.
    for (const engine::Ref<engine::GameObject>& model : made)
        if (engine::GameObject* go = model.get()) engine::World::Active()->Destroy(go);
    made.clear();
}

void SkinStage::Clear(engine::Transform* stage) {
    if (!stage) return;
    // Counting down keeps the remaining indexes valid even if a child leaves at once. With 4
    // children, indexes 3, 2 and 1 are destroyed and child 0 stays.
    for (int i = stage->childCount() - 1; i >= 1; --i)
        engine::World::Active()->Destroy(stage->GetChild(i)->gameObject());
}

}  // namespace zandrove
