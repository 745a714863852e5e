#pragma once

namespace zandrove {

// The owner of a red point on the main screen.
enum class EnumRedPointTipsType { none = 0, sign = 1, activity = 2, more = 3 };

}  // namespace zandrove
