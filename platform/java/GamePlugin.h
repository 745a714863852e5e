#pragma once
// The game plugin class in the app's own Java package (its name is the device profile's
// "java.pluginClass" as it was when the bridge was made). What it does with each call, as the
// game's calls expect:
//   - "getInstance": the plugin's one instance;
//   - "ShowRewardVideo" / "ShowGDTRewardVideo": plays a rewarded video as the profile's "ads" say
//     and answers "CallbackAd" ("true" when the reward is earned) to the SDK receiver object;
//     the app is paused (SetApplicationPause) from the frame of the call until just before that
//     answer, as the video's own activity covers it; without fill or network it answers "false"
//     after the load time and pauses nothing;
//   - "GetCountry": answers "countryCode" with the profile's country to the country receiver
//     after the profile's answer frames;
//   - "isOpenNotification": answers "IsOpenNotification" ("true"/"false") to the SDK receiver;
//   - "saveTime" (String[3]: seconds as decimal text, title, content): schedules the full-stamina
//     local notification, replacing the earlier one;
//   - "TrackingSetEvent", "SaveImage", "CopyTextToClipboard", "registerPush", "openNotification"
//     and the banner and interstitial calls are kept for tests to read.
// All of them are static methods; the game calls them through the instance.

#include <cstdint>
#include <string>
#include <vector>

namespace platform::java {

class SimulatedJava;

class GamePlugin {
  public:
    // The id of the full-stamina notification that "saveTime" schedules.
    static constexpr const char* kStaminaNotificationId = "stamina_full";

    void Register(SimulatedJava& java);

    const std::string& className() const { return className_; }
    const std::string& clipboard() const { return clipboard_; }
    const std::vector<std::vector<uint8_t>>& savedImages() const { return savedImages_; }
    const std::vector<std::string>& trackingEvents() const { return trackingEvents_; }
    int pushRegistrations() const { return pushRegistrations_; }
    int notificationSettingsOpened() const { return notificationSettingsOpened_; }

  private:
    void ShowRewardedVideo(SimulatedJava& java);

    std::string className_;
    std::string clipboard_;
    std::vector<std::vector<uint8_t>> savedImages_;
    std::vector<std::string> trackingEvents_;
    int pushRegistrations_ = 0;
    int notificationSettingsOpened_ = 0;
};

}  // namespace platform::java
