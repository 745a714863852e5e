#include "app/PlayStamina.h"

#include "app/PlayScreen.h"
#include "app/PlayTap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/liveops/StaminaSystem.h"
#include "game/screens/hub/PopBoxManager.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/hub/UITouchMask.h"

namespace zandrove {

namespace {

constexpr const char* kCounter = "Panel/StaminaUI";
// A page is read once its scale-in is over and it has been looked at (0.5 s).
constexpr int kStaminaSettleFrames = 30;
// The notification question follows the page's close at once; 2 s without it means none comes.
constexpr int kQuestionFrames = 120;
constexpr int kStaminaPatienceFrames = 1200;

std::string ShownText(const engine::Ref<engine::Text>& text) { return text ? text->text() : std::string("?"); }

// What the page offers, as it shows it: "+10 for an ad or for 1 diamond, 4 exchanges left".
std::string StaminaOffer(const UIGetStaminaPage& page) {
    const StaminaSystem* pool = StaminaSystem::Instance.get().get();
    std::string points = "?";
    if (engine::GameObject* amount = page.StaminaAmountText.get())
        if (engine::Transform* text = amount->transform()->Find("Text"))
            if (auto* label = text->gameObject()->GetComponent<engine::Text>()) points = label->text();
    const bool ad = page.lookAD && page.lookAD->gameObject()->activeInHierarchy();
    const bool diamonds = page.useDiamond && page.useDiamond->gameObject()->activeInHierarchy();
    std::string line = points + (ad ? " for an ad" : "");
    if (diamonds) line += std::string(ad ? " or" : "") + " for " + ShownText(page.diamondAmonut1) + " diamonds";
    else if (page.cannotUseDiamond && page.cannotUseDiamond->activeInHierarchy())
        line += "; too few diamonds for an exchange";
    return line + ", " + std::to_string(pool ? pool->CurDayStaminaExchangeTimes : 0) + " exchanges left";
}

}  // namespace

void PlayStamina::Step(engine::World& world, bool ready, bool mayVisit) {
    UIManager* hub = UIManager::Instance();
    const StaminaSystem* pool = StaminaSystem::Instance.get().get();
    if (!hub || !pool || !GameData::Instance() || visit_.Done()) return;
    const bool still = UITouchMask::maskCount.get() == 0;
    if (!visit_.Tick(kStaminaPatienceFrames)) return visit_.Finish("the visit did not finish");
    switch (visit_.phase()) {
        case Phase::Waiting: {
            if (!ready) return;
            engine::Transform* counter = hub->MainUI ? hub->MainUI->transform()->Find(kCounter) : nullptr;
            const bool shown = counter && counter->gameObject()->activeInHierarchy();
            // The tutorial's menu has none, and its guide never lets the menu rest: said at once.
            if (!shown && TutorialDue()) return visit_.Finish("no counter on the menu");
            if (!mayVisit || !still || PopBoxManager::curPopBoxType.get() != EnumPopBoxType::none) return;
            if (!shown) return visit_.Finish("no counter on the menu");
            line_ = std::to_string(pool->CurStaminaAmount) + "/" + std::to_string(StaminaSystem::Cap()) + "; ";
            if (TapPastDebugOverlay(world, counter->gameObject())) visit_.Next(Phase::Page);
            return;
        }
        case Phase::Page: {
            UIGetStaminaPage* page = page_.Find(world);
            if (!page || !still || visit_.frames() < kStaminaSettleFrames) return;
            const std::string offer = StaminaOffer(*page);
            // Nothing is taken: the pool never runs low, so a player has no use for more.
            if (!TapPastDebugOverlay(world, page->closeBtn ? page->closeBtn->gameObject() : nullptr)) return;
            line_ += offer + "; closed";
            return visit_.Next(Phase::Question);
        }
        case Phase::Question: {
            StaminaPushUI* question = question_.Find(world);
            if (!question) {
                if (visit_.frames() > kQuestionFrames) visit_.Finish(line_ + "; no notification question");
                return;
            }
            if (!still || visit_.frames() < kStaminaSettleFrames) return;
            if (TapPastDebugOverlay(world, question->closeBtn ? question->closeBtn->gameObject() : nullptr))
                visit_.Finish(line_ + "; the notification question closed");
            return;
        }
        case Phase::Done:
            return;
    }
}

}  // namespace zandrove
