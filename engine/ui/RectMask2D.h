#pragma once
// Clips its children to its rect without needing a graphic of its own (scroll viewports).

#include "engine/ui/UIBehaviour.h"

namespace engine {

class RectMask2D : public UIBehaviour {};

}  // namespace engine
