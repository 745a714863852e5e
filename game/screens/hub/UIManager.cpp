/*
 * Runs the hub: it creates the popup and tips hosts, listens to the game's page events, and sets
 * up the main menu on the first frame. Awake creates the hosts and registers the listeners; Start
 * then fills in the counters, orders the layers, applies the safe area and starts the repeating
 * timers. Later work arrives through events and through methods invoked by name. The activity
 * lookups pick a row from the loaded festival table, and the tracking check decides whether to
 * request its page through the popup queue. Saved state is shared through GameData and
 * PlayerPrefs.
 */
#include "game/screens/hub/UIManager.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/assets/MissingAssets.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/render/Application.h"
#include "engine/render/Screen.h"
#include "engine/text/NumberParse.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/core/Util.h"
#include "game/core/Utility.h"
#include "game/race/CameraController.h"
#include "game/race/GameManager.h"
#include "game/screens/hub/PopBoxManager.h"
#include "game/screens/hub/TipsBoxManager.h"
#include "game/screens/hub/UITouchMask.h"
#include "game/screens/main_menu/MainUIButton.h"
#include "game/services/FEventSDK.h"
#include "game/services/IAPManager.h"
#include "game/services/SDKTool.h"
#include "game/settings_tools/DebugConfig.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

namespace {

constexpr float kReferenceHeight = 1334.0f;
constexpr float kSafeAreaMargin = 20.0f;
constexpr float kRecoverContinueSeconds = 2.5f;

// An element the safe area moves: a hub object, a child path under it ("" is the object itself),
// and +1 to move up, -1 to move down.
struct SafeAreaShift {
    engine::Ref<engine::GameObject> UIManager::*object;
    const char* path;
    int direction;
};

// A child's move adds to that of its parent. MainUI's Panel goes down and Panel/UpgradeBg goes up
// by the same amount, so at a parent scale of 1 UpgradeBg keeps its place on screen while the rest
// of the panel drops. ResultUI and its Mask and ReturnSuccess work the same way, so a parent's
// entry should not be changed without its children's.
constexpr SafeAreaShift kSafeAreaShifts[] = {
    {&UIManager::MainUI, "Panel", -1},
    {&UIManager::CoinsUI, "", -1},
    {&UIManager::DiamondUI, "", -1},
    {&UIManager::DoubleCoinUI, "", -1},
    {&UIManager::GameUI, "Kills", -1},
    {&UIManager::GameUI, "GameLeveProgress", -1},
    {&UIManager::GameUI, "RankingText", -1},
    {&UIManager::ResultUI, "", -1},
    {&UIManager::ResultRewardsUI, "Rewards_TitleSucess", -1},
    {&UIManager::GameUI, "GameCoinsUI", -1},
    {&UIManager::screenCapture, "photoBtn", -1},
    {&UIManager::MainUI, "Panel/UpgradeBg", 1},
    {&UIManager::MainUI, "Panel/BattlePassBtn", 1},
    {&UIManager::StartTryItem, "bg", 1},
    {&UIManager::ResultUI, "Mask", 1},
    {&UIManager::ResultUI, "ReturnSuccess", 1},
};

// Null when the hub object is unset, which lets SetShown, TextIn and ApplySafeArea skip elements
// this hub lacks.
engine::Transform* ChildOf(const engine::Ref<engine::GameObject>& object, const char* path) {
    engine::GameObject* go = object.get();
    if (!go) return nullptr;
    return *path ? engine::FindChild(go->transform(), path) : go->transform();
}

void SetShown(const engine::Ref<engine::GameObject>& object, const char* path, bool shown) {
    if (engine::Transform* t = ChildOf(object, path)) t->gameObject()->SetActive(shown);
}

engine::Ref<engine::Text> TextIn(const engine::Ref<engine::GameObject>& object, const char* path) {
    engine::Transform* t = ChildOf(object, path);
    return engine::Ref<engine::Text>(t ? t->gameObject()->GetComponent<engine::Text>() : nullptr);
}

}  // namespace

// ---------------------------------------------------------------- creation

void UIManager::Awake() {
    engine::TakeNewestInstance(m_Instance, this);
    const DebugConfig* debug = DebugConfig::instance.get().get();
    const GameData* data = GameData::Instance();
    if (debug && !debug->CloseDebug && data && data->IsOpenGM && DebugInfoPrefab)
        debugInfo = engine::Ref<engine::GameObject>(engine::Instantiate(DebugInfoPrefab, transform()));
    // Listeners are registered before the hosts are created, and the hosts register their own in
    // their Awake. All of them need the EventManager to exist by now, as a failed lookup is not
    // repeated later.
    SetUIEventListener();
    if (engine::GameObject* host = PopBoxPrefab ? engine::Instantiate(PopBoxPrefab, transform()) : nullptr)
        PopBox = engine::Ref<PopBoxManager>(host->GetComponent<PopBoxManager>());
    if (engine::GameObject* host = TipsBoxPrefab ? engine::Instantiate(TipsBoxPrefab, transform()) : nullptr)
        tipsBox = engine::Ref<TipsBoxManager>(host->GetComponent<TipsBoxManager>());
    engine::Application::SetTargetFrameRate(60);
    if (EventManager* events = EventManager::Instance.get().get())
        events->DailyRefresh.AddListener(this, &UIManager::DailyRefresh);
}

void UIManager::SetUIEventListener() {
    EventManager* events = EventManager::Instance.get().get();
    if (!events) {
        engine::Debug::LogWarning("UIManager: no EventManager; the hub hears nothing");
        return;
    }
    events->UISignOpenPage.AddListener(this, &UIManager::OpenSigePage);
    events->UIQuestPageClosed.AddListener(this, &UIManager::QuestPageClosed);
    events->UISignClosePage.AddListener(this, &UIManager::CloseSignPage);
    events->UIOpenActivityList.AddListener(this, &UIManager::OpenActivityList);
    events->UIOpenTLActivityPage.AddListener(this, &UIManager::OpenTLActivityPage);
    events->ShowQuestTipsEffect.AddListener(this, &UIManager::ShowQuestTipsEffect);
    events->HideQuestTipsEffect.AddListener(this, &UIManager::HideQuestTipsEffect);
    events->UIOpenShopPage.AddListener(this, &UIManager::OpenShopPage);
    // The quest button is bound here as well, after the early return above, so without an
    // EventManager its click is not connected either.
    if (MainUIButton* quest = QuestBtn.get())
        if (auto* button = quest->gameObject()->GetComponent<engine::Button>())
            button->onClick.AddListener(this, &UIManager::OnClickQuestBtn);
    events->UIClicked.AddListener(this, &UIManager::UIClicked);
    events->OpenNoADPage.AddListener(this, &UIManager::OpenNoADPage);
    events->OpenPurchasSuccessPage.AddListener(this, &UIManager::OpenPurchasSuccessPage);
    events->OpenLimitRewardPage.AddListener(this, &UIManager::OpenLimitRewardPage);
    events->ShowShopTipsEffect.AddListener(this, &UIManager::ShowMainShopUITipsEffect);
    events->OpenDiamondShopUIPage.AddListener(this, &UIManager::OpenDiamondShopUI);
    events->OpenDynamicAnnouncementPage.AddListener(this, &UIManager::OpenDynamicAnnouncementUI);
}

// ---------------------------------------------------------------- first frame

void UIManager::Start() {
    // Data may be null. The setup then continues with the name "Player", a hidden GM button and no
    // grace or ad-upgrade handling.
    GameData* data = GameData::Instance();
    StartMainMenuBeforeLayering();
    // The name field.
    if (engine::Transform* field = ChildOf(MainUI, "Panel/NameInputField"))
        if (auto* input = field->gameObject()->GetComponent<engine::InputField>())
            input->SetTextWithoutNotify(data && !data->PlayerName.empty() ? data->PlayerName : "Player");
    // The counters show the totals; the first roll starts from them.
    coinText = TextIn(CoinsUI, "Text");
    diamondText = TextIn(DiamondUI, "Text");
    if (data) {
        beforeCoins = data->coins;
        beforeDiamond = data->Diamond;
    }
    RefreshCoinText();
    RefreshDiamondText();
    ReadFlipTuning();
    // Layering: the hosts, the currency bar, the debug overlay, the fade mask, the touch mask last.
    engine::Transform* mask = transform()->Find("OverMask");
    overMask = engine::Ref<engine::GameObject>(mask ? mask->gameObject() : nullptr);
    // The order of this list is the drawing order from bottom to top: each entry in turn becomes
    // the last sibling, above those moved before it. The popup host therefore starts below the
    // diamond counter, which is why PopBoxManager lifts itself above it when shown on the main
    // page. A new overlay must be placed by the layer it should cover.
    engine::GameObject* layered[] = {PopBox ? PopBox->gameObject() : nullptr,
                                     tipsBox ? tipsBox->gameObject() : nullptr,
                                     CoinsUI.get(),
                                     DiamondUI.get(),
                                     debugInfo.get(),
                                     overMask.get(),
                                     touchMask ? touchMask->gameObject() : nullptr};
    for (engine::GameObject* go : layered)
        if (go) go->transform()->SetAsLastSibling();
    SetShown(MainUI, "Panel/RightBottom/GMBtn", data && data->IsOpenGM);
    if (!engine::Application::isEditor()) {
        const engine::Rect safe = engine::Screen::safeArea();
        ApplySafeArea(static_cast<float>(engine::Screen::height()), safe.height);
    }
    if (EventManager* events = EventManager::Instance.get().get())
        events->DiamondChanged.AddListener(this, &UIManager::RefreshShopIconSlider);
    StartMainMenu();
    // The new-player interstitial grace.
    if (data) {
        const GameConfig* config = GameConfig::instance.get().get();
        // A stored value wins over the configured one, even when it is 0, so a grace that has run
        // out does not begin again at the next start.
        data->newPlayerDiscountDuration = platform::PlayerPrefs::HasKey("newPlayerDiscountDuration")
                                              ? platform::PlayerPrefs::GetInt("newPlayerDiscountDuration")
                                              : (config ? config->新用户插屏广告播放优惠时长 : 0);
        if (data->newPlayerDiscountDuration > 0) InvokeRepeating("timer", 1.0f, 1.0f);
    }
    // What was paid for and not delivered before the app went, then the remove-ads button.
    // The ad upgrades' cooldown ends across a restart too; the offer waits out the start cooldown.
    if (data) {
        const GameConfig* tuning = GameConfig::instance.get().get();
        const int64_t now = world().clock().UnixSeconds();
        // Both conditions are needed: the cooldown must have passed and the allowed number must be
        // used up. The comparison is strict, so with a cooldown of 300 a gap of 300 s does not
        // reset the count and 301 s does. The reset comes before CheckUpgradeAD so that the check
        // runs on the new count.
        if (tuning && now - data->LastUpgradeByADTime > tuning->视频升级摩托CD &&
            data->AdUpgradeCount >= tuning->视频升级摩托次数)
            ResetAdUpgradeCount();
        CheckUpgradeAD();
        Invoke("SwitchStartCD", tuning ? tuning->UpgradeStartCD : 0.0f);
    }
    RefreshUpgradeState(0);
    RefreshLevleProgressState();
    // The upgrade buttons follow the coins and the offer for the hub's whole life.
    InvokeRepeating("TimingRefreshUpgradeBtn", 1.0f, 1.0f);
    InvokeRepeating("UpgradeBtnAnima", 0.0f, 2.0f);
    CheckBuySuitSkin();
    // The store's method is invoked by name 5 s later, and the guide is tested now, not when the
    // delay ends.
    if (IAPManager* store = IAPManager::instance.get().get())
        if (!IsCarportShopGuide()) store->Invoke("isShowNoAdUI", 5.0f);
    // Both switches count as on only at exactly 1, and a missing config hides both elements.
    const GameConfig* config = GameConfig::instance.get().get();
    SetShown(DiamondUI, "AddBtn", config && config->内购开关 == 1);
    if (engine::GameObject* pass = battlePassBtn.get())
        pass->SetActive(config && config->battlePass开关 == 1);
}

// Turns the height lost to the safe area into units of the 1334 reference height and moves the
// listed elements by it. It adds to their present positions, so a second call would move them
// again.
void UIManager::ApplySafeArea(float screenHeight, float safeHeight) {
    if (screenHeight <= 0.0f) return;
    // Half of the lost height is used for either end, wherever the loss lies. A screen of 2668
    // with a safe height of 2468 gives 1334 - 1234 = 100, halved to 50, and the margin makes it
    // 70. A full-height safe area gives 0 and returns before the margin is added, so nothing
    // moves.
    DangerousH = (kReferenceHeight - safeHeight * kReferenceHeight / screenHeight) * 0.5f;
    if (DangerousH <= 0.0f) return;
    DangerousH += kSafeAreaMargin;
    for (const SafeAreaShift& shift : kSafeAreaShifts) {
        engine::Transform* t = ChildOf(this->*shift.object, shift.path);
        if (!t) continue;
        engine::Vector3 p = t->localPosition();
        p.y += DangerousH * static_cast<float>(shift.direction);
        t->SetLocalPosition(p);
    }
}

void UIManager::OnApplicationFocus(bool focused) {
    if (!focused) return;
    engine::Button* button = DoubleCoinsBtn.get();
    // Gaining focus with the double-coins button still disabled schedules its recovery. The state
    // is tested now and not again when the delay ends.
    if (button && !button->interactable()) Invoke("RecoverContinueBtn", kRecoverContinueSeconds);
}

// ---------------------------------------------------------------- event and timer handlers

void UIManager::QuestPageClosed() {
    isQuestPageOpened = false;
    if (engine::GameObject* mask = overMask.get()) mask->SetActive(true);
}

void UIManager::DailyRefresh() {
    platform::PlayerPrefs::SetInt("FestivalsActivityPreheatDaily", 0);
    FestivalsActivityPreheatAuto();
}

// Ticks once a second from the InvokeRepeating in Start, which finds it by this name, so a rename
// must change the strings too. A grace of 3 goes to 2, 1 and 0 and cancels itself on the third
// tick.
void UIManager::timer() {
    GameData* data = GameData::Instance();
    if (!data) {
        CancelInvoke("timer");
        return;
    }
    data->newPlayerDiscountDuration -= 1;
    data->setNewPlayerDiscountDuration();
    if (data->newPlayerDiscountDuration <= 0) CancelInvoke("timer");
}

// ---------------------------------------------------------------- activities

namespace {
// Keeps the lookup below, which may run repeatedly, from filling the log: one error is written
// even if several ad stages lack an item.
engine::WorldStatic<bool> loggedItemlessAdStage(false);
}  // namespace

// Returns the first row in table order that is still to be done, or null when activity 1 is
// absent, fails the version check or is outside its time window, both ends of which are included.
// The pointer leads into GameData's own table, so it must not be kept across a reload of that
// table.
const FestivaIActivityEntity* UIManager::GetCurrentFestivaIActivity() const {
    GameData* data = GameData::Instance();
    if (!data) return nullptr;
    const ActivityEntity* festival = data->GetActivityById(1);
    if (!festival || !Utility::VersionCheck(festival->version)) return nullptr;
    const int64_t now = Utility::GetNowTime();
    if (now < festival->startTime || now > festival->endTime) return nullptr;

    auto owns = [&](int itemID) {
        return std::find(data->HaveSkinList.begin(), data->HaveSkinList.end(), itemID) !=
               data->HaveSkinList.end();
    };
    const std::vector<FestivaIActivityEntity>& rows = data->FestivaIActivity.Entities;
    // The other kinds of row lead elsewhere and stay up until that row's reward, the table's third
    // item, is owned.
    const bool thirdRewardOwned = rows.size() < 3 || owns(rows[2].itemId);
    for (const FestivaIActivityEntity& row : rows) {
        if (row.type != 0) continue;
        if (row.redirect == redirect::ad) {
            // An ad stage without a skin could never be won and would stay current for good.
            if (row.itemId <= 0) {
                if (!loggedItemlessAdStage.get()) {
                    engine::Debug::LogError("FestivaIActivity: the ad stage " + std::to_string(row.activityId) +
                                            " has no item; it is skipped");
                    loggedItemlessAdStage = true;
                }
                continue;
            }
            // Owning the skin completes an ad stage: with ad rows for items 11, 12 and 13 and only
            // 11 owned, the row for 12 is current.
            if (!owns(row.itemId)) return &row;
        } else if (!platform::PlayerPrefs::HasKey("FAGoTo" + std::to_string(row.itemId)) &&
                   !thirdRewardOwned) {
            return &row;
        }
    }
    return nullptr;
}

// Uses activity 3 for the version and time window but takes its row from the same table as the
// festival, where type 1 marks the preheat rows and type 0 the stages. Ownership plays no part.
const FestivaIActivityEntity* UIManager::GetCurrentFestivalsActivityPreheat() const {
    GameData* data = GameData::Instance();
    if (!data) return nullptr;
    const ActivityEntity* preheat = data->GetActivityById(3);
    if (!preheat || !Utility::VersionCheck(preheat->version)) return nullptr;
    const int64_t now = Utility::GetNowTime();
    if (now < preheat->startTime || now > preheat->endTime) return nullptr;
    for (const FestivaIActivityEntity& row : data->FestivaIActivity.Entities)
        if (row.type == 1) return &row;
    return nullptr;
}

// ---------------------------------------------------------------- tracking permission

void UIManager::IsOpenIDFAPage() {
    GameData* data = GameData::Instance();
    const GameConfig* config = GameConfig::instance.get().get();
    if (!data || !config) {
        engine::Debug::LogWarning("UIManager: the tracking pre-prompt check needs GameData and GameConfig");
        return;
    }
    // With the switch off, or up to level 2, isShowIDFAPage is set without any page being opened;
    // level 3 is the first that can go on.
    if (config->IDFA开关 == 0 || data->CurrentLevel <= 2) {
        isShowIDFAPage = true;
        return;
    }
    constexpr int64_t kSecondsADay = 86400;
    const int64_t now = Utility::GetNowTime();
    long long lastShown = 0;
    if (!engine::TryParseLong(data->IDFAPageLastShowTime, lastShown)) {
        engine::Debug::LogWarning("UIManager: IDFAPageLastShowTime '" + data->IDFAPageLastShowTime +
                                  "' is not a number; taken as never shown");
        // Zero makes the elapsed time the whole of `now`, so an unreadable time does not hold the
        // page back for a day.
        lastShown = 0;
    }
    // Counts up to 2 open the page when a full day has passed: last shown at 100000, it may return
    // at 186400 but not at 186399. At exactly 3 the permission is requested directly, with no wait
    // for the day. A higher count, or a nonzero isTrackingPermissions, leads to neither.
    if (data->IDFAPageShowTimes <= 2 && data->isTrackingPermissions == 0 && now - lastShown >= kSecondsADay) {
        OpenIDFAPage();
    } else if (data->IDFAPageShowTimes == 3 && data->isTrackingPermissions == 0) {
        data->setIDFAPageShowTimes();
        SDKTool::GetTrackingPermissions();
    }
}

// Goes through the popup queue, so the page waits its turn behind a popup already showing.
void UIManager::OpenIDFAPage() {
    if (EventManager* events = EventManager::Instance.get().get())
        events->UIOpenPopBox.Invoke(EnumPopBoxType::IDFA);
}

void UIManager::showSnapDeco() {
    if (snapDeco) snapDeco->SetActive(true);
}

void UIManager::hideSnapDeco() {
    if (snapDeco) snapDeco->SetActive(false);
}

}  // namespace zandrove
