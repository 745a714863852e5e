#pragma once
// The ad roads as a play session shows them. While the main scene runs, it notes when the ad SDK
// was initialised, when the first rewarded video was ready and when the first interstitial was
// asked for; to see the road answer, the bot asks for one rewarded video as an ad button would
// (on the maker's channel once one is ready, elsewhere a second into the scene) when the day's ad
// budget has room to spare (app/PlayMind.h), and notes its outcome, how long it took and, on the
// Java road, how long the app was paused for it.

#include <memory>
#include <optional>
#include <ostream>

#include "engine/core/Object.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace zandrove {

class PlayAds {
  public:
    // On other channels the bot asks this long after the scene opened.
    static constexpr double kJavaRequestSeconds = 1.0;

    // `woken`: the app comes back from the background, its ads were set up at its start.
    explicit PlayAds(bool woken = false) : setupReported_(woken) {}
    // The probe goes with the session: a woken app's world outlives it.
    ~PlayAds();
    PlayAds(const PlayAds&) = delete;
    PlayAds& operator=(const PlayAds&) = delete;

    // Every frame while the main scene is active, after the frame.
    void Step(engine::World& world);
    // The transcript lines of what happened so far, each line once; at the end of the session
    // (`final`) also what did not happen in time.
    void Report(std::ostream& out, bool final = false);

  private:
    struct Outcome;
    void Request(engine::World& world);

    bool maker_ = true;
    double sceneStart_ = -1.0;
    std::optional<double> readyAt_, interstitialAt_, fullScreenAt_;
    std::shared_ptr<Outcome> outcome_;
    engine::Ref<engine::GameObject> probe_;
    bool setupReported_ = false, outcomeReported_ = false;
    bool declined_ = false;  // the day's ad budget was spent before the video was due
};

}  // namespace zandrove
