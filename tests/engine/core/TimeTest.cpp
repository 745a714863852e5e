/*
 * Checks frame time, delayed calls, dates and the settable clock by stepping a World with chosen
 * frame lengths. World::Step takes unscaled seconds; the static Time calls read the results as
 * floats, while world.time() keeps the running totals as doubles. The date tests work on fixed
 * instants, and the clock tests set an instant and an offset first, so no result depends on the
 * machine's own time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MethodTable.h"
#include "engine/core/World.h"
#include "engine/time/DateTime.h"
#include "engine/time/Time.h"
#include "engine/time/VirtualClock.h"

using namespace engine;

namespace {

TEST(Time, FrameTimeFollowsTheScaleAndFixedStepsStandStillAtZero) {
    World world;
    struct FixedCounter : Behaviour {
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    auto* f = world.CreateGameObject("f")->AddComponent<FixedCounter>();
    world.Step(0.0f);  // Start
    Time::setTimeScale(2.0f);
    world.Step(0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.2f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    // 0.1 s at scale 2 is 0.2 s of game time, and ten fixed steps in it fit a step of 0.02 s.
    EXPECT_EQ(f->fixed, 10);
    Time::setTimeScale(0.0f);
    int before = f->fixed;
    for (int i = 0; i < 10; ++i) world.Step(0.1f);
    EXPECT_EQ(f->fixed, before);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    // Real time ignores the scale: 0 + 0.1 + 10 × 0.1 = 1.1 s. The frame count below adds up the
    // same way, 1 + 1 + 10 = 12, so a zero-length step still counts as a frame.
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.1, 1e-6);
    EXPECT_EQ(Time::frameCount(), 12);
    // A fixed step of zero could never use up the frame's time, so the setter must leave a
    // positive value.
    Time::setFixedDeltaTime(0.0f);
    EXPECT_GT(Time::fixedDeltaTime(), 0.0f);
    // A negative scale ends up as 0, so game time cannot run backwards.
    Time::setTimeScale(-1.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

// The game saves every 2 s and delays calls by a second; a float clock summed frame by frame stops
// moving after about six days, and those calls would never come again.
class Saver : public Behaviour {
    // Invoke and InvokeRepeating are given method names as text, and these entries let them find
    // Save and Delayed.
    ZANDROVE_METHODS(Saver, ZMETHOD(Saver, Save), ZMETHOD(Saver, Delayed))
  public:
    std::vector<double> saves, delayed;
    void Save() { saves.push_back(world().time().time); }
    void Delayed() { delayed.push_back(world().time().time); }
};

TEST(Time, AfterThirtyDaysTheRepeatingSaveAndADelayedCallStillComeOnTime) {
    World world;
    const double thirtyDays = 30.0 * 86400.0;
    // Starts at 2,592,000 s, where neighbouring floats are 0.25 s apart, so adding a 1/60 s frame
    // to a float would change nothing.
    world.time().time = thirtyDays;
    world.time().unscaledTime = thirtyDays;
    auto* saver = world.CreateGameObject("data")->AddComponent<Saver>();
    saver->InvokeRepeating("Save", 2.0f, 2.0f);
    saver->Invoke("Delayed", 1.0f);
    const float frame = 1.0f / 60.0f;
    // 361 frames, one more than six seconds' worth, so the save due at 6 s falls inside the run
    // even if the summed frames round a little short.
    for (int i = 0; i < 6 * 60 + 1; ++i) world.Step(frame);

    EXPECT_NEAR(world.time().time - thirtyDays, 6.0 + frame, 1e-6);
    EXPECT_GT(Time::time(), 2.5e6f);  // the float view still reads the total
    ASSERT_EQ(saver->delayed.size(), 1u);
    EXPECT_NEAR(saver->delayed[0] - thirtyDays, 1.0, frame);
    ASSERT_EQ(saver->saves.size(), 3u);
    // The saves are due at 2, 4 and 6 s, and each may come up to one frame off.
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(saver->saves[i] - thirtyDays, 2.0 * double(i + 1), frame);
}

struct InstantCase {
    int year, month, day, hour, minute, second;
    int64_t unixSeconds;
    int64_t ticks;
};

class ClockInstants : public ::testing::TestWithParam<InstantCase> {};

TEST_P(ClockInstants, TicksAndUnixSecondsRoundTrip) {
    const InstantCase& c = GetParam();
    DateTime d(c.year, c.month, c.day, c.hour, c.minute, c.second, DateTimeKind::Utc);
    EXPECT_EQ(d.Ticks(), c.ticks);
    EXPECT_EQ(d.ToUnixSeconds(), c.unixSeconds);
    DateTime back = DateTime::FromUnixSeconds(c.unixSeconds);
    EXPECT_EQ(back.Year(), c.year);
    EXPECT_EQ(back.Month(), c.month);
    EXPECT_EQ(back.Day(), c.day);
    EXPECT_EQ(back.Hour(), c.hour);
    EXPECT_EQ(back.Minute(), c.minute);
    EXPECT_EQ(back.Second(), c.second);
}

// A tick is 100 ns, so the last second of 2024 is the next midnight less 10,000,000 ticks. The
// 2038 case is 2^31 seconds, one more than a signed 32-bit count holds, and the year 1 case has
// zero ticks but negative Unix seconds.
INSTANTIATE_TEST_SUITE_P(
    Engine, ClockInstants,
    ::testing::Values(InstantCase{1970, 1, 1, 0, 0, 0, 0, 621355968000000000LL},
                      InstantCase{2000, 2, 29, 12, 30, 15, 951827415, 630874242150000000LL},
                      InstantCase{2024, 12, 31, 23, 59, 59, 1735689599, 638712864000000000LL - 10000000},
                      InstantCase{2038, 1, 19, 3, 14, 8, 2147483648LL, 642830804480000000LL},
                      InstantCase{1, 1, 1, 0, 0, 0, -62135596800LL, 0}));

TEST(VirtualClock, LocalTimeFollowsTheOffsetAndAdvancesWithFrames) {
    World world;
    VirtualClock& clock = world.clock();
    clock.SetUnixSeconds(1767225600);  // 2026-01-01 00:00:00 UTC
    clock.SetTimeZoneOffsetMinutes(8 * 60);
    EXPECT_EQ(clock.Now().Hour(), 8);
    clock.SetTimeZoneOffsetMinutes(-5 * 60);
    DateTime local = clock.Now();
    // Midnight UTC on 1 January less five hours is 19:00 on 31 December, so the year, month and
    // day all step back.
    EXPECT_EQ(local.Year(), 2025);
    EXPECT_EQ(local.Day(), 31);
    EXPECT_EQ(local.Hour(), 19);
    EXPECT_EQ(clock.ToUtc(local).Ticks(), clock.UtcTicks());
    for (int i = 0; i < 60; ++i) world.Step(1.0f / 60.0f);
    EXPECT_EQ(clock.UnixSeconds(), 1767225601);
    // SetLocal reads the date in the current offset: 00:30 at minus five hours is 05:30 UTC.
    clock.SetLocal(DateTime(2026, 3, 1, 0, 30, 0));
    EXPECT_EQ(clock.Now().Minute(), 30);
    EXPECT_EQ(clock.UtcNow().Hour(), 5);
}

TEST(DateTime, PatternsAndCalendarParts) {
    DateTime d(2026, 12, 26, 3, 4, 5);
    EXPECT_EQ(d.ToString("yyyy-MM-dd-HH-mm-ss"), "2026-12-26-03-04-05");
    EXPECT_EQ(d.ToString("yyyy/M/d H:mm"), "2026/12/26 3:04");
    EXPECT_EQ(d.ToString(), "12/26/2026 03:04:05");
    EXPECT_EQ(d.DayOfWeek(), 6);  // a Saturday
    EXPECT_EQ(d.DayOfYear(), 360);
    // February 2024 has no 31st, so the day drops to the month's last, 29 in a leap year.
    EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1).Day(), 29);
    EXPECT_EQ((DateTime(2026, 1, 2) - DateTime(2026, 1, 1)).TotalHours(), 24.0);
    EXPECT_EQ(DateTime(-5).Ticks(), 0);  // corrupt stored ticks clamp instead of breaking dates
}

}  // namespace
