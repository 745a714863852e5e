#include "app/PlayNoAd.h"

#include "app/PlayScreen.h"
#include "app/PlayTap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/screens/hub/PopBoxManager.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/hub/UITouchMask.h"

namespace zandrove {

namespace {

constexpr const char* kGMButton = "Panel/RightBottom/GMBtn";
// A page is tapped once its scale-in is over and it has been looked at (0.5 s).
constexpr int kNoAdSettleFrames = 30;
// The store's sandbox answers a purchase within seconds.
constexpr int kNoAdPatienceFrames = 1200;

engine::GameObject* Part(engine::Component* page, const char* path) {
    engine::Transform* t = page ? page->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
}

}  // namespace

void PlayNoAd::Step(engine::World& world, bool ready, bool mayVisit) {
    UIManager* hub = UIManager::Instance();
    const GameData* data = GameData::Instance();
    if (!hub || !data || visit_.Done()) return;
    if (!visit_.Tick(kNoAdPatienceFrames)) return visit_.Finish("the visit did not finish");
    const bool settled = UITouchMask::maskCount.get() == 0 &&
                         (visit_.phase() == Phase::Waiting || visit_.frames() >= kNoAdSettleFrames);
    switch (visit_.phase()) {
        case Phase::Waiting: {
            engine::Transform* gm = hub->MainUI ? hub->MainUI->transform()->Find(kGMButton) : nullptr;
            // The tutorial's menu has neither way to the offer, and its guide never lets the menu
            // rest: said at once.
            if (ready && TutorialDue() && !IsShown(hub->MainNoADBtn.get()) && !(gm && IsShown(gm->gameObject())))
                return visit_.Finish("no no-ads button (it shows after the third interstitial)");
            if (!ready || !mayVisit || !settled || PopBoxManager::curPopBoxType.get() != EnumPopBoxType::none)
                return;
            if (data->isBuyNoAdDiscount == 1) return visit_.Finish("remove-ads owned");
            // The menu's button is no way to the offer: its tap buys remove-ads at once, and the
            // week's one purchase is the diamond pack.
            if (IsShown(hub->MainNoADBtn.get())) {
                visit_.Finish("the menu's no-ads button buys at once; not tapped");
            } else if (gm && IsShown(gm->gameObject())) {
                line_ = "pushed from the GM panel at ";
                if (TapPastDebugOverlay(world, gm->gameObject())) visit_.Next(Phase::Panel);
            } else {
                visit_.Finish("no no-ads button (it shows after the third interstitial)");
            }
            return;
        }
        case Phase::Panel:
            if (GMUI* panel = panel_.Find(world);
                panel && settled && TapPastDebugOverlay(world, Part(panel, "PushNoAdUI")))
                visit_.Next(Phase::Offer);
            return;
        case Phase::Offer: {
            NoADUI* offer = offer_.Find(world);
            if (!offer || !settled) return;
            const std::string price = offer->PriceText ? offer->PriceText->text() : std::string("?");
            if (!TapPastDebugOverlay(world, Part(offer, "Panel/CloseBtn"))) return;
            return visit_.Finish(line_ + price + "; declined");
        }
        case Phase::Done:
            return;
    }
}

}  // namespace zandrove
