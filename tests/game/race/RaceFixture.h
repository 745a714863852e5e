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

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <memory>
#include <vector>

#include "engine/anim/AudioLog.h"
#include "engine/assets/MissingAssets.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/math/Vector2.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/core/tables/ConfigTables.h"
#include "game/race/CameraController.h"
#include "game/race/GameManager.h"
#include "game/race/PlayerController.h"
#include "game/race/roadItem.h"
#include "game/liveops/UserGuideNew.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "tests/game/race/TrackFixture.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/hub/UITouchMask.h"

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
        : Race(engine::TestWorldOptions{.seed = seed}, std::move(tables)) {}
    // On another phone (a test build's, say).
    explicit Race(engine::TestWorldOptions options, std::shared_ptr<const ConfigTables> tables = PackagedRaceTables())
        : Track(std::move(options), std::move(tables)) {
        ClearTrack();
        // Past the tutorial the field rides along, as the return to the menu shows it.
        session()->checkAI();
        Observe();
    }
    // A new player's first race as the main scene's first frame made it: the guide track, the
    // field hidden and the hub's tutorial overlay; StartRace(true) starts it.
    struct FirstRace {};
    explicit Race(FirstRace, uint32_t seed = 12345,
                  std::shared_ptr<const ConfigTables> tables = PackagedRaceTables())
        : Track(seed, std::move(tables)) {
        Observe();
        // The overlay takes its parts on its first frame.
        tw.Step();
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

    // A copy of the real road item template "land_<id>" at lane x, dz ahead of the player, at the
    // template's own height.
    engine::GameObject* PlaceItem(int id, float x, float dz) {
        engine::TemplatePtr source = engine::Resources::Load<engine::Template>("land_" + std::to_string(id));
        if (!source) return nullptr;
        engine::GameObject* item = engine::Instantiate(source);
        const engine::Vector3 at = item->transform()->position();
        item->transform()->SetPosition(engine::Vector3(x, at.y, player()->transform()->position().z + dz));
        return item;
    }

    // ---------------------------------------------------------------- player-state knobs
    // The race start in the order the hub's start button makes it: the race view, the rider
    // made ready, the HUD in, then the session's GameStart (record reset, state playing). The
    // main menu goes as the start button hides it. Outside the tutorial unless told otherwise.
    void StartRace(bool tutorial = false) {
        data().isNoviceGuide = tutorial ? 1 : 0;
        if (hub() && hub()->MainUI) hub()->MainUI->SetActive(false);
        if (CameraController* camera = CameraController::instance.get().get()) camera->UseGameCam();
        player()->EnterGame();
        if (hub()) hub()->StartUI(true);
        session()->GameStart();
    }
    // The race start as the player makes it: a tap on the main menu's start button (through the
    // event system); the item offer, if any, follows the packaged setting.
    engine::ClickResult PressStart(bool tutorial = false) {
        data().isNoviceGuide = tutorial ? 1 : 0;
        // The menu's entrance holds the input lock for a moment, and back from a race the level
        // strip shows the button again once its slots have settled.
        engine::ClickResult result;
        RunUntil(
            [&] {
                if (UITouchMask::maskCount.get() != 0) return false;
                result = tw.Click("Canvas/UIManager/MainUI/StartBtn");
                return result.delivered;
            },
            5.0f);
        return result;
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
        holding_ = true;
        touchX_ = x;
        input().PointerDown(engine::Vector2(x, kTouchY));
    }
    // Moves a held finger by dx pixels.
    void Slide(float dx) {
        touchX_ += dx;
        input().PointerMove(engine::Vector2(touchX_, kTouchY));
    }
    void Release() {
        holding_ = false;
        input().PointerUp(engine::Vector2(touchX_, kTouchY));
    }

    // ---------------------------------------------------------------- policies
    // A policy acts through the pointer before each frame that Frames and RunUntil step.
    using Policy = std::function<void(Race&)>;
    Policy policy;
    // Holds the screen at the centre all the time.
    static Policy CruisePolicy() {
        return [](Race& r) {
            if (!r.holding_) r.Hold(540);
        };
    }
    // Holds; in the air keeps holding until `turns` whole turns less `angle` degrees are done, then
    // lets go (the bike straightens from there); on the ground holds again.
    static Policy FlipPolicy(int turns, float angle) {
        return [turns, angle](Race& r) {
            PlayerController* p = r.player();
            const bool flying = !p->is_onground;
            const bool done = p->stunt_rot_acc >= 360.0f * static_cast<float>(turns) - angle;
            if (flying && done) {
                if (r.holding_) r.Release();
            } else if (!r.holding_) {
                r.Hold(540);
            }
        };
    }
    // The tutorial as a player follows it: holds, and lets go while the hand that says "let go"
    // ("Up") shows. The clumsy player lets go of its first flip as soon as the overlay counts the
    // first turn ("(1/2)"), which fails the flip and rewinds the rider; later flips it holds.
    static Policy TutorialPolicy(bool clumsy = false) {
        auto fumbling = std::make_shared<bool>(clumsy);
        auto letGoEarly = std::make_shared<bool>(false);
        return [fumbling, letGoEarly](Race& r) {
            bool letGo = r.OverlayShows("guide3/hand3");
            if (*fumbling) {
                if (r.OverlayTaskShows("(1/2)"))
                    *letGoEarly = true;
                else if (*letGoEarly && r.OverlayTaskShows("(0/2)"))
                    *fumbling = false;  // the flip was taken back: the next one is held through
                letGo = letGo || (*fumbling && *letGoEarly);
            }
            if (letGo && r.holding_) r.Release();
            if (!letGo && !r.holding_) r.Hold(540);
        };
    }
    // Whether the tutorial overlay shows its part at `path` (hidden parts and a hidden overlay
    // read as not shown).
    bool OverlayShows(std::string_view path) const {
        const engine::GameObject* overlay = hub() ? hub()->tut.get() : nullptr;
        const engine::Transform* part = overlay ? overlay->transform()->Find(path) : nullptr;
        return part && part->gameObject()->activeInHierarchy();
    }
    // Whether the shown task line 1 ends with `counter`.
    bool OverlayTaskShows(std::string_view counter) const {
        const UserGuideNew* overlay = UserGuideNew::instance.get().get();
        return overlay && overlay->text1 && OverlayShows("task") && overlay->text1->text().ends_with(counter);
    }

    // Holds and slides the finger until the steering target reaches lane x.
    static Policy SteerPolicy(float x) {
        return [x](Race& r) {
            if (!r.holding_) r.Hold(540);
            const float gap = x - r.player()->tg_x;
            if (std::fabs(gap) > 0.05f) r.Slide(gap > 0 ? 20.0f : -20.0f);
        };
    }

    // ---------------------------------------------------------------- running
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Steps frames until the predicate holds; false after `seconds` of game time or the frame cap.
    bool RunUntil(const std::function<bool()>& predicate, float seconds) {
        const int frames = std::min(kFrameCap, static_cast<int>(seconds * 60.0f) + 1);
        for (int i = 0; i < frames; ++i) {
            if (predicate()) return true;
            Frame();
        }
        return predicate();
    }

    // Rides hands off (no stunt, so every jump lands level) until the race is over; false when
    // it is not over within `seconds`.
    bool RunToFinish(float seconds = 120.0f) {
        return RunUntil([&] { return session()->gameState == GameState::end; }, seconds);
    }
    // Runs frames until the player has crashed (the rider is dead).
    bool RunUntilDeath(float seconds = 30.0f) {
        return RunUntil([&] { return player()->bike_death; }, seconds);
    }
    // Runs frames until the next landing.
    bool RunUntilLanded(float seconds = 10.0f) {
        const size_t before = landings.size();
        return RunUntil([&] { return landings.size() > before; }, seconds);
    }

    // ---------------------------------------------------------------- road items
    // The packaged object of each kind of road item, as the track builder places it.
    static const char* ItemTemplate(RoadItemType type) {
        switch (type) {
            case RoadItemType::obstacle: return "land_100";
            case RoadItemType::speed: return "land_102";
            case RoadItemType::explosion: return "land_203";
            case RoadItemType::box: return "land_201";
            case RoadItemType::coin: return "land_15";
            case RoadItemType::key: return "land_17";
            case RoadItemType::TreasureChest: return "land_16";
            case RoadItemType::rainbow: return "SkyRainBowRoads/Rainbow_16000";
            case RoadItemType::rainbowEnd: return "SkyRainBowRoads/RainBowroad_End";
            case RoadItemType::diamond: return "land_10";
            case RoadItemType::rainbowObstacle: return "SkyRainBowRoads/Rainbow_16000";
            case RoadItemType::rainbowExplosion: return "SkyRainBowRoads/RainBowroad_type1";
            case RoadItemType::water: return "land_105";
            case RoadItemType::N2O: return "land_205";
            case RoadItemType::cover: return "NewParts_2020_2/WellLid_PF";
            case RoadItemType::panda: return "NewParts_2020_2/Panda_PF_001";
            case RoadItemType::snow: return "NewParts_2020_2/SnowMan_PF";
            case RoadItemType::poop: return "NewParts_2020_2/ShitPart_PF_001";
            case RoadItemType::tornado: return "NewParts_2020_2/Tornado_FX";
            case RoadItemType::Stuckpoint: return "Jumproad";
            case RoadItemType::train: return "NewParts_2020_2/TrainAndRoad";
            case RoadItemType::none: return "";
        }
        return "";
    }
    // Places the packaged object of `type` with its root at (x, root's own height, z); gives the
    // road item of that type inside it (null when the content has none).
    roadItem* PlaceItem(RoadItemType type, float z, float x = 0.0f) {
        engine::TemplatePtr source = engine::Resources::Load<engine::Template>(ItemTemplate(type));
        if (!source) return nullptr;
        engine::GameObject* root = engine::Instantiate(*source);
        const engine::Vector3 at = root->transform()->position();
        root->transform()->SetPosition(engine::Vector3(x, at.y, z));
        for (roadItem* item : root->GetComponentsInChildren<roadItem>(true))
            if (item->type == type) return item;
        return nullptr;
    }
    // The riding policy that goes for one item: hold, steer towards its lane, and ride until the
    // rider has passed it (or `until` holds); false when neither came within `seconds`.
    bool RideInto(const roadItem* item, float seconds = 10.0f, const std::function<bool()>& until = {}) {
        const engine::Transform* target = item->transform();
        Hold(touchX_);
        return RunUntil(
            [&] {
                if (until && until()) return true;
                const engine::Vector3 me = player()->transform()->position();
                if (me.z > target->position().z + 2.0f) return true;
                const float dx = target->position().x - me.x;
                if (std::abs(dx) > 0.05f) Slide(std::clamp(dx * 40.0f, -30.0f, 30.0f));
                return false;
            },
            seconds);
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
    void Observe() {
        if (EventManager* events = EventManager::Instance.get().get()) {
            events->PlayerLanded.AddListener(player(), [this](LandInfo info) { landings.push_back(info); });
            events->PlayerDashStoped.AddListener(player(), [this] { ++dashEnds; });
        }
    }
    engine::InputState& input() { return tw->Get<engine::InputState>(); }
    void Frame() {
        if (policy) policy(*this);
        tw.Step();
    }
    float touchX_ = 540.0f;
    bool holding_ = false;
};

}  // namespace zandrove::testing
