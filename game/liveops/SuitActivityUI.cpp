/*
 * Runs the limited-time suit popup in two variants from one template: a free try of a mark and a
 * turbo for one ad, or an offer that grants pieces for ads until a countdown ends. Start moves the
 * 3D stage out of the page, loads the pieces and the player's bike onto it, then shows one panel
 * and destroys the other. Rewards are granted by functions that need no page, because an ad can
 * finish after the page has closed. The various ways to close meet in OnReturnBtn, and OnDestroy
 * then restores the look, the hub's entrance and the avatar.
 */
#include "game/liveops/SuitActivityUI.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/render/Application.h"
#include "engine/render/Camera.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizationService.h"
#include "engine/ui/Text.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/core/ItemManager.h"
#include "game/core/Utility.h"
#include "game/garage_shop/offers/TryOffer.h"
#include "game/race/ArtEnvironmentController.h"
#include "game/race/GameManager.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/FEventSDK.h"
#include "game/services/SDKTool.h"
#include "game/types/CompetitionRecord.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

using engine::Vector2;
using engine::Vector3;

namespace {

// The alpha of 0 makes the label start out invisible; FadeInLabel brings it up to kNoThanksAlpha.
const engine::Color kNoThanksGrey(0.7176471f, 0.7176471f, 0.7176471f, 0.0f);
constexpr float kNoThanksAlpha = 0.8f;
constexpr float kSafeAreaMargin = 20.0f;
// What the safe-area shift moves down on a phone whose safe area is shorter than its screen.
constexpr const char* kShiftedPaths[] = {"TryPanel/IsTry", "BuyPanel/IsTry", "BuyPanel/DesenoSuit", "MarkInfoText",
                                         "TurboInfoText"};

// Times are computed in 64 bits but stored as int. A value beyond 2147483647 stops there instead
// of wrapping round to a negative time.
int ClampToInt(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Selects how the offer pays out. With 1, one ad grants each row of the table and the page closes;
// with 0, one ad grants the tapped row and shows it in the get panel; other values grant the
// tapped row without that panel. No config counts as 0.
int Switch() {
    const GameConfig* config = GameConfig::instance.get().get();
    return config ? config->限时套装奖励类型开关 : 0;
}

bool Owns(const GameData& data, int id) {
    return std::find(data.HaveSkinList.begin(), data.HaveSkinList.end(), id) != data.HaveSkinList.end();
}

// Null for a negative row or one past the end, so callers may ask for fixed rows without checking
// the table's size. The result points into the table held by data and is no copy.
const SuitActivityEntity* Row(const GameData& data, int row) {
    const auto& rows = data.SuitActivity.Entities;
    return row >= 0 && static_cast<size_t>(row) < rows.size() ? &rows[static_cast<size_t>(row)] : nullptr;
}

std::string Term(engine::World& world, std::string_view term) {
    return world.Get<engine::LocalizationService>().terms().Translate(term);
}

// A missing parent, path or Text component is passed over in silence, so callers need not check
// which parts exist. The cost is that a mistyped path shows up only as text that never changes.
void SetText(engine::Transform* at, const char* path, const std::string& text) {
    engine::Transform* t = at ? at->Find(path) : nullptr;
    if (auto* label = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr) label->SetText(text);
}

void Show(engine::Transform* at, const char* path, bool on) {
    if (engine::Transform* t = at ? at->Find(path) : nullptr) t->gameObject()->SetActive(on);
}

void DestroyChild(engine::Transform* at, const char* path) {
    if (engine::Transform* t = at ? at->Find(path) : nullptr) t->world().Destroy(t->gameObject());
}

// Without unitScale the model keeps the scale it was made with, as LoadModel wants for marks and
// turbos.
void Pose(engine::GameObject* go, Vector3 at, Vector3 euler, bool unitScale) {
    if (!go) return;
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalEulerAngles(euler);
    if (unitScale) go->transform()->SetLocalScale(Vector3::one());
}

void SaveNow(GameData& data) {
    // The flag goes up first, so that it is already set when SaveData runs.
    data.IsSaveData = true;
    data.SaveData();
}

SuitActivityUI* PageOf(engine::GameObject* go) { return go ? go->GetComponentInParent<SuitActivityUI>() : nullptr; }

// A label that fades in over a grey button (the no-thanks of either variant).
void FadeInLabel(engine::Transform* button, float delay, float duration) {
    // The callers look the label up while its panel is still hidden, hence the argument that takes
    // inactive objects in as well.
    auto* label = button ? button->gameObject()->GetComponentInChildren<engine::Text>(true) : nullptr;
    if (!label) return;
    // Delay and duration are in seconds: with 2 and 1 the label is invisible for two seconds and
    // has its full 0.8 alpha after three.
    label->SetColor(kNoThanksGrey);
    engine::Tweens::Fade(label, kNoThanksAlpha, duration).SetDelay(delay);
}

void SetInteractable(engine::Transform* button, bool on) {
    if (auto* pressable = button ? button->gameObject()->GetComponent<engine::Button>() : nullptr)
        pressable->SetInteractable(on);
}

}  // namespace

// ---------------------------------------------------------------- window and countdown

bool SuitActivityUI::StartWindowOnce(GameData& data) {
    // The stored start time is the mark that the window has been opened, so later calls change
    // nothing and return false. That keeps the end date from moving on with each visit.
    if (platform::PlayerPrefs::HasKey(kStartTimeKey)) return false;
    const GameConfig* config = GameConfig::instance.get().get();
    const int64_t now = Utility::GetNowTime();
    const int64_t days = config ? config->SuiActivity_E_Date : 5;
    platform::PlayerPrefs::SetInt(kStartTimeKey, ClampToInt(now));
    // With 5 days the end lies 5 * 86400 = 432000 seconds after now.
    data.SuiActivityEDate = ClampToInt(now + days * kSecondsPerDay);
    data.WriteStored("SuiActivityEDate");
    // Comes after both the start and the end are written, so the two are flushed by one call.
    platform::PlayerPrefs::Save();
    return true;
}

// Hours are not folded into days: 93784 s gives "26:03:04" and five full days give "120:00:00". A
// time already past reads "00:00:00".
std::string SuitActivityUI::CountdownText(int64_t secondsLeft) {
    const int64_t left = std::max<int64_t>(0, secondsLeft);
    return engine::Format("{0:d2}:{1:d2}:{2:d2}", left / 3600, (left / 60) % 60, left % 60);
}

void SuitActivityUI::ActivityCountdown() {
    const GameData* data = GameData::Instance();
    const GameConfig* config = GameConfig::instance.get().get();
    if (!data) return;
    // Widened first, so the subtraction is done in 64 bits and a passed end gives a plain negative
    // number.
    const int64_t left = int64_t{data->SuiActivityEDate} - Utility::GetNowTime();
    if (engine::Text* text = desunoDiscountText.get()) text->SetText(CountdownText(left));
    // The offer ends when the time is up or when the player owns the item discount_Id1, whichever
    // comes first. The text is written before this, so the last tick still shows zero.
    if (left <= 0 || (config && Owns(*data, config->discount_Id1))) {
        CancelInvoke("ActivityCountdown");
        OnReturnBtn();
    }
}

// ---------------------------------------------------------------- first frame

void SuitActivityUI::Start() {
    GameData* data = GameData::Instance();
    // Without game data both panels stay hidden, as the template left them.
    if (!data) return;
    // Changes the scene's colours for the showcase; OnDestroy calls setColor to end that.
    if (ArtEnvironmentController* look = ArtEnvironmentController::instance.get().get()) look->ShopColorSet();
    // Has to be set before the LoadModel calls below, which place their models under it.
    ShowModelTran = engine::Ref<engine::Transform>(transform()->Find("ShowModel"));
    if (engine::Transform* stage = ShowModelTran.get()) {
        // The stage leaves the page's hierarchy and stands in the world at the showcase position.
        // From here on it is not destroyed along with the page, so OnReturnBtn and OnDestroy have
        // to remove it themselves.
        stage->SetParent(nullptr, false);
        stage->SetLocalScale(Vector3::one());
        stage->SetPosition(TryOffer::kShowcasePosition);
    }
    for (const SuitActivityEntity& row : data->SuitActivity.Entities) LoadModel(row.itemId);
    // The pieces are shown together with the bike the player is using now.
    LoadModel(data->CurrentUseBikeId);
    // Runs while both panels still exist, so the paths of either variant can be shifted before one
    // panel is destroyed.
    if (!engine::Application::isEditor()) ShiftForSafeArea();
    GameManager* session = GameManager::instance.get().get();
    if (session && session->CompeRecord) session->CompeRecord->recommend_type = "套装";
    if (IsTrySuiSkin)
        StartFreeTry();
    else
        StartAdOffer();
}

void SuitActivityUI::ShiftForSafeArea() {
    const UIManager* hub = UIManager::Instance();
    // The hub measured the gap (plus its margin) for its own bars on the same screen.
    const float shift = hub ? hub->DangerousH : 0.0f;
    // A value no larger than the margin means the hub found no gap on this screen, so nothing
    // moves.
    if (shift <= kSafeAreaMargin) return;
    for (const char* path : kShiftedPaths) {
        engine::Transform* t = transform()->Find(path);
        if (!t) continue;
        Vector3 p = t->localPosition();
        // A shift of 64 takes a part from y 200 to y 136. Only the listed parts and their children
        // move; the panels' buttons stay where they are.
        p.y -= shift;
        t->SetLocalPosition(p);
    }
}

void SuitActivityUI::StartFreeTry() {
    FEventSDK::LogEvent("Suit_tzsy");
    engine::Transform* noThanks = transform()->Find("TryPanel/NOTHANKSBtn");
    FadeInLabel(noThanks, 2.0f, 1.0f);
    // The button is locked for as long as its label is invisible: the Invoke below and the label's
    // delay are both 2 seconds and should be changed together.
    SetInteractable(noThanks, false);
    // The method is found by its name as text, so renaming it means changing this string too.
    Invoke("WaitingNOTHANKSBtn", 2.0f);
    Show(transform(), "TryPanel", true);
    // Only one variant is used per page, so the other panel goes.
    DestroyChild(transform(), "BuyPanel");
    FEventSDK::LogADExposeEvent(kTryAd);
}

void SuitActivityUI::StartAdOffer() {
    FEventSDK::LogEvent("Suit_tzgm");
    GameData* data = GameData::Instance();
    const UIManager* hub = UIManager::Instance();
    engine::Transform* noThanks = BuyNoThanks.get();
    // A player who opened the offer from its button gets the no-thanks at once, ready to press.
    // Otherwise it is locked for 2 seconds, as in the free try.
    if (hub && hub->IsOpenSuitFromButton) {
        FadeInLabel(noThanks, 0.0f, 0.1f);
    } else {
        FadeInLabel(noThanks, 2.0f, 1.0f);
        SetInteractable(noThanks, false);
        Invoke("WaitingBuyNOTHANKSBtn", 2.0f);
    }
    // The title names only the piece in the first row. An empty table or an unknown item leaves it
    // blank.
    const SuitActivityEntity* first = data ? Row(*data, 0) : nullptr;
    if (const ItemEntity* item = first ? data->GetItemById(first->itemId) : nullptr) {
        // Creates the item's entry at 0 only if it is missing, so an existing value survives
        // reopening the page.
        if (!data->SuitActivityPD.ContainsKey(item->itemID)) data->SuitActivityPD.Set(item->itemID, 0);
        SetText(transform(), "BuyPanel/SkinNameText",
                engine::Format("{0}:{1}", Term(world(), "Tiremark"), Term(world(), item->itemName)));
        TryOffer::ShowQuality(transform(), "BuyPanel/SkinNameText/Quality", ToInt(item->itemQuality));
    }
    // With switch value 1 the whole set comes for one ad, so the general description is kept.
    // Otherwise the name and quality of the first piece are. The one not needed is destroyed, the
    // other shown.
    const bool freeSet = Switch() == 1;
    DestroyChild(transform(), freeSet ? "BuyPanel/SkinNameText" : "BuyPanel/DescribeText");
    Show(transform(), freeSet ? "BuyPanel/DescribeText" : "BuyPanel/SkinNameText", true);
    TryOffer::SetTerm(transform(), "BuyPanel/IsTry/Text", freeSet ? "freeSet" : "beginnerDiscount");
    Show(transform(), "BuyPanel", true);
    // The first call comes without delay, so the countdown is filled in right away and an offer
    // that has already ended closes the page at once.
    InvokeRepeating("ActivityCountdown", 0.0f, 1.0f);
    DestroyChild(transform(), "TryPanel");
    FEventSDK::LogADExposeEvent("Suit_buy_tz");
}

// Makes one item's model and poses it by type. An unknown item, a missing stage or a missing model
// leaves the stage as it is, so one bad row does not stop the others from loading.
void SuitActivityUI::LoadModel(int itemId) {
    GameData* data = GameData::Instance();
    const ItemEntity* item = data ? data->GetItemById(itemId) : nullptr;
    engine::Transform* stage = ShowModelTran.get();
    engine::Transform* group = stage ? stage->Find("ShopGroup_yellow") : nullptr;
    if (!item || !group) return;
    const std::string& type = item->itemType;
    // Turbos are loaded from the resources by model name; the other types are looked up through
    // the game data by id.
    engine::TemplatePtr source = type == "turbo" ? engine::Resources::Load<engine::Template>("Turbo/" + item->itemModel1)
                                                 : data->GetBikeRiderModelById(itemId);
    if (!source) return;
    engine::GameObject* made = engine::Instantiate(*source, group);
    model = engine::Ref<engine::GameObject>(made);
    // Writes "slot：name" with both halves translated. The lambda is used only within this call, so
    // capturing the page is enough.
    auto info = [this](const char* path, const char* slot, const std::string& name) {
        SetText(transform(), path, engine::Format("{0}：{1}", Term(world(), slot), Term(world(), name)));
    };
    // The bike stands at the group's origin, and the offsets of the other types are measured from
    // that same origin. It is also the only type that turns.
    if (type == "bike") {
        Pose(made, Vector3::zero(), Vector3::zero(), true);
        turning_ = engine::Ref<engine::Transform>(made->transform());
        // Calls every 0.02 s, which is 50 small turns a second, until a CancelInvoke on the page.
        InvokeRepeating("RotateEffect", 0.0f, 0.02f);
    } else if (type == "rider") {
        Pose(made, Vector3(0, 0.037f, 0), Vector3::zero(), true);
        TryOffer::HideCrown(made);
        if (auto* animator = made->GetComponentInChildren<engine::Animator>()) animator->Play("Drive_001");
    } else if (type == "mark") {
        Pose(made, Vector3(0, 0, -0.8f), Vector3::zero(), false);
        info("MarkInfoText", "Tiremark", item->itemName);
    } else if (type == "turbo") {
        Pose(made, Vector3(0, 0.5f, -0.9f), Vector3(0, 180, 0), false);
        info("TurboInfoText", "turbo", item->itemName);
    }
}

void SuitActivityUI::RotateEffect() { TryOffer::Turn(turning_); }

// Ends the lock that StartFreeTry put on the button two seconds earlier.
void SuitActivityUI::WaitingNOTHANKSBtn() { SetInteractable(transform()->Find("TryPanel/NOTHANKSBtn"), true); }

void SuitActivityUI::WaitingBuyNOTHANKSBtn() { SetInteractable(BuyNoThanks.get(), true); }

// ---------------------------------------------------------------- the ad offer

void SuitActivityUI::OnAdGetBtn(int row) {
    // A tap that lands after closing has begun must not start an ad.
    if (closing_) return;
    index = row;
    FEventSDK::LogADEvent(Switch() != 0 ? "Suit_buy_tz" : "Suit_buy_dg");
    // The callback holds an engine reference rather than a raw this, because the page may be
    // destroyed while the ad plays. The reference then reads as empty, and OnOfferAd can tell.
    engine::Ref<SuitActivityUI> self(this);
    SDKTool::rewardVideo(kOfferAd, [self, row](bool earned) { OnOfferAd(self, row, earned); });
}

// Takes the page as a parameter and uses it only for display, so an earned reward is granted
// whether the page is open, closing or gone. An ad that was not earned changes nothing.
void SuitActivityUI::OnOfferAd(engine::Ref<SuitActivityUI> page, int row, bool earned) {
    if (!earned) return;
    const GameData* data = GameData::Instance();
    if (!data) return;
    SuitActivityUI* open = page.get();
    if (!open || open->closing_)
        engine::Debug::Log("SuitActivityUI: the suit's ad was earned after the page went; the pieces are granted");
    // Read again when the ad ends rather than carried over from the tap.
    const int switchValue = Switch();
    if (switchValue == 1) {
        for (int i = 0; i < static_cast<int>(data->SuitActivity.Entities.size()); ++i) {
            if (open) open->index = i;
            // Logs a completed ad for each piece that was granted, so a row without a usable item
            // is skipped in the log too.
            if (ReceiveAward(i)) FEventSDK::LogADCompletedEvent("Suit_buy_tz");
        }
        if (open && !open->closing_) open->OnReturnBtn();
        return;
    }
    const ItemEntity* item = ReceiveAward(row);
    if (!item) return;
    FEventSDK::LogADCompletedEvent(switchValue != 0 ? "Suit_buy_tz" : "Suit_buy_dg");
    // The panel needs a page that is still open, but by now the piece has already been granted and
    // saved.
    if (open && !open->closing_ && switchValue == 0) open->ShowGetPanel(*item);
}

// Adds the piece to the player's items, puts it on and saves, all without touching the page. A
// null result means nothing was granted, and the callers use that to leave out the log entry and
// the panel.
const ItemEntity* SuitActivityUI::ReceiveAward(int row) {
    GameData* data = GameData::Instance();
    ItemManager* items = ItemManager::instance.get().get();
    const SuitActivityEntity* entry = data ? Row(*data, row) : nullptr;
    const ItemEntity* item = entry ? data->GetItemById(entry->itemId) : nullptr;
    // Checked before the first change, so a failed lookup cannot leave a piece half granted.
    if (!item || !items) {
        engine::Debug::LogWarning("SuitActivityUI: no suit piece in row " + std::to_string(row) + "; nothing granted");
        return nullptr;
    }
    items->addSkin(item->itemID);
    items->WearItem(item->itemID, false);
    SaveNow(*data);
    return item;
}

void SuitActivityUI::ShowGetPanel(const ItemEntity& item) {
    engine::Transform* panel = transform()->Find("BuyPanel/GetPanel/Panel");
    if (!panel) return;
    Show(transform(), "BuyPanel/GetPanel", true);
    GameData* data = GameData::Instance();
    engine::Transform* icon = panel->Find("ItemIcon");
    if (auto* image = icon ? icon->gameObject()->GetComponent<engine::Image>() : nullptr; image && data)
        image->SetSprite(data->GetBikeRiderIconById(item.itemID));
    TryOffer::SetTerm(panel, "SkinNameText", item.itemName);
    TryOffer::ShowQuality(panel, "SkinNameText/Quality", ToInt(item.itemQuality));
    // Starts from nothing each time and grows to full size in 0.3 s, slightly overshooting on the
    // way. A second piece reuses the same panel and plays the growth again.
    panel->SetLocalScale(Vector3::zero());
    engine::Tweens::Scale(panel, 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
}

// ---------------------------------------------------------------- the free try

void SuitActivityUI::OnTryWatchVideoBtn() {
    if (closing_) return;
    FEventSDK::LogADEvent(kTryAd);
    // Held as a reference for the same reason as in OnAdGetBtn: the page may go while the ad runs.
    engine::Ref<SuitActivityUI> self(this);
    SDKTool::rewardVideo(kTryAd, [self](bool earned) { OnTryAd(self, earned); });
}

void SuitActivityUI::OnTryAd(engine::Ref<SuitActivityUI> page, bool earned) {
    // The order matters: TryReward runs only for an earned ad, and the completed event is logged
    // only if the reward was given.
    if (!earned || !TryReward()) return;
    FEventSDK::LogADCompletedEvent(kTryAd);
    SuitActivityUI* open = page.get();
    if (open && !open->closing_) open->OnReturnBtn();
}

// Puts on the mark from the first row and the turbo from the second, then records the try and
// saves. Both rows have to exist before either is touched; with one missing nothing changes and
// the result is false.
bool SuitActivityUI::TryReward() {
    GameData* data = GameData::Instance();
    const SuitActivityEntity* markRow = data ? Row(*data, 0) : nullptr;
    const SuitActivityEntity* turboRow = data ? Row(*data, 1) : nullptr;
    if (!markRow || !turboRow) {
        engine::Debug::LogError("异常试用套装皮肤");
        return false;
    }
    // Each piece goes only into the slot of its own kind: a table whose first row is a rider
    // must not leave the rider's id in the mark slot.
    auto wear = [data](const SuitActivityEntity& row, const char* slot) {
        const ItemEntity* item = data->GetItemById(row.itemId);
        // With a mark in the first row and a rider in the second, the mark is put on, the turbo
        // slot keeps what it had and the try still counts as given.
        if (item && item->itemType == slot) {
            TryOffer::PutOn(*data, *item);
            return;
        }
        engine::Debug::LogWarning("SuitActivityUI: the free try's " + std::string(slot) + " row holds item " +
                                  std::to_string(row.itemId) + ", which is no " + slot + "; that slot is kept");
    };
    wear(*markRow, "mark");
    wear(*turboRow, "turbo");
    if (UIManager* hub = UIManager::Instance()) hub->isClearTry = false;
    // Recorded as taken even when one of the pieces did not fit its slot.
    data->IsTrySuiSkin = 1;
    data->WriteStored("IsTrySuiSkin");
    SaveNow(*data);
    return true;
}

// ---------------------------------------------------------------- close

void SuitActivityUI::OnReturnBtn() {
    // The countdown, the no-thanks button and a finished ad can all arrive here; the first one
    // closes the page and the rest do nothing.
    if (closing_) return;
    closing_ = true;
    // Without a name this stops all the page's timers: the countdown, the turning bike and the
    // pending unlock of the no-thanks button.
    CancelInvoke();
    model = {};
    turning_ = {};
    // The stage was taken out of the page in Start and would otherwise stay behind in the world.
    // Clearing the reference afterwards keeps OnDestroy from destroying it a second time.
    if (ShowModelTran) world().Destroy(ShowModelTran->gameObject());
    ShowModelTran = {};
    world().Destroy(gameObject());
}

void SuitActivityUI::OnDestroy() {
    CancelInvoke();
    // A page that went another way (the scene unloading) still takes its far stage along.
    if (ShowModelTran && ShowModelTran->parent() != transform()) world().Destroy(ShowModelTran->gameObject());
    if (ArtEnvironmentController* look = ArtEnvironmentController::instance.get().get()) look->setColor();
    UIManager* hub = UIManager::Instance();
    GameData* data = GameData::Instance();
    // An end date of 0 lies in the past, so the offer counts as over once the hub reports the suit
    // as owned. It is set before the hub refreshes its entrance on the next line.
    if (hub && data && hub->IsHavaSuitSkin()) data->SuiActivityEDate = 0;
    if (hub) hub->OpenSuitActivityEntrance();
    // Done on each way out, so the avatar is rebuilt after whatever was worn or tried here.
    TryOffer::RebuildAvatar();
}

// ---------------------------------------------------------------- template

engine::Template SuitActivityUI::Template(bool tryVariant) {
    // One builder serves both names. Both panels are built hidden, and IsTrySuiSkin tells Start
    // which one to show and which to destroy.
    return engine::Template(tryVariant ? kTryTemplateName : kTemplateName, [tryVariant](engine::GameObject* root) {
        auto* page = root->AddComponent<SuitActivityUI>();
        page->IsTrySuiSkin = tryVariant;
        PageBuilder::Blocker(root, "", engine::Color(0.0f, 0.0f, 0.0f, 0.75f));
        engine::Transform* stage = TryOffer::BuildShowcase(root, "ShowModel", "RawImage", page->PlayerCamera);
        // LoadModel looks this group up by name and places the models under it.
        engine::Child(stage->gameObject(), "ShopGroup_yellow");
        // Labels and pictures are set not to take raycasts, so that a tap passes through them to
        // whatever lies beneath.
        PageBuilder::TextAt(root, "MarkInfoText", Vector2(-170, 300), Vector2(320, 50), 26)->SetRaycastTarget(false);
        PageBuilder::TextAt(root, "TurboInfoText", Vector2(170, 300), Vector2(320, 50), 26)->SetRaycastTarget(false);
        // The button's callback keeps its own copy of call and finds the page from the tapped
        // object, so each instantiated page handles its own taps. The root is needed only while
        // building.
        auto button = [root](const std::string& path, Vector2 at, const char* term,
                             std::function<void(SuitActivityUI&)> call) {
            PageBuilder::ButtonAt(root, path, at, Vector2(300, 100), [call](engine::GameObject* b) {
                if (SuitActivityUI* owner = PageOf(b)) call(*owner);
            });
            PageBuilder::Label(root, path + "/Text", term, Vector2(0, 0), Vector2(280, 90), 32)->SetRaycastTarget(false);
        };
        // The free try.
        PageBuilder::Element(root, "TryPanel", Vector2(0, -300), Vector2(750, 500))->gameObject()->SetActive(false);
        PageBuilder::ImageAt(root, "TryPanel/IsTry", Vector2(0, 200), Vector2(400, 60))->SetRaycastTarget(false);
        PageBuilder::Label(root, "TryPanel/IsTry/Text", "suitFreeTry", Vector2(0, 0), Vector2(400, 60), 30)
            ->SetRaycastTarget(false);
        button("TryPanel/TryBtn", Vector2(0, 0), "suitTryWithVideo", [](SuitActivityUI& p) { p.OnTryWatchVideoBtn(); });
        button("TryPanel/NOTHANKSBtn", Vector2(0, -160), "NoThanks", [](SuitActivityUI& p) { p.OnReturnBtn(); });
        // The ad offer.
        PageBuilder::Element(root, "BuyPanel", Vector2(0, -250), Vector2(750, 600))->gameObject()->SetActive(false);
        PageBuilder::ImageAt(root, "BuyPanel/IsTry", Vector2(0, 260), Vector2(400, 60))->SetRaycastTarget(false);
        // Left without a term because StartAdOffer chooses between two, depending on the switch.
        PageBuilder::TextAt(root, "BuyPanel/IsTry/Text", Vector2(0, 0), Vector2(400, 60), 30)->SetRaycastTarget(false);
        PageBuilder::ImageAt(root, "BuyPanel/DesenoSuit", Vector2(0, 190), Vector2(260, 50))->SetRaycastTarget(false);
        // ActivityCountdown rewrites this text once a second.
        page->desunoDiscountText = engine::Ref<engine::Text>(
            PageBuilder::TextAt(root, "BuyPanel/DesenoSuit/DesenoText", Vector2(0, 0), Vector2(260, 50), 28));
        page->desunoDiscountText->SetRaycastTarget(false);
        engine::Text* title = PageBuilder::TextAt(root, "BuyPanel/SkinNameText", Vector2(0, 120), Vector2(500, 60), 32);
        title->SetRaycastTarget(false);
        // The name and the description share the same spot, so both start hidden and StartAdOffer
        // shows one of them.
        title->gameObject()->SetActive(false);
        PageBuilder::ImageAt(root, "BuyPanel/SkinNameText/Quality", Vector2(300, 0), Vector2(120, 44))->SetRaycastTarget(false);
        PageBuilder::TextAt(root, "BuyPanel/SkinNameText/Quality/QualityText", Vector2(0, 0), Vector2(120, 44), 24)
            ->SetRaycastTarget(false);
        engine::Text* describe =
            PageBuilder::Label(root, "BuyPanel/DescribeText", "freeSetDescribe", Vector2(0, 120), Vector2(600, 60), 28);
        describe->SetRaycastTarget(false);
        describe->gameObject()->SetActive(false);
        // The number passed on is the row in the suit table, so the label has to agree with the
        // kind of item in that row: the mark in row 0, the turbo in row 1.
        button("BuyPanel/GetBtn0", Vector2(-170, 0), "suitGetMark", [](SuitActivityUI& p) { p.OnAdGetBtn(0); });
        button("BuyPanel/GetBtn1", Vector2(170, 0), "suitGetTurbo", [](SuitActivityUI& p) { p.OnAdGetBtn(1); });
        button("BuyPanel/NOTHANKSBtn", Vector2(0, -160), "NoThanks", [](SuitActivityUI& p) { p.OnReturnBtn(); });
        // Looked up only after the button has been made on the line above; earlier there would be
        // nothing to find.
        page->BuyNoThanks = engine::Ref<engine::Transform>(root->transform()->Find("BuyPanel/NOTHANKSBtn"));
        // What one piece's ad gave, over the offer without taking its taps.
        PageBuilder::Element(root, "BuyPanel/GetPanel", Vector2(0, 450), Vector2(500, 300))->gameObject()->SetActive(false);
        PageBuilder::ImageAt(root, "BuyPanel/GetPanel/Panel", Vector2(0, 0), Vector2(500, 300))->SetRaycastTarget(false);
        // ShowGetPanel finds the icon, name and quality by these paths, so a renamed part would
        // simply stay unfilled.
        PageBuilder::ImageAt(root, "BuyPanel/GetPanel/Panel/ItemIcon", Vector2(0, 40), Vector2(140, 140))
            ->SetRaycastTarget(false);
        PageBuilder::TextAt(root, "BuyPanel/GetPanel/Panel/SkinNameText", Vector2(0, -80), Vector2(400, 50), 30)
            ->SetRaycastTarget(false);
        PageBuilder::ImageAt(root, "BuyPanel/GetPanel/Panel/SkinNameText/Quality", Vector2(230, 0), Vector2(120, 44))
            ->SetRaycastTarget(false);
        PageBuilder::TextAt(root, "BuyPanel/GetPanel/Panel/SkinNameText/Quality/QualityText", Vector2(0, 0),
                            Vector2(120, 44), 24)
            ->SetRaycastTarget(false);
    });
}

}  // namespace zandrove
