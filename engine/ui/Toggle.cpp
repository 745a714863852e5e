/*
 * Switches a toggle on and off and keeps its group's list in step: it is registered only while
 * enabled, and group_ is kept for rejoining.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

Toggle::~Toggle() {
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
}

void Toggle::SetGraphic(Graphic* graphic) { graphic_ = graphic; }

void Toggle::SetGroup(ToggleGroup* group) { JoinGroup(group, true); }

void Toggle::JoinGroup(ToggleGroup* group, bool updateGroup) {
    if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
    if (updateGroup) group_ = group;
    // Registered before notifying: the others, on going off, must find this one on in the group,
    // or the last would turn itself back on.
    if (group && isActiveAndEnabled()) group->RegisterToggle(this);
    if (group && isOn_ && isActiveAndEnabled()) group->NotifyToggleOn(this);
}

void Toggle::OnEnable() {
    if (ToggleGroup* g = group_.get()) JoinGroup(g, false);
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
}

void Toggle::Set(bool value, bool sendCallback) {
    if (isOn_ == value) return;
    isOn_ = value;
    ToggleGroup* g = group_.get();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        // Tapping the only toggle that is on, without allowSwitchOff: isOn_ is already false,
        // AnyTogglesOn() finds none, so it returns to true and onValueChanged reports true.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff())) {
            isOn_ = true;
            g->NotifyToggleOn(this, sendCallback);
        }
    }
    if (sendCallback) onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& /*eventData*/) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

}  // namespace engine
