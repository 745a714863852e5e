/*
 * Runs a popup that trades one rewarded ad for one gift. Awake copies the item chosen by the menu
 * button into itemEntity, and the stage, the labels, the amount and the analytics work from that
 * copy. A tap on LookAD freezes the gift in a Gift value and starts the ad; the callback goes
 * through Claimed while the popup lives, or straight to Credit once it is gone. The flags valid_,
 * asking_ and claimed_ gate the request, so a popup runs one ad at a time and takes no request
 * after a claim.
 */
#include "game/rewards/LimitReward.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/render/Camera.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/core/ItemManager.h"
#include "game/race/PlayerAvatar.h"
#include "game/race/PlayerController.h"
#include "game/rewards/BoxReveal.h"
#include "game/rewards/LimitRewardBtn.h"
#include "game/rewards/SkinStage.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/FEventSDK.h"
#include "game/services/MorvaneSDK.h"
#include "game/services/SDKTool.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr const char* kPage = "限时奖励弹窗";
// The order fixes the sprite slots: name i is stored in and read from images[2 + i], so Magnet
// sits at 2 and N2O at 7, the last of the eight. Each name also completes a "SkinIcon/Prop_" path
// and is compared with itemName.
constexpr const char* kPropNames[] = {"Magnet", "DoubleCoin", "Oil", "Rainbows", "Shield", "N2O"};

// Falls back to 1 without game data, which leaves a multiplied coin amount unchanged.
float CoinEffect() {
    const GameData* data = GameData::Instance();
    return data ? data->CurrentCoinEffect() : 1.0f;
}

// Only the exact value 1 selects the low amounts; other values take the high ones.
bool Lower() {
    const GameData* data = GameData::Instance();
    return data && data->isLowerPlayerForLimitReward == 1;
}

// from_chars leaves value untouched when it fails, so empty, non-numeric or out-of-range text
// gives 0. It stops at the first character that is not a digit: "12x" gives 12.
int ParseAmount(const std::string& text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string Decimal(float value) { return engine::Format("{0}", value); }

void SaveNow() {
    if (GameData* data = GameData::Instance()) {
        data->IsSaveData = true;
        data->SaveData();
    }
}

}  // namespace

// The component goes on the root because both button handlers find it with GetComponentInParent.
// The child names are a contract too: Stage looks up "ShowModle", ShowOffer the "DiamondUI" parts
// and "Text", and Claimed "LookAD", so renaming an element here means changing its lookup as well.
engine::Template LimitReward::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        PageBuilder::Stretch(root, "");
        PageBuilder::Blocker(root, "bg", engine::Color(0.0f, 0.0f, 0.0f, 0.7f));
        auto* page = root->AddComponent<LimitReward>();
        PageBuilder::ImageAt(root, "Panel", Vector2(0, 0), Vector2(640, 860))->SetRaycastTarget(false);
        engine::GameObject* stage =
            PageBuilder::Element(root, "ShowModle", Vector2(0, 120), Vector2(10, 10))->gameObject();
        engine::GameObject* lens =
            PageBuilder::Element(stage, "Camera", Vector2(0, 0), Vector2(10, 10))->gameObject();
        // Stage passes this camera and rowImage together to SkinStage::Show, so both must be set
        // by the time Awake runs.
        page->PlayerCamera = engine::Ref<engine::Camera>(lens->AddComponent<engine::Camera>());
        engine::GameObject* picture =
            PageBuilder::Element(root, "RawImage", Vector2(0, 120), Vector2(400, 400))->gameObject();
        page->rowImage = engine::Ref<engine::RawImage>(picture->AddComponent<engine::RawImage>());
        PageBuilder::Element(root, "DiamondUI", Vector2(0, 100), Vector2(400, 300));
        PageBuilder::ImageAt(root, "DiamondUI/Image", Vector2(0, 40), Vector2(150, 150))
            ->SetRaycastTarget(false);
        PageBuilder::TextAt(root, "DiamondUI/Text", Vector2(0, -90), Vector2(300, 60), 40);
        PageBuilder::TextAt(root, "Text", Vector2(0, 340), Vector2(600, 80), 34);
        PageBuilder::ButtonAt(root, "LookAD", Vector2(0, -300), Vector2(320, 110), [](engine::GameObject* b) {
            if (auto* self = b->GetComponentInParent<LimitReward>()) self->LookRewardAD();
        });
        PageBuilder::Label(root, "LookAD/Text", "coinSite_Video", Vector2(0, 0), Vector2(320, 110), 32);
        PageBuilder::ButtonAt(root, "CloseBtn", Vector2(280, 400), Vector2(80, 80),
                              [](engine::GameObject* b) {
                                  if (auto* self = b->GetComponentInParent<LimitReward>())
                                      self->OnClose(false);
                              });
        // ShowOffer picks by slot: 0 for Gold, 1 for other currencies, 2 onward for props. It
        // tests a slot before using it, so an empty one leaves the icon's picture as it was.
        page->images[0] = engine::Resources::Load<engine::Sprite>("icon/icon_coin");
        page->images[1] = engine::Resources::Load<engine::Sprite>("icon/icon_diamond");
        for (size_t i = 0; i < std::size(kPropNames); ++i)
            page->images[2 + i] =
                engine::Resources::Load<engine::Sprite>(std::string("SkinIcon/Prop_") + kPropNames[i]);
    });
}

// Sets the popup up only when the button, the game data and the item row are all present;
// otherwise valid_ stays false and the closing is left to Start. The row is copied before Stage
// and ShowOffer, which read it, and the copy outlasts the button, which may be destroyed first.
void LimitReward::Awake() {
    UIPopBoxBase::Awake();
    const LimitRewardBtn* button = LimitRewardBtn::instance.get().get();
    GameData* data = GameData::Instance();
    const ItemEntity* item = button && data ? data->GetItemById(button->itemId) : nullptr;
    if (!item) return;
    valid_ = true;
    itemEntity = *item;
    Stage();
    ShowOffer();
    FEventSDK::LogADExposeEvent("limitReward");
}

// Asks the hub directly instead of calling OnClose, which would destroy the menu button as well.
void LimitReward::Start() {
    if (valid_) return;
    engine::Debug::LogWarning("LimitReward: no gift button or item to show; closing");
    if (UIManager* hub = UIManager::Instance()) hub->CloseLimitRewardPage();
}

void LimitReward::OnEnable() {
    UIPopBoxBase::OnEnable();
    isKeyEscapeClicked = false;
    // The flag keeps a second enable from adding a second listener. It is set only after
    // AddListener, so a missing EventManager is tried again on the next enable.
    if (!listening_)
        if (EventManager* events = EventManager::Instance.get().get()) {
            events->KeyEscapeClicked.AddListener(this, &LimitReward::OnKeyEscapeClicked);
            listening_ = true;
        }
}

void LimitReward::OnDisable() {
    UIPopBoxBase::OnDisable();
    if (!listening_) return;
    // Cleared even when the manager is already gone, so that the next OnEnable registers afresh.
    listening_ = false;
    if (EventManager* events = EventManager::Instance.get().get())
        events->KeyEscapeClicked.RemoveListener(this, &LimitReward::OnKeyEscapeClicked);
}

void LimitReward::OnDestroy() {
    SkinStage::Destroy(made_);
    // A skin just claimed is worn from now on.
    if (PlayerAvatar* avatar = PlayerAvatar::instance.get().get(); avatar && avatar->target) {
        avatar->ChangeAvatar();
        if (PlayerController* player = PlayerController::instance.get().get()) player->ResetAvatar();
    }
    // The first-time phase ends here rather than at opening, so the label, the exposure and the
    // requested gift all read the same first-time count. The flag is cleared in GameData, which
    // ShowItemDetails reads, and in PlayerPrefs.
    GameData* data = GameData::Instance();
    if (!valid_ || !data || data->isFirstOpenLimitPage != 1) return;
    data->isFirstOpenLimitPage = 0;
    platform::PlayerPrefs::SetInt("isFirstOpenLimitPage", 0);
}

// ---------------------------------------------------------------- the offer

void LimitReward::Stage() {
    if (!BoxReveal::IsSkin(itemEntity.itemType)) return;
    engine::Transform* stage = transform()->Find("ShowModle");
    model = engine::Ref<engine::GameObject>(SkinStage::Show(itemEntity, stage, PlayerCamera.get(),
                                                            SkinStage::GiftLenses(), rowImage.get(), made_));
    if (itemEntity.itemType == "action") {
        currenRiderModle = model;
        itemModel = itemEntity.itemModel;
    }
    // The call is made by name, so the string must match the ZMETHOD entry in the header. One
    // degree every 0.02 s is 50 degrees a second, a full turn in about 7.2 s.
    if (itemEntity.itemType == "bike") InvokeRepeating("RotateEffect", 0.0f, 0.02f);
}

// Does nothing once the model is gone, since the repeating call may outlast it.
void LimitReward::RotateEffect() {
    engine::GameObject* bike = model.get();
    if (!bike) return;
    const Vector3 angles = bike->transform()->localEulerAngles();
    bike->transform()->SetLocalEulerAngles(Vector3(angles.x, angles.y + 1.0f, angles.z));
}

// Resolves the amount in order: "0" without game data; the configured first-time count, whatever
// the item, while isFirstOpenLimitPage is 1; otherwise the first LimitedReward row with this
// itemID. With no config the first-time phase uses the table too, and an item without a row gives
// "0".
std::string LimitReward::ShowItemDetails() const {
    const GameData* data = GameData::Instance();
    const GameConfig* config = GameConfig::instance.get().get();
    if (!data) return "0";
    if (data->isFirstOpenLimitPage == 1 && config)
        return std::to_string(Lower() ? config->低价值用户首次限时奖励数量
                                      : config->高价值用户首次限时奖励数量);
    for (const LimitEntity& row : data->LimitedReward.Entities)
        if (row.itemId == itemEntity.itemID)
            return std::to_string(Lower() ? row.itemCount_low : row.itemCount_high);
    return "0";
}

void LimitReward::ShowOffer() {
    engine::GameObject* root = gameObject();
    const int amount = ParseAmount(ShowItemDetails());
    engine::Image* icon = nullptr;
    if (engine::GameObject* at = BoxReveal::Child(root, "DiamondUI/Image"))
        icon = at->GetComponent<engine::Image>();
    // Does nothing without an icon or its rect, so the branches below can call it unchecked.
    auto size = [&](float side) {
        if (auto* rect = icon ? engine::RectTransform::Of(icon->transform()) : nullptr)
            rect->SetSizeDelta(Vector2(side, side));
    };
    const std::string& type = itemEntity.itemType;
    if (type == "inGame") {
        // A prop name outside the list leaves the sprite alone, while the size, title and amount
        // are still set.
        for (size_t i = 0; i < std::size(kPropNames); ++i)
            if (icon && itemEntity.itemName == kPropNames[i] && images[2 + i]) icon->SetSprite(images[2 + i]);
        size(180.0f);
        BoxReveal::SetText(root, "Text", BoxReveal::Translate("LimitedPropsReward"));
        BoxReveal::SetText(root, "DiamondUI/Text", "x " + std::to_string(amount));
    } else if (type == "currency" && itemEntity.itemName == "Gold") {
        if (icon && images[0]) icon->SetSprite(images[0]);
        size(150.0f);
        // The label shows the coins after the multiplier, cut toward zero: 25 at an effect of 1.5
        // is 37.5, shown as "x 37". Props and diamonds show the plain amount.
        BoxReveal::SetText(
            root, "DiamondUI/Text",
            "x " + std::to_string(static_cast<int>(static_cast<float>(amount) * CoinEffect())));
        BoxReveal::SetText(root, "Text", BoxReveal::Translate("LimitedCoinsReward"));
    } else if (type == "currency") {
        if (icon && images[1]) icon->SetSprite(images[1]);
        BoxReveal::SetText(root, "DiamondUI/Text", "x " + std::to_string(amount));
        BoxReveal::SetText(root, "Text", BoxReveal::Translate("LimitDiamondReward"));
    } else {
        // Whatever is neither a prop nor a currency is presented as a skin: the icon block is
        // hidden and the text carries the name.
        BoxReveal::Show(root, "DiamondUI", false);
        const GameData* data = GameData::Instance();
        const std::string colour =
            data ? data->GetQualityColorForLimitedReward(static_cast<int>(itemEntity.itemQuality)) : "";
        // The translated pattern takes the translated item type as its argument. The coloured name
        // is appended outside Format, so braces in it are not read as placeholders.
        BoxReveal::SetText(
            root, "Text",
            engine::Format(BoxReveal::Translate("LimitSkinReward"), BoxReveal::Translate(type)) +
                "<size=30><color=#" + colour + "> " + BoxReveal::Translate(itemEntity.itemName) +
                " </color></size>");
    }
    Expose(false);
}

// The ad button's five values by kind, for its exposure and its click; a currency that is neither
// gold nor diamonds sends no click.
void LimitReward::Expose(bool click) const {
    MorvaneSDK* sdk = MorvaneSDK::Instance.get().get();
    if (!sdk) return;
    auto send = [&](const char* sub, const char* kind, const std::string& name, const std::string& num) {
        if (click)
            sdk->AdButtonClick(kPage, sub, kind, name, num);
        else
            sdk->AdButtonExpose(kPage, sub, kind, name, num);
    };
    const std::string amount = ShowItemDetails();
    const std::string& type = itemEntity.itemType;
    if (type == "inGame") return send("道具领取", "道具", itemEntity.itemName, amount);
    // Gold reports the multiplied amount without the label's cut to int, so 25 at 1.5 goes out as
    // the float 37.5.
    if (type == "currency" && itemEntity.itemName == "Gold")
        return send("金币领取", "货币", "金币",
                    Decimal(static_cast<float>(ParseAmount(amount)) * CoinEffect()));
    if (type == "currency") {
        if (!click || itemEntity.itemName == "Diamond") send("钻石领取", "货币", "钻石", amount);
        return;
    }
    // A skin counts as one piece, whatever ShowItemDetails returned.
    send("皮肤领取", "皮肤", itemEntity.itemName, "1");
}

// ---------------------------------------------------------------- the ad and the claim

void LimitReward::LookRewardAD() {
    // A second tap while an ad is pending, or after the gift was paid, is dropped before any event
    // is sent.
    if (!valid_ || asking_ || claimed_) return;
    Expose(true);
    FEventSDK::LogADEvent("limitReward");
    // Taken now because OnDestroy may end the first-time phase before the ad does; looking the
    // amount up later could then give the table's count instead of the one on offer.
    const Gift gift{itemEntity.itemID, itemEntity.itemName, itemEntity.itemType,
                    ParseAmount(ShowItemDetails())};
    // Set before the request: if the callback ran inside rewardVideo, setting it afterwards would
    // leave the button blocked.
    asking_ = true;
    // The callback holds a Ref, not a bare this, so it can tell whether the popup still exists
    // when the ad ends.
    engine::Ref<LimitReward> self(this);
    SDKTool::rewardVideo("limitReward", [self, gift](bool earned) {
        LimitReward* page = self.get();
        if (page) page->asking_ = false;
        // asking_ is already cleared at this point, so an ad that earned nothing can be asked for
        // again.
        if (!earned) return;
        if (page) return page->Claimed(gift);
        // The popup went while the ad played: the gift asked for is still the player's.
        engine::Debug::Log("LimitReward: the ad ended after the popup closed; the gift is credited");
        Credit(gift, nullptr);
        FEventSDK::LogEvent("giftBoxReceive", "itemID", gift.itemID);
        FEventSDK::LogADCompletedEvent("limitReward");
        if (EventManager* events = EventManager::Instance.get().get()) events->BuyLimitedReward.Invoke();
    });
}

void LimitReward::Claimed(const Gift& gift) {
    if (claimed_) return;
    // Set before crediting, so a repeated call returns at the check above without paying twice.
    claimed_ = true;
    // The fly effect starts from this popup's own button, so the lookup and Credit come before
    // OnClose.
    engine::Transform* from = transform()->Find("LookAD");
    Credit(gift, from);
    OnClose(true);
    FEventSDK::LogEvent("giftBoxReceive", "itemID", gift.itemID);
    FEventSDK::LogADCompletedEvent("limitReward");
    if (EventManager* events = EventManager::Instance.get().get()) events->BuyLimitedReward.Invoke();
}

// Static, so the ad callback can pay a gift with no popup left: it reads just the Gift and the
// shared managers.
void LimitReward::Credit(const Gift& gift, engine::Transform* from) {
    UIManager* hub = UIManager::Instance();
    ItemManager* items = ItemManager::instance.get().get();
    MorvaneSDK* sdk = MorvaneSDK::Instance.get().get();
    if (gift.itemType == "inGame") {
        if (items) items->AddItem(gift.itemID, gift.amount);
        if (sdk)
            sdk->ItemsObtainEvent("结算", "开局前_限时奖励", "ad", "1", gift.itemID, gift.itemName,
                                  gift.amount);
    } else if (gift.itemType != "currency") {
        // Kinds other than "inGame" and "currency" are granted as one skin; gift.amount plays no
        // part.
        if (items) items->addSkinAndUse(gift.itemID, true);
    } else if (gift.itemName == "Diamond" && hub) {
        if (from) hub->CreateDiamondEffect(from);
        hub->UpdateDiamondUI(gift.amount);
        if (sdk)
            sdk->currencyObtainEvent(kPage, "钻石领取", "ad", "1", "diamond", std::to_string(gift.amount));
        FEventSDK::LogEvent("currency_in",
                            EventProperties{{"currency_num", std::to_string(gift.amount)},
                                            {"currency_type", std::string("diamond")},
                                            {"currency_reason", std::string("限时奖励钻石奖励")}});
    } else if (gift.itemName == "Gold" && hub) {
        if (from) hub->CreateCoinEffect(from, nullptr);
        // The plain amount is passed, not the multiplied one on the label. The reported figure is
        // read from addCoinsCount after this call, so the order matters for both events below.
        hub->UpdateCoinsUI(gift.amount, true);
        const std::string credited = std::to_string(hub->addCoinsCount);
        if (sdk) sdk->currencyObtainEvent(kPage, "金币领取", "ad", "1", "coins", credited);
        FEventSDK::LogEvent("currency_in",
                            EventProperties{{"currency_num", credited},
                                            {"currency_type", std::string("coins")},
                                            {"currency_reason", std::string("限时奖励金币奖励")}});
    }
    // Runs after every branch, so the save is asked for in the same call that pays.
    SaveNow();
}

void LimitReward::getReward() {
    if (ItemManager* items = ItemManager::instance.get().get()) items->addSkinAndUse(itemEntity.itemID, true);
}

// isGetReward pays nothing; it only decides whether the manual-close event is sent.
void LimitReward::OnClose(bool isGetReward) {
    if (LimitRewardBtn* button = LimitRewardBtn::instance.get().get()) button->close();
    if (!isGetReward) FEventSDK::LogEvent("LimitRewardPageManualClose");
    if (UIManager* hub = UIManager::Instance()) hub->CloseLimitRewardPage();
}

void LimitReward::OnKeyEscapeClicked() {
    // Lets one Back press through until OnEnable resets the flag, so repeated presses do not close
    // twice.
    if (isKeyEscapeClicked) return;
    isKeyEscapeClicked = true;
    OnClose(true);
}

}  // namespace zandrove
