#pragma once
// Moved to game/types/CompetitionRecord.h, with the other types the event hub speaks; include that.
#include "game/types/CompetitionRecord.h"
