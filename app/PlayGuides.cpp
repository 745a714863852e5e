#include "app/PlayGuides.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "game/garage_shop/garage/CarportUI.h"
#include "game/garage_shop/shop/ShopUI.h"
#include "game/screens/hub/PopBoxManager.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/hub/UIPopBoxBase.h"
#include "game/screens/hub/UITouchMask.h"

namespace zandrove {

namespace {

bool Showing(const engine::GameObject* go) { return go && go->activeInHierarchy(); }

// What the bot means to tap: the button, the page it looks at (a new page, or the next step of
// one, is looked at first) and what the transcript says.
}  // namespace

struct GuideChoice {
    engine::GameObject* button = nullptr;
    const engine::GameObject* looked = nullptr;
    std::string did;
    bool lifted = false;  // the guide's own button
};

namespace {

using Choice = GuideChoice;

Choice Shown(engine::Transform* button, const engine::GameObject* looked, std::string did) {
    if (!button || !Showing(button->gameObject())) return {};
    return {button->gameObject(), looked, std::move(did)};
}

// A page the way back to the menu brings, and the buttons a player answers it with, in order of
// preference: what is free first, then the way on; a video is declined.
struct WayBackPage {
    const char* page;  // under the hub
    std::array<const char*, 3> buttons;
    const char* what;
};
constexpr std::array<WayBackPage, 3> kWayBack{{
    {"ReceiveAwardPanel(Clone)", {"Panel/OkBtn", nullptr, nullptr}, "the rewards received"},
    {"SubscribeCallBackUI(Clone)", {"Panel/OKBtn", nullptr, nullptr}, "the store's result"},
    {"QuestPage", {"FreeGet", "Confirm", "NoThanks"}, "the post-race quests"},
}};

Choice WayBack(UIManager& hub) {
    for (const WayBackPage& entry : kWayBack) {
        engine::Transform* page = hub.transform()->Find(entry.page);
        if (!page || !Showing(page->gameObject())) continue;
        for (const char* name : entry.buttons)
            if (Choice c = Shown(name ? page->Find(name) : nullptr, page->gameObject(),
                                 std::string(entry.what) + ": " + (name ? name : ""));
                c.button)
                return c;
    }
    // A popup the menu opened by itself (the day's quests) is closed.
    PopBoxManager* popups = hub.PopBox.get();
    engine::GameObject* popup = popups ? popups->curPopBoxObject() : nullptr;
    if (!popup) return {};
    for (const char* name : {"Panel/Close", "Panel/CloseBtn"})
        if (Choice c = Shown(popup->transform()->Find(name), popup,
                             "closed the " + PopBoxKindName(PopBoxManager::curPopBoxType.get()) + " popup");
            c.button)
            return c;
    return {};
}

// The garage the guide opened: its skin guide first, then its return button.
Choice InGarage(CarportUI& garage) {
    if (engine::GameObject* guide = garage.SkinTest.get(); Showing(guide)) {
        engine::Transform* first = guide->transform()->Find("guide1");
        if (Choice c = Shown(first, first ? first->gameObject() : nullptr, "the garage's skin guide: its first step");
            c.button)
            return c;
        engine::Transform* last = guide->transform()->Find("guide3");
        if (last && last->childCount() > 0)
            return Shown(last->GetChild(0), last->gameObject(), "the garage's skin guide: the lifted tile");
        return {};  // the tile is still being lifted
    }
    return Shown(garage.transform()->Find("ShopReturnBtn"), garage.gameObject(), "left the garage");
}

Choice Lifted(UIManager& hub) {
    engine::Transform* lifted = hub.FunctionGuideTran.get();
    if (!hub.FunctionGuidePanel || !lifted) return {};
    Choice c = Shown(lifted, hub.FunctionGuidePanel.get(),
                     "tapped the guide's lifted " + std::string(lifted->gameObject()->name()));
    c.lifted = true;
    return c;
}

Choice Next(UIManager& hub) {
    if (Choice c = WayBack(hub); c.button) return c;
    if (CarportUI* garage = CarportUI::Instance(); garage && Showing(garage->gameObject())) return InGarage(*garage);
    if (ShopUI* shop = ShopUI::Instance(); shop && Showing(shop->gameObject())) {
        // Its own notice (the free box's tip) is closed first.
        engine::Transform* notice = shop->transform()->Find("MessageAlertUI");
        if (notice && Showing(notice->gameObject()))
            return Shown(notice->Find("Panel/CloseBtn"), notice->gameObject(), "closed the shop's notice");
        return Shown(shop->transform()->Find("ShopReturnBtn"), shop->gameObject(), "left the shop");
    }
    return Lifted(hub);
}

}  // namespace

bool PlayGuides::Follow(engine::World& world, std::string& did) {
    UIManager* hub = UIManager::Instance();
    if (!hub || UITouchMask::maskCount.get() != 0) return false;
    return Tap(world, Next(*hub), did);
}

bool PlayGuides::FollowGuideOnly(engine::World& world, std::string& did) {
    UIManager* hub = UIManager::Instance();
    if (!hub || UITouchMask::maskCount.get() != 0) return false;
    if (!guided_) return Tap(world, Lifted(*hub), did);
    CarportUI* garage = CarportUI::Instance();
    ShopUI* shop = ShopUI::Instance();
    const bool open = (garage && Showing(garage->gameObject())) || (shop && Showing(shop->gameObject()));
    if (!open) {
        guided_ = false;  // the guided page was left
        return false;
    }
    return Tap(world, Next(*hub), did);
}

bool PlayGuides::Tap(engine::World& world, const GuideChoice& choice, std::string& did) {
    if (!choice.button) return false;
    const double now = world.time().unscaledTime;
    if (choice.looked != seen_) {
        seen_ = choice.looked;
        seenAt_ = now;
    }
    if (now - seenAt_ < kLookSeconds) return false;
    if (!world.Get<engine::EventSystem>().Click(choice.button).delivered) return false;
    // The next step of the same page is looked at afresh.
    seen_ = nullptr;
    if (choice.lifted) guided_ = true;
    did = choice.did;
    return true;
}

}  // namespace zandrove
