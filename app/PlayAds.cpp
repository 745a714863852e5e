/*
 * Follows the ad set-up from the first stepped frame, asks for at most one rewarded video and
 * writes how both went. Stepping stamps each milestone the first time it is seen and, once a
 * request is due, either makes it or declines for good. The answer arrives through a callback into
 * a shared record, which reporting reads on a later call. Reporting prints the set-up and the
 * outcome once each, and its final call accounts for whatever is still open.
 */
#include "app/PlayAds.h"

#include <string>

#include "app/PlayMind.h"
#include "app/PlayScreen.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/text/NumberFormat.h"
#include "game/services/CxInterface.h"
#include "game/services/MorvaneSDK.h"
#include "game/services/SDKTool.h"
#include "platform/sdk/SimulatedAdMediation.h"

namespace zandrove {

namespace {

// Counts the seconds the app spends in the background.
class PauseProbe : public engine::Behaviour {
  public:
    double pausedSeconds = 0.0;

    void OnApplicationPause(bool paused) override {
        if (paused) {
            pausedAt_ = world().time().realtimeSinceStartup;
        } else if (pausedAt_ >= 0.0) {
            // Adds up over several pauses: one from 10.0 to 14.5 and one from 20.0 to 21.0 make
            // 5.5.
            pausedSeconds += world().time().realtimeSinceStartup - pausedAt_;
            pausedAt_ = -1.0;
        }
    }

  private:
    // Negative while no pause is open, so a resume with no pause before it adds nothing.
    double pausedAt_ = -1.0;
};

std::string Seconds(double s) { return engine::ToString(s, "0.0") + " s"; }

}  // namespace

// Held by the bot alone; the ad callback has only a weak reference, so an answer that comes after
// the bot is gone is dropped.
struct PlayAds::Outcome {
    double askedAt = 0.0;
    std::optional<double> answeredAt;
    bool value = false;
};

PlayAds::~PlayAds() {
    if (probe_) probe_->world().DestroyImmediate(probe_.get());
}

void PlayAds::Step(engine::World& world) {
    const double now = world.time().time;
    // The first step fixes the zero point and the channel's road; a milestone seen at 5.5 after a
    // start at 2.0 is kept as 3.5.
    if (sceneStart_ < 0.0) {
        sceneStart_ = now;
        maker_ = CxInterface::ChannelName() == MorvaneSDK::kMakerChannel;
        probe_ = world.CreateGameObject("PlayAdsProbe");
        probe_->AddComponent<PauseProbe>();
    }
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get()) {
        if (!readyAt_ && sdk->isReadyValue) readyAt_ = now - sceneStart_;
        if (!interstitialAt_ && !sdk->isLoadInterstitalEnd) interstitialAt_ = now - sceneStart_;
    }
    if (SDKTool* tool = SDKTool::Instance.get().get())
        if (!fullScreenAt_ && tool->fullScreenVideoAd.valid()) fullScreenAt_ = now - sceneStart_;
    // Asked as a player taps an ad button: on a free screen and, on the maker's road, with a video
    // ready now (else the request would stay pending with no outcome, or take another one's place).
    const bool due = ScreenFree() && (maker_ ? VideoReady() : now - sceneStart_ >= kJavaRequestSeconds);
    // Either branch ends the asking: a request leaves an outcome record, a refusal sets the flag,
    // so the mind is consulted once.
    if (!outcome_ && !declined_ && due) {
        if (PlayMind::WatchesAd(world, "the ad road's video", true))
            Request(world);
        else
            declined_ = true;
    }
}

void PlayAds::Request(engine::World& world) {
    outcome_ = std::make_shared<Outcome>();
    outcome_->askedAt = world.time().time;
    std::weak_ptr<Outcome> weak = outcome_;
    engine::World* w = &world;
    SDKTool::rewardVideo("doubleCoins", [weak, w](bool value) {
        // The lock comes first: the world pointer is used only while the bot's record still lives.
        if (auto outcome = weak.lock()) {
            outcome->value = value;
            outcome->answeredAt = w->time().time;
        }
    });
}

void PlayAds::Report(std::ostream& out, bool final) {
    if (sceneStart_ < 0.0) return;
    // Also guards the optionals dereferenced below: each road prints only the times it has waited
    // for here.
    const bool setup = maker_ ? readyAt_ && interstitialAt_ : fullScreenAt_.has_value();
    if (!setupReported_ && setup) {
        setupReported_ = true;
        auto& sdk = platform::sdk::SimulatedAdMediation::Of(probe_->world());
        out << "Ads: SDK " << (sdk.IsInitialized() ? "initialised (app id " + sdk.appId() + ")" : "not initialised");
        if (maker_)
            out << "; rewarded ready after " << Seconds(*readyAt_) << "; interstitial requested at "
                << Seconds(*interstitialAt_) << "\n";
        else
            out << "; rewarded videos from the Java plugin (channel " << CxInterface::ChannelName()
                << "); full-screen video loaded after " << Seconds(*fullScreenAt_) << "\n";
    }
    if (!outcomeReported_ && outcome_ && outcome_->answeredAt) {
        outcomeReported_ = true;
        out << "Ads: rewarded → " << (outcome_->value ? "true" : "false") << " after "
            << Seconds(*outcome_->answeredAt - outcome_->askedAt);
        if (maker_) {
            out << " (maker's SDK)\n";
        } else {
            const auto* probe = probe_ ? probe_->GetComponent<PauseProbe>() : nullptr;
            out << " (Java plugin; app paused " << Seconds(probe ? probe->pausedSeconds : 0.0) << ")\n";
        }
    }
    if (!final) return;
    if (!setupReported_) out << "Ads: the ad set-up was not complete before the frame cap\n";
    // A refusal is told apart from a request left unanswered and from one that never fell due.
    if (!outcomeReported_ && declined_)
        out << "Ads: no rewarded video asked for; the bot keeps its ads for what the pages offer\n";
    else if (!outcomeReported_)
        out << (outcome_ ? "Ads: the rewarded request had no outcome before the frame cap\n"
                         : "Ads: no rewarded video was asked for before the frame cap\n");
}

}  // namespace zandrove
