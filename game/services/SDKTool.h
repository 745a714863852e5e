#pragma once
// The game's single entry to the attribution and Java-side platform services (the ad roads are
// reached through it too). One instance for the whole app: it survives scene loads and a second
// copy destroys itself.
//
// This part carries the attribution events (level results, rewarded-ad clicks and completions,
// the completed-ad, races-played and minutes-played milestones of the first registered days, and
// the tokens pages pass in), the minute tick, the forwards to the Java plugin (tracking events,
// the full-stamina push, notification settings, the photo export), the tracking-permission answer
// and the platform requests that do nothing in this build.
//
// Every attribution event goes to the attribution SDK and, as sent, to the world's AnalyticsLog.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "engine/core/WorldStatic.h"

namespace zandrove {

class SDKTool : public engine::Behaviour {
    ZANDROVE_METHODS(SDKTool, ZMETHOD(SDKTool, SetPlayedTotalDuration), ZMETHOD(SDKTool, PermissionsCallBack),
                     ZMETHOD(SDKTool, IsOpenNotification))

  public:
    // The callback id the level-1 attribution event carries.
    static constexpr const char* kLevel1CallbackId = "level_1_callback";
    // The minute tick: every 60 s from 60 s after the first frame, until 60 minutes are counted.
    static constexpr float kMinuteSeconds = 60.0f;
    static constexpr int kMaxCountedMinutes = 60;
    // The full-stamina push: 300 s per missing stamina point; 10000 s at or above the cap.
    static constexpr int kSecondsPerStamina = 300;
    static constexpr int kFullStaminaPushSeconds = 10000;

    static inline engine::WorldStatic<engine::Ref<SDKTool>> Instance;

    // True at start; cleared when the Java side answers that notifications are on (and by the
    // stamina page once it has offered the notification page).
    bool notification = true;

    void Awake() override;
    void Start() override;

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
    using BoolCallback = std::function<void(bool)>;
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
};

}  // namespace zandrove
