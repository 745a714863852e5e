/*
 * Runs a page that offers a higher-level bike, or N2O when no bike item can be found. Start stores
 * the offer in currentTrySkinId, with 0 for N2O, and builds the matching display; the ad request,
 * the grant and OnDestroy then branch on that id. For a bike, the showcase stage is detached from
 * the page and placed apart in the world, so destroying the page does not remove it. Shared
 * cleanup sits in OnDestroy, which both the grant and the refusal reach by destroying the page.
 */
#include "game/garage_shop/offers/TryBikeUI.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/log/Debug.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/race/ArtEnvironmentController.h"
#include "game/race/GameManager.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/FEventSDK.h"
#include "game/services/MorvaneSDK.h"
#include "game/services/SDKTool.h"
#include "game/types/CompetitionRecord.h"

namespace zandrove {

namespace {

// Stores the offer's kind in the current session's CompeRecord; with no session or no record the
// call does nothing.
void Recommend(const char* word) {
    GameManager* session = GameManager::instance.get().get();
    if (session && session->CompeRecord) session->CompeRecord->recommend_type = word;
}

}  // namespace

int TryBikeUI::OfferedBike() {
    const GameData* data = GameData::Instance();
    const GameConfig* config = GameConfig::instance.get().get();
    if (!data) return 0;
    const int rows = static_cast<int>(data->bikeLevel.Entities.size());
    // The level is capped at the row count, which equals the top level only while the rows are
    // numbered from 1 without gaps. With 10 rows and a difference of 2, level 3 gives 5, and level
    // 9 gives 10 instead of 11. Without a config the difference is 0.
    const int target = std::min(data->CurrentBikeLevel + (config ? config->卡点高级摩托试用等级差 : 0), rows);
    const bikeLevelEntity* row = data->bikeLevel.FindByLevel(target);
    return row ? row->bikeID : 0;
}

void TryBikeUI::Start() {
    GameData* data = GameData::Instance();
    if (!data) return;
    ShowModelTran = engine::Ref<engine::Transform>(transform()->Find("ShowModel"));
    if (ArtEnvironmentController* look = ArtEnvironmentController::instance.get().get()) look->ShopColorSet();
    TryOffer::HoldBackNoThanks(*this, transform()->Find("NOTHANKSBtn"));
    data->IsOpenFreeTryReward = 0;
    currentTrySkinId = OfferedBike();
    const ItemEntity* bike = currentTrySkinId > 0 ? data->GetItemById(currentTrySkinId) : nullptr;
    MorvaneSDK* sdk = MorvaneSDK::Instance.get().get();
    if (bike) {
        engine::Transform* stage = ShowModelTran.get();
        TryOffer::SetTerm(stage, "SkinNameText", bike->itemName);
        TryOffer::ShowQuality(stage, "SkinNameText/Quality", ToInt(bike->itemQuality));
        // The name and the picture must move to the page before the stage is detached, or they
        // would leave the page's UI with it.
        TryOffer::MoveToPage(transform(), stage, "SkinNameText");
        TryOffer::MoveToPage(transform(), stage, "RawImage", 1);
        if (stage) {
            // The stage drops its old placement and gets unit scale and a fixed position, so the
            // page's own layout does not affect the models.
            stage->SetParent(nullptr, false);
            stage->SetLocalScale(engine::Vector3::one());
            stage->SetPosition(TryOffer::kShowcasePosition);
            stage->gameObject()->SetActive(true);
        }
        TryOffer::ShowModels(*data, stage, PlayerCamera.get(), *bike, models, false);
        ShowModel = engine::Ref<engine::Transform>(models.model ? models.model->transform() : nullptr);
        InvokeRepeating("RotateEffect", 0.0f, 0.02f);
        Recommend("摩托");
        if (value) value->SetText("100%");
        if (sdk) sdk->AdButtonExpose("结算试用弹窗", "免费试用", "摩托", "摩托车", "1");
        FEventSDK::LogADExposeEvent("motoTry");
    } else {
        // The offered id may be non-zero yet have no item row. Resetting it makes TryReward grant
        // N2O and tells OnDestroy that no item was shown.
        currentTrySkinId = 0;
        if (engine::Transform* n2o = transform()->Find("MiddlePanel")) n2o->gameObject()->SetActive(true);
        if (UIManager* hub = UIManager::Instance()) hub->UIScaleCycle(transform()->Find("MiddlePanel/N2OIcon"), 0.0f);
        Recommend("氮气试用");
        if (sdk) sdk->AdButtonExpose("结算试用弹窗", "免费试用", "道具", "氮气", "1");
        FEventSDK::LogADExposeEvent("tryN2O");
        if (ShowModelTran) world().Destroy(ShowModelTran->gameObject());
        ShowModelTran = {};
    }
    FEventSDK::LogEvent("freeTraialPage");
}

void TryBikeUI::TryReward() {
    GameData* data = GameData::Instance();
    if (!data) return;
    if (currentTrySkinId == 0) {
        data->IsTryRewardUseN2O = 1;
    } else if (const ItemEntity* item = data->GetItemById(currentTrySkinId)) {
        TryOffer::GrantTrial(*data, *item);
    } else {
        // An id with no item row grants nothing and leaves the page open.
        engine::Debug::LogError("异常试用皮肤id" + std::to_string(currentTrySkinId));
        return;
    }
    world().Destroy(gameObject());
}

void TryBikeUI::OnTryWatchVideoBtn() {
    const bool bike = currentTrySkinId != 0;
    FEventSDK::LogADEvent(bike ? "motoTry" : "tryN2O");
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get())
        sdk->AdButtonClick("结算试用弹窗", "免费试用", bike ? "摩托" : "道具", bike ? "摩托车" : "氮气", "1");
    // The callback keeps a Ref instead of this, because the page can go away before the video
    // reports back.
    engine::Ref<TryBikeUI> self(this);
    SDKTool::rewardVideo("motoTry", [self](bool earned) { OnAdResult(self, earned); });
}

void TryBikeUI::OnAdResult(engine::Ref<TryBikeUI> page, bool earned) {
    if (!earned) return;
    TryBikeUI* open = page.get();
    if (!open || open->gameObject()->IsPendingDestroy()) {
        engine::Debug::Log("TryBikeUI: the try video was earned after the page went; no trial granted");
        return;
    }
    open->TryReward();
    FEventSDK::LogADCompletedEvent("motoTry");
}

void TryBikeUI::OnNOTHANKSBtn() { world().Destroy(gameObject()); }

void TryBikeUI::OnDestroy() {
    // Setting the flag here covers the refusal, the grant and any other way the page is destroyed.
    if (UIManager* hub = UIManager::Instance()) hub->isTryClickContiune = true;
    // Stops the repeating RotateEffect, and the WaitingNOTHANKSBtn call if the page closes before
    // its two seconds are up.
    CancelInvoke();
    TryOffer::DestroyModels(models);
    // A detached stage is no longer a child of the page and would outlive it, so it is destroyed
    // here; one that is still a child goes with the page.
    if (ShowModelTran && ShowModelTran->parent() != transform()) world().Destroy(ShowModelTran->gameObject());
    TryOffer::CleanUp(currentTrySkinId > 0);
}

void TryBikeUI::WaitingNOTHANKSBtn() { TryOffer::EnableButton(transform()->Find("NOTHANKSBtn")); }

void TryBikeUI::RotateEffect() { TryOffer::Turn(ShowModel); }

engine::Template TryBikeUI::Template() {
    using engine::Vector2;
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        auto* page = root->AddComponent<TryBikeUI>();
        PageBuilder::Blocker(root, "", engine::Color(0.0f, 0.0f, 0.0f, 0.75f));
        PageBuilder::ImageAt(root, "MiddlePanel", Vector2(0, 60), Vector2(500, 420))->gameObject()->SetActive(false);
        PageBuilder::ImageAt(root, "MiddlePanel/N2OIcon", Vector2(0, 0), Vector2(200, 200))->SetRaycastTarget(false);
        // The image path starts from root, so the picture is built inside the stage; Start later
        // finds it there as RawImage and moves it out.
        engine::Transform* stage = TryOffer::BuildShowcase(root, "ShowModel", "ShowModel/RawImage", page->PlayerCamera);
        stage->gameObject()->SetActive(false);
        PageBuilder::TextAt(stage->gameObject(), "SkinNameText", Vector2(0, -200), Vector2(500, 60), 32)->SetRaycastTarget(false);
        PageBuilder::ImageAt(stage->gameObject(), "SkinNameText/Quality", Vector2(0, -50), Vector2(160, 50))->SetRaycastTarget(false);
        PageBuilder::TextAt(stage->gameObject(), "SkinNameText/Quality/QualityText", Vector2(0, 0), Vector2(150, 46), 26)
            ->SetRaycastTarget(false);
        page->value = engine::Ref<engine::Text>(PageBuilder::TextAt(root, "value", Vector2(0, -300), Vector2(200, 50), 30));
        auto bind = [root](const char* path, Vector2 at, void (TryBikeUI::*call)()) {
            // The button looks for its page among its parents when pressed, so the callback holds
            // no pointer to a particular page.
            PageBuilder::ButtonAt(root, path, at, Vector2(320, 110), [call](engine::GameObject* button) {
                if (auto* owner = button->GetComponentInParent<TryBikeUI>()) (owner->*call)();
            });
            PageBuilder::TextAt(root, std::string(path) + "/Text", Vector2(0, 0), Vector2(300, 100), 34)->SetRaycastTarget(false);
        };
        bind("ADTryBtn", Vector2(0, -400), &TryBikeUI::OnTryWatchVideoBtn);
        bind("NOTHANKSBtn", Vector2(0, -540), &TryBikeUI::OnNOTHANKSBtn);
    });
}

}  // namespace zandrove
