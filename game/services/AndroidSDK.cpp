/*
 * Passes the game's requests to a Java plugin as static calls and drops what they return. Each
 * request goes through Send, which asks jcInstance for the plugin object; that fetches it through
 * jc, whose class name comes from the active world's device profile.
 */
#include "game/services/AndroidSDK.h"

#include "engine/core/Random.h"
#include "engine/log/Debug.h"
#include "game/services/CxInterface.h"
#include "platform/device/Device.h"

namespace zandrove {

engine::WorldStatic<platform::java::JavaObject> AndroidSDK::_jcInstance;

std::string AndroidSDK::pluginName() {
    return platform::Device::ProfileOf(engine::World::Active()).java.pluginClass;
}

platform::java::JavaClass AndroidSDK::jc() { return platform::java::JavaClass(pluginName()); }

const platform::java::JavaObject& AndroidSDK::jcInstance() {
    if (_jcInstance.get().isNull())
        _jcInstance = jc().CallStatic<platform::java::JavaObject>("getInstance").value;
    return _jcInstance.get();
}

template <class... A>
void AndroidSDK::Send(std::string_view method, A&&... args) {
    const platform::java::JavaObject& plugin = jcInstance();
    // A request made without an instance is dropped, not queued, and the caller gets no sign of it
    // beyond the log.
    if (plugin.isNull()) {
        engine::Debug::LogWarning("AndroidSDK: the game plugin has no instance; " + std::string(method) +
                                  " not sent");
        return;
    }
    plugin.CallStatic(method, std::forward<A>(args)...);
}

void AndroidSDK::rewardVideo(std::string_view /*adLocal*/) {
    // Drawn on every request, whichever channel: the session's random stream does not depend on it.
    float r = engine::Random::Range(0.0f, 1.0f);
    const char* method = kGdtRewardVideoMethod;
    // With the starting share of 0.5, a draw of 0.3 picks kRewardVideoMethod and 0.7 leaves
    // kGdtRewardVideoMethod. On kGdtChannel the draw is ignored, so showNowChannel has no effect
    // there.
    if (CxInterface::ChannelName() != kGdtChannel && r <= showNowChannel.get()) method = kRewardVideoMethod;
    Send(method);
}

void AndroidSDK::TrackingSetEvent(std::string_view eventName) {
    Send("TrackingSetEvent", std::string(eventName));
}

void AndroidSDK::SaveImage(const std::vector<uint8_t>& imageData) { Send("SaveImage", imageData); }

void AndroidSDK::registerPush() { Send("registerPush"); }

void AndroidSDK::saveTime(int64_t longTime, const std::string& title, const std::string& content) {
    // The three texts go in one vector so that the plugin method gets a single array argument; the
    // number becomes decimal text because the elements share one type.
    Send("saveTime", std::vector<std::string>{std::to_string(longTime), title, content});
}

void AndroidSDK::openNotification() { Send("openNotification"); }

void AndroidSDK::isOpenNotification() { Send("isOpenNotification"); }

void AndroidSDK::getCountry() { Send("GetCountry"); }

void AndroidSDK::CopyTextToClipboard(const std::string& text) { Send("CopyTextToClipboard", text); }

void AndroidSDK::showInterstitial() { Send("showInterstitial"); }

void AndroidSDK::showBanner() { Send("showBanner"); }

void AndroidSDK::hideBanner() { Send("hideBanner"); }

void AndroidSDK::displayBanner() { Send("displayBanner"); }

}  // namespace zandrove
