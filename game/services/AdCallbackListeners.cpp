/*
 * Hands the SDK's ad callbacks to the MorvaneSDK of the moment, with errors turned into text. The
 * rewarded listener carries one value between callbacks: a show clears isReward, a reward notice
 * sets it and the close passes it on. The interstitial listener keeps no state.
 */
#include "game/services/AdCallbackListeners.h"

#include "engine/log/Debug.h"
#include "game/services/MorvaneSDK.h"

namespace zandrove {

namespace {

using platform::sdk::AdError;
using platform::sdk::AdObject;

// Asked for at each callback instead of being stored, so a listener holds no pointer to a
// MorvaneSDK that has gone. Null means there is none.
MorvaneSDK* Sdk() { return MorvaneSDK::Instance.get().get(); }

std::string CodeText(const AdError& error) { return std::to_string(error.code); }

// Sent with "sdk_click" to tell the clicks of the two kinds of ad apart.
constexpr const char* kReward = "reward_video";
constexpr const char* kInterstitial = "interstitial";

}  // namespace

// ---------------------------------------------------------------- rewarded

void ATCallbackListener::OnAdError(AdObject& /*ad*/, const AdError& error) {
    engine::Debug::Log("MV.Tavo.Rewarded onRewardedVideoAdLoadFail------:code" + CodeText(error) +
                       "--message:" + error.message);
    if (MorvaneSDK* sdk = Sdk()) sdk->OnRewardedLoadFailed(CodeText(error), error.message);
}

void ATCallbackListener::OnAdLoad(AdObject& /*ad*/) {
    engine::Debug::Log("MV.Tavo.Rewarded onRewardedVideoAdLoaded");
    if (MorvaneSDK* sdk = Sdk()) sdk->OnRewardedLoaded();
}

void ATCallbackListener::OnAdShow(AdObject& /*ad*/) {
    // Cleared outside the test below, so it happens even when no MorvaneSDK is there.
    isReward = false;
    if (MorvaneSDK* sdk = Sdk()) sdk->OnRewardedShow();
}

void ATCallbackListener::OnAdClick(AdObject& /*ad*/) {
    if (MorvaneSDK* sdk = Sdk()) sdk->SDKEvent("sdk_click", kReward, nullptr, "", "", sdk->isReadyValue);
}

void ATCallbackListener::OnAdReward(AdObject& /*ad*/, const platform::sdk::AdReward& reward) {
    // The last notice wins: true followed by false closes as not rewarded. Nothing is reported
    // until OnAdClose.
    isReward = reward.rewarded;
}

void ATCallbackListener::OnAdClose(AdObject& /*ad*/) {
    engine::Debug::Log(std::string("MV.Tavo.Rewarded onRewardedVideoAdPlayClosed------isReward:") +
                       (isReward ? "True" : "False"));
    // The flag is left as it is here; the next show clears it.
    if (MorvaneSDK* sdk = Sdk()) sdk->OnRewardedClose(isReward);
}

void ATCallbackListener::OnVideoError(AdObject& /*ad*/, const AdError& error) {
    engine::Debug::Log("MV.Tavo.Rewarded onRewardedVideoAdPlayFail------code:" + CodeText(error) +
                       "---message:" + error.message);
    // A failed playback goes its own way and does not pass on isReward.
    if (MorvaneSDK* sdk = Sdk()) sdk->OnRewardedPlayFailed(CodeText(error), error.message);
}

// ---------------------------------------------------------------- interstitial

void InterstitalCallback::OnAdError(AdObject& /*ad*/, const AdError& error) {
    if (MorvaneSDK* sdk = Sdk()) sdk->OnInterstitialLoadFailed(CodeText(error), error.message);
}

void InterstitalCallback::OnAdLoad(AdObject& /*ad*/) {
    if (MorvaneSDK* sdk = Sdk()) sdk->OnInterstitialLoaded();
}

void InterstitalCallback::OnAdShow(AdObject& /*ad*/) {
    if (MorvaneSDK* sdk = Sdk()) sdk->OnInterstitialShow();
}

void InterstitalCallback::OnAdClick(AdObject& /*ad*/) {
    if (MorvaneSDK* sdk = Sdk())
        sdk->SDKEvent("sdk_click", kInterstitial, nullptr, "", "", sdk->isInterstitialReadyValue);
}

void InterstitalCallback::OnAdClose(AdObject& /*ad*/) {
    if (MorvaneSDK* sdk = Sdk()) sdk->OnInterstitialClose();
}

// The error is dropped here, since OnInterstitialPlayFailed takes no details, unlike the rewarded
// counterpart.
void InterstitalCallback::OnVideoError(AdObject& /*ad*/, const AdError& /*error*/) {
    if (MorvaneSDK* sdk = Sdk()) sdk->OnInterstitialPlayFailed();
}

}  // namespace zandrove
