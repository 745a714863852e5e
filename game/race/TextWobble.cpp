/*
 * Sets the scale afresh each frame through the shared WobbleScale.
 */
#include "game/race/TextWobble.h"

#include "game/race/WobbleEffect.h"

namespace zandrove {

void TextWobble::Update() { WobbleScale(transform(), 1.1f, 0.2f, 6.0f); }

}  // namespace zandrove
