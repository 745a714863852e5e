#pragma once
// The screen hub of the main scene: one component on the main canvas under which every page is
// created. It owns the page templates, the main menu, the currency bar (coins and diamonds), the
// popup host, the tips-box host, the fade mask and the touch mask.
//
// Contract:
//  - One hub per main scene, set in `m_Instance` when it wakes; it is never destroyed while the
//    scene lives and the listeners it adds die with it (they are owned by the hub).
//  - Awake: the debug overlay (test builds), the hub's listeners, the two hosts (each hides
//    itself), 60 frames a second, the daily refresh.
//  - Start (the first frame): the main menu's set-up; here the name field, the counters, the
//    layering of the hub's children (hosts, currency bar, debug overlay, fade mask, touch mask last)
//    and the safe-area shift. Pages created afterwards go on top of all that.
//  - Money moves only through UpdateCoinsUI / UpdateDiamondUI (the wallet rule); the displays
//    roll from the number they show to the new total.
//
// The class is shared by the screens' Parts; each block below is one concern, and its operations
// live in the .cpp of that concern (hub/, race/, main_menu/ ...).

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AudioClip.h"
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldStatic.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/time/DateTime.h"
#include "engine/tween/Ease.h"
#include "engine/core/Event.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Sprite.h"
#include "game/types/EnumViewType.h"
#include "game/core/tables/LiveOpsTables.h"
#include "game/services/SubscribeCallBackPageType.h"
#include "game/types/ActivityShowInfo.h"
#include "game/types/EnumPopBoxType.h"
#include "game/types/EnumUpgradeType.h"
#include "game/types/UIClickType.h"
#include "game/types/EnumRedPointTipsType.h"

namespace engine {
class Button;
class Image;
class CanvasGroup;
class RectTransform;
class GameObject;
class InputField;
class Text;
}  // namespace engine

namespace zandrove {

class MainUIButton;
class PopBoxManager;
class SpeedEnergy;
class SubscribeCallBackUI;
class CoinSiteUI;
class TipsBoxManager;
class UITouchMask;
class UIRevivePopbox;
class UIStartUseItemList;
class SkipComponent;
class HudPopups;
class PopupPool;
class GameData;
struct ItemEntity;

class UIManager : public engine::Behaviour {
  public:
    static inline engine::WorldStatic<engine::Ref<UIManager>> m_Instance;
    static UIManager* Instance() { return m_Instance.get().get(); }

    // ================================================================ hub: values set at construction
    float frequency = 0.8f;
    float UIEffectInterval = 0.3f;
    bool startTry = true;
    float GameUIShowTime = 0.5f;
    int maxWinCount = 5;
    float recoverCameraBeforeHideStartItemItem = 2.0f;
    bool isInStartCD = true;
    bool isCanShowADInThisRound = true;
    float eTime = 1.0f;
    engine::Ease transitionEase = engine::Ease::InExpo;
    float normalPitch = 1.0f;
    float pitchIncre = 0.2f;
    bool isClearTry = true;
    std::vector<std::string> QuestAndSignList;

    // ================================================================ hub: sprite lists (set with the scene)
    // 0 button on, 1 button off, 2 coin icon on, 3 coin icon off.
    std::vector<engine::SpritePtr> BtnStateSprite;
    std::vector<engine::SpritePtr> SkilSprite;
    std::vector<engine::SpritePtr> ItemQualityBg;
    // Award backgrounds by item quality (entry 3 for props and boxes).
    std::vector<engine::SpritePtr> SkinAwardQualityBg;
    // [gold, diamond, gold, diamond]: readers take either pair.
    std::vector<engine::SpritePtr> CommonSprite;
    // Closed supply boxes of types 1..3 at 0..2, the open ones at 3..5.
    std::vector<engine::SpritePtr> BoxSprites;

    // ================================================================ hub: page templates (set with the
    // scene)
    engine::Template PopBoxPrefab;
    engine::Template TipsBoxPrefab;
    engine::Template MessagePanelPrefab;
    engine::Template DebugInfoPrefab;
    engine::Template GMUIPrefab;
    engine::Template OpenBoxPrefab;
    // The limited-time gift's button on the main menu.
    engine::Template MainLimitRewardBtn;
    // Pages of later screens; a command whose template is still empty logs a warning.
    engine::Template ShopUIPrefab;
    engine::Template CarportUIPrefab;
    engine::Template SuitActivityUIPrefab;
    engine::Template VIPWelfareUIPrefab;
    engine::Template BattlePassUIPref;
    engine::Template UIStaminaEffectPrefab;

    // ================================================================ hub: scene objects
    engine::Ref<engine::GameObject> MainUI;
    engine::Ref<engine::GameObject> CoinsUI;
    engine::Ref<engine::GameObject> DiamondUI;
    engine::Ref<engine::GameObject> DoubleCoinUI;
    engine::Ref<engine::GameObject> GameUI;
    engine::Ref<engine::GameObject> ReviveUI;
    engine::Ref<engine::GameObject> ResultUI;
    engine::Ref<engine::GameObject> ResultRewardsUI;
    engine::Ref<engine::GameObject> UpgradePanel;
    engine::Ref<engine::GameObject> QuestPage;
    engine::Ref<engine::GameObject> StartTryItem;
    engine::Ref<engine::GameObject> screenCapture;
    engine::Ref<engine::GameObject> keyChestPage;
    engine::Ref<engine::GameObject> battlePassBtn;
    // The battle-pass progress widget of the main screen.
    engine::Ref<engine::Transform> battlePassProcess;
    engine::Ref<UITouchMask> touchMask;
    engine::Ref<MainUIButton> QuestBtn;
    engine::Ref<MainUIButton> ShopBtn;

    // ================================================================ race HUD widgets (race/RaceHud.cpp)
    // The N2O gauge "SpeedEnergy (1)" of `GameUI`, the kill counter's text ("Kills/kill") and the
    // kill popup's template.
    engine::Ref<SpeedEnergy> SpeedEnergyIns;
    engine::Ref<engine::Text> KillsText;
    engine::Template KillHintPf;

    // ================================================================ hub: made by the hub
    engine::Ref<PopBoxManager> PopBox;
    engine::Ref<TipsBoxManager> tipsBox;
    engine::Ref<engine::GameObject> debugInfo;
    engine::Ref<engine::GameObject> overMask;
    engine::Ref<engine::GameObject> CarportUI;
    engine::Ref<engine::GameObject> ShopUI;
    engine::Ref<engine::Button> DoubleCoinsBtn;
    engine::Ref<engine::Button> ReturnMainBtn;
    // Half the height the safe area lacks, in reference units (plus 20 when above 0).
    float DangerousH = 0.0f;

    // ================================================================ hub: flags
    bool isQuestPageOpened = false;
    bool isClickContiune = false;
    bool isTryClickContiune = false;
    bool isSuitTryClickContiune = false;
    bool isInterstitialComplete = false;
    bool isShowNoAdPage = false;
    bool isShowDynamicAnnouncementPage = false;
    bool isNextBigLevel = false;
    bool isNextSmallLevel = false;
    bool isRewardLevel = false;
    bool m_ForceQuest = false;
    bool _isFailedForce = false;
    bool isShowedAdInThisRound = false;
    std::shared_ptr<std::vector<ActivityShowInfo>> ActivityShowInfos;

    // ================================================================ hub: lifecycle (UIManager.cpp)
    void Awake() override;
    void Start() override;
    void OnApplicationFocus(bool focused) override;
    void SetUIEventListener();
    // The safe-area shift of the listed elements; `screenHeight` and `safeHeight` in pixels.
    void ApplySafeArea(float screenHeight, float safeHeight);
    void QuestPageClosed();
    void DailyRefresh();
    // Every second while the new-player interstitial grace runs.
    void timer();
    // The rewards page's buttons back on, unless the showing has been settled.
    void RecoverContinueBtn();

    // ================================================================ popups (UIManagerPopups.cpp)
    void UIClicked(UIClickType type);
    void OpenSigePage();
    void CloseSignPage();
    void OpenActivityList(std::shared_ptr<std::vector<ActivityShowInfo>> infos);
    void OpenTLActivityPage();
    void OpenNoADPage();
    void CloseNoADPage();
    void OpenPurchasSuccessPage();
    void OpenLimitRewardPage();
    // On the way back to the menu: the gift button under "Panel/UpgradeBg" when the gift is open
    // and its interval has passed since the last one (or on the first push).
    void isShowLimitRewardPage();
    void CloseLimitRewardPage();
    void OpenQuestPopBox();
    void OnClickQuestBtn();
    void ShowMainShopUITipsEffect();
    void ShowQuestTipsEffect();
    void HideQuestTipsEffect();
    void OpenDynamicAnnouncementUI();
    // Rebuilds `announcements` (the due ones, highest id first); whether there is one to show.
    bool isOpenAnnouncementPage();
    std::vector<AnnouncementEntity> announcements;

    // ================================================================ messages (UIManagerPopups.cpp)
    void ShowMessage(const std::string& text);

    // ================================================================ commands (UIManagerCommands.cpp)
    void OnSeting();
    void OnVip();
    void OpenVipPage();
    void OnGMBtn();
    void OnUIHideBtn();
    void OnCarport();
    void OnShopUI();
    void OnGoToShopUI(int page);
    void GoToCarport(int itemId);
    void OpenShopPage(int itemId);
    void ToggleSubUI(bool show);
    void ShowGetStaminaPage();
    void OpenNotifyPage();
    void OpenDiamondShopUI();
    void OnClickExchangeGoldBtn();
    void OpenBoxUI(int boxType);
    void OpenSuitActivityUI();
    void OpenVIPWelfareUI();
    void OpenBattlePassPage(bool fromMain);
    void PlayMinusStaminaEffect(int amount);
    void OpenPopBox();
    void ClosePopBox();
    bool IsOpenSuitFromButton = false;

    // ================================================================ player name (UIManagerCommands.cpp)
    void GeneratePlayerName();
    void IsRename();
    void OnChangedName(engine::InputField* field);
    static int StrLength(const std::string& text);
    // The name field's rule: at most 12 width units (half-width forms and ASCII count 1).
    static std::string LimitNameWidth(const std::string& text);

    // ================================================================ shared effects (UIManagerCommands.cpp)
    engine::Ref<engine::Transform> scaleCycleUI;
    engine::TweenHandle currTweener1;
    engine::TweenHandle currTweener2;
    engine::Ref<engine::Transform> LightSprete;
    void UIPopup(engine::Transform* element);
    void UIScaleCycle(engine::Transform* element, float delay);
    void UIScaleCycle1();
    void UIScaleCycle2();
    void LightEffect();
    void BtnDisabled(engine::Button* button, bool enabled);

    // ================================================================ wallet (race/UIManagerWallet.cpp)
    static constexpr int kMaxCoins = 1000000000;
    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::Text> diamondText;
    // What the last UpdateCoinsUI added, after bonus and doubling, before the clamp.
    int addCoinsCount = 0;
    int beforeCoins = 0;
    int beforeDiamond = 0;
    std::string beforeCoinsText;
    std::string beforeDiamondText;
    // Progress of the running roll, shared by both displays.
    float lerpValue = 0.0f;
    // Adds coins. A gain (`isAdded`) is doubled under the race's double-coin item and a positive one
    // is multiplied by the coin bonus, truncated; the total stays within 0..kMaxCoins.
    void UpdateCoinsUI(int coins, bool isAdded);
    // Adds diamonds (negative to spend); the total stays at 0 or above.
    void UpdateDiamondUI(int diamond);
    void VelkorUpdateGoldUI(engine::Transform* start, int amount, const std::string& page,
                            const std::string& reason, const std::string& getType);
    void VelkorUpdateDiamondUI(engine::Transform* start, int amount, const std::string& page,
                               const std::string& reason, const std::string& getType);
    void RefreshCoinText();
    void RefreshDiamondText();
    void ShowTitle();
    void HideTitle();
    void RollCoinText();
    void RollDiamondText();
    void RecoverRollCoinText();
    void RecoverRollDiamondText();

    // ================================================================ fly effects (race/UIManagerWallet.cpp)
    engine::Template coinEffectPrefab;
    engine::Template diamondEffectPrefab;
    engine::Template doubleCoinEffectPrefab;
    engine::Template doubleDiamondEffectPrefab;
    engine::Template trophyEffectPrefab;
    engine::AudioClipPtr GetTreasureRewardSound;
    // The supply boxes' and key chest's sounds: a box shows, a box opens, a reward lands, the chests fly.
    engine::AudioClipPtr BoxShowSound;
    engine::AudioClipPtr BoxOpenSound;
    engine::AudioClipPtr GetRewardSound;
    engine::AudioClipPtr GetKeyBoxFlySound;
    // The spin wheel's opening, its clicks as it turns and its prize; the progress bar's fill and
    // the progress reward's model swinging in.
    engine::AudioClipPtr soundOfLotteryCarnival;
    engine::AudioClipPtr soundOfLotterySpinClick;
    engine::AudioClipPtr soundOfLotteryRewardGet;
    engine::AudioClipPtr soundOfProgressNumber;
    engine::AudioClipPtr soundOfProgressBikeAppear;
    // Nothing without a start; the coins appear there (and fly to the target when one is given).
    void CreateCoinEffect(engine::Transform* posTransform, engine::Transform* targetTransform);
    void CreateDiamondEffect(engine::Transform* posTransform);
    void CreateDoubleCoinEffect(engine::Transform* posTransform);
    void CreateDoubleDiamondEffect(engine::Transform* posTransform);
    // Only while the battle pass is switched on.
    void CreateTrophyEffect(engine::Transform* posTransform, engine::Transform* targetTransform);
    void CreateTrophyEffect(const engine::Vector3& position, engine::Transform* targetTransform);
    // After the menu's slide-in, when a quest was completed in the last race: a trophy from the
    // player's level-up effect (projected through the main camera) to the battle-pass bar, whose
    // refresh follows 1.3 s later.
    void FlyQuestTrophy();
    // Once on the manager's audio source, while sound is on.
    void PlaySound(const engine::AudioClipPtr& clip);

    // ================================================================ main menu: elements (set with the scene)
    engine::Ref<engine::Transform> Carport_tips;
    engine::Ref<engine::Transform> Shop_tips;
    engine::Ref<engine::Transform> Shop_tips_circle;
    engine::Ref<engine::Transform> sign_icon_tips;
    engine::Ref<engine::Transform> sign_icon_tips_circle;
    engine::Ref<engine::Transform> Levle_mask_light;
    engine::Ref<engine::Transform> Shop_mask_light;
    engine::Ref<engine::Transform> Result_mask_light;
    engine::Ref<engine::Transform> bike_mask_light;
    engine::Ref<engine::Transform> Speed_mask_light;
    engine::Ref<engine::Transform> CoinBonus_mask_light;
    engine::Ref<engine::Transform> Velocity_mask_light;
    engine::Ref<engine::Button> CarportBtn;
    engine::Ref<engine::Transform> UpgradeSpeedBtn;
    engine::Ref<engine::Transform> ReviveBtn;
    engine::Ref<engine::Transform> ReturnBtn;
    engine::Ref<engine::Transform> limitedSlider;
    engine::Ref<engine::Text> limitedCountdownText;
    engine::Ref<engine::Text> suffixText;
    engine::Ref<engine::GameObject> tut;
    engine::Template TutNewPrefab;
    engine::Template TutPrefab;
    engine::Template FunctionGuidePrefab;
    engine::Template AdCountDown;
    engine::Template AnnouncementUIPrefab;
    engine::Template FestivaIActivityUIPrefab;
    engine::Template FestivalsActivityPreheatUIPrefab;
    engine::Template SkinDiscountUIPrefab;
    // A quest was completed in the last race: the entrance flies a trophy to the pass bar.
    bool isCompleteQuest = false;

    // ================================================================ main menu: first frame and refresh
    // (main_menu/UIManagerMainMenu.cpp)
    // Steps of the first frame before the layering (tutorial branch, start button, name field) and
    // after the safe area (tips effects, announcement, entrance, pushes, refresh).
    void StartMainMenuBeforeLayering();
    void StartMainMenu();
    // The automatic pushes of a launch: at most one of festival, skin discount and quest/sign; the
    // daily quest popup only when none of them came.
    void AutoPushes();
    void RefreshMainUI();
    void CheckMainUIAutoPopBox();
    void AnimateMainUI();
    // The arrows of the buttons whose track moves, one after another (every 5 s from the entrance).
    void AnimateUpgradePanel();
    engine::Routine AnimateUpgradeButtonArrows();
    // The day turns at 01:00 local time.
    bool IsCanSign() const;
    bool IsSignPoped() const;
    // The festival preheat push, on the daily refresh.
    void FestivalsActivityPreheatAuto();
    bool OnFestivaIActivityPush();
    void OnFestivaIActivityPushVoid() { OnFestivaIActivityPush(); }
    // The preheat page, made once its picture has been downloaded (at each opening).
    void OnFestivalsActivityPreheatPush();
    engine::Routine GetUrlSpritePreheat(FestivaIActivityEntity row);
    bool isRequestingreheat = false;
    bool OnDiscountActivePush(bool isAuto);
    void OnShowDesenoDiscount();
    void ActivityCountdown();
    void OpenSuitActivityEntrance();
    void SuitActivityCountdown();
    bool IsHavaSuitSkin() const;
    // "hh:mm:ss" with whole hours, and "mm:ss" of the minutes and seconds only.
    static std::string HoursMinutesSeconds(int64_t seconds);
    static std::string MinutesSeconds(int64_t seconds);

    // ================================================================ main menu: icons and red points
    // (main_menu/UIManagerRedPoints.cpp)
    void RefreshCarportIconStatus();
    void RefreshSignIconStatus();
    void RefreshShopRedStatus();
    // The shop icon's offer bar and red point, on every diamond change.
    void RefreshShopIconSlider();
    void DelayRefreshShopRed();
    void BuySkinCountdown();
    void RefreshBattlePassRedStatus();
    bool ADExposure_Main_Item() const;
    bool ADExposure_Main_Shop() const;
    void addListData(const std::string& tab);
    void OnClickSignBtn();
    void VIPWelfare() {}
    engine::Sequence UILoopScale(engine::Transform* element, float delayTime);
    void shop_tips_circleEffect();
    void sign_icon_tips_circleEffect();
    void shop_tipsEffect();
    void sign_icon_tipsEffect();
    void Levle_mask_lightEffect();
    void Shop_mask_lightEffect();
    void Bike_mask_lightEffect();
    void Speed_mask_lightEffect();
    void CoinBonus_mask_lightEffect();
    void Velocity_mask_lightEffect();

    // ================================================================ guides (main_menu/UIManagerGuides.cpp)
    engine::Ref<engine::GameObject> FunctionGuidePanel;
    engine::Ref<engine::Transform> FunctionGuideParent;
    int siblingIndex = 0;
    engine::Ref<engine::Transform> FunctionGuideTran;
    engine::Event<> OnFunctionGuideCall;
    void FunctionGuide(engine::Transform* element, bool isFailedForce);
    void FunctionGuideDC();
    void ShopGuide(EnumViewType view);
    void CarportGuide(EnumViewType view);
    // The shop or the garage guide is due.
    bool IsCarportShopGuide() const;
    void FixedToScreen(engine::Transform* element);

    // ================================================================ results (race_end/UIManagerResults.cpp)
    // The ranking list, its two row templates and the podium places built for this result (the
    // return routine destroys them).
    engine::Ref<engine::Transform> ScrollViewContent;
    engine::Template MyRankItemPrefab;
    engine::Template AIRankItemPrefab;
    std::vector<engine::Ref<engine::GameObject>> tranList;
    // The title light runs once per app run.
    bool isShowed = false;
    // The finish of a normal race, after the race or the rate page: CompleteGame, the ranking
    // list, the level progression 3.5 s later, the finish camera.
    void ShowResultUI();
    // The finish photo step is over: the lucky box, the key chest or the ranking.
    void ResultUIAppear();
    void showKeyChestPage(int type);
    void ShowResultUIAnima();
    // The podium of a top-three finish: the player's raced bike and rider and the next AI riders.
    void ShowModelRanking();
    // The rows of the ranking list, one per rider of the race in rank order.
    void BuildRanking();

    // ================================================================ settlement
    // (race_end/UIManagerSettlement.cpp)
    // One showing of the rewards page credits at most once (collect, Back or the x3 result); the
    // serial tells a late ad result which showing it belongs to.
    bool rewardsSettled = false;
    int rewardsShowing = 0;
    void OpenResultRewardsUI();
    void CheckOpenPopbox();
    void OnReturnMainBtn();
    void OnReturnMainWithoutPlayEffect();
    void OnDoubleCoinsBtn();
    void SettlementComplete();
    void DoubleCoinsBtnState(bool isOK);
    void PlayResultAnimation() {}
    void ShowSkinTest();
    // Credits the page's rewards x`times` (the diamonds once), with or without fly effects.
    void CreditResult(int times, bool effects);
    void OnDoubleCoinsResult(bool ok, int showing);

    // ================================================================ progression
    // (race_end/UIManagerProgression.cpp)
    // Settles the race's progress: at most once per race (the return's reset allows the next).
    bool resultHandled = false;
    void ResultHandle();
    void RefreshlevleProgress();
    void RefreshlevleInfo();
    void SkipmatchBehave();
    void RewardBehave();

    // ================================================================ tutorial and reward-level ends
    // (race_end/UIManagerRaceEnds.cpp). One decision per showing of the end page.
    bool tutEndDecided = false;
    int tutEndShowing = 0;
    void OnTutEndBtn();
    void OnRewardLevelEndBtn(int num);
    void OnRewardLevelDoubleBtn();
    // The decoration laid over the finish photo while it is taken.
    engine::Ref<engine::GameObject> snapDeco;
    void showSnapDeco();
    void hideSnapDeco();

    // ================================================================ activities
    // The festival activity to show now, or null.
    const FestivaIActivityEntity* GetCurrentFestivaIActivity() const;
    // The preheat row while the preheat window runs, or null.
    const FestivaIActivityEntity* GetCurrentFestivalsActivityPreheat() const;

    // ================================================================ tracking permission
    // Set while the tracking pre-prompt is up, and when the show check finds it off or the player
    // too new; cleared when the page goes and after a race.
    bool isShowIDFAPage = false;
    // The show check: at most three showings a day apart from level 3 on while the switch is on;
    // after three undecided showings the system prompt is asked for once, directly.
    void IsOpenIDFAPage();
    void OpenIDFAPage();

    // ================================================================ track
    // The rainbow ramp's marker on the race HUD's progress bar, shown by the track builder when the
    // track has a ramp; none until the race HUD is built.
    engine::Ref<engine::GameObject> RainbowPos;

    // ---------------------------------------------------------------- the race session's pages
    // The HUD's rank display, the lucky box page and the rate page made at the finish.
    engine::Ref<engine::GameObject> RankingText;
    engine::Ref<engine::GameObject> luckyBox;
    // The lucky box page shows after a normal race.
    bool IsShowLuckyBox = false;
    engine::Ref<engine::Transform> RateUITransForm;
    engine::Template UserGuide01Prefab;
    engine::Ref<engine::GameObject> userGuide01;
    // Revives taken in this race (0 or 1); the return routine's reset sets it back to 0.
    int reviveCout = 0;
    // The first stage of the tutorial is done (the field may show).
    bool doneStageZero = false;
    // The race HUD slides in (shown) or is hidden.
    void StartUI(bool isShow);
    // The revive offer after a crash: the page, its view event, one more death on the record.
    void ShowReviveUI();
    // The jump-death tutorial overlay of a player's first jump death; it leads to the revive offer.
    void showUserGuide01();
    void ShowRateUI();
    void RepeatTutorial();
    // The tutorial overlay (the current or the older one by the tuning switch), first among the
    // hub's children so every page covers it.
    void ShowTutorialOverlay();

    // ================================================================ ad road
    // The main-scene and sub-scene names of the last interstitial decision, read by the
    // interstitial's show notice (isInterstitialComplete is the gate itself, above).
    std::string interstitalEventName;
    std::string sub_scene;
    // After every completed rewarded ad; nothing to do in this build.
    void OnWatchAdComplete() {}

    // ================================================================ race HUD (race/UIManagerRace.cpp)
    // The hub's race templates, set in the scene. The N2O gauge is the HUD's; until it is placed
    // the last value shown is kept here.
    engine::Ref<engine::GameObject> ShitImage;
    engine::Template perfectPrefab;
    engine::Template nicePrefab;
    engine::Template UserGuide02Prefab;
    float nosValue = 0.0f;
    // The race totals: coins before the coin bonus (pickups, kills and flips), pickup and kill
    // coins, flip coins of landed jumps, diamonds, keys and kills.
    float coinsAdditions = 0.0f;
    int pickupCoins = 0;
    float turnCoins = 0.0f;
    int diamondCollect = 0;
    int keyAdditions = 0;
    int killCount = 0;
    // Flips of the current jump, coins of the last flip and of all flips of the jump.
    int turns = 0;
    float currGet = 0.0f;
    float totalGet = 0.0f;
    // Coins of the first flip and the factor of each further one ("转圈金币", "转圈金币加成").
    int zq = 8;
    float jc = 1.1f;
    // The settings page is open (touches do not ride).
    bool isShowSetting = false;
    // Sets the AI riders up again for the next race, names included (after a change of language
    // too).
    void DynamicTranslate();
    engine::Ref<engine::GameObject> perfect;
    engine::Ref<engine::GameObject> nice;
    engine::Ref<engine::GameObject> JumpGuide;
    engine::Ref<engine::GameObject> userGuide02;

    void SetNOSValue(float nostValue);
    void GetCoinUI(int num, bool isKill, int turns);
    void GetDiamondUI(int num);
    // Once per completed flip: the flip coins grow, the flip sound rises in pitch.
    void TurnCoinsAddition();
    // At each landing: the flip coins of the jump are banked.
    void TouchdownHandle();
    // Takes the landed flip coins back out of the total.
    void ClearTurnCoins();
    void SpeedUpRemindUI();
    void SprintSpeedRemindUI();
    void DestroyNiceUI(float time);
    void DestroyPerfectUI(float time);
    void PalyerLiftoff() {}
    void hideJumpGuide();
    void showUserGuide02();
    void hideUserGuide02();
    void HideShit();
    // The road's HUD (race/UIManagerRoad.cpp): the kill count "x" n with the kill coins and popup,
    // the dung splash, and the key row that pops the new key in and fades out.
    engine::Ref<engine::GameObject> pickUpKeys;
    void PlayerKillOnce();
    void ShowShit();
    void GetKey(int num);
    void flashIncKey();
    engine::Routine showKeys();
    engine::Routine CreditKillCoins(int killCoins);
    // The start items come as a bar on the race screen while the race runs.
    bool IsUseItemUIUseRun() const;
    // The player owns props: the start items are offered.
    bool IsNeedToShowUseItemUI() const;
    // The race screen's item bar "Props" (race/RaceHud.cpp) and the sound of a chosen prop.
    engine::Ref<UIStartUseItemList> startUseItemList;
    engine::AudioClipPtr GetStartItemSound;

    // The HUD's parts and label templates (race/RaceHud.cpp builds them): the coin label ("Text",
    // "coin", "FlipText"), the diamond label ("Text", "Image"), the jump guide.
    engine::Template coinLabelPrefab;
    engine::Template diamondLabelPrefab;
    engine::Template GetJumpGuide;
    engine::Ref<engine::Text> LevelIdText;
    engine::Ref<engine::RectTransform> ProgressBar;
    engine::Ref<engine::GameObject> MyPos;
    engine::Ref<engine::GameObject> FirstPos;
    // The rank shown; the width of the progress bar at the finish ("progressBg").
    int lastRank = 0;
    float progressWidth = 0.0f;
    // The gauge the flip label of a jump (getTurnCoinUI) is made under (found once).
    engine::Ref<engine::Transform> speedEnergyForFlips;
    // The pending fade-outs of the coin counter.
    engine::TweenHandle TextfadeHide;
    engine::TweenHandle CoinfadeHide;
    engine::TweenHandle DOPunch;
    engine::Ref<engine::Transform> DOPunchUI;
    engine::Ref<engine::Transform> DOBubbleUI;

    // Flies a coin label to the coin counter and shows the counter, which fades 3 s after the last.
    // A label taken from the pool goes back to it when its flight ends, else it is destroyed.
    void CollectCoinUI(engine::GameObject* label, bool isKill, bool pooled = false);
    // The coin labels of coin batches are reused: a race makes only the few on screen at once.
    engine::GameObject* TakeCoinLabel();
    void ReturnCoinLabel(engine::GameObject* label);
    // The race HUD's popups and labels, kept for reuse (made with the race screen).
    engine::Ref<HudPopups> popups;
    void showGetJumpGuide();
    void RefreshRankingText();
    void UpdateProgress(float myPos, engine::Transform* marker);
    void UIScaleMagnifying(engine::Transform* ui, const engine::Vector3& target);
    void UIScalingEffect(engine::Transform* ui, float delayTime, bool callback);
    void UIJumpEffect(engine::Transform* ui, int loops);
    void UIJumpEffect(engine::Transform* ui, const engine::Vector3& dir, float duration, float delayTime);
    void UIBubbleEffect(engine::Transform* ui);
    void OnGameSeting();
    void StartSpurt() {}
    // The race's coin factor: the coin-bonus level's, or 1 in a tutorial replay.
    float RaceCoinBonus() const;
    // The flip coins' tuning from `basics` ("转圈金币" truncated, "转圈金币加成"), read when the hub
    // starts.
    void ReadFlipTuning();

    // ================================================================ race start (race/UIManagerStart.cpp)
    // From the start button to a running race: the item popup (setting 1), the item bar while the
    // race already runs (setting 0, not in the tutorial) or nothing (any other setting). The bar's
    // phase ends with the countdown, the Back key or the guided tap; 2 s later the race camera and
    // the HUD come back and the chosen props are applied, once.
    engine::Ref<SkipComponent> skipComponent;
    int beforBikeID = 0;
    int beforHumanID = 0;
    engine::Template RainbowTutPf;
    void OnStart();
    void GameStart();
    // The start items come as the popup before the race.
    bool IsUseItemUIUseStay() const;
    bool IsHadUseItemGuide() const;
    void ShowStartItem();
    void ReturnToNormalCamera();
    void HideStartItem();
    // Applies the props chosen in this race's record, in the order chosen.
    void UseItem();
    void OnStartFreeTryItem(int itemId);
    void CheckGuide();
    // A slot's ad in the bar: the race and the countdown wait for the outcome.
    void PauseStartUseItemBecauseLookAD(const ItemEntity& item);
    void RestartFromStartUseItemBecauseLookAD();
    void DelaySuspend();
    void PropsGuide();
    engine::Sequence Flash(engine::Image* image, int loops, float fadeTime, float showTime, float hideTime);
    // The start try offer bar.
    void tryMenuUIShow(engine::Transform* tran, const std::string& btnName);
    void StartTryNOTHANKSBtn();
    void CloseStartTryItem(bool isClickNO);
    void ShowRainbowTut();
    // Every 0.2 s of a race: the rank and the two markers of the progress bar.
    void RefreshUIInfo();
    void RefreshPosIndicator();

    // ================================================================ race end (race_end/)
    // The local date-time of the race start.
    engine::DateTime startGameTime;
    // The stage-end analytics of the return to the menu.
    void LogMapInfo();
    void LogMapInfoElemennt();
    // After a top-3 clear of a normal level only; remembers the bike level of the clear.
    void LogLevelClearInfo();
    // Whole seconds since the race start, as text.
    std::string StageSeconds() const;

    // ================================================================ purchases (hub/UIManagerPurchases.cpp)
    engine::Template SubscribeCallBackPref;
    engine::Template BoxTipsPanel;
    // The kind of the next purchase result page.
    SubscribeCallBackPageType CallBackType = SubscribeCallBackPageType::SubscribeSuccess;
    // The player started a suit-pack purchase, or the subscription from the VIP page; cleared on
    // every outcome of the purchase.
    bool isClickBuySuit = false;
    bool isClickBuySubscribe = false;
    // The main menu's remove-ads button (shown by IAPManager::isShowNoAdUI).
    engine::Ref<engine::GameObject> MainNoADBtn;
    // Grants what was paid for and not yet delivered (a kill before a result page's OK).
    void CheckBuySuitSkin();
    // A small tips panel with the text under the hub.
    void ShowTips(const std::string& text);
    // Sets CallBackType and makes the result page under the hub; null without its template.
    SubscribeCallBackUI* OpenPurchaseResult(SubscribeCallBackPageType kind);

    // ================================================================ upgrade panel
    // (main_menu/UIManagerUpgrade.cpp)
    engine::Template CoinSiteUIPrefab;
    // The bike-upgraded popup, made at each bike-level rise; the bike list page (nothing of the hub
    // opens it yet).
    engine::Template UpgradeBikeUIPrefab;
    engine::Template BikeListUIPrefab;
    // The stage-clear reward page, hidden under the hub (nothing of the game shows it yet).
    engine::Ref<engine::GameObject> UIUpgraeLevelPage;
    // Button backgrounds: the speed button's, the other two's, and the one carrying the ad offer.
    engine::SpritePtr UpgradeShallowGreenBGSprite;
    engine::SpritePtr UpgradeGreenBGSprite;
    engine::SpritePtr UpgradeYellowBGSprite;
    // The state refresh: started by the 1-s timer (no exposure reported), the unaffordable speed and
    // the affordable acceleration and coin-bonus tracks of the last refresh, the arrows that animate.
    bool isTimingRefresh = false;
    bool isBtnEnough1 = false;
    bool isBtnEnough2 = false;
    bool isBtnEnough3 = false;
    bool isSpeedArrowsBtn = false;
    bool isVelocityArrowsBtn = false;
    bool isCoinBonusArrowsBtn = false;
    // The bike-level bar under a speed button ("LevleBgProgress", "LevleProgress"); the panel's own
    // bar also pops its newest segment and logs the filled ones.
    void ShowBikeLevelBar(engine::Transform* button, bool animateNewest);
    void RefreshLevleProgressState();
    // The coin top-up page for the coins an upgrade lacks, made under the hub; null without its
    // template. The caller adds the retry to its OnUpgradeFunction.
    CoinSiteUI* OpenCoinSite(int needCoin);
    engine::AudioClipPtr upgradeSound;
    // The three tracks bought with coins; a tap the player cannot afford opens the top-up page for
    // the missing coins, whose credit repeats the tap. Every spend and rise is saved at once.
    void OnUpgradeSpeedBtn();
    // The bike list page's upgrade: `callback` runs after a paid, free or ad upgrade; when the top-up
    // page opens instead, its retry is the list page's own upgrade.
    void OnUpgradeSpeedBtn(std::function<void()> callback);
    void OnUpgradeCoinBonusBtn();
    void OnUpgradeVelocityBtn();
    // The top-up page's retry of the speed track.
    void OnUpgradeFunction() { OnUpgradeSpeedBtn(); }
    void UpgradeSpeedSuccess();
    void UpgradeCoinBonusSuccess();
    void UpgradeVelocitySuccess();
    // 0 every button, 1 the speed button, 2 the coin-bonus and acceleration buttons.
    void RefreshUpgradeState(int type);
    void RefreshUpgradeBtnState();
    // The speed-upgrade count that ends the current bike level.
    int needStageNum() const;
    // The upgrade ad offer: at most one unaffordable track offered for a video per return to the menu,
    // not before the start cooldown, none while the ad upgrades wait out their cooldown.
    EnumUpgradeType curADType = EnumUpgradeType::none;
    bool IsCanShowUpgradeAD() const;
    bool IsShowUpgradeAD() const { return curADType != EnumUpgradeType::none; }
    void RandomShowUpgradeAD();
    void CheckUpgradeAD();
    void ResetUpgradeADType() { curADType = EnumUpgradeType::none; }
    void SwitchStartCD() { isInStartCD = false; }
    void ResetAdUpgradeCount();
    // The buttons' state refresh, every 1 s between a return to the menu and the next race start or
    // garage opening; started (once) by a return from the garage or the shop.
    void TimingRefreshUpgradeBtnState();
    void InvokeTimingRefreshUpgradeBtnState();
    // The 1-s timer's refresh (for the hub's whole life; it reports no exposure) and the 2-s wiggle
    // of the affordable buttons while speed is out of reach.
    void TimingRefreshUpgradeBtn();
    void UpgradeBtnAnima();
    void UIRotateEffect(engine::Transform* ui, float delay);
    // The flash of the last upgrade of each track; FlashUpgradeFX runs it under a button (the bike
    // list page's speed button flashes the same way).
    engine::Sequence speedSeq;
    engine::Sequence coinSeq;
    engine::Sequence velocitySeq;
    static engine::Sequence FlashUpgradeFX(engine::Transform* button);
    // The upgrade guides, run when the main page's entrance ends after a return that armed them:
    // the first upgrade's, and the forced one that makes speed free up to the next bike level.
    void UpgradeGuide0(EnumViewType view);
    void UpgradeGuide(EnumViewType view);
    // The skin mask's tap: the shop, and the mask goes.
    void OnShopSkinTest();

    // ================================================================ remove-ads button
    // (main_menu/UIManagerNoAD.cpp)
    void ShowShopTipsEffect();
    void NoADBtnEffect();
    void ClickNoADBtn();

    // ================================================================ race end (race_end/)
    // Race values the return resets: the level-pass coins, the flying flip-coin label.
    int PassRewardCoins = 0;
    engine::Ref<engine::GameObject> getTurnCoinUI;

    // The return to the menu (race_end/UIManagerReturn.cpp).
    bool isShowStartTryItem = false;
    bool isTryBike = false;
    // An upgrade guide was registered during this return.
    bool isHaveUpgradeGuide = false;
    // The new-map page (UnlockSceneUIPrefab).
    engine::Template UnlockSceneUIPrefab;
    // The try offers (garage_shop/offers/): the after-race one the return opens, and three that
    // nothing opens yet; `trySkinUI` is the tutorial showcase page when one is made.
    engine::Template TryRewardUIPrefab;
    engine::Template TryBikeUIPrefab;
    engine::Template StartTryRewardUIPrefab;
    engine::Template TrySkinUIPrefab;
    engine::Ref<engine::GameObject> trySkinUI;
    // The return's reset: unowned pieces off again unless a trial was just accepted.
    void IsLoseTrySkin();
    // The after-race try offer is due (trials open, and a first trial or an offer the player can see).
    bool IsTryOfferDue();
    // After a race: the routine, hiding the result rewards page.
    void ReturnMainUI();
    // The routine behind the black fade, from the stage-end analytics to the menu's offers; `obj`
    // is the page it hides.
    engine::Routine ExcessiveInterface(engine::Ref<engine::GameObject> obj);
    // The interstitial gate: shows one when the player's rules allow it, else opens the gate.
    void isShowInterstitial(const std::string& main_scene, const std::string& sub_scene);
    // The hub's race values back to their start.
    void InitData();
    bool TryOpenQuestPage();
    // The number of map icons (sprites under "MapCircleIcon/").
    static int MapIconCount();

    // The revive offer (race_end/UIManagerRevive.cpp). The keys held when the race started: a
    // decline gives back none of this race's keys and takes none owned before.
    int keysAtRaceStart = 0;
    void WaitingNOTHANKSBtn();
    // The ad-revive button: the ad, then the tracking event.
    void OnReviveBtn();
    void revivalComplete();
    // Back into the race, unless the showing has declined or the page is gone.
    void OnRevival();
    // Declines once per showing: the race is settled, its coins credited, its keys taken back,
    // and 2 s later the return starts.
    void OnNOTHANKSBtn();
    engine::Routine NothxCoin();
    void Nothx();
    void WaitingReturn();
    // An element of the menu's entrance: moved by `vec` from its place, then tweened back over t.
    engine::Routine AnimateEl(engine::Ref<engine::Transform> el, engine::Vector3 vec, float t);
    // The death code of the death events: 1 on the sky road, else the record's result code.
    int DeathCode() const;
    UIRevivePopbox* RevivePopbox() const;

    ZANDROVE_METHODS(UIManager, ZMETHOD(UIManager, timer), ZMETHOD(UIManager, RecoverContinueBtn),
                     ZMETHOD(UIManager, RollCoinText), ZMETHOD(UIManager, RollDiamondText),
                     ZMETHOD(UIManager, RecoverRollCoinText), ZMETHOD(UIManager, RecoverRollDiamondText),
                     ZMETHOD(UIManager, UIScaleCycle1), ZMETHOD(UIManager, UIScaleCycle2),
                     ZMETHOD(UIManager, LightEffect), ZMETHOD(UIManager, WaitingNOTHANKSBtn),
                     ZMETHOD(UIManager, WaitingReturn), ZMETHOD(UIManager, ActivityCountdown),
                     ZMETHOD(UIManager, SuitActivityCountdown), ZMETHOD(UIManager, DelayRefreshShopRed),
                     ZMETHOD(UIManager, BuySkinCountdown), ZMETHOD(UIManager, shop_tipsEffect),
                     ZMETHOD(UIManager, sign_icon_tipsEffect), ZMETHOD(UIManager, Shop_mask_lightEffect),
                     ZMETHOD(UIManager, Bike_mask_lightEffect), ZMETHOD(UIManager, AnimateUpgradePanel),
                     ZMETHOD(UIManager, NoADBtnEffect), ZMETHOD(UIManager, ShowShopTipsEffect),
                     ZMETHOD(UIManager, SwitchStartCD), ZMETHOD(UIManager, ResetAdUpgradeCount),
                     ZMETHOD(UIManager, HideStartItem), ZMETHOD(UIManager, DelaySuspend),
                     ZMETHOD(UIManager, RefreshUIInfo), ZMETHOD(UIManager, StartTryNOTHANKSBtn),
                     ZMETHOD(UIManager, TimingRefreshUpgradeBtnState),
                     ZMETHOD(UIManager, OpenResultRewardsUI), ZMETHOD(UIManager, ResultHandle),
                     ZMETHOD(UIManager, ReturnMainUI),
                     ZMETHOD(UIManager, TimingRefreshUpgradeBtn), ZMETHOD(UIManager, UpgradeBtnAnima),
                     ZMETHOD(UIManager, Speed_mask_lightEffect), ZMETHOD(UIManager, CoinBonus_mask_lightEffect),
                     ZMETHOD(UIManager, Velocity_mask_lightEffect))

  private:
    // The props guide is done: time runs again, the key is stored, the bar's phase ends, the guide
    // closes.
    void FinishPropsGuide();
    void ApplyStartItem(const ItemEntity& row);
    void StartTrialWindow();
    // The end of the return: the pushes of the menu and the events of a return.
    void ReturnEnd();
    void FestivalPushAfterSecondWin();
    void ResetProgressMarkers();
    // The revive offer's parts.
    void OfferRevive(engine::Text* noThanks);
    static void StoreFirstJumpDead(GameData& data);
    bool CanStillRevive() const;
    void CreditDeclinedCoins();
    engine::GameObject* MakeHint(PopupPool HudPopups::*pool);
    engine::GameObject* MakeEffect(const engine::Template& effect, const engine::Vector3& position);
    // A page of a later screen made under the hub, or a warning naming the empty template.
    engine::GameObject* MakePage(const engine::Template& page, const char* field);
    void RaisePopBox(EnumPopBoxType kind);
    void ClosePopBoxKind(EnumPopBoxType kind);
    void StartRoll(const char* roll, const char* pulse, int amount);
};

}  // namespace zandrove
