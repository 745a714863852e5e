#pragma once
// Moved to game/types/ActivityShowInfo.h, with the other types the event hub speaks; include that.
#include "game/types/ActivityShowInfo.h"
