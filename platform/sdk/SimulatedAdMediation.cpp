/*
 * Plays the part of an ad SDK inside the game's world, moving each ad through Idle, Loading, Ready
 * and Showing. Load and Show decide the whole outcome at once, from a queued script or else the
 * device profile, and hand the resulting callbacks to Deliver with a delay. Run later takes each
 * one from its slot, changes the ad's phase and the app's pause state, and then calls the
 * listener. Because the phase changes first, a listener can load or show the ad again from inside
 * its callback.
 */
#include "platform/sdk/SimulatedAdMediation.h"

#include "engine/log/Debug.h"
#include "platform/device/Device.h"
#include "platform/device/PlatformService.h"

namespace platform::sdk {

namespace {
// Removes and returns the oldest script. An empty queue gives nullopt, which the callers replace
// with a default script whose unset fields fall back to the profile.
template <class T>
std::optional<T> TakeFront(std::deque<T>& scripts) {
    if (scripts.empty()) return std::nullopt;
    T front = std::move(scripts.front());
    scripts.pop_front();
    return front;
}
}  // namespace

SimulatedAdMediation::SimulatedAdMediation(engine::World* world)
    : world_(world), queue_(world), calls_(world), callbacks_(world) {
    // Both kinds' script lists exist from the start, so a kind's first load makes none mid-race.
    for (AdKind kind : {AdKind::Rewarded, AdKind::Interstitial}) {
        // Indexing a std::map creates the missing entry, here an empty queue.
        loadScripts_[kind];
        showScripts_[kind];
    }
}

SimulatedAdMediation& SimulatedAdMediation::Of(engine::World& world) {
    return SimulatedOf<AdMediation, SimulatedAdMediation>(world, "Ad SDK");
}

void SimulatedAdMediation::Initialize(const std::string& appId) {
    calls_.Record("Initialize", {appId});
    // An empty id leaves appId_ and initialized_ as they were, so an earlier successful call still
    // counts.
    if (appId.empty()) {
        engine::Debug::LogError("Ad SDK: initialised without an app id; ads will not load");
        return;
    }
    appId_ = appId;
    initialized_ = true;
}

void SimulatedAdMediation::SetGdprConsent(GdprConsent consent) {
    calls_.Record("SetGdprConsent", {Arg(static_cast<int>(consent))});
    consent_ = consent;
}

void SimulatedAdMediation::SetAgeRestrictedUser(bool restricted) {
    calls_.Record("SetAgeRestrictedUser", {Arg(restricted)});
    ageRestricted_ = restricted;
}

void SimulatedAdMediation::OnAdCreated(const AdObject& ad) {
    calls_.Record("CreateAd", {ad.placementId(), AdKindName(ad.kind())});
    // A new ad starts Idle without a listener, and callbacks delivered before SetListener are
    // recorded but heard by nobody.
    ads_[ad.id()] = Ad{ad, nullptr, Phase::Idle, ad};
}

// The pointer stays valid while other ads are created, since a std::map does not move its
// elements. A listener may therefore create ads during Run.
SimulatedAdMediation::Ad* SimulatedAdMediation::Find(int adId, const char* what) {
    auto it = ads_.find(adId);
    if (it == ads_.end()) {
        engine::Debug::LogWarning(std::string("Ad SDK: ") + what + " on an unknown ad " +
                                  std::to_string(adId));
        return nullptr;
    }
    return &it->second;
}

const SimulatedAdMediation::Ad* SimulatedAdMediation::Find(int adId) const {
    auto it = ads_.find(adId);
    return it == ads_.end() ? nullptr : &it->second;
}

// The error and reward are copied into the slot, so callers may pass pointers to locals that are
// gone by the time the callback runs.
void SimulatedAdMediation::Deliver(double seconds, int adId, const char* callback, Step step, ListenerCall call,
                                   const AdError* error, const AdReward* reward, bool pauses) {
    if (!world_) return;
    // With no free slot, the old size is the index of the one appended: three slots in use give
    // slot 3.
    size_t slot = deliveries_.size();
    if (freeDeliveries_.empty()) {
        deliveries_.emplace_back();
    } else {
        slot = freeDeliveries_.back();
        freeDeliveries_.pop_back();
    }
    Delivery& d = deliveries_[slot];
    d.adId = adId;
    d.callback = callback;
    d.step = step;
    d.pauses = pauses;
    d.call = call;
    // A reused slot keeps its former error or reward when none is passed. That is harmless as long
    // as each callback that reads d.error or d.reward is queued with its own.
    if (error) d.error = *error;
    if (reward) d.reward = *reward;
    queue_.After(seconds, [this, slot] { Run(slot); });
}

void SimulatedAdMediation::Run(size_t slot) {
    const Delivery& d = deliveries_[slot];
    if (Ad* ad = Find(d.adId, d.callback)) {
        callbacks_.Record(d.callback, {ad->handle.placementId()});
        switch (d.step) {
            case Step::None: break;
            case Step::Ready: ad->phase = Phase::Ready; break;
            case Step::Idle: ad->phase = Phase::Idle; break;
            case Step::IdleAndResume:
                ad->phase = Phase::Idle;
                // Resumes before the listener is called, so OnAdClose and a playback error are
                // heard with the app running again.
                SetPaused(false);
                break;
            case Step::PauseIfAsked:
                if (d.pauses) SetPaused(true);
                break;
        }
        std::shared_ptr<AdListener> listener = ad->listener;  // alive for the call
        // The listener gets a copy it may change; assigned into the ad's kept one, it takes no
        // new storage (callbacks never run inside one another).
        ad->callHandle = ad->handle;
        if (listener && d.call) d.call(*listener, ad->callHandle, d);
    }
    // Freed only after the listener returns. Freed earlier, the slot could be taken by a Load or
    // Show made inside the callback, which would overwrite the delivery d still refers to.
    freeDeliveries_.push_back(slot);
}

void SimulatedAdMediation::SetListener(int adId, std::shared_ptr<AdListener> listener) {
    Ad* ad = Find(adId, "SetListener");
    if (!ad) return;
    calls_.Record("SetListener", {ad->handle.placementId(), Arg(listener != nullptr)});
    ad->listener = std::move(listener);
}

void SimulatedAdMediation::Load(int adId, const AdExtras& extras) {
    Ad* ad = Find(adId, "Load");
    if (!ad) return;
    // One entry for the placement id, then one "key=value" per extra in key order: {"age", "22"}
    // is recorded as "age=22".
    loadArgs_.resize(1 + extras.size());
    loadArgs_[0].assign(ad->handle.placementId());
    size_t i = 1;
    for (const auto& [key, value] : extras) loadArgs_[i++].assign(key).append("=").append(value);
    calls_.Record("Load", loadArgs_);

    // The SDK answers nothing to a load while one is in flight, on screen or ready.
    if (ad->phase != Phase::Idle) return;

    const DeviceProfile& profile = Device::ProfileOf(world_);
    // The script is used up even if the checks below turn the load into a failure. A load ignored
    // by the phase check above leaves it for the next one.
    auto script = TakeFront(loadScripts_[ad->handle.kind()]).value_or(AdLoadScript{});
    const double seconds = script.seconds.value_or(profile.ads.loadSeconds);
    bool fill = script.fill.value_or(profile.ads.fill);
    AdError error = script.error;
    // A missing initialisation outranks an unreachable network, and both override a script that
    // asks for a fill. The failure still arrives after the load time, not at once.
    if (!initialized_) {
        fill = false;
        error = {AdErrorCode::kNotInitialized, "sdk not initialized"};
    } else if (profile.internetReachability == NetworkReachabilityName(NetworkReachability::NotReachable)) {
        fill = false;
        error = {AdErrorCode::kNetwork, "network unreachable"};
    }

    ad->phase = Phase::Loading;
    if (fill) {
        Deliver(seconds, adId, "OnAdLoad", Step::Ready,
                [](AdListener& l, AdObject& a, const Delivery&) { l.OnAdLoad(a); });
    } else {
        Deliver(
            seconds, adId, "OnAdError", Step::Idle,
            [](AdListener& l, AdObject& a, const Delivery& d) { l.OnAdError(a, d.error); }, &error);
    }
}

// An unknown id answers false without a warning and is recorded by its number, as there is no
// placement id to give.
bool SimulatedAdMediation::IsReady(int adId) const {
    const Ad* ad = Find(adId);
    if (ad)
        calls_.Record("IsReady", {ad->handle.placementId()});
    else
        calls_.Record("IsReady", {std::to_string(adId)});
    return ad && ad->phase == Phase::Ready;
}

// Callbacks already queued are not cancelled, so a load still in flight will deliver its result
// and set the phase again.
void SimulatedAdMediation::MakeReady(int adId) {
    if (Ad* ad = Find(adId, "MakeReady")) ad->phase = Phase::Ready;
}

void SimulatedAdMediation::SetPaused(bool paused) {
    // The flag drops repeated requests and lets a resume through only after a pause made here. If
    // the profile does not pause the app, the resume at the close therefore does nothing.
    if (!world_ || paused == appPausedByAd_) return;
    appPausedByAd_ = paused;
    world_->SetApplicationPause(paused);
}

void SimulatedAdMediation::Show(int adId) {
    Ad* ad = Find(adId, "Show");
    if (!ad) return;
    calls_.Record("Show", {ad->handle.placementId()});
    const AdKind kind = ad->handle.kind();

    if (ad->phase != Phase::Ready) {
        const AdError error{AdErrorCode::kNotReady, "ad not ready"};
        // Step::None leaves the phase alone, so showing an ad too early does not disturb a load in
        // flight or a show in progress. No show script is used up either.
        Deliver(
            0.0, adId, "OnVideoError", Step::None,
            [](AdListener& l, AdObject& a, const Delivery& d) { l.OnVideoError(a, d.error); }, &error);
        return;
    }

    const DeviceProfile& profile = Device::ProfileOf(world_);
    auto script = TakeFront(showScripts_[kind]).value_or(AdShowScript{});
    // The profile's rewardEarned matters only to rewarded ads; an unscripted interstitial
    // completes.
    const AdShowEnd end = script.end.value_or(
        kind == AdKind::Rewarded && !profile.ads.rewardEarned ? AdShowEnd::Skipped : AdShowEnd::Completed);
    const bool click = script.click.value_or(profile.ads.click);
    const double play = script.playSeconds.value_or(
        kind == AdKind::Rewarded ? profile.ads.playSeconds : profile.ads.interstitialPlaySeconds);
    // Delays count from the Show call, so the close time includes the video: 10 s of play and 2 s
    // to close put OnAdClose at 12 s.
    const double close = play + script.closeSeconds.value_or(profile.ads.closeSeconds);
    const bool pauses = profile.ads.pauseAppWhileShowing;
    ad->phase = Phase::Showing;

    Deliver(
        0.0, adId, "OnAdShow", Step::PauseIfAsked,
        [](AdListener& l, AdObject& a, const Delivery&) { l.OnAdShow(a); }, nullptr, nullptr, pauses);
    if (click)
        Deliver(0.0, adId, "OnAdClick", Step::None,
                [](AdListener& l, AdObject& a, const Delivery&) { l.OnAdClick(a); });

    if (end == AdShowEnd::VideoError) {
        // A playback error ends the show by itself: it must idle the ad and resume the app,
        // because no OnAdClose follows.
        Deliver(
            play, adId, "OnVideoError", Step::IdleAndResume,
            [](AdListener& l, AdObject& a, const Delivery& d) { l.OnVideoError(a, d.error); }, &script.error);
        return;
    }

    const bool completed = end == AdShowEnd::Completed;
    if (completed)
        Deliver(play, adId, "OnVideoEnd", Step::None,
                [](AdListener& l, AdObject& a, const Delivery&) { l.OnVideoEnd(a); });
    else
        Deliver(play, adId, "OnSkippedVideo", Step::None,
                [](AdListener& l, AdObject& a, const Delivery&) { l.OnSkippedVideo(a); });
    // A completed rewarded video reports its reward even if rewardNoticeOnSkip is false; the flag
    // silences skipped ones alone.
    if (kind == AdKind::Rewarded && (completed || script.rewardNoticeOnSkip)) {
        AdReward reward;
        reward.rewarded = completed;
        Deliver(
            play, adId, "OnAdReward", Step::None,
            [](AdListener& l, AdObject& a, const Delivery& d) { l.OnAdReward(a, d.reward); }, nullptr, &reward);
    }
    Deliver(close, adId, "OnAdClose", Step::IdleAndResume,
            [](AdListener& l, AdObject& a, const Delivery&) { l.OnAdClose(a); });
}

}  // namespace platform::sdk
