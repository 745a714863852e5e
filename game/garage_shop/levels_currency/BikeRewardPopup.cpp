/*
 * Runs a bike celebration page from opening to removal. OpenShowcase takes the model room out of
 * the page and loads the level's row, PlaceModel needs that room, and Celebrate starts the
 * movement and sound, so they work in that order. The ad reward and the Back key both end in
 * OnCloseBtn, where closing_ lets a single closing through. Because the room is detached,
 * destroying the page does not remove it; OnCloseBtn and OnDestroy do that themselves.
 */
#include "game/garage_shop/levels_currency/BikeRewardPopup.h"

#include <string>

#include "engine/anim/AudioSource.h"
#include "engine/assets/Templates.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "engine/physics/LayerMask.h"
#include "game/garage_shop/garage/GarageUi.h"
#include "game/garage_shop/offers/TryOffer.h"
#include "game/race/ArtEnvironmentController.h"
#include "game/race/GameManager.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/FEventSDK.h"
#include "game/services/MorvaneSDK.h"
#include "game/services/SDKTool.h"

namespace zandrove {

// Gives 0 until OpenShowcase has found the row of the current level, and stays 0 when there is no
// such row, so the button text and the ad reward agree.
int BikeRewardPopup::RewardCount() const { return bikeLevelEntity ? bikeLevelEntity->diamondRewardCount : 0; }

void BikeRewardPopup::OnEnable() {
    // A page that is enabled again must accept Back again.
    isKeyEscapeClicked = false;
    if (EventManager* events = EventManager::Instance.get().get())
        events->KeyEscapeClicked.AddListener(this, &BikeRewardPopup::OnKeyEscapeClicked);
}

void BikeRewardPopup::OnDisable() {
    if (EventManager* events = EventManager::Instance.get().get())
        events->KeyEscapeClicked.RemoveListener(this, &BikeRewardPopup::OnKeyEscapeClicked);
}

void BikeRewardPopup::OpenShowcase() {
    GameData* data = GameData::Instance();
    if (!Panel)
        if (engine::Transform* panel = transform()->Find("Panel")) Panel = engine::Ref<engine::Transform>(panel);
    if (engine::Transform* room = Panel ? Panel->Find("ShowModel") : nullptr) {
        ShowModel = engine::Ref<engine::GameObject>(room->gameObject());
        // From here the room shares neither the page's scaling nor its lifetime, so its scale and
        // place are set outright.
        room->SetParent(nullptr, false);
        room->SetLocalScale(engine::Vector3::one());
        room->SetPosition(engine::Vector3(1500.0f, 1500.0f, 0.0f));
    }
    FEventSDK::LogLoadAdViewEvent(kLabel);
    // The row has to be loaded before RewardCount is used for the button text and the exposure
    // event below.
    bikeLevelEntity = data ? data->GetbikeLevelById(data->CurrentBikeLevel) : nullptr;
    if (ArtEnvironmentController* art = ArtEnvironmentController::instance.get().get()) art->ShopColorSet();
    const std::string count = std::to_string(RewardCount());
    GarageUi::SetText(Panel.get(), "GetDiamondBtn/diamondText", count);
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get()) sdk->AdButtonExpose("速度升级弹窗", "速度升级获取钻石", "货币", "钻石", count);
    FEventSDK::LogADExposeEvent(kLabel);
    if (engine::Camera* camera = PlayerCamera.get()) camera->SetFieldOfView(110.0f);
}

// Returns null when there is no game data, no showcase yet or no model for the item, so the caller
// must check the result.
engine::GameObject* BikeRewardPopup::PlaceModel(int itemId, const engine::Vector3& at, float yaw) {
    GameData* data = GameData::Instance();
    engine::TemplatePtr source = data && ShowModel ? data->GetBikeRiderModelById(itemId) : nullptr;
    if (!source) return nullptr;
    engine::GameObject* made = engine::Instantiate(source, ShowModel->transform());
    made->transform()->SetLocalPosition(at);
    made->transform()->SetLocalEulerAngles(engine::Vector3(0, yaw, 0));
    made->transform()->SetLocalScale(engine::Vector3::one());
    TryOffer::SetLayerDeep(made->transform(), engine::LayerMask::NameToLayer("rawImage"));
    return made;
}

void BikeRewardPopup::Celebrate(engine::Transform* nameText) {
    engine::Transform* panel = Panel.get();
    if (UIManager* hub = UIManager::Instance()) {
        hub->UIScalingEffect(GarageUi::At(panel, "TopPanel"), 0.5f, true);
        hub->UIScalingEffect(nameText, 1.0f, true);
        hub->UIScalingEffect(GarageUi::At(panel, "MiddlePanel/LightParent"), 1.0f, true);
        // The model is optional here: it is skipped when no bike could be placed.
        if (model) hub->UIScalingEffect(model->transform(), 0.8f, false);
        hub->UIScalingEffect(GarageUi::At(panel, "GetDiamondBtn"), 1.5f, true);
        hub->UIScalingEffect(GarageUi::At(panel, "GetNow"), 2.0f, true);
    }
    // The first turn comes after 0.5 s, then one every 0.02 s: 50 calls a second, each adding 1
    // about z. The name must match an entry in the header's ZANDROVE_METHODS table.
    InvokeRepeating("LightEffect", 0.5f, 0.02f);
    if (GameManager* session = GameManager::instance.get().get()) session->ShortVibrationTwoTimes();
    const GameData* data = GameData::Instance();
    if (data && data->SoundSwitch == 1)
        if (auto* audio = gameObject()->GetComponent<engine::AudioSource>()) audio->Play();
}

void BikeRewardPopup::LightEffect() {
    if (engine::Transform* light = LightSprete.get()) light->Rotate(engine::Vector3(0, 0, 1));
}

void BikeRewardPopup::CreditDiamonds(int count) {
    if (UIManager* hub = UIManager::Instance()) hub->UpdateDiamondUI(count);
    FEventSDK::LogEvent("currency_in", EventProperties{{"currency_num", count},
                                                       {"currency_type", "diamond"},
                                                       {"currency_reason", "摩托车升级界面"}});
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get())
        sdk->currencyObtainEvent("速度升级弹窗", "多领10钻石", "ad", "1", "diamond", std::to_string(count));
    GarageUi::Save();
}

void BikeRewardPopup::OnGetDiamondBtn() {
    FEventSDK::LogClickEvent(kLabel);
    FEventSDK::LogADEvent(kLabel);
    // The amount is taken before the video starts and captured by value, since the row cannot be
    // read through a page that has gone.
    const int count = RewardCount();
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get())
        sdk->AdButtonClick("速度升级弹窗", "速度升级获取钻石", "货币", "钻石", std::to_string(count));
    engine::Ref<BikeRewardPopup> self(this);
    SDKTool::rewardVideo(kLabel, [self, count](bool earned) {
        // Without a reward nothing is credited and the page stays open for another choice.
        if (!earned) return;
        FEventSDK::LogADCompletedEvent(kLabel);
        BikeRewardPopup* page = self.get();
        if (!page) {
            engine::Debug::Log("bike reward popup: closed during the ad; its " + std::to_string(count) +
                               " diamonds are credited without the page");
            return CreditDiamonds(count);
        }
        // The effect starts from the button, so it comes before the closing. If the page is still
        // shrinking after Back, it is credited here all the same and OnCloseBtn(true) returns at
        // once.
        if (UIManager* hub = UIManager::Instance()) hub->CreateDiamondEffect(GarageUi::At(page->Panel.get(), "GetDiamondBtn"));
        CreditDiamonds(count);
        page->OnCloseBtn(true);
    });
}

void BikeRewardPopup::OnKeyEscapeClicked() {
    if (isKeyEscapeClicked || !gameObject()->activeInHierarchy()) return;
    isKeyEscapeClicked = true;
    OnCloseBtn(false);
}

void BikeRewardPopup::OnCloseBtn(bool click) {
    // closing_ is not reset, because a closing page ends in its destruction. A second press during
    // the shrink therefore logs nothing and starts no second interstitial.
    if (closing_) return;
    closing_ = true;
    engine::Transform* panel = Panel.get();
    GarageUi::SetInteractable(panel, "GetDiamondBtn", false);
    GarageUi::SetInteractable(panel, "GetNow", false);
    if (!click) {
        FEventSDK::LogClickEvent("bikeUpgradeNOTHX");
        const GameConfig* config = GameConfig::instance.get().get();
        if (UIManager* hub = UIManager::Instance(); hub && config && config->额外插屏触发点开关 == 1)
            hub->isShowInterstitial("升级最高速度返回主界面", "插屏广告播放");
    }
    if (panel) engine::Tweens::Scale(panel, 0.0f, 0.3f).SetEase(engine::Ease::InBack);
    // Stops the repeating LightEffect. This must come before Invoke("DestroyPage") below, or it
    // would cancel the page's own removal as well.
    CancelInvoke();
    if (engine::GameObject* room = ShowModel.get()) world().Destroy(room);
    // With the references cleared, OnDestroy finds no room left to destroy and LightEffect has
    // nothing to turn.
    ShowModel = {};
    model = {};
    LightSprete = {};
    // The delay equals the 0.3 s scale tween, so the page goes when the panel has finished
    // shrinking.
    Invoke("DestroyPage", 0.3f);
}

void BikeRewardPopup::DestroyPage() { world().Destroy(gameObject()); }

void BikeRewardPopup::RestoreLook() {
    if (ArtEnvironmentController* art = ArtEnvironmentController::instance.get().get()) art->setColor();
}

// Covers a page destroyed without OnCloseBtn, whose room would otherwise stay in the world. The
// look is restored on both routes.
void BikeRewardPopup::OnDestroy() {
    if (engine::GameObject* room = ShowModel.get()) world().Destroy(room);
    RestoreLook();
}

}  // namespace zandrove
