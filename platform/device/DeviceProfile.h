#pragma once
// The simulated phone: everything the device, its OS, the app's Java side and the SDKs answer.
// Read from a JSON file (data/device/default.json; `zandrove play --device FILE`). A missing
// field keeps the default written here, which is a mid-range Android phone; a field of the wrong
// type or an unknown name keeps its default with a log line; a file that cannot be read or is not
// JSON logs an error and gives the defaults.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/json/JsonFields.h"
#include "engine/render/PlatformTypes.h"

namespace platform {

using engine::NetworkReachability;
using engine::RuntimePlatform;

// The engine's names ("Android", "IPhonePlayer", "LinuxEditor" ...); "Editor" is read as the
// editor of this machine, LinuxEditor.
std::string_view RuntimePlatformName(RuntimePlatform platform);
std::optional<RuntimePlatform> ParseRuntimePlatform(std::string_view name);
std::string_view NetworkReachabilityName(NetworkReachability reachability);
std::optional<NetworkReachability> ParseNetworkReachability(std::string_view name);

// In screen pixels, from the bottom-left corner; the default leaves out a 90-pixel notch on top.
struct SafeAreaProfile {
    float x = 0.0f;
    float y = 0.0f;
    float width = 1080.0f;
    float height = 2250.0f;
    static constexpr auto Fields() {
        return std::make_tuple(ZFIELD(SafeAreaProfile, x), ZFIELD(SafeAreaProfile, y),
                               ZFIELD(SafeAreaProfile, width), ZFIELD(SafeAreaProfile, height));
    }
};

struct ScreenProfile {
    int width = 1080;
    int height = 2340;
    int refreshRate = 60;
    float dpi = 409.0f;
    SafeAreaProfile safeArea;
    static constexpr auto Fields() {
        return std::make_tuple(ZFIELD(ScreenProfile, width), ZFIELD(ScreenProfile, height),
                               ZFIELD(ScreenProfile, refreshRate), ZFIELD(ScreenProfile, dpi),
                               ZFIELD(ScreenProfile, safeArea));
    }
};

// What the app was built as: the Java build-configuration and device-utility classes answer these.
struct BuildProfile {
    std::string versionName = "1.0.12";
    int64_t versionCode = 12;
    std::string channel = "morvane";          // the maker's own channel: ads through the mediation SDK
    std::string targetChannel = "aos_mv_gp";  // the content server's folder for this build
    bool configTest = false;                  // use the test configuration servers
    bool gm = false;                          // a test build with the GM panel
    bool debug = false;                       // a debug build (attribution sandbox)
    std::string packageName = "com.morvane.zandrove";
    static constexpr auto Fields() {
        return std::make_tuple(ZFIELD(BuildProfile, versionName), ZFIELD(BuildProfile, versionCode),
                               ZFIELD(BuildProfile, channel), ZFIELD(BuildProfile, targetChannel),
                               ZFIELD(BuildProfile, configTest), ZFIELD(BuildProfile, gm),
                               ZFIELD(BuildProfile, debug), ZFIELD(BuildProfile, packageName));
    }
};

// What the Java hardware classes read from the OS.
struct HardwareProfile {
    std::string cpuName = "ARMv8 Processor rev 14 (v8l)";
    // The text of cpu0's cpuinfo_max_freq, in kHz as the kernel writes it. Empty: the file cannot
    // be read, and the Java call fails.
    std::string cpuMaxFreq = "1804800";
    std::string cpuCurFreq = "1209600";
    int sdkVersion = 30;
    int64_t romTotalMB = 57344;
    int64_t romFreeMB = 21504;
    bool sdMounted = false;
    static constexpr auto Fields() {
        return std::make_tuple(ZFIELD(HardwareProfile, cpuName), ZFIELD(HardwareProfile, cpuMaxFreq),
                               ZFIELD(HardwareProfile, cpuCurFreq), ZFIELD(HardwareProfile, sdkVersion),
                               ZFIELD(HardwareProfile, romTotalMB), ZFIELD(HardwareProfile, romFreeMB),
                               ZFIELD(HardwareProfile, sdMounted));
    }
};

// How ads behave in play: the mediation SDK's rewarded videos and interstitials, and the Java
// plugin's own rewarded path. Times are seconds of real time.
struct AdProfile {
    bool fill = true;                      // loads succeed
    float loadSeconds = 1.0f;              // from a load to its answer
    float playSeconds = 15.0f;             // a rewarded video, from its show to its end
    float interstitialPlaySeconds = 5.0f;  // an interstitial, from its show to its end
    float closeSeconds = 0.5f;             // from the end to the player's close
    bool rewardEarned = true;              // the player watches to the end (false: skips)
    bool click = false;                    // the player taps the ad
    bool pauseAppWhileShowing = false;     // the app goes to the background while an ad shows
    static constexpr auto Fields() {
        return std::make_tuple(ZFIELD(AdProfile, fill), ZFIELD(AdProfile, loadSeconds),
                               ZFIELD(AdProfile, playSeconds), ZFIELD(AdProfile, interstitialPlaySeconds),
                               ZFIELD(AdProfile, closeSeconds), ZFIELD(AdProfile, rewardEarned),
                               ZFIELD(AdProfile, click), ZFIELD(AdProfile, pauseAppWhileShowing));
    }
};

// The second ad network's full-screen videos.
struct VideoAdProfile {
    bool fill = true;
    float loadSeconds = 1.0f;
    float cacheSeconds = 0.5f;  // from the load answer to the video being cached
    float playSeconds = 15.0f;
    float closeSeconds = 0.5f;
    bool complete = true;  // watched to the end (false: skipped)
    bool click = false;
    static constexpr auto Fields() {
        return std::make_tuple(ZFIELD(VideoAdProfile, fill), ZFIELD(VideoAdProfile, loadSeconds),
                               ZFIELD(VideoAdProfile, cacheSeconds), ZFIELD(VideoAdProfile, playSeconds),
                               ZFIELD(VideoAdProfile, closeSeconds), ZFIELD(VideoAdProfile, complete),
                               ZFIELD(VideoAdProfile, click));
    }
};

struct StoreProfile {
    bool available = true;  // false: the store cannot be initialised
    std::string storeName = "GooglePlay";
    float initSeconds = 0.5f;
    float purchaseSeconds = 1.0f;
    // What the player does in the purchase dialog: "success", "cancel", "declined", "unknown".
    std::string purchaseOutcome = "success";
    std::string currency = "USD";
    std::string defaultPrice = "$0.99";
    // Product id -> localised price text: the game's catalogue.
    std::map<std::string, std::string> prices = {{"com.morvane.zandrove.gp.diamond60", "$0.99"},
                                                 {"com.morvane.zandrove.gp.diamond330", "$4.99"},
                                                 {"com.morvane.zandrove.gp.diamond700", "$9.99"},
                                                 {"com.morvane.zandrove.gp.diamond1500", "$19.99"},
                                                 {"com.morvane.zandrove.gp.diamond4000", "$49.99"},
                                                 {"com.morvane.zandrove.gp.suitninja", "$4.99"},
                                                 {"com.morvane.zandrove.gp.suitpirate", "$4.99"},
                                                 {"com.morvane.zandrove.gp.removeads", "$2.99"},
                                                 {"com.morvane.zandrove.gp.battlepassadvance", "$4.99"},
                                                 {"com.morvane.zandrove.gp.vip", "$6.99"}};
    std::vector<std::string> owned;  // bought before this run (non-consumables, subscriptions)
    int subscriptionDays = 30;       // one subscription period
    bool restoreSucceeds = true;
    static constexpr auto Fields() {
        return std::make_tuple(ZFIELD(StoreProfile, available), ZFIELD(StoreProfile, storeName),
                               ZFIELD(StoreProfile, initSeconds), ZFIELD(StoreProfile, purchaseSeconds),
                               ZFIELD(StoreProfile, purchaseOutcome), ZFIELD(StoreProfile, currency),
                               ZFIELD(StoreProfile, defaultPrice), ZFIELD(StoreProfile, prices),
                               ZFIELD(StoreProfile, owned), ZFIELD(StoreProfile, subscriptionDays),
                               ZFIELD(StoreProfile, restoreSucceeds));
    }
};

struct AttributionProfile {
    std::string advertisingId = "6f1c2d3e-4b5a-4c7d-8e9f-0a1b2c3d4e5f";
    float answerSeconds = 0.2f;  // from the advertising id query to its answer
    static constexpr auto Fields() {
        return std::make_tuple(ZFIELD(AttributionProfile, advertisingId),
                               ZFIELD(AttributionProfile, answerSeconds));
    }
};

// The app's Java side: the game plugin class and where its answers go.
struct JavaProfile {
    std::string pluginClass = "com.morvane.zandrove.GamePlugin";
    int answerFrames = 2;                            // frames before an asynchronous answer arrives
    std::string countryReceiver = "LoadingManager";  // the object the country answer is sent to
    std::string sdkReceiver = "SDKTool";             // the object the other answers are sent to
    static constexpr auto Fields() {
        return std::make_tuple(ZFIELD(JavaProfile, pluginClass), ZFIELD(JavaProfile, answerFrames),
                               ZFIELD(JavaProfile, countryReceiver), ZFIELD(JavaProfile, sdkReceiver));
    }
};

struct DeviceProfile {
    std::string platform = "Android";  // "Android", "IPhonePlayer", "Editor" or another engine name
    std::string systemLanguage = "English";
    std::string deviceUniqueIdentifier = "3f6c2a9e8b7d4c1e0a5f9b2d6e8c4a17";
    std::string deviceModel = "Generic Android M20";
    std::string graphicsDeviceName = "Adreno (TM) 618";
    int graphicsPixelFillrate = -1;  // -1: unknown, as phones report it
    int graphicsMemorySize = 1024;   // MB
    int processorCount = 8;
    int systemMemorySize = 4096;  // MB
    ScreenProfile screen;
    std::string countryCode = "US";
    std::string internetReachability = "ReachableViaLocalAreaNetwork";
    BuildProfile build;
    HardwareProfile hardware;
    AdProfile ads;
    VideoAdProfile videoAds;
    StoreProfile store;
    AttributionProfile attribution;
    JavaProfile java;
    bool hasVibrator = true;
    bool notificationsAllowed = true;
    // The answer to the tracking-permission prompt: "true", "false", or "" for none (Android asks
    // nothing).
    std::string trackingPermission;

    static constexpr auto Fields() {
        return std::make_tuple(
            ZFIELD(DeviceProfile, platform), ZFIELD(DeviceProfile, systemLanguage),
            ZFIELD(DeviceProfile, deviceUniqueIdentifier), ZFIELD(DeviceProfile, deviceModel),
            ZFIELD(DeviceProfile, graphicsDeviceName), ZFIELD(DeviceProfile, graphicsPixelFillrate),
            ZFIELD(DeviceProfile, graphicsMemorySize), ZFIELD(DeviceProfile, processorCount),
            ZFIELD(DeviceProfile, systemMemorySize), ZFIELD(DeviceProfile, screen),
            ZFIELD(DeviceProfile, countryCode), ZFIELD(DeviceProfile, internetReachability),
            ZFIELD(DeviceProfile, build), ZFIELD(DeviceProfile, hardware), ZFIELD(DeviceProfile, ads),
            ZFIELD(DeviceProfile, videoAds), ZFIELD(DeviceProfile, store), ZFIELD(DeviceProfile, attribution),
            ZFIELD(DeviceProfile, java), ZFIELD(DeviceProfile, hasVibrator),
            ZFIELD(DeviceProfile, notificationsAllowed), ZFIELD(DeviceProfile, trackingPermission));
    }

    // Reads a profile file; see the top of this file for what a bad file gives.
    static DeviceProfile Load(const std::filesystem::path& file);
    // Reads profile text; `context` names it in log lines.
    static DeviceProfile Parse(std::string_view text, std::string_view context = "device profile");
    // data/device/default.json of the source tree.
    static std::filesystem::path DefaultFile();

    // Puts back the defaults of names that mean nothing (an unknown language or platform, a screen
    // without pixels), with a warning each. Load and Parse run it.
    void Sanitize(std::string_view context);
};

}  // namespace platform
