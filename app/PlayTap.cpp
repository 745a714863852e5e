/*
 * Turns a scripted tap into an event system click and reduces the result to whether it was
 * delivered. The variants differ in how the target is found and in what is checked beforehand.
 * Only TapPastDebugOverlay, and TapButton through it, ever clicks twice.
 */
#include "app/PlayTap.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/settings_tools/DebugInfo.h"

namespace zandrove {

bool TapPastDebugOverlay(engine::World& world, engine::GameObject* target) {
    auto& events = world.Get<engine::EventSystem>();
    const engine::ClickResult click = events.Click(target);
    if (click.delivered) return true;
    const engine::GameObject* taker = click.receiver;
    // The second click is given only if the receiver of the first carries DebugInfo; repeating it
    // for another receiver could press that object twice.
    if (!taker || !taker->GetComponent<DebugInfo>()) return false;
    return events.Click(target).delivered;
}

bool TapObject(engine::World& world, engine::GameObject* target) {
    return target && world.Get<engine::EventSystem>().Click(target).delivered;
}

bool TapBelow(engine::World& world, engine::Transform* root, const std::string& below) {
    engine::Transform* part = root ? root->Find(below) : nullptr;
    return part && TapObject(world, part->gameObject());
}

bool TapPath(engine::World& world, const std::string& path) {
    return static_cast<bool>(world.Get<engine::EventSystem>().Click(path));
}

bool TapButton(engine::World& world, engine::GameObject* target) {
    // Visibility is tested first, which also rules out a null target before its Button is read. A
    // target without a Button component is still tapped.
    if (!IsShown(target)) return false;
    const auto* button = target->GetComponent<engine::Button>();
    if (button && !button->interactable()) return false;
    return TapPastDebugOverlay(world, target);
}

bool IsShown(const engine::GameObject* go) { return go && go->activeInHierarchy(); }

}  // namespace zandrove
