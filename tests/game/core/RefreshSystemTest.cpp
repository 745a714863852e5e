#include <gtest/gtest.h>

#include <cmath>

#include "InventoryTestSupport.h"
#include "engine/time/DateTime.h"
#include "game/core/EventData.h"
#include "game/core/RefreshSystem.h"
#include "game/services/MorvaneSDK.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {
namespace {

using engine::DateTime;
using testing::InventoryTest;

// The daily clock on a phone two hours ahead of UTC: every time below is local.
class RefreshSystemTest : public InventoryTest {
  protected:
    int refreshes = 0;
    std::vector<DateTime> refreshedAt;
    RefreshSystem* refresh = nullptr;

    RefreshSystemTest() {
        tw.clock().SetTimeZoneOffsetMinutes(120);
        hub->DailyRefresh.AddListener(hub, [this] {
            ++refreshes;
            refreshedAt.push_back(tw.clock().Now());
        });
    }

    void StartAt(const DateTime& local) {
        tw.clock().SetLocal(local);
        refresh = tw->CreateGameObject("RefreshSystem")->AddComponent<RefreshSystem>();
        tw.Step();  // the first frame
    }

    // Frames of `dt` seconds for `seconds`. A frame's scaled time is capped at a third of a second,
    // so long frames raise the time scale to keep the delayed calls in step with the clock.
    void Wait(double seconds, float dt) {
        tw->time().timeScale = dt > 1.0f / 3.0f ? dt * 3.0f : 1.0f;
        tw.Advance(static_cast<float>(seconds), dt);
        tw->time().timeScale = 1.0f;
    }

    // Long frames to a minute before `local`, then quarter seconds up to it.
    void RunUntilLocal(const DateTime& local) {
        const double coarse = (local - tw.clock().Now()).TotalSeconds() - 60.0;
        if (coarse > 0) Wait(coarse, 30.0f);
        const double fine = (local - tw.clock().Now()).TotalSeconds();
        if (fine > 0) Wait(fine, 0.25f);
    }

    static double SecondsBetween(const DateTime& a, const DateTime& b) {
        return std::abs((a - b).TotalSeconds());
    }

    int UserActiveReports() {
        int count = 0;
        for (const OperationsDataRecord* r : log().All<OperationsDataRecord>()) {
            const std::string* type = r->data.Find("_ac_type");
            count += type && *type == "user_active";
        }
        return count;
    }
};

TEST_F(RefreshSystemTest, AFirstStartRefreshesOnTheFirstFrame) {
    ASSERT_EQ(data->LastDailyRefreshTime, DateTime::MinValue());
    StartAt(DateTime(2026, 3, 10, 14, 0, 0));
    EXPECT_EQ(refreshes, 1);
    EXPECT_LT(SecondsBetween(data->LastDailyRefreshTime, DateTime(2026, 3, 10, 14, 0, 0)), 0.1);
    EXPECT_EQ(refresh->LastRefreshTime, DateTime(2026, 3, 10, 1, 0, 0));
    EXPECT_EQ(refresh->NextRefreshTime, DateTime(2026, 3, 11, 1, 0, 0));
}

TEST_F(RefreshSystemTest, HalfPastMidnightBelongsToYesterdayUntilTheScheduledCheckAtOne) {
    data->LastDailyRefreshTime = DateTime(2026, 3, 9, 2, 0, 0);
    StartAt(DateTime(2026, 3, 10, 0, 30, 0));
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(refresh->LastRefreshTime, DateTime(2026, 3, 9, 1, 0, 0));
    RunUntilLocal(DateTime(2026, 3, 10, 0, 59, 59));
    EXPECT_EQ(refreshes, 0);
    RunUntilLocal(DateTime(2026, 3, 10, 1, 0, 1));
    ASSERT_EQ(refreshes, 1);
    EXPECT_LT(SecondsBetween(refreshedAt[0], DateTime(2026, 3, 10, 1, 0, 0)), 0.5);
}

TEST_F(RefreshSystemTest, AStartHalfAMinuteBeforeOneChecksAgainHalfAMinuteLater) {
    data->LastDailyRefreshTime = DateTime(2026, 3, 9, 8, 0, 0);
    StartAt(DateTime(2026, 3, 10, 0, 59, 30));
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(refresh->NextRefreshTime, DateTime(2026, 3, 10, 1, 0, 0));
    Wait(29.0, 0.25f);
    EXPECT_EQ(refreshes, 0);
    Wait(1.5, 0.25f);
    ASSERT_EQ(refreshes, 1);
    EXPECT_LT(SecondsBetween(refreshedAt[0], DateTime(2026, 3, 10, 1, 0, 0)), 0.5);
    // The next check waits for tomorrow.
    EXPECT_EQ(refresh->NextRefreshTime, DateTime(2026, 3, 11, 1, 0, 0));
    Wait(3600.0, 30.0f);
    EXPECT_EQ(refreshes, 1);
}

TEST_F(RefreshSystemTest, ALongPauseOverOneGivesExactlyOneRefreshOnResume) {
    data->LastDailyRefreshTime = DateTime(2026, 3, 10, 9, 0, 0);
    StartAt(DateTime(2026, 3, 10, 23, 0, 0));
    tw->SetApplicationPause(true);
    EXPECT_FALSE(refresh->IsInvoking("CheckDailyRefresh"));
    EXPECT_FALSE(refresh->IsInvoking("UserActiveRefresh"));
    tw.clock().SetLocal(DateTime(2026, 3, 11, 9, 0, 0));
    tw->SetApplicationPause(false);
    EXPECT_EQ(refreshes, 1);
    Wait(120.0, 1.0f);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(refresh->NextRefreshTime, DateTime(2026, 3, 12, 1, 0, 0));
}

TEST_F(RefreshSystemTest, TwoStartsOnOneGameDayRefreshOnlyTheFirstTime) {
    StartAt(DateTime(2026, 3, 10, 8, 0, 0));
    EXPECT_EQ(refreshes, 1);
    tw->DestroyImmediate(refresh->gameObject());
    Wait(60.0, 1.0f);
    StartAt(DateTime(2026, 3, 11, 0, 45, 0));  // still the game day that began at 01:00 on the 10th
    EXPECT_EQ(refreshes, 1);
}

TEST_F(RefreshSystemTest, AClockSetForwardThenBackRefreshesAgainAtTheNextOneOClock) {
    // The player sets the clock two days ahead: that day refreshes and is stamped.
    data->LastDailyRefreshTime = DateTime(2026, 3, 10, 9, 0, 0);
    StartAt(DateTime(2026, 3, 12, 10, 0, 0));
    ASSERT_EQ(refreshes, 1);
    // Then back to the real time, seen at the next resume.
    tw->SetApplicationPause(true);
    tw.clock().SetLocal(DateTime(2026, 3, 10, 12, 0, 0));
    tw->SetApplicationPause(false);
    EXPECT_EQ(refreshes, 1);  // the same real game day
    EXPECT_TRUE(tw.log().Contains(engine::LogLevel::Warning, "stamped later than now"));
    EXPECT_LE(data->LastDailyRefreshTime, tw.clock().Now());
    RunUntilLocal(DateTime(2026, 3, 11, 0, 59, 0));
    EXPECT_EQ(refreshes, 1);
    RunUntilLocal(DateTime(2026, 3, 11, 1, 0, 30));
    ASSERT_EQ(refreshes, 2);
    EXPECT_LT(SecondsBetween(refreshedAt[1], DateTime(2026, 3, 11, 1, 0, 0)), 0.5);
}

TEST_F(RefreshSystemTest, AStoredRefreshLaterThanTheStartCountsAsTheStart) {
    // Stamped on the 12th while the clock now reads the 10th.
    data->LastDailyRefreshTime = DateTime(2026, 3, 12, 10, 0, 0);
    StartAt(DateTime(2026, 3, 10, 12, 0, 0));
    EXPECT_EQ(refreshes, 0);
    RunUntilLocal(DateTime(2026, 3, 11, 1, 0, 30));
    EXPECT_EQ(refreshes, 1);
    RunUntilLocal(DateTime(2026, 3, 12, 1, 0, 30));
    EXPECT_EQ(refreshes, 2);
}

TEST_F(RefreshSystemTest, TheDaysEndReportRunsOnceJustAfterMidnight) {
    tw->CreateGameObject("MorvaneSDK")->AddComponent<MorvaneSDK>();
    data->LastDailyRefreshTime = DateTime(2026, 3, 10, 9, 0, 0);
    StartAt(DateTime(2026, 3, 10, 23, 59, 40));
    RunUntilLocal(DateTime(2026, 3, 10, 23, 59, 59).AddMilliseconds(500));
    EXPECT_EQ(UserActiveReports(), 0);
    Wait(1.0, 0.25f);  // 23:59:59 + 1 s
    EXPECT_EQ(UserActiveReports(), 1);
    // It does not schedule itself again.
    RunUntilLocal(DateTime(2026, 3, 12, 0, 5, 0));
    EXPECT_EQ(UserActiveReports(), 1);

    // After a resume, about a minute past midnight.
    tw->SetApplicationPause(true);
    tw.clock().SetLocal(DateTime(2026, 3, 12, 23, 59, 0));
    tw->SetApplicationPause(false);
    RunUntilLocal(DateTime(2026, 3, 13, 0, 0, 58));
    EXPECT_EQ(UserActiveReports(), 1);
    Wait(2.0, 0.25f);
    EXPECT_EQ(UserActiveReports(), 2);
}

TEST_F(RefreshSystemTest, TheOnlineCounterStartsAtOneAndKeepsWhatWasStored) {
    const DateTime now(2026, 3, 10, 8, 0, 0);
    EventData fresh(now);
    EXPECT_FLOAT_EQ(fresh.OnlineSeconds, 1.0f);
    EXPECT_EQ(fresh.StartCalcTime, now);
    EXPECT_FLOAT_EQ(platform::PlayerPrefs::GetFloat("EventData_OnlineSeconds", -1.0f), 1.0f);

    platform::PlayerPrefs::SetFloat("EventData_OnlineSeconds", 87.5f);
    EventData later(now);
    EXPECT_FLOAT_EQ(later.OnlineSeconds, 87.5f);
}

}  // namespace
}  // namespace zandrove
