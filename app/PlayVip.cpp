#include "app/PlayVip.h"

#include "app/PlayScreen.h"
#include "app/PlayTap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/screens/hub/PopBoxManager.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/hub/UITouchMask.h"

namespace zandrove {

namespace {

constexpr const char* kVipButton = "Panel/LeftButtons/VipBtn";
constexpr const char* kBenefits = "Panel/MiddleUI/RewardUI/Description";
// The page is read once its scale-in is over and it has been looked at (0.5 s).
constexpr int kVipSettleFrames = 30;
constexpr int kVipPatienceFrames = 1200;

// What the page offers, as it shows it: "subscribe and restore offered; no ads, 0 diamonds a day".
std::string VipOffer(const SubscribeVIP& page) {
    const bool buy = page.SubscribeBtn && IsShown(page.SubscribeBtn->gameObject());
    const bool restore = page.RestoreBtn && IsShown(page.RestoreBtn->gameObject());
    std::string line = buy && restore ? "subscribe and restore offered" : buy ? "subscribe offered" : "already a subscriber";
    engine::Transform* lines = page.transform()->Find(kBenefits);
    for (int i = 0; lines && i < lines->childCount(); ++i) {
        engine::Transform* benefit = lines->GetChild(i);
        engine::Transform* text = benefit->Find("Text");
        auto* label = text ? text->gameObject()->GetComponent<engine::Text>() : nullptr;
        if (IsShown(benefit->gameObject()) && label) line += std::string(i ? ", " : "; ") + label->text();
    }
    return line;
}

}  // namespace

void PlayVip::Step(engine::World& world, bool ready, bool mayVisit) {
    UIManager* hub = UIManager::Instance();
    if (!hub || !GameData::Instance() || visit_.Done()) return;
    const bool still = UITouchMask::maskCount.get() == 0;
    if (!visit_.Tick(kVipPatienceFrames)) return visit_.Finish("the visit did not finish");
    switch (visit_.phase()) {
        case Phase::Waiting: {
            if (!ready) return;
            engine::Transform* button = hub->MainUI ? hub->MainUI->transform()->Find(kVipButton) : nullptr;
            const bool shown = button && IsShown(button->gameObject());
            // The tutorial's menu has none, and its guide never lets the menu rest: said at once.
            if (!shown && TutorialDue()) return visit_.Finish("no VIP button on the menu");
            if (!mayVisit || !still || PopBoxManager::curPopBoxType.get() != EnumPopBoxType::none) return;
            if (!shown) return visit_.Finish("no VIP button on the menu");
            if (TapPastDebugOverlay(world, button->gameObject())) visit_.Next(Phase::Page);
            return;
        }
        case Phase::Page: {
            SubscribeVIP* page = page_.Find(world);
            if (!page || !still || visit_.frames() < kVipSettleFrames) return;
            line_ = VipOffer(*page);
            if (TapPastDebugOverlay(world, page->returnShopBtn.get())) visit_.Next(Phase::Back);
            return;
        }
        case Phase::Back: {
            // The return destroys the page at once; the counters it hid come back with it.
            if (page_.Find(world)) return;
            const bool wallet = IsShown(hub->CoinsUI.get()) && IsShown(hub->DiamondUI.get());
            return visit_.Finish(line_ + "; returned, wallet " + (wallet ? "shown" : "still hidden"));
        }
        case Phase::Done:
            return;
    }
}

}  // namespace zandrove
