// The ad roads on the maker's channel, in the main scene the game builds: the mediation SDK's
// rewarded video from load to the caller's callback, and the interstitial with its gate.

#include <gmock/gmock.h>

#include "tests/game/scenes/AdRoadFixture.h"

namespace zandrove::testing {
namespace {

using platform::sdk::AdKind;
using platform::sdk::AdShowEnd;
using platform::sdk::AdShowScript;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives the game's rewarded video and interstitial through a simulated ad SDK in simulated time,
// and checks what the caller, the player state and the event log end up with. A typical test
// builds an AdRoad, scripts how the show will end, makes the request, advances the clock and then
// compares. Request returns a recorder of the callback's values and times, which stays empty while
// the request is pending. A script has to be set before the show it is meant for. The
// parameterised suites repeat the rewarded endings with the debug switch off and on, and the
// interstitial gate with both values of its config switch.
constexpr float kFrame = engine::TestWorld::kFrame;

TEST(AdRoadMaker, ARewardedVideoIsReadyAboutASecondAfterTheFirstFrame) {
    AdRoad road;
    EXPECT_TRUE(road.sdk().IsInitialized());
    EXPECT_EQ(road.sdk().appId(), "24617");
    bool raised = false;
    // `raised` is read only after one more Step, so an event that comes a frame after the video
    // turns ready still counts.
    road.Hub().ADEvent.AddListener(road.probe, [&](bool ready) { raised = ready; });
    ASSERT_TRUE(road.RunUntilRewardedReady());
    EXPECT_NEAR(road.Now(), 1.0f, 0.1f);
    EXPECT_TRUE(road.Morvane().isReady());
    road.tw.Step();
    EXPECT_TRUE(raised);
    road.Morvane().AdButtonExpose("复活", "复活弹窗", "复活", "复活", "1");
    EXPECT_EQ(*road.log().LastOperationsData("ad_monetization_show")->data.Find("error_code"), "0");
    // A ready video blocks further loads: the next ticks only note it.
    road.tw.Advance(2.1f);
    // The flag is true although the video loaded and the network is up: a load tick sets it when a
    // video is already waiting. It can't be read as a sign of being offline.
    EXPECT_TRUE(road.Morvane().isNetworkNotReachable);
    EXPECT_EQ(road.RewardedLoads(), 1);
}

TEST(AdRoadMaker, TheFirstInterstitialIsRequestedAtFifteenSeconds) {
    AdRoad road;
    // The two advances bracket the 15 s: nothing at 14.9 s, one request by 15.1 s. The margin of
    // 0.1 s on either side absorbs rounding to whole frames.
    road.tw.Advance(14.9f);
    EXPECT_THAT(road.SdkEvents("interstitial"), IsEmpty());
    road.tw.Advance(0.2f);
    EXPECT_THAT(road.SdkEvents("interstitial"), ElementsAre("ad_request"));
}

// ---------------------------------------------------------------- rewarded endings

struct Ending {
    const char* name;
    std::function<void(AdRoad&)> script;  // before the request
    int runs;                             // of the callback
    bool value;
    int lookAd;
    std::vector<std::string> steps;  // of the rewarded session
};

// The bool is the value given to ADSwitch. Five endings times two switch values make ten cases.
class RewardedEnding : public ::testing::TestWithParam<std::tuple<Ending, bool>> {};

TEST_P(RewardedEnding, CallsBackAtMostOnceWithItsValueAndRecords) {
    const auto& [ending, adSwitch] = GetParam();
    // The script goes in through the constructor because no_fill and offline must hold before the
    // first load, which is otherwise finished after about a second.
    AdRoad road(AdRoad::kMaker, ending.script);
    road.tw.Advance(1.2f);
    // Set between the load and the request, so the switch alone changes the result: with it on,
    // even no_fill and offline give one true callback.
    road.Data().ADSwitch = adSwitch;
    const int completedBefore = road.Data().AccuLookADCompletedTimes;
    auto runs = road.Request();
    // Long enough for a normal show, its close and the delayed callback. For the pending cases it
    // also shows that no late callback turns up.
    road.tw.Advance(20.0f);

    if (adSwitch) {
        // The debug switch: true at once, counted, and no ad at all.
        ASSERT_EQ(runs->count(), 1);
        EXPECT_TRUE(runs->values[0]);
        EXPECT_EQ(road.lookAd, 1);
        EXPECT_EQ(road.Data().AccuLookADCompletedTimes, completedBefore + 1);
        EXPECT_EQ(road.sdk().calls().Count("Show"), 0);
        EXPECT_THAT(road.RewardedSteps(), IsEmpty());
        EXPECT_EQ(road.AdCompleteEvents(), 0);
        return;
    }
    ASSERT_EQ(runs->count(), ending.runs);
    // A request that stays pending leaves `values` empty, so the first element may be read only
    // when a run is expected.
    if (ending.runs == 1) { EXPECT_EQ(runs->values[0], ending.value); }
    // One number serves three counters: a completed video adds 1 to lookAd, to the completed times
    // and to the ad-complete events, and the other endings add 0 to all three.
    EXPECT_EQ(road.lookAd, ending.lookAd);
    EXPECT_EQ(road.Data().AccuLookADCompletedTimes, completedBefore + ending.lookAd);
    EXPECT_EQ(road.AdCompleteEvents(), ending.lookAd);
    EXPECT_EQ(road.RewardedSteps(), ending.steps);
    EXPECT_EQ(road.Overlays(), 0);
}

// Only sets how a rewarded show will end; the show itself starts with the later request.
void Show(AdRoad& road, AdShowEnd end) { road.sdk().ScriptShow(AdKind::Rewarded, AdShowScript{.end = end}); }

// The get_reward step is recorded for skipped and failed videos too, so it marks that an outcome
// was handled and not that a reward was given. A video error has no ad_close step.
const Ending kEndings[] = {
    {"completed", [](AdRoad& r) { Show(r, AdShowEnd::Completed); }, 1, true, 1,
     {"ad_start", "ad_close", "get_reward"}},
    {"skipped", [](AdRoad& r) { Show(r, AdShowEnd::Skipped); }, 1, false, 0,
     {"ad_start", "ad_close", "get_reward"}},
    {"video_error", [](AdRoad& r) { Show(r, AdShowEnd::VideoError); }, 1, false, 0,
     {"ad_start", "get_reward"}},
    // Nothing ready: the request stays pending, with nothing on screen.
    {"no_fill", [](AdRoad& r) { r.phone().ads.fill = false; }, 0, false, 0, {}},
    {"offline", [](AdRoad& r) { r.phone().internetReachability = "NotReachable"; }, 0, false, 0, {}},
};

INSTANTIATE_TEST_SUITE_P(AdRoadMaker, RewardedEnding,
                         ::testing::Combine(::testing::ValuesIn(kEndings), ::testing::Bool()),
                         [](const auto& info) {
                             // Gives names such as completed and completed_ADSwitch. GoogleTest
                             // accepts only letters, digits and underscores here and needs the
                             // names to be unique, which a new ending's name must respect.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_ADSwitch" : "");
                         });

TEST(AdRoadMaker, AWatchedVideoCallsBackOneFrameAndFourTenthsAfterTheClose) {
    AdRoad road;
    ASSERT_TRUE(road.RunUntilRewardedReady());
    road.Morvane().AdButtonClick("复活", "复活弹窗", "复活", "复活", "1");
    auto runs = road.Request();
    // Stops on the frame in which the close reaches the SDK's callback list, so closedAt is at
    // most about a frame late.
    road.tw.RunUntil([&] { return road.sdk().callbacks().Contains("OnAdClose"); }, 20.0f);
    const float closedAt = road.Now();
    road.tw.RunUntil([&] { return runs->count() > 0; }, 2.0f);
    ASSERT_EQ(runs->count(), 1);
    // Each wait ends on a frame boundary, so the delay is a few frames over its exact value.
    EXPECT_NEAR(runs->times[0] - closedAt, kFrame + 0.4f, 3.0f * kFrame);
    const OperationsDataRecord* got = road.log().OperationsData("ad_monetization_show").back();
    EXPECT_EQ(*got->data.Find("get_reward"), "1");  // the click set a reward amount
    // The close loads the next video at once.
    EXPECT_EQ(road.RewardedLoads(), 2);
    road.tw.Advance(2.0f);
    EXPECT_TRUE(road.Morvane().isReadyValue);
}

// The later request takes the place of the pending one. The single outcome then goes to the second
// callback alone, and the video is counted once.
TEST(AdRoadMaker, OnlyTheSecondOfTwoRequestsBeforeAnOutcomeIsCalledBack) {
    AdRoad road;
    ASSERT_TRUE(road.RunUntilRewardedReady());
    auto first = road.Request("revive");
    auto second = road.Request("doubleCoins");
    road.tw.Advance(20.0f);
    EXPECT_EQ(first->count(), 0);
    ASSERT_EQ(second->count(), 1);
    EXPECT_TRUE(second->values[0]);
    EXPECT_EQ(road.lookAd, 1);
}

TEST(AdRoadMaker, ASecondOutcomeForOneRequestIsIgnored) {
    for (const char* second : {"true", "false"}) {
        AdRoad road;
        auto runs = road.Request();  // before a video is ready: pending; the test sends the outcomes
        // Both outcomes are sent in the same frame, before the first one's callback has had time
        // to run. The second must neither replace the value nor add a run.
        road.Tool().CallbackAd("true");
        road.Tool().CallbackAd(second);
        // One second is more than the frame and 0.4 s that pass between a close and its callback.
        road.tw.Advance(1.0f);
        ASSERT_EQ(runs->count(), 1) << second;
        EXPECT_TRUE(runs->values[0]);
        EXPECT_EQ(road.lookAd, 1) << second;
        EXPECT_TRUE(road.tw.log().Contains("a second ad outcome")) << second;
        // An outcome with no request pending does nothing at all.
        road.Tool().CallbackAd("true");
        road.tw.Advance(1.0f);
        EXPECT_EQ(road.lookAd, 1);
        EXPECT_EQ(road.Data().AccuLookADCompletedTimes, 1);
    }
}

TEST(AdRoadMaker, ARewardNoticeOfAnEarlierAdDoesNotRewardAVideoClosedWithoutOne) {
    AdRoad road;
    ASSERT_TRUE(road.RunUntilRewardedReady());
    auto watched = road.Request();
    road.tw.Advance(20.0f);
    ASSERT_EQ(watched->count(), 1);
    EXPECT_TRUE(watched->values[0]);

    ASSERT_TRUE(road.RunUntilRewardedReady());
    // The first video left a reward notice behind, and this skipped one sends none of its own. If
    // the old notice were kept across requests, the skipped video would call back true.
    road.sdk().ScriptShow(AdKind::Rewarded, AdShowScript{.end = AdShowEnd::Skipped, .rewardNoticeOnSkip = false});
    auto skipped = road.Request();
    road.tw.Advance(20.0f);
    ASSERT_EQ(skipped->count(), 1);
    EXPECT_FALSE(skipped->values[0]);
}

TEST(AdRoadMaker, TheAdsTimeIsGivenBackToTheSuitActivityOnlyWhenItsStartWasRecorded) {
    AdRoad road;
    road.phone().ads.playSeconds = 39.5f;  // with the 0.5-s close: 40 s in the ad
    road.Data().isSAEDCountdown = true;
    road.Data().SuiActivityEDate = 1767300000;
    ASSERT_TRUE(road.RunUntilRewardedReady());
    // Read just before the request with no step between, so that it matches the start the game
    // records to the second.
    const int64_t start = road.tw.clock().UnixSeconds();
    auto runs = road.Request();
    road.tw.RunUntil([&] { return runs->count() > 0; }, 45.0f);
    const int64_t moved = road.Data().SuiActivityEDate - 1767300000;
    // The end date moves by the clock seconds between request and callback. 40 s in the ad plus
    // the wait of about 0.4 s give 40 or 41 whole seconds, hence the tolerance of 1 on the next
    // line.
    EXPECT_EQ(moved, road.tw.clock().UnixSeconds() - start);
    EXPECT_NEAR(static_cast<double>(moved), 40.0, 1.0);
    EXPECT_EQ(platform::PlayerPrefs::GetInt("SuiActivityEDate", 0), road.Data().SuiActivityEDate);

    // The countdown switched on after the request: this ad recorded no start, nothing moves.
    road.Data().isSAEDCountdown = false;
    ASSERT_TRUE(road.RunUntilRewardedReady());
    const int before = road.Data().SuiActivityEDate;
    auto late = road.Request();
    // Switched on while the ad is pending: the outcome sees an active countdown but has no
    // recorded start to subtract, so the date must stay as it was.
    road.Data().isSAEDCountdown = true;
    road.tw.RunUntil([&] { return late->count() > 0; }, 45.0f);
    ASSERT_EQ(late->count(), 1);
    EXPECT_EQ(road.Data().SuiActivityEDate, before);
}

// ---------------------------------------------------------------- interstitials

class InterstitialSwitch : public ::testing::TestWithParam<int> {};

TEST_P(InterstitialSwitch, TheGateCompletesOnEveryEndingAndNoOverlayIsLeft) {
    for (AdShowEnd end : {AdShowEnd::Completed, AdShowEnd::VideoError}) {
        AdRoad road;
        road.Config().插屏动画开关 = GetParam();
        // The request goes out at 15 s, which leaves about 1.5 s for the load.
        road.tw.Advance(16.5f);  // the first interstitial has loaded
        ASSERT_TRUE(road.Morvane().isInterstitialReadyValue);
        road.sdk().ScriptShow(AdKind::Interstitial, AdShowScript{.end = end});
        // Cleared first, so that a true value later can come only from this show.
        road.Ui().isInterstitialComplete = false;
        SDKTool::showInterstitial();
        // Checked before a frame passes: with the switch at 1 the overlay is already up when the
        // call returns, and with 0 there is none.
        EXPECT_EQ(road.Overlays(), GetParam() == 1 ? 1 : 0);
        road.tw.RunUntil([&] { return road.Ui().isInterstitialComplete; }, 15.0f);
        EXPECT_TRUE(road.Ui().isInterstitialComplete);
        // The overlay may outlive the gate by one frame, so its removal is checked after this
        // step.
        road.tw.Step();
        EXPECT_EQ(road.Overlays(), 0);
        EXPECT_FALSE(road.Tool().LoadingAdMessageManageObj);
        if (end == AdShowEnd::Completed) {
            road.tw.Advance(0.5f);
            EXPECT_EQ(road.Data().interstitalShowTimes, 1);
            // Reading the stored value after the kill shows that the count had reached storage and
            // was not only held in memory.
            road.tw.Kill();
            EXPECT_EQ(platform::PlayerPrefs::GetInt("interstitalShowTimes", 0), 1);
        }
    }
}

// No frame is stepped after the call. With no ad there is no ending to complete the gate later, so
// showInterstitial has to do it before it returns, or the caller would wait for good.
TEST_P(InterstitialSwitch, WithNothingReadyTheGateCompletesAtOnce) {
    AdRoad road;
    road.Config().插屏动画开关 = GetParam();
    road.Ui().isInterstitialComplete = false;
    SDKTool::showInterstitial();
    EXPECT_TRUE(road.Ui().isInterstitialComplete);
    EXPECT_EQ(road.Overlays(), 0);
}

INSTANTIATE_TEST_SUITE_P(AdRoadMaker, InterstitialSwitch, ::testing::Values(0, 1),
                         [](const auto& info) { return "switch" + std::to_string(info.param); });

}  // namespace
}  // namespace zandrove::testing
