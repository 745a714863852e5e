// `zandrove play` for a returning player on stage 2 in the festival window: the festival page opens
// by itself and the bot watches its ads, the three-day page opens by itself and the bot collects
// day 1's reward and orders day 2's; a new player's session only notes the wait for stage 2.

#include <gtest/gtest.h>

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

TEST(PlayActivities, ANewPlayersSessionNotesTheWaitForStageTwo) {
    testing::PlayFolder play("activities-new");
    int code = -1;
    const std::string t = play.Play(60 * 20, code);
    ASSERT_EQ(code, 0) << t;
    EXPECT_NE(t.find("Three-day activity: waits for stage 2"), std::string::npos) << t;
}

}  // namespace
}  // namespace zandrove
