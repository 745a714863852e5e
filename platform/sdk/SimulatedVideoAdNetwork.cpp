/*
 * Imitates a video ad network by queueing the callbacks that a load or a show would produce. A
 * filled load creates an entry in videos_ and gives the listener a handle with its id;
 * SetInteractionListener and Show then find the video by that id. The next script in line
 * overrides the device profile field by field, and is used up by the load or show that takes it.
 * Interaction callbacks go through DeliverInteraction, which finds the listener at delivery time.
 */
#include "platform/sdk/SimulatedVideoAdNetwork.h"

#include <algorithm>
#include <cctype>

#include "engine/log/Debug.h"
#include "platform/device/Device.h"
#include "platform/device/PlatformService.h"

namespace platform::sdk {

namespace {
bool IsDecimal(const std::string& text) {
    // The empty check is needed because all_of is true for an empty range. The unsigned char
    // parameter keeps isdigit from receiving a negative value, which is undefined.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}
}  // namespace

SimulatedVideoAdNetwork::SimulatedVideoAdNetwork(engine::World* world)
    : world_(world), queue_(world), calls_(world), callbacks_(world) {}

SimulatedVideoAdNetwork& SimulatedVideoAdNetwork::Of(engine::World& world) {
    return SimulatedOf<VideoAdNetwork, SimulatedVideoAdNetwork>(world, "Video ad network");
}

AdNative SimulatedVideoAdNetwork::CreateAdNative() {
    calls_.Record("CreateAdNative");
    return AdNative{};
}

void SimulatedVideoAdNetwork::LoadFullScreenVideoAd(const AdSlot& slot,
                                                    std::shared_ptr<FullScreenVideoLoadListener> listener) {
    calls_.Record("LoadFullScreenVideoAd",
                  {slot.codeId, Arg(slot.supportDeepLink),
                   std::to_string(slot.imageAcceptedWidth) + "x" + std::to_string(slot.imageAcceptedHeight),
                   slot.orientation == AdOrientation::Horizontal ? "horizontal" : "vertical"});
    const DeviceProfile& profile = Device::ProfileOf(world_);
    VideoLoadScript script;
    if (!loadScripts_.empty()) {
        script = std::move(loadScripts_.front());
        loadScripts_.pop_front();
    }
    const double seconds = script.seconds.value_or(profile.videoAds.loadSeconds);
    bool fill = script.fill.value_or(profile.videoAds.fill);
    int code = script.errorCode;
    std::string message = script.errorMessage;
    // These two checks come after the script and override it: a bad code id or an unreachable
    // network fails even a load scripted to fill. The code id is tested first, so its error wins
    // when both apply.
    if (!IsDecimal(slot.codeId)) {
        fill = false;
        code = VideoAdErrorCode::kInvalidCodeId;
        message = "invalid code id '" + slot.codeId + "'";
    } else if (profile.internetReachability == NetworkReachabilityName(NetworkReachability::NotReachable)) {
        fill = false;
        code = VideoAdErrorCode::kNetwork;
        message = "network unreachable";
    }

    if (!fill) {
        queue_.After(seconds, [this, listener, code, message] {
            callbacks_.Record("OnError", {std::to_string(code), message});
            if (listener) listener->OnError(code, message);
        });
        return;
    }
    // Caching counts from the load: loadSeconds 1 and cacheSeconds 2 deliver the two callbacks at
    // 1 and 3 seconds.
    const double cached = seconds + profile.videoAds.cacheSeconds;
    queue_.After(seconds, [this, listener] {
        // The id is given out at delivery, so failed loads use none and the first filled load gets
        // 1.
        const int id = nextVideoId_++;
        videos_[id] = Video{};
        callbacks_.Record("OnFullScreenVideoAdLoad", {std::to_string(id)});
        if (listener) listener->OnFullScreenVideoAdLoad(MakeVideoHandle(id));
    });
    queue_.After(cached, [this, listener] {
        callbacks_.Record("OnFullScreenVideoCached");
        if (listener) listener->OnFullScreenVideoCached();
    });
}

void SimulatedVideoAdNetwork::SetInteractionListener(
    int adId, std::shared_ptr<FullScreenVideoInteractionListener> listener) {
    calls_.Record("SetInteractionListener", {std::to_string(adId), Arg(listener != nullptr)});
    auto it = videos_.find(adId);
    if (it == videos_.end()) {
        engine::Debug::LogWarning("Video ad network: SetInteractionListener on an unknown video " +
                                  std::to_string(adId));
        return;
    }
    // Passing null detaches the listener; later callbacks are still recorded.
    it->second.listener = std::move(listener);
}

void SimulatedVideoAdNetwork::DeliverInteraction(double seconds, int adId, const char* callback,
                                                 InteractionCall call) {
    // A listener set after Show still receives the events that are yet to come. The local
    // shared_ptr keeps it alive if it replaces itself during the call.
    queue_.After(seconds, [this, adId, callback, call = std::move(call)] {
        auto it = videos_.find(adId);
        if (it == videos_.end()) return;
        callbacks_.Record(callback, {std::to_string(adId)});
        std::shared_ptr<FullScreenVideoInteractionListener> listener = it->second.listener;
        if (listener) call(*listener);
    });
}

void SimulatedVideoAdNetwork::Show(int adId) {
    calls_.Record("Show", {std::to_string(adId)});
    auto it = videos_.find(adId);
    if (it == videos_.end()) {
        engine::Debug::LogWarning("Video ad network: Show on an unknown video " + std::to_string(adId));
        return;
    }
    // Each video can be shown once. A repeat reports OnVideoError and leaves the show scripts
    // alone.
    if (it->second.shown) {
        engine::Debug::LogWarning("Video ad network: video " + std::to_string(adId) + " was shown already");
        DeliverInteraction(0.0, adId, "OnVideoError", [](auto& l) { l.OnVideoError(); });
        return;
    }
    it->second.shown = true;

    const DeviceProfile& profile = Device::ProfileOf(world_);
    VideoShowScript script;
    if (!showScripts_.empty()) {
        script = std::move(showScripts_.front());
        showScripts_.pop_front();
    }
    const VideoShowEnd end =
        script.end.value_or(profile.videoAds.complete ? VideoShowEnd::Completed : VideoShowEnd::Skipped);
    const double play = script.playSeconds.value_or(profile.videoAds.playSeconds);
    // The closing delay starts when playing ends: 5 seconds of play and 1 of closing put OnAdClose
    // at 6.
    const double close = play + script.closeSeconds.value_or(profile.videoAds.closeSeconds);

    DeliverInteraction(0.0, adId, "OnAdShow", [](auto& l) { l.OnAdShow(); });
    if (script.click.value_or(profile.videoAds.click))
        DeliverInteraction(0.0, adId, "OnAdVideoBarClick", [](auto& l) { l.OnAdVideoBarClick(); });
    // A video error ends the sequence, so neither a completion nor OnAdClose follows it.
    if (end == VideoShowEnd::VideoError) {
        DeliverInteraction(play, adId, "OnVideoError", [](auto& l) { l.OnVideoError(); });
        return;
    }
    if (end == VideoShowEnd::Completed)
        DeliverInteraction(play, adId, "OnVideoComplete", [](auto& l) { l.OnVideoComplete(); });
    else
        DeliverInteraction(play, adId, "OnSkippedVideo", [](auto& l) { l.OnSkippedVideo(); });
    DeliverInteraction(close, adId, "OnAdClose", [](auto& l) { l.OnAdClose(); });
}

}  // namespace platform::sdk
