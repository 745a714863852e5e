/*
 * Sends attribution events for levels, ads and play time, runs the repeating timers, and passes
 * requests and answers between the game and the Java side. Awake claims the shared instance and
 * Start sets the timers only for that instance. Milestone callers build a text key, the settings
 * map turns it into a token, and SendAttributionEvent sends it and logs it once accepted. The
 * minute tick feeds this path from the play-time count in GameData, paired with the registered
 * day.
 */
#include "game/services/SDKTool.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/ui/LocalizationService.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/liveops/StaminaSystem.h"
#include "game/screens/hub/PopBoxManager.h"
#include "game/services/AnalyticsLog.h"
#include "game/services/AnalyticsSettings.h"
#include "game/services/AndroidSDK.h"
#include "game/services/CxInterface.h"
#include "game/services/FEventSDK.h"
#include "game/services/MorvaneSDK.h"
#include "platform/sdk/Attribution.h"

namespace zandrove {

namespace {

// The completed-ad milestones: the completed count and the registered day it must fall on.
constexpr std::array<std::pair<int, int>, 6> kCompletedAdMilestones = {
    {{8, 1}, {10, 1}, {12, 1}, {14, 2}, {16, 2}, {18, 2}}};

void SendMilestone(const AnalyticsSettings::TokenMap& tokens, std::string_view key) {
    // Lookup gives null for a key without a token, which is how counts that are no milestone pass
    // through silently.
    if (const std::string* token = AnalyticsSettings::Lookup(tokens, key))
        SDKTool::SendAttributionEvent(*token);
}

// The stamina cap of the tuning record (its declared default before the record exists).
int StaminaCap() {
    if (const GameConfig* config = GameConfig::instance.get().get()) return config->体力上限;
    for (const TuningValue& value : GameConfig::TuningValues())
        if (value.field == "体力上限") return static_cast<int>(value.defaultValue);
    // A cap of 0 makes the estimate in saveTime zero or less for any amount from 0 up, which leads
    // to its fixed delay.
    return 0;
}

// The current text of a term in the world's terms (the term itself where it has none).
std::string Translate(std::string_view term) {
    engine::World* world = engine::World::Active();
    return world ? world->Get<engine::LocalizationService>().terms().Translate(term) : std::string(term);
}

}  // namespace

void SDKTool::Awake() {
    // A second copy stops here, before it could be made to survive scene loads.
    if (!engine::KeepFirstInstance(Instance, this)) return;
    world().DontDestroyOnLoad(gameObject());
}

void SDKTool::Start() {
    // A duplicate must not set timers, or minutes and pacing seconds would be counted twice.
    if (Instance.get().get() != this) return;
    // Repeating calls are found by name, so each name used here must stay listed in the class's
    // ZANDROVE_METHODS table.
    InvokeRepeating("SetPlayedTotalDuration", kMinuteSeconds, kMinuteSeconds);
    if (CxInterface::ChannelName() != MorvaneSDK::kMakerChannel) {
        LoadFullScreenVideoAd();
        InvokeRepeating("LoadFullScreenAdDetection", kFullScreenCheckSeconds, kFullScreenCheckSeconds);
    }
    InvokeRepeating("timer", 1.0f, 1.0f);
}

// ---------------------------------------------------------------- attribution

void SDKTool::SendAttributionEvent(const std::string& token, const std::string& callbackId) {
    // The trace shows what the SDK took: a dropped event (before the start, a bad token) is not one.
    if (platform::sdk::Attribution::Current().TrackEvent({token, callbackId}))
        AnalyticsLog::Send(AttributionRecord{token, callbackId});
}

void SDKTool::AdJustEvent(std::string_view /*IdentifierIos*/, std::string_view IdentifierIosAndroid) {
    SendAttributionEvent(std::string(IdentifierIosAndroid));
}

void SDKTool::levelEvent(int level) {
    const AnalyticsSettings& settings = AnalyticsSettings::Get();
    // Only these exact levels send anything. Level 1 also reports to MorvaneSDK when it exists,
    // while its attribution event goes out either way.
    if (level == 1) {
        if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get()) {
            DcData extra{{"category", "adjust_check"},
                         {"sub_category", "level_1_complete"},
                         {"event_name", "LEVEL_1"}};
            sdk->initDcData("useraction_unknown_category", {}, {}, std::move(extra));
        }
        SendAttributionEvent(settings.level1Token, kLevel1CallbackId);
    } else if (level == 10) {
        SendAttributionEvent(settings.level10Token);
    } else if (level == 30) {
        SendAttributionEvent(settings.level30Token);
    }
}

void SDKTool::adClick() { SendAttributionEvent(AnalyticsSettings::Get().adClickToken); }

void SDKTool::adComplete() { SendAttributionEvent(AnalyticsSettings::Get().adCompleteToken); }

void SDKTool::AdCompletedMilestone(int completedTimes) {
    auto milestone = std::find_if(kCompletedAdMilestones.begin(), kCompletedAdMilestones.end(),
                                  [&](const auto& m) { return m.first == completedTimes; });
    // Count and day must both match: 14 completed ads on day 2 send the key "14", but on day 1
    // they send nothing. A milestone passed on the wrong day is not made up later, because the
    // count is compared for equality.
    if (milestone == kCompletedAdMilestones.end() || getRegisteredDays() != milestone->second) return;
    SendMilestone(AnalyticsSettings::Get().completedAdsTokens, std::to_string(completedTimes));
}

void SDKTool::PlayedInDays(std::string_view days_playedTimes) {
    SendMilestone(AnalyticsSettings::Get().playedInDaysTokens, days_playedTimes);
}

void SDKTool::DurationInDays(std::string_view days_duration) {
    SendMilestone(AnalyticsSettings::Get().durationInDaysTokens, days_duration);
}

int SDKTool::getRegisteredDays() {
    engine::TimeSpan since = engine::Time::clock().Now() - FEventSDK::RegisterTime();
    // The limits are exclusive: 23.9 hours is day 1, exactly 24 is day 2 and exactly 48 is day 3.
    // A clock set back before the registration gives a negative span and counts as day 1.
    if (since.TotalHours() < 24.0) return 1;
    if (since.TotalHours() < 48.0) return 2;
    return 3;
}

void SDKTool::SetPlayedTotalDuration() {
    GameData* data = GameData::Instance();
    if (!data) return;
    data->PlayedTotalDuration += 1;
    int day = getRegisteredDays();
    // The check comes after the increment and before the store and the event, so 59 is the highest
    // count this method writes or sends. From day 3 on, the first tick cancels the timer.
    if (data->PlayedTotalDuration >= kMaxCountedMinutes || day == 3) {
        CancelInvoke("SetPlayedTotalDuration");
        return;
    }
    data->WriteStored("PlayedTotalDuration");
    DurationInDays(std::to_string(day) + "_" + std::to_string(data->PlayedTotalDuration));
}

// ---------------------------------------------------------------- Java forwards

void SDKTool::TrackingSetEvent(std::string_view eventName) {
    // Unlike attribution events, these are logged without waiting for the receiver to accept them.
    AnalyticsLog::Send(TrackingRecord{std::string(eventName)});
    AndroidSDK::TrackingSetEvent(eventName);
}

void SDKTool::saveTime(int CurStaminaAmount) {
    // The pool's own interval and the part of the current point already run; without the pool,
    // the plain per-point estimate.
    int64_t delay = static_cast<int64_t>(StaminaCap() - CurStaminaAmount) * kSecondsPerStamina;
    if (const StaminaSystem* stamina = StaminaSystem::Instance.get().get())
        delay = stamina->CurStaminaAmount == CurStaminaAmount ? stamina->FullPushDelaySeconds() : delay;
    // A full or overfull pool leaves no time to wait for, so the fixed delay replaces zero and
    // negative results.
    if (delay <= 0) delay = kFullStaminaPushSeconds;
    // The texts are translated now, so the push keeps the language in use when it was scheduled.
    AndroidSDK::saveTime(delay, Translate("PushMessageTitle"), Translate("PushMessageContent"));
}

void SDKTool::registerPush() { AndroidSDK::registerPush(); }

void SDKTool::isOpenNotification() { AndroidSDK::isOpenNotification(); }

void SDKTool::openNotification() { AndroidSDK::openNotification(); }

void SDKTool::SaveImage(const std::vector<uint8_t>& imageData) { AndroidSDK::SaveImage(imageData); }

// ---------------------------------------------------------------- Java messages

void SDKTool::PermissionsCallBack(std::string isOpened) {
    // Any answer closes the box, even an unknown one, but the event is raised only while that box
    // is open.
    if (PopBoxManager::isIDFAOpened())
        if (EventManager* hub = EventManager::Instance.get().get())
            hub->UIClosePopBox.Invoke(EnumPopBoxType::IDFA);
    if (GameData* data = GameData::Instance())
        data->isTrackingPermissions = isOpened == "true" ? 1 : isOpened == "false" ? 2 : 0;
}

void SDKTool::IsOpenNotification(std::string str) {
    // Other answers leave the flag as it is; nothing here sets it back to true.
    if (str == "true") notification = false;
}

}  // namespace zandrove
