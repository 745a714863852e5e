#pragma once
// The mediation SDK's adapters: one ad object each, made by Init for the placement id of the
// build's ad settings. Before Init an adapter has no ad object: it loads and shows nothing, and
// answers not ready.

#include <string>

#include "game/services/IAdsManager.h"

namespace zandrove {

class ToBidOnRewardManager : public IAdsRewardManager {
  public:
    platform::sdk::AdObject rewardVideoAd;

    // Initialises the SDK with the app id.
    void PrepareData() override;
    void Init() override;
    void setListener(std::shared_ptr<platform::sdk::AdListener> listener) override;
    void addsetting() override;
    void loadVideoAd(const platform::sdk::AdExtras& map) override;
    void showAd() override;
    bool hasAdReady() override;
    void cleanAd() override {}
    // 0 to 2 set the SDK's consent status; other levels change nothing.
    void setGDPRLevel(int level) override;
};

class ToBidInterstitialManager : public IAdsInterstitialManager {
  public:
    platform::sdk::AdObject intersititialAd;

    void PrepareData() override;
    void Init() override;
    void setListener(std::shared_ptr<platform::sdk::AdListener> listener) override;
    void addsetting() override {}
    void loadVideoAd(const platform::sdk::AdExtras& map) override;
    void showAd() override;
    bool hasAdReady() override;
    void cleanAd() override {}
    void setGDPRLevel(int /*level*/) override {}
};

}  // namespace zandrove
