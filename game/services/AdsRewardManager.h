#pragma once
// The rewarded video's manager, and the holder of the consent-level constants and the player's
// country. A plain class with one instance per world, made at its first use; it forwards to its
// adapter (a ToBidOnRewardManager), running the adapter's PrepareData and Init once each.
//
// CountryCode is the Java side's answer in the loading scene ("" until then); the race session
// reads it. Like every static of the game it starts afresh in a new World.

#include <memory>
#include <string>

#include "engine/core/WorldStatic.h"
#include "game/services/IAdsManager.h"

namespace zandrove {

class AdsRewardManager {
  public:
    static constexpr int kATUserLocationUnknown = 0;
    static constexpr int kATUserLocationInEU = 1;
    static constexpr int kATUserLocationOutOfEU = 2;
    static constexpr int MaxUserLocation = 0;
    static inline engine::WorldStatic<std::string> CountryCode{std::string()};
    // The consent levels of setGDPRLevel.
    static constexpr int PERSONALIZED = 1;
    static constexpr int NONPERSONALIZED = 2;
    static constexpr int UNKNOWN = 0;

    static AdsRewardManager& Instance();

    std::unique_ptr<IAdsRewardManager> m_RewardManager;
    bool m_PrepareData = false;
    bool m_Init = false;

    AdsRewardManager();

    void PrepareData();
    void Init();
    void setListener(std::shared_ptr<platform::sdk::AdListener> listener);
    void addsetting();
    void cleanAd();
    bool hasAdReady();
    void loadVideoAd(const platform::sdk::AdExtras& map);
    void showAd();
    void setGDPRLevel(int level);

  private:
    static inline engine::WorldStatic<std::shared_ptr<AdsRewardManager>> m_Instance;
};

// The interstitial's manager: one instance per world, forwarding every call to its adapter (a
// ToBidInterstitialManager).
class AdsInterstitialManager {
  public:
    static AdsInterstitialManager& Instance();

    std::unique_ptr<IAdsInterstitialManager> m_AdsManager;

    AdsInterstitialManager();

    void Init();
    bool hasInterstitialAdReady();
    void loadInterstitialAd(const platform::sdk::AdExtras& map);
    void setListener(std::shared_ptr<platform::sdk::AdListener> listener);
    void showInterstitialAd();

  private:
    static inline engine::WorldStatic<std::shared_ptr<AdsInterstitialManager>> m_Instance;
};

}  // namespace zandrove
