#pragma once

namespace zandrove {

// The view whose opening animation finished.
enum class EnumViewType { none = 0, main = 1 };

}  // namespace zandrove
