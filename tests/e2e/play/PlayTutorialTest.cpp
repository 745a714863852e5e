// `zandrove play` for a new player on the default phone: the first race is the tutorial on the
// guide track, ridden by following its overlay to the end page, and the same seed rides it again
// line for line.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>

#include "app/PlaySession.h"

namespace zandrove {
namespace {

std::string FreshSession(const std::string& name, int& code) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zandrove-tutorial-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    PlayOptions options;
    options.dataDir = folder.string();
    options.races = 2;
    std::ostringstream out;
    code = RunPlaySession(options, out);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return out.str();
}

std::string Between(const std::string& text, const std::string& from, const std::string& to) {
    const size_t a = text.find(from), b = text.find(to);
    return a == std::string::npos || b == std::string::npos || b < a ? std::string() : text.substr(a, b - a);
}

TEST(PlayTutorial, ANewPlayersFirstRaceIsTheTutorialToItsEndPageAndTheSameSeedRidesItAgain) {
    int code = -1;
    const std::string first = FreshSession("first", code);
    ASSERT_EQ(code, 0) << first;
    const std::string race = Between(first, "Race 1:", "Race 2:");
    ASSERT_FALSE(race.empty()) << first;
    // The field stays hidden in the tutorial.
    EXPECT_NE(race.find("Race 1: guide track"), std::string::npos) << race;
    EXPECT_NE(race.find(", no AI riders\n"), std::string::npos) << race;
    EXPECT_TRUE(std::regex_search(race, std::regex(R"(tutorial: flip lesson from the ramp at z 2\d\d\n)"))) << race;
    EXPECT_TRUE(std::regex_search(race, std::regex(R"(flip passed after [3-9] turns\n)"))) << race;
    EXPECT_TRUE(std::regex_search(race, std::regex(R"(landed (PERFECT|NICE) \(\d+°\))"))) << race;
    std::smatch coins;
    ASSERT_TRUE(std::regex_search(race, coins, std::regex(R"(tutorial finished: end page, (\d+) coins\n)"))) << race;
    // Its return button leads back to the menu, and the next race is an ordinary one against the
    // field, settled on the results pages.
    EXPECT_NE(race.find("Tutorial end: back to the menu\n"), std::string::npos) << race;
    EXPECT_TRUE(std::regex_search(first, std::regex(R"(Race 2: level 1 .+, 15 AI riders\n)"))) << first;
    std::smatch result;
    ASSERT_TRUE(std::regex_search(first, result, std::regex(R"(Result: rank \d+ of 16, \+(\d+) coins)"))) << first;
    // Back on the menu the announcements show, the repeat one (id 2) before the gift (id 1).
    std::smatch gift;
    ASSERT_TRUE(std::regex_search(race, gift,
                                  std::regex(R"(announcement 2 \(repeat\): OK\n.*announcement 1: OK \(\+(\d+) coins\)\n)")))
        << race;
    // The end page credited the tutorial's coins to the wallet, the gift its own, and the results the race's;
    // the upgrade bot spent some of them after each race back on the menu.
    int spent = 0;
    const std::regex upgrade(R"(Upgrades: [^\n]*\(−(\d+) coins\))");
    for (auto it = std::sregex_iterator(first.begin(), first.end(), upgrade); it != std::sregex_iterator(); ++it)
        spent += std::stoi((*it)[1].str());
    EXPECT_NE(first.find("coins " + std::to_string(100 + std::stoi(coins[1].str()) + std::stoi(gift[1].str()) +
                                                   std::stoi(result[1].str()) - spent)),
              std::string::npos)
        << first;

    const std::string again = FreshSession("again", code);
    EXPECT_EQ(Between(again, "Race 1:", "Timing:"), Between(first, "Race 1:", "Timing:"));
}

}  // namespace
}  // namespace zandrove
