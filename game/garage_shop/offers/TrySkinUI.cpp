/*
 * Shows the configured tutorial skin on a stage inside the page, puts it on at once and marks it
 * as the current trial when the player confirms. Start leaves currentTrySkinId at 0 when no skin
 * is found, and TryReward then grants a trial N2O instead. Unlike TryRewardUI, the page has no
 * refusal button and does not detach its stage.
 */
#include "game/garage_shop/offers/TrySkinUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/render/Camera.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/race/ArtEnvironmentController.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"

namespace zandrove {

// Returns early without data, config or an item row. The stage then stays hidden, but TryBtn sits
// outside it and still closes the page.
void TrySkinUI::Start() {
    currentTrySkinId = 0;
    GameData* data = GameData::Instance();
    const GameConfig* config = GameConfig::instance.get().get();
    const ItemEntity* found = data && config ? data->GetItemById(config->新手教程试用皮肤ID) : nullptr;
    if (!found) return;
    // Anything but a bike is shown and worn as a rider.
    ItemEntity item = *found;
    // The change is made on a copy, so the item table keeps the real type. ShowModels and PutOn
    // both get the copy and agree on the rider slot.
    if (item.itemType != "bike") item.itemType = "rider";
    if (ArtEnvironmentController* look = ArtEnvironmentController::instance.get().get()) look->ShopColorSet();
    engine::Transform* stage = transform()->Find("ShowModle");
    if (stage) stage->gameObject()->SetActive(true);
    currentTrySkinId = item.itemID;
    TryOffer::SetTerm(stage, "TipsText/SkinNameText", item.itemName);
    TryOffer::ShowQuality(stage, "TipsText/Quality", ToInt(item.itemQuality));
    TryOffer::ShowModels(*data, stage, PlayerCamera.get(), item, models, false);
    if (item.itemType == "bike") {
        ShowModel = engine::Ref<engine::Transform>(models.model ? models.model->transform() : nullptr);
        InvokeRepeating("RotateEffect", 0.0f, 0.02f);
    } else if (models.model) {
        // Only the rider model is shifted, 0.2 down and 0.4 along z; a bike keeps the place
        // ShowModels gave it and turns.
        models.model->transform()->SetLocalPosition(engine::Vector3(0.0f, -0.2f, 0.4f));
    }
    TryOffer::PutOn(*data, item);
}

// The skin is already on since Start, so this only records the trial and tells the hub not to
// clear it. Without GameData nothing is granted, yet the page still closes and the hub is told to
// go on.
void TrySkinUI::TryReward() {
    GameData* data = GameData::Instance();
    UIManager* hub = UIManager::Instance();
    if (data && currentTrySkinId > 0) {
        data->IsCanCurrentTrySkinId = 1;
        data->CurrentTrySkinId = currentTrySkinId;
        if (hub) hub->isClearTry = false;
    } else if (data) {
        data->IsTryRewardUseN2O = 1;
    }
    if (hub) hub->isTryClickContiune = true;
    // The turning stops before the model it turns is destroyed.
    CancelInvoke();
    TryOffer::DestroyModels(models);
    ShowModel = {};
    world().Destroy(gameObject());
}

void TrySkinUI::OnDestroy() { TryOffer::CleanUp(currentTrySkinId > 0); }

void TrySkinUI::RotateEffect() { TryOffer::Turn(ShowModel); }

engine::Template TrySkinUI::Template() {
    using engine::Vector2;
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        auto* page = root->AddComponent<TrySkinUI>();
        PageBuilder::Blocker(root, "", engine::Color(0.0f, 0.0f, 0.0f, 0.75f));
        engine::Transform* stage = TryOffer::BuildShowcase(root, "ShowModle", "RawImage", page->PlayerCamera);
        stage->gameObject()->SetActive(false);
        PageBuilder::TextAt(stage->gameObject(), "TipsText/SkinNameText", Vector2(0, -200), Vector2(500, 60), 32)
            ->SetRaycastTarget(false);
        PageBuilder::ImageAt(stage->gameObject(), "TipsText/Quality", Vector2(0, -260), Vector2(160, 50))->SetRaycastTarget(false);
        PageBuilder::TextAt(stage->gameObject(), "TipsText/Quality/QualityText", Vector2(0, 0), Vector2(150, 46), 26)
            ->SetRaycastTarget(false);
        // The handler looks up the page from the pressed button, so it holds no pointer to a
        // particular page.
        PageBuilder::ButtonAt(root, "TryBtn", Vector2(0, -420), Vector2(320, 110), [](engine::GameObject* button) {
            if (auto* owner = button->GetComponentInParent<TrySkinUI>()) owner->TryReward();
        });
    });
}

}  // namespace zandrove
