#pragma once
// The bookkeeping of one menu visit by a play bot: the step it is at, the frames spent on that
// step and the one transcript line it leaves ("VIP page: ..."). `Phase` is the bot's own enum
// with a `Waiting` and a `Done`; a visit still waiting at the end says the menu never rested, one
// under way says the frame cap came first.

#include <optional>
#include <ostream>
#include <string>

namespace zandrove {

template <class Phase>
class PlayVisit {
  public:
    explicit PlayVisit(const char* title) : title_(title) {}

    Phase phase() const { return phase_; }
    bool Done() const { return phase_ == Phase::Done; }
    // Frames since the step began.
    int frames() const { return frames_; }
    // Counts this frame; true while the visit is within its patience.
    bool Tick(int patience) { return phase_ == Phase::Waiting || ++frames_ <= patience; }

    void Next(Phase phase) {
        phase_ = phase;
        frames_ = 0;
    }
    void Finish(std::string outcome) {
        outcome_ = std::move(outcome);
        phase_ = Phase::Done;
    }

    void Report(std::ostream& out, bool final) {
        if (reported_) return;
        if (phase_ == Phase::Done && outcome_) {
            out << title_ << ": " << *outcome_ << "\n";
        } else if (final) {
            out << title_ << (phase_ == Phase::Waiting ? ": the menu never rested for a visit\n"
                                                       : ": the visit did not finish before the frame cap\n");
        } else {
            return;
        }
        reported_ = true;
    }

  private:
    const char* title_;
    Phase phase_ = Phase::Waiting;
    int frames_ = 0;
    std::optional<std::string> outcome_;
    bool reported_ = false;
};

}  // namespace zandrove
