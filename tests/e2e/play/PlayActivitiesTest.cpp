// `zandrove play` for a returning player on stage 2 in the festival window: the festival page opens
// by itself and the bot watches its ads, the three-day page opens by itself and the bot collects
// day 1's reward and orders day 2's; the activity entrance's list leads back to the festival for
// the ad its pushed page left for later; a new player's session only notes the wait for stage 2.

#include <gtest/gtest.h>

#include <iterator>
#include <regex>
#include <string>

#include "platform/prefs/PrefsStore.h"
#include "tests/e2e/play/ReturningPlayer.h"

namespace zandrove {
namespace {

TEST(PlayActivities, AStageTwoPlayerTakesTheFestivalAdsAndTheThreeDayRewardsOnTheMenu) {
    testing::PlayFolder play("activities");
    ASSERT_TRUE(play.MakeReturning());
    {
        auto store = platform::PrefsStore::OpenFile(play.folder);
        store->SetInt("CurrentStageLevel", 2);
        store->SetString("isCurDayQuestPoped", "True");
        ASSERT_TRUE(store->Save());
    }
    int code = -1;
    const std::string t = play.Play(60 * 90, code);
    ASSERT_EQ(code, 0) << t;
    EXPECT_NE(t.find("Festival: stage 1 Rider_Yeti "), std::string::npos) << t;
    EXPECT_NE(t.find("Three-day activity: day 1 collected 50 diamonds; day 2 ORDER Mark_Lightning"), std::string::npos)
        << t;
    EXPECT_EQ(t.find("Three-day activity: waits for stage 2"), std::string::npos) << t;
}

// A player past two wins in a run, in the festival's window while the next festival's warm-up is
// announced: the menu pushes the festival page over the day's announcement; the bot closes it and
// leaves the stage's ad for after the menu's visits (the announcement's OK waits until the page is
// gone, since a tap on it would land on the page's ad button), then the activity entrance lists
// both activities and the bot goes back to the festival for its ad.
TEST(PlayActivities, AFestivalPlayerLeavesThePushedPageForTheVisitsAndTakesItsAdFromTheActivityList) {
    testing::PlayFolder play("activity-list");
    ASSERT_TRUE(play.MakeReturning());
    {
        auto store = platform::PrefsStore::OpenFile(play.folder);
        store->SetInt("FestivaIActivityFlag", 1);
        store->SetString("isCurDayQuestPoped", "True");
        store->SetString("isDeleteAll", "True");
        ASSERT_TRUE(store->Save());
    }
    play.options.clock = "2027-01-05T12:00";
    int code = -1;
    // Time for every menu visit: the list's comes last.
    const std::string t = play.Play(60 * 180, code);
    ASSERT_EQ(code, 0) << t;
    const auto count = [&t](const char* pattern) {
        const std::regex re(pattern);
        return std::distance(std::sregex_iterator(t.begin(), t.end(), re), std::sregex_iterator());
    };
    EXPECT_EQ(count("Festival: stage 1 Rider_Yeti 0/5 ads; its ad later, after the menu's visits\n"), 1) << t;
    EXPECT_EQ(count("Activity list: New Year Rider, Spring Festival Warm-up; went to New Year Rider; "
                    "festival page opened\n"),
              1)
        << t;
    EXPECT_EQ(count("Festival: stage 1 Rider_Yeti 1/5 ads\n"), 1) << t;
    EXPECT_EQ(count("Announcements shown: 2 \\(repeat\\), 1 \\(\\+500 coins\\)"), 1) << t;
    std::smatch budget;
    ASSERT_TRUE(std::regex_search(t, budget, std::regex("Ad budget [-0-9]+: (\\d+) of (\\d+) spent"))) << t;
    EXPECT_LE(std::stoi(budget[1]), std::stoi(budget[2])) << t;
}

TEST(PlayActivities, ANewPlayersSessionNotesTheWaitForStageTwo) {
    testing::PlayFolder play("activities-new");
    int code = -1;
    const std::string t = play.Play(60 * 20, code);
    ASSERT_EQ(code, 0) << t;
    EXPECT_NE(t.find("Three-day activity: waits for stage 2"), std::string::npos) << t;
}

}  // namespace
}  // namespace zandrove
