#pragma once
// The race harness: the real "MainScene" built by the game's own scene builder on a TestWorld, with
// the packaged tables and content registered as the app does, and the player's rider in it. A test
// puts the player in the playing state (as the race start does), touches the screen in
// 1080-reference pixels, runs frames until something holds, and reads what happened: landings,
// dash ends, the race record, sounds, missing assets and error lines.
//
//   Race race;
//   race.StartRace();
//   race.Hold(540);
//   ASSERT_TRUE(race.RunUntil([&] { return race.player()->dash_fuel > 100; }, 10));
//
// Later race engineers extend it (tracks, AI riders, pickups); keep each helper small.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/AudioLog.h"
#include "engine/assets/MissingAssets.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/math/Vector2.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/core/tables/ConfigTables.h"
#include "game/race/GameManager.h"
#include "game/race/PlayerController.h"
#include "tests/game/race/TrackFixture.h"
#include "game/screens/hub/UIManager.h"

namespace zandrove::testing {

class Race : public Track {
  public:
    // The touch's height on the screen; steering reads only x.
    static constexpr float kTouchY = 900.0f;
    // No RunUntil runs longer than this many frames, whatever its time limit.
    static constexpr int kFrameCap = 60 * 120;

    // The main scene as the app makes it; a new player's first frame builds the guide track,
    // which the constructor clears away (BuildTrack lays a level's track).
    explicit Race(uint32_t seed = 12345, std::shared_ptr<const ConfigTables> tables = PackagedRaceTables())
        : Track(seed, std::move(tables)) {
        ClearTrack();
        if (EventManager* events = EventManager::Instance.get().get()) {
            events->PlayerLanded.AddListener(player(), [this](LandInfo info) { landings.push_back(info); });
            events->PlayerDashStoped.AddListener(player(), [this] { ++dashEnds; });
        }
    }

    PlayerController* player() const { return PlayerController::instance.get().get(); }
    GameManager* session() const { return GameManager::instance.get().get(); }
    UIManager* hub() const { return UIManager::m_Instance.get().get(); }
    CompetitionRecord& record() const { return *session()->CompeRecord; }

    // ---------------------------------------------------------------- the track
    // The level's track as the session lays it between races, the player back at its start.
    LevelManager& BuildTrack(int level) {
        Build(level);
        player()->ResetStartPosition();
        return lm();
    }
    // No track: the rider rides the bare plane y = 0.
    void ClearTrack() {
        data().isNoviceGuide = 0;
        lm().ResetLevel();
    }

    // ---------------------------------------------------------------- player-state knobs
    // The race start as the session makes it: the record reset, the player prepared and made
    // ready, the state playing. Outside the tutorial unless told otherwise.
    void StartRace(bool tutorial = false) {
        data().isNoviceGuide = tutorial ? 1 : 0;
        record().Reset();
        player()->EnterGame();
        player()->setDethFalse(true);
        player()->setTrail();
        session()->gameState = GameState::playing;
    }
    // The worn suit adds nothing (its factors all 1).
    void NoSuitBonuses() { data().curSuitAdd.clear(); }
    // A rider cruising on the ground at its base speed, with no dash armed.
    void Cruise() {
        PlayerController* p = player();
        p->isRevivedReward = false;
        p->motor_speed = p->baseSpeed;
    }
    // Puts the rider in the air at height y, as a take-off does (a forward flip).
    void Launch(float y, float ySpeed = 0.0f) {
        PlayerController* p = player();
        engine::Vector3 pos = p->transform()->position();
        p->transform()->SetPosition(engine::Vector3(pos.x, y, pos.z));
        p->y_speed = ySpeed;
        p->is_onground = p->is_onground_prev = false;
        p->stunt_type = BikerBase::kForwardFlip;
        p->stunt_rot_acc = 0.0f;
        p->spins_old = 0;
        p->jump_frames = 0;
    }

    // ---------------------------------------------------------------- touch (1080-reference pixels)
    void Hold(float x) {
        touchX_ = x;
        input().PointerDown(engine::Vector2(x, kTouchY));
    }
    // Moves a held finger by dx pixels.
    void Slide(float dx) {
        touchX_ += dx;
        input().PointerMove(engine::Vector2(touchX_, kTouchY));
    }
    void Release() { input().PointerUp(engine::Vector2(touchX_, kTouchY)); }

    // ---------------------------------------------------------------- running
    void Frames(int n) { tw.Step(n); }
    // Steps frames until the predicate holds; false after `seconds` of game time or the frame cap.
    bool RunUntil(const std::function<bool()>& predicate, float seconds) {
        const int frames = std::min(kFrameCap, static_cast<int>(seconds * 60.0f) + 1);
        for (int i = 0; i < frames; ++i) {
            if (predicate()) return true;
            tw.Step();
        }
        return predicate();
    }

    // ---------------------------------------------------------------- observers
    std::vector<LandInfo> landings;
    int dashEnds = 0;
    bool PlayerLanded() const { return !landings.empty(); }
    int MissingAssets() { return missing(); }
    std::vector<std::string> MissingNames() { return tw->Get<engine::MissingAssets>().Names(); }
    int Sounds(std::string_view clip) { return tw->Get<engine::AudioLog>().Count(clip); }
    std::vector<std::string> Errors() { return tw.UnexpectedErrors(); }

  private:
    engine::InputState& input() { return tw->Get<engine::InputState>(); }
    float touchX_ = 540.0f;
};

}  // namespace zandrove::testing
