/*
 * Each frame passes the world's scaled time to the six pools, bringing delayed returns home.
 */
#include "game/screens/race/HudPopups.h"

#include "engine/core/World.h"

namespace zandrove {

void HudPopups::Update() {
    const double now = world().time().time;
    for (PopupPool* pool : {&perfect, &nice, &jumpGuide, &killHint, &coinLabel, &diamondLabel}) pool->Tick(now);
}

}  // namespace zandrove
