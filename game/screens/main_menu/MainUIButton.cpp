#include "game/screens/main_menu/MainUIButton.h"

#include "engine/core/GameObject.h"
#include "game/core/EventManager.h"

namespace zandrove {

namespace {
void Show(const engine::Ref<engine::Transform>& part, bool shown) {
    if (engine::Transform* t = part.get()) t->gameObject()->SetActive(shown);
}
}  // namespace

void MainUIButton::ShowTipsEffect() {
    Show(tips, true);
    Show(tipsCircle, true);
    if (!isShowRedPointTips)
        if (EventManager* events = EventManager::Instance.get().get())
            events->UIShowRedPointTips.Invoke(redPointTipsType);
    isShowRedPointTips = true;
}

void MainUIButton::HideTipsEffect() {
    Show(tips, false);
    Show(tipsCircle, false);
    if (isShowRedPointTips)
        if (EventManager* events = EventManager::Instance.get().get())
            events->UIHideRedPointTips.Invoke(redPointTipsType);
    isShowRedPointTips = false;
}

}  // namespace zandrove
