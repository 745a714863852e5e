// `zandrove play` racing: a first session on the test build's phone plays its races against the AI
// field, writes what happened in each, and the same seed writes the same races.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/PlaySession.h"
#include "tests/e2e/play/TranscriptCount.h"

namespace zandrove {
namespace {

struct RaceFolder {
    std::filesystem::path path;
    explicit RaceFolder(const std::string& name)
        : path(std::filesystem::temp_directory_path() /
               ("zandrove-races-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~RaceFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

std::string PhoneFile(const char* file) {
    return (std::filesystem::path(ZANDROVE_SOURCE_DIR) / "data" / "device" / file).string();
}

// A first session with `races` races by `bot`; its exit code goes to `code`.
std::string FirstSession(const std::string& name, int races, const char* bot, int& code,
                         const char* phone = "test-build.json", int level = 0, uint32_t seed = PlayOptions{}.seed) {
    RaceFolder folder(name);
    PlayOptions options;
    options.dataDir = folder.path.string();
    options.device = PhoneFile(phone);
    options.races = races;
    options.bot = bot;
    options.level = level;
    options.seed = seed;
    std::ostringstream out;
    code = RunPlaySession(options, out);
    return out.str();
}

// The transcript from the first race's header to the line before "Timing".
std::string RaceLines(const std::string& transcript) {
    const size_t from = transcript.find("Race 1:");
    const size_t to = transcript.find("Timing:");
    if (from == std::string::npos || to == std::string::npos || to < from) return {};
    return transcript.substr(from, to - from);
}

// The numbers the pattern's first group catches, added up.
int Sum(const std::string& text, const std::string& pattern) {
    const std::regex re(pattern);
    int sum = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
        sum += std::stoi((*it)[1].str());
    return sum;
}

using testing::Count;

TEST(PlayRaces, TwoRacesOnTheTestBuildEndEachAndTheSameSeedPlaysThemAgainLineForLine) {
    int code = -1;
    const std::string first = FirstSession("first", 2, "skilled", code);
    ASSERT_EQ(code, 0) << first;
    const std::string races = RaceLines(first);
    ASSERT_FALSE(races.empty()) << first;
    // Both races are introduced with their track and field and end by a finish or a crash.
    EXPECT_EQ(
        Count(races, R"(Race \d: level \d+ .+ \((normal|reward)\), track \d+ long, .+, 15 AI riders\n)"), 2)
        << races;
    EXPECT_GE(Count(races, R"(finished \d+(st|nd|rd|th) of 16|crashed: .+ \(result \d\))"), 2) << races;
    // The riding is visible: jumps, landings judged, the finish with its totals and speed.
    EXPECT_GE(Count(races, R"(take-off from a ramp at \d\.\d\d × base speed)"), 1) << races;
    EXPECT_GE(Count(races, R"(landed (PERFECT|NICE|FAILED) \(\d+°\) after \d+ flips?)"), 1) << races;
    EXPECT_GE(
        Count(races,
                R"(; flips \d+, perfect \d+, nice \d+, kills \d+, coins \d+, keys \d+; top [1-9]\d* km/h)"),
        1)
        << races;
    // A top-three finish is photographed at the line, any other is not.
    EXPECT_EQ(Count(races, R"(finished (1st|2nd|3rd) of 16 [^\n]*; finish photo taken\n)"),
              Count(races, R"(finished (1st|2nd|3rd) of 16)"))
        << races;
    EXPECT_EQ(Count(races, R"(finished (\d\d|[4-9])th of 16 [^\n]*photo)"), 0) << races;
    // Each race ends with the props it was started with and the HUD's totals.
    EXPECT_EQ(
        Count(
            races,
            R"(Race \d: props .+ \((bar|popup|no offer)\); HUD coins \d+, flips \d+, kills \d+, keys \d+, rank \d+\n)"),
        2)
        << races;
    // Each finish is settled on the results pages and the bot is back on the menu for the next.
    EXPECT_GE(Count(races, R"(Result: rank \d+ of 16, \+\d+ coins \(×(1|3)\), \+\d+ diamonds, (level \d+ → \d+|no advance)\n)"),
              1)
        << races;
    EXPECT_EQ(races.find("the way back to the menu did not end"), std::string::npos) << races;
    EXPECT_NE(first.find("Races: 2 by the skilled bot"), std::string::npos) << first;
    EXPECT_NE(first.find("the game saved the player state"), std::string::npos) << first;
    // The test build is a GM build: the frame counter is drawn.
    EXPECT_EQ(Count(first, R"(Frame counter \(GM build\): FPS:\d+\.\d\d\n)"), 1) << first;
    EXPECT_EQ(first.find("did not end within"), std::string::npos) << first;

    const std::string again = FirstSession("again", 2, "skilled", code);
    ASSERT_EQ(code, 0) << again;
    EXPECT_EQ(RaceLines(again), races);
}

// A bot that never lets go crashes on its first landing: the line names the cause and the race's
// result code, and the offer that followed is taken (free, or once a race by ad) or declined, back to
// the menu with the race's coins and without its keys.
TEST(PlayRaces, AnOverRotatingBotCrashesAndEachCrashEndsAtTheReviveOfferOrGoesOnAfterARevive) {
    int code = -1;
    const std::string transcript = FirstSession("reckless", 3, "reckless", code);
    ASSERT_EQ(code, 0) << transcript;
    const std::string races = RaceLines(transcript);
    EXPECT_GE(Count(races, R"(landed FAILED \(\d+°\))"), 2) << races;
    EXPECT_GE(Count(races, R"(crashed: failed landing \(result 3\) at \d+ % of the track; )"), 2) << races;
    EXPECT_GE(Count(races, R"(; revive by ad\n)"), 1) << races;
    EXPECT_GE(Count(races, "revive offer shown, race ends here\n.*declined: \\+\\d+ coins, keys \u2212\\d+; back to "
                             "the menu \\((interstitial shown|skipped: [^)]+)\\)"),
              1)
        << races;
    EXPECT_EQ(transcript.find("could not decline"), std::string::npos) << transcript;
    // The wallet's book puts those coins to the race, not to the revive page that paid them, and
    // the coins spent after a crash to the upgrades, not to the race whose page still shows.
    EXPECT_EQ(Sum(races, "declined: \\+(\\d+) coins"), Sum(transcript, "race's coins \\(coins \\+(\\d+)\\)")) << transcript;
    EXPECT_EQ(Count(transcript, R"((revive|race|menu) \(coins)"), 0) << transcript;
    // The first jump death ever shows its guide; its prompt comes on the 241st frame.
    EXPECT_NE(transcript.find("UserGuide01: next at frame 241, revive offer"), std::string::npos) << transcript;
}

// Past the trials' level the first way back brings the free first trial, which the bot takes; the
// garage's guide that the menu then shows is followed, and the next race starts from the menu.
TEST(PlayRaces, PastTheTrialLevelTheBotTakesTheFreeFirstTrialAndTheSameSeedTakesItAgain) {
    int code = -1;
    const std::string first = FirstSession("trial", 2, "skilled", code, "test-build.json", 7);
    ASSERT_EQ(code, 0) << first;
    const std::string races = RaceLines(first);
    EXPECT_EQ(Count(races, R"(Try: Bike_Thunder \(free first trial\)\n)"), 1) << races;
    EXPECT_EQ(races.find("did not end"), std::string::npos) << races;
    EXPECT_EQ(races.find("could not be tapped"), std::string::npos) << races;
    const std::string again = FirstSession("trial-again", 2, "skilled", code, "test-build.json", 7);
    EXPECT_EQ(RaceLines(again), races);
}

// A GM build jumps to a level of the desert, whose tornadoes stand on the road: the transcript
// shows the road's events and the finish's totals. Another build races the player's own level.
TEST(PlayRaces, AGmBuildJumpsToALevelWhoseRoadEventsTheTranscriptShows) {
    int code = -1;
    const std::string transcript = FirstSession("desert", 2, "skilled", code, "test-build.json", 75);
    ASSERT_EQ(code, 0) << transcript;
    EXPECT_NE(transcript.find("Level: 75, the GM build's level jump"), std::string::npos) << transcript;
    const std::string races = RaceLines(transcript);
    EXPECT_EQ(Count(races, R"(Race \d: level 75 Desert )"), 2) << races;
    EXPECT_GE(Count(races, R"(\d+\.\ds  z \d+ +caught in a tornado\n)"), 1) << races;
    EXPECT_GE(
        Count(
            races,
            R"(finished \d+(st|nd|rd|th) of 16 .*; flips \d+, perfect \d+, nice \d+, kills \d+, coins \d+, keys \d+)"),
        1)
        << races;

    const std::string other = FirstSession("not-gm", 1, "skilled", code, "default.json", 75);
    EXPECT_NE(other.find("Level: 75 asked, but only a GM build jumps levels"), std::string::npos) << other;
    EXPECT_EQ(other.find("level 75 Desert"), std::string::npos) << other;
}

TEST(PlayRaces, ARewardLevelEndsOnItsOwnPageWhoseDecisionLeadsBackToTheMenuAndOn) {
    int code = -1;
    const std::string transcript = FirstSession("reward", 2, "skilled", code, "test-build.json", 4);
    ASSERT_EQ(code, 0) << transcript;
    const std::string races = RaceLines(transcript);
    EXPECT_EQ(Count(races, R"(Race 1: level 4 .*\(reward\), .*no AI riders)"), 1) << races;
    EXPECT_EQ(Count(races, R"(Result: .*, level 4 → 5\n)"), 1) << races;
    EXPECT_EQ(Count(races, R"(Race 2: level 5 )"), 1) << races;
    EXPECT_EQ(races.find("did not end"), std::string::npos) << races;
    EXPECT_EQ(races.find("could not be tapped"), std::string::npos) << races;
}

// Clearing the last level of the first map leads back through the new map's page (Hawaii) and the
// free first trial; the race in the trial then brings the shop's guide with the trial skin's sale,
// which a player with too few diamonds for the skin follows into the shop and out again (the sale
// guide's mask takes the first tap and ends the guide), and the next race starts from the menu.
TEST(PlayRaces, PastTheFirstMapTheWayBackLeadsThroughTheNewMapTheTrialAndTheShopsGuideToTheNextStart) {
    int code = -1;
    const std::string transcript = FirstSession("new-map", 3, "skilled", code, "test-build.json", 10, 1);
    ASSERT_EQ(code, 0) << transcript;
    const std::string races = RaceLines(transcript);
    EXPECT_EQ(Count(races, R"(New map: Hawaii; continued\n)"), 1) << races;
    EXPECT_EQ(Count(races, R"(Try: Bike_Thunder \(free first trial\)\n)"), 1) << races;
    EXPECT_EQ(Count(races, R"(Guide: tapped the guide's lifted ShopBtn\n.*Guide: left the shop\n)"), 1) << races;
    EXPECT_EQ(Count(races, R"(Race 3: level 11 Hawaii)"), 1) << races;
    EXPECT_EQ(races.find("could not be tapped"), std::string::npos) << races;
    EXPECT_EQ(races.find("did not end"), std::string::npos) << races;
}

// The race in the free trial is the second win of the first map: the menu then pushes the festival
// page and, over it, the shop's guide, whose dim leaves only the lifted shop button to tap. The guide
// is followed first, the festival page closed after it, and the next race starts from the menu.
TEST(PlayRaces, TheShopsGuideOverTheFestivalPageIsFollowedFirstAndTheNextRaceStartsFromTheMenu) {
    int code = -1;
    // This seed's second race ends on the podium, so the festival page comes over the shop's guide.
    const std::string transcript = FirstSession("festival", 3, "skilled", code, "test-build.json", 7, 6);
    ASSERT_EQ(code, 0) << transcript;
    const std::string races = RaceLines(transcript);
    // The festival page lies over the shop the guide opened: it is closed there, then the shop left.
    EXPECT_EQ(Count(races, R"(Guide: tapped the guide's lifted ShopBtn\n)"), 1) << races;
    EXPECT_EQ(Count(races, R"(Festival page: pushed on the menu; closed\n *[0-9.]+s +Guide: left the shop\n)"), 1)
        << "pick a seed whose second race ends on the podium\n" << races;
    EXPECT_EQ(Count(races, R"(Race 3: level 9 )"), 1) << races;
    EXPECT_EQ(races.find("could not be tapped"), std::string::npos) << races;
    EXPECT_EQ(races.find("did not end"), std::string::npos) << races;
}

// The key lies beside a ramp, apart from the road's other items; the skilled and the steady bots
// ride for it when no hazard lies in its lane, so a race that shows a key on the road ends with it.
TEST(PlayRaces, TheSkilledAndTheSteadyBotsRideForTheKeyOnTheRoadAndPickItUp) {
    struct Case {
        const char* bot;
        uint32_t seed;  // a seed whose races place keys on a clear lane
    };
    for (const Case& c : {Case{"skilled", 2}, Case{"steady", 5}}) {
        SCOPED_TRACE(c.bot);
        int code = -1;
        const std::string races = RaceLines(FirstSession("keys", 3, c.bot, code, "test-build.json", 5, c.seed));
        ASSERT_EQ(code, 0) << races;
        const std::regex header(R"(Race \d: level [^\n]*\n)");
        std::vector<std::string> each;
        for (auto it = std::sregex_token_iterator(races.begin(), races.end(), header, -1);
             it != std::sregex_token_iterator(); ++it)
            if (it->length() > 0) each.push_back(*it);
        int keysOnTheRoad = 0;
        for (const std::string& race : each) {
            if (race.find("a key on the road ahead at z ") == std::string::npos) continue;
            ++keysOnTheRoad;
            EXPECT_EQ(Count(race, R"(finished [^\n]*, keys 1;)"), 1) << race;
        }
        EXPECT_GE(keysOnTheRoad, 2) << "pick a seed whose races place two keys\n" << races;
    }
}

// The test build draws its debug overlay over the middle of the screen, where the lucky box's gift
// lies: the first tap there slides the overlay aside, as a tester sees, and the box is tapped again.
TEST(PlayRaces, OnTheTestBuildTheLuckyBoxUnderTheDebugOverlayIsOpenedAndLeadsBackToTheMenu) {
    int code = -1;
    // This seed's first race on level 9 picks up the track box.
    const std::string transcript = FirstSession("lucky", 1, "skilled", code, "test-build.json", 9, 10);
    const std::string races = RaceLines(transcript);
    ASSERT_EQ(Count(races, "Lucky box: "), 1) << "pick a seed whose first race picks up the track box\n" << races;
    EXPECT_EQ(code, 0) << transcript;
    EXPECT_EQ(Count(races, R"(Lucky box: \+[1-9]\d* diamonds[^\n]* \(first box\))"), 1) << races;
    EXPECT_EQ(races.find("did not end"), std::string::npos) << races;
}

}  // namespace
}  // namespace zandrove
