#pragma once
// The mediation SDK's listeners: they turn the SDK's callbacks into steps of MorvaneSDK's ad road
// (most of them routines on MorvaneSDK, so an outcome never reaches the game inside the SDK's own
// call). With no MorvaneSDK alive a callback does nothing.

#include "platform/sdk/AdMediation.h"

namespace zandrove {

// The rewarded video's listener.
class ATCallbackListener : public platform::sdk::AdListener {
  public:
    // The reward flag of the SDK's last reward notice for the ad now showing. It is cleared at
    // each show, so a video closed without a notice never counts the reward of an earlier one.
    bool isReward = false;

    void OnAdError(platform::sdk::AdObject& ad, const platform::sdk::AdError& error) override;
    void OnAdLoad(platform::sdk::AdObject& ad) override;
    void OnAdShow(platform::sdk::AdObject& ad) override;
    void OnAdClick(platform::sdk::AdObject& ad) override;
    void OnAdReward(platform::sdk::AdObject& ad, const platform::sdk::AdReward& reward) override;
    void OnAdClose(platform::sdk::AdObject& ad) override;
    void OnVideoEnd(platform::sdk::AdObject& /*ad*/) override {}
    void OnSkippedVideo(platform::sdk::AdObject& /*ad*/) override {}
    void OnVideoError(platform::sdk::AdObject& ad, const platform::sdk::AdError& error) override;
};

// The interstitial's listener.
class InterstitalCallback : public platform::sdk::AdListener {
  public:
    void OnAdError(platform::sdk::AdObject& ad, const platform::sdk::AdError& error) override;
    void OnAdLoad(platform::sdk::AdObject& ad) override;
    void OnAdShow(platform::sdk::AdObject& ad) override;
    void OnAdClick(platform::sdk::AdObject& ad) override;
    void OnAdClose(platform::sdk::AdObject& ad) override;
    void OnVideoEnd(platform::sdk::AdObject& /*ad*/) override {}
    void OnSkippedVideo(platform::sdk::AdObject& /*ad*/) override {}
    void OnVideoError(platform::sdk::AdObject& ad, const platform::sdk::AdError& error) override;
};

}  // namespace zandrove
