#pragma once
// Moved to game/types/EnumTipsBoxType.h, with the other types the event hub speaks; include that.
#include "game/types/EnumTipsBoxType.h"
