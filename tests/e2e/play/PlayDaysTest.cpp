// `zandrove play --days`: a player lives game days on one data folder, three sessions a day, the
// app killed at each day's end; the next day starts from what the last save held, and the same
// seed lives the same days.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/PlayWeek.h"

namespace zandrove {
namespace {

struct DaysFolder {
    std::filesystem::path path;
    explicit DaysFolder(const std::string& name)
        : path(std::filesystem::temp_directory_path() /
               ("zandrove-days-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~DaysFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

struct Days {
    int code = -1;
    std::string transcript;
    std::string census;
};

// `count` days of one race a session on the test build's phone, in a fresh folder.
Days Live(int count, const char* bot = "skilled") {
    DaysFolder folder("live");
    PlayOptions options;
    options.dataDir = folder.path.string();
    options.device = (std::filesystem::path(ZANDROVE_SOURCE_DIR) / "data" / "device" / "test-build.json").string();
    options.races = 1;
    options.bot = bot;
    options.census = (folder.path / "census.tsv").string();
    std::ostringstream out;
    Days days;
    days.code = RunPlayDays(options, count, out);
    days.transcript = out.str();
    std::ifstream census(*options.census);
    days.census.assign(std::istreambuf_iterator<char>(census), {});
    return days;
}

std::vector<std::string> All(const std::string& text, const std::string& pattern) {
    std::vector<std::string> found;
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
        found.push_back((*it)[1].str());
    return found;
}

// Everything but the wall-clock lines, which differ run to run.
std::string WithoutTiming(const std::string& transcript) {
    return std::regex_replace(transcript, std::regex("Timing:[^\n]*\n"), "");
}

TEST(PlayDays, EachDayHasItsSessionsAndTheNextDayStartsFromTheLastSave) {
    const Days days = Live(2);
    ASSERT_EQ(days.code, 0) << days.transcript;
    const std::string& t = days.transcript;
    EXPECT_NE(t.find("=== Day 1, 2027-01-04 ==="), std::string::npos);
    EXPECT_NE(t.find("=== Day 2, 2027-01-05 ==="), std::string::npos);
    EXPECT_EQ(All(t, "--- Day \\d, ([a-z ]+) session").size(), 6u);
    EXPECT_NE(t.find("Day 1, small hours session at 2027-01-04T00:30"), std::string::npos);
    EXPECT_NE(t.find("Day 2 ends: the app is killed"), std::string::npos);
    EXPECT_NE(t.find("Sessions: 6 (0 failed)"), std::string::npos);

    // Each session saves its state; the day after the kill starts from the last one.
    const auto saved = All(t, "Player state: (level \\d+, coins \\d+, diamonds \\d+, keys \\d+)");
    ASSERT_EQ(saved.size(), 6u);
    const auto headers = All(t, "=== Day 2[^\n]*\nPlayer: (level \\d+, coins \\d+, diamonds \\d+, keys \\d+)");
    ASSERT_EQ(headers.size(), 1u);
    EXPECT_EQ(headers[0], saved[2]);
    // Only the first session meets a new player; a day starts the app once, its later sessions
    // wake it from the background.
    EXPECT_EQ(All(t, "Player: (new), user id").size(), 1u);
    EXPECT_EQ(All(t, "Player: (returning), user id").size(), 1u);
    EXPECT_EQ(All(t, "(Resumed): the app was in the background").size(), 4u);
    EXPECT_EQ(All(t, "Background: the app went to the background; (the game saved) the player state").size(), 4u);

    // The summary's wallet is the last save's.
    const auto coins = All(saved.back(), "coins (\\d+)");
    EXPECT_NE(t.find("Wallet: coins " + coins.at(0) + " ("), std::string::npos);
    // The census counts the pages of every session together.
    EXPECT_NE(days.census.find("GDPRPrefab\t1\n"), std::string::npos) << days.census;
    EXPECT_NE(days.census.find("QuestAndSignUI\t6\n"), std::string::npos) << days.census;
}

TEST(PlayDays, TheSameSeedLivesTheSameDaysAndAnotherBotOthers) {
    const Days first = Live(1);
    const Days again = Live(1);
    ASSERT_EQ(first.code, 0);
    EXPECT_EQ(WithoutTiming(first.transcript), WithoutTiming(again.transcript));
    const Days steady = Live(1, "steady");
    EXPECT_NE(WithoutTiming(first.transcript), WithoutTiming(steady.transcript));
}

// One run of `--days 1` (one race a session) on the default phone in `folder`.
std::string RunADay(const DaysFolder& folder, std::optional<std::string> clock = {}) {
    PlayOptions options;
    options.dataDir = folder.path.string();
    options.races = 1;
    options.clock = std::move(clock);
    std::ostringstream out;
    EXPECT_EQ(RunPlayDays(options, 1, out), 0) << out.str();
    return out.str();
}

TEST(PlayDays, AReturningPlayerGoesOnFromTheNextDayAndBuysItsPackOnceInSevenDays) {
    const DaysFolder folder("returning");
    const std::string first = RunADay(folder);
    ASSERT_EQ(All(first, "Store: ready, \\d+ products; (\\S+) \\S+ \u2192 \\+60 diamonds \\(saved\\)").size(), 1u) << first;
    EXPECT_NE(first.find("; purchases: 1;"), std::string::npos) << first;

    // The next run is the next day: the pack of yesterday is remembered and nothing is bought.
    const std::string next = RunADay(folder);
    EXPECT_NE(next.find("The bot remembers: last played 2027-01-04, last diamond pack 2027-01-04"), std::string::npos)
        << next;
    EXPECT_NE(next.find("=== Day 1, 2027-01-05 ==="), std::string::npos) << next;
    EXPECT_EQ(All(next, "(Store: ready, \\d+ products; nothing bought \\(the week's pack is bought\\))").size(), 3u)
        << next;
    EXPECT_NE(next.find("; purchases: 0;"), std::string::npos) << next;

    // Seven days after the last pack the next one is bought, granted and counted once.
    const std::string week = RunADay(folder, "2027-01-11T00:30");
    EXPECT_EQ(All(week, "Store: ready, \\d+ products; (\\S+) \\S+ \u2192 \\+60 diamonds \\(saved\\)").size(), 1u) << week;
    EXPECT_EQ(week.find("the purchase did not finish"), std::string::npos) << week;
    EXPECT_NE(week.find("; purchases: 1;"), std::string::npos) << week;
    EXPECT_NE(week.find("1 diamond pack bought"), std::string::npos) << week;
    for (const std::string* t : {&first, &next, &week}) EXPECT_NE(t->find(": adds up\n"), std::string::npos) << *t;
}

TEST(PlayDays, AnUnreadableStartClockIsRefused) {
    PlayOptions options;
    options.clock = "2027-13-40T00:00";
    std::ostringstream out;
    EXPECT_EQ(RunPlayDays(options, 1, out), 2);
    EXPECT_NE(out.str().find("--clock wants a local time"), std::string::npos);
}

}  // namespace
}  // namespace zandrove
