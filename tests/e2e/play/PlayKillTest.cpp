// The app killed without warning, as a phone's system does: at the day's end on the menu, in the
// middle of a race and on the results pages. The next start on the same data folder finds exactly
// what the game last saved, and nothing is granted twice or applied by halves.

#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>

#include "app/PlaySession.h"
#include "platform/prefs/PrefsStore.h"
#include "tests/e2e/play/ReturningPlayer.h"

namespace zandrove {
namespace {

using testing::MakeReturningPlayer;
using testing::Play;
using testing::Played;
using testing::PlayFolder;
using testing::StoredStanding;

// What the folder holds now, read as the game's own load does with its defaults.
struct Stored {
    PlayerStanding standing;
    int signedDays = 0, exchanges = 0, completedRaces = 0, topThrees = 0, notTop = 0;
    std::string quests[3];
};

Stored Read(const PlayFolder& folder) {
    Stored s;
    s.standing = StoredStanding(folder);
    auto store = platform::PrefsStore::OpenFile(folder.folder);
    s.signedDays = store->GetInt("CurrentSignedDays", 0);
    s.exchanges = store->GetInt("CurDayStaminaExchangeTimes", 4);
    s.completedRaces = store->GetInt("GameCompletedTimes", 0);
    s.topThrees = store->GetInt("AccuGetTopThreeTimes", 0);
    s.notTop = store->GetInt("AccuNotGetTopTimes", 0);
    for (int i = 0; i < 3; ++i) s.quests[i] = store->GetString("QuestData" + std::to_string(i));
    return s;
}

// Level, wallet, stamina and battle-pass level side by side, so a failure names the field.
void ExpectSameStanding(const PlayerStanding& found, const PlayerStanding& held, const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(found.level, held.level);
    EXPECT_EQ(found.coins, held.coins);
    EXPECT_EQ(found.diamonds, held.diamonds);
    EXPECT_EQ(found.keys, held.keys);
    EXPECT_EQ(found.stamina, held.stamina);
    EXPECT_EQ(found.battlePassLevel, held.battlePassLevel);
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(PlayKill, TheDaysEndKillLeavesWhatTheLastSaveHeldAndTheEveningRepeatsNoGrantOfTheDay) {
    PlayFolder folder("kill-day");
    ASSERT_TRUE(MakeReturningPlayer(folder));
    PlayKill kill;
    kill.menuFrames = 180;  // the phone left on the menu for 3 s, then the app is killed
    const Played noon = Play(folder, "2027-01-04T12:00", 1, kill);
    ASSERT_EQ(noon.code, 0) << noon.transcript;
    ASSERT_TRUE(noon.summary.killed) << noon.transcript;
    EXPECT_TRUE(Has(noon.transcript, "Killed: the app is killed without warning (on the menu")) << noon.transcript;
    EXPECT_FALSE(Has(noon.transcript, "the game saved the player state")) << noon.transcript;
    EXPECT_EQ(noon.summary.book.signIns, 1) << noon.transcript;

    // The game's own saves kept everything the menu showed before the kill.
    const Stored killed = Read(folder);
    ExpectSameStanding(killed.standing, noon.summary.atEnd, "the folder after the kill against memory at the kill");
    EXPECT_EQ(killed.signedDays, 1);

    const Played evening = Play(folder, "2027-01-04T20:00", 1);
    ASSERT_EQ(evening.code, 0) << evening.transcript;
    ExpectSameStanding(evening.summary.atLoad, killed.standing, "the evening's start against the folder");
    // The day's sign-in, quest claims and exchanges are not dealt again before the next refresh.
    EXPECT_EQ(evening.summary.book.signIns, 0) << evening.transcript;
    EXPECT_FALSE(Has(evening.transcript, "Sign-in: day")) << evening.transcript;
    EXPECT_FALSE(Has(evening.transcript, "Daily refresh 01:00")) << evening.transcript;
    const Stored after = Read(folder);
    EXPECT_EQ(after.signedDays, 1);
    EXPECT_LE(after.exchanges, killed.exchanges);
    for (int i = 0; i < 3; ++i)
        if (Has(killed.quests[i], "waitingRefresh")) EXPECT_EQ(after.quests[i], killed.quests[i]) << "slot " << i;
}

TEST(PlayKill, ARaceKilledMidwayIsNotAppliedAndTheNextStartRacesFromBeforeIt) {
    PlayFolder folder("kill-race");
    ASSERT_TRUE(MakeReturningPlayer(folder));
    const Stored before = Read(folder);
    PlayKill kill;
    kill.race = 1;
    kill.raceFrame = 600;  // 10 s into the ride
    const Played noon = Play(folder, "2027-01-04T12:00", 1, kill);
    ASSERT_EQ(noon.code, 0) << noon.transcript;
    ASSERT_TRUE(noon.summary.killed) << noon.transcript;
    EXPECT_TRUE(Has(noon.transcript, "Killed: the app is killed without warning (race 1, frame 600 of the ride)"))
        << noon.transcript;

    // What the race picked up was only in memory; its rank, level and quest progress never came.
    const Stored killed = Read(folder);
    ExpectSameStanding(killed.standing, noon.summary.atRaceStart, "the folder after the kill against the race's start");
    EXPECT_EQ(killed.standing.level, before.standing.level);
    EXPECT_EQ(killed.completedRaces, before.completedRaces);
    EXPECT_EQ(killed.topThrees, before.topThrees);
    EXPECT_EQ(killed.notTop, before.notTop);

    const Played next = Play(folder, "2027-01-04T12:10", 1);
    ASSERT_EQ(next.code, 0) << next.transcript;
    ExpectSameStanding(next.summary.atLoad, killed.standing, "the next start against the folder");
    EXPECT_TRUE(Has(next.transcript, "Result: rank ")) << next.transcript;
    EXPECT_EQ(Read(folder).completedRaces, before.completedRaces + 1);
}

// A crash's revive offer pauses the race, and the game saves in the pause: a kill there keeps the
// keys picked up so far (as a revive would), but nothing of the race's record or its coins.
TEST(PlayKill, ARaceKilledOnItsReviveOfferAppliesNothingOfItsRecord) {
    PlayFolder folder("kill-revive");
    ASSERT_TRUE(MakeReturningPlayer(folder));
    const Stored before = Read(folder);
    folder.options.bot = "reckless";
    PlayKill kill;
    kill.race = 1;
    kill.page = "revive";
    kill.pageFrames = 0;  // as the offer comes, before its free revive is taken
    const Played noon = Play(folder, "2027-01-04T12:00", 1, kill);
    ASSERT_EQ(noon.code, 0) << noon.transcript;
    ASSERT_TRUE(noon.summary.killed) << noon.transcript;

    const Stored killed = Read(folder);
    EXPECT_EQ(killed.standing.level, before.standing.level);
    EXPECT_EQ(killed.completedRaces, before.completedRaces);
    EXPECT_EQ(killed.quests[0], before.quests[0]);
    EXPECT_EQ(killed.standing.coins, noon.summary.atRaceStart.coins);
    EXPECT_EQ(killed.standing.diamonds, noon.summary.atRaceStart.diamonds);

    const Played next = Play(folder, "2027-01-04T12:10", 1);
    ASSERT_EQ(next.code, 0) << next.transcript;
    ExpectSameStanding(next.summary.atLoad, killed.standing, "the next start against the folder");
}

// The rank the transcript gives the race's finish ("finished 2nd of 16"), 0 when none.
int FinishRank(const std::string& transcript) {
    std::smatch m;
    return std::regex_search(transcript, m, std::regex("finished (\\d+)(st|nd|rd|th) of")) ? std::stoi(m[1]) : 0;
}

// A finished race is kept whole or lost whole: killed in the seconds between the finish and the
// settling of its level it is lost like a race killed midway; once settled, the results pages
// (the ranking, the rewards before their collect, the key chest half opened) keep it once, and
// what a page paid out is stored with the page's own save.
TEST(PlayKill, AFinishedRaceKilledBeforeOrOnItsResultsIsKeptWholeOrLostWholeAndNeverTwice) {
    enum class Kept { lost, kept, either };
    struct Case {
        const char* moment;
        int finishFrame;   // frames after the finish line, or -1
        const char* page;  // else the results page the kill comes on
        int pageFrames;
        int level;  // the level raced
        int keys;   // keys held before the race: three open the key chest
        Kept kept;  // what becomes of the race's record
    };
    const Case cases[] = {
        {"2.5 s after the finish", 150, "", 0, 5, 0, Kept::lost},
        {"on the ranking", -1, "results", 60, 5, 0, Kept::either},
        {"on the rewards page before the collect", -1, "rewards", 0, 5, 0, Kept::kept},
        {"with two chests of the key chest open", -1, "key chest", 250, 12, 3, Kept::kept},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moment);
        PlayFolder folder("kill-results-" + std::to_string(&c - cases));
        ASSERT_TRUE(MakeReturningPlayer(folder));
        {
            auto store = platform::PrefsStore::OpenFile(folder.folder);
            store->SetInt("CurrentLevel", c.level);
            store->SetInt("keys", c.keys);
            ASSERT_TRUE(store->Save());
        }
        const Stored before = Read(folder);
        PlayKill kill;
        kill.race = 1;
        kill.finishFrame = c.finishFrame;
        kill.page = c.page;
        kill.pageFrames = c.pageFrames;
        const Played noon = Play(folder, "2027-01-04T12:00", 1, kill);
        ASSERT_EQ(noon.code, 0) << noon.transcript;
        ASSERT_TRUE(noon.summary.killed) << noon.transcript;
        // The finish line's transcript line waits for the finish camera, which a kill soon after
        // the finish may beat; such a race is lost anyway, whatever its place.
        const int rank = FinishRank(noon.transcript);
        if (c.kept != Kept::lost) ASSERT_GT(rank, 0) << noon.transcript;

        // Every part of the record, or none: the completed race, its quest progress, its level.
        const Stored killed = Read(folder);
        const bool kept = killed.completedRaces == before.completedRaces + 1;
        if (c.kept != Kept::either) EXPECT_EQ(kept, c.kept == Kept::kept) << noon.transcript;
        EXPECT_EQ(killed.quests[0] != before.quests[0], kept) << before.quests[0] << " | " << killed.quests[0];
        EXPECT_EQ(killed.standing.level, before.standing.level + (kept && rank <= 3 ? 1 : 0)) << "rank " << rank;
        if (kept) {
            EXPECT_EQ(killed.completedRaces, before.completedRaces + 1);
            ExpectSameStanding(killed.standing, noon.summary.atEnd, "the folder against memory at the kill");
        } else {
            EXPECT_EQ(killed.completedRaces, before.completedRaces);
            ExpectSameStanding(killed.standing, noon.summary.atRaceStart, "the folder against the race's start");
        }

        const Played next = Play(folder, "2027-01-04T12:10", 1);
        ASSERT_EQ(next.code, 0) << next.transcript;
        ExpectSameStanding(next.summary.atLoad, killed.standing, "the next start against the folder");
        EXPECT_EQ(Read(folder).completedRaces, killed.completedRaces + 1);
    }
}

}  // namespace
}  // namespace zandrove
