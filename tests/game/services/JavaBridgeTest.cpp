/*
 * Follows calls from the game's services to the Java side and back, and checks what is returned,
 * what is cached and what happens when a call throws. A test changes the phone's profile or
 * scripts the answer of one method, calls the static functions of CxInterface, AndroidSDK or
 * HWInfo, and then looks at the calls recorded by the simulated bridge. Channel names are fixed
 * for the run by the first answer that is not empty, so the order of scripting, reading and
 * counting matters. The country request is different: its answer arrives later as a message.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/services/AndroidSDK.h"
#include "game/services/CxInterface.h"
#include "game/services/HWInfo.h"
#include "platform/device/SimulatedDevice.h"
#include "platform/java/JavaDeviceClasses.h"
#include "platform/java/SimulatedJava.h"
#include "testing/TestWorld.h"

namespace zandrove {
namespace {

using platform::java::JavaAnswer;
using platform::java::JavaCall;

// Each test has its own world and with it its own phone, call records and cached answers. The
// counting helpers look calls up under "class.method", the form in which the bridge records them.
class JavaBridgeTest : public ::testing::Test {
  protected:
    platform::DeviceProfile& phone() { return platform::SimulatedDevice::Of(tw.world()).mutableProfile(); }
    platform::java::SimulatedJava& java() { return platform::java::SimulatedJava::Of(tw.world()); }
    int Calls(const std::string& className, const std::string& method) {
        return java().calls().Count(className + "." + method);
    }
    int ConfigCalls(const std::string& method) { return Calls(CxInterface::kGameConfigClass, method); }
    // The plugin's class name is part of the phone's profile, so it is read from there and not
    // fixed in the test.
    int PluginCalls(const std::string& method) { return Calls(phone().java.pluginClass, method); }

    engine::TestWorld tw;
};

// A build of the app whose Java side has none of the classes the game asks for.
class NoJavaClasses : public platform::java::JavaBridge {
  public:
    // Hands the Java exception back as an answer, not as a C++ exception, so the callers meet it
    // on their normal failure path. The error line it logs first is the one the test declares with
    // ExpectError.
    JavaAnswer Invoke(const JavaCall& call) override {
        engine::Debug::LogError("Java: java.lang.ClassNotFoundException: " + std::string(call.className));
        return platform::java::JavaThrow("java.lang.ClassNotFoundException: " + std::string(call.className));
    }
};

TEST_F(JavaBridgeTest, CxInterfaceAnswersTheBuildAndDeviceFactsOfThePhone) {
    // The channel values below differ from the built-in phone's "morvane" and "aos_mv_gp", so an
    // answer that ignored the profile would not pass.
    phone().build.versionName = "1.2.3";
    phone().build.versionCode = 10203;
    phone().countryCode = "DE";
    phone().build.channel = "googleplay";
    phone().build.targetChannel = "aos_gp";
    phone().build.configTest = true;
    phone().build.gm = true;
    phone().build.debug = true;

    EXPECT_EQ(CxInterface::AppVersionName(), "1.2.3");
    EXPECT_EQ(CxInterface::AppVersionCode(), 10203);
    EXPECT_EQ(CxInterface::GetCountry(), "DE");
    EXPECT_EQ(CxInterface::ChannelName(), "googleplay");
    EXPECT_EQ(CxInterface::TargetChannel(), "aos_gp");
    EXPECT_TRUE(CxInterface::ConfigTestIsOpen());
    EXPECT_TRUE(CxInterface::IsOpenGM());
    EXPECT_TRUE(CxInterface::IsDebug());
}

TEST_F(JavaBridgeTest, TheVersionIsAskedOnEveryReadTheChannelsOnce) {
    for (int i = 0; i < 3; ++i) {
        CxInterface::AppVersionName();
        CxInterface::AppVersionCode();
        CxInterface::ChannelName();
        CxInterface::TargetChannel();
        CxInterface::IsOpenGM();
    }
    EXPECT_EQ(Calls(CxInterface::kDeviceUtilsClass, "AppVersionName"), 3);
    EXPECT_EQ(Calls(CxInterface::kDeviceUtilsClass, "AppVersionCode"), 3);
    EXPECT_EQ(ConfigCalls("IsOpenGM"), 3);
    EXPECT_EQ(ConfigCalls("ChannelName"), 1);
    EXPECT_EQ(ConfigCalls("TargetChannel"), 1);

    // Fixed at the first answer for the run, whatever Java says later.
    phone().build.channel = "other";
    phone().build.targetChannel = "other";
    // This is the built-in phone's channel, read in the loop above before the profile changed.
    EXPECT_EQ(CxInterface::ChannelName(), "morvane");
    EXPECT_EQ(CxInterface::TargetChannel(), "aos_mv_gp");
}

TEST_F(JavaBridgeTest, AnEmptyChannelIsNotCachedSoTheNextReadAsksAgain) {
    struct Case {
        const char* method;
        std::string (*read)();
    };
    const Case cases[] = {{"ChannelName", &CxInterface::ChannelName},
                          {"TargetChannel", &CxInterface::TargetChannel}};
    for (const Case& c : cases) {
        java().Script(CxInterface::kGameConfigClass, c.method, std::string());
        EXPECT_EQ(c.read(), "") << c.method;
        EXPECT_EQ(c.read(), "") << c.method;
        // An empty answer counts as not known yet, so two reads make two calls. The next answer,
        // "late", is the third call and is kept, so "later" is never fetched and the count stays
        // at 3.
        EXPECT_EQ(ConfigCalls(c.method), 2) << c.method;

        java().Script(CxInterface::kGameConfigClass, c.method, std::string("late"));
        EXPECT_EQ(c.read(), "late") << c.method;
        java().Script(CxInterface::kGameConfigClass, c.method, std::string("later"));
        EXPECT_EQ(c.read(), "late") << c.method;
        EXPECT_EQ(ConfigCalls(c.method), 3) << c.method;
    }
}

TEST_F(JavaBridgeTest, TheTargetChannelSetterWinsOverJava) {
    CxInterface::SetTargetChannel("aos_test");
    EXPECT_EQ(CxInterface::TargetChannel(), "aos_test");
    EXPECT_EQ(ConfigCalls("TargetChannel"), 0);

    // Also after Java's answer was cached (the GM panel's channel change).
    CxInterface::SetTargetChannel("");
    EXPECT_EQ(CxInterface::TargetChannel(), "aos_mv_gp");
    CxInterface::SetTargetChannel("aos_gm");
    EXPECT_EQ(CxInterface::TargetChannel(), "aos_gm");
    EXPECT_EQ(ConfigCalls("TargetChannel"), 1);
}

TEST_F(JavaBridgeTest, VersionOverridesReplaceJavasAnswer) {
    CxInterface::_versionName = "9.9.9";
    // Since 0 is accepted, whether an override is set has to be held apart from its value; testing
    // for a nonzero number would send this read to Java.
    CxInterface::_versinCode = 0;  // zero is an override too
    EXPECT_EQ(CxInterface::AppVersionName(), "9.9.9");
    EXPECT_EQ(CxInterface::AppVersionCode(), 0);
    EXPECT_EQ(Calls(CxInterface::kDeviceUtilsClass, "AppVersionName"), 0);
    EXPECT_EQ(Calls(CxInterface::kDeviceUtilsClass, "AppVersionCode"), 0);
}

TEST_F(JavaBridgeTest, WithoutTheJavaClassesEveryReadGivesASafeDefaultAndALogLine) {
    // Replaces this world's bridge and hands over ownership of the new one. The test therefore
    // checks returned values and log lines and makes no use of java().
    platform::java::JavaBridge::Install(tw.world(), std::make_unique<NoJavaClasses>());
    tw.ExpectError("ClassNotFoundException");

    EXPECT_EQ(CxInterface::AppVersionName(), "");
    EXPECT_EQ(CxInterface::AppVersionCode(), 0);
    EXPECT_EQ(CxInterface::GetCountry(), "");
    EXPECT_EQ(CxInterface::ChannelName(), "");
    EXPECT_EQ(CxInterface::TargetChannel(), "");
    EXPECT_FALSE(CxInterface::ConfigTestIsOpen());
    EXPECT_FALSE(CxInterface::IsOpenGM());
    EXPECT_FALSE(CxInterface::IsDebug());
    // Besides the bridge's error, each reader logs a warning with its own name, so the log tells
    // which read fell back to its default.
    for (const char* read : {"AppVersionName", "AppVersionCode", "GetCountry", "ChannelName", "TargetChannel",
                             "ConfigTestIsOpen", "IsOpenGM", "IsDebug"})
        EXPECT_TRUE(
            tw.log().Contains(engine::LogLevel::Warning, std::string("CxInterface ") + read + " failed"))
            << read;

    // The plugin and the hardware classes are missing too: nothing is sent, the tier still has a
    // processor frequency.
    AndroidSDK::TrackingSetEvent("event_1");
    AndroidSDK::rewardVideo("revive");
    EXPECT_TRUE(tw.log().Contains("TrackingSetEvent not sent"));
    // Which of the two video methods is tried depends on a random draw, so either message is
    // accepted.
    EXPECT_TRUE(tw.log().Contains("ShowGDTRewardVideo not sent") ||
                tw.log().Contains("ShowRewardVideo not sent"));
    EXPECT_EQ(HWInfo::getCpuMaxFre(), HWInfo::kFallbackMaxFre);
    EXPECT_EQ(HWInfo::getCpuName(), "");
}

TEST_F(JavaBridgeTest, AJavaExceptionInARead) {
    // Scripts a failure for one method while the class itself exists. The reader gives false, and
    // the Java message has to reach the log.
    java().ScriptError(CxInterface::kGameConfigClass, "IsOpenGM", "java.lang.RuntimeException: not ready");
    EXPECT_FALSE(CxInterface::IsOpenGM());
    EXPECT_TRUE(tw.log().Contains(engine::LogLevel::Warning, "CxInterface IsOpenGM failed"));
    EXPECT_TRUE(tw.log().Contains("not ready"));
}

TEST_F(JavaBridgeTest, TheRewardedVideoMethodFollowsTheChannelAndTheDraw) {
    struct Case {
        const char* channel;
        float share;
    };
    const Case cases[] = {{"morvane", 0.5f}, {"morvane", 1.0f}, {"morvane", 0.0f},
                          {"morvane", 0.3f}, {"广点通", 0.5f},  {"广点通", 1.0f}};
    constexpr int kDraws = 200;
    for (const Case& c : cases) {
        // A channel is cached at its first read, so each row needs a world of its own for its
        // channel to take effect.
        engine::TestWorld run;
        auto& java = platform::java::SimulatedJava::Of(run.world());
        platform::SimulatedDevice::Of(run.world()).mutableProfile().build.channel = c.channel;
        AndroidSDK::showNowChannel = c.share;

        // The draws the requests will make, in order, and the one after them.
        engine::Random::InitState(99);
        std::vector<float> draws;
        for (int i = 0; i <= kDraws; ++i) draws.push_back(engine::Random::Range(0.0f, 1.0f));
        // Seeding again with the same number makes the requests below receive exactly the draws
        // just listed. The list holds 201 values: 200 for the requests and one to show where the
        // generator stands afterwards.
        engine::Random::InitState(99);

        int first = 0;
        for (int i = 0; i < kDraws; ++i) {
            AndroidSDK::rewardVideo("revive");
            ASSERT_FALSE(java.calls().records().empty());
            bool firstPath = java.calls().records().back().method.ends_with(".ShowRewardVideo");
            // A draw equal to the share still takes the first path. The channel in kGdtChannel
            // never takes it, whatever the share is.
            bool expected = std::string(c.channel) != AndroidSDK::kGdtChannel && draws[i] <= c.share;
            EXPECT_EQ(firstPath, expected) << c.channel << " share " << c.share << " draw " << draws[i];
            first += firstPath;
        }
        // One draw per request, on every channel.
        EXPECT_EQ(engine::Random::Range(0.0f, 1.0f), draws[kDraws]) << c.channel;

        // The extreme shares must give none or all of the requests. For the others the tolerance
        // is 200 x 0.12 = 24, so a share of 0.3 may give 36 to 84 first-path calls.
        if (std::string(c.channel) == AndroidSDK::kGdtChannel || c.share == 0.0f)
            EXPECT_EQ(first, 0) << c.channel << " share " << c.share;
        else if (c.share == 1.0f)
            EXPECT_EQ(first, kDraws);
        else
            EXPECT_NEAR(first, kDraws * c.share, kDraws * 0.12) << "share " << c.share;
    }
}

TEST_F(JavaBridgeTest, PluginCallsGoThroughTheOneInstance) {
    AndroidSDK::TrackingSetEvent("event_1");
    AndroidSDK::TrackingSetEvent("event_5");
    AndroidSDK::CopyTextToClipboard("support@example.com");
    AndroidSDK::SaveImage({0x89, 'P', 'N', 'G'});
    AndroidSDK::saveTime(900, "Stamina", "Your stamina is full");
    AndroidSDK::registerPush();

    // Six plugin calls fetch the instance once, so it is kept after the first. Fetching it for
    // each call would give 6.
    EXPECT_EQ(PluginCalls("getInstance"), 1);
    EXPECT_EQ(java().plugin().trackingEvents(), (std::vector<std::string>{"event_1", "event_5"}));
    EXPECT_EQ(java().plugin().clipboard(), "support@example.com");
    ASSERT_EQ(java().plugin().savedImages().size(), 1u);
    EXPECT_EQ(java().plugin().savedImages()[0].size(), 4u);
    EXPECT_EQ(java().plugin().pushRegistrations(), 1);
    const platform::CallRecord* saveTime = java().calls().Last(phone().java.pluginClass + ".saveTime");
    ASSERT_NE(saveTime, nullptr);
    ASSERT_EQ(saveTime->args.size(), 1u);
    // The three values travel as one array argument, which is why a single recorded argument holds
    // them all.
    EXPECT_EQ(saveTime->args[0], "[900, Stamina, Your stamina is full]");
}

TEST_F(JavaBridgeTest, TheCountryAnswerComesBackAsAMessage) {
    phone().countryCode = "FR";
    // This call just starts the request and returns nothing to read; the country has to be picked
    // up from the message list.
    AndroidSDK::getCountry();
    EXPECT_EQ(PluginCalls("GetCountry"), 1);
    EXPECT_FALSE(java().messages().Contains("LoadingManager.countryCode"));  // never inside the call
    tw.ExpectError("LoadingManager");  // no loading scene in this test to receive it
    // Messages are delivered while the world steps, so the answer is looked for after this line
    // and must be absent before it.
    tw.Step(5);
    const platform::CallRecord* answer = java().messages().Last("LoadingManager.countryCode");
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->args, (std::vector<std::string>{"FR"}));
}

}  // namespace
}  // namespace zandrove
