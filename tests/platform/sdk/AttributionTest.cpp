/*
 * Drives the attribution facade against its simulated backend. Each test builds its own TestWorld,
 * calls the SDK through Attribution::Current() and reads the effects from the simulated object,
 * the log or a callback. The first test walks through the start gate and the token check in one
 * sequence, so its later counts depend on the earlier calls. The second steps simulated time past
 * a configured answer delay.
 */
#include <gtest/gtest.h>

#include "platform/device/SimulatedDevice.h"
#include "platform/sdk/SimulatedAttribution.h"
#include "testing/TestWorld.h"

using namespace platform::sdk;

namespace {

const AttributionConfig kConfig{.appToken = "ab12cd34ef56",
                                .environment = AttributionEnvironment::Sandbox,
                                .logLevel = AttributionLogLevel::Verbose,
                                .eventBuffering = true,
                                .sendInBackground = true};

TEST(Attribution, EventsAreSentOnlyOnceStartedAndOnlyWithValidTokens) {
    engine::TestWorld t;
    auto& sdk = SimulatedAttribution::Of(t.world());
    EXPECT_FALSE(Attribution::Current().TrackEvent({"lv1abc"}));
    EXPECT_TRUE(sdk.sent().empty());

    t.ExpectError("Attribution SDK");
    EXPECT_FALSE(Attribution::Current().Start({.appToken = "SHORT"}));
    EXPECT_FALSE(sdk.IsStarted());
    EXPECT_TRUE(Attribution::Current().Start(kConfig));

    EXPECT_TRUE(Attribution::Current().TrackEvent({"lv1abc", "level_1_callback"}));
    EXPECT_TRUE(Attribution::Current().TrackEvent({"ad8day"}));
    EXPECT_FALSE(Attribution::Current().TrackEvent({"Bad-Token"}));
    ASSERT_EQ(sdk.sent().size(), 2u);
    EXPECT_EQ(sdk.sent()[0].event.callbackId, "level_1_callback");
    EXPECT_EQ(sdk.sent()[0].environment, AttributionEnvironment::Sandbox);
    EXPECT_EQ(sdk.SentCount("ad8day"), 1);
    // Counts calls, not sends: one before the start, two accepted and one with a malformed token
    // make 4, while sent() holds only 2.
    EXPECT_EQ(sdk.calls().Count("TrackEvent"), 4);
    EXPECT_TRUE(t.log().Contains("'Bad-Token' is not six"));
    // The token itself never reaches the log.
    for (const auto& line : t.log().Lines()) EXPECT_EQ(line.text.find("ab12cd34ef56"), std::string::npos);
}

TEST(Attribution, TheAdvertisingIdArrivesAtAFrameEndAfterTheAnswerTime) {
    engine::TestWorld t;
    platform::SimulatedDevice::Of(t.world()).mutableProfile().attribution.answerSeconds = 0.5f;
    std::string id;
    Attribution::Current().GetAdvertisingId([&](const std::string& answer) { id = answer; });
    EXPECT_TRUE(id.empty());
    t.Advance(0.4f);
    EXPECT_TRUE(id.empty());
    // 0.4 + 0.2 = 0.6 seconds is past the 0.5 second delay, so the callback has run by the end of
    // this advance.
    t.Advance(0.2f);
    EXPECT_EQ(id, "6f1c2d3e-4b5a-4c7d-8e9f-0a1b2c3d4e5f");
}

}  // namespace
