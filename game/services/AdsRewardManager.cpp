/*
 * Passes ad calls on to one adapter for rewarded videos and one for interstitials. A manager and
 * its adapter are made together at the first Instance() of a world and are kept in that world's
 * static slot. Only the rewarded manager has state of its own, the two flags that let its set-up
 * steps through once.
 */
#include "game/services/AdsRewardManager.h"

#include "game/services/ToBidAdapters.h"

namespace zandrove {

namespace {
// A new world finds its slot empty and gets a fresh object, with its run-once flags down again.
template <class T>
T& MadeOnFirstUse(engine::WorldStatic<std::shared_ptr<T>>& instance) {
    std::shared_ptr<T>& current = instance.get();
    if (!current) current = std::make_shared<T>();
    return *current;
}
}  // namespace

// ---------------------------------------------------------------- rewarded

AdsRewardManager& AdsRewardManager::Instance() { return MadeOnFirstUse(m_Instance); }

// The adapter exists from construction on, which is why the forwarding methods use it without a
// null test.
AdsRewardManager::AdsRewardManager() : m_RewardManager(std::make_unique<ToBidOnRewardManager>()) {}

void AdsRewardManager::PrepareData() {
    if (m_PrepareData) return;
    // Raised before the call, so a call back into PrepareData from the adapter returns at once.
    m_PrepareData = true;
    m_RewardManager->PrepareData();
}

// Has its own flag and does not run PrepareData; the order of the two is up to the caller.
void AdsRewardManager::Init() {
    if (m_Init) return;
    m_Init = true;
    m_RewardManager->Init();
}

void AdsRewardManager::setListener(std::shared_ptr<platform::sdk::AdListener> listener) {
    m_RewardManager->setListener(std::move(listener));
}

void AdsRewardManager::addsetting() { m_RewardManager->addsetting(); }
void AdsRewardManager::cleanAd() { m_RewardManager->cleanAd(); }
bool AdsRewardManager::hasAdReady() { return m_RewardManager->hasAdReady(); }
void AdsRewardManager::loadVideoAd(const platform::sdk::AdExtras& map) { m_RewardManager->loadVideoAd(map); }
void AdsRewardManager::showAd() { m_RewardManager->showAd(); }
void AdsRewardManager::setGDPRLevel(int level) { m_RewardManager->setGDPRLevel(level); }

// ---------------------------------------------------------------- interstitial

AdsInterstitialManager& AdsInterstitialManager::Instance() { return MadeOnFirstUse(m_Instance); }

AdsInterstitialManager::AdsInterstitialManager() : m_AdsManager(std::make_unique<ToBidInterstitialManager>()) {}

// No run-once flag here: every call reaches the adapter.
void AdsInterstitialManager::Init() { m_AdsManager->Init(); }
bool AdsInterstitialManager::hasInterstitialAdReady() { return m_AdsManager->hasAdReady(); }
void AdsInterstitialManager::loadInterstitialAd(const platform::sdk::AdExtras& map) {
    m_AdsManager->loadVideoAd(map);
}
void AdsInterstitialManager::setListener(std::shared_ptr<platform::sdk::AdListener> listener) {
    m_AdsManager->setListener(std::move(listener));
}
void AdsInterstitialManager::showInterstitialAd() { m_AdsManager->showAd(); }

}  // namespace zandrove
