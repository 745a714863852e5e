/*
 * Defines the plugin's static Java methods on the simulated Java side, each as a lambda that runs
 * when the game makes the call. Some lambdas only record what they were given in the GamePlugin's
 * own fields, and the getters expose it. Others answer later, through messages to receiver objects
 * named in the device profile, and saveTime hands its text to the notification service. The
 * lambdas hold the plugin and the SimulatedJava by address, so both must stay in place for as long
 * as the methods can be called.
 */
#include "platform/java/GamePlugin.h"

#include <charconv>

#include "engine/core/World.h"
#include "platform/device/DeviceProfile.h"
#include "platform/java/SimulatedJava.h"
#include "platform/sdk/LocalNotifications.h"

namespace platform::java {

namespace {

// Without a world of its own, this Java side falls back to the current notification service.
sdk::LocalNotifications& NotificationsOf(SimulatedJava& java) {
    return java.world() ? sdk::LocalNotifications::Of(*java.world()) : sdk::LocalNotifications::Current();
}

// Any value other than the NotReachable name counts as online, even an unknown one.
bool Offline(const DeviceProfile& profile) {
    return profile.internetReachability == NetworkReachabilityName(NetworkReachability::NotReachable);
}

}  // namespace

void GamePlugin::Register(SimulatedJava& java) {
    using T = JavaType;
    className_ = java.profile().java.pluginClass;
    // Refers to the member and not to a local copy, because the getInstance lambda keeps it and
    // uses it after Register has returned.
    const std::string& c = className_;
    java.DefineClass(c, false);

    // The plugin's one instance, made on first request.
    java.DefineStatic(c, "getInstance", T::Object, {}, [&java, c](JavaInstance*, const JavaArgs&) {
        JavaRef instance = java.NewInstance(c);
        // Redefining the method puts a lambda that holds the finished reference in place of this
        // one, so later calls return the same object.
        java.DefineStatic(c, "getInstance", T::Object, {},
                          [instance](JavaInstance*, const JavaArgs&) { return JavaOk(instance); });
        return JavaOk(instance);
    });

    // Both names share this handler. The call itself returns nothing at once; the outcome comes
    // only with the CallbackAd message.
    auto rewarded = [this, &java](JavaInstance*, const JavaArgs&) {
        ShowRewardedVideo(java);
        return JavaOk();
    };
    java.DefineStatic(c, "ShowRewardVideo", T::Void, {}, rewarded);
    java.DefineStatic(c, "ShowGDTRewardVideo", T::Void, {}, rewarded);

    java.DefineStatic(c, "TrackingSetEvent", T::Void, {T::String},
                      [this](JavaInstance*, const JavaArgs& args) {
                          trackingEvents_.push_back(std::get<std::string>(args[0]));
                          return JavaOk();
                      });
    java.DefineStatic(c, "SaveImage", T::Void, {T::ByteArray}, [this](JavaInstance*, const JavaArgs& args) {
        // A null array does not hold the vector type, so the call throws as Java would. An empty
        // array is still recorded.
        const auto* bytes = std::get_if<std::vector<uint8_t>>(&args[0]);
        if (!bytes) return JavaThrow("java.lang.NullPointerException: SaveImage without image data");
        savedImages_.push_back(*bytes);
        return JavaOk();
    });
    java.DefineStatic(c, "registerPush", T::Void, {}, [this](JavaInstance*, const JavaArgs&) {
        ++pushRegistrations_;
        return JavaOk();
    });
    java.DefineStatic(c, "saveTime", T::Void, {T::StringArray}, [&java](JavaInstance*, const JavaArgs& args) {
        const auto* parts = std::get_if<std::vector<std::string>>(&args[0]);
        if (!parts) return JavaThrow("java.lang.NullPointerException: saveTime without its strings");
        // The index reported is the first one missing, as Java code reading the elements in order
        // would hit it: two strings give "length=2; index=2".
        if (parts->size() < 3)
            return JavaThrow("java.lang.ArrayIndexOutOfBoundsException: length=" +
                             std::to_string(parts->size()) + "; index=" + std::to_string(parts->size()));
        const std::string& delayText = (*parts)[0];
        int64_t delay = 0;
        auto [end, ec] = std::from_chars(delayText.data(), delayText.data() + delayText.size(), delay);
        // The whole text must be one number that fits 64 bits: "7200" gives 7200, while "72s"
        // stops at the "s" and, like an empty text, throws.
        if (ec != std::errc() || end != delayText.data() + delayText.size())
            return JavaThrow("java.lang.NumberFormatException: For input string: \"" + delayText + "\"");
        NotificationsOf(java).Schedule({kStaminaNotificationId, (*parts)[1], (*parts)[2], delay});
        return JavaOk();
    });
    java.DefineStatic(c, "openNotification", T::Void, {}, [this](JavaInstance*, const JavaArgs&) {
        ++notificationSettingsOpened_;
        return JavaOk();
    });
    java.DefineStatic(c, "isOpenNotification", T::Void, {}, [&java](JavaInstance*, const JavaArgs&) {
        const JavaProfile& p = java.profile().java;
        // The setting is read now but the message arrives after the answer frames, so a change in
        // between does not show in it.
        java.SendToGame(p.sdkReceiver, "IsOpenNotification",
                        NotificationsOf(java).AreEnabled() ? "true" : "false", p.answerFrames);
        return JavaOk();
    });
    java.DefineStatic(c, "GetCountry", T::Void, {}, [&java](JavaInstance*, const JavaArgs&) {
        const DeviceProfile& p = java.profile();
        java.SendToGame(p.java.countryReceiver, "countryCode", p.countryCode, p.java.answerFrames);
        return JavaOk();
    });
    java.DefineStatic(c, "CopyTextToClipboard", T::Void, {T::String},
                      [this](JavaInstance*, const JavaArgs& args) {
                          clipboard_ = std::get<std::string>(args[0]);
                          return JavaOk();
                      });
    // These names have to exist, since calling an undefined method gives the game an error result.
    for (const char* banner : {"showInterstitial", "showBanner", "hideBanner", "displayBanner"})
        java.DefineStatic(c, banner, T::Void, {}, [](JavaInstance*, const JavaArgs&) { return JavaOk(); });
}

void GamePlugin::ShowRewardedVideo(SimulatedJava& java) {
    const DeviceProfile& p = java.profile();
    if (!p.ads.fill || Offline(p)) {
        java.SendToGameAfter(p.java.sdkReceiver, "CallbackAd", "false", p.ads.loadSeconds);
        return;
    }
    // The video plays in its own activity: the game goes to the background for it and comes back
    // before the answer arrives.
    const double shownSeconds = static_cast<double>(p.ads.playSeconds) + p.ads.closeSeconds;
    engine::World* world = java.world();
    java.queue().After(0.0, [world] {
        if (world) world->SetApplicationPause(true);
    });
    // Keep this ahead of the answer below: both wait shownSeconds, and the game must be running
    // again when CallbackAd arrives.
    java.queue().After(shownSeconds, [world] {
        if (world) world->SetApplicationPause(false);
    });
    // An unearned reward still plays the video and pauses the game for the full time; only the
    // text differs.
    java.SendToGameAfter(p.java.sdkReceiver, "CallbackAd", p.ads.rewardEarned ? "true" : "false", shownSeconds);
}

}  // namespace platform::java
