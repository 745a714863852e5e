/*
 * Turns the state of a running race into timed text lines, mostly by comparing each frame with
 * values kept from the frame before. Begin writes the header and sets those values, Watch then
 * runs after each frame, and Finished or Crashed closes the ride. Landings take another path: an
 * event listener queues them and the next Watch empties the queue. Two lines are held back until
 * their endings are known: the sky road's until the fall lands or the ride ends, and the crash's
 * until Offered supplies the outcome. Both keep the clock and place of their start.
 */
#include "app/RaceTranscript.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/text/NumberFormat.h"
#include "game/core/GameData.h"
#include "game/race/AI.h"
#include "game/race/GameManager.h"
#include "game/race/LevelManager.h"
#include "game/race/PlayerController.h"
#include "game/race/RobotController.h"
#include "game/race/SpeedMeter.h"
#include "game/race/TrackDump.h"
#include "game/screens/hub/UIManager.h"

namespace zandrove {

namespace {

using engine::ToString;

// Text already at or over the width comes back whole: "3.1s" gains three spaces at width 7, a
// longer stamp is never cut.
std::string PadLeft(std::string text, size_t width) {
    while (text.size() < width) text = " " + text;
    return text;
}

std::string PadRight(std::string text, size_t width) {
    while (text.size() < width) text += " ";
    return text;
}

// Every value but the two good ones reads FAILED, DashType::DEATH included.
std::string Verdict(DashType type) {
    switch (type) {
        case DashType::PERFECT_DASH:
            return "PERFECT";
        case DashType::DASH:
            return "NICE";
        default:
            return "FAILED";
    }
}

// Zero takes the plural form: "0 flips", "1 flip", "2 flips".
std::string Plural(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// What ended the race, in the words a player would use.
std::string CrashCause(EnumDeathType type) {
    // There is no default case, so a compiler can warn when a new death type is left out; such a
    // value would read "crash", as `none` does.
    switch (type) {
        case EnumDeathType::jump:
            return "failed landing";
        case EnumDeathType::collide:
            return "hit an obstacle: collision";
        case EnumDeathType::cover:
            return "hit a well lid: cover death";
        case EnumDeathType::Stuck:
            return "fell short of the gap: stuck-point death";
        case EnumDeathType::panda:
            return "hit a panda: panda death";
        case EnumDeathType::train:
            return "hit by the train: train death";
        case EnumDeathType::none:
            break;
    }
    return "crash";
}

}  // namespace

std::string RaceTranscript::Ordinal(int n) {
    // The teens must be tested before the last digit: 111 % 100 is 11, which gives "111th", where
    // the next line alone would give "111st".
    if (n % 100 >= 11 && n % 100 <= 13) return std::to_string(n) + "th";
    const char* s = n % 10 == 1 ? "st" : n % 10 == 2 ? "nd" : n % 10 == 3 ? "rd" : "th";
    return std::to_string(n) + s;
}

// The listener captures `this`, so the object has to stay at one address and remove the listener
// before it dies. With no EventManager at this moment nothing is registered, and the transcript
// has no landing lines.
RaceTranscript::RaceTranscript(engine::World& world, std::ostream& out) : world_(world), out_(out) {
    // Landings come as the game's own event; this object owns the listener.
    owner_ = world_.CreateGameObject("PlayRaceTranscript");
    if (EventManager* events = EventManager::Instance.get().get())
        events->PlayerLanded.AddListener(owner_, [this](LandInfo info) { landings_.push_back(info); });
}

// The owner is the key the listener was added under, so it is destroyed only after the removal.
// The world is used here and must outlive this object.
RaceTranscript::~RaceTranscript() {
    if (EventManager* events = EventManager::Instance.get().get())
        events->PlayerLanded.RemoveListener(owner_);
    world_.DestroyImmediate(owner_);
}

// Expects a session with a CompeRecord, which is read without a check. The counters are copied
// from it, so Watch reports only what changes after this call.
void RaceTranscript::Begin(int index, const GameManager& session, const LevelManager& track) {
    std::string summary = TrackDump::Summary(track);
    // "Track: " is seven characters long; a summary without that prefix is kept whole.
    if (summary.rfind("Track: ", 0) == 0) summary = summary.substr(7);
    // "level 1 Highway 66 (normal), 1100 long, ..." reads "..., track 1100 long, ...".
    if (const size_t comma = summary.find("), "); comma != std::string::npos)
        summary.insert(comma + 3, "track ");
    // The field a player sees: the tutorial hides it.
    const auto riding = std::count_if(session.AIList.begin(), session.AIList.end(),
                                      [](const engine::Ref<AI>& ai) { return ai && ai->gameObject()->activeSelf(); });
    out_ << "Race " << index << ": " << summary << ", "
         << (riding == 0 ? std::string("no AI riders") : std::to_string(riding) + " AI riders") << "\n";
    // Forgetting the old objects lets this race's key and chest be named afresh.
    prizesSeen_[0] = prizesSeen_[1] = nullptr;
    start_ = world_.time().time;
    landings_.clear();
    // Starting as if on the ground means a rider first seen in the air, off the sky road, counts
    // as a take-off.
    onGround_ = true;
    skyRoad_ = skyFall_ = frozen_ = false;
    skyLine_.clear();
    const CompetitionRecord& r = *session.CompeRecord;
    dung_ = r.poop;
    storms_ = r.sandStorm;
    kills_ = r.killAmount;
    killGold_ = r.KillGold;
    fallen_.clear();
}

// Time since Begin with one decimal, right-aligned to seven characters so that the columns line
// up.
std::string RaceTranscript::Stamp() const {
    return PadLeft(ToString(world_.time().time - start_, "0.0") + "s", 7);
}

// Two spaces, a stamp of seven, two spaces and a place of seven put the text in the same column,
// with or without a place.
void RaceTranscript::Line(const std::string& text, const std::string& where) {
    out_ << "  " << Stamp() << "  " << PadRight(where, 7) << text << "\n";
}

void RaceTranscript::Note(const std::string& text) { Line(text); }

// The cast drops the fraction, so 142.9 reads "z 142".
std::string RaceTranscript::At(const PlayerController& player) const {
    return "z " + std::to_string(static_cast<int>(player.transform()->position().z));
}

// The four parts keep separate saved fields, so their order here decides only the order of lines
// within one frame.
void RaceTranscript::Watch(const GameManager& session, const PlayerController& player) {
    WatchAir(session, player);
    WatchRoad(session, player);
    WatchKills(session, player);
    WatchPrizes(player);
}

void RaceTranscript::WatchPrizes(const PlayerController& player) {
    const LevelManager* track = LevelManager::instance.get().get();
    if (!track) return;
    // The order must match prizesSeen_: slot 0 is the key, slot 1 the chest.
    const std::pair<const char*, const engine::Ref<engine::GameObject>*> prizes[] = {{"a key", &track->keyResIns},
                                                                                    {"a chest", &track->chestResIns}};
    for (size_t i = 0; i < std::size(prizes); ++i) {
        const engine::GameObject* object = prizes[i].second->get();
        // A prize is named once, when it is first seen active; a different object in the same slot
        // would be named again.
        if (!object || !object->activeSelf() || prizesSeen_[i] == object) continue;
        prizesSeen_[i] = object;
        const int z = static_cast<int>(std::lround(object->transform()->position().z));
        Line(std::string(prizes[i].first) + " on the road ahead at z " + std::to_string(z), At(player));
    }
}

// Follows the sky road from RainbowMode to RainbowFall to a landing, and ordinary jumps from
// take-off to landing. State changes are handled before the queued landings, so a fall and its
// landing seen in the same frame still join up.
void RaceTranscript::WatchAir(const GameManager& session, const PlayerController& player) {
    const CompetitionRecord& r = *session.CompeRecord;
    if (!skyRoad_ && player.RainbowMode) {
        skyRoad_ = true;
        // Time and place are saved now because the line is written later; lines with later stamps
        // can come out before it.
        skyStamp_ = Stamp();
        skyWhere_ = At(player);
        skyLine_ = "onto the sky road";
    }
    if (skyRoad_ && !skyFall_ && player.RainbowFall) {
        skyFall_ = true;
        skyLine_ += "; fell back at " + At(player);
    }
    // Only the step from ground to air counts, and leaving the ground for the sky road is no ramp
    // jump. At speed 51 over a base of 50 the line reads 1.02; a base speed of zero reads 0.00
    // instead of dividing.
    if (onGround_ && !player.is_onground && !player.RainbowMode && !player.RainbowFall) {
        const float ratio = player.baseSpeed > 0.0f ? player.motor_speed / player.baseSpeed : 0.0f;
        Line("take-off from a ramp at " + ToString(ratio, "0.00") + " × base speed", At(player));
        // The record counts flips for the whole race, so a landing subtracts this: 7 at landing
        // less 5 here gives "2 flips".
        flipsAtTakeOff_ = r.rotTimes;
    }
    // Updated only after the take-off test, which needs the previous frame's value.
    onGround_ = player.is_onground;
    for (const LandInfo& landing : landings_) {
        if (skyFall_) {
            // The sky road's fall ends at this landing; the shield it gave shows now.
            skyLine_ += ", shield " + std::to_string(std::max(player.UndeadClock, 0));
            FlushSkyRoad();
            // Clearing both flags lets a second sky road in the same race be told from its start.
            skyRoad_ = skyFall_ = false;
            // Flips made up to this landing must not be credited to the next one.
            flipsAtTakeOff_ = r.rotTimes;
            continue;
        }
        // Landing events that come while the rider is still on the sky road get no line.
        if (player.RainbowMode) continue;
        const int flips = r.rotTimes - flipsAtTakeOff_;
        std::string text = "landed " + Verdict(player.dash_type) + " (" +
                           std::to_string(static_cast<int>(std::lround(landing.LandAngel))) + "°) after " +
                           Plural(flips, "flip", "flips");
        // Fuel is shown in hundreds, so 180 reads "1.8 N2O tiers"; 10 or less is left out, as is
        // any dash after a DEATH verdict.
        if (player.dash_type != DashType::DEATH && landing.DashFuel > 10.0f)
            text += "; dash of " + ToString(landing.DashFuel / 100.0f, "0.0") + " N2O tiers";
        Line(text, At(player));
    }
    // Without this the next frame would report the same landings again.
    landings_.clear();
}

// Writes with the saved stamp and place, which Line would replace with the current time. Finished
// and Crashed call it too, so a ride that ends before the fall has landed keeps its sky road line.
// An empty text means nothing is waiting.
void RaceTranscript::FlushSkyRoad() {
    if (skyLine_.empty()) return;
    out_ << "  " << skyStamp_ << "  " << PadRight(skyWhere_, 7) << skyLine_ << "\n";
    skyLine_.clear();
}

void RaceTranscript::WatchRoad(const GameManager& session, const PlayerController& player) {
    const CompetitionRecord& r = *session.CompeRecord;
    const bool frozen = player.frozenTime > 0.0f;
    // Only the first frozen frame writes a line, so the time shown is what the timer held then.
    if (frozen && !frozen_)
        Line("frozen by a snowman for " + ToString(player.frozenTime, "0.0") + " s", At(player));
    frozen_ = frozen;
    // The counters are compared, not subtracted: two hits within one frame still give one line.
    if (r.poop > dung_) Line("splashed by dung", At(player));
    if (r.sandStorm > storms_) Line("caught in a tornado", At(player));
    dung_ = r.poop;
    storms_ = r.sandStorm;
}

// A rise in the kill count triggers the line; the names come from riders who are down now but were
// not in the previous frame's list.
void RaceTranscript::WatchKills(const GameManager& session, const PlayerController& player) {
    const CompetitionRecord& r = *session.CompeRecord;
    // The field is sorted by place every frame, so riders are known by who they are.
    std::string names;
    // Rebuilt in full each frame, so a rider who gets up drops out and can be named again after
    // another fall.
    std::vector<const AI*> down;
    for (const engine::Ref<AI>& ref : session.AIList) {
        const AI* ai = ref.get();
        const RobotController* body = ai ? ai->robotController.get() : nullptr;
        if (!body || !body->fallen) continue;
        down.push_back(ai);
        if (r.killAmount > kills_ && std::find(fallen_.begin(), fallen_.end(), ai) == fallen_.end())
            names += (names.empty() ? "" : ", ") + ai->GetAIName();
    }
    // The swap waits until the loop is done, because the loop still compares against the previous
    // frame.
    fallen_.swap(down);
    if (r.killAmount > kills_) {
        // Only the gold gained since the last frame: 30 now against 10 before reads "+20 coins".
        const int coins = r.KillGold - killGold_;
        Line("knocked " + (names.empty() ? std::string("a rider") : names) + " down (kill " +
                 std::to_string(r.killAmount) + (coins > 0 ? ", +" + std::to_string(coins) + " coins" : "") +
                 ")",
             At(player));
    }
    // Saved even without a kill, so gold that rose in an earlier frame is not added to a later
    // kill.
    kills_ = r.killAmount;
    killGold_ = r.KillGold;
}

void RaceTranscript::Finished(const GameManager& session, const UIManager* hub, bool photoTaken) {
    FlushSkyRoad();
    const CompetitionRecord& r = *session.CompeRecord;
    // The player is not in AIList, hence the one added: 15 entries give "of 16".
    std::string text =
        "finished " + Ordinal(session.PlayerRank) + " of " + std::to_string(session.AIList.size() + 1);
    std::string around;
    for (const engine::Ref<AI>& ai : session.AIList) {
        if (!ai) continue;
        // Picks the riders directly ahead and behind: rank 2 shows ranks 1 and 3, rank 1 only rank
        // 2.
        if (ai->Rank == session.PlayerRank - 1 || ai->Rank == session.PlayerRank + 1)
            around += (around.empty() ? "" : ", ") + Ordinal(ai->Rank) + " " + ai->GetAIName();
    }
    if (!around.empty()) text += " (" + around + ")";
    text += "; flips " + std::to_string(r.rotTimes) + ", perfect " + std::to_string(session.perfectDrop) +
            ", nice " + std::to_string(session.niceDrop) + ", kills " + std::to_string(r.killAmount);
    if (hub)
        text += ", coins " + std::to_string(static_cast<int>(hub->coinsAdditions)) + ", keys " +
                std::to_string(hub->keyAdditions);
    if (const GameData* data = GameData::Instance())
        text += "; top " + std::to_string(SpeedMeter::Kmh(data->playerSingleGameMaxSpeed)) + " km/h";
    if (photoTaken) text += "; finish photo taken";
    // CrossedLine's stamp is preferred, since this call comes later; without one the current time
    // is used.
    out_ << "  " << (finishStamp_.empty() ? Stamp() : finishStamp_) << "  " << PadRight("", 7) << text
         << "\n";
    // A stamp left here would be printed for the next race's finish.
    finishStamp_.clear();
}

void RaceTranscript::Crashed(const GameManager& session, const PlayerController& player) {
    FlushSkyRoad();
    const float length = static_cast<float>(LevelManager::getStageTotalLength());
    const float z = player.transform()->position().z;
    // z 850 on a track of 1700 gives 50; fractions are dropped, and a length of zero gives 0.
    const int percent = length > 0.0f ? static_cast<int>(z / length * 100.0f) : 0;
    crashStamp_ = Stamp();
    crashWhere_ = At(player);
    // Ends in "; " because Offered appends the outcome. Nothing is written yet.
    crashLine_ = "crashed: " + CrashCause(player.DeathType) + " (result " +
                 std::to_string(session.CompeRecord->stage_result) + ") at " + std::to_string(percent) +
                 " % of the track; ";
}

// Does nothing without a waiting crash, and clears it after writing, so a second call adds no
// second line.
void RaceTranscript::Offered(const std::string& outcome) {
    if (crashLine_.empty()) return;
    crashLine_ += outcome;
    out_ << "  " << crashStamp_ << "  " << PadRight(crashWhere_, 7) << crashLine_ << "\n";
    crashLine_.clear();
}

}  // namespace zandrove
