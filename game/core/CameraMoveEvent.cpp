/*
 * Formats a camera drag as text, x before y, leaving the event unchanged.
 */
#include "game/core/CameraMoveEvent.h"

#include "engine/text/NumberFormat.h"

namespace zandrove {

std::string CameraMoveEvent::ToString() const {
    return "CameraMoveEvent(" + engine::ToString(deltaPixelX) + ", " + engine::ToString(deltaPixelY) + ")";
}

}  // namespace zandrove
