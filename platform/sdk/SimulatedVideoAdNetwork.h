#pragma once
// The default second ad network. Loads and shows follow the device profile's "videoAds" section
// unless a test scripts the next one. A code id must be decimal digits. Calls are recorded in
// calls(), delivered callbacks in callbacks().

#include <deque>
#include <functional>
#include <map>
#include <optional>

#include "platform/device/CallLog.h"
#include "platform/device/FrameQueue.h"
#include "platform/sdk/VideoAdNetwork.h"

namespace platform::sdk {

struct VideoLoadScript {
    std::optional<bool> fill;
    std::optional<double> seconds;
    int errorCode = VideoAdErrorCode::kNoFill;
    std::string errorMessage = "no ad to show";
};

enum class VideoShowEnd { Completed, Skipped, VideoError };

struct VideoShowScript {
    std::optional<VideoShowEnd> end;
    std::optional<bool> click;
    std::optional<double> playSeconds;
    std::optional<double> closeSeconds;
};

class SimulatedVideoAdNetwork : public VideoAdNetwork {
  public:
    explicit SimulatedVideoAdNetwork(engine::World* world);
    static SimulatedVideoAdNetwork& Of(engine::World& world);

    AdNative CreateAdNative() override;
    void LoadFullScreenVideoAd(const AdSlot& slot,
                               std::shared_ptr<FullScreenVideoLoadListener> listener) override;
    void SetInteractionListener(int adId,
                                std::shared_ptr<FullScreenVideoInteractionListener> listener) override;
    void Show(int adId) override;

    void ScriptLoad(VideoLoadScript script) { loadScripts_.push_back(std::move(script)); }
    void ScriptShow(VideoShowScript script) { showScripts_.push_back(std::move(script)); }

    // "CreateAdNative", "LoadFullScreenVideoAd" (code id, deep link, size, orientation),
    // "SetInteractionListener", "Show".
    const CallLog& calls() const { return calls_; }
    // "OnError", "OnFullScreenVideoAdLoad", "OnFullScreenVideoCached", "OnAdShow",
    // "OnAdVideoBarClick", "OnVideoComplete", "OnSkippedVideo", "OnVideoError", "OnAdClose".
    const CallLog& callbacks() const { return callbacks_; }
    FrameQueue& queue() { return queue_; }

  private:
    struct Video {
        std::shared_ptr<FullScreenVideoInteractionListener> listener;
        bool shown = false;
    };
    using InteractionCall = std::function<void(FullScreenVideoInteractionListener&)>;
    void DeliverInteraction(double seconds, int adId, const char* callback, InteractionCall call);

    engine::World* world_;
    FrameQueue queue_;
    CallLog calls_;
    CallLog callbacks_;
    std::map<int, Video> videos_;
    std::deque<VideoLoadScript> loadScripts_;
    std::deque<VideoShowScript> showScripts_;
    int nextVideoId_ = 1;
};

}  // namespace platform::sdk
