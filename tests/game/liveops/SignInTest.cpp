// The seven-day sign-in in the real main scene: the week's cells, free and ad sign-ins with their
// diamonds and experience, the skin days worn in their own slot, the 01:00 day rule with the clock
// set back, a sign-in saved at once, and an ad that returns after the page closed.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/liveops/SignManager.h"
#include "game/services/AnalyticsLog.h"
#include "tests/game/liveops/LiveOpsFixture.h"

namespace zandrove {
namespace {

using testing::LiveOpsScene;

constexpr const char* kSignPage = "PopBox(Clone)/box/SignPopBox(Clone)/Panel/SignPref/";

struct SignScene : LiveOpsScene {
    explicit SignScene(const std::function<void()>& prepare = {}) : LiveOpsScene(prepare) {
        Settle();
        CloseQuestPopup();
    }
    void OpenSign() {
        hub().OpenSigePage();
        tw.Advance(0.4f);
        ASSERT_EQ(popup(), EnumPopBoxType::sign);
    }
    SignManager& page() { return *tw->FindObjectsOfType<SignManager>().back(); }
    bool Shown(const engine::Ref<engine::Button>& b) { return b && b->gameObject()->activeInHierarchy(); }
};

// `signed` sign-ins made, the last `hoursAgo` before the fixture's start (2026-01-01 00:00).
std::function<void()> Signed(int count, double hoursAgo) {
    return [=] {
        const engine::DateTime start = engine::DateTime::FromUnixSeconds(engine::TestWorldOptions{}.unixSeconds);
        platform::PlayerPrefs::SetInt("CurrentSignedDays", count);
        platform::PlayerPrefs::SetString("LastSignTimeTicks", std::to_string(start.AddHours(-hoursAgo).Ticks()));
    };
}

TEST(SignIn, ANewPlayersFirstDayIsTheBikeWornInTheBikeSlotAndSavedAtOnce) {
    SignScene s;
    s.OpenSign();
    EXPECT_EQ(s.page().GetSignObjectState(1), SignObjectState::canSign);
    EXPECT_TRUE(s.Shown(s.page().noThxBtn)) << "a skin day";
    EXPECT_FALSE(s.Shown(s.page().normalSignBtn));
    const int rider = s.data().CurrentUseRiderId;
    const int exp = s.data().BattlePass_CurrentLevelExp;
    ASSERT_TRUE(s.Click(std::string(kSignPage) + "SignRewardBtn"));
    s.AdEnds(true);
    EXPECT_EQ(s.data().CurrentUseBikeId, 103);
    EXPECT_EQ(s.data().CurrentUseRiderId, rider);
    EXPECT_EQ(s.data().CurrentSignedDays, 1);
    EXPECT_EQ(s.data().BattlePass_CurrentLevelExp, exp + 20);
    EXPECT_FALSE(s.page().isCanSign);
    EXPECT_TRUE(s.page().tip1->gameObject()->activeInHierarchy());
    s.Relaunch(true);  // a kill right after: the sign-in was saved
    EXPECT_EQ(s.data().CurrentSignedDays, 1);
    EXPECT_EQ(s.data().CurrentUseBikeId, 103);
    EXPECT_FALSE(s.hub().IsCanSign());
}

TEST(SignIn, ADiamondDayPaysOnceFreeOrThreeTimesForAnAd) {
    for (bool ad : {false, true}) {
        SCOPED_TRACE(ad);
        SignScene s(Signed(1, 30));  // day 2 of week 1: 25 diamonds
        s.OpenSign();
        const int diamonds = s.data().Diamond;
        ASSERT_TRUE(s.Shown(s.page().normalSignBtn));
        if (ad) {
            ASSERT_TRUE(s.Click(std::string(kSignPage) + "SignRewardBtn"));
            s.AdEnds(true);
        } else {
            ASSERT_TRUE(s.Click(std::string(kSignPage) + "NormalSignBtn"));
        }
        EXPECT_EQ(s.data().Diamond, diamonds + (ad ? 75 : 25));
        ASSERT_FALSE(s.Click(std::string(kSignPage) + "NormalSignBtn").delivered);  // gone with the tips
        s.page().SignReward(1);
        EXPECT_EQ(s.data().Diamond, diamonds + (ad ? 75 : 25)) << "once a game day";
        EXPECT_EQ(s.masks(), 0);
        EXPECT_EQ(s.missing(), 0);
    }
}

TEST(SignIn, TheSeventhDayIsTheRiderAndWeekTwoPaysTheWeeklyDiamonds) {
    SignScene s(Signed(6, 30));
    s.OpenSign();
    s.page().SignReward(3);
    EXPECT_EQ(s.data().CurrentUseRiderId, 35);
    EXPECT_EQ(s.page().weekendsSignedDays, 7) << "the finished week stays on show today";
    EXPECT_EQ(s.page().GetSignObjectState(7), SignObjectState::signed_);
    ASSERT_NE(s.page().GetSignData(8), nullptr);
    EXPECT_TRUE(s.page().GetSignData(8)->isDiamond) << "week 2's first day";
    EXPECT_EQ(s.page().GetSignData(8)->diamondAmount, 20);
    EXPECT_EQ(s.page().GetSignData(14)->diamondAmount, 80);
}

TEST(SignIn, TheDayTurnsAtOneOClockAndASignInStampedInTheFutureCountsAsNow) {
    struct Case {
        const char* name;
        double hoursAgo;
        bool canSign;
    };
    // The start is 00:00: before 01:00 the boundary is now minus a day.
    for (const Case& c : {Case{"25 h ago", 25, true}, Case{"23 h ago", 23, false},
                          Case{"a day ahead (the clock set back)", -24, false}}) {
        SCOPED_TRACE(c.name);
        SignScene s(Signed(2, c.hoursAgo));
        EXPECT_EQ(s.hub().IsCanSign(), c.canSign);
        s.OpenSign();
        EXPECT_EQ(s.page().IsCanSign(), c.canSign);
        s.tw.clock().SetLocal(s.tw.clock().Today().AddHours(1).AddMinutes(1));
        EXPECT_TRUE(s.hub().IsCanSign()) << "the next 01:00 opens it";
        EXPECT_TRUE(s.page().IsCanSign());
    }
}

TEST(SignIn, AnAdEndingAfterThePageClosedStillSignsInOnce) {
    SignScene s(Signed(1, 30));
    s.OpenSign();
    const int diamonds = s.data().Diamond;
    ASSERT_TRUE(s.Click(std::string(kSignPage) + "SignRewardBtn"));
    ASSERT_TRUE(s.Click(std::string(kSignPage) + "CloseBtn"));
    s.tw.Advance(0.5f);
    EXPECT_EQ(s.popup(), EnumPopBoxType::none);
    s.AdEnds(true);
    EXPECT_EQ(s.data().CurrentSignedDays, 2);
    EXPECT_EQ(s.data().Diamond, diamonds + 75);
    s.Relaunch(true);
    EXPECT_EQ(s.data().CurrentSignedDays, 2);
}

TEST(SignIn, ARowNamingNoSkinGivesNothingForItButTheSignInCounts) {
    SignScene s;
    for (SignDataEntity& row : s.data().SignDataBase.Entities)
        if (row.type == "fixed" && row.date == 1) row.itemID = 806;  // a prop, as the old table had it
    s.OpenSign();
    const int rider = s.data().CurrentUseRiderId;
    s.tw.ExpectError("names item 806, which is no skin");
    s.page().SignReward(3);
    EXPECT_EQ(s.data().CurrentSignedDays, 1);
    EXPECT_EQ(s.data().CurrentUseRiderId, rider);
    EXPECT_EQ(std::count(s.data().HaveSkinList.begin(), s.data().HaveSkinList.end(), 806), 0);
}

}  // namespace
}  // namespace zandrove

namespace zandrove {
namespace {

// The fixture's first day at `hour` local time, `day` days on.
engine::DateTime DayAt(int day, double hour) {
    const engine::DateTime start = engine::DateTime::FromUnixSeconds(engine::TestWorldOptions{}.unixSeconds);
    return engine::DateTime(start.Ticks(), engine::DateTimeKind::Local).Date().AddDays(day).AddHours(hour);
}

struct Fortnight : SignScene {
    // The app opened at `when`, the day's quest popup closed, the sign popup open.
    void OpenAt(const engine::DateTime& when) {
        tw.clock().SetLocal(when);
        Relaunch(false);
        Settle();
        CloseQuestPopup();
        OpenSign();
    }
    // Today's sign-in as a player takes it: by ad on a skin day, free on a diamond day.
    void SignToday() {
        if (Shown(page().noThxBtn)) {
            ASSERT_TRUE(Click(std::string(kSignPage) + "SignRewardBtn"));
            AdEnds(true);
        } else {
            ASSERT_TRUE(Click(std::string(kSignPage) + "NormalSignBtn"));
        }
        tw.Advance(0.5f);
    }
    int Attributions(const char* token) { return tw->Get<AnalyticsLog>().AttributionCount(token); }
};

TEST(SignInWeeks, AFortnightOfDailySignInsAcrossRestartsPaysEachDayOnceAndAMissedDaySkipsNothing) {
    Fortnight s;
    struct Day {
        int calendarDay;  // days after the first
        int bike, rider, diamonds;
    };
    // Day 1 the bike, days 2-6 the week's diamonds, day 7 the rider, then the weekly rows; the
    // calendar skips a day after the ninth sign-in.
    const Day days[] = {{0, 103, 0, 0},  {1, 0, 0, 25},  {2, 0, 0, 30},  {3, 0, 0, 35},  {4, 0, 0, 40},
                        {5, 0, 0, 50},   {6, 0, 35, 0},  {7, 0, 0, 20},  {8, 0, 0, 25},  {10, 0, 0, 30},
                        {11, 0, 0, 35},  {12, 0, 0, 40}, {13, 0, 0, 50}, {14, 0, 0, 80}};
    int signedDays = 0;
    for (const Day& d : days) {
        SCOPED_TRACE(d.calendarDay);
        s.OpenAt(DayAt(d.calendarDay, 12));
        ASSERT_TRUE(s.page().isCanSign);
        const int diamonds = s.data().Diamond;
        s.SignToday();
        EXPECT_EQ(s.data().CurrentSignedDays, ++signedDays);
        EXPECT_EQ(s.data().Diamond, diamonds + d.diamonds);
        if (d.bike) EXPECT_EQ(s.data().CurrentUseBikeId, d.bike);
        if (d.rider) EXPECT_EQ(s.data().CurrentUseRiderId, d.rider);
        if (signedDays <= 3) {
            EXPECT_EQ(s.Attributions("s6puq8"), signedDays == 1 ? 1 : 0);
            EXPECT_EQ(s.Attributions("06i8j7"), signedDays == 2 ? 1 : 0);
        }
        if (signedDays == 7) {
            // The finished week shows until the next game day's 01:00.
            s.OpenAt(DayAt(7, 0.5));
            EXPECT_FALSE(s.page().isCanSign);
            EXPECT_EQ(s.page().weekendsSignedDays, 7);
            EXPECT_EQ(s.page().GetSignObjectState(7), SignObjectState::signed_);
        }
    }
    EXPECT_EQ(s.masks(), 0);
    EXPECT_EQ(s.missing(), 0);
}

TEST(SignInWeeks, BeforeOneOClockTheDayStartsTwentyFourHoursAgo) {
    struct Case {
        double hour;
        bool canSign;
    };
    // The last sign-in at 00:45 on the day before.
    for (const Case& c : {Case{0.5, false}, Case{50.0 / 60, true}}) {
        SCOPED_TRACE(c.hour);
        SignScene s(Signed(3, 24 - 0.75));
        s.tw.clock().SetLocal(DayAt(0, c.hour));
        EXPECT_EQ(s.hub().IsCanSign(), c.canSign);
        s.OpenSign();
        EXPECT_EQ(s.page().IsCanSign(), c.canSign);
    }
}

TEST(SignInWeeks, OneOClockTurnsAnOpenPageBackToCanSignAndAnAdAcrossItSignsInOnce) {
    // The app opened at 00:59:40, a quarter of a minute before the game day turns.
    auto openBeforeOne = [](SignScene& s) {
        s.tw.clock().SetLocal(DayAt(0, 1.0 - 20.0 / 3600));
        s.Relaunch(false);
        s.Settle();
        s.CloseQuestPopup();
        s.OpenSign();
    };
    {
        SignScene s(Signed(1, 30));
        openBeforeOne(s);
        ASSERT_TRUE(s.Click(std::string(kSignPage) + "NormalSignBtn"));
        EXPECT_FALSE(s.page().isCanSign);
        s.tw.Advance(20);  // past 01:00 with the popup open
        EXPECT_TRUE(s.page().isCanSign);
        EXPECT_EQ(s.page().GetSignObjectState(3), SignObjectState::canSign);
        EXPECT_TRUE(s.hub().IsCanSign()) << "the menu's red point agrees";
    }
    {
        SignScene s(Signed(1, 30));
        openBeforeOne(s);
        const int diamonds = s.data().Diamond;
        s.tw.clock().SetLocal(DayAt(0, 1.0 - 2.0 / 3600));
        ASSERT_TRUE(s.Click(std::string(kSignPage) + "SignRewardBtn"));
        s.tw.Advance(3);  // the ad runs across 01:00
        ASSERT_EQ(s.data().CurrentSignedDays, 1);
        s.AdEnds(true);
        EXPECT_EQ(s.data().CurrentSignedDays, 2);
        EXPECT_EQ(s.data().Diamond, diamonds + 75);
        EXPECT_FALSE(s.page().isCanSign) << "signed in the new game day";
        s.page().SignReward(3);
        EXPECT_EQ(s.data().CurrentSignedDays, 2);
    }
}

TEST(SignInWeeks, WithTheAdSwitchOnTheAdPaysAtOnceAndAFailedAdGivesNothing) {
    {
        SignScene s(Signed(1, 30));
        s.data().ADSwitch = true;
        s.OpenSign();
        const int diamonds = s.data().Diamond;
        ASSERT_TRUE(s.Click(std::string(kSignPage) + "SignRewardBtn"));
        s.tw.Advance(0.5f);
        EXPECT_EQ(s.data().Diamond, diamonds + 75);
        EXPECT_EQ(s.data().CurrentSignedDays, 2);
    }
    {
        SignScene s(Signed(1, 30));
        s.OpenSign();
        const int diamonds = s.data().Diamond;
        ASSERT_TRUE(s.Click(std::string(kSignPage) + "SignRewardBtn"));
        s.AdEnds(false);
        EXPECT_EQ(s.data().Diamond, diamonds);
        EXPECT_TRUE(s.page().isCanSign);
        EXPECT_TRUE(s.Shown(s.page().signRewardBtn)) << "the player can try again";
    }
}

}  // namespace
}  // namespace zandrove
