#pragma once

namespace zandrove {

// Declared without members: nothing names an effect yet.
enum class UIEffectType {};

}  // namespace zandrove
