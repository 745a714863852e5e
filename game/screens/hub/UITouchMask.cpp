/*
 * Keeps a count of open lock requests and lets the image catch touches while it is above zero.
 * Awake subscribes to the requests and OnDestroy unsubscribes, so the event hub keeps no listener
 * for a destroyed mask.
 */
#include "game/screens/hub/UITouchMask.h"

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/ui/Image.h"
#include "game/core/EventManager.h"

namespace zandrove {

void UITouchMask::Awake() {
    // An image assigned beforehand wins over the one on this object.
    if (!self) self = engine::Ref<engine::Image>(GetComponent<engine::Image>());
    CloseMask();
    if (EventManager* events = EventManager::Instance.get().get())
        events->UIAccessInput.AddListener(this, &UITouchMask::OnAccessInput);
}

void UITouchMask::OnDestroy() {
    if (EventManager* events = EventManager::Instance.get().get())
        events->UIAccessInput.RemoveListener(this, &UITouchMask::OnAccessInput);
}

void UITouchMask::OnAccessInput(bool access) {
    engine::Debug::Log(std::string("on access input: ") + (access ? "True" : "False"));
    int& count = maskCount.get();
    // Locks nest: two requests and one release take the count 0, 1, 2, 1, which still blocks; the
    // second release opens the screen.
    if (!access) {
        ++count;
    } else if (count > 0) {
        --count;
    } else {
        engine::Debug::LogError("velkor: mask count less than zero");
        count = 0;
    }
    if (count > 0)
        OpenMask();
    else
        CloseMask();
}

void UITouchMask::OpenMask() {
    if (engine::Image* image = self.get()) image->SetRaycastTarget(true);
}

void UITouchMask::CloseMask() {
    if (engine::Image* image = self.get()) image->SetRaycastTarget(false);
}

bool UITouchMask::isBlocking() const {
    const engine::Image* image = self.get();
    return image && image->raycastTarget();
}

}  // namespace zandrove
