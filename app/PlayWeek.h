#pragma once
// A player's days: `zandrove play --days N` lives N game days on one data folder. Each day holds
// three sessions on the virtual clock (one in the small hours before the daily refresh at 01:00,
// one in the morning after it, one in the evening); each is a whole play session (start-up, main
// menu, races, the save as the app leaves the screen) and the day ends with the process killed
// without warning on the evening's menu instead of that save (app/PlayKill.h), so the next day
// begins from exactly what the game itself last saved. The
// transcript gets a header per day and a summary of the whole run at the end. A run on a folder
// an earlier run played goes on from the day after its last one (app/PlayMemory.h).

#include <ostream>

#include "app/PlaySession.h"

namespace zandrove {

// The local start of the first day when the options give no --clock.
inline constexpr const char* kFirstPlayDay = "2027-01-04T00:30";

// Plays `days` days (at least 1) and returns 0 when every session did, else the first failing
// session's code.
int RunPlayDays(const PlayOptions& options, int days, std::ostream& out);

}  // namespace zandrove
