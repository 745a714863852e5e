/*
 * Exercises loading and showing full-screen video ads through the network facade. A load answers
 * its listener only as time advances, with either an ad and a cached notice or an error code. To
 * play an ad, a test attaches an interaction listener to the one it received, shows it and
 * advances time again. The callback names are then compared in order, for normal playback as well
 * as scripted endings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/SimulatedDevice.h"
#include "platform/sdk/SimulatedVideoAdNetwork.h"
#include "testing/TestWorld.h"

using namespace platform::sdk;

namespace {

// Implements both listener interfaces, so load and show callbacks share one ordered list. The ad
// is kept from the load callback because the tests need it later to attach the interaction
// listener and show it. errorCode stays 0 unless a load fails.
struct Recorder : FullScreenVideoLoadListener, FullScreenVideoInteractionListener {
    std::vector<std::string> seen;
    FullScreenVideoAd ad;
    int errorCode = 0;
    void OnError(int code, const std::string&) override {
        errorCode = code;
        seen.push_back("error");
    }
    void OnFullScreenVideoAdLoad(FullScreenVideoAd loaded) override {
        ad = loaded;
        seen.push_back("loaded");
    }
    void OnFullScreenVideoCached() override { seen.push_back("cached"); }
    void OnAdShow() override { seen.push_back("show"); }
    void OnAdVideoBarClick() override { seen.push_back("barClick"); }
    void OnAdClose() override { seen.push_back("close"); }
    void OnVideoComplete() override { seen.push_back("complete"); }
    void OnSkippedVideo() override { seen.push_back("skipped"); }
    void OnVideoError() override { seen.push_back("videoError"); }
};

const AdSlot kSlot{"945123456", true, 1080, 1920, AdOrientation::Horizontal};

TEST(VideoAdNetwork, ALoadedVideoShowsOnceAndClosesAfterItsEnd) {
    engine::TestWorld t;
    auto recorder = std::make_shared<Recorder>();
    VideoAdNetwork::Current().CreateAdNative().LoadFullScreenVideoAd(kSlot, recorder);
    EXPECT_TRUE(recorder->seen.empty());
    t.Advance(2.0f);
    ASSERT_EQ(recorder->seen, (std::vector<std::string>{"loaded", "cached"}));
    ASSERT_TRUE(recorder->ad.valid());

    // Attached before Show, so that the listener is in place for the first callback of the
    // playback.
    recorder->ad.SetInteractionListener(recorder);
    recorder->ad.Show();
    t.Advance(20.0f);
    EXPECT_EQ(recorder->seen, (std::vector<std::string>{"loaded", "cached", "show", "complete", "close"}));

    engine::LogCapture log;
    // A loaded ad plays only once. Showing it again gives videoError and a log line instead of a
    // second playback.
    recorder->ad.Show();
    t.Step();
    EXPECT_EQ(recorder->seen.back(), "videoError");
    EXPECT_TRUE(log.Contains("shown already"));
    EXPECT_EQ(SimulatedVideoAdNetwork::Of(t.world()).calls().Last("LoadFullScreenVideoAd")->args,
              (std::vector<std::string>{"945123456", "true", "1080x1920", "horizontal"}));
}

TEST(VideoAdNetwork, LoadsWithoutAVideoAnswerAnError) {
    // Each row spoils one condition and leaves the others good, so its error code can be put down
    // to that one: no fill while online, offline with fill, or a code id containing a letter.
    struct Case {
        const char* name;
        std::string codeId;
        bool fill;
        const char* reachability;
        int code;
    };
    const Case cases[] = {
        {"no fill", "945123456", false, "ReachableViaLocalAreaNetwork", VideoAdErrorCode::kNoFill},
        {"offline", "945123456", true, "NotReachable", VideoAdErrorCode::kNetwork},
        {"bad code id", "9451x", true, "ReachableViaLocalAreaNetwork", VideoAdErrorCode::kInvalidCodeId},
    };
    for (const auto& c : cases) {
        engine::TestWorld t;
        auto& p = platform::SimulatedDevice::Of(t.world()).mutableProfile();
        p.videoAds.fill = c.fill;
        p.internetReachability = c.reachability;
        auto recorder = std::make_shared<Recorder>();
        AdSlot slot = kSlot;
        slot.codeId = c.codeId;
        VideoAdNetwork::Current().LoadFullScreenVideoAd(slot, recorder);
        t.Advance(2.0f);
        EXPECT_EQ(recorder->seen, (std::vector<std::string>{"error"})) << c.name;
        EXPECT_EQ(recorder->errorCode, c.code) << c.name;
    }
}

TEST(VideoAdNetwork, ScriptedShowsSkipOrFailToPlay) {
    engine::TestWorld t;
    auto& network = SimulatedVideoAdNetwork::Of(t.world());
    // Scripts are used up in the order they are added, one for each show: the first show is
    // clicked and skipped, the second fails to play.
    network.ScriptShow({.end = VideoShowEnd::Skipped, .click = true});
    network.ScriptShow({.end = VideoShowEnd::VideoError});
    std::vector<std::vector<std::string>> shows;
    for (int i = 0; i < 2; ++i) {
        auto recorder = std::make_shared<Recorder>();
        VideoAdNetwork::Current().LoadFullScreenVideoAd(kSlot, recorder);
        t.Advance(2.0f);
        // Drops the load callbacks, so that shows holds only what the playback itself produced.
        recorder->seen.clear();
        recorder->ad.SetInteractionListener(recorder);
        recorder->ad.Show();
        t.Advance(20.0f);
        shows.push_back(recorder->seen);
    }
    EXPECT_EQ(shows[0], (std::vector<std::string>{"show", "barClick", "skipped", "close"}));
    // A playback error ends the sequence, with neither "complete" nor "close" after it, whereas a
    // skipped video still closes.
    EXPECT_EQ(shows[1], (std::vector<std::string>{"show", "videoError"}));
}

}  // namespace
