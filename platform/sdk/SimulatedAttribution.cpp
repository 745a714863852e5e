#include "platform/sdk/SimulatedAttribution.h"

#include <algorithm>

#include "engine/log/Debug.h"
#include "platform/device/Device.h"
#include "platform/device/PlatformService.h"

namespace platform::sdk {

SimulatedAttribution::SimulatedAttribution(engine::World* world)
    : world_(world), queue_(world), calls_(world) {
    // A day's play sends a few tens of events, some in the middle of a race (a played-time
    // milestone): the list has room for them from the start.
    sent_.reserve(kStartingSent);
}

SimulatedAttribution& SimulatedAttribution::Of(engine::World& world) {
    return SimulatedOf<Attribution, SimulatedAttribution>(world, "Attribution SDK");
}

bool SimulatedAttribution::Start(const AttributionConfig& config) {
    // The token is a setting of the build, not a secret, but it is all the SDK needs to send in
    // the app's name, so the log shows only its length.
    calls_.Record(
        "Start",
        {std::to_string(config.appToken.size()) + " characters",
         AttributionEnvironmentName(config.environment), AttributionLogLevelName(config.logLevel),
         "startManually=" + Arg(config.startManually), "eventBuffering=" + Arg(config.eventBuffering),
         "sendInBackground=" + Arg(config.sendInBackground),
         "launchDeferredDeeplink=" + Arg(config.launchDeferredDeeplink)});
    if (!IsValidAppToken(config.appToken)) {
        engine::Debug::LogError(
            "Attribution SDK: the app token is not twelve lower-case letters and digits; not started");
        return false;
    }
    if (started_)
        engine::Debug::LogWarning("Attribution SDK: started again; the new configuration replaces the old");
    config_ = config;
    started_ = true;
    return true;
}

bool SimulatedAttribution::TrackEvent(const AttributionEvent& event) {
    calls_.Record("TrackEvent", {event.token, event.callbackId});
    if (!started_) {
        engine::Debug::LogWarning("Attribution SDK: event '" + event.token + "' before the start; dropped");
        return false;
    }
    if (!IsValidEventToken(event.token)) {
        engine::Debug::LogError("Attribution SDK: event token '" + event.token +
                                "' is not six lower-case letters and digits; dropped");
        return false;
    }
    sent_.push_back({event, config_.environment, world_ ? world_->time().realtimeSinceStartup : 0.0});
    return true;
}

int SimulatedAttribution::SentCount(const std::string& token) const {
    return static_cast<int>(
        std::count_if(sent_.begin(), sent_.end(), [&](const auto& s) { return s.event.token == token; }));
}

void SimulatedAttribution::GetAdvertisingId(std::function<void(const std::string&)> callback) {
    calls_.Record("GetAdvertisingId");
    const AttributionProfile& profile = Device::ProfileOf(world_).attribution;
    std::string id = profile.advertisingId;
    queue_.After(profile.answerSeconds, [callback = std::move(callback), id] {
        if (callback) callback(id);
    });
}

}  // namespace platform::sdk
