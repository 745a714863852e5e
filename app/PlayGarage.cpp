/*
 * Plays a garage visit as a chain of phases, advanced by one Step call per frame. A phase waits
 * until the page exists, the screen is free and enough frames have passed, then acts and hands
 * over through Next, which restarts the frame count. What a later phase needs, such as the chosen
 * rider or the counts before a purchase, is kept in members between frames. Step only gathers the
 * transcript texts; Report writes them once.
 */
#include "app/PlayGarage.h"

#include <algorithm>
#include <iterator>

#include "app/PlayMind.h"
#include "app/PlayScreen.h"
#include "app/PlayTap.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameData.h"
#include "game/garage_shop/garage/CarportUI.h"
#include "game/garage_shop/garage/GarageUi.h"
#include "game/race/GameSysManager.h"
#include "game/rewards/CaptureAlbum.h"
#include "game/rewards/UIPhotoFrame.h"
#include "game/screens/hub/PopBoxManager.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/hub/UITouchMask.h"

namespace zandrove {

namespace {

// Tap puts this prefix before a path, while Shown looks the same path up from the page's own
// transform, so one string below the garage serves both.
constexpr const char* kGarage = "Canvas/UIManager/CarportUIPrefab(Clone)/";
// The tabs phase indexes this with tab_ up to CarportUI::kTabs, so it needs at least that many
// entries.
constexpr const char* kTabButtons[] = {"SelectBikeBtn", "SelectRiderBtn", "SelectMarkBtn",
                                       "SelectTurboBtn", "SelectActionBtn", "SelectPropBtn"};
// Counted for each phase, and for each tab, not for the whole visit, because the frame count
// starts again with them.
constexpr int kPatienceFrames = 3600;
constexpr int kSettleFrames = 40;
// Frames the bot waits at a prop for a video to be ready.
constexpr int kGarageAdWaitFrames = 600;
// Frames a prop's purchase may take: a video of about 16 s, then the grant.
constexpr int kGaragePropFrames = 1500;

// The level the garage opens on: the one after the first level that rewards a progress skin.
int UnlockLevel(const GameData& data) {
    // Minus one stands for no such level yet. If the rows with a skin are levels 9 and 5, first
    // ends at 5 and the garage opens on 6; with no such row the result is 0.
    int first = -1;
    for (const LevelEntity& row : data.LevelDataBase.Entities)
        if (row.progressRewardSkinID > 0 && (first < 0 || row.id < first)) first = row.id;
    return first + 1;
}

// False as well when the page or the path does not exist, so callers need no null checks of their
// own.
bool Shown(const std::string& below) {
    CarportUI* page = CarportUI::Instance();
    engine::Transform* t = page ? page->transform()->Find(below) : nullptr;
    return t && t->gameObject()->activeInHierarchy();
}

std::string NameOf(int id) {
    GameData* data = GameData::Instance();
    const ItemEntity* row = data ? data->GetItemById(id) : nullptr;
    return row ? row->itemName : std::to_string(id);
}

}  // namespace

// Phases must change through here while the visit goes on: a stale count would skip the next
// phase's settling time.
void PlayGarage::Next(Phase phase) {
    phase_ = phase;
    waitFrames_ = 0;
}

bool PlayGarage::Tap(engine::World& world, const std::string& below) {
    return TapPath(world, kGarage + below);
}

void PlayGarage::Step(engine::World& world, bool ready, bool mayVisit) {
    UIManager* hub = UIManager::Instance();
    GameData* data = GameData::Instance();
    if (!hub || !data || phase_ == Phase::Done) return;
    const bool free = ScreenFree();
    // Waiting is left out, since the menu and the other bots may take as long as they need. In the
    // other phases the count goes up here, before the phase reads it.
    if (phase_ != Phase::Waiting && ++waitFrames_ > kPatienceFrames) {
        line_ = "Garage: the visit did not finish";
        phase_ = Phase::Done;
        return;
    }
    CarportUI* page = CarportUI::Instance();
    switch (phase_) {
        case Phase::Waiting: {
            if (!ready) return;
            const GameSysManager* systems = GameSysManager::instance.get().get();
            // Asked before mayVisit, so a locked garage ends the visit at once instead of waiting
            // for the other bots.
            if (systems && !systems->CheckOpenGameSys("CarportUnlockLevel", GameStage::start)) {
                line_ = "Garage: locked until level " + std::to_string(UnlockLevel(*data));
                phase_ = Phase::Done;
                return;
            }
            if (!mayVisit) return;
            // Set before the button is looked at, so that Report can tell a button that never
            // showed from a turn that never came.
            turnCame_ = true;
            engine::Button* button = hub->CarportBtn.get();
            if (!free || PopBoxManager::curPopBoxType.get() != EnumPopBoxType::none) return;
            if (!button || !button->gameObject()->activeInHierarchy()) return;
            // The button may sit in the garage guide's overlay, which a tap on it closes.
            if (world.Get<engine::EventSystem>().Click(engine::EventSystem::PathOf(button->gameObject())))
                Next(Phase::Tabs);
            return;
        }
        case Phase::Tabs: {
            if (!page || !free || waitFrames_ < kSettleFrames) return;
            // The first visit's guide overlay closes on its own steps; the bot steps past it.
            if (Shown("SkinTest")) page->SetSkinTestOver();
            if (tab_ >= CarportUI::kTabs) return Next(Phase::Rider);
            // The index moves on even if the button is hidden or takes no tap, so one missing tab
            // cannot hold up the visit; only taps that were taken are counted.
            const std::string button = std::string("BottomPanel/") + kTabButtons[tab_++];
            if (Shown(button) && Tap(world, button)) ++tabsVisited_;
            waitFrames_ = 0;
            return;
        }
        case Phase::Rider: {
            if (!page || !free || waitFrames_ < kSettleFrames) return;
            Tap(world, "BottomPanel/SelectRiderBtn");
            // An owned rider other than the worn one, else the worn one.
            rider_ = data->CurrentUseRiderId;
            for (const ItemEntity& row : page->ItemEntityList)
                if (row.itemType == "rider" && row.itemID != data->CurrentUseRiderId &&
                    std::count(data->HaveSkinList.begin(), data->HaveSkinList.end(), row.itemID) > 0) {
                    rider_ = row.itemID;
                    break;
                }
            // The strip is moved here and the tile tapped in the next phase, which gives the
            // scroll its settling frames.
            auto tile = page->ItemObjList.find(rider_);
            if (tile != page->ItemObjList.end() && tile->second && tile->second->transform()->parent())
                page->LoosenScroll(page->Strip(1), true, GarageUi::NumberOf(tile->second->transform()->parent()));
            return Next(Phase::Equip);
        }
        case Phase::Equip: {
            if (!page || !free || waitFrames_ < kSettleFrames) return;
            // Looked up again instead of kept from the last phase, as the page has run many frames
            // since and may have changed its tiles.
            auto tile = page->ItemObjList.find(rider_);
            if (tile != page->ItemObjList.end() && tile->second)
                world.Get<engine::EventSystem>().Click(tile->second.get());
            if (Shown("Btns/UseBtn")) Tap(world, "Btns/UseBtn");
            // Judged by the player state, not by the tap: a rider already worn is reported too,
            // and a change that did not take leaves "none".
            if (data->CurrentUseRiderId == rider_) equipped_ = NameOf(rider_);
            return Next(Phase::Props);
        }
        case Phase::Props: {
            if (!page || !free || waitFrames_ < kSettleFrames) return;
            if (!Shown("BottomPanel/SelectPropBtn")) return Next(Phase::Album);
            // While no video is ready this phase runs again every frame, this tap included, from
            // frame 40 until it gives up at frame 600.
            Tap(world, "BottomPanel/SelectPropBtn");
            for (const ItemEntity& row : page->ItemEntityList) {
                if (row.itemType != "inGame" || !data->HaveCarports.ContainsKey(row.itemID)) continue;
                // The tile's name is built from the item's id: id 7 gives
                // "PropPanel/0/7*inGame/unlock/".
                const std::string tile = "PropPanel/0/" + std::to_string(row.itemID) + "*inGame/unlock/";
                const bool diamonds = Shown(tile + "DBuyItemBtn");
                if (!diamonds && !VideoReady()) {
                    // A player does not wait long for a video: without one the prop stays for later.
                    if (waitFrames_ >= kGarageAdWaitFrames) Next(Phase::Album);
                    return;
                }
                // Asked only when there is no diamond button and a video is ready. A refusal ends
                // the search, so the remaining props are not tried either.
                if (!diamonds && !PlayMind::WatchesAd(world, "garage prop")) {
                    bought_ = "nothing (the bot declined the prop's video)";
                    return Next(Phase::Album);
                }
                prop_ = row.itemID;
                // Noted before the tap, because AwaitProp knows the purchase only by a change from
                // these values. The key was checked at the top of the loop, so Find has a value to
                // point to.
                propsBefore_ = *data->HaveCarports.Find(prop_);
                diamondsBefore_ = data->Diamond;
                // A tap that is not taken moves on to the next prop, which overwrites the values
                // just noted.
                if (!Tap(world, tile + (diamonds ? "DBuyItemBtn" : "AdBuyItemBtn"))) continue;
                return Next(Phase::AwaitProp);
            }
            return Next(Phase::Album);
        }
        case Phase::AwaitProp: {
            const int* held = data->HaveCarports.Find(prop_);
            if (!held || *held == propsBefore_) {
                // This limit is shorter than the general patience, so an ad that does not pay
                // costs only the prop and the visit goes on to the album.
                if (waitFrames_ < kGaragePropFrames) return;
                bought_ = "nothing (the prop's ad did not pay)";
                return Next(Phase::Album);
            }
            // The price is read from the balance: 173 diamonds before and 153 now is 20 spent,
            // while an unchanged balance is put down to the ad.
            const int spent = diamondsBefore_ - data->Diamond;
            bought_ = NameOf(prop_) + (spent > 0 ? " (\u2212" + std::to_string(spent) + " diamonds)" : " (ad)");
            return Next(Phase::Album);
        }
        case Phase::Album: {
            if (!page || !free || waitFrames_ < kSettleFrames) return;
            if (!Shown("AlbumBtn")) {
                album_ = "Album: no album button";
                return Next(Phase::Leave);
            }
            if (Tap(world, "AlbumBtn")) Next(Phase::InAlbum);
            return;
        }
        case Phase::InAlbum: {
            CaptureAlbum* album = page ? page->album.get() : nullptr;
            if (!album || !album->gameObject()->activeInHierarchy() || !free || waitFrames_ < kSettleFrames) return;
            // Frames are numbered from 0, so the free ones plus the unlocked ones give the next
            // for sale. With two unlocked, its price is that of unlock level 3.
            const int forSale = data->AlbumUnlockLv + UIPhotoFrame::kFreeFrames;
            album_ = "Album: " + std::to_string(album->pickedFiles.size()) + " photos; " +
                     (forSale < UIPhotoFrame::kFrames ? "frame " + std::to_string(forSale) + " for sale at " +
                                                            std::to_string(UIPhotoFrame::PriceOf(data->AlbumUnlockLv + 1))
                                                      : std::string("every frame unlocked"));
            // Until this tap is taken the phase repeats and writes the album text afresh.
            if (Tap(world, "CaptureAlbum/ReturnBtn")) Next(Phase::Leave);
            return;
        }
        case Phase::Leave: {
            if (!page || !free || waitFrames_ < kSettleFrames) return;
            if (!Tap(world, "ShopReturnBtn")) return;
            line_ = "Garage: " + std::to_string(tabsVisited_) + " tabs, " + std::to_string(page->ItemObjList.size()) +
                    " tiles; equipped " + equipped_ + "; bought " + bought_;
            phase_ = Phase::Done;
            return;
        }
        case Phase::Done:
            return;
    }
}

namespace {

// The names follow the order of Phase, so a new phase needs its name at the same place. Phase 5,
// AwaitProp, gives "waiting for the prop"; Done lies past the last name and gives "done".
const char* StepName(int phase) {
    static constexpr const char* kNames[] = {"waiting",  "at the tabs",     "at the riders", "equipping",
                                             "at the props", "waiting for the prop", "at the album button",
                                             "in the album", "leaving"};
    return phase >= 0 && phase < static_cast<int>(std::size(kNames)) ? kNames[phase] : "done";
}

}  // namespace

// Before the end of the session only a finished visit is written. At the end an unfinished one is
// named by the phase it stood in, and its album text, if there is one, is left out.
void PlayGarage::Report(std::ostream& out, bool final) {
    if (reported_) return;
    if (phase_ == Phase::Done && line_) {
        out << *line_ << "\n";
        if (album_) out << *album_ << "\n";
        reported_ = true;
    } else if (final) {
        out << (phase_ == Phase::Waiting ? std::string(turnCame_ ? "Garage: the garage button is not shown yet"
                                                                  : "Garage: no time was left for a visit after the shop's")
                                         : "Garage: the visit did not finish before the frame cap (" +
                                               std::string(StepName(static_cast<int>(phase_))) + ")")
            << "\n";
        reported_ = true;
    }
}

}  // namespace zandrove
