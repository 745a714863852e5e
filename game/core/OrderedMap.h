#pragma once
// Moved to game/types/OrderedMap.h, with the other types the event hub speaks; include that.
#include "game/types/OrderedMap.h"
