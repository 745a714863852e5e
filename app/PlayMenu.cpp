#include "app/PlayMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/garage_shop/shop/SkinDiscountUI.h"
#include "game/liveops/AnnouncementUI.h"
#include "game/liveops/DynamicAnnouncementUI.h"
#include "game/screens/hub/PopBoxManager.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/hub/UITouchMask.h"

namespace zandrove {

namespace {

// A page's pop-in is over well within this.
constexpr int kMenuPageSettleFrames = 45;
// Frames of rest after which the menu's own pushes are over.
constexpr int kMenuRestFrames = 90;
// What the pages' close buttons are called.
constexpr const char* kCloseNames[] = {"CloseBtn", "Close", "closeBtn", "ReturnBtn", "BackBtn", "GetBtn"};

engine::GameObject* CloseButtonOf(engine::Transform* t) {
    if (!t) return nullptr;
    for (const char* name : kCloseNames)
        if (t->gameObject()->name() == name && t->gameObject()->GetComponent<engine::Button>() &&
            t->gameObject()->activeInHierarchy())
            return t->gameObject();
    for (int i = 0; i < t->childCount(); ++i)
        if (engine::GameObject* found = CloseButtonOf(t->GetChild(i))) return found;
    return nullptr;
}

// The festival's page, when the menu pushed it (its template lives with the live operations).
engine::GameObject* FestivalPage(const UIManager& hub) {
    for (int i = 0; i < hub.transform()->childCount(); ++i) {
        engine::GameObject* child = hub.transform()->GetChild(i)->gameObject();
        if (child->name().rfind("FestivaIActivityUI", 0) == 0 && child->activeInHierarchy()) return child;
    }
    return nullptr;
}

}  // namespace

void PlayMenu::Seen(const std::string& push) {
    if (seen_.insert(push).second) pushes_.push_back(push);
}

bool PlayMenu::Close(engine::World& world, engine::GameObject* page) {
    if (++pageFrames_ < kMenuPageSettleFrames) return false;
    engine::GameObject* button = CloseButtonOf(page ? page->transform() : nullptr);
    if (!button || !world.Get<engine::EventSystem>().Click(button).delivered) return false;
    pageFrames_ = 0;
    return true;
}

void PlayMenu::Step(engine::World& world) {
    const UIManager* hub = UIManager::Instance();
    if (!hub || settledFrames_ >= kMenuRestFrames) return;
    if (DynamicAnnouncementUI* popup = announcement_.Find(world))
        if (announcements_.insert(popup->announcement.announceId).second)
            pushes_.push_back("announcement " + std::to_string(popup->announcement.announceId));
    switch (PopBoxManager::curPopBoxType.get()) {
        case EnumPopBoxType::quest:
            Seen("quest popup");
            break;
        case EnumPopBoxType::sign:
            Seen("sign popup");
            break;
        default:
            break;
    }
    // The pages no other bot answers: the player closes them.
    if (AnnouncementUI* notice = notice_.Find(world)) {
        Seen("compensation notice");
        Close(world, notice->gameObject());
    } else if (FestivalPage(*hub)) {
        // The activities bot plays the festival's stage and closes the page itself: a close
        // here would drop the ad it is watching for the stage.
        Seen("festival");
        pageFrames_ = 0;
    } else if (preheat_.Find(world)) {
        // The activities bot reads the warm-up's countdown and closes it.
        Seen("festival warm-up");
        pageFrames_ = 0;
    } else if (SkinDiscountUI* discount = discount_.Find(world)) {
        Seen("skin discount");
        Close(world, discount->gameObject());
    } else {
        pageFrames_ = 0;
        // The pushes are over once the menu has rested a while with nothing open: what opens later
        // is the other bots' doing.
        const bool rest = UITouchMask::maskCount.get() == 0 &&
                          PopBoxManager::curPopBoxType.get() == EnumPopBoxType::none &&
                          !announcement_.Find(world);
        settledFrames_ = rest ? settledFrames_ + 1 : 0;
        return;
    }
    settledFrames_ = 0;
}

std::string PlayMenu::Pushes() const {
    if (pushes_.empty()) return "none";
    std::string line;
    for (const std::string& push : pushes_) line += (line.empty() ? "" : ", ") + push;
    return line;
}

}  // namespace zandrove
