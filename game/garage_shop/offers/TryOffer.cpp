/*
 * Does the shared work of the try-offer pages: changing which items GameData records as worn,
 * building a small 3D showcase, and delaying the refusal button. A trial is a worn id that is
 * absent from HaveSkinList, and each slot has a second field that remembers the item to return to.
 * For display, BuildShowcase makes a camera that draws into a texture on the page, ShowModels
 * fills the stage and DestroyModels empties it. Models have to be on the rawImage layer to be
 * seen.
 */
#include "game/garage_shop/offers/TryOffer.h"

#include <algorithm>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localize.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/core/Utility.h"
#include "game/race/ArtEnvironmentController.h"
#include "game/race/TrackMarkers.h"
#include "game/race/GameManager.h"
#include "game/race/PlayerAvatar.h"
#include "game/race/PlayerController.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"

namespace zandrove::TryOffer {

namespace {

// Ties an item type to two GameData fields through member pointers: the id worn now and the id to
// restore after a trial. A new wearable type needs a row in kSlots as well as cases in SlotTerm
// and RecommendType, which return an empty string for types they don't know.
struct Slot {
    const char* type;
    int GameData::*worn;
    int GameData::*before;
};

constexpr Slot kSlots[] = {
    {"bike", &GameData::CurrentUseBikeId, &GameData::TryBeforeBikeSkinId},
    {"rider", &GameData::CurrentUseRiderId, &GameData::TryBeforeRiderSkinId},
    {"mark", &GameData::CurrentUseMarkId, &GameData::TryBeforeMarkSkinId},
    {"turbo", &GameData::CurrentUseTurboId, &GameData::TryBeforeTurboSkinId},
    {"action", &GameData::CurrentUseActionId, &GameData::TryBeforeActionSkinId},
};

bool Owns(const GameData& data, int id) {
    return std::find(data.HaveSkinList.begin(), data.HaveSkinList.end(), id) != data.HaveSkinList.end();
}

void Pose(engine::GameObject* go, engine::Vector3 at, engine::Vector3 euler) {
    if (!go) return;
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalEulerAngles(euler);
    go->transform()->SetLocalScale(engine::Vector3::one());
}

}  // namespace

void SetLayerDeep(engine::Transform* t, int layer) {
    // A negative layer stands for a name that was not found, and leaves the objects on the layers
    // they had.
    if (!t || layer < 0) return;
    t->gameObject()->SetLayer(layer);
    for (int i = 0; i < t->childCount(); ++i) SetLayerDeep(t->GetChild(i), layer);
}

// Puts back the before id in each slot whose worn id is not owned, and returns whether it did so
// for at least one. With 7 on trial over an owned 3, worn goes from 7 to 3. The before id itself
// is not checked for ownership, so it must already be set.
bool TakeOffTrials(GameData& data) {
    bool changed = false;
    for (const Slot& slot : kSlots) {
        if (Owns(data, data.*slot.worn)) continue;
        data.*slot.worn = data.*slot.before;
        changed = true;
    }
    return changed;
}

bool PutOn(GameData& data, const ItemEntity& item) {
    for (const Slot& slot : kSlots) {
        if (item.itemType != slot.type) continue;
        // Only an owned item is remembered, so trying 7 and then 9 over an owned 3 leaves before
        // at 3. Without the test it would become 7, and the later restore would put a trial item
        // back on.
        if (Owns(data, data.*slot.worn)) data.*slot.before = data.*slot.worn;
        data.*slot.worn = item.itemID;
        return true;
    }
    return false;
}

void GrantTrial(GameData& data, const ItemEntity& item) {
    // Clearing covers all slots, so a trial in another slot does not outlast the new grant.
    TakeOffTrials(data);
    PutOn(data, item);
    data.IsCanCurrentTrySkinId = 1;
    data.CurrentTrySkinId = item.itemID;
    if (UIManager* hub = UIManager::Instance()) hub->isClearTry = false;
}

std::string SlotTerm(const std::string& itemType) {
    if (itemType == "bike") return "BIKETAB";
    if (itemType == "rider") return "RIDERTAB";
    if (itemType == "mark") return "Tiremark";
    if (itemType == "turbo") return "turbo";
    if (itemType == "action") return "Action";
    return "";
}

std::string RecommendType(const std::string& itemType) {
    if (itemType == "bike") return "摩托";
    if (itemType == "rider") return "骑手";
    if (itemType == "mark") return "轮胎印";
    if (itemType == "turbo") return "喷气";
    if (itemType == "action") return "动作";
    return "";
}

void HideCrown(engine::GameObject* rider) {
    auto* detector = rider ? rider->GetComponentInChildren<DeathDetector>(true) : nullptr;
    engine::Transform* crown = detector ? detector->transform()->Find("Crown_mesh_001") : nullptr;
    if (crown) crown->gameObject()->SetActive(false);
}

// Chooses what to build by item type. An action has no model of its own and is shown by the worn
// rider with the worn bike, while a mark or turbo is shown next to the worn bike. The refs in out
// are overwritten without destroying the objects they held, so call DestroyModels first when out
// is already filled.
void ShowModels(GameData& data, engine::Transform* stage, engine::Camera* camera, const ItemEntity& item,
                Models& out, bool fixedExhaust) {
    if (!stage) return;
    const std::string& type = item.itemType;
    auto make = [stage](const engine::TemplatePtr& source) -> engine::Ref<engine::GameObject> {
        return engine::Ref<engine::GameObject>(source ? engine::Instantiate(*source, stage) : nullptr);
    };
    auto view = [camera](float fov, engine::Vector3 at) {
        if (!camera) return;
        camera->SetFieldOfView(fov);
        camera->transform()->SetLocalPosition(at);
    };
    if (type == "turbo")
        out.model = make(engine::Resources::Load<engine::Template>("Turbo/" + item.itemModel1));
    else if (type != "action")
        out.model = make(data.GetBikeRiderModelById(item.itemID));
    if (type == "bike") {
        Pose(out.model.get(), {0, 0.2f, 0.3f}, {0, 210, 0});
    } else if (type == "rider") {
        Pose(out.model.get(), {0, 0, 0.4f}, {0, 180, 0});
        HideCrown(out.model.get());
        Utility::ShowWeapon(out.model.get(), item.itemID);
    } else if (type == "mark" || type == "turbo") {
        out.bike = make(data.GetBikeRiderModelById(data.CurrentUseBikeId));
        Pose(out.bike.get(), {0.7545f, 0.269f, 0.23f}, {0, 66, 0});
        if (type == "mark") {
            Pose(out.model.get(), {-0.006f, 0.294f, -0.148f}, {0, 66, 0});
            view(100, {0, 0.9f, -1.1f});
        } else {
            Pose(out.model.get(), {0.206f, 0.91f, -0.089f}, {0, -114, 0});
            engine::Transform* gas = out.bike ? out.bike->transform()->Find("RoundGas") : nullptr;
            // This has to follow Pose, since it replaces only the position and keeps the rotation
            // and scale set there. With fixedExhaust, or without a RoundGas point, the posed
            // position stands.
            if (!fixedExhaust && out.model && gas) out.model->transform()->SetPosition(gas->position());
            view(100, {-0.069f, 1.025f, -1.106f});
        }
    } else if (type == "action") {
        out.bike = make(data.GetBikeRiderModelById(data.CurrentUseBikeId));
        out.rider = make(data.GetBikeRiderModelById(data.CurrentUseRiderId));
        Pose(out.bike.get(), {0.277f, -0.43f, 0.456f}, {-17.383f, 143, -0.781f});
        Pose(out.rider.get(), {0.16f, -0.53f, 0.65f}, {-1.5f, 143, 0});
        HideCrown(out.rider.get());
        if (auto* animator = out.rider ? out.rider->GetComponentInChildren<engine::Animator>() : nullptr) {
            // Drive_001 is started first, and only then is the trigger named by itemModel set on
            // the animator.
            animator->Play("Drive_001");
            animator->SetTrigger(item.itemModel);
        }
        view(80, {0, 0.88f, -1.4f});
    }
    // The showcase camera draws only this layer, so the models and all their children are moved to
    // it once they are built.
    const int layer = engine::LayerMask::NameToLayer("rawImage");
    for (const engine::Ref<engine::GameObject>* go : {&out.model, &out.bike, &out.rider})
        if (*go) SetLayerDeep((*go)->transform(), layer);
}

void PutModel(GameData& data, engine::Transform* stage, int itemID, Models& out) {
    // With no stage or no source, out stays as it was. Unlike ShowModels, this sets no pose and
    // leaves the camera alone.
    const engine::TemplatePtr source = stage ? data.GetBikeRiderModelById(itemID) : nullptr;
    if (!source) return;
    out.model = engine::Ref<engine::GameObject>(engine::Instantiate(*source, stage));
    SetLayerDeep(out.model->transform(), engine::LayerMask::NameToLayer("rawImage"));
}

void DestroyModels(Models& models) {
    for (engine::Ref<engine::GameObject>* go : {&models.model, &models.bike, &models.rider}) {
        // The ref is emptied after Destroy, so a second call on the same Models finds nothing to
        // do.
        if (*go) (*go)->world().Destroy(go->get());
        *go = {};
    }
}

void HoldBackNoThanks(engine::Behaviour& page, engine::Transform* button) {
    if (!button) return;
    if (auto* label = button->gameObject()->GetComponentInChildren<engine::Text>(true)) {
        // The label stays invisible for 2 seconds, then fades to 0.8 opacity over 1 second. The
        // button accepts presses from second 2, when the fade begins, and the label is at full
        // strength at second 3.
        label->SetColor(engine::Color(0.718f, 0.718f, 0.718f, 0.0f));
        engine::Tweens::Fade(label, 0.8f, 1.0f).SetDelay(2.0f);
    }
    if (auto* pressable = button->gameObject()->GetComponent<engine::Button>()) pressable->SetInteractable(false);
    // The call goes by name, so a page passed here must register a WaitingNOTHANKSBtn method, and
    // that method has to call EnableButton or the button stays locked.
    page.Invoke("WaitingNOTHANKSBtn", 2.0f);
}

void EnableButton(engine::Transform* button) {
    if (auto* pressable = button ? button->gameObject()->GetComponent<engine::Button>() : nullptr)
        pressable->SetInteractable(true);
}

void SetTerm(engine::Transform* at, const std::string& path, const std::string& term) {
    engine::Transform* t = at ? at->Find(path) : nullptr;
    if (!t) return;
    auto* localize = t->gameObject()->GetComponent<engine::Localize>();
    if (!localize) localize = t->gameObject()->AddComponent<engine::Localize>();
    localize->SetTerm(term);
}

void ShowQuality(engine::Transform* at, const std::string& path, int quality) {
    constexpr const char* kTerms[] = {"basic", "rare", "epic", "item"};
    // Text and colour have separate range checks. Quality 2 gives "epic" and QualityColors[2];
    // quality 4 leaves the text alone but still sets a colour if the table has a fifth entry.
    if (quality >= 0 && quality < 4) SetTerm(at, path + "/QualityText", kTerms[quality]);
    const GameData* data = GameData::Instance();
    engine::Transform* badge = at ? at->Find(path) : nullptr;
    auto* image = badge ? badge->gameObject()->GetComponent<engine::Image>() : nullptr;
    if (image && data && quality >= 0 && static_cast<size_t>(quality) < data->QualityColors.size())
        image->SetColor(data->QualityColors[static_cast<size_t>(quality)]);
}

// The imagePath is resolved from root, not from the stage, so the caller decides whether the
// picture sits inside the stage or beside it.
engine::Transform* BuildShowcase(engine::GameObject* root, const std::string& stagePath, const std::string& imagePath,
                                 engine::Ref<engine::Camera>& camera) {
    engine::GameObject* stage = engine::Child(root, stagePath);
    engine::GameObject* eye = engine::Child(stage, "PlayerCamera");
    eye->transform()->SetLocalPosition(engine::Vector3(0.0f, 0.9f, -1.6f));
    auto* lens = eye->AddComponent<engine::Camera>();
    // Layer 8, for example, gives the mask 256, which has bit 8 alone set. The test also prevents
    // a shift by a negative number, which is undefined in C++.
    if (const int layer = engine::LayerMask::NameToLayer("rawImage"); layer >= 0) lens->SetCullingMask(1 << layer);
    lens->SetClearFlags(engine::CameraClearFlags::SolidColor);
    // The camera and the RawImage share this texture, and its 500 by 420 size matches the picture
    // element, so the view is not stretched.
    auto target = std::make_shared<engine::RenderTexture>(engine::RenderTexture{500, 420, 24});
    lens->SetTargetTexture(target);
    camera = engine::Ref<engine::Camera>(lens);
    engine::GameObject* picture =
        PageBuilder::Element(root, imagePath, engine::Vector2(0, 60), engine::Vector2(500, 420))->gameObject();
    auto* raw = picture->AddComponent<engine::RawImage>();
    raw->SetRaycastTarget(false);
    raw->SetRenderTexture(target);
    PageBuilder::Element(stage, "Light", engine::Vector2(0, 0), engine::Vector2(10, 10))->gameObject()->SetActive(false);
    return stage->transform();
}

void Turn(const engine::Ref<engine::Transform>& model) {
    engine::Transform* t = model.get();
    if (!t) return;
    engine::Vector3 euler = t->localEulerAngles();
    // One degree per call. The pages repeat it every 0.02 seconds, which makes about 50 degrees a
    // second and a full turn in 7.2 seconds.
    euler.y += 1.0f;
    t->SetLocalEulerAngles(euler);
}

void MoveToPage(engine::Transform* page, engine::Transform* stage, const char* child, int sibling) {
    engine::Transform* t = stage ? stage->Find(child) : nullptr;
    if (!t) return;
    // The child keeps its world placement while changing parent. A negative sibling leaves the
    // order untouched.
    t->SetParent(page, true);
    if (sibling >= 0) t->SetSiblingIndex(sibling);
}

void CleanUp(bool showedItem) {
    if (showedItem)
        if (ArtEnvironmentController* look = ArtEnvironmentController::instance.get().get()) look->setColor();
    PlayerController* player = PlayerController::instance.get().get();
    if (player) player->toggleAudio();
    // The rebuild runs whether or not an item was shown, and comes after a grant because the pages
    // change the worn ids before they are destroyed.
    RebuildAvatar();
}

void RebuildAvatar() {
    PlayerAvatar* avatar = PlayerAvatar::instance.get().get();
    // Without an avatar or its target nothing is rebuilt, and the session player's ResetAvatar is
    // skipped too.
    if (!avatar || !avatar->target) return;
    avatar->ChangeAvatar();
    GameManager* session = GameManager::instance.get().get();
    if (session && session->player)
        if (auto* controller = session->player->GetComponent<PlayerController>()) controller->ResetAvatar();
}

}  // namespace zandrove::TryOffer
