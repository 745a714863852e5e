// The three-day activity's page in the real main scene, opened by the day step and driven by
// clicks: the two layouts, the tabs, the button looks and actions, the countdowns and the close.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/liveops/TLActivityUI.h"
#include "game/liveops/TimeLimitedActivityManager.h"
#include "tests/game/liveops/LiveOpsFixture.h"

namespace zandrove {
namespace {

using testing::LiveOpsScene;
constexpr double kADay = 86400;
// Relative to the hub's transform and ending in a slash, so a path below the panel can be appended
// as it is.
constexpr const char* kTLPage = "PopBox(Clone)/box/TLActivityUI(Clone)/Panel/";

// A stage-2 player whose activity started `daysAgo` days (and an hour) before the start, with the
// record fields given; the days before today have already opened.
std::function<void()> Player(int daysAgo, std::map<std::string, std::string> fields = {}) {
    // Copies the map as well, so the lambda does not depend on the caller's arguments when it runs
    // later.
    return [daysAgo, fields] {
        platform::PlayerPrefs::SetInt("CurrentStageLevel", 2);
        platform::PlayerPrefs::SetString("isCurDayQuestPoped", "True");
        // A plain day 0 player stores no start, so the page test sees a genuine first opening with
        // the full 24 hours ahead.
        if (daysAgo == 0 && fields.empty()) return;
        const engine::DateTime start = engine::DateTime::FromUnixSeconds(engine::TestWorldOptions{}.unixSeconds);
        // With daysAgo = 1 the start lies 90000 seconds back: 25 hours, so it is day 2 with 23
        // hours left. The extra hour keeps the tests clear of the day boundary.
        platform::PlayerPrefs::SetString("TLA_ThreeDayRushStartTime",
                                         std::to_string(start.AddSeconds(-daysAgo * kADay - 3600).Ticks()));
        // Marks days 1 to daysAgo; today is day daysAgo + 1 and stays unmarked, which is what
        // makes the page open by itself.
        for (int d = 1; d <= daysAgo; ++d)
            platform::PlayerPrefs::SetString("TLA_ThreeDayRushIsHadPopToday" + std::to_string(d), "True");
        // Counts and choices are stored as ints, flags as "True" / "False".
        for (const auto& [field, value] : fields) {
            const std::string key = "TLA_ThreeDayRush" + field;
            // Any other text goes through std::stoi, which throws if it does not begin with a
            // number.
            if (value == "True" || value == "False")
                platform::PlayerPrefs::SetString(key, value);
            else
                platform::PlayerPrefs::SetInt(key, std::stoi(value));
        }
    };
}

// Opens the game for a prepared player and reads the page by paths below its panel. Tests press
// buttons as a player would and then compare the labels with the activity's record.
struct PageScene : LiveOpsScene {
    explicit PageScene(int daysAgo = 0, std::map<std::string, std::string> fields = {})
        : LiveOpsScene(Player(daysAgo, std::move(fields))) {
        // Lets the automatic opening finish, so a test can check the popup as its first step.
        Settle();
    }
    engine::Transform* Find(const std::string& below) {
        return hub().transform()->Find(std::string(kTLPage) + below);
    }
    // Asks for the whole chain of parents, so an object inside a hidden layout counts as hidden
    // even if its own flag is on.
    bool Shown(const std::string& below) {
        engine::Transform* t = Find(below);
        return t && t->gameObject()->activeInHierarchy();
    }
    std::string TextOf(const std::string& below) {
        engine::Transform* t = Find(below);
        engine::Text* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "<none>";
    }
    engine::ClickResult Press(const std::string& below) {
        engine::ClickResult r = Click(std::string(kTLPage) + below);
        // Records the reason without stopping the test; callers that cannot go on wrap the call in
        // ASSERT_TRUE.
        if (!r) ADD_FAILURE() << r.reason;
        // Gives the page time to redraw or turn before the next check.
        tw.Advance(0.4f);
        return r;
    }
    // What a reward button reads, its ad label when it shows one.
    std::string Label(const std::string& side) {
        // The two labels are separate objects, and which one is active depends on whether ads are
        // owed.
        return Shown(side + "/Button/AdTips") ? TextOf(side + "/Button/AdTips") : TextOf(side + "/Button/Tips");
    }
    TimeLimitedActivityManager& tla() { return *TimeLimitedActivityManager::Instance.get(); }
    TimeLimitedActivityCompletedInfo& record() { return *tla().curActivityCompletedInfo; }
};

TEST(ThreeDayPage, DayOneOpensByItselfWithTwoFreeRewardsAndTheCountdownToTheDaysEnd) {
    PageScene s;
    ASSERT_EQ(s.popup(), EnumPopBoxType::tlactivity);
    EXPECT_EQ(s.masks(), 0);
    EXPECT_TRUE(s.Shown("Double"));
    EXPECT_FALSE(s.Shown("Single"));
    EXPECT_TRUE(s.Shown("Title"));
    EXPECT_EQ(s.TextOf("Double/Left/Name"), "Diamond");
    EXPECT_EQ(s.TextOf("Double/Left/Diamond/Amount"), "50");
    EXPECT_TRUE(s.Shown("Double/Right/Item"));
    EXPECT_EQ(s.Label("Double/Left"), "COLLECT");
    EXPECT_EQ(s.TextOf("CoolDown/Tip1"), "Time left to collect");
    // The seconds are left out, because settling the scene has already used up a little of the
    // first minute.
    EXPECT_EQ(s.TextOf("CoolDown/Tip2").substr(0, 6), "23:59:");
    // The click itself lands; it is the page that must stay on day 1.
    s.Press("Tag2");  // not reachable yet
    EXPECT_EQ(s.TextOf("CoolDown/Tip1"), "Time left to collect");
    EXPECT_TRUE(s.Shown("Double"));
    EXPECT_EQ(s.missing(), 0);
}

TEST(ThreeDayPage, CollectingDayOneTurnsToDayTwoInOrderAndAChoiceConfirmsAndCloses) {
    PageScene s;
    const int diamonds = s.data().Diamond;
    ASSERT_TRUE(s.Press("Double/Left/Button"));
    EXPECT_EQ(s.data().Diamond, diamonds + 50);
    EXPECT_EQ(s.Label("Double/Left"), "ORDER");
    EXPECT_EQ(s.Label("Double/Right"), "ORDER");
    // While day 2 is still to be chosen there is no countdown; it returns with the choice.
    EXPECT_FALSE(s.Shown("CoolDown"));
    EXPECT_TRUE(s.Shown("PreSelectedTipsA"));
    EXPECT_EQ(s.TextOf("Tag1/Text"), "Done");

    // The right-hand reward of day 2 is reward 4.
    ASSERT_TRUE(s.Press("Double/Right/Button"));
    EXPECT_EQ(s.record().RewardIDSelect2, 4);
    EXPECT_TRUE(s.record().IsPreSelect2);
    EXPECT_TRUE(s.Shown("Single"));
    EXPECT_EQ(s.Label("Single/Reward"), "OK");
    // The two texts change places here: on day 1 Tip1 holds the words and Tip2 the time, while
    // after a choice Tip1 holds the time.
    EXPECT_EQ(s.TextOf("CoolDown/Tip2"), "until you can collect");
    EXPECT_EQ(s.TextOf("CoolDown/Tip1").substr(0, 3), "23:");

    ASSERT_TRUE(s.Press("Single/Reward/Button"));
    s.tw.Advance(0.5f);
    // The page is destroyed, not just hidden, since Find would still return an inactive object
    // that Shown calls hidden.
    EXPECT_EQ(s.hub().transform()->Find("PopBox(Clone)/box/TLActivityUI(Clone)"), nullptr);
    EXPECT_EQ(s.masks(), 0);
}

TEST(ThreeDayPage, APreSelectedTwoAdSkinTakesOneAdAndAThreeAdRewardReadsItsDiscount) {
    {
        // The inner block ends this scene before the next is built, as both use the same static
        // manager instance and prefs.
        PageScene s(1, {{"IsDayGotReward1", "True"}, {"RewardIDSelect1", "1"}, {"RewardIDSelect2", "4"},
                        {"IsPreSelect2", "True"}});
        ASSERT_EQ(s.popup(), EnumPopBoxType::tlactivity);
        // Two ads less the one saved by ordering ahead leave one, so the button reads COLLECT with
        // an ad icon instead of a count, and a single ad grants the skin.
        EXPECT_EQ(s.Label("Single/Reward"), "COLLECT");
        EXPECT_TRUE(s.Shown("Single/Reward/Button/AdIcon"));
        ASSERT_TRUE(s.Press("Single/Reward/Button"));
        s.AdEnds(true);
        EXPECT_TRUE(s.record().IsDayGotReward2);
        EXPECT_EQ(s.data().CurrentUseMarkId, 202);
    }
    PageScene s(2, {{"IsDayGotReward1", "True"}, {"IsDayGotReward2", "True"}, {"RewardIDSelect3", "5"},
                    {"IsPreSelect3", "True"}});
    ASSERT_EQ(s.popup(), EnumPopBoxType::tlactivity);
    // Reward 5 costs three ads and was ordered ahead: the button counts to the reduced 2, while
    // the tip below keeps the full price of 3.
    EXPECT_EQ(s.Label("Single/Reward"), "0/2");
    EXPECT_TRUE(s.Shown("PreSelectedTipsB"));
    EXPECT_TRUE(s.Shown("PreSelectedTipsC"));
    EXPECT_EQ(s.TextOf("PreSelectedTipsC/Text"), "0/3");
}

TEST(ThreeDayPage, APreSelectedOneAdRewardReadsCollectAndCollectsWithoutAnAd) {
    for (const bool skin : {true, false}) {
        SCOPED_TRACE(skin ? "skin" : "diamonds");
        // Reward 4 is the skin of day 2 and reward 3 its diamonds, so both kinds go through the
        // same button.
        PageScene s(1, {{"IsDayGotReward1", "True"}, {"RewardIDSelect2", skin ? "4" : "3"}, {"IsPreSelect2", "True"}});
        s.tla().curActivity->item3LookAdTimes = 1;
        s.tla().curActivity->item4LookAdTimes = 1;
        // The page was drawn with the old ad counts, so it has to be told to redraw after the row
        // was changed.
        s.events().UIRefreshTLActivityPage.Invoke();
        EXPECT_EQ(s.Label("Single/Reward"), "COLLECT");
        // The missing icon is what tells this COLLECT, with no ad owed, from the one that still
        // starts an ad.
        EXPECT_FALSE(s.Shown("Single/Reward/Button/AdIcon"));
        ASSERT_TRUE(s.Press("Single/Reward/Button"));
        EXPECT_TRUE(s.record().IsDayGotReward2);  // no ad was asked for
        EXPECT_EQ(s.record().LookADTimes2, 0);
    }
}

TEST(ThreeDayPage, WhenDayThreeIsGrantedThePageShowsAllGotAndCheckOpensTheGarage) {
    PageScene s(2, {{"IsDayGotReward1", "True"}, {"IsDayGotReward2", "True"}});
    ASSERT_EQ(s.popup(), EnumPopBoxType::tlactivity);
    // This press starts the first ad; once that ad is watched the page keeps to the chosen reward
    // in its single layout.
    ASSERT_TRUE(s.Press("Double/Right/Button"));  // Rider_Robo, four ads
    for (int ad = 0; ad < 4; ++ad) {
        s.AdEnds(true);
        // Three more presses start ads two to four. After the fourth the button has become CHECK,
        // and pressing it here would leave the page before the checks.
        if (ad < 3) ASSERT_TRUE(s.Press("Single/Reward/Button"));
    }
    EXPECT_TRUE(s.record().IsDayGotReward3);
    EXPECT_EQ(s.data().CurrentUseRiderId, 30);
    EXPECT_TRUE(s.Shown("Single/AllSelectedTips"));
    EXPECT_EQ(s.Label("Single/Reward"), "CHECK");
    EXPECT_TRUE(s.tla().GetActivityShowInfos().empty());
    // The same button now closes the page and opens the garage, so both objects are looked up.
    ASSERT_TRUE(s.Press("Single/Reward/Button"));
    s.tw.Advance(0.5f);
    EXPECT_EQ(s.hub().transform()->Find("PopBox(Clone)/box/TLActivityUI(Clone)"), nullptr);
    EXPECT_NE(s.hub().transform()->Find("CarportUIPrefab(Clone)"), nullptr);
    EXPECT_EQ(s.masks(), 0);
}

TEST(ThreeDayPage, AMissedDayReadsMissedAndAChosenSkinBoughtElsewhereReadsOwned) {
    // Day 2 with reward 4 chosen but not ordered ahead, and day 1 passed without a reward.
    PageScene s(1, {{"RewardIDSelect2", "4"}});
    ASSERT_EQ(s.popup(), EnumPopBoxType::tlactivity);
    ASSERT_TRUE(s.Press("Tag1"));
    EXPECT_EQ(s.Label("Double/Left"), "MISSED");
    EXPECT_EQ(s.Label("Double/Right"), "MISSED");
    EXPECT_EQ(s.TextOf("Tag1/Text"), "MISSED");
    // Changed behind the open page; the next press on a tab makes it look at the list again.
    s.data().HaveSkinList.push_back(202);  // Mark_Lightning bought in the shop
    ASSERT_TRUE(s.Press("Tag2"));
    EXPECT_TRUE(s.Shown("Double"));
    EXPECT_EQ(s.Label("Double/Right"), "OWNED");
    // The choice is dropped along with the single layout, so the player can still take the other
    // reward of the day.
    EXPECT_EQ(s.record().RewardIDSelect2, 0);
}

}  // namespace
}  // namespace zandrove
