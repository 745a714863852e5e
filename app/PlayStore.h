#pragma once
// The store as a play session shows it. Once the store has answered and the hub is at rest, a
// player whose week's pack is due (app/PlayMind.h) taps the diamond counter's plus, buys the smallest pack through
// the simulated store, taps OK on the result page and closes the diamond shop; the transcript says
// what the store offered and what the purchase brought.

#include <optional>
#include <ostream>
#include <string>

namespace engine {
class World;
}

namespace zandrove {

class PlayStore {
  public:
    // Every frame while the main scene is active, after the frame.
    void Step(engine::World& world);
    // The transcript line, once; at the end of the session (`final`) also when nothing happened.
    void Report(std::ostream& out, bool final = false);
    bool Finished() const { return phase_ == Phase::Done; }

  private:
    enum class Phase { Waiting, OpenShop, BuyPack, TapOK, CloseShop, Done };
    bool Tap(engine::World& world, const std::string& below);

    Phase phase_ = Phase::Waiting;
    bool buys_ = false;
    int waitFrames_ = 0;
    int diamondsBefore_ = 0;
    std::string productId_, price_;
    std::optional<std::string> line_;
    bool reported_ = false;
};

}  // namespace zandrove
