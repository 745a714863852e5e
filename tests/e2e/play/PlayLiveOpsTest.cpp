// `zandrove play` with the virtual clock started just before 01:00 on a fresh folder: the
// transcript shows the quest set and the stamina pool, and the game day turning while it plays.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/PlaySession.h"

namespace zandrove {
namespace {

// Owns one temporary data folder for the length of a test. The tag separates folders within a test
// and the process id separates test runs going on at the same time.
struct LiveOpsFolder {
    std::filesystem::path path;
    explicit LiveOpsFolder(const char* tag)
        : path(std::filesystem::temp_directory_path() /
               ("zandrove-e2e-liveops-" + std::string(tag) + "-" + std::to_string(::getpid()))) {
        // Cleared before use, since a leftover folder with the same name would hold saved state
        // and the session would not start fresh.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~LiveOpsFolder() {
        // The error_code overload keeps a failed removal from throwing, which in a destructor
        // would end the whole test program.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

TEST(PlayLiveOps, AClockJustBeforeOneOClockCrossesTheDailyRefreshWhileItPlays) {
    LiveOpsFolder folder("first");
    PlayOptions options;
    options.dataDir = folder.path.string();
    options.clock = "2026-01-01T00:58";
    // At 60 frames a second this is 150 s of play: from 00:58 the clock needs 120 s to reach
    // 01:00, which leaves 30 s for the refresh to show.
    options.frames = 60 * 150;
    std::ostringstream out;
    ASSERT_EQ(RunPlaySession(options, out), 0) << out.str();
    const std::string t = out.str();
    EXPECT_NE(t.find("Stamina: 5/5, exchanges 4/4"), std::string::npos) << t;
    EXPECT_NE(t.find("Quests: AccuCompleteGameTimes 0/3; AccuRotTimes 0/10; AccuGetKey 0/1; AccuUpgradeSpeed 0/1; "
                     "box locked; re-deals 4/4"),
              std::string::npos)
        << t;
    EXPECT_NE(t.find("Daily refresh 01:00: quests kept (beginner 0/4), re-deals 4/4, exchanges 4/4"),
              std::string::npos)
        << t;

    // The first folder now holds a played session, so the repeat needs an empty one; every other
    // option stays the same.
    LiveOpsFolder other("second");
    options.dataDir = other.path.string();
    std::ostringstream again;
    ASSERT_EQ(RunPlaySession(options, again), 0);
    // Compared from the first "Quests:" on, so earlier text, where the two runs' folders may
    // differ, does not count. Both transcripts must contain the word, as substr throws when find
    // returns npos.
    EXPECT_EQ(out.str().substr(out.str().find("Quests:")), again.str().substr(again.str().find("Quests:")))
        << "the same transcript for a seed";
}

TEST(PlayLiveOps, SessionsOnConsecutiveDaysSignInOnceADayAndTheSignTabOpensFromLevelTwo) {
    LiveOpsFolder folder("week");
    // Transcripts are joined in day order, so a smaller offset means an earlier event.
    std::string all;
    // Five days: the bot's one race a day takes it to level 2 within the first four.
    for (const char* day :
         {"2026-01-05T12:00", "2026-01-06T12:00", "2026-01-07T12:00", "2026-01-08T12:00", "2026-01-09T12:00"}) {
        SCOPED_TRACE(day);
        PlayOptions options;
        // The same folder every day carries the player's progress into the next session.
        options.dataDir = folder.path.string();
        options.clock = day;
        options.races = 1;
        std::ostringstream out;
        ASSERT_EQ(RunPlaySession(options, out), 0) << out.str();
        all += out.str();
    }
    const size_t first = all.find("Sign-in: day 1, Bike_Mustang (ad); battle pass level 0, 20/100");
    const size_t second = all.find("Sign-in: day 2, +25 diamonds (free); battle pass level ");
    const size_t third = all.find("Sign-in: day 3, +30 diamonds (free); battle pass level ");
    ASSERT_NE(first, std::string::npos) << all;
    ASSERT_NE(second, std::string::npos) << all;
    ASSERT_NE(third, std::string::npos) << all;
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
    // Searching from first + 1 skips the match already found, so a repeat on any of the five days
    // fails.
    EXPECT_EQ(all.find("Sign-in: day 1,", first + 1), std::string::npos) << "once a game day";
    // A new player's popup opens on the quests; a later day's, at level 2 with a sign-in due, on it.
    const size_t questTab = all.find("Quest popup: on the quest tab");
    const size_t signTab = all.find("Quest popup: on the sign-in tab");
    ASSERT_NE(questTab, std::string::npos) << all;
    ASSERT_NE(signTab, std::string::npos) << all;
    EXPECT_LT(questTab, signTab);
}

TEST(PlayLiveOps, AMalformedClockIsRefused) {
    // In turn: a space for the T, month 13, a day February lacks, hour 24, a trailing zone letter,
    // and no date at all.
    for (const char* bad : {"2026-01-01 00:58", "2026-13-01T00:58", "2026-02-30T10:00", "2026-01-01T24:00",
                            "2026-01-01T00:58Z", "tomorrow"}) {
        SCOPED_TRACE(bad);
        PlayOptions options;
        options.clock = bad;
        std::ostringstream out;
        EXPECT_EQ(RunPlaySession(options, out), 2);
        EXPECT_NE(out.str().find("--clock wants a local time"), std::string::npos) << out.str();
    }
}

}  // namespace
}  // namespace zandrove
