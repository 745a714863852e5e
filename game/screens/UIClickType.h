#pragma once
// Moved to game/types/UIClickType.h, with the other types the event hub speaks; include that.
#include "game/types/UIClickType.h"
