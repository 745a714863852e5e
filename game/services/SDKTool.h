#pragma once
// The game's single entry to the attribution and Java-side platform services (the ad roads are
// reached through it too). One instance for the whole app: it survives scene loads and a second
// copy destroys itself.
//
// The ad roads (SDKToolAds.cpp): rewarded videos, shown by MorvaneSDK on the maker's channel and by
// the app's Java plugin elsewhere, whose outcome comes back to CallbackAd as "true" or "false" and
// reaches the caller's callback 0.2 s later; the interstitial pacing counter and its cool-down
// after a rewarded ad; the second ad network's full-screen video (other channels); the loading
// overlay; and the play-count rule of the Java side's interstitial close.
//
// The rest carries the attribution events (level results, rewarded-ad clicks and completions,
// the completed-ad, races-played and minutes-played milestones of the first registered days, and
// the tokens pages pass in), the minute tick, the forwards to the Java plugin (tracking events,
// the full-stamina push, notification settings, the photo export), the tracking-permission answer
// and the platform requests that do nothing in this build.
//
// Every attribution event goes to the attribution SDK and, once the SDK accepted it, to the world's
// AnalyticsLog.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "engine/core/WorldStatic.h"
#include "platform/sdk/VideoAdNetwork.h"

namespace zandrove {

class SDKTool : public engine::Behaviour {
    ZANDROVE_METHODS(SDKTool, ZMETHOD(SDKTool, SetPlayedTotalDuration), ZMETHOD(SDKTool, PermissionsCallBack),
                     ZMETHOD(SDKTool, IsOpenNotification), ZMETHOD(SDKTool, CallbackAd),
                     ZMETHOD(SDKTool, CallBackSuccess), ZMETHOD(SDKTool, CallBackFail),
                     ZMETHOD(SDKTool, CallbackInterstitialAd),
                     ZMETHOD(SDKTool, RewardedVideoAvailabilityChangedEvent), ZMETHOD(SDKTool, CallbackPay),
                     ZMETHOD(SDKTool, CallbackShare), ZMETHOD(SDKTool, CallbackInvitationFriend),
                     ZMETHOD(SDKTool, CallbackIsLogin), ZMETHOD(SDKTool, UpdateStaminaAmount),
                     ZMETHOD(SDKTool, InterstitialAdClosedEvent), ZMETHOD(SDKTool, timer),
                     ZMETHOD(SDKTool, LoadFullScreenVideoAd), ZMETHOD(SDKTool, LoadFullScreenAdDetection),
                     ZMETHOD(SDKTool, ShowLoadingAnimation))

  public:
    // The callback id the level-1 attribution event carries.
    static constexpr const char* kLevel1CallbackId = "level_1_callback";
    // The minute tick: every 60 s from 60 s after the first frame, until 60 minutes are counted.
    static constexpr float kMinuteSeconds = 60.0f;
    static constexpr int kMaxCountedMinutes = 60;
    // The full-stamina push: 300 s per missing stamina point; 10000 s at or above the cap.
    static constexpr int kSecondsPerStamina = 300;
    static constexpr int kFullStaminaPushSeconds = 10000;

    // From a rewarded outcome to the caller's callback.
    static constexpr float kOutcomeDelay = 0.2f;
    // The full-screen video: re-checked every 300 s, replaced once 3000 s old, retried 5 s after
    // a load error, shown 1 s after the overlay opens.
    static constexpr float kFullScreenCheckSeconds = 300.0f;
    static constexpr int kFullScreenMaxAgeSeconds = 3000;
    static constexpr float kFullScreenRetrySeconds = 5.0f;
    static constexpr float kLoadingAnimationSeconds = 1.0f;
    // The rewarded failure's "errorTip3" stays this long on the overlay.
    static constexpr float kFailureTipSeconds = 1.0f;
    // The overlay, by resource path.
    static constexpr const char* kLoadingOverlayPath = "Message/LoadingAdMessageManage";

    static inline engine::WorldStatic<engine::Ref<SDKTool>> Instance;

    using BoolCallback = std::function<void(bool)>;

    // ---------------------------------------------------------------- ad road state
    // The pending rewarded-ad callback.
    BoolCallback adCallback;
    // Pending answers of a payment, a share and an invitation through the Java side (nothing in
    // this build sets them).
    BoolCallback payCallback;
    BoolCallback shareCallback;
    BoolCallback invitationFriendCallback;
    // The Java side reports a rewarded video as available.
    bool IsRewardedVideoAvailable = true;
    bool isPlayedVideo = false;
    // The interstitial count of the play-count rule.
    int isShowInterstitialTimes = 0;
    // The second network: the loaded full-screen video (invalid: none), the ad loader (made on
    // first use), the last slot asked for and the Unix seconds of the last loads.
    platform::sdk::FullScreenVideoAd fullScreenVideoAd;
    std::optional<platform::sdk::AdNative> adNative;
    platform::sdk::AdSlot adSlot;
    int32_t loadTime = 0;
    int32_t loadFullScreenTime = 0;
    // True at start; cleared when the Java side answers that notifications are on (and by the
    // stamina page once it has offered the notification page).
    bool notification = true;
    // When the last rewarded request started, recorded only while the suit activity counts down.
    int64_t timeDifference = 0;
    // The loading overlay on screen.
    engine::Ref<engine::GameObject> LoadingAdMessageManageObj;
    // A rewarded request is under way: going to the background for it is not leaving the game.
    bool isPauseByLookAd = false;

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

    // ---------------------------------------------------------------- rewarded videos
    // Asks for a rewarded video; `adLocal` is the caller's label (this road does not read it).
    // `ac` runs at most once, on the main thread, with true when the reward is earned: 0.2 s after
    // the outcome reaches CallbackAd, or inside this call while ads are off (false, with the message
    // page) or under the debug switch GameData.ADSwitch (true). A later request replaces a callback
    // still pending, which then never runs. On the maker's channel a request with no video ready
    // stays pending until the next one; elsewhere the overlay fails it after 10 s of silence.
    //
    // A callback outlives nothing: it holds an engine::Ref to its page (never a raw pointer or a
    // reference) and does nothing once that Ref is false, because the player may leave the page,
    // or the scene, while the ad plays:
    //
    //   engine::Ref<RevivePage> page(this);
    //   SDKTool::rewardVideo("revive", [page](bool ok) { if (page && ok) page->Revive(); });
    static void rewardVideo(std::string_view adLocal, BoolCallback ac);
    // The outcome of a rewarded video, "true" or "false" (the Java side, MorvaneSDK, the overlay).
    void CallbackAd(std::string str);
    // The delayed steps of an outcome (by name, from CallbackAd).
    void CallBackSuccess();
    void CallBackFail();
    // Opens the message page (with `message` when given) and fails the pending callback.
    void ShowMessage(std::string_view message = {});
    void ResetPlayedVideo() { isPlayedVideo = false; }

    // ---------------------------------------------------------------- interstitials
    // Adds a second to the pacing counter (repeating, by name).
    void timer();
    // After a completed rewarded ad: the counter is capped at play interval − cool-down.
    void RefreshInterstitalPlayInterval();
    static void showInterstitial();
    // Opens the interstitial gate of the screen flow waiting on it (UIManager.isInterstitialComplete).
    static void CompleteInterstitialGate();
    // No effect in this build.
    static void checkIsShowInterstitial() {}
    // Opens the overlay under the screen manager (closing one still held); the message is unused.
    void ShowLoadingAdMessage(std::string_view message = {});
    void DestroyMessage();
    void LoadFullScreenVideoAd();
    void ShowFullScreenVideoAd();
    void LoadFullScreenAdDetection();
    engine::Routine ShowLoadingAnimation();

    // ---------------------------------------------------------------- Java messages of the ad road
    void CallbackInterstitialAd(std::string str);
    void RewardedVideoAvailabilityChangedEvent(std::string str);
    void CallbackPay(std::string str);
    void CallbackShare(std::string str);
    void CallbackInvitationFriend(std::string str);
    void CallbackIsLogin(std::string /*str*/) {}
    void UpdateStaminaAmount(std::string str);
    // The play-count rule.
    void InterstitialAdClosedEvent();

    // ---------------------------------------------------------------- attribution
    // Sends one event with the second (Android) token; the first is the Apple-store one.
    static void AdJustEvent(std::string_view IdentifierIos, std::string_view IdentifierIosAndroid);
    // The milestones of a race result at `level` (GameData.CurrentLevel).
    static void levelEvent(int level);
    // A rewarded-ad button click at the start of an ad session.
    static void adClick();
    // Every completed rewarded ad.
    static void adComplete();
    // The completed-ad milestones, checked right after the completed count went up to
    // `completedTimes`: 8, 10, 12 on registered day 1, 14, 16, 18 on day 2.
    static void AdCompletedMilestone(int completedTimes);
    // Races played: registered day, "_", play count ("1_15"). Unknown keys send nothing.
    static void PlayedInDays(std::string_view days_playedTimes);
    // Minutes played: registered day, "_", minutes ("1_5"). Unknown keys send nothing.
    static void DurationInDays(std::string_view days_duration);
    // 1 within 24 hours of the registered instant of this run, 2 within 48 hours, else 3.
    static int getRegisteredDays();
    // The minute tick (by name, repeating).
    void SetPlayedTotalDuration();
    // One attribution event to the SDK, with an optional callback id.
    static void SendAttributionEvent(const std::string& token, const std::string& callbackId = {});

    // ---------------------------------------------------------------- Java forwards
    static void TrackingSetEvent(std::string_view eventName);
    // Schedules the full-stamina push.
    static void saveTime(int CurStaminaAmount);
    static void registerPush();
    // The answer comes back as the message IsOpenNotification.
    static void isOpenNotification();
    static void openNotification();
    static void SaveImage(const std::vector<uint8_t>& imageData);

    // ---------------------------------------------------------------- Java messages
    // The tracking-permission answer: "true", "false", or anything else for unknown.
    void PermissionsCallBack(std::string isOpened);
    // "true": notifications are on.
    void IsOpenNotification(std::string str);

    // ---------------------------------------------------------------- requests that do nothing here
    // No effect and no answer; callbacks given to them are neither kept nor run.
    static void displayBanner() {}
    static void hideBanner() {}
    static void showBanner() {}
    static void GetTrackingPermissionsStatus() {}
    static void GetTrackingPermissions() {}
    static void ShowAd(std::string_view /*type*/, std::string_view /*adid*/, std::string_view /*sceneType*/,
                       const BoolCallback& /*ac*/) {}
    static void ShowAd(std::string_view /*type*/, std::string_view /*adid*/, const BoolCallback& /*ac*/) {}
    static void HideAd(std::string_view /*type*/, std::string_view /*sceneType*/) {}
    static void Pay(std::string_view /*type*/, int /*id*/, const BoolCallback& /*ac*/) {}
    static void Login(std::string_view /*type*/) {}
    static void LoginOut(std::string_view /*type*/) {}
    static void Share(std::string_view /*type*/, const BoolCallback& /*ac*/) {}
    static void InvitationFriend(std::string_view /*type*/, const BoolCallback& /*ac*/) {}
    static void UMStatistics(int /*id*/, std::string_view /*scene*/) {}
    static void FirebaseStatistics(int /*id*/, std::string_view /*selectLevel*/,
                                   std::string_view /*fireLevel*/, std::string_view /*speedLevel*/,
                                   std::string_view /*coinNumber*/) {}
    static void FBStatistics(int /*id*/, std::string_view /*selectLevel*/, std::string_view /*fireLevel*/,
                             std::string_view /*speedLevel*/, std::string_view /*coinNumber*/) {}
    static void TrackStatistics(std::string_view /*str*/) {}
    static void AdjustStatistics(std::string_view /*id*/) {}
    static void Exit() {}
    static void JumpApk() {}
    static void GetAppVersion() {}
    static void JumpShop(std::string_view /*url*/) {}
    static void JumpWeb(std::string_view /*url*/) {}
    static void Vibrations(int /*time*/, bool /*isVibrations*/) {}

  private:
    // The outcome of the current request is scheduled: a second one is ignored.
    bool outcomeScheduled_ = false;
    // This request recorded its start for the suit activity's give-back.
    bool suitStartRecorded_ = false;
};

}  // namespace zandrove
