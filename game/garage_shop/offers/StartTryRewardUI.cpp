/*
 * Runs a try-offer page that shows either one item to try or an N2O icon. Start picks the offer
 * and records it in currentTrySkinId, where 0 stands for N2O. The ad request, the grant and the
 * cleanup read that id later, so it has to stay unchanged until the object is destroyed. Both the
 * refusal button and a completed grant end in OnNOTHANKSBtn, which destroys the page.
 */
#include "game/garage_shop/offers/StartTryRewardUI.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/log/Debug.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameData.h"
#include "game/core/MyExtensions.h"
#include "game/race/ArtEnvironmentController.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/FEventSDK.h"
#include "game/services/SDKTool.h"

namespace zandrove {

void StartTryRewardUI::Start() {
    GameData* data = GameData::Instance();
    if (!data) return;
    Panel = engine::Ref<engine::Transform>(transform()->Find("Panel"));
    if (Panel) {
        Panel->SetLocalScale(engine::Vector3::zero());
        engine::Tweens::Scale(Panel.get(), 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
    }
    TryOffer::HoldBackNoThanks(*this, transform()->Find("Panel/NOTHANKSBtn"));
    data->IsOpenFreeTryReward = 0;
    FEventSDK::LogADViewEvent("GameStartTrySkinPage");
    // The list holds pointers into ItemDataBase.Entities, so that table must not be resized while
    // Start runs. A row qualifies when trial and isActive are both 1 and its id is missing from
    // HaveSkinList.
    std::vector<const ItemEntity*> candidates;
    for (const ItemEntity& row : data->ItemDataBase.Entities)
        if (row.trial == 1 && row.isActive == 1 && !MyExtensions::Contains(data->HaveSkinList, row.itemID))
            candidates.push_back(&row);
    currentTrySkinId = 0;
    if (!candidates.empty()) {
        if (ArtEnvironmentController* look = ArtEnvironmentController::instance.get().get()) look->ShopColorSet();
        // MiddlePanel belongs to the N2O offer, so the item branch removes it and switches on the
        // stage, which the template builds inactive.
        if (engine::Transform* n2o = transform()->Find("Panel/MiddlePanel")) world().Destroy(n2o->gameObject());
        engine::Transform* stage = transform()->Find("Panel/ShowModle");
        if (stage) stage->gameObject()->SetActive(true);
        // The upper bound has to be exclusive: with three candidates the valid indexes are 0 to 2.
        // The list is known to be non-empty here.
        const ItemEntity& item = *candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
        currentTrySkinId = item.itemID;
        TryOffer::SetTerm(stage, "SkinNameText", item.itemName);
        TryOffer::ShowQuality(stage, "SkinNameText/Quality", ToInt(item.itemQuality));
        TryOffer::ShowModels(*data, stage, PlayerCamera.get(), item, models, true);
        // Only bikes spin. For other types ShowModel stays empty and no repeating call is started.
        if (item.itemType == "bike") {
            ShowModel = engine::Ref<engine::Transform>(models.model ? models.model->transform() : nullptr);
            InvokeRepeating("RotateEffect", 0.0f, 0.02f);
        }
        return;
    }
    if (engine::Transform* n2o = transform()->Find("Panel/MiddlePanel")) n2o->gameObject()->SetActive(true);
    if (UIManager* hub = UIManager::Instance()) hub->UIScaleCycle(transform()->Find("Panel/MiddlePanel/N2OIcon"), 0.0f);
    if (engine::Transform* stage = transform()->Find("Panel/ShowModle")) world().Destroy(stage->gameObject());
}

void StartTryRewardUI::OnTryWatchVideoBtn() {
    if (currentTrySkinId != 0)
        FEventSDK::LogADEvent("GameStartTrySkin", std::to_string(currentTrySkinId));
    else
        FEventSDK::LogADEvent("GameStartTryN2O");
    // The video's answer can come after the page has closed, so the callback holds a Ref that can
    // be tested, not a bare this.
    engine::Ref<StartTryRewardUI> self(this);
    SDKTool::rewardVideo("trySkin", [self](bool earned) { OnAdResult(self, earned); });
}

void StartTryRewardUI::OnAdResult(engine::Ref<StartTryRewardUI> page, bool earned) {
    if (!earned) return;
    StartTryRewardUI* open = page.get();
    // A closing page may still be reachable through its Ref, so the pending flag is tested as
    // well.
    if (!open || open->gameObject()->IsPendingDestroy()) {
        engine::Debug::Log("StartTryRewardUI: the try video was earned after the page went; no trial granted");
        return;
    }
    FEventSDK::LogADEvent("GameStartTrial");
    open->TryReward();
}

void StartTryRewardUI::TryReward() {
    GameData* data = GameData::Instance();
    // An id of 0 and an id with no item row both give a null item, and both end in the N2O grant
    // below.
    const ItemEntity* item = data && currentTrySkinId != 0 ? data->GetItemById(currentTrySkinId) : nullptr;
    if (item) {
        // Old trials come off before the new one goes on, so that a trial in a different slot does
        // not stay worn beside it.
        TryOffer::TakeOffTrials(*data);
        TryOffer::PutOn(*data, *item);
        data->IsCanCurrentTrySkinId = 1;
        data->CurrentTrySkinId = item->itemID;
        FEventSDK::LogADCompletedEvent("GameStartTrySkin", std::to_string(item->itemID));
    } else if (data) {
        data->IsTryRewardUseN2O = 1;
        FEventSDK::LogADCompletedEvent("GameStartTryN2O");
    }
    OnNOTHANKSBtn();
}

void StartTryRewardUI::OnNOTHANKSBtn() {
    if (UIManager* hub = UIManager::Instance()) {
        hub->startTry = false;
        hub->isTryClickContiune = true;
    }
    TryOffer::DestroyModels(models);
    ShowModel = {};
    Panel = {};
    world().Destroy(gameObject());
}

// Start calls ShopColorSet only when it shows an item, so the id tells CleanUp whether setColor is
// due.
void StartTryRewardUI::OnDestroy() { TryOffer::CleanUp(currentTrySkinId > 0); }

// Called by name through the Invoke in HoldBackNoThanks, so a rename has to be made in that string
// and in ZANDROVE_METHODS too.
void StartTryRewardUI::WaitingNOTHANKSBtn() { TryOffer::EnableButton(transform()->Find("Panel/NOTHANKSBtn")); }

void StartTryRewardUI::RotateEffect() { TryOffer::Turn(ShowModel); }

engine::Template StartTryRewardUI::Template() {
    using engine::Vector2;
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        auto* page = root->AddComponent<StartTryRewardUI>();
        PageBuilder::Blocker(root, "", engine::Color(0.0f, 0.0f, 0.0f, 0.75f));
        engine::GameObject* panel = PageBuilder::ImageAt(root, "Panel", Vector2(0, 0), Vector2(680, 900))->gameObject();
        // MiddlePanel and the stage are both built inactive, and Start activates whichever suits
        // the offer. The paths, including the spelling ShowModle, must match the Find calls in
        // Start.
        PageBuilder::ImageAt(panel, "MiddlePanel", Vector2(0, 60), Vector2(500, 420))->gameObject()->SetActive(false);
        PageBuilder::ImageAt(panel, "MiddlePanel/N2OIcon", Vector2(0, 0), Vector2(200, 200))->SetRaycastTarget(false);
        engine::Transform* stage = TryOffer::BuildShowcase(panel, "ShowModle", "RawImage", page->PlayerCamera);
        stage->gameObject()->SetActive(false);
        PageBuilder::TextAt(stage->gameObject(), "SkinNameText", Vector2(0, -200), Vector2(500, 60), 32)->SetRaycastTarget(false);
        PageBuilder::ImageAt(stage->gameObject(), "SkinNameText/Quality", Vector2(0, -50), Vector2(160, 50))->SetRaycastTarget(false);
        PageBuilder::TextAt(stage->gameObject(), "SkinNameText/Quality/QualityText", Vector2(0, 0), Vector2(150, 46), 26)
            ->SetRaycastTarget(false);
        auto bind = [panel](const char* path, Vector2 at, void (StartTryRewardUI::*call)()) {
            PageBuilder::ButtonAt(panel, path, at, Vector2(300, 100), [call](engine::GameObject* button) {
                if (auto* owner = button->GetComponentInParent<StartTryRewardUI>()) (owner->*call)();
            });
            PageBuilder::TextAt(panel, std::string(path) + "/Text", Vector2(0, 0), Vector2(280, 90), 32)->SetRaycastTarget(false);
        };
        bind("ADTryBtn", Vector2(0, -300), &StartTryRewardUI::OnTryWatchVideoBtn);
        bind("NOTHANKSBtn", Vector2(0, -400), &StartTryRewardUI::OnNOTHANKSBtn);
    });
}

}  // namespace zandrove
