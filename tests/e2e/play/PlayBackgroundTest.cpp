// A session ends as a phone's does: the app goes to the background, where the game saves on the
// focus loss, and sleeps there until the next session wakes it without a new start. A kill in the
// background loses nothing; the resume brings the daily refresh that came while it slept.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "app/PlayApp.h"
#include "app/PlaySession.h"
#include "tests/e2e/play/ReturningPlayer.h"
#include "tests/e2e/play/TranscriptCount.h"

namespace zandrove {
namespace {

using testing::MakeReturningPlayer;
using testing::Play;
using testing::Played;
using testing::PlayFolder;
using testing::StoredStanding;

using testing::Count;

void ExpectSameWallet(const PlayerStanding& a, const PlayerStanding& b, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(a.level, b.level);
    EXPECT_EQ(a.coins, b.coins);
    EXPECT_EQ(a.diamonds, b.diamonds);
    EXPECT_EQ(a.keys, b.keys);
    EXPECT_EQ(a.battlePassLevel, b.battlePassLevel);
}

TEST(PlayBackground, ASessionEndsWithTheGamesOwnSaveInTheBackgroundAndAKillThereLosesNothing) {
    PlayFolder folder("background-kill");
    ASSERT_TRUE(MakeReturningPlayer(folder));
    PlayApp app;
    const Played morning = Play(folder, "2027-01-04T09:00", 1, {}, 3600, &app);
    ASSERT_EQ(morning.code, 0) << morning.transcript;
    EXPECT_EQ(Count(morning.transcript, "Background: the app went to the background; the game saved the player state\n"), 1)
        << morning.transcript;
    ASSERT_TRUE(app.asleep());

    // The phone's system kills the app in the background: no handler of the game runs again.
    app.Kill();
    const PlayerStanding stored = StoredStanding(folder);
    ExpectSameWallet(stored, morning.summary.atEnd, "the folder after the kill against memory as the app left");

    const Played evening = Play(folder, "2027-01-04T20:00", 0, {}, 3600, &app);
    ASSERT_EQ(evening.code, 0) << evening.transcript;
    EXPECT_EQ(Count(evening.transcript, "Player: returning"), 1) << evening.transcript;
    ExpectSameWallet(evening.summary.atLoad, morning.summary.atEnd, "the next start against the last session's end");
}

TEST(PlayBackground, TheNextSessionWakesTheSleepingAppWithoutANewStartAndItsResumeBringsTheDaysRefreshOnce) {
    PlayFolder folder("background-resume");
    ASSERT_TRUE(MakeReturningPlayer(folder));
    PlayApp app;
    // Before the refresh: the game day is still yesterday's.
    const Played smallHours = Play(folder, "2027-01-05T00:30", 1, {}, 3600, &app);
    ASSERT_EQ(smallHours.code, 0) << smallHours.transcript;
    EXPECT_EQ(Count(smallHours.transcript, "Daily refresh 01:00"), 0) << smallHours.transcript;
    ASSERT_TRUE(app.asleep());

    const Played morning = Play(folder, "2027-01-05T09:00", 1, {}, 3600, &app);
    ASSERT_EQ(morning.code, 0) << morning.transcript;
    const std::string& t = morning.transcript;
    EXPECT_EQ(Count(t, "the app wakes from the background\nResumed: the app was in the background for 8\\.\\d h; "
                       "the clock shows 2027-01-05 09:\\d\\d\n"),
              1)
        << t;
    // No start-up: no loading scene, no consent, no table choice.
    EXPECT_EQ(Count(t, "Data root: |Player: (new|returning)|Consent: |Tables: "), 0) << t;
    EXPECT_EQ(Count(t, "Daily refresh 01:00: "), 1) << t;
    EXPECT_EQ(Count(t, "Sign-in: day "), 1) << t;
    ExpectSameWallet(morning.summary.atLoad, smallHours.summary.atEnd, "the woken app against the one that slept");
    EXPECT_TRUE(morning.summary.book.opening == smallHours.summary.book.closing);
    EXPECT_EQ(Count(t, "Background: the app went to the background; the game saved the player state\n"), 1) << t;
}

}  // namespace
}  // namespace zandrove
