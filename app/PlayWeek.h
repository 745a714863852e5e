#pragma once
// A player's days: `zandrove play --days N` lives N game days on one data folder. Each day holds
// three sessions on the virtual clock (one in the small hours before the daily refresh at 01:00,
// one in the morning after it, one in the evening). The day's first session is the real start-up;
// each session plays the main menu, races and the pages around them, and ends with the app going
// to the background, where the game saves on the focus loss; the phone sleeps until the next
// session wakes the app (resumed, without a new start; app/PlayApp.h). The day ends with the app
// killed without warning on the evening's menu instead of that save (app/PlayKill.h), so the next
// day begins from exactly what the game itself last saved. The transcript gets a header per day
// and a summary of the whole run at the end.
// A run on a folder an earlier run played goes on from the day after its last one
// (app/PlayMemory.h).

#include <ostream>

#include "app/PlaySession.h"

namespace zandrove {

// The local start of the first day when the options give no --clock.
inline constexpr const char* kFirstPlayDay = "2027-01-04T00:30";

// Plays `days` days (at least 1) and returns 0 when every session did, else the first failing
// session's code.
int RunPlayDays(const PlayOptions& options, int days, std::ostream& out);

}  // namespace zandrove
