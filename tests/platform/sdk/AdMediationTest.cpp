/*
 * Drives a simulated ad SDK through its ad handles and checks which callbacks reach a listener, in
 * what order and when. The SDK and the device profile belong to a test world, and a test shapes
 * the outcome through that profile or through a script for a load or a show. Load and Show give no
 * result themselves; the answer arrives as a callback while the world advances, so a test acts,
 * advances and then compares the recorded names. The SDK's own records of calls and callbacks show
 * what the listener cannot.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/time/Time.h"
#include "platform/device/SimulatedDevice.h"
#include "platform/sdk/SimulatedAdMediation.h"
#include "testing/TestWorld.h"

using namespace platform::sdk;

namespace {

// Records every callback with the frame and the real time it came at.
struct RecordingListener : AdListener {
    engine::World* world;
    std::vector<std::string> seen;
    std::vector<double> times;
    AdError lastError;
    explicit RecordingListener(engine::World* w) : world(w) {}
    // Both lists grow together, so seen[i] happened at times[i]. Clear them together if the times
    // are to be used.
    void Note(const std::string& what) {
        seen.push_back(what);
        times.push_back(world->time().realtimeSinceStartup);
    }
    void OnAdError(AdObject&, const AdError& e) override {
        lastError = e;
        Note("error");
    }
    // Asks the ad from inside the callback, so "load(ready)" proves that it can already be shown
    // when the listener hears of it.
    void OnAdLoad(AdObject& ad) override { Note(ad.IsReady() ? "load(ready)" : "load"); }
    void OnAdShow(AdObject&) override { Note("show"); }
    void OnAdClick(AdObject&) override { Note("click"); }
    // This callback also comes when nothing was earned; the flag in the reward decides, not the
    // call itself.
    void OnAdReward(AdObject&, const AdReward& r) override { Note(r.rewarded ? "reward" : "noReward"); }
    void OnAdClose(AdObject&) override { Note("close"); }
    void OnVideoEnd(AdObject&) override { Note("videoEnd"); }
    void OnSkippedVideo(AdObject&) override { Note("skipped"); }
    void OnVideoError(AdObject&, const AdError& e) override {
        lastError = e;
        Note("videoError");
    }
};

struct AdFixture : ::testing::Test {
    // Declared first because the members below are built from this world; it is also destroyed
    // after them.
    engine::TestWorld t;
    SimulatedAdMediation& sdk = SimulatedAdMediation::Of(t.world());
    std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>(&t.world());
    platform::DeviceProfile& profile = platform::SimulatedDevice::Of(t.world()).mutableProfile();

    AdObject MakeAd(AdKind kind = AdKind::Rewarded) {
        sdk.Initialize("12345");
        AdObject ad = AdMediation::Current().CreateAd(
            kind, kind == AdKind::Rewarded ? "1000000000000001" : "2000000000000002");
        ad.SetListener(listener);
        return ad;
    }
    // Advances 0.1 s past the load time so that the answer has arrived, then clears the lists:
    // what a test sees afterwards comes from its own actions. lastError is not reset.
    AdObject ReadyAd(AdKind kind = AdKind::Rewarded) {
        AdObject ad = MakeAd(kind);
        ad.Load({{"age", "22"}});
        t.Advance(profile.ads.loadSeconds + 0.1f);
        listener->seen.clear();
        listener->times.clear();
        return ad;
    }
};

TEST_F(AdFixture, ARewardedVideoWatchedToTheEndShowsRewardsAndClosesInOrder) {
    AdObject ad = ReadyAd();
    ASSERT_TRUE(ad.IsReady());
    const double shownAt = t->time().realtimeSinceStartup;
    ad.Show();
    EXPECT_TRUE(listener->seen.empty()) << "callbacks come at a frame end, not inside Show";
    EXPECT_FALSE(ad.IsReady());
    t.Advance(20.0f);
    ASSERT_EQ(listener->seen, (std::vector<std::string>{"show", "videoEnd", "reward", "close"}));
    EXPECT_LT(listener->times[0] - shownAt, 0.05);
    EXPECT_NEAR(listener->times[1] - shownAt, profile.ads.playSeconds, 0.02);
    // Exact equality is meant: the reward comes in the same frame as the end of the video, while
    // the close follows after closeSeconds.
    EXPECT_EQ(listener->times[2], listener->times[1]);
    EXPECT_NEAR(listener->times[3] - listener->times[1], profile.ads.closeSeconds, 0.02);
    // Starts with OnAdLoad because ReadyAd clears the listener's lists, not the SDK's record.
    EXPECT_EQ(sdk.callbacks().Methods(),
              (std::vector<std::string>{"OnAdLoad", "OnAdShow", "OnVideoEnd", "OnAdReward", "OnAdClose"}));
    EXPECT_FALSE(ad.IsReady()) << "a shown ad must be loaded again";
}

TEST_F(AdFixture, ShowEndingsFollowTheScriptOrTheProfile) {
    struct Case {
        const char* name;
        AdKind kind;
        // Left empty, the profile decides how the show ends. A script wins over it: "skipped by
        // script" gives no reward although rewardEarned is true.
        std::optional<AdShowEnd> end;
        bool rewardEarned;
        bool click;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"skipped by profile", AdKind::Rewarded, {}, false, false, {"show", "skipped", "noReward", "close"}},
        {"skipped by script",
         AdKind::Rewarded,
         AdShowEnd::Skipped,
         true,
         false,
         {"show", "skipped", "noReward", "close"}},
        {"clicked", AdKind::Rewarded, {}, true, true, {"show", "click", "videoEnd", "reward", "close"}},
        {"playback error", AdKind::Rewarded, AdShowEnd::VideoError, true, false, {"show", "videoError"}},
        {"interstitial", AdKind::Interstitial, {}, true, false, {"show", "videoEnd", "close"}},
        {"interstitial skipped",
         AdKind::Interstitial,
         AdShowEnd::Skipped,
         true,
         false,
         {"show", "skipped", "close"}},
    };
    for (const auto& c : cases) {
        profile.ads.rewardEarned = c.rewardEarned;
        profile.ads.click = c.click;
        AdObject ad = ReadyAd(c.kind);
        // A script is used up by one show. The "clicked" case follows a scripted skip of the same
        // kind, sets no script and plays to its end.
        if (c.end) sdk.ScriptShow(c.kind, AdShowScript{.end = c.end});
        ad.Show();
        t.Advance(20.0f);
        EXPECT_EQ(listener->seen, c.expected) << c.name;
        EXPECT_FALSE(ad.IsReady()) << c.name;
    }
    // After a playback error the ad loads again.
    AdObject again = ReadyAd();
    EXPECT_TRUE(again.IsReady());
}

TEST_F(AdFixture, FailedLoadsAnswerWithTheirErrorCodes) {
    struct Case {
        const char* name;
        bool initialise;
        bool fill;
        const char* reachability;
        int code;
    };
    const Case cases[] = {
        {"no fill", true, false, "ReachableViaLocalAreaNetwork", AdErrorCode::kNoFill},
        {"offline", true, true, "NotReachable", AdErrorCode::kNetwork},
        {"not initialised", false, true, "ReachableViaLocalAreaNetwork", AdErrorCode::kNotInitialized},
    };
    for (const auto& c : cases) {
        // A world of its own keeps an Initialize from one case out of the case that must run
        // without it.
        engine::TestWorld world;
        auto& s = SimulatedAdMediation::Of(world.world());
        auto& p = platform::SimulatedDevice::Of(world.world()).mutableProfile();
        p.ads.fill = c.fill;
        p.internetReachability = c.reachability;
        auto l = std::make_shared<RecordingListener>(&world.world());
        if (c.initialise) s.Initialize("12345");
        // Creating an ad works before Initialize as well; the missing step is reported by Load, as
        // an error callback.
        AdObject ad = s.CreateAd(AdKind::Rewarded, "1");
        ad.SetListener(l);
        ad.Load();
        world.Advance(2.0f);
        EXPECT_EQ(l->seen, (std::vector<std::string>{"error"})) << c.name;
        EXPECT_EQ(l->lastError.code, c.code) << c.name;
        EXPECT_FALSE(ad.IsReady()) << c.name;
    }
}

TEST_F(AdFixture, LatencyIsCountedInRealTimeEvenWhileTheGameIsStopped) {
    AdObject ad = MakeAd();
    // Replaces the load time of the profile by 3 s. With the game time stopped, 2.9 s must bring
    // nothing and 3.1 s in all the answer.
    sdk.ScriptLoad(AdKind::Rewarded, AdLoadScript{.seconds = 3.0});
    engine::Time::setTimeScale(0.0f);
    ad.Load();
    t.Advance(2.9f);
    EXPECT_TRUE(listener->seen.empty());
    EXPECT_FALSE(ad.IsReady());
    t.Advance(0.2f);
    EXPECT_EQ(listener->seen, (std::vector<std::string>{"load(ready)"}));
}

TEST_F(AdFixture, LoadsWhileLoadingOrReadyAreNotAnsweredAndAShowWithNothingReadyFails) {
    AdObject ad = MakeAd();
    // Fails through the video error callback, not the load error one, and needs a frame to arrive.
    ad.Show();
    t.Step();
    EXPECT_EQ(listener->seen, (std::vector<std::string>{"videoError"}));
    EXPECT_EQ(listener->lastError.code, AdErrorCode::kNotReady);
    listener->seen.clear();
    // Three calls, one answer: the second comes while the first is still loading, the third when
    // the ad is ready. The SDK still records all 3.
    ad.Load();
    ad.Load();
    t.Advance(2.0f);
    ad.Load();
    t.Advance(2.0f);
    EXPECT_EQ(listener->seen, (std::vector<std::string>{"load(ready)"}));
    EXPECT_EQ(sdk.calls().Count("Load"), 3);
}

TEST_F(AdFixture, CallbacksGoToTheListenerSetAtTheTimeTheyArrive) {
    AdObject ad = ReadyAd();
    ad.Show();
    // Long enough for "show" to arrive and too short for the video to end, so the listener changes
    // in the middle of one show.
    t.Advance(1.0f);
    auto second = std::make_shared<RecordingListener>(&t.world());
    ad.SetListener(second);
    t.Advance(20.0f);
    EXPECT_EQ(listener->seen, (std::vector<std::string>{"show"}));
    EXPECT_EQ(second->seen, (std::vector<std::string>{"videoEnd", "reward", "close"}));
}

class PauseProbe : public engine::Behaviour {
  public:
    // Set by the test right after the component is added; it must point to a live list before a
    // pause message comes.
    std::vector<bool>* log = nullptr;
    void OnApplicationPause(bool paused) override { log->push_back(paused); }
};

TEST_F(AdFixture, AnAdMayTakeTheAppToTheBackgroundWhileItShows) {
    profile.ads.pauseAppWhileShowing = true;
    std::vector<bool> pauses;
    t->CreateGameObject("probe")->AddComponent<PauseProbe>()->log = &pauses;
    AdObject ad = ReadyAd();
    ad.Show();
    // One frame is enough for the pause. The later advance must add a single resume, with no
    // repeated pause in between.
    t.Step();
    EXPECT_EQ(pauses, (std::vector<bool>{true}));
    t.Advance(20.0f);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
}

TEST_F(AdFixture, ConsentAndTheCallsAreRecorded) {
    AdObject ad = MakeAd();
    AdMediation::Current().SetGdprConsent(GdprConsent::Personalized);
    AdMediation::Current().SetAgeRestrictedUser(false);
    ad.Load({{"age", "22"}, {"sex", "lady"}});
    EXPECT_EQ(sdk.gdprConsent(), GdprConsent::Personalized);
    EXPECT_EQ(sdk.appId(), "12345");
    // Arguments are recorded as text, so the enum appears as its number. For Load the ad id comes
    // first, followed by the extras as key=value.
    EXPECT_EQ(sdk.calls().Last("SetGdprConsent")->args, (std::vector<std::string>{"1"}));
    EXPECT_EQ(sdk.calls().Last("Load")->args,
              (std::vector<std::string>{"1000000000000001", "age=22", "sex=lady"}));
}

// Uses no fixture, because the test itself has to end one world and start another while the handle
// lives on.
TEST(AdObjectLifetime, AHandleFromAnEarlierWorldDoesNothing) {
    AdObject kept;
    {
        engine::TestWorld first;
        AdMediation::Current().Initialize("12345");
        kept = AdMediation::Current().CreateAd(AdKind::Rewarded, "1");
    }
    engine::TestWorld second;
    engine::LogCapture log;
    AdMediation::Current().Initialize("12345");
    // With the same id present in the new SDK, a lookup by id alone would find this ad. The old
    // handle has to be refused because of its session, and its Load must not appear among the new
    // SDK's calls.
    AdMediation::Current().CreateAd(AdKind::Rewarded, "1");  // the same id in the new SDK
    kept.Load();
    EXPECT_FALSE(kept.IsReady());
    EXPECT_TRUE(log.Contains("another session"));
    EXPECT_EQ(SimulatedAdMediation::Of(second.world()).calls().Count("Load"), 0);
}

}  // namespace
