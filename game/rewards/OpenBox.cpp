/*
 * Runs one supply-box opening, from the draw to the closing of the page. SetBoxType triggers a
 * single pass: pick a table row, credit it, save, then report it to analytics. The animation later
 * only displays what was already granted. Grant leaves isC_D, rewardNum, isNeedConvert and
 * itemEntity behind, and the title, effect, report and conversion steps all read them, so it has
 * to run before them. The exception to paying up front is a duplicate skin, whose gold or diamonds
 * stay pending in rewardNum and convertCurrency_ until the take button is pressed. Closing
 * destroys the models, tells the listeners and then destroys the page.
 */
#include "game/rewards/OpenBox.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/render/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/core/ItemManager.h"
#include "game/core/MyExtensions.h"
#include "game/garage_shop/shop/ShopUI.h"
#include "game/rewards/BoxReveal.h"
#include "game/rewards/SkinStage.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/FEventSDK.h"
#include "game/services/MorvaneSDK.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

namespace {

using engine::Vector2;
using engine::Vector3;

// Height, in layout units, that Start scales the screen's safe area to before it measures the
// notch.
constexpr float kReferenceHeight = 1334.0f;
constexpr float kTitleDelay = 2.5f;
constexpr float kShrinkSeconds = 0.2f;
constexpr float kRegrowSeconds = 0.1f;
// Used both as the length of the smoke state and as the delay before a puff is destroyed, so the
// two stay equal.
constexpr float kPuffSeconds = 1.0f;

// Per box type: the first box's item, the guaranteed counter and threshold, the analytics reason.
struct BoxKind {
    int GameConfig::*firstOpen;
    // Null for a type without a guarantee; Guarantee tests it before it uses counterKey or
    // threshold, which are null in the same row.
    int GameData::*counter;
    const char* counterKey;
    int GameConfig::*threshold;
    const char* reason;
};

// The rows are in type order, so type 2 reads kinds[1]. Types outside 1 to 3 give null. The table
// is static, which keeps the returned pointer valid for the life of the program.
const BoxKind* KindOf(int type) {
    static const BoxKind kinds[] = {
        {&GameConfig::首次广告抽取紫铜宝箱奖励, &GameData::AmethystBoxGuaranteedNumber,
         "AmethystBoxGuaranteedNumber", &GameConfig::紫铜宝箱保底次数, "普通补给箱"},
        {&GameConfig::首次广告抽取黄金宝箱奖励, &GameData::GoldBoxGuaranteedNumber, "GoldBoxGuaranteedNumber",
         &GameConfig::黄金宝箱保底次数, "豪华补给箱"},
        {&GameConfig::首次广告抽取神秘宝箱奖励, nullptr, nullptr, nullptr, "积分累计宝箱"},
    };
    return type >= 1 && type <= 3 ? &kinds[type - 1] : nullptr;
}

std::string FirstOpenKey(int type) { return "fistOpenBox" + std::to_string(type); }

// Multiplies by the player's coin effect and drops the fraction: 15 coins at an effect of 1.5 make
// 22.5 and pay 22. Without GameData the count is unchanged.
int CoinsAtBonus(int count) {
    const GameData* data = GameData::Instance();
    return static_cast<int>(static_cast<float>(count) * (data ? data->CurrentCoinEffect() : 1.0f));
}

// The shop's pay type and value of the box being opened.
std::pair<std::string, std::string> PayOf(const ShopUI& shop) {
    if (shop.openGoldBoxType == 1) return {"ad", "1"};
    if (shop.openGoldBoxType == 2) return {"free", "0"};
    // Every other openGoldBoxType, 0 included, is reported as a diamond purchase at the configured
    // price, or at 0 without a config.
    const GameConfig* config = GameConfig::instance.get().get();
    return {"diamond", std::to_string(config ? config->大宝箱抽奖钻石数 : 0)};
}

void CurrencyIn(int amount, const std::string& currency, const std::string& reason) {
    FEventSDK::LogEvent(
        "currency_in",
        EventProperties{{"currency_num", amount}, {"currency_type", currency}, {"currency_reason", reason}});
    // The first event above needs neither object; this second one takes its pay type from the
    // shop, so it is skipped when the shop or the SDK is absent.
    const ShopUI* shop = ShopUI::Instance();
    MorvaneSDK* sdk = MorvaneSDK::Instance.get().get();
    if (!shop || !sdk) return;
    const auto [payType, payValue] = PayOf(*shop);
    sdk->currencyObtainEvent("商店", reason, payType, payValue, currency, std::to_string(amount));
}

void SaveNow() {
    if (GameData* data = GameData::Instance()) {
        data->IsSaveData = true;
        data->SaveData();
    }
}

// Null when the path is absent or its object has no Image, so callers must test the result.
engine::Image* ImageOf(engine::GameObject* root, const char* path) {
    engine::GameObject* at = BoxReveal::Child(root, path);
    return at ? at->GetComponent<engine::Image>() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- the page

engine::Template OpenBox::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        PageBuilder::Stretch(root, "");
        PageBuilder::Blocker(root, "bg", engine::Color(0.0f, 0.0f, 0.0f, 0.85f));
        auto* page = root->AddComponent<OpenBox>();
        // The button's callback holds a Ref rather than a raw pointer, so it can test whether the
        // page still exists before calling it.
        engine::Ref<OpenBox> self(page);
        page->ShowModel = BoxReveal::Build(root, [self](engine::GameObject*) {
            if (self) self->OnGetBoxRewardsBtn();
        });
        PageBuilder::Element(page->ShowModel.get(), "Camera", Vector2(0, 0), Vector2(10, 10));
        PageBuilder::ImageAt(root, "Boxs/Box_Open", Vector2(0, -200), Vector2(360, 360))
            ->gameObject()
            ->SetActive(false);
        page->smoke = std::make_shared<engine::Template>(SmokeTemplate());
        root->AddComponent<engine::Animator>()->SetController(BoxReveal::Animation());
        // The animator starts disabled because its clip drives BoxOpen and BoxClose; the reward
        // should be drawn before those events arrive.
        root->GetComponent<engine::Animator>()->SetEnabled(false);
    });
}

engine::Template OpenBox::SmokeTemplate() {
    return engine::Template(kSmokeTemplateName, [](engine::GameObject* puff) {
        PageBuilder::ImageAt(puff, "", Vector2(0, 0), Vector2(200, 200))->SetRaycastTarget(false);
        // Built once and shared by all puffs, since the controller is the same for each of them.
        // The state name must match the one showConvert plays.
        static const engine::AnimatorControllerPtr burst = [] {
            auto c = std::make_shared<engine::AnimatorController>();
            c->name = "OpenBoxSmoke";
            c->states.push_back({.name = "smoke2_Ani", .length = kPuffSeconds});
            return c;
        }();
        puff->AddComponent<engine::Animator>()->SetController(burst);
    });
}

void OpenBox::Awake() {
    // The first live page keeps the slot; a second one does not replace it, and OnDestroy clears
    // the slot only for the page that holds it.
    if (!instance.get()) instance = engine::Ref<OpenBox>(this);
    // Once detached, the stage is no longer destroyed along with the page's children, which is why
    // OnDestroy destroys it explicitly.
    BoxReveal::DetachStage(ShowModel.get());
    isNeedConvert = false;
}

void OpenBox::OnEnable() {
    BoxReveal::HideParts(gameObject());
    isKeyEscapeClicked = false;
    if (UIManager* hub = UIManager::Instance()) hub->PlaySound(hub->BoxShowSound);
}

void OpenBox::OnDisable() {
    // listening_ records whether Listen really registered, so a page disabled before its button
    // appeared has nothing to remove.
    if (!listening_) return;
    listening_ = false;
    if (EventManager* events = EventManager::Instance.get().get())
        events->KeyEscapeClicked.RemoveListener(this, &OpenBox::OnKeyEscapeClicked);
}

void OpenBox::Start() {
    // empty_ is acted on only here, so SetBoxType has to be called before Start for an empty draw
    // to show its take button.
    if (empty_) ShowEmpty();
    // Below a notch the titles would sit under it.
    if (engine::Application::isEditor() || engine::Screen::height() <= 0) return;
    // Converts the safe height to layout units and takes half of the lost height as the inset.
    // With a 2668 pixel screen and a safe height of 2400, that is (1334 - 1200) * 0.5 = 67, and
    // the titles move down by 87 with the extra 20. A screen without a notch gives 0 and moves
    // nothing.
    const float screenH = static_cast<float>(engine::Screen::height());
    const float inset =
        (kReferenceHeight - engine::Screen::safeArea().height * kReferenceHeight / screenH) * 0.5f;
    if (inset <= 0.0f) return;
    for (const char* path : {"Rewards/TitleLabel", "Rewards/TypeText"})
        if (engine::GameObject* part = BoxReveal::Child(gameObject(), path)) {
            const Vector3 p = part->transform()->position();
            part->transform()->SetPosition(Vector3(p.x, p.y - (inset + 20.0f), p.z));
        }
}

// Also covers a page destroyed without its button: the models go first, then the detached stage,
// then the shared instance.
void OpenBox::OnDestroy() {
    DestroyModel();
    if (engine::GameObject* stage = ShowModel.get()) world().Destroy(stage);
    if (instance.get().get() == this) instance = nullptr;
}

void OpenBox::SetBoxType(int type) {
    // A refused type leaves boxType alone and draws nothing, so a later valid call can still make
    // the draw.
    if (!KindOf(type)) {
        engine::Debug::LogWarning("OpenBox: no box type " + std::to_string(type) + "; keeping " +
                                  std::to_string(boxType));
        return;
    }
    boxType = type;
    BoxRewards();
}

// ---------------------------------------------------------------- the draw

const GachaponEntity* OpenBox::Draw(bool& firstOpen) {
    GameData* data = GameData::Instance();
    const GameConfig* config = GameConfig::instance.get().get();
    const BoxKind* kind = KindOf(boxType);
    firstOpen = false;
    if (!data || !kind) return nullptr;
    if (!platform::PlayerPrefs::HasKey(FirstOpenKey(boxType))) {
        const int first = config ? config->*kind->firstOpen : 0;
        if (const GachaponEntity* row = data->Gachapon.FindByItemID(first)) {
            firstOpen = true;
            return row;
        }
        engine::Debug::LogWarning("OpenBox: the first box of type " + std::to_string(boxType) +
                                  " names item " + std::to_string(first) +
                                  ", which no box row has; drawing instead");
    }
    return Guarantee(Utility::BoxWeightRandom(boxType, range));
}

// Counts the draws in a row that missed the guaranteed pool, and replaces the draw that brings the
// count to the threshold. With a threshold of 10 and a stored 9, another miss makes 10, so this
// very draw becomes a pool pick and the counter returns to 0. A natural hit also resets it. Null
// draws and types without a counter pass straight through.
const GachaponEntity* OpenBox::Guarantee(const GachaponEntity* drawn) {
    GameData* data = GameData::Instance();
    const GameConfig* config = GameConfig::instance.get().get();
    const ItemManager* items = ItemManager::instance.get().get();
    const BoxKind* kind = KindOf(boxType);
    if (!drawn || !data || !kind->counter) return drawn;
    std::vector<const GachaponEntity*> pool;
    for (const GachaponEntity& row : data->Gachapon.Entities) {
        if (row.weight < 1 || row.boxType != boxType || row.boxType > 2 || row.isGuaranteed != 1) continue;
        const ItemEntity* item = data->GetItemById(row.itemID);
        // An in-game item joins the pool only once it is unlocked; without an ItemManager none of
        // them count as unlocked.
        if (item && item->itemType == "inGame" && !(items && items->isUnlock(row.itemID))) continue;
        pool.push_back(&row);
    }
    // With no candidates there is nothing to promise, so the counter is neither advanced nor
    // written.
    if (pool.empty()) return drawn;
    int& counter = data->*kind->counter;
    // Compares addresses, not item ids: drawn must point into data->Gachapon.Entities like the
    // pool does, or a hit would count as a miss.
    counter = std::count(pool.begin(), pool.end(), drawn) > 0 ? 0 : counter + 1;
    if (counter >= config->*kind->threshold) {
        // The scripted range, when set, replaces the engine's random. The result is used directly
        // as an index, so it must be at least 0 and below the pool size.
        drawn = pool[static_cast<size_t>(range ? range(0, static_cast<int>(pool.size()))
                                               : engine::Random::Range(0, static_cast<int>(pool.size())))];
        counter = 0;
    }
    data->WriteStored(kind->counterKey);
    return drawn;
}

void OpenBox::BoxRewards() {
    // One draw per page: the flag is set before any work, so another SetBoxType or BoxRewards call
    // cannot grant a second reward.
    if (drawn_) return;
    drawn_ = true;
    GameData* data = GameData::Instance();
    bool firstOpen = false;
    const GachaponEntity* row = Draw(firstOpen);
    const ItemEntity* item = row && data ? data->GetItemById(row->itemID) : nullptr;
    BoxReveal::Show(gameObject(), "Rewards/TitlePanel/Quality", false);
    BoxReveal::Show(gameObject(), "Rewards/ItemNumPanel/ItemNameText", false);
    // Cleared before the draw is judged, so an empty page or a skin plays no currency effect.
    isC_D = 0;
    if (!item) {
        engine::Debug::LogError("OpenBox: box type " + std::to_string(boxType) +
                                " has nothing to draw; nothing is granted");
        empty_ = true;
        return;
    }
    // A copy, because the animation events and the conversion need the item long after this call.
    itemEntity = *item;
    Grant(*item, *row);
    // The first box's mark and the grant reach the disk together.
    if (firstOpen) platform::PlayerPrefs::SetInt(FirstOpenKey(boxType), 1);
    SaveNow();
    // Must follow Grant, which sets the amount, the currency kind and the duplicate flag that the
    // report reads.
    Report(*item, *row);
}

// ---------------------------------------------------------------- the grant

void OpenBox::Grant(const ItemEntity& item, const GachaponEntity& row) {
    GameData* data = GameData::Instance();
    UIManager* hub = UIManager::Instance();
    ItemManager* items = ItemManager::instance.get().get();
    engine::GameObject* root = gameObject();
    engine::Image* icon = ImageOf(root, "Rewards/Sprites/Icon");
    auto sprite = [&](size_t index) {
        if (icon && hub && index < hub->CommonSprite.size()) icon->SetSprite(hub->CommonSprite[index]);
    };
    std::string typeText;
    rewardNum = 0;
    if (BoxReveal::IsSkin(item.itemType)) {
        // Ownership is read before addSkinAndUse, so the answer describes what the player had
        // before this box.
        isNeedConvert = MyExtensions::Contains(data->HaveSkinList, item.itemID);
        if (engine::GameObject* panel = BoxReveal::Child(root, "Rewards/TitlePanel")) {
            panel->SetActive(true);
            if (hub) hub->UIScalingEffect(panel->transform(), kTitleDelay, false);
        }
        BoxReveal::Show(root, "Rewards/TitlePanel/Quality", true);
        BoxReveal::ShowQuality(root, item);
        BoxReveal::SetText(root, "Rewards/TitlePanel/SkinNameText", BoxReveal::Translate(item.itemName));
        // A duplicate is worn again too.
        if (items) items->addSkinAndUse(item.itemID, false);
        if (engine::GameObject* stage = ShowModel.get()) {
            stage->SetActive(true);
            ShopUI* shop = ShopUI::Instance();
            // made_ collects the objects created for the stage, so that DestroyModel can remove
            // them all; model keeps the one showDrive_001 animates.
            model = engine::Ref<engine::GameObject>(SkinStage::Show(item, stage->transform(),
                                                                    shop ? shop->PlayerCamera.get() : nullptr,
                                                                    SkinStage::BoxLenses(), nullptr, made_));
        }
        BoxReveal::Show(root, "Rewards/Sprites/Icon", false);
        BoxReveal::Show(root, "Rewards/Sprites/SkinModel", true);
        typeText = BoxReveal::Translate(item.itemType);
    } else if (item.itemName == "Gold") {
        isC_D = 1;
        rewardNum = CoinsAtBonus(row.itemCount);
        if (hub) hub->UpdateCoinsUI(rewardNum, false);
        sprite(0);
        typeText = BoxReveal::Translate("gold");
    } else if (item.itemName == "Diamond") {
        isC_D = 2;
        rewardNum = row.itemCount;
        if (hub) hub->UpdateDiamondUI(rewardNum);
        sprite(1);
        typeText = BoxReveal::Translate("diamond");
    } else {
        rewardNum = row.itemCount;
        if (items) items->AddItem(item.itemID, row.itemCount);
        BoxReveal::Show(root, "Rewards/ItemNumPanel/ItemNameText", true);
        BoxReveal::SetText(root, "Rewards/ItemNumPanel/ItemNameText", BoxReveal::Translate(item.itemName));
        BoxReveal::ShowQuality(root, item);
        if (icon) icon->SetSprite(data->GetBikeRiderIconById(item.itemID));
        typeText = BoxReveal::Translate(item.itemType);
    }
    ShowTitles(typeText);
}

void OpenBox::ShowTitles(const std::string& typeText) {
    engine::GameObject* root = gameObject();
    BoxReveal::SetText(root, "Rewards/TitleLabel",
                       BoxReveal::Translate(isNeedConvert ? "shop_gachaSkinOwned" : "congrats"));
    BoxReveal::SetText(root, "Rewards/TypeText", typeText);
    // A count below 1 means a skin: the number stays untouched and the stage picture is shown.
    // From 1 upwards the icon appears with text such as "x5".
    const bool counted = rewardNum >= 1;
    if (counted) {
        BoxReveal::Show(root, "Rewards/ItemNumPanel/NumText", true);
        BoxReveal::SetText(root, "Rewards/ItemNumPanel/NumText", "x" + std::to_string(rewardNum));
    }
    BoxReveal::Show(root, "Rewards/Sprites/Icon", counted);
    BoxReveal::Show(root, "Rewards/Sprites/SkinModel", !counted);
}

void OpenBox::Report(const ItemEntity& item, const GachaponEntity& row) const {
    const BoxKind* kind = KindOf(boxType);
    // A duplicate skin has isC_D 0 and sends no currency event here; UpadateCurrency sends it when
    // the conversion is credited.
    if (isC_D == 1) CurrencyIn(rewardNum, "coins", kind->reason);
    if (isC_D == 2) CurrencyIn(rewardNum, "diamond", kind->reason);
    const ShopUI* shop = ShopUI::Instance();
    if (!shop) return;
    const auto [payType, payValue] = PayOf(*shop);
    if (item.itemType == "inGame" && boxType <= 2)
        if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get())
            sdk->ItemsObtainEvent("商城", std::string("开局前_") + kind->reason + "抽取", payType, payValue,
                                  item.itemID, item.itemName, row.itemCount);
    if (shop->openGoldBoxType != 0) {
        // isNeedConvert still holds Grant's answer, as CloseBoxAnima clears it only later. A
        // duplicate is reported as "0", anything else by its item id.
        const std::string other = isNeedConvert ? "0" : std::to_string(item.itemID);
        if (boxType == 1 && platform::PlayerPrefs::HasKey("AmethystBoxCount"))
            FEventSDK::LogADCompletedEvent("lotteryCommonBox", other);
        if (boxType == 2) FEventSDK::LogADCompletedEvent("lotteryluxuryBox", other);
    }
    FEventSDK::LogGachaponEvent(boxType);
}

// ---------------------------------------------------------------- the reveal

void OpenBox::OpenBoxAnima() {
    engine::Ref<OpenBox> self(this);
    // The callback runs later, so it looks the page up again through the Ref. The effects are only
    // visual: the coins or diamonds were credited in Grant.
    BoxReveal::FlyOut(this, [self] {
        OpenBox* page = self.get();
        UIManager* hub = UIManager::Instance();
        engine::GameObject* icon =
            page ? BoxReveal::Child(page->gameObject(), "Rewards/Sprites/Icon") : nullptr;
        if (!hub || !icon) return;
        if (page->isC_D == 2) hub->CreateDiamondEffect(icon->transform());
        if (page->isC_D == 1) hub->CreateCoinEffect(icon->transform(), nullptr);
    });
}

void OpenBox::showDrive_001() {
    engine::GameObject* rider = model.get();
    auto* animator = rider ? rider->GetComponentInChildren<engine::Animator>() : nullptr;
    // Only an "action" item has a move to show; its itemModel serves as the name of the trigger.
    if (itemEntity.itemType != "action" || !animator) return;
    animator->Play("Drive_001");
    animator->SetTrigger(itemEntity.itemModel);
}

void OpenBox::BoxClose() {
    CloseBoxAnima();
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetEnabled(false);
}

// Ends the reveal one of two ways. A duplicate goes on to showConvert, which shows the button
// itself once the swap is done. Any other reward was already paid in Grant, so the button and the
// Back key come on at once and rewardNum is zeroed to leave nothing pending.
void OpenBox::CloseBoxAnima() {
    if (isNeedConvert && itemEntity.itemID != 0) {
        StartCoroutine(showConvert());
    } else {
        BoxReveal::ShowButton(gameObject());
        Listen();
        rewardNum = 0;
    }
    // Cleared once the path is chosen, so a conversion is started at most once.
    isNeedConvert = false;
}

void OpenBox::ShowEmpty() {
    // Nothing to reveal: the box does not open, the page only waits to be closed.
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetEnabled(false);
    BoxReveal::Show(gameObject(), "Rewards", true);
    BoxReveal::Show(gameObject(), "Rewards/Sprites", false);
    BoxReveal::ShowButton(gameObject());
    Listen();
}

void OpenBox::Listen() {
    // ShowEmpty and CloseBoxAnima both come here; the flag keeps the listener from being added
    // twice, which would need two removals.
    if (listening_) return;
    if (EventManager* events = EventManager::Instance.get().get()) {
        events->KeyEscapeClicked.AddListener(this, &OpenBox::OnKeyEscapeClicked);
        listening_ = true;
    }
}

// Turns the duplicate's picture into its currency: a puff of smoke, a shrink to nothing, the swap,
// then a quick regrow. With convertGold 200 and a coin effect of 1.5 the page shows "x300", and
// the button later credits that same 300. Nothing is credited in this routine.
engine::Routine OpenBox::showConvert() {
    BoxReveal::Show(gameObject(), "Rewards/TitlePanel/Quality", false);
    const std::pair<int, const char*> values[] = {{itemEntity.convertGold, "coins"},
                                                  {itemEntity.convertDiamond, "diamond"}};
    for (auto [value, currency] : values) {
        // A value of 0 or less is not offered. If neither is positive, convertCurrency_ stays
        // empty and the button just closes the page.
        if (value <= 0) continue;
        engine::GameObject* sprites = BoxReveal::Child(gameObject(), "Rewards/Sprites");
        engine::GameObject* skin = BoxReveal::Child(gameObject(), "Rewards/Sprites/SkinModel");
        if (smoke && skin)
            if (engine::GameObject* puff = engine::Instantiate(smoke, transform())) {
                puff->transform()->SetPosition(skin->transform()->position());
                puff->transform()->SetLocalScale(Vector3(2.0f, 2.0f, 2.0f));
                if (auto* animator = puff->GetComponent<engine::Animator>()) animator->Play("smoke2_Ani");
                world().Destroy(puff, kPuffSeconds);
            }
        if (sprites) engine::Tweens::Scale(sprites->transform(), 0.0f, kShrinkSeconds);
        // Waits out the shrink, so the skin is exchanged for the icon while the picture is at
        // scale 0.
        co_await engine::WaitForSeconds(kShrinkSeconds);
        const bool coins = std::string(currency) == "coins";
        ShowConversion(coins ? CoinsAtBonus(value) : value, coins ? "gold" : "diamond", coins ? 0 : 1);
        if (sprites) engine::Tweens::Scale(sprites->transform(), 1.0f, kRegrowSeconds);
        // From here on OnGetBoxRewardsBtn finds a pending conversion.
        convertCurrency_ = currency;
    }
    // Only the button closes a conversion: the Back key would skip the credit.
    BoxReveal::ShowButton(gameObject());
}

void OpenBox::ShowConversion(int amount, const char* term, size_t sprite) {
    engine::GameObject* root = gameObject();
    // Becomes the amount UpadateCurrency credits. The coin effect is already in it and must not be
    // applied again.
    rewardNum = amount;
    BoxReveal::Show(root, "Rewards/Sprites/Icon", true);
    BoxReveal::Show(root, "Rewards/Sprites/SkinModel", false);
    BoxReveal::SetText(root, "Rewards/TitleLabel", BoxReveal::Translate("shop_gachaConvert"));
    BoxReveal::SetText(root, "Rewards/TypeText", BoxReveal::Translate(term));
    UIManager* hub = UIManager::Instance();
    if (engine::Image* icon = ImageOf(root, "Rewards/Sprites/Icon");
        icon && hub && sprite < hub->CommonSprite.size())
        icon->SetSprite(hub->CommonSprite[sprite]);
    BoxReveal::Show(root, "Rewards/ItemNumPanel", true);
    BoxReveal::Show(root, "Rewards/ItemNumPanel/NumText", true);
    BoxReveal::SetText(root, "Rewards/ItemNumPanel/NumText", "x" + std::to_string(amount));
}

// Pays the pending conversion, logs it and saves at once, because the save made at the draw did
// not include it. Any type other than "coins" is paid as diamonds.
void OpenBox::UpadateCurrency(const std::string& type) {
    UIManager* hub = UIManager::Instance();
    engine::GameObject* icon = BoxReveal::Child(gameObject(), "Rewards/Sprites/Icon");
    if (rewardNum > 0 && hub) {
        if (type == "coins") {
            hub->UpdateCoinsUI(rewardNum, false);
            if (icon) hub->CreateCoinEffect(icon->transform(), nullptr);
        } else {
            hub->UpdateDiamondUI(rewardNum);
            if (icon) hub->CreateDiamondEffect(icon->transform());
        }
        CurrencyIn(rewardNum, type, "商店宝箱皮肤折算");
        SaveNow();
    }
    // Zeroing the amount is what stops a second press from crediting again, since convertCurrency_
    // keeps its value.
    rewardNum = 0;
}

// ---------------------------------------------------------------- closing

void OpenBox::OnGetBoxRewardsBtn() {
    // The credit comes before CloseNow because its effect starts from the page's icon, which goes
    // away with the page.
    if (!convertCurrency_.empty()) UpadateCurrency(convertCurrency_);
    CloseNow();
}

void OpenBox::OnKeyEscapeClicked() {
    // Handles one Back press per enabling of the page; OnEnable resets the flag.
    if (isKeyEscapeClicked) return;
    isKeyEscapeClicked = true;
    OnGetBoxRewardsBtn();
}

void OpenBox::CloseNow() {
    if (closed_) return;
    // Set before the event is raised, so a listener that closes the page again returns at once.
    closed_ = true;
    DestroyModel();
    // Listeners run while the page object still exists, though its models are already gone.
    OnGetBoxRewards.Invoke();
    world().Destroy(gameObject());
}

// Runs from CloseNow and again from OnDestroy, so it has to tolerate a stage that is already empty
// or gone.
void OpenBox::DestroyModel() {
    // Every model on the stage is in the list.
    SkinStage::Destroy(made_);
    // With model cleared, a late showDrive_001 event finds no rider and returns.
    currenBikeModle = currenRiderModle = model = nullptr;
    if (engine::GameObject* stage = ShowModel.get()) stage->SetActive(false);
}

}  // namespace zandrove
