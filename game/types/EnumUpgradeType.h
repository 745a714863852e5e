#pragma once

namespace zandrove {

// The upgrade track the upgrade ad offer names.
enum class EnumUpgradeType { none = 0, speed = 1, coinAddition = 2, velocityChangeLerp = 3 };

}  // namespace zandrove
