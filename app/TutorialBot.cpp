/*
 * Plays the tutorial with one finger and reports its progress. Act reads the overlay and passes
 * the wanted finger state to Press, which sends input only when that state changes. Watch compares
 * the player's stage, failure flag and pause with the previous frame and notes the changes in the
 * transcript.
 */
#include "app/TutorialBot.h"

#include <cmath>

#include "app/RaceTranscript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Text.h"
#include "game/race/GameManager.h"
#include "game/race/PlayerController.h"
#include "game/screens/hub/UIManager.h"

namespace zandrove {

namespace {

// Whether the tutorial overlay shows its part at `path`.
bool OverlayShows(const char* path) {
    // Any missing link, from the hub to the part itself, counts as not showing, so Act then keeps
    // the finger down.
    const UIManager* hub = UIManager::Instance();
    const engine::GameObject* overlay = hub ? hub->tut.get() : nullptr;
    const engine::Transform* part = overlay ? overlay->transform()->Find(path) : nullptr;
    return part && part->gameObject()->activeInHierarchy();
}

// Rounds to the nearest unit, where the transcript's own place column drops the fraction: 142.6 is
// 143 here and "z 142" there.
std::string Z(const PlayerController& player) {
    return std::to_string(static_cast<int>(std::lround(player.transform()->position().z)));
}

}  // namespace

void TutorialBot::Act(engine::World& world) { Press(world, !OverlayShows("guide3/hand3")); }

// Ends a touch whatever the overlay shows; with the finger already up it sends nothing.
void TutorialBot::Lift(engine::World& world) { Press(world, false); }

// A hold is one PointerDown followed by silence until the release, not a press per frame.
void TutorialBot::Press(engine::World& world, bool down) {
    if (down == down_) return;
    down_ = down;
    engine::InputState& input = world.Get<engine::InputState>();
    if (down)
        input.PointerDown(engine::Vector2(kTouchX, kTouchY));
    else
        input.PointerUp(engine::Vector2(kTouchX, kTouchY));
}

void TutorialBot::Watch(const GameManager& session, const PlayerController& player, RaceTranscript& log) {
    const int stage = player.tut_stage;
    // Whole turns only: 750 degrees gives 2.
    const int turns = static_cast<int>(player.stunt_rot_acc / 360.0f);
    if (stage == 2 && stage_ != 2 && !player.isNoviceGuideFailed)
        log.Note("tutorial: flip lesson from the ramp at z " + Z(player));
    // Needs the direct step from 2 to 3; a stage skipped between two frames would leave its line
    // out.
    if (stage == 3 && stage_ == 2)
        log.Note("flip passed after " + std::to_string(turns) + (turns == 1 ? " turn" : " turns"));
    if (stage == 4 && stage_ == 3) log.Note("tutorial: free ride to the finish");
    const bool paused = session.gameState == GameState::pause;
    if (paused && !paused_) log.Note("tutorial death at z " + Z(player) + ": the bike explodes, rewind");
    // A failure that comes with the pause is told by the death line alone: rewinding_ is set in
    // that frame, so no second line follows when the pause ends.
    if (player.isNoviceGuideFailed && !rewinding_ && !paused)
        log.Note("flip failed: the rider flies back before the ramp");
    if (!player.isNoviceGuideFailed && rewinding_) log.Note("rewound to z " + Z(player) + "; the lesson again");
    // Saved last, as the tests above need the previous frame's values.
    stage_ = stage;
    rewinding_ = player.isNoviceGuideFailed;
    paused_ = paused;
}

std::string TutorialBot::EndPage(const GameManager& session) {
    if (!session.TutEnd || !session.TutEnd->activeInHierarchy()) return "no end page";
    // Without a Text component the amount reads "?".
    const auto* coins = session.TutEnd->GetComponentInChildren<engine::Text>(true);
    return "end page, " + (coins ? coins->text() : std::string("?")) + " coins";
}

}  // namespace zandrove
