#pragma once
// An outline around a graphic (its text): the shadow drawn on every side. Switched on and off
// with SetEnabled, recoloured with SetEffectColor.

#include "engine/ui/Shadow.h"

namespace engine {

class Outline : public Shadow {};

}  // namespace engine
