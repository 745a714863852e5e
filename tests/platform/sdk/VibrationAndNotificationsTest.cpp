/*
 * Checks the vibration and local notification facades against their simulated counterparts. Calls
 * go in through Current(), and the tests read the recorded vibrations, haptics and notifications
 * back from the simulated object of the same world. Time decides the outcomes: a vibration ends
 * once its duration has passed, and a notification that has come due is looked for after a world
 * step, so moving the clock by hand is followed by Step().
 */
#include <gtest/gtest.h>

#include "platform/device/SimulatedDevice.h"
#include "platform/sdk/SimulatedLocalNotifications.h"
#include "platform/sdk/SimulatedVibration.h"
#include "testing/TestWorld.h"

using namespace platform::sdk;

namespace {

TEST(Vibration, OneShotsRunForTheirTimeAndCanBeCancelledOrReplaced) {
    engine::TestWorld t;
    auto& v = SimulatedVibration::Of(t.world());
    EXPECT_TRUE(Vibration::Current().HasVibrator());
    Vibration::Current().Vibrate(100);
    EXPECT_TRUE(v.IsVibrating());
    // The duration is in milliseconds, so 0.1 seconds is just enough to end a vibration of 100.
    t.Advance(0.1f);
    EXPECT_FALSE(v.IsVibrating());

    Vibration::Current().Vibrate(2000);
    Vibration::Current().Vibrate(100);  // replaces the long one
    // The finished first vibration stays on record, so index 1 is the long one that was replaced.
    ASSERT_EQ(v.vibrations().size(), 3u);
    EXPECT_TRUE(v.vibrations()[1].cancelled);
    Vibration::Current().Cancel();
    EXPECT_FALSE(v.IsVibrating());
    Vibration::Current().Haptic(HapticKind::HeavyImpact);
    EXPECT_EQ(v.haptics(), (std::vector<HapticKind>{HapticKind::HeavyImpact}));
}

TEST(Vibration, APhoneWithoutAVibratorRecordsTheRequestButDoesNotVibrate) {
    engine::TestWorld t;
    platform::SimulatedDevice::Of(t.world()).mutableProfile().hasVibrator = false;
    auto& v = SimulatedVibration::Of(t.world());
    EXPECT_FALSE(Vibration::Current().HasVibrator());
    Vibration::Current().Vibrate(100);
    EXPECT_TRUE(v.vibrations().empty());
    // The request is counted in the call log even though no vibration was recorded for it.
    EXPECT_EQ(v.calls().Count("Vibrate"), 1);
}

TEST(LocalNotifications, AScheduledNotificationFiresWhenTheClockReachesItsTime) {
    engine::TestWorld t;
    auto& n = SimulatedLocalNotifications::Of(t.world());
    EXPECT_TRUE(LocalNotifications::Current().Schedule({"stamina", "Full", "Come back", 300}));
    EXPECT_TRUE(LocalNotifications::Current().Schedule({"stamina", "Full", "Come back", 600}));  // replaces
    EXPECT_TRUE(LocalNotifications::Current().Schedule({"other", "T", "x", 10}));
    // Three calls leave two entries, because a second notification with the id "stamina" takes the
    // place of the first.
    ASSERT_EQ(n.pending().size(), 2u);
    t.clock().Advance(299);
    t.Step();
    ASSERT_EQ(n.fired().size(), 1u);
    EXPECT_EQ(n.fired()[0].scheduled.notification.id, "other");
    // 299 + 299 = 598 seconds is past the replaced delay of 300 but short of 600, so nothing new
    // fires. The 2 seconds after that reach 600.
    t.clock().Advance(299);
    t.Step();
    EXPECT_EQ(n.fired().size(), 1u);
    t.clock().Advance(2);
    t.Step();
    ASSERT_EQ(n.fired().size(), 2u);
    EXPECT_EQ(n.fired()[1].scheduled.notification.text, "Come back");
    EXPECT_TRUE(n.fired()[1].shown);
}

TEST(LocalNotifications, CancelledOnesNeverFireAndSwitchedOffOnesAreDropped) {
    engine::TestWorld t;
    auto& n = SimulatedLocalNotifications::Of(t.world());
    LocalNotifications::Current().Schedule({"a", "A", "a", 10});
    LocalNotifications::Current().Schedule({"b", "B", "b", 10});
    LocalNotifications::Current().Schedule({"c", "C", "c", 10});
    LocalNotifications::Current().Cancel("a");
    // Switching off stops notifications from being shown, not from coming due: "b" and "c" still
    // land in fired(), while the cancelled "a" does not.
    n.SetEnabled(false);
    EXPECT_FALSE(LocalNotifications::Current().AreEnabled());
    t.clock().Advance(11);
    t.Step();
    ASSERT_EQ(n.fired().size(), 2u);
    EXPECT_FALSE(n.fired()[0].shown);
    LocalNotifications::Current().Schedule({"d", "D", "d", 10});
    LocalNotifications::Current().CancelAll();
    EXPECT_TRUE(n.pending().empty());

    engine::LogCapture log;
    EXPECT_FALSE(LocalNotifications::Current().Schedule({"", "T", "x", 10}));
    EXPECT_FALSE(LocalNotifications::Current().Schedule({"e", "T", "x", -1}));
    // The empty id and the negative delay are each refused with a log line, which makes 2.
    EXPECT_EQ(log.Count("not scheduled"), 2);
}

TEST(LocalNotifications, TheProfileSaysWhetherTheyAreAllowed) {
    engine::TestWorld t;
    platform::SimulatedDevice::Of(t.world()).mutableProfile().notificationsAllowed = false;
    EXPECT_FALSE(LocalNotifications::Current().AreEnabled());
}

}  // namespace
