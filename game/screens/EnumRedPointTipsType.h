#pragma once
// Moved to game/types/EnumRedPointTipsType.h, with the other types the event hub speaks; include that.
#include "game/types/EnumRedPointTipsType.h"
