#pragma once
// The second ad network's listeners for SDKTool's full-screen video (other channels): the load's
// answer, and what happens on screen. Each holds a Ref to SDKTool and does nothing once it is gone.

#include "engine/core/Object.h"
#include "platform/sdk/VideoAdNetwork.h"

namespace zandrove {

class SDKTool;

class FullScreenVideoAdListener : public platform::sdk::FullScreenVideoLoadListener {
  public:
    explicit FullScreenVideoAdListener(SDKTool* tool) : sdkTool(tool) {}

    engine::Ref<SDKTool> sdkTool;

    // Loads again 5 s later.
    void OnError(int code, const std::string& message) override;
    // Keeps the video, with a new interaction listener.
    void OnFullScreenVideoAdLoad(platform::sdk::FullScreenVideoAd ad) override;
    void OnFullScreenVideoCached() override;
    void OnExpressFullScreenVideoAdLoad(platform::sdk::FullScreenVideoAd /*ad*/) override {}
};

class FullScreenAdInteractionListener : public platform::sdk::FullScreenVideoInteractionListener {
  public:
    explicit FullScreenAdInteractionListener(SDKTool* tool) : sdkTool(tool) {}

    engine::Ref<SDKTool> sdkTool;

    void OnAdShow() override;
    void OnAdVideoBarClick() override;
    // Forgets the video, loads the next at once and completes the interstitial gate.
    void OnAdClose() override;
    void OnVideoComplete() override;
    // Completes the interstitial gate.
    void OnVideoError() override;
    void OnSkippedVideo() override;
};

}  // namespace zandrove
