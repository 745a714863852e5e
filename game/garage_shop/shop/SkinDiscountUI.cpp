/*
 * Shows a popup for a discounted skin, with a countdown and a daily diamond gift for a rewarded
 * ad, or, when IsReceive is set, a page that points to a second skin in the shop. Template builds
 * the elements, Awake finds the panel and the model holder, and Start fills them and chooses
 * between the two pages. Taps all go through OnClickBtn, which tells the buttons apart by object
 * name. Closing starts from a tap, the end of the countdown or a missing item row, and closing_
 * keeps it from starting twice.
 */
#include "game/garage_shop/shop/SkinDiscountUI.h"

#include <algorithm>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/render/Camera.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizationService.h"
#include "engine/ui/Text.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/core/Utility.h"
#include "game/race/TrackMarkers.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/FEventSDK.h"
#include "game/services/MorvaneSDK.h"
#include "game/services/SDKTool.h"
#include "game/garage_shop/shop/ShopWidgets.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

using engine::Vector2;

namespace {

// The same key goes to the ad's expose, click and completion events and to rewardVideo, so
// changing it in one place keeps them in step.
constexpr const char* kGiftAd = "dicountADdiamond";





// A button handler receives just the clicked object, so the page is found from its parents at the
// time of the click.
SkinDiscountUI* DiscountPage(engine::GameObject* go) { return go ? go->GetComponentInParent<SkinDiscountUI>() : nullptr; }

}  // namespace

// Builds the popup in code. The paths are a contract: Awake, Start, ShowItem and WatchGift find
// elements by them, and OnClickBtn compares the last part of a button's path, so renaming an
// element means changing those strings too.
engine::Template SkinDiscountUI::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        auto* page = root->AddComponent<SkinDiscountUI>();
        PageBuilder::Blocker(root, "", engine::Color(0, 0, 0, 0.7f));
        PageBuilder::ImageAt(root, "Panel", Vector2(0, 0), Vector2(680, 1000));
        PageBuilder::TextAt(root, "Panel/SkinNameText", Vector2(0, 420), Vector2(500, 60), 38);
        PageBuilder::ImageAt(root, "Panel/SkinNameText/Quality", Vector2(260, 0), Vector2(120, 44));
        PageBuilder::TextAt(root, "Panel/SkinNameText/Quality/QualityText", Vector2(0, 0), Vector2(120, 44), 24);
        PageBuilder::Element(root, "Panel/ShowModle", Vector2(0, 150), Vector2(500, 400));
        auto button = [root](const std::string& path, Vector2 at) {
            PageBuilder::ButtonAt(root, path, at, Vector2(240, 90), [](engine::GameObject* b) {
                if (SkinDiscountUI* self = DiscountPage(b)) self->OnClickBtn(b);
            });
        };
        PageBuilder::Element(root, "Panel/NextPage", Vector2(0, -250), Vector2(640, 400));
        button("Panel/NextPage/GotoShopBtn", Vector2(0, -120));
        PageBuilder::Element(root, "Panel/ActivityPage", Vector2(0, -250), Vector2(640, 400));
        PageBuilder::ImageAt(root, "Panel/ActivityPage/DesenoDiscount", Vector2(-220, 150), Vector2(140, 80));
        PageBuilder::TextAt(root, "Panel/ActivityPage/DesenoDiscount/DiscountRateText", Vector2(0, 0), Vector2(140, 80), 30);
        PageBuilder::TextAt(root, "Panel/ActivityPage/DesenoText", Vector2(60, 150), Vector2(440, 60), 26);
        button("Panel/ActivityPage/ShoopBuyBtn", Vector2(-150, -60));
        PageBuilder::TextAt(root, "Panel/ActivityPage/ShoopBuyBtn/PriceText", Vector2(-50, 0), Vector2(100, 90), 26);
        PageBuilder::TextAt(root, "Panel/ActivityPage/ShoopBuyBtn/DPriceText", Vector2(50, 0), Vector2(100, 90), 32);
        button("Panel/ActivityPage/WatchGetBtn", Vector2(150, -60));
        PageBuilder::TextAt(root, "Panel/ActivityPage/WatchGetBtn/PriceText", Vector2(0, 0), Vector2(200, 90), 30);
        // A plain image without a click handler, in the same place as WatchGetBtn. Start shows one
        // or the other according to whether today's gift was taken.
        PageBuilder::ImageAt(root, "Panel/ActivityPage/WatchGetEdBtn", Vector2(150, -60), Vector2(240, 90),
                             engine::Color(0.6f, 0.6f, 0.6f, 1));
        PageBuilder::Label(root, "Panel/ActivityPage/WatchGetEdBtn/Text", "received", Vector2(0, 0), Vector2(240, 90), 28);
        button("Panel/CloseBtn", Vector2(300, 460));
        // The camera sits under the model holder, so its position is in the same space as the
        // models. This is the starting view, which PlaceModel replaces for marks and turbos.
        engine::GameObject* eye = engine::Child(root, "Panel/ShowModle/PlayerCamera");
        eye->transform()->SetLocalPosition(engine::Vector3(0, 0.9f, -1.6f));
        page->PlayerCamera = engine::Ref<engine::Camera>(eye->AddComponent<engine::Camera>());
    });
}

// Keeps the two elements that the later methods use. If one is missing its reference stays empty:
// Start then leaves without a panel, and PlaceModel without a holder.
void SkinDiscountUI::Awake() {
    if (engine::Transform* panel = transform()->Find("Panel")) Panel = engine::Ref<engine::Transform>(panel);
    if (engine::Transform* holder = transform()->Find("Panel/ShowModle")) ShowModel = engine::Ref<engine::Transform>(holder);
}

// Grows the panel from nothing, then fills in the skin and the page that fits. IsReceive is read
// here once, so whoever creates the popup has to set it before Start runs.
void SkinDiscountUI::Start() {
    engine::Transform* panel = Panel.get();
    GameData* data = GameData::Instance();
    const GameConfig* config = GameConfig::instance.get().get();
    if (!panel || !data || !config) return;
    panel->SetLocalScale(engine::Vector3::zero());
    engine::Tweens::Scale(panel, 1.0f, kAnimeSeconds).SetEase(engine::Ease::OutBack);
    const int id = IsReceive ? config->discount_Id2 : config->discount_Id1;
    const ItemEntity* item = data->GetItemById(id);
    // Without a row there is nothing to show, so the popup closes itself before any timer or ad
    // event has started.
    if (!item) {
        engine::Debug::LogWarning("SkinDiscountUI: no item row for skin " + std::to_string(id) + "; the page closes");
        CloseAnimated();
        return;
    }
    ShowItem(*item);
    if (IsReceive) {
        ShopWidgets::Show(panel, "NextPage", true);
        ShopWidgets::Show(panel, "ActivityPage", false);
    } else {
        FEventSDK::LogEvent("SkinDiscount_Open");
        ShopWidgets::Show(panel, "NextPage", false);
        ShopWidgets::Show(panel, "ActivityPage", true);
        // The rate is the share of the price that is still paid, not the share taken off: 0.5
        // reads "50%" and halves the price below.
        if (engine::Text* rate = ShopWidgets::TextOf(panel, "ActivityPage/DesenoDiscount/DiscountRateText"))
            rate->SetText(engine::ToString(config->discount_Rate * 100.0f) + "%");
        // The first tick comes at once, so the time is shown from the start, and an offer that has
        // already ended closes the popup right away. The second page has no countdown.
        InvokeRepeating("ActivityCountdown", 0.0f, 1.0f);
        if (engine::Text* price = ShopWidgets::TextOf(panel, "ActivityPage/ShoopBuyBtn/PriceText"))
            price->SetText(engine::ToString(item->itemBuyPrice));
        // The cast drops the fraction, so the price is rounded down: 25 at a rate of 0.5 is 12.5
        // and shows as 12.
        if (engine::Text* price = ShopWidgets::TextOf(panel, "ActivityPage/ShoopBuyBtn/DPriceText"))
            price->SetText(std::to_string(static_cast<int>(item->itemBuyPrice * config->discount_Rate)));
        if (engine::Text* gift = ShopWidgets::TextOf(panel, "ActivityPage/WatchGetBtn/PriceText"))
            gift->SetText("+" + std::to_string(config->ad_diamondReward));
        FEventSDK::LogADExposeEvent(kGiftAd);
        // TodayIsGetGift is 0 before the gift is taken and 1 after, which picks between the live
        // button and the grey "received" image.
        ShopWidgets::Show(panel, "ActivityPage/WatchGetBtn", data->TodayIsGetGift == 0);
        ShopWidgets::Show(panel, "ActivityPage/WatchGetEdBtn", data->TodayIsGetGift == 1);
    }
    PlaceModel(*item);
}

// Sets the name first, so it appears even when the quality falls outside 0 to 3. In that case the
// badge keeps the text and colour it was built with.
void SkinDiscountUI::ShowItem(const ItemEntity& item) {
    engine::Transform* panel = Panel.get();
    const GameData* data = GameData::Instance();
    if (engine::Text* name = ShopWidgets::TextOf(panel, "SkinNameText")) name->SetText(ShopWidgets::Term(world(), item.itemName));
    const int quality = ToInt(item.itemQuality);
    if (quality < 0 || quality > 3) return;
    if (engine::Text* label = ShopWidgets::TextOf(panel, "SkinNameText/Quality/QualityText"))
        label->SetText(ShopWidgets::Term(world(), ShopWidgets::QualityTerm(quality)));
    // The colour table is checked by its own size, since it may have fewer entries than there are
    // quality terms.
    if (engine::Transform* badge = panel ? panel->Find("SkinNameText/Quality") : nullptr)
        if (auto* image = badge->gameObject()->GetComponent<engine::Image>();
            image && data && static_cast<size_t>(quality) < data->QualityColors.size())
            image->SetColor(data->QualityColors[static_cast<size_t>(quality)]);
}

// Spawns the skin under the holder and poses it by type. The numbers are local to the holder. A
// missing template ends the method early, and the rest of the popup still works.
void SkinDiscountUI::PlaceModel(const ItemEntity& item) {
    GameData* data = GameData::Instance();
    engine::Transform* holder = ShowModel.get();
    if (!data || !holder) return;
    const bool turbo = item.itemType == "turbo";
    engine::TemplatePtr source = turbo ? engine::Resources::Load<engine::Template>("Turbo/" + item.itemModel1)
                                       : data->GetBikeRiderModelById(item.itemID);
    if (!source) return;
    model = engine::Ref<engine::GameObject>(engine::Instantiate(*source, holder));
    engine::Camera* camera = PlayerCamera.get();
    // Marks and turbos are shown together with the player's current bike. No reference to the bike
    // is kept, because nothing moves it after it is posed.
    auto companion = [&] {
        engine::TemplatePtr bike = data->GetBikeRiderModelById(data->CurrentUseBikeId);
        if (bike) ShopWidgets::Pose(engine::Instantiate(*bike, holder), {0.7545f, 0.269f, 0.23f}, {0, 66, 0});
    };
    auto view = [camera](engine::Vector3 at) {
        if (!camera) return;
        camera->SetFieldOfView(100);
        camera->transform()->SetLocalPosition(at);
    };
    if (item.itemType == "bike") {
        ShopWidgets::Pose(model.get(), {0, 0.2f, 0.3f}, {0, 210, 0});
        // One degree every 0.02 s makes about 50 degrees a second, or a full turn in 7.2 s. Of the
        // types handled here, the bike is the one that turns.
        InvokeRepeating("RotateEffect", 0.0f, 0.02f);
    } else if (item.itemType == "rider") {
        ShopWidgets::Pose(model.get(), {0, 0, 0.4f}, {0, 180, 0});
        // The crown is looked for directly under the rider's DeathDetector, and a rider without
        // either is left as it is.
        auto* detector = model->GetComponentInChildren<DeathDetector>(true);
        if (engine::Transform* crown = detector ? detector->transform()->Find("Crown_mesh_001") : nullptr)
            crown->gameObject()->SetActive(false);
        Utility::ShowWeapon(model.get(), item.itemID);
    } else if (item.itemType == "mark") {
        ShopWidgets::Pose(model.get(), {-0.006f, 0.294f, -0.148f}, {0, 66, 0});
        companion();
        view({0, 0.9f, -1.1f});
    } else if (turbo) {
        // This position is written to fit the bike pose in companion, so the two have to be
        // changed together or the turbo no longer sits on the bike.
        ShopWidgets::Pose(model.get(), {0.206f, 0.91f, -0.089f}, {0, -114, 0});
        companion();
        view({-0.069f, 1.025f, -1.106f});
    }
}

// Adds to the turn about the vertical axis and keeps the other two angles. Once ForgetModels has
// emptied the reference, ticks that still arrive during the closing animation do nothing.
void SkinDiscountUI::RotateEffect() {
    if (engine::GameObject* go = model.get()) {
        const engine::Vector3 e = go->transform()->localEulerAngles();
        go->transform()->SetLocalEulerAngles(engine::Vector3(e.x, e.y + 1.0f, e.z));
    }
}

// Shows the time left as hours, minutes and seconds: 3725 seconds read 01:02:05. Hours are not
// wrapped into days, so 90000 seconds read 25:00:00. A date in the past counts as 0.
void SkinDiscountUI::ActivityCountdown() {
    const GameData* data = GameData::Instance();
    if (!data) return;
    const int64_t left = std::max<int64_t>(0, data->DiscountActivityEDate - Utility::GetNowTime());
    if (engine::Text* text = ShopWidgets::TextOf(Panel.get(), "ActivityPage/DesenoText"))
        text->SetText(ShopWidgets::Term(world(), "discount") +
                      engine::Format("（{0:d2}:{1:d2}:{2:d2}）", left / 3600, (left / 60) % 60, left % 60));
    if (left > 0) return;
    // The popup lives on for the length of its closing animation, so the timer is stopped here
    // instead of being left to tick until the object is gone.
    CancelInvoke("ActivityCountdown");
    CloseAnimated();
}

// Taps that arrive once the popup is closing are ignored, so a button pressed during the shrink
// cannot open the shop or start an ad.
void SkinDiscountUI::OnClickBtn(engine::GameObject* obj) {
    if (!obj || closing_) return;
    const std::string name(obj->name());
    const GameConfig* config = GameConfig::instance.get().get();
    UIManager* hub = UIManager::Instance();
    // Both buttons lead to the shop and differ in the skin they open it at and the event they log.
    // The skin matches the one Start showed: discount_Id1 for the offer and discount_Id2 for the
    // second page.
    if (name == "ShoopBuyBtn" || name == "GotoShopBtn") {
        const bool offer = name == "ShoopBuyBtn";
        FEventSDK::LogEvent(offer ? "SkinDiscount_xjrToShop" : "SkinDiscount_xjcToShop");
        if (hub && config) hub->GoToCarport(offer ? config->discount_Id1 : config->discount_Id2);
        ForgetModels();
        // Set by hand because this path skips CloseAnimated and destroys the popup without the
        // shrink.
        closing_ = true;
        world().Destroy(gameObject());
    } else if (name == "WatchGetBtn") {
        WatchGift();
    } else if (name == "CloseBtn") {
        CloseAnimated();
    }
}

// Plays the rewarded ad and gives the gift when it was earned. The popup may close in the
// meantime, so the callback holds a reference it can test. The diamonds are granted with or
// without the page; the flying effect and the button change need it.
void SkinDiscountUI::WatchGift() {
    FEventSDK::LogADEvent(kGiftAd);
    engine::Ref<SkinDiscountUI> self(this);
    SDKTool::rewardVideo(kGiftAd, [self](bool earned) {
        if (!earned) return;
        SkinDiscountUI* page = self.get();
        // The effect has to start before GrantGift, which sets TodayIsGetGift to 1 and would make
        // the test below fail. It flies from the button, so it is skipped when the page is gone.
        engine::Transform* from = page && page->Panel ? page->Panel->Find("ActivityPage/WatchGetBtn") : nullptr;
        if (UIManager* hub = UIManager::Instance(); hub && from && GameData::Instance() &&
                                                    GameData::Instance()->TodayIsGetGift == 0)
            hub->CreateDiamondEffect(from);
        if (!GrantGift()) {
            engine::Debug::Log("SkinDiscountUI: today's gift was taken already; nothing granted");
        } else if (!page) {
            engine::Debug::Log("SkinDiscountUI: the page closed during the gift's ad; its diamonds are granted");
        }
        // Reached after a refused grant too, so a gift that was already taken also ends with the
        // "received" image.
        if (!page || !page->Panel) return;
        ShopWidgets::Show(page->Panel.get(), "ActivityPage/WatchGetBtn", false);
        ShopWidgets::Show(page->Panel.get(), "ActivityPage/WatchGetEdBtn", true);
    });
}

// Gives the day's diamonds once: with TodayIsGetGift at anything but 0 it returns false and
// changes nothing. It uses no page state, so the ad callback can call it after the popup is gone.
bool SkinDiscountUI::GrantGift() {
    GameData* data = GameData::Instance();
    const GameConfig* config = GameConfig::instance.get().get();
    if (!data || !config || data->TodayIsGetGift != 0) return false;
    // Read once, so the balance change and both analytics reports carry the same amount.
    const int reward = config->ad_diamondReward;
    if (UIManager* hub = UIManager::Instance()) hub->UpdateDiamondUI(reward);
    FEventSDK::LogEvent("currency_in", EventProperties{{"currency_num", reward},
                                                       {"currency_type", "diamond"},
                                                       {"currency_reason", "打折皮肤钻石收入"}});
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get())
        sdk->currencyObtainEvent("打折活动弹窗", "新人每日礼包", "ad", "1", "diamond", std::to_string(reward));
    FEventSDK::LogEvent("SkinDiscount_GetGift");
    FEventSDK::LogADCompletedEvent(kGiftAd);
    // Set in memory and in the preferences, then saved along with the new balance. This flag is
    // what stops a second gift, so it belongs in the same call as the grant.
    data->TodayIsGetGift = 1;
    platform::PlayerPrefs::SetInt("TodayIsGetGift", 1);
    data->IsSaveData = true;
    data->SaveData();
    return true;
}

// Shrinks the popup and destroys it after the same kAnimeSeconds, so a change to one duration has
// to be made to both. Opening scales the panel alone, while this scales the root, so the dark
// backdrop shrinks with it.
void SkinDiscountUI::CloseAnimated() {
    if (closing_) return;
    closing_ = true;
    engine::Tweens::Scale(transform(), 0.0f, kAnimeSeconds).SetEase(engine::Ease::InBack);
    ForgetModels();
    world().Destroy(gameObject(), kAnimeSeconds);
}

// Drops the reference without destroying the model, which stays under the holder and shrinks with
// the popup. RotateEffect then has nothing to turn.
void SkinDiscountUI::ForgetModels() { model = {}; }

// Runs however the popup ends, by a shop button, the close button or the countdown, so the hub is
// told in one place. The hub may itself be gone by then, hence the test.
void SkinDiscountUI::OnDestroy() {
    if (UIManager* hub = UIManager::Instance()) hub->OnShowDesenoDiscount();
}

}  // namespace zandrove
