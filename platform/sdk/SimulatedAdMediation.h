#pragma once
// The default ad mediation SDK. Loads and shows behave as the device profile's "ads" section says
// (fill, load time, play time, reward earned, click), unless a test scripts the next load or show
// of a kind. A load with the phone offline fails with a network error. Calls are recorded in
// calls(), delivered listener callbacks in callbacks().

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/CallLog.h"
#include "platform/device/FrameQueue.h"
#include "platform/sdk/AdMediation.h"

namespace platform::sdk {

// How the next load of a kind ends; unset fields follow the profile.
struct AdLoadScript {
    std::optional<bool> fill;
    std::optional<double> seconds;
    AdError error{AdErrorCode::kNoFill, "no fill"};  // the error of a load without fill
};

enum class AdShowEnd { Completed, Skipped, VideoError };

// How the next show of a kind ends; unset fields follow the profile.
struct AdShowScript {
    std::optional<AdShowEnd> end;
    std::optional<bool> click;
    std::optional<double> playSeconds;   // to the end of the video (or to the error)
    std::optional<double> closeSeconds;  // from the end to the close
    bool rewardNoticeOnSkip = true;      // a skipped rewarded video still sends OnAdReward(false)
    AdError error{AdErrorCode::kPlayback, "video playback failed"};
};

class SimulatedAdMediation : public AdMediation {
  public:
    explicit SimulatedAdMediation(engine::World* world);
    static SimulatedAdMediation& Of(engine::World& world);

    void Initialize(const std::string& appId) override;
    bool IsInitialized() const override { return initialized_; }
    void SetGdprConsent(GdprConsent consent) override;
    GdprConsent gdprConsent() const override { return consent_; }
    void SetAgeRestrictedUser(bool restricted) override;
    bool ageRestricted() const { return ageRestricted_; }
    const std::string& appId() const { return appId_; }

    void SetListener(int adId, std::shared_ptr<AdListener> listener) override;
    void Load(int adId, const AdExtras& extras) override;
    bool IsReady(int adId) const override;
    void Show(int adId) override;

    // Scripts (first in, first used) for the next loads and shows of a kind.
    void ScriptLoad(AdKind kind, AdLoadScript script) { loadScripts_[kind].push_back(std::move(script)); }
    void ScriptShow(AdKind kind, AdShowScript script) { showScripts_[kind].push_back(std::move(script)); }
    // Makes an ad ready at once, as if a load had succeeded (no callback).
    void MakeReady(int adId);

    // Calls the game made: "Initialize", "SetGdprConsent", "SetAgeRestrictedUser", "CreateAd",
    // "SetListener", "Load", "IsReady", "Show"; the ad's placement id comes first in the arguments.
    const CallLog& calls() const { return calls_; }
    // Callbacks delivered, by their names ("OnAdLoad" ...), with the placement id.
    const CallLog& callbacks() const { return callbacks_; }
    FrameQueue& queue() { return queue_; }

  protected:
    void OnAdCreated(const AdObject& ad) override;

  private:
    enum class Phase { Idle, Loading, Ready, Showing };
    struct Ad {
        AdObject handle;
        std::shared_ptr<AdListener> listener;
        Phase phase = Phase::Idle;
        AdObject callHandle;  // what the listener is handed
    };
    Ad* Find(int adId, const char* what);
    const Ad* Find(int adId) const;
    // What a callback does to the ad's state before the listener hears it.
    enum class Step { None, Ready, Idle, IdleAndResume, PauseIfAsked };
    struct Delivery;
    using ListenerCall = void (*)(AdListener&, AdObject&, const Delivery&);
    // A callback waiting for its frame end. The slots are kept and reused, so that a load or a
    // show queues its callbacks without new storage once the SDK is warm.
    struct Delivery {
        int adId = 0;
        const char* callback = nullptr;
        Step step = Step::None;
        bool pauses = false;
        ListenerCall call = nullptr;
        AdError error;
        AdReward reward;
    };
    // At a frame end `seconds` from now: records the callback, runs `step` on the ad's state, then
    // calls the ad's listener as it is at that moment (the game may have replaced it).
    void Deliver(double seconds, int adId, const char* callback, Step step, ListenerCall call,
                 const AdError* error = nullptr, const AdReward* reward = nullptr, bool pauses = false);
    void Run(size_t slot);
    void SetPaused(bool paused);

    engine::World* world_;
    FrameQueue queue_;
    mutable CallLog calls_;
    CallLog callbacks_;
    std::map<int, Ad> ads_;
    std::deque<Delivery> deliveries_;  // stable: a listener may queue more while one runs
    std::vector<size_t> freeDeliveries_;
    std::vector<std::string> loadArgs_;  // kept: a load records its arguments without new storage
    std::map<AdKind, std::deque<AdLoadScript>> loadScripts_;
    std::map<AdKind, std::deque<AdShowScript>> showScripts_;
    bool initialized_ = false;
    std::string appId_;
    GdprConsent consent_ = GdprConsent::Unknown;
    bool ageRestricted_ = false;
    bool appPausedByAd_ = false;
};

}  // namespace platform::sdk
