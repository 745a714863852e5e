// The way back from a race to the main menu: one routine behind the black fade mask that reports
// the race, lets the pages that wait for the player (quest page, new-map page, trial offer) have
// their turn, resets the hub's race values, passes the interstitial gate, fades the menu in and
// runs the menu's offers. Each page signals its end through one of the hub's flags; the routine
// waits frame by frame on it.

#include <algorithm>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/core/ItemManager.h"
#include "game/core/MyExtensions.h"
#include "game/core/StoredState.h"
#include "game/core/Utility.h"
#include "game/garage_shop/offers/TryOffer.h"
#include "game/race/GameSysManager.h"
#include "game/race/CameraController.h"
#include "game/liveops/QuestManager.h"
#include "game/race/GameManager.h"
#include "game/race/LevelManager.h"
#include "game/race/PlayerController.h"
#include "game/rewards/LimitRewardBtn.h"
#include "game/rewards/ScreenCapture.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/main_menu/MainUIPage.h"
#include "game/screens/race_end/RaceSessionOf.h"
#include "game/services/FEventSDK.h"
#include "game/services/IAPManager.h"
#include "game/services/SDKTool.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

namespace {

constexpr float kFadeSeconds = 0.6f;
constexpr float kBeforeGateSeconds = 0.5f;
// The map that always has its new-map page, icon or not.
constexpr int kAlwaysNewMap = 9;

using race_end::Record;
using race_end::RepeatingTutorial;
using race_end::Session;

void Show(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
void ShowChild(engine::GameObject* root, const char* path, bool shown) {
    if (!root) return;
    if (engine::Transform* t = root->transform()->Find(path)) t->gameObject()->SetActive(shown);
}

engine::Image* MaskImage(engine::GameObject* mask) { return mask ? mask->GetComponent<engine::Image>() : nullptr; }

void SetAlpha(engine::Image* image, float alpha) {
    if (!image) return;
    engine::Color c = image->color();
    c.a = alpha;
    image->SetColor(c);
}

MainUIPage* MainPage(engine::GameObject* mainUI) { return mainUI ? mainUI->GetComponent<MainUIPage>() : nullptr; }

// The forced upgrade guide after a lost race: a finish out of the top three with speed and the
// level past 1, or a stuck-point death that did not end on the podium; once per player.
bool ForcedUpgradeGuideDue(const GameData* data, const CompetitionRecord* record, bool shopGuide) {
    const GameManager* session = Session();
    if (!data || !record || !session || RepeatingTutorial() || shopGuide ||
        platform::PlayerPrefs::HasKey("FunctionGuideForce"))
        return false;
    const bool lost = session->PlayerRank >= 4;
    return (data->CurrentSpeedLevel >= 2 && data->CurrentLevel >= 2 && lost && record->isCompleted) ||
           (record->isOnStuckPointDeath && (!record->isCompleted || lost));
}

// The first upgrade's guide: the first small level of the first map won, nothing upgraded yet.
bool FirstUpgradeGuideDue(const GameData* data, bool nextSmallLevel) {
    return data && data->CurrentStageLevel == 1 && data->CurrentMapWinCount == 1 && nextSmallLevel &&
           data->CurrentSpeedLevel == 1 && data->CurrentVelocityLevel == 1 && data->CurrentCoinBonusLevel == 1 &&
           !RepeatingTutorial();
}

// Registers a guide for the end of the main page's entrance (once, however often it is armed).
void ArmGuide(UIManager& hub, void (UIManager::*guide)(EnumViewType)) {
    EventManager* events = EventManager::Instance.get().get();
    if (!events) return;
    events->UIStartAnimationPlayCompleted.RemoveListener(&hub, guide);
    events->UIStartAnimationPlayCompleted.AddListener(&hub, guide);
}

}  // namespace

int UIManager::MapIconCount() { return static_cast<int>(engine::Resources::LoadAll("MapCircleIcon").size()); }

void UIManager::ReturnMainUI() {
    if (GameManager* session = Session()) session->StopReportFPS();
    StartCoroutine(ExcessiveInterface(ResultRewardsUI));
    ShowChild(MainUI.get(), "Panel", true);
    if (GameManager* session = Session()) session->checkAI();
    if (ScreenCapture* photo = ScreenCapture::Instance.get().get()) photo->closeFrame(0);
    for (const engine::Ref<engine::GameObject>& place : tranList)
        if (engine::GameObject* go = place.get()) {
            go->SetActive(false);
            world().DestroyImmediate(go);
        }
    tranList.clear();
}

bool UIManager::TryOpenQuestPage() {
    const QuestManager* quests = QuestManager::Instance.get().get();
    engine::GameObject* page = QuestPage.get();
    if (!quests || !quests->CanGetReward || !page) return false;
    Show(overMask.get(), false);
    page->SetActive(true);
    FEventSDK::LogLoadAdViewEvent("questPage");
    return true;
}

void UIManager::isShowLimitRewardPage() {
    GameData* data = GameData::Instance();
    const GameConfig* config = GameConfig::instance.get().get();
    // One gift at a time: a second button would outlive the popup that closes the first.
    if (!data || !config || LimitRewardBtn::instance.get()) return;
    if (!data->AlwaysPushLimitReward) {
        int64_t last = 0;
        const int64_t now = world().clock().LocalTicks();
        if (!StoredState::DecodeTicks(data->beforeLimitRewardTime, "beforeLimitRewardTime", last)) last = 0;
        // A stamp later than now (the clock was set back) counts as now, not as a wait until then.
        if (last > now) {
            data->beforeLimitRewardTime = StoredState::EncodeTicks(now);
            data->WriteStored("beforeLimitRewardTime");
            last = now;
        }
        const int64_t elapsed = (now - last) / 10'000'000;
        const int interval =
            data->isLowerPlayer == 1 ? config->低价值用户限时奖励出现间隔 : config->高价值用户限时奖励出现间隔;
        const GameSysManager* systems = GameSysManager::instance.get().get();
        if (elapsed < interval && data->isFirstPushLimitReward != 1) return;
        if (!systems || !systems->CheckOpenGameSys("LimitRewardUnlockLevel", GameStage::back)) return;
    }
    if (data->isFirstPushLimitReward == 1) {
        data->isFirstPushLimitReward = 0;
        platform::PlayerPrefs::SetInt("isFirstPushLimitReward", 0);
    }
    engine::GameObject* menu = MainUI.get();
    engine::Transform* place = menu ? menu->transform()->Find("Panel/UpgradeBg") : nullptr;
    if (place) engine::Instantiate(MainLimitRewardBtn, place);
}

void UIManager::isShowInterstitial(const std::string& main_scene, const std::string& sub_scene_) {
    interstitalEventName = main_scene;
    sub_scene = sub_scene_;
    const GameData* data = GameData::Instance();
    GameData* mutableData = GameData::Instance();
    const GameConfig* config = GameConfig::instance.get().get();
    const IAPManager* iap = IAPManager::instance.get().get();
    const bool vip = iap && iap->isVip;
    bool open = data && config && !RepeatingTutorial() && data->IsFirstResult != 1 && !vip &&
                data->isBuyNoAdDiscount == 0 && data->newPlayerDiscountDuration <= 0;
    if (open) {
        const int interval = data->isLowerPlayer == 1 ? config->低价值用户插屏广告播放间隔
                                                      : config->高价值用户插屏广告播放间隔;
        open = data->interstitalPlayInterval >= interval;
    }
    const CompetitionRecord* record = Record();
    const bool firstTutorial = record && record->current_type == "3";
    if (open && !firstTutorial) {
        SDKTool::showInterstitial();
        return;
    }
    if (open && firstTutorial) {
        mutableData->newPlayerDiscountDuration = config->新用户插屏广告播放优惠时长;
        mutableData->setNewPlayerDiscountDuration();
        if (!IsInvoking("timer")) InvokeRepeating("timer", 1.0f, 1.0f);
    }
    isInterstitialComplete = true;
}

void UIManager::InitData() {
    totalGet = currGet = turnCoins = coinsAdditions = 0.0f;
    turns = pickupCoins = keyAdditions = diamondCollect = killCount = 0;
    PassRewardCoins = 0;
    if (engine::GameObject* label = getTurnCoinUI.get()) world().Destroy(label);
    if (GameData* data = GameData::Instance()) {
        data->IsUseShield = data->IsShowRainbow = data->IsUseMagnet = data->IsUseOil = 0;
        if (data->IsStartUseN2O == 1) data->IsStartUseN2O = 0;
    }
    if (GameManager* session = Session()) session->useDoubleCoin = false;
    reviveCout = 0;
    resultHandled = false;
    isNextBigLevel = false;
    Show(GameUI.get(), false);
    Show(ReviveUI.get(), false);
    BtnDisabled(DoubleCoinsBtn.get(), true);
    if (engine::Button* back = ReturnMainBtn.get()) back->SetInteractable(true);
    ResetProgressMarkers();
    if (engine::Text* kills = KillsText.get()) kills->SetText("x0");
    ShowChild(ReviveUI.get(), "NOTHANKSBtn", true);
    currTweener1.Pause();
    currTweener2.Pause();
    if (PlayerController* player = PlayerController::instance.get().get(); player && player->playerAttackAnimator)
        player->playerAttackAnimator->Play("LayStand_ani");
    IsLoseTrySkin();
    isClickContiune = isTryClickContiune = isInterstitialComplete = isShowNoAdPage = false;
    isClearTry = true;
    RefreshCarportIconStatus();
}

// The HUD's two progress markers back at the bar's start, on the first marker's line.
void UIManager::ResetProgressMarkers() {
    const engine::RectTransform* bar = ProgressBar.get();
    engine::GameObject* first = FirstPos.get();
    if (!bar || !first) return;
    const float x = bar->transform()->localPosition().x;
    const float y = first->transform()->localPosition().y;
    for (engine::GameObject* marker : {first, MyPos.get()})
        if (marker) marker->transform()->SetLocalPosition(engine::Vector3(x, y, 0));
}

void UIManager::IsLoseTrySkin() {
    // A trial accepted for the next race survives this reset.
    if (!isClearTry) return;
    GameData* data = GameData::Instance();
    if (!data) return;
    if (isRewardLevel || data->isNoviceGuide != 0) {
        const bool early = data->CurrentStageLevel == 1 && data->CurrentMapWinCount >= 1 && data->CurrentMapWinCount <= 2;
        if (!early) return;
    }
    if (TryOffer::TakeOffTrials(*data) && data->isNoviceGuide == 0) TryOffer::CleanUp(false);
}

bool UIManager::IsTryOfferDue() {
    const GameSysManager* systems = GameSysManager::instance.get().get();
    GameData* data = GameData::Instance();
    GameManager* session = Session();
    if (!systems || !data || !systems->CheckOpenGameSys("SkinTryUnlockLevel", GameStage::back)) return false;
    if (data->IsFirstResult == 0) return true;
    // The skins the page's weighted draw can give: a weight, not owned, on sale.
    const ItemManager* items = ItemManager::instance.get().get();
    const bool candidate = std::any_of(data->TrySkin.Entities.begin(), data->TrySkin.Entities.end(), [&](const TrySkinEntity& row) {
        return row.weight > 0 && !MyExtensions::Contains(data->HaveSkinList, row.itemID) && items &&
               items->isActive(row.itemID);
    });
    return candidate && !isRewardLevel && data->BuySkinEDate < Utility::GetNowTime() && session &&
           session->IsShowTryRewardUI() && data->IsShowADBtn && !session->isReapeatTutorial;
}

engine::Routine UIManager::ExcessiveInterface(engine::Ref<engine::GameObject> obj) {
    // Step 0: the black fade.
    hideUserGuide02();
    engine::GameObject* mask = overMask.get();
    Show(mask, true);
    if (engine::Image* image = MaskImage(mask)) engine::Tweens::Fade(image, 1.0f, kFadeSeconds).SetTarget(this);
    co_await engine::WaitForSeconds(kFadeSeconds);

    // Step 1: behind the mask, the race is reported.
    if (GameManager* session = Session(); session && session->TutEnd) Show(session->TutEnd.get(), false);
    Show(GameUI.get(), false);
    Show(obj.get(), false);
    ToggleSubUI(true);
    GameData* data = GameData::Instance();
    if (data) FEventSDK::LogUserInfo("Level", data->CurrentLevel);
    CompetitionRecord* record = Record();
    const std::string type = record ? record->current_type : std::string();
    if (type != "3" && type != "4") LogMapInfo();
    LogMapInfoElemennt();
    LogLevelClearInfo();
    if (CameraController* camera = CameraController::instance.get().get()) camera->UseLobbyCam();
    isQuestPageOpened = TryOpenQuestPage();

    // Step 2: the quest page, then the new-map page when a new map was reached.
    co_await engine::WaitUntil([this] { return !isQuestPageOpened; });
    Show(CoinsUI.get(), true);
    Show(DiamondUI.get(), true);
    const LevelEntity* level = data ? data->GetCurrentLevelData() : nullptr;
    const int mapID = level ? level->mapID : 0;
    if (isNextBigLevel && (mapID <= MapIconCount() || mapID == kAlwaysNewMap)) {
        MakePage(UnlockSceneUIPrefab, "UnlockSceneUIPrefab");
        if (data) data->ShowStartTryItemCount = 0;
        // Step 3.
        co_await engine::WaitUntil([this] { return isClickContiune; });
    }

    // A, the trial step.
    if (data && record) {
        if (record->isCompleted && record->playerRank < 4)
            data->playerFailedTimes = 0;
        else if (data->isNoviceGuide == 0)
            data->playerFailedTimes += 1;
    }
    isShowStartTryItem = isTryBike = isSuitTryClickContiune = isShowDynamicAnnouncementPage = false;
    isShowIDFAPage = isHaveUpgradeGuide = false;
    if (IsTryOfferDue()) {
        isTryClickContiune = false;
        MakePage(TryRewardUIPrefab, "TryRewardUIPrefab");
        // Step 4: the offer is left.
        co_await engine::WaitUntil([this] { return isTryClickContiune; });
    }
    co_await engine::WaitForSeconds(kBeforeGateSeconds);

    // Step 5: the race values reset and the interstitial gate.
    InitData();
    SetAlpha(MaskImage(overMask.get()), 1.0f);
    isShowInterstitial("关卡返回主界面", "插屏广告播放");

    // Step 6: once the interstitial is over, the menu fades in.
    co_await engine::WaitUntil([this] { return isInterstitialComplete; });
    if (engine::Image* image = MaskImage(overMask.get())) {
        // Killed or completed, the fade hands the main page its entrance, so the page's lock
        // never stays behind.
        engine::Ref<engine::GameObject> mainUI = MainUI;
        auto opened = std::make_shared<bool>(false);
        auto open = [mainUI, opened] {
            if (*opened) return;
            *opened = true;
            if (MainUIPage* page = MainPage(mainUI.get())) page->OnPageCompletedOpened();
        };
        engine::Tweens::Fade(image, 0.0f, kFadeSeconds).SetEase(transitionEase).SetTarget(this).OnComplete(open).OnKill(open);
    }
    if (ForcedUpgradeGuideDue(data, record, IsCarportShopGuide())) {
        ArmGuide(*this, &UIManager::UpgradeGuide);
        isHaveUpgradeGuide = true;
    }
    if (GameManager* session = Session()) session->ResetGame();
    engine::Debug::LogWarning("ran");
    const bool tutorialDue = data && data->isNoviceGuide == 1;
    ShowChild(MainUI.get(), "StartBtn/Text", !tutorialDue);
    Show(MainUI.get(), true);
    if (MainUIPage* page = MainPage(MainUI.get())) page->ResetUIPosition();
    ShowChild(MainUI.get(), "Panel", true);
    if (data) data->isShowGameUI = true;
    isShowLimitRewardPage();
    AnimateMainUI();
    // A fresh round of the upgrade offer, and the buttons follow the coins again.
    ResetUpgradeADType();
    CheckUpgradeAD();
    InvokeTimingRefreshUpgradeBtnState();
    LevelManager* levels = LevelManager::instance.get().get();
    if (levels && levels->isRepeatGuide) {
        if (GameManager* session = Session()) session->RepeatTutorial();
        levels->isRepeatGuide = false;
    }
    co_await engine::WaitForSeconds(kFadeSeconds);

    // Step 7: the announcement, unless a guide takes the menu.
    if (FirstUpgradeGuideDue(data, isNextSmallLevel)) {
        isHaveUpgradeGuide = true;
        ArmGuide(*this, &UIManager::UpgradeGuide0);
    }
    Show(overMask.get(), false);
    if (!IsCarportShopGuide() && !isHaveUpgradeGuide) {
        OpenDynamicAnnouncementUI();
        // Step 8: after the announcement, the no-ads offer, once in the player's life.
        co_await engine::WaitUntil([this] { return isShowDynamicAnnouncementPage; });
        const IAPManager* iap = IAPManager::instance.get().get();
        if (data && data->interstitalShowTimes > 2 && data->isShowNoADPage == 0 && iap && iap->isOpenPurchasing &&
            !RepeatingTutorial()) {
            data->isShowNoADPage = 1;
            platform::PlayerPrefs::SetInt("isShowNoADPage", 1);
            OpenNoADPage();
            // Step 9.
            co_await engine::WaitUntil([this] { return isShowNoAdPage; });
        }
    }

    // C, the end.
    ReturnEnd();
}

void UIManager::ReturnEnd() {
    GameData* data = GameData::Instance();
    const GameConfig* config = GameConfig::instance.get().get();
    if (data && config)
        engine::Debug::Log("-----OnFestivaIActivityPush " + std::to_string(data->FAAutoShow) + " " +
                           (platform::PlayerPrefs::HasKey("FestivaIActivityFlag") ? "False" : "True") + " " +
                           std::to_string(config->FestivaIActivitySW) + " " +
                           std::to_string(data->CurrentMapWinCount) + " " + (isNextSmallLevel ? "True" : "False"));
    FestivalPushAfterSecondWin();
    if (data && data->CurrentLevel == 5 && isNextSmallLevel && !RepeatingTutorial()) FestivalsActivityPreheatAuto();
    if (data && data->isNoviceGuide != 1) RefreshMainUI();
    EventManager* events = EventManager::Instance.get().get();
    if (events && isRewardLevel && isNextSmallLevel) events->CompleteOneSTwoLevel.Invoke();
    if (GameManager* session = Session()) session->IsMainPageOpened = true;
    if (events) events->UIReturnMainCheckTLAPop.Invoke();
}

// The festival is pushed once, after the second win on the first map.
void UIManager::FestivalPushAfterSecondWin() {
    GameData* data = GameData::Instance();
    const GameConfig* config = GameConfig::instance.get().get();
    if (!data || !config || data->FAAutoShow != 1 || platform::PlayerPrefs::HasKey("FestivaIActivityFlag") ||
        !config->FestivaIActivitySW || data->CurrentStageLevel != 1 || data->CurrentMapWinCount != 2 ||
        !isNextSmallLevel || RepeatingTutorial())
        return;
    OnFestivaIActivityPush();
    platform::PlayerPrefs::SetInt("FestivaIActivityFlag", 1);
    if (MainUIPage* page = MainPage(MainUI.get()))
        if (engine::GameObject* entrance = page->m_ActivityBtn.get()) entrance->SetActive(true);
}

}  // namespace zandrove
