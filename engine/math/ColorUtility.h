#pragma once
// Colours written as html hex strings.

#include <string_view>

#include "engine/math/Color.h"

namespace engine {

class ColorUtility {
  public:
    // "#RRGGBB" (opaque) or "#RRGGBBAA", hex digits in either case. On success sets color to
    // the bytes / 255 and returns true; otherwise sets it to clear (0, 0, 0, 0) and returns false.
    static bool TryParseHtmlString(std::string_view html, Color& color);
};

}  // namespace engine
