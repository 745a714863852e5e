/*
 * Drives a button's ad icon, countdown and clickability from the ready flag of each ADEvent.
 * OnEnable finds the icon and subscribes; OnDisable unsubscribes and clears the countdown.
 * ChangeBtnState does the work between them, and the button's own interactable flag tells it
 * whether a not-ready spell has just begun.
 */
#include "game/screens/main_menu/ButtonUtil.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/screens/hub/UIManager.h"

namespace zandrove {

void ButtonUtil::OnEnable() {
    if (!adtran) {
        // The icon is recognised by its sprite name, which ChangeBtnState later swaps, so the
        // reference is kept once found and not searched for again.
        for (engine::Image* image : gameObject()->GetComponentsInChildren<engine::Image>()) {
            if (image->sprite() && image->sprite()->name == "icon_ad") {
                adtran = engine::Ref<engine::Image>(image);
                break;
            }
        }
    }
    if (auto* button = GetComponent<engine::Button>()) button->SetInteractable(true);
    if (EventManager* events = EventManager::Instance.get().get())
        events->ADEvent.AddListener(this, &ButtonUtil::ChangeBtnState);
}

void ButtonUtil::OnDisable() {
    if (EventManager* events = EventManager::Instance.get().get())
        events->ADEvent.RemoveListener(this, &ButtonUtil::ChangeBtnState);
    DestoryAdCountDownObj();
}

void ButtonUtil::ChangeBtnState(bool ready) {
    engine::Image* icon = adtran.get();
    if (!icon || !icon->gameObject()->activeInHierarchy()) return;
    icon->SetSprite(engine::Resources::Load<engine::Sprite>(ready ? "AdIcon/icon_ad" : "AdIcon/icon_loading2"));
    auto* button = GetComponent<engine::Button>();
    if (ready) {
        DestoryAdCountDownObj();
    } else {
        // The step is per event, not per second: at 5 a full turn takes 72 events.
        icon->transform()->Rotate(engine::Vector3(0, 0, -RotateSpeed));
        engine::Transform* parent = icon->transform()->parent();
        const int children = parent ? parent->childCount() : 0;
        const bool hasCountDown = children > 0 && parent->GetChild(children - 1)->gameObject()->name() == kCountDownName;
        const UIManager* hub = UIManager::Instance();
        // The button is still interactable only on the first not-ready event, as the last line
        // switches it off. A countdown that has run out is therefore not started again until the
        // button has been on once more.
        if (button && button->interactable() && parent && !hasCountDown && hub && hub->AdCountDown) {
            // Made under the icon's parent, not the icon, so that it does not turn with the
            // spinner.
            engine::GameObject* made = engine::Instantiate(hub->AdCountDown, parent);
            made->transform()->SetLocalPosition(icon->transform()->localPosition());
            countDown_ = engine::Ref<engine::GameObject>(made);
            engine::Transform* text = made->transform()->Find("Text");
            CountDownNum = engine::Ref<engine::Text>(text ? text->gameObject()->GetComponent<engine::Text>() : nullptr);
            startCountDown();
        }
    }
    if (button) button->SetInteractable(ready);
}

void ButtonUtil::startCountDown() {
    Count = kCountFrom;
    // The first tick comes after a second and shows 8; the ninth shows 0 and removes the
    // countdown.
    InvokeRepeating("timer", 1.0f, 1.0f);
}

// Invoked by its name through the method table in the header, so a rename must also change the
// "timer" strings.
void ButtonUtil::timer() {
    --Count;
    if (engine::Text* text = CountDownNum.get()) text->SetText(std::to_string(Count));
    if (Count <= 0) DestoryAdCountDownObj();
}

void ButtonUtil::DestoryAdCountDownObj() {
    // Each part checks for itself, so a ready event may call this with no countdown standing.
    if (IsInvoking("timer")) CancelInvoke("timer");
    if (engine::Image* icon = adtran.get()) icon->transform()->SetLocalEulerAngles(engine::Vector3::zero());
    if (engine::GameObject* made = countDown_.get()) world().Destroy(made);
    countDown_ = {};
}

}  // namespace zandrove
