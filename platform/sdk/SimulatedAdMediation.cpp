#include "platform/sdk/SimulatedAdMediation.h"

#include "engine/log/Debug.h"
#include "platform/device/Device.h"
#include "platform/device/PlatformService.h"

namespace platform::sdk {

namespace {
template <class T>
std::optional<T> TakeFront(std::deque<T>& scripts) {
    if (scripts.empty()) return std::nullopt;
    T front = std::move(scripts.front());
    scripts.pop_front();
    return front;
}
}  // namespace

SimulatedAdMediation::SimulatedAdMediation(engine::World* world)
    : world_(world), queue_(world), calls_(world), callbacks_(world) {}

SimulatedAdMediation& SimulatedAdMediation::Of(engine::World& world) {
    return SimulatedOf<AdMediation, SimulatedAdMediation>(world, "Ad SDK");
}

void SimulatedAdMediation::Initialize(const std::string& appId) {
    calls_.Record("Initialize", {appId});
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
    ads_[ad.id()] = Ad{ad, nullptr, Phase::Idle};
}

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

void SimulatedAdMediation::Deliver(double seconds, int adId, const char* callback, StateStep step,
                                   ListenerCall call) {
    queue_.After(seconds, [this, adId, callback, step = std::move(step), call = std::move(call)] {
        Ad* ad = Find(adId, callback);
        if (!ad) return;
        callbacks_.Record(callback, {ad->handle.placementId()});
        if (step) step(*ad);
        std::shared_ptr<AdListener> listener = ad->listener;  // alive for the call
        AdObject handle = ad->handle;
        if (listener && call) call(*listener, handle);
    });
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
    std::vector<std::string> args{ad->handle.placementId()};
    for (const auto& [key, value] : extras) args.push_back(key + "=" + value);
    calls_.Record("Load", std::move(args));

    // The SDK answers nothing to a load while one is in flight, on screen or ready.
    if (ad->phase != Phase::Idle) return;

    const DeviceProfile& profile = Device::ProfileOf(world_);
    auto script = TakeFront(loadScripts_[ad->handle.kind()]).value_or(AdLoadScript{});
    const double seconds = script.seconds.value_or(profile.ads.loadSeconds);
    bool fill = script.fill.value_or(profile.ads.fill);
    AdError error = script.error;
    if (!initialized_) {
        fill = false;
        error = {AdErrorCode::kNotInitialized, "sdk not initialized"};
    } else if (profile.internetReachability == NetworkReachabilityName(NetworkReachability::NotReachable)) {
        fill = false;
        error = {AdErrorCode::kNetwork, "network unreachable"};
    }

    ad->phase = Phase::Loading;
    if (fill) {
        Deliver(
            seconds, adId, "OnAdLoad", [](Ad& a) { a.phase = Phase::Ready; },
            [](AdListener& l, AdObject& a) { l.OnAdLoad(a); });
    } else {
        Deliver(
            seconds, adId, "OnAdError", [](Ad& a) { a.phase = Phase::Idle; },
            [error](AdListener& l, AdObject& a) { l.OnAdError(a, error); });
    }
}

bool SimulatedAdMediation::IsReady(int adId) const {
    const Ad* ad = Find(adId);
    calls_.Record("IsReady", {ad ? ad->handle.placementId() : std::to_string(adId)});
    return ad && ad->phase == Phase::Ready;
}

void SimulatedAdMediation::MakeReady(int adId) {
    if (Ad* ad = Find(adId, "MakeReady")) ad->phase = Phase::Ready;
}

void SimulatedAdMediation::SetPaused(bool paused) {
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
        Deliver(0.0, adId, "OnVideoError", nullptr,
                [error](AdListener& l, AdObject& a) { l.OnVideoError(a, error); });
        return;
    }

    const DeviceProfile& profile = Device::ProfileOf(world_);
    auto script = TakeFront(showScripts_[kind]).value_or(AdShowScript{});
    const AdShowEnd end = script.end.value_or(
        kind == AdKind::Rewarded && !profile.ads.rewardEarned ? AdShowEnd::Skipped : AdShowEnd::Completed);
    const bool click = script.click.value_or(profile.ads.click);
    const double play = script.playSeconds.value_or(
        kind == AdKind::Rewarded ? profile.ads.playSeconds : profile.ads.interstitialPlaySeconds);
    const double close = play + script.closeSeconds.value_or(profile.ads.closeSeconds);
    const bool pauses = profile.ads.pauseAppWhileShowing;
    ad->phase = Phase::Showing;

    Deliver(
        0.0, adId, "OnAdShow",
        [this, pauses](Ad&) {
            if (pauses) SetPaused(true);
        },
        [](AdListener& l, AdObject& a) { l.OnAdShow(a); });
    if (click) Deliver(0.0, adId, "OnAdClick", nullptr, [](AdListener& l, AdObject& a) { l.OnAdClick(a); });

    if (end == AdShowEnd::VideoError) {
        const AdError error = script.error;
        Deliver(
            play, adId, "OnVideoError",
            [this](Ad& a) {
                a.phase = Phase::Idle;
                SetPaused(false);
            },
            [error](AdListener& l, AdObject& a) { l.OnVideoError(a, error); });
        return;
    }

    const bool completed = end == AdShowEnd::Completed;
    if (completed)
        Deliver(play, adId, "OnVideoEnd", nullptr, [](AdListener& l, AdObject& a) { l.OnVideoEnd(a); });
    else
        Deliver(play, adId, "OnSkippedVideo", nullptr,
                [](AdListener& l, AdObject& a) { l.OnSkippedVideo(a); });
    if (kind == AdKind::Rewarded && (completed || script.rewardNoticeOnSkip)) {
        AdReward reward;
        reward.rewarded = completed;
        Deliver(play, adId, "OnAdReward", nullptr,
                [reward](AdListener& l, AdObject& a) { l.OnAdReward(a, reward); });
    }
    Deliver(
        close, adId, "OnAdClose",
        [this](Ad& a) {
            a.phase = Phase::Idle;
            SetPaused(false);
        },
        [](AdListener& l, AdObject& a) { l.OnAdClose(a); });
}

}  // namespace platform::sdk
