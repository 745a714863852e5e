/*
 * Turns calls from the game's features into analytics records. A builder gathers its arguments and
 * some player state from GameData into an EventProperties, then passes it to LogEvent, which ends
 * in AnalyticsLog::SendNamedEvent; user properties end in AnalyticsLog::Send as a
 * UserPropertyRecord instead. The sinks call Touch before they send, so whichever call comes first
 * in a run fixes the registered instant that RegisterDaysDist counts from. GameData, the race
 * session and the shop page may each be absent, so their pointers are tested before use.
 */
#include "game/services/FEventSDK.h"

#include "engine/log/Debug.h"
#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/Time.h"
#include "game/core/GameData.h"
#include "game/garage_shop/shop/ShopUI.h"
#include "game/race/GameManager.h"
#include "game/services/AnalyticsLog.h"
#include "game/services/CxInterface.h"
#include "game/services/FSystemSetting.h"
#include "platform/device/Device.h"

namespace zandrove {

engine::WorldStatic<std::string> FEventSDK::registerTimeTicks_;

namespace {

// The race id of the session's record, when there is a session with a record.
const std::string* CurrentPlayId() {
    // Both links can be missing: no race session, or a session whose record is not there yet. The
    // pointer leads into the session's record, so use it at once and do not keep it.
    GameManager* session = GameManager::instance.get().get();
    return session && session->CompeRecord ? &session->CompeRecord->playid : nullptr;
}

void SendUserProperty(std::string_view setter, EventProperties properties) {
    // The setter's name travels in the record and tells LogUserInfo from LogAddUserInfo. It is
    // copied out of the view, so the record does not depend on the caller's buffer.
    AnalyticsLog::Send(UserPropertyRecord{std::string(setter), std::move(properties)});
}

EventProperties One(std::string_view key, AnalyticsValue value) {
    EventProperties p;
    p.Set(key, std::move(value));
    return p;
}

EventProperties AdEvent(std::string_view adType, std::string_view adState) {
    return EventProperties{{"adType", std::string(adType)}, {"adState", std::string(adState)}};
}

EventProperties AdEvent(std::string_view adType, std::string_view adState, std::string_view otherParam) {
    // Builds on the two-key form, so a change to "adType" or "adState" there reaches these events
    // too.
    EventProperties p = AdEvent(adType, adState);
    p.Set("otherParam", std::string(otherParam));
    return p;
}

// "level" and "motoLevel" of the rewarded-ad events.
void AddLevels(EventProperties& p, const GameData* data) {
    // Without GameData the properties stay as they are, so callers may pass a null pointer on.
    if (!data) return;
    p.Set("level", data->CurrentLevel);
    p.Set("motoLevel", data->CurrentBikeLevel);
}

}  // namespace

// ---------------------------------------------------------------- registered day

void FEventSDK::Touch() {
    // Empty text means that nothing has been registered yet. The reference reaches the stored text
    // itself, so the first call fills it and later calls change nothing; losing the emptiness test
    // would move the registered instant forward with each event.
    std::string& ticks = registerTimeTicks_.get();
    if (ticks.empty()) ticks = std::to_string(engine::Time::clock().LocalTicks());
}

const std::string& FEventSDK::RegisterTimeTicks() {
    // Touch comes first so that the returned text is never empty, which RegisterTime relies on
    // when it parses it.
    Touch();
    return registerTimeTicks_.get();
}

engine::DateTime FEventSDK::RegisterTime() {
    // std::stoll throws on text that is not a number. That cannot happen here as long as Touch
    // stays the one writer of the text, since it stores a decimal number.
    return engine::DateTime(std::stoll(RegisterTimeTicks()), engine::DateTimeKind::Local);
}

// Counts elapsed time, not calendar dates: 23 hours after the first use gives 0 even when midnight
// has passed, and 49 hours gives 2.
int FEventSDK::RegisterDaysDist() { return (engine::Time::clock().Now() - RegisterTime()).Days(); }

// ---------------------------------------------------------------- sinks

void FEventSDK::Init() { Touch(); }

// The other LogEvent overloads end here, which is why they do not call Touch themselves.
void FEventSDK::LogEvent(std::string_view eventName, const EventProperties& property) {
    Touch();
    AnalyticsLog::SendNamedEvent(eventName, property);
}

void FEventSDK::LogEvent(std::string_view eventName, std::string_view key, int value) {
    LogEvent(eventName, One(key, value));
}
void FEventSDK::LogEvent(std::string_view eventName, std::string_view key, bool value) {
    LogEvent(eventName, One(key, value));
}
void FEventSDK::LogEvent(std::string_view eventName, std::string_view key, std::string_view value) {
    LogEvent(eventName, One(key, std::string(value)));
}
// Without this overload a string literal would pick the bool one, because C++ prefers the built-in
// pointer-to-bool conversion to building a string_view. A null pointer is sent as empty text,
// since a string_view must not be made from null.
void FEventSDK::LogEvent(std::string_view eventName, std::string_view key, const char* value) {
    LogEvent(eventName, key, std::string_view(value ? value : ""));
}
void FEventSDK::LogEvent(std::string_view eventName, std::string_view key, const engine::DateTime& value) {
    LogEvent(eventName, One(key, value));
}

void FEventSDK::LogUserInfo(std::string_view property, int value) {
    Touch();
    SendUserProperty("LogUserInfo", One(property, value));
}
void FEventSDK::LogUserInfo(std::string_view property, std::string_view value) {
    Touch();
    SendUserProperty("LogUserInfo", One(property, std::string(value)));
}
// Needed for the same reason as the const char* form of LogEvent: a literal would otherwise be
// logged as a bool.
void FEventSDK::LogUserInfo(std::string_view property, const char* value) {
    LogUserInfo(property, std::string_view(value ? value : ""));
}
void FEventSDK::LogUserInfo(std::string_view property, bool value) {
    Touch();
    SendUserProperty("LogUserInfo", One(property, value));
}
void FEventSDK::LogUserInfo(std::string_view property, const engine::DateTime& value) {
    Touch();
    SendUserProperty("LogUserInfo", One(property, value));
}
// Sends the whole set as one record; InitLogUserInfo uses this form for its snapshot.
void FEventSDK::LogUserInfo(const EventProperties& property) {
    Touch();
    SendUserProperty("LogUserInfo", property);
}
void FEventSDK::LogUserInfo(const std::vector<int>& property) {
    Touch();
    SendUserProperty("LogUserInfo", One("", property));
}
// No sum is kept here: the value goes out as given, and the setter name "LogAddUserInfo" is what
// marks it as an addition.
void FEventSDK::LogAddUserInfo(std::string_view key, int value) {
    Touch();
    SendUserProperty("LogAddUserInfo", One(key, value));
}
void FEventSDK::LogAddUserInfo(std::string_view key, float value) {
    Touch();
    SendUserProperty("LogAddUserInfo", One(key, value));
}

std::array<std::string, 2> FEventSDK::GenerateStringArray(std::string_view key, std::string_view value) {
    // Building a pair counts as a use of the class and so can fix the registered instant, although
    // nothing is sent.
    Touch();
    return {std::string(key), std::string(value)};
}
std::array<std::string, 2> FEventSDK::GenerateStringArray(std::string_view key, const char* value) {
    return GenerateStringArray(key, std::string_view(value ? value : ""));
}
std::array<std::string, 2> FEventSDK::GenerateStringArray(std::string_view key, int value) {
    // The view may point into a temporary text, which lives until the end of this full expression.
    // That is long enough, because the called overload copies it into the returned array.
    return GenerateStringArray(key, std::string_view(engine::ToString(value)));
}
std::array<std::string, 2> FEventSDK::GenerateStringArray(std::string_view key, bool value) {
    return GenerateStringArray(key, std::string_view(engine::ToString(value)));
}

// ---------------------------------------------------------------- user properties

void FEventSDK::InitLogUserInfo() {
    // Collects values from three places: this class and CxInterface, the device, and GameData. The
    // blocks that test the pointer skip just the player's values, so a snapshot taken without
    // GameData still reports the registered days, channel, hardware and graphics tier.
    Touch();
    const GameData* data = GameData::Instance();
    platform::Device& device = platform::Device::Current();
    EventProperties p;
    p.Set("registerDaysDist", RegisterDaysDist());
    if (data) p.Set("sensitivity", engine::ToString(data->Sensitivity));
    // This can be a Java call, as ChannelName keeps its answer only once it is not empty.
    p.Set("channel", CxInterface::ChannelName());
    if (data) {
        // The list's size is sent as decimal text, not as a number: 12 skins give "12".
        p.Set("HaveSkinCount", engine::ToString(static_cast<int>(data->HaveSkinList.size())));
        p.Set("setID1", data->GetCurSetIDOfBikeRider());
        p.Set("setID2", data->GetCurSetIDOfTurboMark());
    }
    p.Set("deviceName", device.deviceModel());
    p.Set("graphicsDeviceName", device.graphicsDeviceName());
    p.Set("processorType", device.profile().hardware.cpuName);
    p.Set("processorCount", device.processorCount());
    p.Set("systemMemorySize", device.systemMemorySize());
    // Reads "INVALID" as long as FSystemSetting::Init has not set a tier, so Init has to run
    // before this snapshot for the value to be of use.
    p.Set("EGraphicLevel", std::string(ToString(FSystemSetting::GetGraphicLevel())));
    if (data) {
        p.Set("userCurrentLevel", data->CurrentLevel);
        // Exactly 1 means "Low"; 0, 2 or another value is reported as "High".
        p.Set("userValue", std::string(data->isLowerPlayer == 1 ? "Low" : "High"));
        p.Set("userLanguage", data->CurrentLanguage);
        p.Set("userBattlePassLevel", data->BattlePass_CurrentLevel);
        p.Set("equipBike", data->CurrentUseBikeId);
        p.Set("equipRider", data->CurrentUseRiderId);
        p.Set("equipMark", data->CurrentUseMarkId);
        p.Set("equipTurbo", data->CurrentUseTurboId);
        p.Set("equipAction", data->CurrentUseActionId);
        // The reward-level counter starts here; the race adds to it on every reward level.
        p.Set("rewardStage", 0);
        p.Set("unlockItemCount", data->UnlockItemCount);
        p.Set("unlockLotteryBox", data->MysticalBoxOpenCount);
        p.Set("unlockLotteryScore", data->MysticalBoxIntegral);
        p.Set("gachaponCommon", data->AmethystBoxOpenCount);
        p.Set("gachaponLuxury", data->GoldBoxOpenCount);
    }
    LogUserInfo(p);
}

// ---------------------------------------------------------------- event builders

void FEventSDK::LogResultProcess(std::string_view processName, int isShow) {
    // The process name becomes the property's key, not its value: a call with "x" and 1 sends x =
    // 1 under the fixed event name "resultProcess".
    EventProperties p = One(processName, isShow);
    // The key is "playerId", but the value is the playid of the current race's record.
    if (const std::string* playId = CurrentPlayId()) p.Set("playerId", *playId);
    if (const GameData* data = GameData::Instance()) p.Set("currentLevel", data->CurrentLevel);
    LogEvent("resultProcess", p);
}

void FEventSDK::LogClickEvent(std::string_view btnName) { LogEvent("clickEvent", "btnName", btnName); }

void FEventSDK::LogUpgradeEvent(std::string_view upgradeType, int currentLevel, int skillLevel,
                                int processLevel) {
    // These levels come from the caller and not from GameData. The processLevel argument goes out
    // under the key "clickCount".
    LogEvent("upgradeEvent", EventProperties{{"upgradeType", std::string(upgradeType)},
                                             {"currentLevel", currentLevel},
                                             {"skillLevel", skillLevel},
                                             {"clickCount", processLevel}});
}

void FEventSDK::LogLoadAdViewEvent(std::string_view adType) {
    // The one ad builder here with the event name "loadAdView"; the click, expose, completed and
    // interrupted builders share "adEvent" and differ by "adState".
    LogEvent("loadAdView", AdEvent(adType, "click"));
}
// This one-argument form does not touch the click counter; the overload with otherParam does.
void FEventSDK::LogADEvent(std::string_view adType) { LogEvent("adEvent", AdEvent(adType, "click")); }
void FEventSDK::LogADExposeEvent(std::string_view adType) { LogEvent("adEvent", AdEvent(adType, "expose")); }
void FEventSDK::LogADCompletedEvent(std::string_view adType) {
    LogEvent("adEvent", AdEvent(adType, "completed"));
}
void FEventSDK::LogADInterruptedEvent(std::string_view adType) {
    LogEvent("adEvent", AdEvent(adType, "interrupted"));
}

void FEventSDK::LogADEvent(std::string_view adType, std::string_view otherParam) {
    GameData* data = GameData::Instance();
    // The counter is raised and stored before the event is built, so "adnumClick" includes this
    // click: with 4 earlier clicks, 5 is stored and 5 is sent. WriteStored gets the field's name
    // as text, so the string and the field above it must be kept in step by hand.
    if (data) {
        data->ADClickTimes += 1;
        data->WriteStored("ADClickTimes");
    }
    EventProperties p = AdEvent(adType, "click", otherParam);
    if (data) p.Set("adnumClick", data->ADClickTimes);
    AddLevels(p, data);
    LogEvent("adEvent", p);
}

void FEventSDK::LogADCompletedEvent(std::string_view adType, std::string_view otherParam) {
    const GameData* data = GameData::Instance();
    EventProperties p = AdEvent(adType, "completed", otherParam);
    // Unlike the click builder, this one just reads its counter. The number includes the ad that
    // has just finished only if the caller raised it before this call.
    if (data) p.Set("adnumComplete", data->AccuLookADCompletedTimes);
    AddLevels(p, data);
    LogEvent("adEvent", p);
}

void FEventSDK::LogADInterruptedEvent(std::string_view adType, std::string_view otherParam) {
    // Sends neither a counter nor the levels, so it does not need GameData.
    LogEvent("adEvent", AdEvent(adType, "interrupted", otherParam));
}

void FEventSDK::LogADViewEvent(std::string_view pageType) {
    LogEvent("adViewEvent",
             EventProperties{{"pageType", std::string(pageType)}, {"adState", std::string("view")}});
}

void FEventSDK::LoadingProcessEvent(int reviewOpen, int userProperty, int findStrategy, int downConfig,
                                    int config_AorB, int changeConfigA, int versionNumber, int hasCacheConfig,
                                    int readCacheConfig, int readLocalConfig, int readDownConfig) {
    // The placeholders {0} to {10} take the eleven arguments in the order of the parameters, and
    // the event below names them in the same order. A new flag has to be added to the text, to the
    // argument list and to the event.
    engine::Debug::Log(
        engine::Format("提审开关是否打开:{0} -- 是否为新老用户:{1} -- 是否从网络查询到策略:{2} -- "
                       "是否成功下载网络配置:{3} -- "
                       "本地策略是否为A:{4} -- 是否强制更改为A:{5} -- 本地版本号是否大与配置版本号:{6} -- "
                       "是否有可用缓存:{7} -- "
                       "读取缓存配置:{8} -- 读取本地配置:{9} -- 读取下载配置:{10}",
                       reviewOpen, userProperty, findStrategy, downConfig, config_AorB, changeConfigA,
                       versionNumber, hasCacheConfig, readCacheConfig, readLocalConfig, readDownConfig));
    LogEvent("loadingProcess", EventProperties{{"reviewOpen", reviewOpen},
                                               {"userProperty", userProperty},
                                               {"findStrategy", findStrategy},
                                               {"downConfig", downConfig},
                                               {"config_AorB", config_AorB},
                                               {"changeConfigA", changeConfigA},
                                               {"versionNumber", versionNumber},
                                               {"hasCacheConfig", hasCacheConfig},
                                               {"readCacheConfig", readCacheConfig},
                                               {"readLocalConfig", readLocalConfig},
                                               {"readDownConfig", readDownConfig}});
}

void FEventSDK::LogChangeConfigurationEvent(std::string_view cfType) {
    // The copy is needed because a string literal cannot be joined to a string_view with +.
    engine::Debug::Log("用户策略配置改变时上报之前配置项名称" + std::string(cfType));
    LogEvent("changeConfiguration", "cfType", cfType);
}

void FEventSDK::LogGarageGuideEvent(std::string_view clickGarage) {
    EventProperties p = One("clickGarage", std::string(clickGarage));
    if (const GameData* data = GameData::Instance()) p.Set("currentLevel", data->CurrentLevel);
    LogEvent("garageGuide", p);
}

void FEventSDK::LogGachaponEvent(int boxType) {
    const GameData* data = GameData::Instance();
    EventProperties p = One("boxType", boxType);
    if (data) {
        p.Set("currentLevel", data->CurrentLevel);
        p.Set("speedLevel", data->CurrentSpeedLevel);
    }
    // A box drawn with no shop page open (the battle-pass award panel, the rewards) has no payment
    // mode to report.
    if (const ShopUI* shop = ShopUI::m_Instance.get().get()) p.Set("openMode", shop->openGoldBoxType);
    // Both values are read as they stand at the time of the call, and nothing is subtracted here.
    // Whether "remainDiamond" and "scoreChange" already reflect this draw depends on when the
    // caller logs it.
    if (data) {
        p.Set("remainDiamond", data->Diamond);
        p.Set("scoreChange", data->MysticalBoxIntegral);
    }
    LogEvent("gachapon", p);
}

void FEventSDK::LogGuidanceEvent(std::string_view guidanceType) {
    EventProperties p = One("guidanceType", std::string(guidanceType));
    if (const GameData* data = GameData::Instance()) p.Set("speedLevel", data->CurrentSpeedLevel);
    LogEvent("guidance", p);
}

void FEventSDK::LogDeathEvent(int deathType, int reviveChance, int reviveState) {
    // Everything in this event comes from the caller, so it has the same three properties with or
    // without GameData.
    LogEvent("deathMode",
             EventProperties{
                 {"deathType", deathType}, {"reviveChance", reviveChance}, {"reviveState", reviveState}});
}

}  // namespace zandrove
