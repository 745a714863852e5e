#pragma once
// The shop as a play session shows it. Once the shop button shows on a settled menu (and the store
// bot is done), the bot opens the shop, opens the guide's free box and one box for an ad (each up to
// the opening page, whose rewards it takes), reads the tip of the prop it means to buy (its "?"
// opens the tips panel, which it closes), buys that prop (for diamonds when it can, else for an
// ad), claims the VIP diamonds only when they are due, and leaves. The transcript says what each
// box gave and then what the visit did.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace zandrove {

class PlayShop {
  public:
    // Every frame while the main scene is active, after the frame; `mayStart` once other bots rest.
    void Step(engine::World& world, bool mayStart);
    void Report(std::ostream& out, bool final = false);
    bool Done() const { return phase_ == Phase::Done; }
    // Between its first tap and its end.
    bool InVisit() const { return phase_ != Phase::Waiting && phase_ != Phase::Done; }

  private:
    enum class Phase { Waiting, FreeBox, AdBox, AwaitBox, Prop, Tip, AwaitProp, Vip, Leave, Done };
    bool TapInShop(engine::World& world, const std::string& below);
    bool Shown(const std::string& below) const;
    void Next(Phase phase);

    Phase phase_ = Phase::Waiting;
    int waitFrames_ = 0;
    int stockBefore_ = 0;
    int boxReward_ = 0;  // the opening box's count, read while it is revealed
    std::string boxes_, prop_ = "none", vip_ = "no", sale_ = "none", tip_ = "none";
    bool tipRead_ = false;
    std::vector<int> skinsBefore_;
    // One line per box taken, before the visit's line.
    std::vector<std::string> boxLines_;
    std::optional<std::string> line_;
    bool reported_ = false;
};

}  // namespace zandrove
