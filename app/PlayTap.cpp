#include "app/PlayTap.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "game/settings_tools/DebugInfo.h"

namespace zandrove {

bool TapPastDebugOverlay(engine::World& world, engine::GameObject* target) {
    auto& events = world.Get<engine::EventSystem>();
    const engine::ClickResult click = events.Click(target);
    if (click.delivered) return true;
    const engine::GameObject* taker = click.receiver;
    if (!taker || !taker->GetComponent<DebugInfo>()) return false;
    return events.Click(target).delivered;
}

bool IsShown(const engine::GameObject* go) { return go && go->activeInHierarchy(); }

}  // namespace zandrove
