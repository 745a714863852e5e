/*
 * Drives the simulated Java side through the calls a game makes: JavaClass for static methods and
 * fields, JavaObject for instances, both giving results that carry ok, value and error. The device
 * profile and the simulated bridge are looked up from the fixture's TestWorld, so a test changes
 * the profile and then sees the change in the answers. Some plugin calls answer later, as a
 * message to a game object found by name; Receiver records such messages with their frame number.
 * A test therefore creates the receiver under the right name, makes the call, and then steps the
 * world until the answer is due.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "platform/device/SimulatedDevice.h"
#include "platform/java/JavaClass.h"
#include "platform/java/JavaDeviceClasses.h"
#include "platform/java/SimulatedJava.h"
#include "platform/sdk/SimulatedLocalNotifications.h"
#include "testing/TestWorld.h"

using namespace platform::java;

namespace {

// Stands in for the scene objects the Java side answers to.
class Receiver : public engine::Behaviour {
    // The four methods that get messages by name are listed here. OnApplicationPause is an
    // override and needs no entry.
    ZANDROVE_METHODS(Receiver, ZMETHOD(Receiver, countryCode), ZMETHOD(Receiver, CallbackAd),
                     ZMETHOD(Receiver, IsOpenNotification), ZMETHOD(Receiver, PermissionsCallBack))
  public:
    std::vector<std::string> got;
    void Note(const std::string& what, const std::string& arg) {
        // An entry looks like "countryCode(DE)@5", the number being the frame of arrival. Tests
        // that don't care about the frame compare only the text before it.
        got.push_back(what + "(" + arg + ")@" + std::to_string(world().time().frameCount));
    }
    void countryCode(std::string code) { Note("countryCode", code); }
    void CallbackAd(std::string result) { Note("CallbackAd", result); }
    void IsOpenNotification(std::string on) { Note("IsOpenNotification", on); }
    void PermissionsCallBack(std::string on) { Note("PermissionsCallBack", on); }
    void OnApplicationPause(bool paused) override { Note("Pause", paused ? "true" : "false"); }
};

struct JavaFixture : ::testing::Test {
    // The world must stay the first member: the two references below are initialised from it, and
    // members are initialised in the order of their declaration.
    engine::TestWorld t;
    platform::DeviceProfile& profile = platform::SimulatedDevice::Of(t.world()).mutableProfile();
    SimulatedJava& java = SimulatedJava::Of(t.world());

    JavaObject Plugin() {
        // A failure here is recorded but doesn't end the test, because a helper that returns a
        // value cannot use ASSERT.
        auto instance = JavaClass(profile.java.pluginClass).CallStatic<JavaObject>("getInstance");
        EXPECT_TRUE(instance.ok) << instance.error;
        return instance.value;
    }
    Receiver* MakeReceiver(const std::string& name) {
        // The object's name is the address that messages from the Java side are sent to, so it has
        // to match exactly.
        return t->CreateGameObject(name)->AddComponent<Receiver>();
    }
};

TEST_F(JavaFixture, BuildAndDeviceFactsComeFromTheProfile) {
    profile.build.channel = "googleplay";
    profile.build.gm = true;
    EXPECT_EQ(JavaClass(kDeviceUtilsClass).CallStatic<std::string>("AppVersionName").value, "1.0.12");
    // The requested type is part of the lookup: this method returns a Java long, so it is asked
    // for as int64_t. Asking for int fails, as a later test shows.
    EXPECT_EQ(JavaClass(kDeviceUtilsClass).CallStatic<int64_t>("AppVersionCode").value, 12);
    EXPECT_EQ(JavaClass(kDeviceUtilsClass).CallStatic<std::string>("GetCountry").value, "US");
    EXPECT_EQ(JavaClass(kGameConfigClass).CallStatic<std::string>("ChannelName").value, "googleplay");
    EXPECT_EQ(JavaClass(kGameConfigClass).CallStatic<std::string>("TargetChannel").value, "aos_mv_gp");
    EXPECT_TRUE(JavaClass(kGameConfigClass).CallStatic<bool>("IsOpenGM").value);
    EXPECT_FALSE(JavaClass(kGameConfigClass).CallStatic<bool>("IsDebug").value);
    auto configTest = JavaClass(kGameConfigClass).CallStatic<bool>("ConfigTestIsOpen");
    // ok is checked as well, so that the false below is known to be the method's answer and not
    // the leftover of a failed call.
    EXPECT_TRUE(configTest.ok);
    EXPECT_FALSE(configTest.value);
    // Calls are recorded under class name, dot, method name, so the calls to other methods of the
    // same class don't add to this count.
    EXPECT_EQ(java.calls().Count("com.utils.DeviceUtils.AppVersionName"), 1);
}

TEST_F(JavaFixture, LookupsThatFailAreErrorResultsWithAnErrorLine) {
    // The calls run while the table below is being built, so the errors are announced before it.
    t.ExpectError("Java: java.lang.");
    struct Case {
        const char* name;
        JavaResult<std::string> result;
        const char* exception;
    };
    const Case cases[] = {
        {"missing class", JavaClass("com.utils.Nothing").CallStatic<std::string>("AppVersionName"),
         "ClassNotFoundException: com.utils.Nothing"},
        {"missing method", JavaClass(kDeviceUtilsClass).CallStatic<std::string>("GetLanguage"),
         "NoSuchMethodError"},
        {"missing field", JavaClass(kDeviceUtilsClass).GetStatic<std::string>("VERSION"), "NoSuchFieldError"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(c.result.ok) << c.name;
        EXPECT_NE(c.result.error.find(c.exception), std::string::npos) << c.name << ": " << c.result.error;
        EXPECT_TRUE(t.log().Contains(engine::LogLevel::Error, c.exception)) << c.name;
    }
    // The wrong result type or arguments are another signature, so no such method either.
    auto asInt = JavaClass(kDeviceUtilsClass).CallStatic<int>("AppVersionCode");
    EXPECT_FALSE(asInt.ok);
    EXPECT_NE(asInt.error.find("AppVersionCode() returning int"), std::string::npos) << asInt.error;
    // The method takes no arguments, so the extra 3 makes this a different signature.
    EXPECT_FALSE(JavaClass(kDeviceUtilsClass).CallStatic<std::string>("AppVersionName", 3).ok);
    // The event name is a string in the real call; an int in its place finds no method.
    EXPECT_FALSE(Plugin().CallStatic("TrackingSetEvent", 1).ok);
}

TEST_F(JavaFixture, HardwareObjectsAnswerAndAnUnreadableFrequencyThrows) {
    auto cpu = JavaObject::New(kCpuInfoClass);
    ASSERT_TRUE(cpu.ok) << cpu.error;
    EXPECT_EQ(cpu.value.Call<int>("getNumCores").value, 8);
    auto freq = cpu.value.Call<JavaObject>("getMaxCpuFreq");
    ASSERT_TRUE(freq.ok);
    // The frequency comes back as a Java String object, not as text, and takes a second call to be
    // read.
    EXPECT_EQ(freq.value.className(), "java.lang.String");
    EXPECT_EQ(freq.value.Call<std::string>("toCharArray").value, "1804800");
    EXPECT_EQ(cpu.value.Call<std::string>("getCpuName").value, "ARMv8 Processor rev 14 (v8l)");

    auto memory = JavaObject::New(kMemoryInfoClass);
    // 57344 MB is 60129542144 bytes, which doesn't fit in 32 bits; the LL suffix makes the product
    // 64-bit.
    EXPECT_EQ(memory.value.Call<int64_t>("getRomTotleMemSize").value, 57344LL * 1048576);
    EXPECT_EQ(memory.value.Call<int>("getSDKVersion").value, 30);

    // The game logs the failure itself and falls back; the bridge only warns.
    profile.hardware.cpuMaxFreq = "";
    // The cpu object was made before the profile changed, so this also shows that the profile is
    // read at the time of the call.
    auto failed = cpu.value.Call<JavaObject>("getMaxCpuFreq");
    EXPECT_FALSE(failed.ok);
    EXPECT_NE(failed.error.find("cpuinfo_max_freq"), std::string::npos);
    EXPECT_TRUE(t.log().Contains(engine::LogLevel::Warning, "getMaxCpuFreq threw"));
    EXPECT_TRUE(t.log().Errors().empty());

    // A default JavaObject refers to nothing. Calling it gives an error result like Java's own
    // null failure.
    auto nothing = JavaObject().Call<std::string>("toCharArray");
    EXPECT_FALSE(nothing.ok);
    EXPECT_NE(nothing.error.find("NullPointerException"), std::string::npos);
}

TEST_F(JavaFixture, TheCountryArrivesAsAMessageToTheNamedObjectAfterTheAnswerFrames) {
    profile.countryCode = "DE";
    profile.java.answerFrames = 3;
    Receiver* loading = MakeReceiver("LoadingManager");
    // The call is made in frame 1. With answerFrames at 3, frames 2, 3 and 4 pass in silence and
    // the message arrives in frame 5, as the recorded "@5" confirms.
    t.Step();  // frame 1
    EXPECT_TRUE(Plugin().CallStatic("GetCountry").ok);
    t.Step(3);
    EXPECT_TRUE(loading->got.empty());
    t.Step();
    EXPECT_EQ(loading->got, (std::vector<std::string>{"countryCode(DE)@5"}));
    EXPECT_EQ(java.messages().Last("LoadingManager.countryCode")->args, (std::vector<std::string>{"DE"}));
}

TEST_F(JavaFixture, AnswersOfTheNotificationsAndTheRewardedPathGoToTheSdkObject) {
    Receiver* sdk = MakeReceiver("SDKTool");
    // One answer frame means that one step passes in silence and the next delivers, hence the
    // Step(2) after each question.
    profile.java.answerFrames = 1;
    Plugin().CallStatic("isOpenNotification");
    t.Step(2);
    // The setting changes only after the first answer has arrived, so the two entries must differ.
    platform::sdk::SimulatedLocalNotifications::Of(t.world()).SetEnabled(false);
    Plugin().CallStatic("isOpenNotification");
    t.Step(2);
    ASSERT_EQ(sdk->got.size(), 2u);
    // 24 characters cover the name and its argument and leave out the frame number; "false" is one
    // longer, so the next line takes 25.
    EXPECT_EQ(sdk->got[0].substr(0, 24), "IsOpenNotification(true)");
    EXPECT_EQ(sdk->got[1].substr(0, 25), "IsOpenNotification(false)");

    // The video's activity sends the game to the background and brings it back just before the
    // answer; a video that cannot load pauses nothing.
    sdk->got.clear();
    Plugin().CallStatic("ShowRewardVideo");
    t.Step();
    ASSERT_EQ(sdk->got.size(), 1u);
    EXPECT_EQ(sdk->got[0].substr(0, 12), "Pause(true)@");
    // After 15 seconds the video is still running and only the pause is recorded. The further 0.6
    // seconds take it past its end, which adds the resume and then the answer, in that order.
    t.Advance(15.0f);
    EXPECT_EQ(sdk->got.size(), 1u);
    t.Advance(0.6f);
    ASSERT_EQ(sdk->got.size(), 3u);
    EXPECT_EQ(sdk->got[1].substr(0, 12), "Pause(false)");
    EXPECT_EQ(sdk->got[2].substr(0, 16), "CallbackAd(true)");

    sdk->got.clear();
    profile.ads.fill = false;
    Plugin().CallStatic("ShowGDTRewardVideo");
    t.Advance(1.1f);
    // A single entry proves that no pause or resume came with the failed video.
    ASSERT_EQ(sdk->got.size(), 1u);
    EXPECT_EQ(sdk->got[0].substr(0, 17), "CallbackAd(false)");

    profile.trackingPermission = "true";
    EXPECT_TRUE(java.AnswerTrackingPermission());
    t.Step(2);
    EXPECT_EQ(sdk->got.back().substr(0, 25), "PermissionsCallBack(true)");
}

TEST_F(JavaFixture, SaveTimeSchedulesTheStaminaNotificationAndRefusesABadDelay) {
    auto& notifications = platform::sdk::SimulatedLocalNotifications::Of(t.world());
    JavaObject plugin = Plugin();
    // The array holds the delay in seconds, the title and the text. Both calls schedule under the
    // same notification id, so the second replaces the first and one stays pending.
    EXPECT_TRUE(plugin.CallStatic("saveTime", std::vector<std::string>{"300", "Stamina", "Full"}).ok);
    EXPECT_TRUE(plugin.CallStatic("saveTime", std::vector<std::string>{"10000", "Stamina", "Full again"}).ok);
    ASSERT_EQ(notifications.pending().size(), 1u);
    const auto* scheduled = notifications.Find(GamePlugin::kStaminaNotificationId);
    ASSERT_NE(scheduled, nullptr);
    // No frame is stepped in this test, so the clock still shows the time at which the call was
    // made.
    EXPECT_EQ(scheduled->fireAt, t.clock().UnixSeconds() + 10000);
    EXPECT_EQ(scheduled->notification.text, "Full again");

    auto bad = plugin.CallStatic("saveTime", std::vector<std::string>{"soon", "Stamina", "Full"});
    EXPECT_FALSE(bad.ok);
    EXPECT_NE(bad.error.find("NumberFormatException"), std::string::npos);
    EXPECT_FALSE(plugin.CallStatic("saveTime", std::vector<std::string>{"300"}).ok);
    // Neither refused call, the one with a delay that is no number and the one with missing
    // entries, disturbed the notification already scheduled.
    EXPECT_EQ(notifications.pending().size(), 1u);
}

TEST_F(JavaFixture, ThePluginKeepsWhatTheGameHandsIt) {
    JavaObject plugin = Plugin();
    // The calls pass a literal, a std::string, a byte array and nothing at all, so each kind of
    // argument has to cross the bridge intact.
    plugin.CallStatic("TrackingSetEvent", "event_1");
    plugin.CallStatic("CopyTextToClipboard", std::string("support@example.com"));
    plugin.CallStatic("SaveImage", std::vector<uint8_t>{0x89, 'P', 'N', 'G'});
    plugin.CallStatic("openNotification");
    EXPECT_EQ(java.plugin().trackingEvents(), (std::vector<std::string>{"event_1"}));
    EXPECT_EQ(java.plugin().clipboard(), "support@example.com");
    ASSERT_EQ(java.plugin().savedImages().size(), 1u);
    EXPECT_EQ(java.plugin().savedImages()[0].size(), 4u);
    EXPECT_EQ(java.plugin().notificationSettingsOpened(), 1);
    const auto* call = java.calls().Last(profile.java.pluginClass + ".TrackingSetEvent");
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->args, (std::vector<std::string>{"event_1"}));
    // getInstance answers the same object every time.
    EXPECT_EQ(Plugin().ref().id, plugin.ref().id);
}

TEST_F(JavaFixture, TheStorePageOpensThroughAnIntentOnTheRunningActivity) {
    JavaClass intentClass("android.content.Intent");
    auto intent = JavaObject::New("android.content.Intent");
    ASSERT_TRUE(intent.ok);
    auto action = intentClass.GetStatic<std::string>("ACTION_VIEW");
    // The action is read from the class's static field, as on a device, and checked below by its
    // text, "android.intent.action.VIEW".
    intent.value.Call<JavaObject>("setAction", action.value);
    auto uri = JavaClass("android.net.Uri")
                   .CallStatic<JavaObject>("parse", "market://details?id=" + profile.build.packageName);
    intent.value.Call<JavaObject>("setData", uri.value);
    // Naming the Play Store's package directs the intent to that app, so no other app that handles
    // market links is offered.
    intent.value.Call<JavaObject>("setPackage", "com.android.vending");
    auto activity = JavaClass(kPlayerClass).GetStatic<JavaObject>("currentActivity");
    ASSERT_TRUE(activity.ok) << activity.error;
    // The intent itself is passed as an argument, so the activity must get at what the calls above
    // stored in it.
    EXPECT_TRUE(activity.value.Call("startActivity", intent.value).ok);
    ASSERT_EQ(java.system().startedIntents().size(), 1u);
    const auto& started = java.system().startedIntents()[0];
    EXPECT_EQ(started.action, "android.intent.action.VIEW");
    EXPECT_EQ(started.data, "market://details?id=com.morvane.zandrove");
    EXPECT_EQ(started.package, "com.android.vending");
}

TEST_F(JavaFixture, TestsScriptAnswersErrorsAndWholeMethods) {
    EXPECT_TRUE(java.Script(kDeviceUtilsClass, "AppVersionName", std::string("1.0.35")));
    EXPECT_EQ(JavaClass(kDeviceUtilsClass).CallStatic<std::string>("AppVersionName").value, "1.0.35");
    // An int answer for a long method is widened; a string for a long is refused.
    EXPECT_TRUE(java.Script(kDeviceUtilsClass, "AppVersionCode", 35));
    // The script gave an int, yet the caller still asks for the method's own type, int64_t.
    EXPECT_EQ(JavaClass(kDeviceUtilsClass).CallStatic<int64_t>("AppVersionCode").value, 35);
    t.ExpectError("Java script");
    EXPECT_FALSE(java.Script(kDeviceUtilsClass, "AppVersionCode", std::string("36")));

    java.ScriptError(kGameConfigClass, "ChannelName", "java.lang.RuntimeException: no config");
    auto channel = JavaClass(kGameConfigClass).CallStatic<std::string>("ChannelName");
    EXPECT_FALSE(channel.ok);
    // The scripted text reaches the caller unchanged, without a prefix.
    EXPECT_EQ(channel.error, "java.lang.RuntimeException: no config");
    java.ClearScript(kGameConfigClass, "ChannelName");
    // With the script cleared, the answer comes from the profile again.
    EXPECT_EQ(JavaClass(kGameConfigClass).CallStatic<std::string>("ChannelName").value, "morvane");

    // A class the app does not ship, known only to the test.
    java.Script("com.test.Extra", "answer", 42);
    // The script named no arguments, so the call may pass any and still gets 42.
    EXPECT_EQ(JavaClass("com.test.Extra").CallStatic<int>("answer", "any", 1).value, 42);

    // A whole method: here a silent Java side that never answers the country.
    Receiver* loading = MakeReceiver("LoadingManager");
    // The handler replaces the method: the call succeeds through JavaOk, but no message is ever
    // sent. The type must be Void to match a call that asks for no result.
    java.ScriptHandler(profile.java.pluginClass, "GetCountry", JavaType::Void,
                       [](JavaInstance*, const JavaArgs&) { return JavaOk(); });
    Plugin().CallStatic("GetCountry");
    t.Step(10);
    EXPECT_TRUE(loading->got.empty());
}

TEST(JavaObjectLifetime, AnObjectKeptFromAnEarlierWorldIsStale) {
    // Declared outside both worlds, so that it outlives the one it was made in. This is why the
    // test makes its own worlds instead of using the fixture.
    JavaObject kept;
    {
        engine::TestWorld first;
        kept = JavaObject::New(kCpuInfoClass).value;
        EXPECT_TRUE(kept.Call<int>("getNumCores").ok);
    }
    engine::TestWorld second;
    second.ExpectError("does not exist in this session");
    // Without this object the old id would be unknown here and the call would fail for that reason
    // alone. With it, the bridge has to tell the two sessions apart.
    JavaObject::New(kCpuInfoClass);  // the same id in the new bridge
    auto answer = kept.Call<int>("getNumCores");
    EXPECT_FALSE(answer.ok);
}

}  // namespace
