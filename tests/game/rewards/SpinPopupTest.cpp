// The spin wheel popup after a spin level cleared on the podium, on the real main scene and through
// the popup host: ad spins that land on their arcs with input locked, items that turn their arcs
// into skin arcs, the skin that closes the popup, the Back key, the ads counted in the race record,
// gold shown at the coin bonus, and the popup that goes mid-spin or whose ad ends late. The ad
// paths run with the simulated network's ads and with the debug ad switch on.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/log/Debug.h"
#include "engine/ui/Text.h"
#include "game/core/MyExtensions.h"
#include "game/rewards/LotterySystem.h"
#include "game/rewards/UILotteryPopbox.h"
#include "game/rewards/UISpinArc.h"
#include "game/screens/hub/PopBoxManager.h"
#include "game/services/MorvaneSDK.h"
#include "platform/sdk/SimulatedAdMediation.h"
#include "tests/game/screens/race_end/ResultsFixture.h"

namespace zandrove::testing {
namespace {

constexpr const char* kPopup = "Canvas/UIManager/PopBox(Clone)/box/UILotteryPopbox(Clone)/";
constexpr int kSpinLevel = 7;

struct Wheel : Results {
    explicit Wheel(bool adSwitch = false) : Results(kSpinLevel) { data().ADSwitch = adSwitch; }

    LotterySystem& lottery() { return *LotterySystem::Instance.get(); }
    UILotteryPopbox* popup() {
        engine::GameObject* page = host().curPopBoxObject();
        return page ? page->GetComponent<UILotteryPopbox>() : nullptr;
    }
    PopBoxManager& host() { return *hub()->PopBox.get(); }
    // The podium finish, the ranking skipped by Back, and the wheel opened on the rewards page.
    bool Open() {
        Finish(1);
        if (!RunUntilShown("ResultUI", 10.0f)) return false;
        Back();
        return RunUntil([&] { return popup() && Shown(PopupPart("adDrawBtn")); }, 5.0f);
    }
    static std::string PopupPart(const char* button) {
        return std::string("PopBox(Clone)/box/UILotteryPopbox(Clone)/") + button;
    }
    bool Offered(const char* button) { return Shown(PopupPart(button)); }
    bool Press(const char* button) {
        const engine::ClickResult click = tw.Click(std::string(kPopup) + button);
        if (!click.delivered) ADD_FAILURE() << button << ": " << click.reason;
        return click.delivered;
    }
    // One ad spin until its prize shows; input stays locked while the wheel turns.
    bool AdSpin(bool* lockedThroughout = nullptr) {
        if (!RunUntil([] { return MorvaneSDK::Instance.get()->isReadyValue; }, 30.0f)) return false;
        if (!Press("adDrawBtn")) return false;
        bool locked = true;
        bool turning = false;
        const bool prize = RunUntil(
            [&] {
                if (popup() && !Offered("adDrawBtn") && !Offered("getBtn")) {
                    turning = true;
                    locked = locked && UITouchMask::maskCount.get() > 0;
                }
                return Offered("getBtn");
            },
            30.0f);
        if (lockedThroughout) *lockedThroughout = turning && locked;
        return prize;
    }
    // The pointer's distance in degrees from the centre of the arc the spin chose.
    float RestingOffset() {
        const float z = popup()->spin->transform()->localEulerAngles().z;
        const float d = std::fmod(z - popup()->targetAngel + 720.0f, 360.0f);
        return std::fmin(d, 360.0f - d);
    }
    int SkinArcs() {
        int n = 0;
        for (const auto& arc : popup()->uISpinArcsList) n += arc && arc->skin && arc->skin->activeSelf();
        return n;
    }
    std::string BarLabel() { return RewardsText("LevelProgress/progressPercent"); }
};

class SpinAds : public ::testing::TestWithParam<bool> {};

TEST_P(SpinAds, TwoAdSpinsWinItemsTheThirdTheSkinWhichClosesTheWheelAndThenTheBarFills) {
    Wheel w(GetParam());
    ASSERT_TRUE(w.Open());
    EXPECT_EQ(w.lottery().curSpin.watchCount, 3);
    EXPECT_EQ(w.BarLabel(), "20%");  // level 7 is the second of its run of five: the bar waits
    EXPECT_EQ(w.SkinArcs(), 3);
    for (int spin = 1; spin <= 2; ++spin) {
        bool locked = false;
        ASSERT_TRUE(w.AdSpin(&locked)) << "spin " << spin;
        EXPECT_TRUE(locked);
        EXPECT_LE(w.RestingOffset(), 20.0f);
        EXPECT_TRUE(w.lottery().GetCurrentLotteryReward(w.popup()->targetIndex).hasConfig) << "spin " << spin;
        ASSERT_TRUE(w.Press("getBtn"));
        EXPECT_EQ(w.SkinArcs(), 3 + spin);
        EXPECT_EQ(UITouchMask::maskCount.get(), 0);
        EXPECT_EQ(w.BarLabel(), "20%");
    }
    ASSERT_TRUE(w.AdSpin());
    EXPECT_LE(w.RestingOffset(), 20.0f);
    const int skin = w.lottery().curSkin.itemID;
    EXPECT_FALSE(w.lottery().GetCurrentLotteryReward(w.popup()->targetIndex).hasConfig);
    ASSERT_TRUE(w.Press("getBtn"));
    EXPECT_TRUE(MyExtensions::Contains(w.data().HaveSkinList, skin));
    EXPECT_EQ(w.data().CurrentUseRiderId, skin);
    EXPECT_TRUE(w.RunUntil([&] { return !w.popup(); }, 2.0f));
    EXPECT_EQ(w.record().video_cnt, 3);
    EXPECT_NE(w.record().video_name.find("转盘=3_"), std::string::npos);
    ASSERT_TRUE(w.RunUntilButtons(10.0f));
    EXPECT_EQ(w.BarLabel(), "40%");
    EXPECT_TRUE(w.InputFree());
    EXPECT_TRUE(w.Errors().empty());
    EXPECT_EQ(w.MissingAssets(), 0);
}

INSTANTIATE_TEST_SUITE_P(SpinWheel, SpinAds, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ad_switch_on" : "simulated_ads"; });

TEST(SpinWheel, BackBeforeTheNoThanksButtonDoesNothingAndAtThePrizeItCollects) {
    Wheel w(true);
    ASSERT_TRUE(w.Open());
    w.Back();
    EXPECT_FALSE(w.popup()->isKeyEscapeClicked);
    EXPECT_TRUE(w.Offered("adDrawBtn"));
    ASSERT_TRUE(w.AdSpin());
    w.Back();
    EXPECT_FALSE(w.Offered("getBtn"));
    EXPECT_EQ(w.SkinArcs(), 4);  // collected: the item's arc shows the skin now
    // Back has acted for this opening: the no-thanks button's Back later does nothing.
    w.tw.Advance(2.5f);
    ASSERT_TRUE(w.Offered("nothanksBtn"));
    w.Back();
    EXPECT_TRUE(w.popup() != nullptr);
    EXPECT_TRUE(w.Press("nothanksBtn"));
    EXPECT_TRUE(w.RunUntil([&] { return !w.popup(); }, 2.0f));
    EXPECT_TRUE(w.Errors().empty());
}

TEST(SpinWheel, NoThanksAfterTwoAdSpinsCountsBothAdsInTheRaceRecord) {
    Wheel w(true);
    ASSERT_TRUE(w.Open());
    for (int spin = 0; spin < 2; ++spin) {
        ASSERT_TRUE(w.AdSpin());
        ASSERT_TRUE(w.Press("getBtn"));
    }
    w.tw.Advance(2.5f);
    ASSERT_TRUE(w.Press("nothanksBtn"));
    ASSERT_TRUE(w.RunUntil([&] { return !w.popup(); }, 2.0f));
    EXPECT_EQ(w.record().video_cnt, 2);
    EXPECT_EQ(w.record().video_name, "转盘=2_");
    EXPECT_TRUE(w.RunUntilButtons(10.0f));
    EXPECT_TRUE(w.InputFree());
}

TEST(SpinWheel, GoldOnTheArcsAndTheCardIsTheCountAtTheCoinBonusTruncated) {
    Wheel w(true);
    w.data().CurrentCoinBonusLevel = 5;  // a bonus of 1.2
    SpinConfigEntity gold;
    gold.type = EnumSpinType::normal;
    gold.itemID = 1000;
    gold.itemCount = 101;
    gold.itemWeight = 1;
    gold.itemColor = EnumSpinItemColor::red;
    std::vector<SpinConfigEntity> pool;
    for (int id = 1; id <= 3; ++id) {
        gold.id = id;
        pool.push_back(gold);
    }
    w.lottery().ConfigStaticData.Entities = pool;
    ASSERT_TRUE(w.Open());
    const auto& arc = w.popup()->uISpinArcsList[1];
    EXPECT_EQ(arc->amount->text(), "x121");
    ASSERT_TRUE(w.AdSpin());
    const std::string card = w.hub()->transform()->Find("PopBox(Clone)/box/UILotteryPopbox(Clone)/allSpin/spinBase")
                                 ->GetChild(0)->Find("amount")->gameObject()->GetComponent<engine::Text>()->text();
    EXPECT_EQ(card, "Gold x121");
    const int coins = w.data().coins;
    ASSERT_TRUE(w.Press("getBtn"));
    EXPECT_EQ(w.data().coins - coins, 121);
}

TEST(SpinWheel, ALevelThatYieldsNoWheelClosesThePopupAtOnceAndTheBarGoesOn) {
    Wheel w(true);
    w.tw.ExpectError("velkor: no key in levelSpin.");
    w.tw.ExpectError("no wheel");
    // The level keeps its row for the result flow, but the wheel's own table has none left.
    w.lottery().levelSpin.clear();
    w.Finish(1);
    ASSERT_TRUE(w.RunUntilShown("ResultUI", 10.0f));
    w.Back();
    EXPECT_TRUE(w.RunUntilButtons(10.0f));
    EXPECT_FALSE(w.popup());
    EXPECT_EQ(w.BarLabel(), "40%");
    EXPECT_TRUE(w.InputFree());
    EXPECT_TRUE(w.Errors().empty());
}

TEST(SpinWheel, ThePopupGoneMidSpinGivesTheInputLockBack) {
    Wheel w(true);
    ASSERT_TRUE(w.Open());
    ASSERT_TRUE(w.Press("adDrawBtn"));
    w.tw.Advance(1.5f);
    ASSERT_GT(UITouchMask::maskCount.get(), 0);
    w.popup()->DestroySelfDirect();
    w.tw.Step(2);
    EXPECT_FALSE(w.popup());
    // The bar's own fill follows the closed popup and gives its lock back too.
    EXPECT_TRUE(w.InputFree());
}

TEST(SpinWheel, AnAdThatEndsAfterTheWheelClosedSpinsNothing) {
    Wheel w;
    ASSERT_TRUE(w.Open());
    ASSERT_TRUE(w.RunUntil([] { return MorvaneSDK::Instance.get()->isReadyValue; }, 30.0f));
    platform::sdk::AdShowScript slow;
    slow.playSeconds = 4.0;
    slow.closeSeconds = 0.0;
    platform::sdk::SimulatedAdMediation::Of(w.tw.world()).ScriptShow(platform::sdk::AdKind::Rewarded, slow);
    w.tw.Advance(2.5f);
    engine::LogCapture capture;
    ASSERT_TRUE(w.Press("adDrawBtn"));
    ASSERT_TRUE(w.Offered("nothanksBtn"));
    ASSERT_TRUE(w.Press("nothanksBtn"));
    w.tw.Advance(6.0f);
    EXPECT_FALSE(w.popup());
    EXPECT_EQ(w.lottery().drawTimes, 0);
    EXPECT_TRUE(capture.Contains("spin ad ended after the wheel closed"));
    EXPECT_EQ(w.record().video_cnt, 0);
    EXPECT_TRUE(w.InputFree());
}

}  // namespace
}  // namespace zandrove::testing
