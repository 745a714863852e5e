/*
 * Follows a full-screen video ad from loading to closing on behalf of SDKTool. A loaded ad gets an
 * interaction listener and is handed to the tool; closing it drops the ad, requests the next one
 * and reports back to whoever waited for it. A failed load is tried again later. The tool may be
 * gone when a callback arrives, so it is fetched and tested each time.
 */
#include "game/services/FullScreenVideoListeners.h"

#include "engine/log/Debug.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/SDKTool.h"

namespace zandrove {

void FullScreenVideoAdListener::OnError(int /*code*/, const std::string& message) {
    // The delay keeps a load that fails at once from being repeated in a tight loop.
    if (SDKTool* tool = sdkTool.get()) tool->Invoke("LoadFullScreenVideoAd", SDKTool::kFullScreenRetrySeconds);
    // No fill is an ordinary answer of an ad network: a warning, and a new load later.
    engine::Debug::LogWarning("OnFullScreenError: " + message);
}

void FullScreenVideoAdListener::OnFullScreenVideoAdLoad(platform::sdk::FullScreenVideoAd ad) {
    engine::Debug::Log("OnFullScreenAdLoad");
    SDKTool* tool = sdkTool.get();
    if (!tool) return;
    // The listener is attached before the tool gets the ad, so an ad held by the tool can already
    // report its closing.
    ad.SetInteractionListener(std::make_shared<FullScreenAdInteractionListener>(tool));
    tool->fullScreenVideoAd = ad;
}

void FullScreenVideoAdListener::OnFullScreenVideoCached() { engine::Debug::Log("OnFullScreenVideoCached"); }

void FullScreenAdInteractionListener::OnAdShow() { engine::Debug::Log("fullScreenVideoAd show"); }

void FullScreenAdInteractionListener::OnAdVideoBarClick() { engine::Debug::Log("fullScreenVideoAd bar click"); }

void FullScreenAdInteractionListener::OnAdClose() {
    if (SDKTool* tool = sdkTool.get()) {
        // Cleared before the new load: done afterwards, it could wipe an ad that
        // OnFullScreenVideoAdLoad had just stored.
        tool->fullScreenVideoAd = {};
        tool->LoadFullScreenVideoAd();
        SDKTool::CompleteInterstitialGate();
        tool->CallbackInterstitialAd("true");
    }
    engine::Debug::Log("fullScreenVideoAd close");
}

void FullScreenAdInteractionListener::OnVideoComplete() { engine::Debug::Log("fullScreenVideoAd complete"); }

void FullScreenAdInteractionListener::OnVideoError() {
    // The gate is completed through a static call, so this works even when the tool is gone.
    SDKTool::CompleteInterstitialGate();
    engine::Debug::Log("fullScreenVideoAd OnVideoError");
}

void FullScreenAdInteractionListener::OnSkippedVideo() { engine::Debug::Log("fullScreenVideoAd OnSkippedVideo"); }

}  // namespace zandrove
