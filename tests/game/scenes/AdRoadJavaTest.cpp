// The ad roads on a channel other than the maker's, in the main scene the game builds: rewarded
// videos from the Java plugin behind the loading overlay, the second network's full-screen video,
// the pacing counter and the play-count rule.

#include <gmock/gmock.h>

#include "engine/ui/Text.h"
#include "game/race/GameManager.h"
#include "tests/game/scenes/AdRoadFixture.h"

namespace zandrove::testing {
namespace {

using platform::java::JavaArgs;
using platform::java::JavaInstance;
using platform::java::JavaOk;

class AdRoadJava : public ::testing::TestWithParam<bool> {
  protected:
    AdRoad road{AdRoad::kOther};
    void SetUp() override { road.Data().ADSwitch = GetParam(); }
    // The plugin's rewarded video answers nothing.
    void SilenceJava() {
        for (const char* method : {"ShowRewardVideo", "ShowGDTRewardVideo"})
            road.java().ScriptHandler(road.phone().java.pluginClass, method, platform::java::JavaType::Void,
                                      [](JavaInstance*, const JavaArgs&) { return JavaOk(); });
    }
    bool debug() const { return GetParam(); }
    void ExpectDebugOutcome(const CallbackRuns& runs) {
        ASSERT_EQ(runs.count(), 1);
        EXPECT_TRUE(runs.values[0]);
        EXPECT_EQ(road.Overlays(), 0);
        EXPECT_EQ(road.lookAd, 1);
    }
};

TEST_P(AdRoadJava, AFifteenSecondVideoCallsBackTrueWithTheAppPausedAndTheCounterKept) {
    road.tw.Advance(20.0f);
    const int counter = road.Data().interstitalPlayInterval;
    EXPECT_GE(counter, 19);
    auto runs = road.Request();
    if (debug()) return ExpectDebugOutcome(*runs);
    EXPECT_EQ(road.Overlays(), 1);
    road.tw.Advance(15.0f);
    EXPECT_EQ(runs->count(), 0);  // 15 s in: the overlay's ten seconds did not run out
    road.tw.Advance(1.0f);
    ASSERT_EQ(runs->count(), 1);
    EXPECT_TRUE(runs->values[0]);
    EXPECT_EQ(road.lookAd, 1);
    EXPECT_EQ(road.AdCompleteEvents(), 1);
    // The background for the ad kept the counter, which only stood still while away.
    EXPECT_GE(road.Data().interstitalPlayInterval, counter);
    EXPECT_FALSE(road.Tool().isPauseByLookAd);
    road.tw.Step();
    EXPECT_EQ(road.Overlays(), 0);
}

TEST_P(AdRoadJava, ASilentJavaSideFailsTheRequestAfterTenSecondsWithATip) {
    SilenceJava();
    auto runs = road.Request();
    if (debug()) return ExpectDebugOutcome(*runs);
    road.tw.Advance(10.0f);
    EXPECT_EQ(runs->count(), 0);
    road.tw.Advance(0.3f);
    ASSERT_EQ(runs->count(), 1);
    EXPECT_FALSE(runs->values[0]);
    ASSERT_EQ(road.Overlays(), 1);
    engine::Transform* text = road.Tool().LoadingAdMessageManageObj->transform()->Find("MessageText");
    EXPECT_EQ(text->gameObject()->GetComponent<engine::Text>()->text(),
              "The video is not ready. Please try again later.");
    road.tw.Advance(1.1f);
    EXPECT_EQ(road.Overlays(), 0);
    EXPECT_EQ(road.lookAd, 0);
}

TEST_P(AdRoadJava, TheTimeOutAfterAnAnswerDoesNothing) {
    SilenceJava();
    auto runs = road.Request();
    if (debug()) return ExpectDebugOutcome(*runs);
    // The answer comes just before the ten seconds end; its step runs just after.
    road.tw.Advance(9.9f);
    road.Tool().CallbackAd("true");
    road.tw.Advance(0.5f);
    ASSERT_EQ(runs->count(), 1);
    EXPECT_TRUE(runs->values[0]);
    EXPECT_EQ(road.lookAd, 1);
    EXPECT_FALSE(road.tw.log().Contains("a second ad outcome"));
    road.tw.Step();
    EXPECT_EQ(road.Overlays(), 0);
}

TEST_P(AdRoadJava, TwoQuickTapsLeaveOneOverlayAndNoneAfterTheOutcome) {
    auto first = road.Request();
    auto second = road.Request();
    if (debug()) {
        EXPECT_EQ(road.Overlays(), 0);
        return;
    }
    road.tw.Step();
    EXPECT_EQ(road.Overlays(), 1);
    road.tw.Advance(17.0f);
    EXPECT_EQ(first->count(), 0);
    ASSERT_EQ(second->count(), 1);
    EXPECT_TRUE(second->values[0]);
    road.tw.Step();
    EXPECT_EQ(road.Overlays(), 0);
}

INSTANTIATE_TEST_SUITE_P(AdRoadJava, AdRoadJava, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "ADSwitch" : "ads"; });

// ---------------------------------------------------------------- interstitials and pacing

class FullScreenSwitch : public ::testing::TestWithParam<int> {};

TEST_P(FullScreenSwitch, TheFullScreenVideoShowsBehindTheOverlayAndCompletesTheGate) {
    AdRoad road{AdRoad::kOther};
    road.Config().插屏动画开关 = GetParam();
    road.tw.Advance(2.0f);  // the video loaded on the first frame
    ASSERT_TRUE(road.Tool().fullScreenVideoAd.valid());
    road.Data().interstitalPlayInterval = 50;
    road.Ui().isInterstitialComplete = false;
    SDKTool::showInterstitial();
    EXPECT_EQ(road.Overlays(), 1);
    road.tw.Advance(1.1f);
    EXPECT_EQ(road.Overlays(), 0);
    EXPECT_LE(road.Data().interstitalPlayInterval, 1);
    road.tw.Advance(16.0f);
    EXPECT_TRUE(road.Ui().isInterstitialComplete);
    EXPECT_TRUE(road.log().LastNamedEvent("adEvent"));
    // The next video is asked for at once.
    EXPECT_EQ(road.network().calls().Count("LoadFullScreenVideoAd"), 2);
}

TEST_P(FullScreenSwitch, AVideoThatCannotPlayStillCompletesTheGate) {
    AdRoad road{AdRoad::kOther};
    road.Config().插屏动画开关 = GetParam();
    road.tw.Advance(2.0f);
    road.network().ScriptShow({.end = platform::sdk::VideoShowEnd::VideoError, .playSeconds = 0.5});
    road.Ui().isInterstitialComplete = false;
    SDKTool::showInterstitial();
    road.tw.Advance(2.0f);
    EXPECT_TRUE(road.Ui().isInterstitialComplete);
    EXPECT_EQ(road.Overlays(), 0);
}

// The stale-video check may drop the loaded video while the loading animation runs (after a long
// sleep of the app it is old): the gate still opens, and nothing is shown on the dropped handle.
TEST_P(FullScreenSwitch, AVideoDroppedAsStaleDuringTheLoadingAnimationStillCompletesTheGate) {
    AdRoad road{AdRoad::kOther};
    road.Config().插屏动画开关 = GetParam();
    road.tw.Advance(2.0f);
    ASSERT_TRUE(road.Tool().fullScreenVideoAd.valid());
    road.Ui().isInterstitialComplete = false;
    SDKTool::showInterstitial();
    road.Tool().loadFullScreenTime -= SDKTool::kFullScreenMaxAgeSeconds;
    road.Tool().LoadFullScreenAdDetection();
    road.tw.Advance(1.1f);
    EXPECT_TRUE(road.Ui().isInterstitialComplete);
    EXPECT_EQ(road.Overlays(), 0);
    EXPECT_EQ(road.network().calls().Count("Show"), 0);
}

INSTANTIATE_TEST_SUITE_P(AdRoadJava, FullScreenSwitch, ::testing::Values(0, 1),
                         [](const auto& info) { return "switch" + std::to_string(info.param); });

TEST(AdRoadPacing, ARewardedAdCapsTheCounterAtTheIntervalLessTheCoolDown) {
    struct Case {
        int counter, expected;
    };
    for (Case c : {Case{100, 60}, Case{40, 40}}) {
        AdRoad road;
        road.Data().isLowerPlayer = 0;
        road.Config().高价值用户插屏广告播放间隔 = 120;
        road.Config().高价值插屏广告冷却时间 = 60;
        road.Data().ADSwitch = true;
        road.Data().interstitalPlayInterval = c.counter;
        road.Request();
        EXPECT_EQ(road.Data().interstitalPlayInterval, c.expected) << c.counter;
    }
}

TEST(AdRoadPacing, OnlyABackgroundForAnAdKeepsTheCounter) {
    AdRoad road{AdRoad::kOther};
    road.tw.Advance(5.0f);
    road.tw->SetApplicationPause(true);
    road.tw->SetApplicationPause(false);
    EXPECT_EQ(road.Data().interstitalPlayInterval, 0);
    road.tw.Advance(3.05f);
    EXPECT_EQ(road.Data().interstitalPlayInterval, 3);
}

TEST(AdRoadPacing, ThePlayCountRuleResetsBothCountsAtTheGroupsCount) {
    AdRoad road;
    GameManager& session = *GameManager::instance.get();
    road.Config().newUserPlayLimit = 2;
    road.Config().newUserPlayCount = 2;
    session.CurrentPlayTimes = 1;
    road.Tool().InterstitialAdClosedEvent();  // below the limit: only counted
    EXPECT_EQ(road.Tool().isShowInterstitialTimes, 1);
    session.CurrentPlayTimes = 3;
    road.Tool().InterstitialAdClosedEvent();
    EXPECT_EQ(road.Tool().isShowInterstitialTimes, 0);
    EXPECT_EQ(session.CurrentPlayTimes, 0);
}

}  // namespace
}  // namespace zandrove::testing
