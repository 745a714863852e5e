#pragma once
// The game's facade for named analytics events and user properties. Features everywhere report
// through it: a named event is an event name with a property dictionary; a user property is one
// named value attached to the player. The sinks (LogEvent and the user-property setters) hand a
// copy of what they are given to the world's AnalyticsLog; nothing leaves the device.
//
// Every builder reads the player's state from GameData. A value whose source is missing (no
// GameData, no race record, no shop page) is left out of the event instead of being made up; the
// event itself is still sent.
//
// The class is "used" for the first time in a run at its first call: that moment, in local
// date-time ticks, is RegisterTimeTicks, the start of the registered day (not stored, so every
// launch starts again at day 1).

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/WorldStatic.h"
#include "engine/time/DateTime.h"
#include "game/services/AnalyticsValue.h"

namespace zandrove {

class FEventSDK {
  public:
    // ---------------------------------------------------------------- registered day
    // The local date-time ticks of the first use in this run, as decimal text.
    static const std::string& RegisterTimeTicks();
    // The same instant as a date-time.
    static engine::DateTime RegisterTime();

    // ---------------------------------------------------------------- sinks
    // Called once by the loading scene when the configuration load starts.
    static void Init();
    static void LogEvent(std::string_view eventName, const EventProperties& property = {});
    // One-property events.
    static void LogEvent(std::string_view eventName, std::string_view key, int value);
    static void LogEvent(std::string_view eventName, std::string_view key, bool value);
    static void LogEvent(std::string_view eventName, std::string_view key, std::string_view value);
    static void LogEvent(std::string_view eventName, std::string_view key, const char* value);
    static void LogEvent(std::string_view eventName, std::string_view key, const engine::DateTime& value);

    static void LogUserInfo(std::string_view property, int value);
    static void LogUserInfo(std::string_view property, std::string_view value);
    static void LogUserInfo(std::string_view property, const char* value);
    static void LogUserInfo(std::string_view property, bool value);
    static void LogUserInfo(std::string_view property, const engine::DateTime& value);
    static void LogUserInfo(const EventProperties& property);
    // The owned-skin list.
    static void LogUserInfo(const std::vector<int>& property);
    static void LogAddUserInfo(std::string_view key, int value);
    static void LogAddUserInfo(std::string_view key, float value);

    // Pair builders: [key, value as text]; a bool is "True" or "False".
    static std::array<std::string, 2> GenerateStringArray(std::string_view key, std::string_view value);
    static std::array<std::string, 2> GenerateStringArray(std::string_view key, const char* value);
    static std::array<std::string, 2> GenerateStringArray(std::string_view key, int value);
    static std::array<std::string, 2> GenerateStringArray(std::string_view key, bool value);

    // ---------------------------------------------------------------- user properties
    // The snapshot of user properties taken when the race session sets itself up.
    static void InitLogUserInfo();
    // Whole days from the registered instant to now.
    static int RegisterDaysDist();

    // ---------------------------------------------------------------- event builders
    static void LogResultProcess(std::string_view processName, int isShow);
    static void LogClickEvent(std::string_view btnName);
    static void LogUpgradeEvent(std::string_view upgradeType, int currentLevel, int skillLevel,
                                int processLevel);
    static void LogLoadAdViewEvent(std::string_view adType);
    static void LogADEvent(std::string_view adType);
    static void LogADExposeEvent(std::string_view adType);
    static void LogADCompletedEvent(std::string_view adType);
    static void LogADInterruptedEvent(std::string_view adType);
    // The rewarded-ad click: counts the click in GameData.ADClickTimes (stored at once) first.
    static void LogADEvent(std::string_view adType, std::string_view otherParam);
    static void LogADCompletedEvent(std::string_view adType, std::string_view otherParam);
    static void LogADInterruptedEvent(std::string_view adType, std::string_view otherParam);
    static void LogADViewEvent(std::string_view pageType);
    static void LoadingProcessEvent(int reviewOpen, int userProperty, int findStrategy, int downConfig,
                                    int config_AorB, int changeConfigA, int versionNumber, int hasCacheConfig,
                                    int readCacheConfig, int readLocalConfig, int readDownConfig);
    static void LogChangeConfigurationEvent(std::string_view cfType);
    static void LogGarageGuideEvent(std::string_view clickGarage);
    static void LogGachaponEvent(int boxType);
    static void LogGuidanceEvent(std::string_view guidanceType);
    static void LogDeathEvent(int deathType, int reviveChance, int reviveState);

  private:
    // Fixes the registered instant at the first use in this run.
    static void Touch();
    static engine::WorldStatic<std::string> registerTimeTicks_;
};

}  // namespace zandrove
