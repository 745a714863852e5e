/*
 * Drives one diamond purchase through the hub's buttons as a state machine that advances by at
 * most one tap per Step call. A tap that is not delivered leaves the phase as it was, so the next
 * call tries again. Waiting may end at once with a reason not to buy; otherwise control goes
 * OpenShop, BuyPack, TapOK, CloseShop, Done. The outcome gathers in line_, which Report prints a
 * single time, and the wallet read before the buy tap is held in diamondsBefore_ until the closing
 * step works out the gain.
 */
#include "app/PlayStore.h"

#include "app/PlayMind.h"
#include "app/PlayTap.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/GameData.h"
#include "game/garage_shop/levels_currency/DiamondShopUI.h"
#include "game/screens/hub/PopBoxManager.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/hub/UITouchMask.h"
#include "game/services/IAPManager.h"
#include "game/services/PurchaseRecords.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/SimulatedStore.h"

namespace zandrove {

namespace {

// Relative to the hub, since Tap puts "Canvas/UIManager/" in front; the trailing slash lets
// callers append "Panel/..." directly.
constexpr const char* kShop = "PopBox(Clone)/box/DiamondShopUI(Clone)/";
// Frames to wait for a page to answer a tap before the bot gives up on it.
constexpr int kPatienceFrames = 600;

// Masks are counted, so input is free again only when the count is back to zero.
bool InputFree() { return UITouchMask::maskCount.get() == 0; }

}  // namespace

bool PlayStore::Tap(engine::World& world, const std::string& below) {
    return TapPath(world, "Canvas/UIManager/" + below);
}

void PlayStore::Step(engine::World& world) {
    IAPManager* store = IAPManager::instance.get().get();
    UIManager* hub = UIManager::Instance();
    GameData* data = GameData::Instance();
    if (!store || !hub || !data || phase_ == Phase::Done) return;
    auto& simulated = platform::sdk::SimulatedStore::Of(world);
    // The counter also runs while Waiting, but the limit does not apply there: a slow store or a
    // busy menu may take as long as the session lasts. In the other phases the 601st frame gives
    // up, and its message replaces whatever line_ held.
    if (++waitFrames_ > kPatienceFrames && phase_ != Phase::Waiting) {
        line_ = "Store: the purchase did not finish";
        phase_ = Phase::Done;
        return;
    }
    switch (phase_) {
        case Phase::Waiting: {
            // A failed start is checked before isOpenPurchasing, because a store that never opens
            // would otherwise keep the bot in Waiting. A failure without arguments is shown as
            // "?".
            if (const platform::CallRecord* failed = simulated.callbacks().Last("OnInitializeFailed")) {
                line_ = "Store: unavailable (" + (failed->args.empty() ? std::string("?") : failed->args[0]) +
                        ")";
                phase_ = Phase::Done;
                return;
            }
            if (!store->isOpenPurchasing) return;
            const std::string ready =
                "Store: ready, " + std::to_string(simulated.products().size()) + " products";
            // Once a week: the mind of a run remembers its last pack; a mind that knows nothing of
            // earlier purchases buys only for a player who never bought anything.
            const PlayMind* mind = PlayMind::Of(world);
            // With no mind, or one that knows no last pack, an empty purchase record decides;
            // otherwise the mind's PackDue does.
            const bool due = mind && mind->KnowsLastPack() ? mind->PackDue(world) : PurchaseRecords::Transactions().empty();
            if (!due) {
                line_ = ready + "; nothing bought (the week's pack is bought)";
                phase_ = Phase::Done;
                return;
            }
            // Another pop box or a touch mask only delays the visit; nothing is recorded and the
            // next frame looks again.
            if (!InputFree() || PopBoxManager::curPopBoxType.get() != EnumPopBoxType::none) return;
            // A player still to play the tutorial sees no currency bar, so no top-up button.
            if (const engine::GameObject* diamonds = hub->DiamondUI.get(); !diamonds || !diamonds->activeInHierarchy()) {
                line_ = ready + "; the diamond shop opens after the tutorial";
                phase_ = Phase::Done;
                return;
            }
            // Assigned, not appended, so repeated tries at the button do not lengthen the line.
            // Setting it before the tap lets Report name the product count even if the frame cap
            // cuts the visit short.
            line_ = ready;
            if (Tap(world, "DiamondUI/AddBtn")) {
                phase_ = Phase::OpenShop;
                waitFrames_ = 0;
            }
            return;
        }
        case Phase::OpenShop: {
            // The shop must be the current pop box and the masks gone before its rows are tapped.
            if (PopBoxManager::curPopBoxType.get() != EnumPopBoxType::diamondShop || !InputFree()) return;
            const std::vector<InAppPurchaseDiamondEntity> rows =
                DiamondItemListInit::Rows(store->InAppPurchaseDiamond);
            if (rows.empty()) {
                *line_ += "; nothing bought";
                phase_ = Phase::Done;
                return;
            }
            // Id and price come from the first row and the tap goes to DiamondItem0, so the
            // transcript relies on the list showing its rows in this order.
            productId_ = rows.front().goodsID;
            price_ = store->PriceText(productId_);
            // Must be read before the buy tap, or the gain could already be part of the starting
            // amount.
            diamondsBefore_ = data->Diamond;
            if (Tap(world, std::string(kShop) + "Panel/List/DiamondItem0/BuyGoogleBtn")) {
                phase_ = Phase::BuyPack;
                waitFrames_ = 0;
            }
            return;
        }
        case Phase::BuyPack:
            // The result page appearing under the hub is the sign that the purchase was answered.
            // waitFrames_ is not reset here, so BuyPack and TapOK share one allowance: a page that
            // appears after 400 frames leaves 200 for the OK tap.
            if (!hub->transform()->Find("SubscribeCallBackUI(Clone)")) return;
            phase_ = Phase::TapOK;
            return;
        case Phase::TapOK:
            if (!Tap(world, "SubscribeCallBackUI(Clone)/Panel/OKBtn")) return;
            phase_ = Phase::CloseShop;
            waitFrames_ = 0;
            return;
        case Phase::CloseShop: {
            // The mask test comes first, so no close tap is sent while input is blocked.
            if (!InputFree() || !Tap(world, std::string(kShop) + "Panel/CloseBtn")) return;
            // Counts as saved when no diamonds are pending in the prefs and the stored balance
            // equals the one in memory.
            const bool saved = platform::PlayerPrefs::GetInt(PurchaseRecords::kPendingDiamondsKey) == 0 &&
                               platform::PlayerPrefs::GetInt("Diamond") == data->Diamond;
            // The mind learns of the pack here so that its later PackDue answers can take it into
            // account.
            if (PlayMind* mind = PlayMind::Of(world)) mind->PackBought(world);
            *line_ += "; " + productId_ + " " + price_ + " → +" +
                      std::to_string(data->Diamond - diamondsBefore_) + " diamonds" +
                      (saved ? " (saved)" : " (not saved)");
            phase_ = Phase::Done;
            return;
        }
        case Phase::Done:
            return;
    }
}

void PlayStore::Report(std::ostream& out, bool final) {
    // May be called repeatedly: it stays silent until the visit is done or the session ends, then
    // writes one line.
    if (reported_) return;
    if (phase_ == Phase::Done && line_) {
        out << *line_ << "\n";
        reported_ = true;
    } else if (final) {
        out << (line_ ? *line_ + "; the purchase did not finish before the frame cap"
                      : std::string("Store: no answer before the frame cap"))
            << "\n";
        reported_ = true;
    }
}

}  // namespace zandrove
