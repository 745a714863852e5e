// The hub's share of the main menu: the first frame's menu steps, the automatic pushes of a
// launch, the menu refresh, the entrance of the hub's own elements, the sign-in day and the two
// timed entrances with their countdowns.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/core/Utility.h"
#include "game/race/CameraController.h"
#include "game/liveops/BattlePassProcess.h"
#include "game/liveops/FestivaIActivityUI.h"
#include "game/liveops/FestivalsActivityPreheatUI.h"
#include "game/liveops/QuestManager.h"
#include "game/liveops/SignManager.h"
#include "game/race/GameManager.h"
#include "game/race/GameSysManager.h"
#include "game/race/PlayerController.h"
#include "game/screens/hub/UIManager.h"
#include "game/liveops/SuitActivityUI.h"
#include "game/screens/main_menu/MainUIButton.h"
#include "game/screens/main_menu/MainMenuQueries.h"
#include "game/screens/main_menu/MainUIPage.h"
#include "game/services/FEventSDK.h"
#include "game/services/MorvaneSDK.h"
#include "game/settings_tools/DebugConfig.h"
#include "platform/image/ImageCodec.h"
#include "platform/net/HttpService.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

using MainMenuQueries::MenuShown;
using MainMenuQueries::Owns;

namespace {

// Shared by the shop and bike light effects and by AnimateUpgradePanel, so a change here retimes
// all three.
constexpr float kMaskLightRate = 5.0f;
constexpr float kBadgeShift = 500.0f;
constexpr float kBottomRightShift = 170.0f;
constexpr float kEntranceSeconds = 0.6f;
constexpr float kUpgradeShift = 90.0f;
constexpr float kUpgradeSeconds = 0.5f;

// `path` lists child names below MainUI, parted by slashes. The result is null when the menu or
// the child is gone, which the helpers below accept.
engine::Transform* MenuChild(const UIManager& hub, const char* path) {
    engine::GameObject* menu = hub.MainUI.get();
    return menu ? menu->transform()->Find(path) : nullptr;
}

void SetActive(engine::Transform* t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get()) g->SetActive(on);
}

// Shift an element by `offset` and move it back to where it was.
void AnimateEl(engine::Transform* element, const engine::Vector3& offset, float seconds) {
    if (!element) return;
    // The current position is taken as the resting place, so the element must not be in the middle
    // of a move when this is called.
    const engine::Vector3 rest = element->localPosition();
    element->SetLocalPosition(rest + offset);
    engine::Tweens::LocalMove(element, rest, seconds);
}

// What the skin-discount push stores for today.
std::string DActiveTodayFlagText() { return "DActiveTodayFlag" + engine::Time::clock().Today().ToString(); }

// Without game data no tutorial is due.
bool TutorialDue() {
    const GameData* data = GameData::Instance();
    return data && data->isNoviceGuide == 1;
}

void SetCountdownText(const UIManager& hub, const char* path, int64_t left) {
    if (engine::Transform* t = MenuChild(hub, path))
        if (auto* text = t->gameObject()->GetComponent<engine::Text>())
            text->SetText(UIManager::HoursMinutesSeconds(left));
}

}  // namespace

// ---------------------------------------------------------------- first frame

void UIManager::StartMainMenuBeforeLayering() {
    // In the tutorial the currencies and the panel are hidden and only the start button stays,
    // under the overlay and the tutorial camera. Otherwise the lobby camera is chosen and the
    // panel is left alone.
    CameraController* camera = CameraController::instance.get().get();
    const bool tutorial = TutorialDue();
    if (tutorial) {
        doneStageZero = false;
        SetActive(CoinsUI, false);
        SetActive(DiamondUI, false);
        SetActive(MenuChild(*this, "Panel"), false);
        SetActive(MenuChild(*this, "StartBtn"), true);
        ShowTutorialOverlay();
        if (camera) camera->UseTutCam();
        Utility::ClearPhotos();
        if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get()) sdk->initDcData("user_guid", "1", "1");
    } else if (camera) {
        camera->UseLobbyCam();
    }
    engine::Transform* startText = MenuChild(*this, "StartBtn/Text");
    // The caption is hidden for the tutorial, but its pulse is started either way.
    SetActive(startText, !tutorial);
    if (startText) UILoopScale(startText, 0.0f);

    if (const GameData* data = GameData::Instance()) {
        // A missing row leaves the field at its earlier value. The cast drops the fraction, so a
        // row value of 20.9 gives 20.
        if (const BasicsEntity* row = data->GetBasicsByKey("转圈金币"))
            zq = static_cast<int>(row->value);
        if (const BasicsEntity* row = data->GetBasicsByKey("转圈金币加成"))
            jc = row->value;
    }
    shop_tips_circleEffect();
    sign_icon_tips_circleEffect();
    InvokeRepeating("shop_tipsEffect", frequency * 5.0f, frequency * 5.0f);
    InvokeRepeating("sign_icon_tipsEffect", frequency * 5.0f, frequency * 5.0f);
    InvokeRepeating("Shop_mask_lightEffect", 0.0f, kMaskLightRate);
    InvokeRepeating("Bike_mask_lightEffect", 0.0f, kMaskLightRate);
    // Startup time comes in seconds and is reported as whole milliseconds: 3.2504 s is sent as
    // "3250".
    const double loadMs = engine::Time::realtimeSinceStartup() * 1000.0;
    FEventSDK::LogEvent("ConfigLoadTime", "time",
                        std::to_string(static_cast<int64_t>(std::nearbyint(loadMs))));
}

// Popups are decided before RefreshMainUI arms the guides, so the announcement step asks
// IsCarportShopGuide itself whether a guide is due.
void UIManager::StartMainMenu() {
    const bool tutorial = TutorialDue();
    RefreshCarportIconStatus();
    RefreshSignIconStatus();
    if (!tutorial && !IsCarportShopGuide()) OpenDynamicAnnouncementUI();
    AnimateMainUI();
    OpenSuitActivityEntrance();
    if (const GameData* data = GameData::Instance()) {
        engine::Debug::Log("GameData.Instance.CurrentStageLevel " + std::to_string(data->CurrentStageLevel));
        engine::Debug::Log("GameData.Instance.CurrentMapWinCount " + std::to_string(data->CurrentMapWinCount));
    }
    AutoPushes();
    const GameData* data = GameData::Instance();
    const GameConfig* config = GameConfig::instance.get().get();
    if (data && config) {
        const int64_t now = Utility::GetNowTime();
        // One of three conditions is enough: small boxes in hand while their refresh time is above
        // zero, a big box whose refresh moment has come, or enough diamonds for a big box draw.
        // This block only raises the flag and does not clear it.
        if ((config->小宝箱CD刷新时间 > 0 && data->AmethystBoxCount > 0) ||
            (config->大宝箱CD刷新时间 > 0 && now >= data->GoldBoxRefreshEDate) ||
            data->Diamond >= config->大宝箱抽奖钻石数)
            platform::PlayerPrefs::SetInt("IsRedTipsFlag", 1);
    }
    RefreshMainUI();
    if (!platform::PlayerPrefs::HasKey("isDeleteAll")) MakePage(AnnouncementUIPrefab, "AnnouncementUIPrefab");
    if (config) engine::Debug::Log("GameConfig.instance.插屏动画开关: " + std::to_string(config->插屏动画开关));
}

// Offers at most one kind of push per call, in the order festival, discount, sign-in, then the
// general check. `pushed` carries the outcome down the chain, while the entrance buttons are shown
// regardless of it.
void UIManager::AutoPushes() {
    GameData* data = GameData::Instance();
    if (!data) return;
    // The flag is kept in PlayerPrefs, so later launches pass even if the counters drop again. On
    // stage level 1 it takes three wins on the map; two are not enough.
    if (data->CurrentStageLevel > 1 || data->CurrentMapWinCount > 2)
        platform::PlayerPrefs::SetInt("FestivaIActivityFlag", 1);
    // Read after the write above, so the launch that first qualifies already counts.
    const bool flag = platform::PlayerPrefs::HasKey("FestivaIActivityFlag");
    // OnFestivaIActivityPush opens a page as a side effect, so it has to stay last in this
    // condition.
    const bool festival = flag && data->FAAutoShow == 1 && OnFestivaIActivityPush();
    // The entrance button depends on a running festival, not on whether its page was pushed just
    // now.
    if (flag && GetCurrentFestivaIActivity())
        if (engine::GameObject* menu = MainUI.get())
            if (MainUIPage* page = menu->GetComponent<MainUIPage>())
                if (engine::GameObject* entrance = page->m_ActivityBtn.get()) entrance->SetActive(true);
    bool pushed = festival;
    // An empty flag skips both the discount entrance and its push. Otherwise the entrance is
    // shown, and the page is pushed only if the stored text is not today's.
    if (!data->DActiveTodayFlag.empty()) {
        OnShowDesenoDiscount();
        if (!festival && data->DActiveTodayFlag != DActiveTodayFlagText()) pushed = OnDiscountActivePush(true);
    }
    if (!pushed && IsCanSign() && !IsSignPoped() && data->CurrentLevel >= 2) {
        // Not forced onto the quests: the popup's first frame then offers the sign-in and stamps
        // the offer, so the push comes once a game day instead of at every return to the menu.
        if (!IsCarportShopGuide() && !_isFailedForce) RaisePopBox(EnumPopBoxType::quest);
        // Set even when a guide held the popup back, so the general check below does not step in
        // for it.
        pushed = true;
    }
    if (!pushed && !TutorialDue() && !IsCarportShopGuide()) CheckMainUIAutoPopBox();
}

// The quests get the first chance to pop, then the listeners of the return event.
void UIManager::CheckMainUIAutoPopBox() {
    if (QuestManager* quests = QuestManager::Instance.get().get()) quests->CheckIfAutoPop();
    if (EventManager* events = EventManager::Instance.get().get()) events->UIReturnMainCheckTLAPop.Invoke();
}

// Can be called repeatedly: it sets visibility from the current data and rearms the entrance
// guides instead of adding to them.
void UIManager::RefreshMainUI() {
    RefreshShopRedStatus();
    RefreshBattlePassRedStatus();
    GameData* data = GameData::Instance();
    EventManager* events = EventManager::Instance.get().get();
    const GameSysManager* systems = GameSysManager::instance.get().get();
    // Counts a feature as locked while GameSysManager does not exist.
    auto unlocked = [&](const char* feature) {
        return systems && systems->CheckOpenGameSys(feature, GameStage::start);
    };
    if (data && events) {
        // Armed at most once, however often the menu is refreshed before its entrance ends.
        events->UIStartAnimationPlayCompleted.RemoveListener(this, &UIManager::ShopGuide);
        events->UIStartAnimationPlayCompleted.RemoveListener(this, &UIManager::CarportGuide);
        // The shop guide takes precedence, so the two are never armed together. Its end moment is
        // exclusive: at exactly BuySkinEDate the carport condition is tried instead.
        if (data->IsFirstResult == 1 && Utility::GetNowTime() < data->BuySkinEDate)
            events->UIStartAnimationPlayCompleted.AddListener(this, &UIManager::ShopGuide);
        else if (!platform::PlayerPrefs::HasKey("IsCarportGuide") && unlocked("CarportUnlockLevel"))
            events->UIStartAnimationPlayCompleted.AddListener(this, &UIManager::CarportGuide);
    }
    // isUnlockFunction opens both buttons outright. Without it the shop needs a stored
    // IsFistTryActivate key as well as its level, and the carport only its level.
    const bool functions = data && data->isUnlockFunction;
    if (MainUIButton* shop = ShopBtn.get())
        shop->gameObject()->SetActive(functions || (platform::PlayerPrefs::HasKey("IsFistTryActivate") &&
                                                    unlocked("SkinTryUnlockLevel")));
    SetActive(MenuChild(*this, "Panel/Bottom/CarportBtn"), functions || unlocked("CarportUnlockLevel"));
    MorvaneSDK* sdk = MorvaneSDK::Instance.get().get();
    // Only exposure reports follow, so neither the tutorial nor an absent SDK affects the buttons
    // set above.
    if (TutorialDue() || !sdk) return;
    if (IsCanSign()) sdk->SceneExpose("主界面-签到", "主界面");
    sdk->SceneExpose("主界面-任务", "主界面");
    if (ADExposure_Main_Item()) sdk->SceneExpose("主界面-车库", "主界面");
    if (ADExposure_Main_Shop()) sdk->SceneExpose("主界面-商城", "主界面");
}

void UIManager::AnimateMainUI() {
    const GameManager* session = GameManager::instance.get().get();
    // The badge is switched on or off first, then slid in from 500 units above its place.
    SetActive(DoubleCoinUI, session && session->useDoubleCoin);
    if (engine::GameObject* badge = DoubleCoinUI.get())
        AnimateEl(badge->transform(), engine::Vector3(0, kBadgeShift, 0), kEntranceSeconds);
    AnimateEl(MenuChild(*this, "Panel/BottomRight"), engine::Vector3(kBottomRightShift, 0, 0), kEntranceSeconds);
    if (engine::GameObject* panel = UpgradePanel.get()) {
        engine::Transform* t = panel->transform();
        // Only y is remembered: x and z are set to 0 and stay there, as the tween moves y alone. A
        // panel at y 200 starts at 110 and rises to 200 in half a second.
        const float y = t->localPosition().y;
        t->SetLocalPosition(engine::Vector3(0, y - kUpgradeShift, 0));
        engine::Tweens::LocalMoveY(t, y, kUpgradeSeconds);
    }
    // Cancelled first so that a second entrance does not leave two repeating calls. The first run
    // comes after 0.6 s, when the half-second rise of the panel is over.
    CancelInvoke("AnimateUpgradePanel");
    InvokeRepeating("AnimateUpgradePanel", kEntranceSeconds, kMaskLightRate);
}

// ---------------------------------------------------------------- the sign-in day


// The sign-in page's own day rule, so the menu, its push and the page always agree.
bool UIManager::IsCanSign() const {
    // The debug switch is tested before the data, so it allows signing even when there is no
    // GameData.
    const DebugConfig* debug = DebugConfig::instance.get().get();
    if (debug && debug->无限签到) return true;
    GameData* data = GameData::Instance();
    return data && SignManager::DayRule(data->LastSignTimeTicks);
}

// The day rule is applied to the time of the last offer, not the last sign-in: while it does not
// yet allow a new day, the offer counts as made. AutoPushes then skips the quest popup.
bool UIManager::IsSignPoped() const {
    GameData* data = GameData::Instance();
    return data && !SignManager::DayRule(data->LastSignPopTimeTicks);
}

// ---------------------------------------------------------------- pushes and entrances

bool UIManager::OnFestivaIActivityPush() {
    // Returns true only if a page was really made, since AutoPushes drops the other pushes on
    // true. The row is handed over after MakePage, when the component exists.
    const FestivaIActivityEntity* row = GetCurrentFestivaIActivity();
    if (!row) return false;
    engine::GameObject* page = MakePage(FestivaIActivityUIPrefab, "FestivaIActivityUIPrefab");
    if (!page) return false;
    if (auto* festival = page->GetComponent<FestivaIActivityUI>()) festival->fa = *row;
    return true;
}

// `isAuto` marks a push by the menu itself; only that one uses up the day's push.
bool UIManager::OnDiscountActivePush(bool isAuto) {
    GameData* data = GameData::Instance();
    const GameConfig* config = GameConfig::instance.get().get();
    if (!data || !config) return false;
    // The end moment is exclusive, and owning the skin of discount_Id1 closes the offer early.
    if (Utility::GetNowTime() >= data->DiscountActivityEDate || Owns(*data, config->discount_Id1)) return false;
    const ActivityEntity* row = data->GetActivityById(2);
    if (!row || !Utility::VersionCheck(row->version)) return false;
    if (!MakePage(SkinDiscountUIPrefab, "SkinDiscountUIPrefab")) return false;
    // Stamped only once the page exists, so a push that failed can be tried again the same day.
    // The text goes to GameData for this session and to PlayerPrefs for later ones.
    if (isAuto) {
        data->DActiveTodayFlag = DActiveTodayFlagText();
        platform::PlayerPrefs::SetString("DActiveTodayFlag", data->DActiveTodayFlag);
    }
    return true;
}

void UIManager::OnShowDesenoDiscount() {
    engine::Transform* entrance = MenuChild(*this, "Panel/DesenoDiscount");
    const GameData* data = GameData::Instance();
    // An active entrance already has its countdown running; going on would start a second
    // repeating call.
    if (!entrance || entrance->gameObject()->activeSelf() || !data) return;
    if (Utility::GetNowTime() >= data->DiscountActivityEDate) return;
    InvokeRepeating("ActivityCountdown", 0.0f, 1.0f);
    entrance->gameObject()->SetActive(true);
}

void UIManager::ActivityCountdown() {
    // Ticks are skipped while the menu is hidden. The time left is worked out from the clock, not
    // counted down, so the first tick after a return is right again.
    if (!MenuShown(*this)) return;
    const GameData* data = GameData::Instance();
    const GameConfig* config = GameConfig::instance.get().get();
    if (!data || !config) return;
    const int64_t left = data->DiscountActivityEDate - Utility::GetNowTime();
    SetCountdownText(*this, "Panel/DesenoDiscount/DesenoText", left);
    // Runs after the text was set, so an expired offer reads 00:00:00 before it goes. The repeat
    // is cancelled along with the entrance it serves, and buying the skin ends both early.
    if (left <= 0 || Owns(*data, config->discount_Id1)) {
        CancelInvoke("ActivityCountdown");
        if (engine::Transform* entrance = MenuChild(*this, "Panel/DesenoDiscount"))
            world().Destroy(entrance->gameObject());
    }
}

void UIManager::FlyQuestTrophy() {
    const PlayerController* player = PlayerController::instance.get().get();
    const engine::Camera* eye = engine::Camera::main();
    auto* rect = dynamic_cast<engine::RectTransform*>(transform());
    engine::Vector2 local;
    // Without the effect on screen there is no place to fly from; the bar still catches up.
    if (player && player->LevelUpPS && eye && rect) {
        // The effect's world position goes to screen pixels, then into the hub's own rectangle,
        // and back to a world point on the hub's plane, where the trophy starts.
        const engine::Vector3 screen = eye->WorldToScreenPoint(player->LevelUpPS->transform()->position());
        if (rect->ScreenPointToLocal(engine::Vector2(screen.x, screen.y), local))
            CreateTrophyEffect(transform()->TransformPoint(engine::Vector3(local.x, local.y, 0.0f)),
                               battlePassProcess.get());
    }
    // The bar is refreshed 1.3 s later whether or not a trophy flies.
    if (engine::Transform* bar = battlePassProcess.get())
        if (auto* process = bar->gameObject()->GetComponent<BattlePassProcess>()) process->Invoke("RefreshUI", 1.3f);
}

// True means there is nothing left to offer, so missing data and an empty table also give true.
// With three rows and two owned skins, the unowned row makes it false.
bool UIManager::IsHavaSuitSkin() const {
    const GameData* data = GameData::Instance();
    if (!data) return true;
    for (const SuitActivityEntity& row : data->SuitActivity.Entities)
        if (!Owns(*data, row.itemId)) return false;
    return true;
}

void UIManager::OpenSuitActivityEntrance() {
    engine::Transform* entrance = MenuChild(*this, "Panel/RightBottom/DesenoSuit");
    GameData* data = GameData::Instance();
    if (!entrance || !data) return;
    // The offer's window opens the first time a player past the tutorial reaches the menu without
    // the whole suit, and never again.
    if (!TutorialDue() && !IsHavaSuitSkin()) SuitActivityUI::StartWindowOnce(*data);
    // Checked after StartWindowOnce, so a window opened on this very visit is judged by its new
    // end. The entrance is only hidden here, while the countdown destroys it.
    if (IsHavaSuitSkin() || Utility::GetNowTime() >= data->SuiActivityEDate) {
        entrance->gameObject()->SetActive(false);
        return;
    }
    // An entrance already active has its countdown running, so this return prevents a second one.
    if (entrance->gameObject()->activeSelf()) return;
    // Set for as long as the countdown runs; SuitActivityCountdown clears it when the offer ends.
    data->isSAEDCountdown = true;
    InvokeRepeating("SuitActivityCountdown", 0.0f, 1.0f);
    entrance->gameObject()->SetActive(true);
}

void UIManager::SuitActivityCountdown() {
    if (!MenuShown(*this)) return;
    GameData* data = GameData::Instance();
    if (!data) return;
    const int64_t left = data->SuiActivityEDate - Utility::GetNowTime();
    SetCountdownText(*this, "Panel/RightBottom/DesenoSuit/DesenoText", left);
    // Owning the whole suit ends the offer just as running out of time does. The flag is cleared
    // together with the repeat, so the two stay in step.
    if (left <= 0 || IsHavaSuitSkin()) {
        CancelInvoke("SuitActivityCountdown");
        data->isSAEDCountdown = false;
        if (engine::Transform* entrance = MenuChild(*this, "Panel/RightBottom/DesenoSuit"))
            world().Destroy(entrance->gameObject());
    }
}

// Pushes only at level 5, without a stored subscription, and with the daily key present and equal
// to 0. A missing daily key does not count as 0.
void UIManager::FestivalsActivityPreheatAuto() {
    const GameData* data = GameData::Instance();
    if (!data || data->CurrentLevel != 5 || platform::PlayerPrefs::HasKey("FestivalsActivityPreheatSubscribe")) return;
    if (!platform::PlayerPrefs::HasKey("FestivalsActivityPreheatDaily") ||
        platform::PlayerPrefs::GetInt("FestivalsActivityPreheatDaily") != 0)
        return;
    OnFestivalsActivityPreheatPush();
}

void UIManager::OnFestivalsActivityPreheatPush() {
    if (const FestivaIActivityEntity* row = GetCurrentFestivalsActivityPreheat()) StartCoroutine(GetUrlSpritePreheat(*row));
}

// The row is taken by value because the coroutine outlives the call that started it; a reference
// would depend on the table staying unchanged during the download.
engine::Routine UIManager::GetUrlSpritePreheat(FestivaIActivityEntity row) {
    if (isRequestingreheat) co_await engine::NextFrame();
    const std::string prefix = FestivaIActivityUI::PicturePrefix();
    const std::optional<std::string> url = FestivaIActivityUI::PictureUrl(row.url);
    // A name that PictureUrl turns down ends the routine before any request is made or the busy
    // flag is set.
    if (!url) {
        engine::Debug::LogError("活动图片加载 异常" + prefix + row.url + " (not a plain file name)");
        co_return;
    }
    isRequestingreheat = true;
    // The body size is capped because the picture comes from outside the program.
    auto request = platform::HttpService::Get(*url, platform::HttpOptions{.maxBodyBytes = platform::HttpBodyLimits::kPicture});
    co_await engine::WaitFor(request);
    // A failed download shows no page; the next opening may try again at once.
    isRequestingreheat = false;
    if (request->isNetworkError() || request->isHttpError()) {
        engine::Debug::LogWarning("UIManager: the preheat picture " + prefix + row.url + " did not load: " + request->error());
        co_return;
    }
    // A completed download can still hold bytes that are no picture, so decoding is checked apart
    // from the network result.
    platform::ImageResult picture = request->texture();
    if (!picture) {
        engine::Debug::LogWarning("UIManager: the preheat picture " + row.url + " does not decode: " + picture.error);
        co_return;
    }
    co_await engine::WaitForSeconds(0.01f);
    // The page is made only now, with the decoded picture at hand, so none of the failures above
    // leaves an empty page open.
    engine::GameObject* page = MakePage(FestivalsActivityPreheatUIPrefab, "FestivalsActivityPreheatUIPrefab");
    if (!page) co_return;
    if (auto* preheat = page->GetComponent<FestivalsActivityPreheatUI>()) {
        // The sprite takes its size from the decoded picture, not from the row.
        preheat->BgSprite = engine::Sprite::Make(row.url, picture.value.width, picture.value.height);
        preheat->fa = row;
    }
}

// ---------------------------------------------------------------- countdown texts

namespace {
// Pads to at least two digits and never cuts: 5 gives "05", 100 stays "100". Both callers clamp
// negatives first.
std::string TwoDigits(int64_t v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}
}  // namespace

// Hours are not wrapped into days: 3725 gives 01:02:05 and 360000 gives 100:00:00. Negative input
// reads 00:00:00.
std::string UIManager::HoursMinutesSeconds(int64_t seconds) {
    const int64_t s = std::max<int64_t>(seconds, 0);
    return TwoDigits(s / 3600) + ":" + TwoDigits(s / 60 % 60) + ":" + TwoDigits(s % 60);
}

// Whole hours are dropped, so 3725 gives 02:05; it suits spans below one hour.
std::string UIManager::MinutesSeconds(int64_t seconds) {
    const int64_t s = std::max<int64_t>(seconds, 0);
    return TwoDigits(s / 60 % 60) + ":" + TwoDigits(s % 60);
}

}  // namespace zandrove
