/*
 * Visits the suit offer from the main menu and tries to win one piece by watching an ad. Step
 * moves from Waiting through Open and AwaitAd to Leave, and Next restarts the frame count at each
 * change so every phase after Waiting has its own allowance. An outcome found midway is kept in
 * outcome_ while the page is being closed, and Finish makes it final. Ownership in GameData, not
 * the ad itself, decides whether the ad paid.
 */
#include "app/PlaySuit.h"

#include <algorithm>

#include "app/PlayMind.h"
#include "app/PlayScreen.h"
#include "app/PlayTap.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/liveops/SuitActivityUI.h"
#include "game/screens/hub/PopBoxManager.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/hub/UITouchMask.h"

namespace zandrove {

namespace {

constexpr const char* kEntrance = "Canvas/UIManager/MainUI/Panel/RightBottom/DesenoSuit";
constexpr const char* kOffer = "Canvas/UIManager/SuitActivityUIPrefab(Clone)/";
// The patience limits a whole phase; the shorter settle time below lets a page stand before it is
// tapped.
constexpr int kSuitPatienceFrames = 3600;
constexpr int kSuitSettleFrames = 30;

bool OwnsPiece(const GameData& data, int id) {
    return std::find(data.HaveSkinList.begin(), data.HaveSkinList.end(), id) != data.HaveSkinList.end();
}

// An id without an item row is shown as its number, so the transcript still names the piece.
std::string PieceName(GameData& data, int id) {
    const ItemEntity* row = data.GetItemById(id);
    return row ? row->itemName : std::to_string(id);
}

}  // namespace

void PlaySuit::Next(Phase phase) {
    phase_ = phase;
    waitFrames_ = 0;
}

// Callers may pass a value taken from outcome_ itself, since value_or hands over a copy before the
// member is overwritten.
void PlaySuit::Finish(std::string outcome) {
    outcome_ = std::move(outcome);
    phase_ = Phase::Done;
}

void PlaySuit::Step(engine::World& world, bool ready, bool mayVisit) {
    UIManager* hub = UIManager::Instance();
    GameData* data = GameData::Instance();
    if (!hub || !data || phase_ == Phase::Done) return;
    const bool free = ScreenFree() && PopBoxManager::curPopBoxType.get() == EnumPopBoxType::none;
    // Waiting is left out because it counts its frames itself, and only those without a ready
    // video.
    if (phase_ != Phase::Waiting && ++waitFrames_ > kSuitPatienceFrames) return Finish("the offer did not finish");
    SuitActivityUI* page = page_.Find(world);
    switch (phase_) {
        case Phase::Waiting: {
            if (!ready) return;
            // Tested before mayVisit, so a player in the tutorial gets an answer without waiting
            // for the other bots.
            if (data->isNoviceGuide == 1) return Finish("no offer before the tutorial");
            if (!mayVisit) return;
            // Set before the screen is checked, so Report can tell a menu that never rested from a
            // turn that never came.
            turnCame_ = true;
            if (!free) return;
            engine::Transform* entrance = hub->MainUI ? hub->MainUI->transform()->Find("Panel/RightBottom/DesenoSuit") : nullptr;
            if (!entrance || !entrance->gameObject()->activeInHierarchy()) return Finish("no offer on the menu");
            // Read again on each waiting frame that gets this far, and before the video check, so
            // the countdown is known even if the offer stays closed.
            if (auto* text = entrance->Find("DesenoText") ? entrance->Find("DesenoText")->gameObject()->GetComponent<engine::Text>()
                                                         : nullptr)
                countdown_ = text->text();
            if (!VideoReady()) {
                // Frames without a video add up over the whole wait, and a ready video in between
                // does not clear them.
                if (++waitFrames_ > kSuitPatienceFrames) Finish("no video ready; the offer stays closed");
                return;
            }
            if (TapPath(world, kEntrance)) Next(Phase::Open);
            return;
        }
        case Phase::Open: {
            if (!page || waitFrames_ < kSuitSettleFrames) return;
            // The first piece not owned yet, by its own get button.
            const auto& rows = data->SuitActivity.Entities;
            size_t row = 0;
            while (row < rows.size() && OwnsPiece(*data, rows[row].itemId)) ++row;
            // Only rows 0 and 1 are tapped. With the first piece owned and the second not, row is
            // 1 and the tap goes to GetBtn1; with both owned the bot leaves without an outcome,
            // which ends as "offer closed".
            if (row >= rows.size() || row > 1) return Next(Phase::Leave);
            piece_ = rows[row].itemId;
            if (!PlayMind::WatchesAd(world, "suit piece")) {
                outcome_ = "declined; the day's ad budget is spent";
                return Next(Phase::Leave);
            }
            if (TapPath(world, std::string(kOffer) + "BuyPanel/GetBtn" + std::to_string(row))) Next(Phase::AwaitAd);
            return;
        }
        case Phase::AwaitAd: {
            // The piece turning up in HaveSkinList is the proof that the ad paid.
            if (OwnsPiece(*data, piece_)) {
                outcome_ = PieceName(*data, piece_) + " by ad";
                return Next(Phase::Leave);
            }
            // The ad failed: the page stays and waits.
            if (waitFrames_ > kSuitPatienceFrames / 2) {
                // Giving up after 1800 frames, half the patience, comes before the general limit,
                // so this reason is kept and the page still gets closed.
                outcome_ = "the ad did not pay";
                Next(Phase::Leave);
            }
            return;
        }
        case Phase::Leave: {
            // The free-set switch closes the page with the grant.
            if (!page) return Finish(outcome_.value_or("offer closed"));
            if (waitFrames_ < kSuitSettleFrames) return;
            if (TapPath(world, std::string(kOffer) + "BuyPanel/NOTHANKSBtn")) Finish(outcome_.value_or("offer closed"));
            return;
        }
        case Phase::Done:
            return;
    }
}

void PlaySuit::Report(std::ostream& out, bool final) {
    // The countdown has its own flag because it can be printed while the visit is still going on;
    // the first value seen by Report is the one shown.
    if (countdown_ && !countdownReported_) {
        out << "Suit: ends in " << *countdown_ << "\n";
        countdownReported_ = true;
    }
    if (reported_) return;
    if (phase_ == Phase::Done && outcome_) {
        out << "Suit: " << *outcome_ << "\n";
        reported_ = true;
    } else if (final) {
        // Past Waiting the visit had begun; otherwise turnCame_ tells whether the bot ever got its
        // turn.
        out << (phase_ != Phase::Waiting ? "Suit: the offer did not finish before the frame cap\n"
                : turnCame_              ? "Suit: the menu never rested for the offer\n"
                                         : "Suit: no time was left for the offer after the visits before it\n");
        reported_ = true;
    }
}

}  // namespace zandrove
