#pragma once
// The menu visits of one session, made one after the other in the order they were added: a visit
// may start once the one before it is done, the main scene is ready and the session's time allows.
// A visit that takes its time (the shop, the garage, the settings, the suit) starts only before
// the frame cap and may finish past it; a short one starts only while it can end before the cap,
// so no page is left open. Each bot is stepped and reported every frame, waiting or not, because
// some read the menu before their turn.

#include <functional>
#include <ostream>
#include <vector>

namespace engine {
class World;
}

namespace zandrove {

class MenuVisits {
  public:
    enum class Start { BeforeCap, WithRoomToEnd };

    template <class Bot>
    void Add(Bot& bot, Start start) {
        Turn turn;
        turn.bot = &bot;
        turn.start = start;
        turn.step = [&bot](engine::World& world, bool ready, bool mayVisit) {
            if constexpr (requires { bot.Step(world, ready, mayVisit); })
                bot.Step(world, ready, mayVisit);
            else
                bot.Step(world, ready && mayVisit);
        };
        turn.report = [&bot](std::ostream& out, bool final) { bot.Report(out, final); };
        turn.done = [&bot] { return bot.Done(); };
        if constexpr (requires { bot.InVisit(); }) turn.underWay = [&bot] { return bot.InVisit(); };
        if constexpr (requires(engine::World& world) { bot.LeaveAtCap(world); })
            turn.atCap = [&bot](engine::World& world) { bot.LeaveAtCap(world); };
        turns_.push_back(std::move(turn));
    }

    // A bot stepped in this place of the order every frame but no visit of its own: the chain
    // passes it by.
    template <class Bot>
    void AddAlongside(Bot& bot) {
        Turn turn;
        turn.alongside = true;
        turn.step = [&bot](engine::World& world, bool, bool) { bot.Step(world); };
        turn.report = [&bot](std::ostream& out, bool final) {
            if (!final) bot.Report(out);
        };
        turns_.push_back(std::move(turn));
    }

    // One frame of the menu: `beforeCap` while the frame cap is ahead, `roomToEnd` while a short
    // visit started now would end before it.
    void Step(engine::World& world, std::ostream& out, bool ready, bool beforeCap, bool roomToEnd) {
        bool previousDone = true;
        for (Turn& turn : turns_) {
            const bool timeAllows = turn.start == Start::BeforeCap ? beforeCap : roomToEnd;
            turn.step(world, ready, previousDone && timeAllows);
            turn.report(out, false);
            // Every visit before must be done: one done early (a locked garage says so at once)
            // must not let the next one start beside a visit still under way before it.
            if (!turn.alongside) previousDone = previousDone && turn.done();
        }
    }

    // Every visit added before `bot`'s is done.
    bool DoneBefore(const void* bot) const {
        for (const Turn& turn : turns_) {
            if (turn.bot == bot) return true;
            if (!turn.alongside && !turn.done()) return false;
        }
        return true;
    }

    // True while a visit that may finish past the cap is between its first tap and its end.
    bool UnderWay() const {
        for (const Turn& turn : turns_)
            if (turn.underWay && turn.underWay()) return true;
        return false;
    }

    // The session's menu time is over: a visit that holds a page closes it, and each visit says
    // how it ended.
    void Finish(engine::World& world, std::ostream& out) {
        for (Turn& turn : turns_) {
            if (turn.atCap) turn.atCap(world);
            turn.report(out, true);
        }
    }

  private:
    struct Turn {
        const void* bot = nullptr;
        Start start = Start::BeforeCap;
        bool alongside = false;
        std::function<void(engine::World&, bool, bool)> step;
        std::function<void(std::ostream&, bool)> report;
        std::function<bool()> done;
        std::function<bool()> underWay;
        std::function<void(engine::World&)> atCap;
    };
    std::vector<Turn> turns_;
};

}  // namespace zandrove
