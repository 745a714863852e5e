#include "game/garage_shop/garage/RefitBikeUI.h"
#include "engine/ui/Image.h"

#include <string>

#include "engine/anim/AudioSource.h"
#include "engine/assets/Templates.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/garage_shop/garage/CarportUI.h"
#include "game/garage_shop/garage/GarageUi.h"
#include "game/garage_shop/garage/RefitInfoPanel.h"
#include "game/race/ArtEnvironmentController.h"
#include "game/race/GameManager.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/FEventSDK.h"
#include "game/services/MorvaneSDK.h"
#include "game/services/SDKTool.h"

namespace zandrove {

using engine::GameObject;
using engine::Vector2;

namespace {

RefitBikeUI* PageOf(GameObject* child) { return child ? child->GetComponentInParent<RefitBikeUI>() : nullptr; }

}  // namespace

engine::Template RefitBikeUI::Template() {
    return engine::Template(kTemplateName, [](GameObject* root) {
        PageBuilder::Blocker(root, "", engine::Color(0, 0, 0, 0.7f));
        auto* page = root->AddComponent<RefitBikeUI>();
        GameObject* panel = PageBuilder::Stretch(root, "Panel")->gameObject();
        page->Panel = engine::Ref<engine::Transform>(panel->transform());
        GameObject* room = engine::Child(panel, "ShowModel");
        auto* camera = engine::Add<engine::Camera>(room, "PlayerCamera");
        page->PlayerCamera = engine::Ref<engine::Camera>(camera);
        PageBuilder::Element(panel, "RawImage", Vector2(0, 100), Vector2(600, 500))->gameObject()->AddComponent<engine::RawImage>();
        PageBuilder::Element(panel, "TopPanel", Vector2(0, 520), Vector2(600, 100));
        PageBuilder::Label(panel, "TopPanel/Text", "RefitSuccess", Vector2(0, 0), Vector2(600, 100), 44);
        PageBuilder::Element(panel, "MiddlePanel", Vector2(0, 0), Vector2(700, 700));
        PageBuilder::TextAt(panel, "MiddlePanel/TitlePanel/SkinNameText", Vector2(0, 300), Vector2(400, 60), 36);
        PageBuilder::ImageAt(panel, "MiddlePanel/TitlePanel/Quality", Vector2(0, 250), Vector2(120, 36))->SetRaycastTarget(false);
        PageBuilder::TextAt(panel, "MiddlePanel/TitlePanel/Quality/QualityText", Vector2(0, 0), Vector2(120, 36), 24);
        GameObject* info = PageBuilder::Element(panel, "MiddlePanel/RefitInfo", Vector2(0, -250), Vector2(300, 200))->gameObject();
        RefitInfoPanel::BuildParts(info);
        page->RefitInfo = engine::Ref<engine::Transform>(info->transform());
        page->AddTypes = engine::Ref<engine::Transform>(info->transform()->Find("AddTypes"));
        engine::Image* light = PageBuilder::ImageAt(panel, "MiddlePanel/LightParent/Light", Vector2(0, 100), Vector2(500, 500));
        light->SetRaycastTarget(false);
        page->LightSprete = engine::Ref<engine::Transform>(light->transform());
        PageBuilder::ButtonAt(panel, "GetDiamondBtn", Vector2(0, -450), Vector2(300, 100), [](GameObject* b) {
            if (RefitBikeUI* self = PageOf(b)) self->OnGetDiamondBtn();
        });
        PageBuilder::TextAt(panel, "GetDiamondBtn/diamondText", Vector2(30, 0), Vector2(150, 80), 34);
        PageBuilder::ButtonAt(panel, "GetNow", Vector2(0, -560), Vector2(240, 70), [](GameObject* b) {
            if (RefitBikeUI* self = PageOf(b)) self->OnCloseBtn(false);
        });
        PageBuilder::Label(panel, "GetNow/Text", "NoThanks", Vector2(0, 0), Vector2(240, 70), 28);
        root->AddComponent<engine::AudioSource>();
    });
}

int RefitBikeUI::RewardCount() const { return bikeLevelEntity ? bikeLevelEntity->diamondRewardCount : 0; }

void RefitBikeUI::OnEnable() {
    isKeyEscapeClicked = false;
    if (EventManager* events = EventManager::Instance.get().get())
        events->KeyEscapeClicked.AddListener(this, &RefitBikeUI::OnKeyEscapeClicked);
}

void RefitBikeUI::OnDisable() {
    if (EventManager* events = EventManager::Instance.get().get())
        events->KeyEscapeClicked.RemoveListener(this, &RefitBikeUI::OnKeyEscapeClicked);
}

void RefitBikeUI::Start() {
    GameData* data = GameData::Instance();
    if (engine::Transform* room = Panel ? Panel->Find("ShowModel") : nullptr) {
        ShowModel = engine::Ref<GameObject>(room->gameObject());
        room->SetParent(nullptr, false);
        room->SetLocalScale(engine::Vector3::one());
        room->SetPosition(engine::Vector3(1500.0f, 1500.0f, 0.0f));
    }
    FEventSDK::LogLoadAdViewEvent(kLabel);
    bikeLevelEntity = data ? data->GetbikeLevelById(data->CurrentBikeLevel) : nullptr;
    if (ArtEnvironmentController* art = ArtEnvironmentController::instance.get().get()) art->ShopColorSet();
    SetRefitInfo();
    const std::string count = std::to_string(RewardCount());
    engine::Transform* panel = Panel.get();
    GarageUi::SetText(panel, "GetDiamondBtn/diamondText", count);
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get()) sdk->AdButtonExpose("速度升级弹窗", "速度升级获取钻石", "货币", "钻石", count);
    FEventSDK::LogADExposeEvent(kLabel);
    if (data && ShowModel)
        if (engine::TemplatePtr bike = data->GetBikeRiderModelById(data->CurrentUseBikeId)) {
            GameObject* made = engine::Instantiate(bike, ShowModel->transform());
            made->transform()->SetLocalPosition(engine::Vector3::zero());
            made->transform()->SetLocalEulerAngles(engine::Vector3(0, -220, 0));
            made->transform()->SetLocalScale(engine::Vector3::one());
            model = engine::Ref<GameObject>(made);
        }
    if (engine::Camera* camera = PlayerCamera.get()) {
        camera->SetFieldOfView(110.0f);
        // The picture of the page is what this camera draws.
        camera->SetTargetTexture(std::make_shared<engine::RenderTexture>(engine::RenderTexture{600, 500, 24}));
    }
    if (const ItemEntity* row = data ? data->GetItemById(data->CurrentUseBikeId) : nullptr) {
        GarageUi::SetTerm(panel, "MiddlePanel/TitlePanel/SkinNameText", row->itemName);
        const int quality = static_cast<int>(row->itemQuality);
        GarageUi::SetTerm(panel, "MiddlePanel/TitlePanel/Quality/QualityText", GarageUi::QualityTerm(quality));
        if (quality < static_cast<int>(data->QualityColors.size()))
            GarageUi::SetColor(panel, "MiddlePanel/TitlePanel/Quality", data->QualityColors[static_cast<size_t>(quality)]);
    }
    if (UIManager* hub = UIManager::Instance()) {
        hub->UIScalingEffect(GarageUi::At(panel, "TopPanel"), 0.5f, true);
        hub->UIScalingEffect(GarageUi::At(panel, "MiddlePanel/RefitInfo"), 1.0f, true);
        hub->UIScalingEffect(GarageUi::At(panel, "MiddlePanel/LightParent"), 1.0f, true);
        if (model) hub->UIScalingEffect(model->transform(), 0.8f, false);
        hub->UIScalingEffect(GarageUi::At(panel, "GetDiamondBtn"), 1.5f, true);
        hub->UIScalingEffect(GarageUi::At(panel, "GetNow"), 2.0f, true);
    }
    InvokeRepeating("LightEffect", 0.5f, 0.02f);
    if (GameManager* session = GameManager::instance.get().get()) session->ShortVibrationTwoTimes();
    if (data && data->SoundSwitch == 1)
        if (auto* audio = gameObject()->GetComponent<engine::AudioSource>()) audio->Play();
}

void RefitBikeUI::SetRefitInfo() {
    const GameData* data = GameData::Instance();
    if (!data || !RefitInfo) return;
    const int worn = data->CurrentUseBikeId;
    if (const RefitEntity* row = data->Refit.FindFirst([worn](const RefitEntity& r) { return r.RefitBikeId == worn; }))
        RefitInfoPanel::Fill(RefitInfo.get(), AddTypes.get(), *row);
}

void RefitBikeUI::LightEffect() {
    if (engine::Transform* light = LightSprete.get()) light->Rotate(engine::Vector3(0, 0, 1));
}

void RefitBikeUI::CreditDiamonds(int count) {
    if (UIManager* hub = UIManager::Instance()) hub->UpdateDiamondUI(count);
    FEventSDK::LogEvent("currency_in", EventProperties{{"currency_num", count},
                                                       {"currency_type", "diamond"},
                                                       {"currency_reason", "摩托车升级界面"}});
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get())
        sdk->currencyObtainEvent("速度升级弹窗", "多领10钻石", "ad", "1", "diamond", std::to_string(count));
    GarageUi::Save();
}

void RefitBikeUI::OnGetDiamondBtn() {
    FEventSDK::LogClickEvent(kLabel);
    FEventSDK::LogADEvent(kLabel);
    const int count = RewardCount();
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get())
        sdk->AdButtonClick("速度升级弹窗", "速度升级获取钻石", "货币", "钻石", std::to_string(count));
    engine::Ref<RefitBikeUI> self(this);
    SDKTool::rewardVideo(kLabel, [self, count](bool earned) {
        if (!earned) return;
        FEventSDK::LogADCompletedEvent(kLabel);
        RefitBikeUI* page = self.get();
        if (!page) {
            engine::Debug::Log("RefitBikeUI: closed during the ad; its " + std::to_string(count) +
                               " diamonds are credited without the page");
            return CreditDiamonds(count);
        }
        if (UIManager* hub = UIManager::Instance()) hub->CreateDiamondEffect(GarageUi::At(page->Panel.get(), "GetDiamondBtn"));
        CreditDiamonds(count);
        page->OnCloseBtn(true);
    });
}

void RefitBikeUI::OnKeyEscapeClicked() {
    if (isKeyEscapeClicked || !gameObject()->activeInHierarchy()) return;
    isKeyEscapeClicked = true;
    OnCloseBtn(false);
}

void RefitBikeUI::OnCloseBtn(bool click) {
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
    CancelInvoke();
    if (GameObject* room = ShowModel.get()) world().Destroy(room);
    Invoke("DestroyPage", 0.3f);
}

void RefitBikeUI::DestroyPage() { world().Destroy(gameObject()); }

void RefitBikeUI::OnDestroy() {
    if (GameObject* room = ShowModel.get()) world().Destroy(room);
    ArtEnvironmentController* art = ArtEnvironmentController::instance.get().get();
    if (!art) return;
    // Over a garage still shown, the showroom keeps its own look.
    CarportUI* garage = CarportUI::Instance();
    if (garage && garage->gameObject()->activeInHierarchy())
        art->ShopColorSet();
    else
        art->setColor();
}

}  // namespace zandrove
