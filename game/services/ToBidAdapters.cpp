/*
 * Two ad adapters of the same shape, one for rewarded and one for interstitial ads, forward the
 * game's calls to the mediation SDK. PrepareData starts the shared SDK with the app id, Init
 * creates the adapter's own ad object, and only after that do the listener, load and show calls
 * reach the SDK. The file-local helpers hold the test for a missing ad object, so both adapters
 * log and skip a call that comes too early.
 */
#include "game/services/ToBidAdapters.h"

#include "engine/log/Debug.h"
#include "game/services/AdSettings.h"

namespace zandrove {

namespace {

using platform::sdk::AdKind;
using platform::sdk::AdMediation;
using platform::sdk::AdObject;

void InitializeSdk() {
    const std::string& appId = AdSettings::Get().appId;
    AdMediation::Current().Initialize(appId);
    engine::Debug::Log("ToBid SDK init appId:" + appId);
}

// The ad object's operations, tested for an object first: before Init there is none.
bool Ready(const AdObject& ad, const char* what) {
    if (ad.valid()) return true;
    engine::Debug::LogWarning(std::string("Ad adapter: ") + what + " before Init; nothing done");
    return false;
}

// A listener passed in before Init is dropped, not kept for later, so it has to be set again once
// the ad object exists.
void SetListener(const AdObject& ad, std::shared_ptr<platform::sdk::AdListener> listener) {
    if (Ready(ad, "setListener")) ad.SetListener(std::move(listener));
}

void Load(const AdObject& ad) {
    if (Ready(ad, "load")) ad.Load();
}

void Show(const AdObject& ad) {
    if (Ready(ad, "show")) ad.Show();
}

}  // namespace

// ---------------------------------------------------------------- rewarded

void ToBidOnRewardManager::PrepareData() { InitializeSdk(); }

// A second call replaces the ad object, and nothing here hands the earlier listener to the new
// one.
void ToBidOnRewardManager::Init() {
    const std::string& placement = AdSettings::Get().rewardedPlacementId;
    rewardVideoAd = AdMediation::Current().CreateAd(AdKind::Rewarded, placement);
    engine::Debug::Log("RewardVideoAd Init :" + placement);
}

void ToBidOnRewardManager::setListener(std::shared_ptr<platform::sdk::AdListener> listener) {
    SetListener(rewardVideoAd, std::move(listener));
}

void ToBidOnRewardManager::addsetting() { engine::Debug::Log(AdSettings::Get().rewardedPlacementId); }

void ToBidOnRewardManager::loadVideoAd(const platform::sdk::AdExtras& /*map*/) {
    // The line names the extras' type; the extras themselves are not passed on.
    engine::Debug::Log("Advertisement setGDPRLevel :AdExtras");
    Load(rewardVideoAd);
}

void ToBidOnRewardManager::showAd() { Show(rewardVideoAd); }

// Tests the object directly instead of through `Ready`, so asking before Init answers false
// without logging a warning.
bool ToBidOnRewardManager::hasAdReady() { return rewardVideoAd.valid() && rewardVideoAd.IsReady(); }

void ToBidOnRewardManager::setGDPRLevel(int level) {
    engine::Debug::Log("Advertisement setGDPRLevel :" + std::to_string(level));
    // Keeps the cast below within 0 to 2: a level of 3 is logged above, then ignored.
    if (level < 0 || level > 2) return;
    AdMediation::Current().SetGdprConsent(static_cast<platform::sdk::GdprConsent>(level));
}

// ---------------------------------------------------------------- interstitial

void ToBidInterstitialManager::PrepareData() { InitializeSdk(); }

void ToBidInterstitialManager::Init() {
    intersititialAd =
        AdMediation::Current().CreateAd(AdKind::Interstitial, AdSettings::Get().interstitialPlacementId);
}

void ToBidInterstitialManager::setListener(std::shared_ptr<platform::sdk::AdListener> listener) {
    SetListener(intersititialAd, std::move(listener));
}

void ToBidInterstitialManager::loadVideoAd(const platform::sdk::AdExtras& /*map*/) { Load(intersititialAd); }

void ToBidInterstitialManager::showAd() { Show(intersititialAd); }

bool ToBidInterstitialManager::hasAdReady() { return intersititialAd.valid() && intersititialAd.IsReady(); }

}  // namespace zandrove
