#pragma once
// The lines `zandrove play` writes about one race, from what the race shows: the track, each
// take-off and landing, the sky road, what the road did to the rider (snowmen, dung, tornadoes,
// riders knocked down) and how the race ended. Everything but the wall time is the same for a
// seed, so the transcript can be compared line for line.
//
//   Race 1: level 13 Hawaii (normal), track 1700 long, 9 fragments, rainbow ramp at z 450, ...
//      3.1s  z 142  take-off from a ramp at 1.02 × base speed
//      4.6s  z 201  landed PERFECT (12°) after 2 flips; dash of 1.8 N2O tiers
//     31.9s         finished 2nd of 16 (1st ..., 3rd ...); flips 9, perfect 4, nice 3, ...

#include <ostream>
#include <string>
#include <vector>

#include "game/core/EventData.h"
#include "game/core/EventManager.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace zandrove {

class AI;
class GameManager;
class LevelManager;
class PlayerController;
class UIManager;

class RaceTranscript {
  public:
    RaceTranscript(engine::World& world, std::ostream& out);
    ~RaceTranscript();
    RaceTranscript(const RaceTranscript&) = delete;
    RaceTranscript& operator=(const RaceTranscript&) = delete;

    // The race's header line; the race clock starts here.
    void Begin(int index, const GameManager& session, const LevelManager& track);
    // After each frame of the race: the lines of what happened in it.
    void Watch(const GameManager& session, const PlayerController& player);
    // The rider crossed the line: the finish line's stamp.
    void CrossedLine() { finishStamp_ = Stamp(); }
    // The finish line, once the finish camera has done its work.
    void Finished(const GameManager& session, const UIManager* hub, bool photoTaken);
    // The crash: its cause, the race record's result and how far the rider got, stamped now and
    // written once it is known whether the revive offer came.
    void Crashed(const GameManager& session, const PlayerController& player);
    void Offered(const std::string& outcome);
    // Any other line of the race, stamped with the race clock.
    void Note(const std::string& text);
    // A line of its own, without the race clock.
    void Plain(const std::string& text) { out_ << text << "\n"; }

    // "1st", "2nd", "3rd", "4th", "11th", "21st".
    static std::string Ordinal(int n);

  private:
    void Line(const std::string& text, const std::string& where = "");
    std::string Stamp() const;
    std::string At(const PlayerController& player) const;
    void WatchAir(const GameManager& session, const PlayerController& player);
    void WatchRoad(const GameManager& session, const PlayerController& player);
    void WatchKills(const GameManager& session, const PlayerController& player);
    // The key and the chest once they lie on the road (the track places them as the ride begins).
    void WatchPrizes(const PlayerController& player);
    void FlushSkyRoad();

    engine::World& world_;
    std::ostream& out_;
    engine::GameObject* owner_ = nullptr;
    double start_ = 0.0;
    std::vector<LandInfo> landings_;
    bool onGround_ = true;
    int flipsAtTakeOff_ = 0;
    bool skyRoad_ = false, skyFall_ = false;
    std::string skyLine_, skyWhere_, skyStamp_;
    std::string crashLine_, crashWhere_, crashStamp_, finishStamp_;
    bool frozen_ = false;
    int dung_ = 0, storms_ = 0, kills_ = 0, killGold_ = 0;
    std::vector<const AI*> fallen_;
    // The key and the chest already named, compared only, never followed.
    const engine::GameObject* prizesSeen_[2] = {nullptr, nullptr};
};

}  // namespace zandrove
