// The three-day activity's model in the real main scene: the day clock across restarts, pauses, a
// clock set back and a race, the day and page states, and the grants with their ads.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/services/AnalyticsLog.h"
#include "game/liveops/TimeLimitedActivityManager.h"
#include "tests/game/liveops/LiveOpsFixture.h"

namespace zandrove {
namespace {

using testing::LiveOpsScene;
using S = EnumTLActivityPageState;
using T = TLActivityTagState;
using B = EnumTLACtivityButtonState;

// In seconds and signed, so the tests can subtract it to set the clock back as well as add it to
// pass a day.
constexpr double kDay = 86400;

// A player at `stage`; with `dayOneLeft` > 0, one whose activity opened on day 1 and whose first
// day ends that many seconds after the start.
std::function<void()> AtStage(int stage, double dayOneLeft = 0) {
    // Both values are captured by copy because the lambda outlives this call: it is handed to the
    // scene, which runs it.
    return [stage, dayOneLeft] {
        platform::PlayerPrefs::SetInt("CurrentStageLevel", stage);
        platform::PlayerPrefs::SetString("isCurDayQuestPoped", "True");
        // Without a stored start the activity counts as never opened, and its first opening writes
        // the start itself.
        if (dayOneLeft <= 0) return;
        // Takes the default world options as the scene's starting moment, so the times below hold
        // only for a scene that starts its clock from those same defaults.
        const engine::DateTime start = engine::DateTime::FromUnixSeconds(engine::TestWorldOptions{}.unixSeconds);
        // With dayOneLeft = 20 the start lies 20 - 86400 = -86380 seconds from now, so its first
        // 24 hours run out 20 seconds into the test. The value is stored as decimal ticks, the
        // form the activity's own start has in the prefs.
        platform::PlayerPrefs::SetString("TLA_ThreeDayRushStartTime",
                                         std::to_string(start.AddSeconds(dayOneLeft - kDay).Ticks()));
        // Day 1 has to read as already opened, or its automatic opening would be counted along
        // with the day 2 opening the tests look for.
        platform::PlayerPrefs::SetString("TLA_ThreeDayRushIsHadPopToday1", "True");
    };
}

// The live-ops scene plus two counters: page refreshes, heard through a listener on a probe
// object, and automatic openings, read from the analytics log. The listener belongs to one run of
// the app, so it is set up again after each reopening.
struct ThreeDayScene : LiveOpsScene {
    engine::GameObject* probe = nullptr;
    int refreshes = 0;

    // The base is built first, with the prefs from AtStage, so refreshes raised while it is being
    // built are not in the count.
    explicit ThreeDayScene(int stage = 2, double dayOneLeft = 0) : LiveOpsScene(AtStage(stage, dayOneLeft)) {
        Listen();
    }

    // Run after each opening: the probe is created in the current world and the count starts from
    // zero, so refreshes of an earlier run do not leak into the next.
    void Listen() {
        probe = tw.world().CreateGameObject("probe");
        refreshes = 0;
        // The lambda holds this scene's address, so the scene must stay where it is while the
        // listener lives.
        events().UIRefreshTLActivityPage.AddListener(probe, [this] { ++refreshes; });
    }
    // The page's automatic openings since the app opened.
    int Openings() {
        // Each matching record adds 1. The log starts anew with the app, which is why a reopening
        // on an already opened day reads 0 although day 1 opened in the run before.
        int n = 0;
        for (const NamedEventRecord* r : tw->Get<AnalyticsLog>().NamedEvents()) n += r->eventName == "TLActivityPageSelect";
        return n;
    }
    // Closed, the clock moved on by `seconds`, opened again.
    void Reopen(double seconds, bool kill = false) {
        // Both ways close the app; the kill is for tests that ask whether a grant was already
        // stored at the moment it was made.
        if (kill)
            tw.Kill();
        else
            tw.Restart();
        // The clock moves while nothing is open, so the next opening meets the whole gap at once
        // instead of stepping through the days in it. A negative value sets the clock back.
        tw.clock().Advance(seconds);
        Open();
        Listen();
    }
    // Looked up on each call, since Reopen replaces the running game; a reference kept from before
    // a Reopen must not be used after it.
    TimeLimitedActivityManager& tla() { return *TimeLimitedActivityManager::Instance.get(); }
    // Dereferences an optional, so it is valid only once an activity runs. The stage 1 test, where
    // there is no record, asks has_value() instead.
    TimeLimitedActivityCompletedInfo& record() { return *tla().curActivityCompletedInfo; }
    static std::string Key(const char* field) { return std::string("TLA_ThreeDayRush") + field; }
};

TEST(ThreeDayActivity, BelowStageTwoNothingRunsAndNothingIsStored) {
    // One stage short of the threshold. A start stored here would already be using up the three
    // days before the player reaches stage 2, so the prefs are checked as well as the manager.
    ThreeDayScene s(1);
    EXPECT_FALSE(s.tla().curActivityCompletedInfo.has_value());
    EXPECT_FALSE(platform::PlayerPrefs::HasKey(ThreeDayScene::Key("StartTime")));
    EXPECT_TRUE(s.tla().GetActivityShowInfos().empty());
    EXPECT_FALSE(s.tla().IsNeedShowRedPoint());
}

TEST(ThreeDayActivity, TheFirstOpeningFixesTheStartAndEachDayOpensOnceAcrossRestarts) {
    ThreeDayScene s;
    // Compared to the exact tick below, so nothing may move the clock between the opening and this
    // line.
    const int64_t opened = s.tw.clock().Now().Ticks();
    ASSERT_TRUE(s.tla().curActivityCompletedInfo.has_value());
    EXPECT_EQ(s.tla().curDay, 1);
    EXPECT_EQ(s.tla().curOperationDay, 1);
    EXPECT_EQ(platform::PlayerPrefs::GetString(ThreeDayScene::Key("StartTime")), std::to_string(opened));
    EXPECT_EQ(platform::PlayerPrefs::GetString(ThreeDayScene::Key("IsHadPopToday1")), "True");

    s.Reopen(3 * 3600);  // later the same activity day: no second opening, the start stays
    EXPECT_EQ(s.Openings(), 0);
    EXPECT_EQ(s.record().StartTime.Ticks(), opened);

    // Added to the three hours above this makes 24 hours and 60 seconds since the start. Day 1's
    // reward was never taken, yet the operation day moves on with the clock.
    s.Reopen(kDay - 3 * 3600 + 60);  // just past the first 24 hours
    EXPECT_EQ(s.tla().curDay, 2);
    EXPECT_EQ(s.tla().curOperationDay, 2);
    EXPECT_EQ(s.Openings(), 1);
    EXPECT_TRUE(s.record().IsHadPopToday2);
}

TEST(ThreeDayActivity, TheDelayedDayStepOpensTheNextDayWhileTheGameRuns) {
    // Day 1 has 20 seconds left and is marked as opened, so there is no opening to count yet.
    ThreeDayScene s(2, 20);
    EXPECT_EQ(s.Openings(), 0);
    // Runs the game itself past the boundary, one second beyond the 20 left, where Reopen would
    // only move the clock while closed.
    s.tw.Advance(21);
    EXPECT_EQ(s.tla().curDay, 2);
    EXPECT_EQ(s.Openings(), 1);
}

TEST(ThreeDayActivity, AMissedDayReadsMissedOnItsTabAndPage) {
    ThreeDayScene s;
    // 172860 seconds are two whole days and a minute, which makes this day 3.
    s.Reopen(2 * kDay + 60);  // day 1 and day 2 passed without a reward
    EXPECT_EQ(s.tla().curDay, 3);
    EXPECT_EQ(s.tla().curOperationDay, 3);
    // GetDayState gives the state of a day's tab and GetDaysState that of its page. The names
    // differ by one letter and the enums by type, so a mix-up shows only at compile time.
    EXPECT_EQ(s.tla().GetDayState(1), T::miss);
    EXPECT_EQ(s.tla().GetDayState(2), T::miss);
    EXPECT_EQ(s.tla().GetDayState(3), T::isOperationDay);
    EXPECT_EQ(s.tla().GetDaysState(1), S::miss);
    EXPECT_EQ(s.tla().GetTLActivityRewardInfoLeft(2).buttonState, B::miss);
    // Nothing has been chosen for day 3, so the page offers both of its rewards.
    EXPECT_EQ(s.tla().GetDaysState(3), S::doubleGet);
}

TEST(ThreeDayActivity, AResumeAcrossABoundaryRunsTheDayStepWithoutThePageRefresh) {
    ThreeDayScene s(2, 3600);
    s.Settle();
    s.tw->SetApplicationPause(true);
    // The hour left of day 1 passes during the pause, so the boundary is found on the resume and
    // not by a running timer.
    s.tw.clock().Advance(3600);
    // Cleared just before the resume, so the check below sees only the refreshes the resume itself
    // raises.
    s.refreshes = 0;
    s.tw->SetApplicationPause(false);
    EXPECT_EQ(s.tla().curDay, 2);
    EXPECT_EQ(s.Openings(), 1);
    EXPECT_EQ(s.refreshes, 0);
}

TEST(ThreeDayActivity, TheClockSetBackLessThanADayIsDayOneAndADayOrMoreOpensNothing) {
    {
        ThreeDayScene s;
        // 82800 seconds back is 23 hours before the start. Less than a whole day below zero still
        // counts as day 1, which has already opened.
        s.Reopen(-(kDay - 3600));
        EXPECT_EQ(s.tla().curDay, 1);
        EXPECT_EQ(s.Openings(), 0);
    }
    {
        ThreeDayScene s;
        s.Reopen(kDay + 60);  // day 2 opened
        ASSERT_EQ(s.tla().curOperationDay, 2);
        // The clock stood 86460 seconds after the start; taking away 172920 leaves it 86460
        // before, a day and a minute early.
        s.Reopen(-(2 * kDay + 120));  // more than a day before the start
        EXPECT_LE(s.tla().curDay, 0);
        EXPECT_EQ(s.Openings(), 0);
        EXPECT_EQ(s.tla().curOperationDay, 0);  // a fresh run never computed one
        // The activity is still listed although no day is open.
        EXPECT_TRUE(s.tla().GetActivityShowInfos().size() == 1);
    }
}

TEST(ThreeDayActivity, ABoundaryDuringARaceOpensTheDayOnTheReturnToTheMenu) {
    ThreeDayScene s(2, 20);
    s.session().IsMainPageOpened = false;  // a race under way
    // The boundary falls at second 20, while the main page is closed: the day step has to wait
    // instead of opening the page over the race.
    s.tw.Advance(21);
    EXPECT_EQ(s.Openings(), 0);
    s.session().IsMainPageOpened = true;
    // The waiting step runs inside this call; no time passes before the checks.
    s.events().UIReturnMainCheckTLAPop.Invoke();
    EXPECT_EQ(s.tla().curDay, 2);
    EXPECT_EQ(s.Openings(), 1);
    s.events().UIReturnMainCheckTLAPop.Invoke();  // heard only while a day step waits
    EXPECT_EQ(s.Openings(), 1);
}

// The day tabs, the page states and the red point, for a record set by hand.
TEST(ThreeDayActivity, TheDayAndPageStatesFollowTheRecord) {
    ThreeDayScene s;
    // curDay is the day by the clock and opDay the day whose rewards are being dealt with; opDay
    // runs ahead once today's reward is taken. select2 is the reward chosen for day 2, 0 for none,
    // 3 or 4 for its two rewards. day is the one being asked about.
    struct Case {
        const char* what;
        int curDay, opDay;
        bool got1, got2, got3;
        int select2;
        int day;
        T tab;
        S page;
    };
    // Rows with the same record can differ by the clock alone. A choice for day 2 reads
    // singleSelect while curDay is 1, since it can only be ordered, and SingleGet once curDay is
    // 2, since it can be collected.
    const Case cases[] = {
        {"day 1, nothing taken", 1, 1, false, false, false, 0, 1, T::isOperationDay, S::doubleGet},
        {"day 1 taken: day 2 to pre-select", 1, 2, true, false, false, 0, 2, T::isOperationDay, S::preSelect},
        {"day 2 pre-selected on day 1", 1, 2, true, false, false, 3, 2, T::isOperationDay, S::singleSelect},
        {"day 1 taken, seen on day 1", 1, 2, true, false, false, 0, 1, T::got, S::got},
        {"day 2 chosen on day 2", 2, 2, true, false, false, 4, 2, T::isOperationDay, S::SingleGet},
        {"day 1 missed, seen on day 2", 2, 2, false, false, false, 0, 1, T::miss, S::miss},
        {"day 3 granted", 3, 3, true, true, true, 0, 3, T::got, S::allGot},
        {"day 3 over without a reward", 4, 3, true, true, false, 0, 3, T::miss, S::miss},
        {"day 3 over, granted", 4, 3, true, true, true, 0, 3, T::got, S::allGot},
    };
    // One scene serves all rows, so each row writes every field the table varies; a field added to
    // the table has to be set here too, or it carries over from the row before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s.tla().curDay = c.curDay;
        s.tla().curOperationDay = c.opDay;
        s.record().IsDayGotReward1 = c.got1;
        s.record().IsDayGotReward2 = c.got2;
        s.record().IsDayGotReward3 = c.got3;
        s.record().RewardIDSelect2 = c.select2;
        EXPECT_EQ(s.tla().GetDayState(c.day), c.tab);
        EXPECT_EQ(s.tla().GetDaysState(c.day), c.page);
    }
}

TEST(ThreeDayActivity, ADayOfTwoOwnedSkinsReadsGotWithoutARedPoint) {
    ThreeDayScene s;
    // Turns reward 1 into skin 37, so that with skin 13 both rewards of day 1 are skins the player
    // owns. The day then reads got though no reward was collected, and there is nothing for a red
    // point to announce.
    s.tla().curActivity->rewardType1 = EnumRewardType::item;
    s.tla().curActivity->item1Id = 37;
    s.data().HaveSkinList.push_back(37);
    s.data().HaveSkinList.push_back(13);
    EXPECT_EQ(s.tla().GetDayState(1), T::got);
    EXPECT_EQ(s.tla().GetTLActivityRewardInfoLeft(1).buttonState, B::duplicated);
    EXPECT_FALSE(s.tla().IsNeedShowRedPoint());
    // An ASSERT, because the next line indexes the first entry.
    ASSERT_EQ(s.tla().GetActivityShowInfos().size(), 1u);
    EXPECT_FALSE(s.tla().GetActivityShowInfos()[0].IsNeedShowRedPoint);
}

TEST(ThreeDayActivity, CollectingDayOneMovesTheOperationDayAndSurvivesAKill) {
    ThreeDayScene s;
    const int diamonds = s.data().Diamond;
    EXPECT_TRUE(s.tla().IsNeedShowRedPoint());
    s.tla().GetReward(1, nullptr);
    // Day 2 becomes the operation day at once, while the clock is still on day 1, so its reward
    // can be ordered ahead.
    EXPECT_EQ(s.tla().curOperationDay, 2);
    EXPECT_EQ(s.tla().GetDaysState(2), S::preSelect);
    EXPECT_EQ(s.tla().GetTLActivityRewardInfoLeft(2).buttonState, B::preSelect);
    s.tla().GetReward(1, nullptr);  // a stale second press grants nothing
    s.Reopen(60, true);
    // One payment of 50, not 100: this covers both the refused second press and the saving before
    // the kill.
    EXPECT_EQ(s.data().Diamond, diamonds + 50);
    EXPECT_TRUE(s.record().IsDayGotReward1);
    EXPECT_EQ(s.record().RewardIDSelect1, 1);
    EXPECT_EQ(s.tla().curOperationDay, 2);
}

TEST(ThreeDayActivity, APreSelectedThreeAdRewardIsGrantedAfterTwoAds) {
    ThreeDayScene s;
    // Day 1 is collected first so that the operation day is already 2 when the next day begins.
    s.tla().GetReward(1, nullptr);
    s.Reopen(kDay + 60);
    s.tla().GetReward(4, nullptr);  // two ads still to watch: refused
    EXPECT_FALSE(s.record().IsDayGotReward2);
    s.tla().LookAD(4, nullptr);
    s.AdEnds(true);
    // The first watched ad is also the choice: the page leaves the two-reward layout and keeps to
    // reward 4.
    EXPECT_EQ(s.record().RewardIDSelect2, 4);
    EXPECT_EQ(s.tla().GetDaysState(2), S::SingleGet);
    EXPECT_EQ(s.tla().GetTLActivityRewardInfoRight(2).curLookADTimes, 1);
    s.tla().LookAD(4, nullptr);
    s.AdEnds(true);
    // The second ad grants the reward by itself, with no GetReward call, and the new mark is put
    // to use right away.
    ASSERT_TRUE(s.record().IsDayGotReward2);
    EXPECT_EQ(s.data().CurrentUseMarkId, 202);
    EXPECT_EQ(s.tla().curOperationDay, 3);
    // Still day 2 by the clock, so this orders day 3's reward ahead of time.
    s.tla().SelectReward(5, true);
    EXPECT_EQ(s.tla().GetDaysState(3), S::singleSelect);
    EXPECT_EQ(s.tla().GetTLActivityRewardInfoLeft(3).buttonState, B::comfirm);

    s.Reopen(kDay);
    // Ordering ahead takes one ad off the price: three for reward 5 become two.
    EXPECT_EQ(s.tla().GetTLActivityRewardInfoLeft(3).AdsNeeded(), 2);
    s.tla().LookAD(5, nullptr);
    s.AdEnds(true);
    EXPECT_FALSE(s.record().IsDayGotReward3);
    s.tla().LookAD(5, nullptr);
    s.AdEnds(true);
    EXPECT_TRUE(s.record().IsDayGotReward3);
    EXPECT_EQ(s.tla().GetDaysState(3), S::allGot);
    EXPECT_EQ(s.tla().GetTLActivityRewardInfoLeft(3).buttonState, B::gotoShop);
    EXPECT_TRUE(s.tla().GetActivityShowInfos().empty());
}

TEST(ThreeDayActivity, AnAdThatEndsAfterItsDayChangedCountsNothing) {
    ThreeDayScene s;
    s.Reopen(kDay + 60);
    s.Settle();
    s.tla().LookAD(3, nullptr);
    s.tw.clock().Advance(kDay);  // the boundary passes during the ad
    // Only the clock was moved, so the day step is run by hand; the ad then ends with day 3 as the
    // operation day.
    s.tla().StartTLActivity();
    ASSERT_EQ(s.tla().curOperationDay, 3);
    s.AdEnds(true);
    // The late ad is credited neither to the day it was started for nor to the day it ended on.
    EXPECT_EQ(s.record().LookADTimes2, 0);
    EXPECT_EQ(s.record().LookADTimes3, 0);
    EXPECT_EQ(s.record().RewardIDSelect3, 0);
}

TEST(ThreeDayActivity, OnceADayIsChosenTheOtherRewardsAdCountsNothing) {
    for (const bool adSwitch : {false, true}) {
        SCOPED_TRACE(adSwitch ? "ADSwitch on" : "real ads");
        ThreeDayScene s;
        s.Reopen(kDay + 60);
        s.data().ADSwitch = adSwitch;
        s.tla().LookAD(3, nullptr);
        // With ADSwitch on, no ad has to be ended: the watch counts without one.
        if (!adSwitch) s.AdEnds(true);
        s.tla().LookAD(4, nullptr);  // the other reward of the day, after the first was chosen
        if (!adSwitch) s.AdEnds(true);
        // Leaves time for a delayed result to arrive, so a wrongly counted second ad would show
        // below.
        s.tw.Advance(0.5f);
        EXPECT_EQ(s.record().RewardIDSelect2, 3);
        // Both rewards of a day share one count, so it would read 2 if the ad for reward 4 had
        // been added.
        EXPECT_EQ(s.record().LookADTimes2, 1);
        EXPECT_FALSE(s.record().IsDayGotReward2);
    }
}

TEST(ThreeDayActivity, AFailedAdChangesNothing) {
    ThreeDayScene s;
    s.Reopen(kDay + 60);
    s.tla().LookAD(3, nullptr);
    s.AdEnds(false);
    // The choice is made only by an ad that succeeds, so after a failed one both rewards stay
    // open.
    EXPECT_EQ(s.record().RewardIDSelect2, 0);
    EXPECT_EQ(s.record().LookADTimes2, 0);
}

TEST(ThreeDayActivity, APreSelectedOneAdRewardOfAnyKindCollectsWithoutAnAd) {
    for (const EnumRewardType type : {EnumRewardType::diamond, EnumRewardType::item}) {
        ThreeDayScene s;
        s.tla().curActivity->rewardType3 = type;
        // The same field holds a skin's id for an item and an amount for diamonds.
        s.tla().curActivity->item3Id = type == EnumRewardType::item ? 109 : 80;
        s.tla().curActivity->item3LookAdTimes = 1;
        s.tla().GetReward(1, nullptr);
        s.tla().SelectReward(3, true);
        s.Reopen(kDay + 60);
        // The earlier edits were made in memory only. After reopening, the row is set up again
        // before the reward is read.
        s.tla().curActivity->rewardType3 = type;
        s.tla().curActivity->item3Id = type == EnumRewardType::item ? 109 : 80;
        s.tla().curActivity->item3LookAdTimes = 1;
        const TLActivityRewardInfo view = s.tla().GetTLActivityRewardInfoLeft(2);
        EXPECT_TRUE(view.Unlocked());
        // One ad less the one saved by ordering ahead leaves 0, so GetReward below grants the
        // reward instead of refusing it as it does while ads are owed.
        EXPECT_EQ(view.AdsNeeded(), 0);
        s.tla().GetReward(3, nullptr);
        EXPECT_TRUE(s.record().IsDayGotReward2);
    }
}

TEST(ThreeDayActivity, ARowOfferingGoldNeverRuns) {
    ThreeDayScene s(2);
    // Announced before Start() runs, since that is where the error is raised.
    s.tw.ExpectError("neither diamonds nor an item");
    // A copy of the valid row, changed in one field only, so the gold reward alone is what keeps
    // it from running.
    TimeLimitedActivityDataEntity row = s.data().TimeLimitedActivityBase.Entities.at(0);
    row.rewardType4 = EnumRewardType::gold;
    s.data().TimeLimitedActivityBase.Entities = {row};
    // Run again by hand to read the changed table; the activity the scene opened with has to be
    // gone afterwards.
    s.tla().Start();
    EXPECT_FALSE(s.tla().curActivity.has_value());
    EXPECT_TRUE(s.tla().GetActivityShowInfos().empty());
}

}  // namespace
}  // namespace zandrove
