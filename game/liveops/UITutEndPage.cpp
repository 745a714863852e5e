/*
 * Counts each showing of the end page on the hub and reopens the hub's decision, then turns one
 * Back press into the hub call of the layout on show. Back is heard only between enable and
 * disable.
 */
#include "game/liveops/UITutEndPage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/EventManager.h"
#include "game/screens/hub/UIManager.h"

namespace zandrove {

void UITutEndPage::OnEnable() {
    backUsed_ = false;
    if (UIManager* hub = UIManager::Instance()) {
        ++hub->tutEndShowing;
        hub->tutEndDecided = false;
    }
    if (EventManager* events = EventManager::Instance.get().get())
        events->KeyEscapeClicked.AddListener(this, &UITutEndPage::OnKeyEscape);
}

void UITutEndPage::OnDisable() {
    if (EventManager* events = EventManager::Instance.get().get())
        events->KeyEscapeClicked.RemoveListener(this, &UITutEndPage::OnKeyEscape);
}

void UITutEndPage::OnKeyEscape() {
    if (backUsed_) return;
    // Set before the hub is looked up, so a press without a hub is used up too, until the next
    // enable.
    backUsed_ = true;
    UIManager* hub = UIManager::Instance();
    if (!hub) return;
    engine::Transform* collect = transform()->Find(kCollectButton);
    if (collect && collect->gameObject()->activeSelf())
        hub->OnRewardLevelEndBtn(1);
    else
        hub->OnTutEndBtn();
}

}  // namespace zandrove
