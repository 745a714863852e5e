#pragma once
// Calls on the game plugin class in the app's own Java package. Every call is a static call made
// through the plugin's one instance ("getInstance"), fetched on first use and kept for the run
// (asked again while Java has none). Results are ignored; answers come back later as messages to SDKTool
// (the country: to LoadingManager).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/WorldStatic.h"
#include "platform/java/JavaClass.h"

namespace zandrove {

class AndroidSDK {
  public:
    // The two rewarded-video methods of the plugin.
    static constexpr const char* kRewardVideoMethod = "ShowRewardVideo";
    static constexpr const char* kGdtRewardVideoMethod = "ShowGDTRewardVideo";
    // The channel whose rewarded videos all take the second path.
    static constexpr const char* kGdtChannel = "广点通";

    // The plugin class's full Java name, as the app was built.
    static std::string pluginName();
    // The share of rewarded videos sent to the plugin's first path; the tuning record sets it on
    // its first frame.
    static inline engine::WorldStatic<float> showNowChannel{0.5f};

    // The plugin class and its one instance.
    static platform::java::JavaClass jc();
    static const platform::java::JavaObject& jcInstance();

    // A rewarded video on a channel other than the maker's; `adLocal` is the caller's label and is
    // not passed on. The outcome comes back later as the ad-result message to SDKTool.
    static void rewardVideo(std::string_view adLocal);
    static void TrackingSetEvent(std::string_view eventName);
    // The photo's PNG bytes, for the device gallery.
    static void SaveImage(const std::vector<uint8_t>& imageData);
    static void registerPush();
    // One String[3]: the seconds until the notification as decimal text, the title, the content.
    static void saveTime(int64_t longTime, const std::string& title, const std::string& content);
    static void openNotification();
    // The answer comes back as the message SDKTool.IsOpenNotification.
    static void isOpenNotification();
    // The answer comes back as the message countryCode to the loading scene.
    static void getCountry();
    static void CopyTextToClipboard(const std::string& text);
    static void showInterstitial();
    static void showBanner();
    static void hideBanner();
    static void displayBanner();

  private:
    // The static call through the instance; without an instance, a warning and nothing sent.
    template <class... A>
    static void Send(std::string_view method, A&&... args);

    static engine::WorldStatic<platform::java::JavaObject> _jcInstance;
};

}  // namespace zandrove
