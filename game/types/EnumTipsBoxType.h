#pragma once

namespace zandrove {

// The kind of a tips box.
enum class EnumTipsBoxType { none = 0, unlockItem = 1, gainItem = 2 };

}  // namespace zandrove
