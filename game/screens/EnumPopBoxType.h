#pragma once
// Moved to game/types/EnumPopBoxType.h, with the other types the event hub speaks; include that.
#include "game/types/EnumPopBoxType.h"
