/*
 * Hosts the tips boxes by joining the event manager to its own PageQueue, separate from the
 * popups' one. OpenTipsBox hands a kind to the queue, which activates this object and instantiates
 * the box; CloseTipsBox asks the current box to close, and TipsBoxClosed then lets the queue show
 * the next kind or hide the host.
 */
#include "game/screens/hub/TipsBoxManager.h"

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EventManager.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/hub/UITipsBoxBase.h"
#include "game/screens/race_end/UIUnlockItemTipsBox.h"

namespace zandrove {

engine::Template TipsBoxManager::Template() {
    return engine::Template(kTemplateName, [](engine::GameObject* root) {
        PageBuilder::Stretch(root, "");
        auto* host = root->AddComponent<TipsBoxManager>();
        host->box = engine::Ref<engine::Transform>(
            static_cast<engine::Transform*>(PageBuilder::Stretch(root, "box")));
        host->unlockItemTipboxPrefab = UIUnlockItemTipsBox::Template();
    });
}

// `current` refers to the static curTipsBoxType, so the queue's changes are visible there at once.
// Boxes go under this object's own transform when `box` is unset.
PageQueue<EnumTipsBoxType>::Host TipsBoxManager::QueueHost() {
    return {curTipsBoxType.get(),
            [this](EnumTipsBoxType kind) { return GetTipsBoxPrefab(kind); },
            TipsBoxKindName,
            gameObject(),
            box.get() ? box.get() : transform(),
            "tipsBox"};
}

void TipsBoxManager::Awake() {
    curTipsBoxType = EnumTipsBoxType::none;
    if (EventManager* events = EventManager::Instance.get().get()) {
        events->UIOpenTipsBox.AddListener(this, &TipsBoxManager::OpenTipsBox);
        events->UICloseTipsBox.AddListener(this, &TipsBoxManager::CloseTipsBox);
        events->UITipsBoxOpened.AddListener(this, &TipsBoxManager::TipsBoxOpened);
        events->UITipsBoxClosed.AddListener(this, &TipsBoxManager::TipsBoxClosed);
    } else {
        engine::Debug::LogWarning("TipsBoxManager: no EventManager; tips boxes cannot be requested");
    }
    // The listeners are registered before this, as an open request must reach the inactive host to
    // activate it.
    gameObject()->SetActive(false);
}

// Template() fills the unlockItem template alone; while gainItemTipsBoxPrefab is empty, a gainItem
// request is dropped by the queue just like an unknown kind.
engine::Template TipsBoxManager::GetTipsBoxPrefab(EnumTipsBoxType kind) const {
    switch (kind) {
        case EnumTipsBoxType::unlockItem:
            return unlockItemTipboxPrefab;
        case EnumTipsBoxType::gainItem:
            return gainItemTipsBoxPrefab;
        default:
            return {};
    }
}

void TipsBoxManager::OpenTipsBox(EnumTipsBoxType kind) { queue_.Open(QueueHost(), kind); }

void TipsBoxManager::CloseTipsBox(EnumTipsBoxType kind) {
    if (!queue_.IsCloseForCurrent(QueueHost(), kind)) return;
    engine::GameObject* page = queue_.curObject.get();
    // Closing is a request to the box; the queue waits for its closed notice.
    if (UITipsBoxBase* tips = page ? page->GetComponent<UITipsBoxBase>() : nullptr) tips->CloseTipsBox();
}

void TipsBoxManager::TipsBoxClosed(EnumTipsBoxType kind) { queue_.Closed(QueueHost(), kind); }

}  // namespace zandrove
