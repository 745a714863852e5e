// The stamina pool in the real main scene: recovery across a closed app, the clock set back, the
// full-stamina push, the diamond exchange and its daily limit, the ad refill, and the pages.

#include <gtest/gtest.h>

#include "engine/time/DateTime.h"
#include "engine/ui/Text.h"
#include "game/liveops/StaminaPages.h"
#include "platform/device/SimulatedDevice.h"
#include "platform/java/SimulatedJava.h"
#include "tests/game/liveops/LiveOpsFixture.h"

namespace zandrove {
namespace {

using testing::LiveOpsScene;

constexpr const char* kPage = "PopBox(Clone)/box/UIGetStaminaPage(Clone)/Panel/";
constexpr const char* kPanel = "PopBox(Clone)/box/UIGetStaminaPage(Clone)/Panel";

// The pool at `amount`, its next point counted from `secondsAgo` before the start.
// The fixture's clock starts at 2026-01-01 00:00, local time at offset 0.
std::function<void()> Pool(int amount, double secondsAgo) {
    return [=] {
        const engine::DateTime start = engine::DateTime::FromUnixSeconds(engine::TestWorldOptions{}.unixSeconds);
        platform::PlayerPrefs::SetInt("CurStaminaAmount", amount);
        platform::PlayerPrefs::SetString("LastStaminaRefreshTime", std::to_string(start.AddSeconds(-secondsAgo).Ticks()));
        platform::PlayerPrefs::SetString("isCurDayQuestPoped", "True");
    };
}

struct StaminaScene : LiveOpsScene {
    explicit StaminaScene(const std::function<void()>& prepare = {}) : LiveOpsScene(prepare) {
        Settle();
        CloseQuestPopup();
    }
    void OpenPage() {
        ASSERT_TRUE(Click("MainUI/Panel/StaminaUI"));
        tw.Advance(0.4f);
        ASSERT_EQ(popup(), EnumPopBoxType::getStamina);
    }
    // The last full-stamina push's delay in seconds.
    std::string LastPushDelay() {
        auto& java = platform::java::SimulatedJava::Of(tw.world());
        const std::string cls = platform::SimulatedDevice::Of(tw.world()).profile().java.pluginClass;
        const platform::CallRecord* call = java.calls().Last(cls + ".saveTime");
        if (!call || call->args.empty()) return "";
        const std::string& text = call->args[0];
        return text.substr(1, text.find(',') - 1);
    }
};

TEST(Stamina, ANewPlayerStartsFullWithFourExchanges) {
    StaminaScene s;
    EXPECT_EQ(s.stamina().CurStaminaAmount, 5);
    EXPECT_FALSE(s.stamina().InRecover);
    EXPECT_EQ(s.stamina().CurDayStaminaExchangeTimes, 4);
}

TEST(Stamina, PointsRecoveredWhileClosedKeepThePartOfAnIntervalAlreadyRun) {
    StaminaScene s(Pool(2, 650));
    EXPECT_EQ(s.stamina().CurStaminaAmount, 4);
    EXPECT_NEAR(s.stamina().GetRecoverNeedTimeSeconds(), 250, 2);
    EXPECT_EQ(s.hub().MainUI->transform()->Find("Panel/StaminaUI/RecoverRefreshTime")->gameObject()->GetComponent<engine::Text>()->text().substr(0, 2), "4:");
}

// The daily refresh may save mid-race; what it stores reads back as the same instant.
TEST(Stamina, TheDailyRefreshStoresTheRefreshInstantAsItsTicks) {
    StaminaScene s(Pool(2, 650));
    s.stamina().DailyRefresh();
    EXPECT_EQ(platform::PlayerPrefs::GetString("LastStaminaRefreshTime"),
              std::to_string(s.stamina().LastStaminaRefreshTime.Ticks()));
    EXPECT_EQ(platform::PlayerPrefs::GetInt("CurDayStaminaExchangeTimes"), 4);
}

TEST(Stamina, ARefreshInstantInTheFutureCountsAsNowSoRecoveryGoesOn) {
    StaminaScene s(Pool(3, -86400));  // a day ahead: the clock was set back
    EXPECT_LE(s.stamina().GetRecoverNeedTimeSeconds(), 300);
    s.tw.Advance(301, 1.0f);
    EXPECT_EQ(s.stamina().CurStaminaAmount, 4);
}

TEST(Stamina, TheFullStaminaPushCountsTheIntervalAndThePartAlreadyRun) {
    struct Case {
        int amount;
        double secondsAgo;
        int delay;
    };
    for (const Case& c : {Case{4, 100, 200}, Case{2, 0, 900}, Case{5, 0, 10000}, Case{12, 0, 10000}}) {
        SCOPED_TRACE(c.amount);
        StaminaScene s(Pool(c.amount, c.secondsAgo));
        s.stamina().AddStamina(0);
        EXPECT_NEAR(std::stoi(s.LastPushDelay()), c.delay, 2);
    }
}

TEST(Stamina, ExchangesAreRefusedWithoutTheDiamondsAndAfterFourADayUntilOneOClock) {
    StaminaScene s;
    s.data().Diamond = 9;
    s.OpenPage();
    engine::Transform* panel = s.hub().transform()->Find(kPanel);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->Find("UseDiamond")->gameObject()->activeSelf());
    EXPECT_TRUE(panel->Find("CannotUseDiamond")->gameObject()->activeSelf());
    EXPECT_EQ(s.stamina().CurStaminaAmount, 5);
    EXPECT_EQ(s.data().Diamond, 9);
    s.data().Diamond = 100;
    for (int i = 0; i < 5; ++i) s.stamina().UseDiamondExchangeStamina();
    EXPECT_EQ(s.stamina().CurStaminaAmount, 25) << "four exchanges of +5, past the cap";
    EXPECT_EQ(s.data().Diamond, 60);
    EXPECT_EQ(s.stamina().CurDayStaminaExchangeTimes, 0);
    s.Relaunch(true);
    EXPECT_EQ(s.stamina().CurDayStaminaExchangeTimes, 0);
    EXPECT_EQ(s.data().Diamond, 60);
    s.tw.clock().SetLocal(s.tw.clock().Today().AddDays(1).AddHours(1).AddMinutes(1));
    s.Relaunch(false);
    EXPECT_EQ(s.stamina().CurDayStaminaExchangeTimes, 4);
}

TEST(Stamina, AnAdGivesTwoClosesThePageAndOffersNoNotificationPage) {
    for (bool adSwitch : {false, true}) {
        SCOPED_TRACE(adSwitch);
        StaminaScene s;
        s.data().ADSwitch = adSwitch;
        s.OpenPage();
        ASSERT_TRUE(s.Click(std::string(kPage) + "LookAD"));
        if (!adSwitch) s.AdEnds(true);
        s.tw.Advance(0.6f);
        EXPECT_EQ(s.stamina().CurStaminaAmount, 7);
        EXPECT_EQ(s.popup(), EnumPopBoxType::none);
        EXPECT_EQ(s.masks(), 0);
        s.Relaunch(true);
        EXPECT_EQ(s.stamina().CurStaminaAmount, 7);
    }
}

TEST(Stamina, ClosingThePageOffersTheNotificationPageOncePerRun) {
    StaminaScene s;
    s.OpenPage();
    ASSERT_TRUE(s.Click(std::string(kPage) + "CloseBtn"));
    s.tw.Advance(0.8f);
    ASSERT_EQ(s.popup(), EnumPopBoxType::notify);
    ASSERT_TRUE(s.Click("PopBox(Clone)/box/StaminaPushUI(Clone)/Panel/OpenBtn"));
    s.tw.Advance(0.8f);
    EXPECT_EQ(s.popup(), EnumPopBoxType::none);
    s.OpenPage();
    ASSERT_TRUE(s.Click(std::string(kPage) + "CloseBtn"));
    s.tw.Advance(0.8f);
    EXPECT_EQ(s.popup(), EnumPopBoxType::none);
    EXPECT_EQ(s.masks(), 0);
    EXPECT_EQ(s.missing(), 0);
}

}  // namespace
}  // namespace zandrove
