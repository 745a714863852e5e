/*
 * Checks that the engine's static Application and Screen getters answer from the device profile of
 * the world they run in. The profile reaches them in three ways: through TestWorldOptions before
 * the world is built, through mutableProfile() on the running SimulatedDevice, and through
 * Device::Install, which puts another device in place. The getters take no world argument, so when
 * two worlds are alive the one made last answers.
 */
#include <gtest/gtest.h>

#include "engine/render/Application.h"
#include "engine/render/Screen.h"
#include "platform/device/Device.h"
#include "platform/device/SimulatedDevice.h"
#include "testing/TestWorld.h"

// The phone is one truth: what a device profile says is what the engine's Application and Screen
// report to the game.
namespace {

using engine::Application;
using engine::NetworkReachability;
using engine::RuntimePlatform;
using engine::Screen;
using platform::DeviceProfile;

TEST(DeviceAndEngine, EveryPhoneOfTheTableReachesTheEnginesApplicationAndScreen) {
    // The first fields are in the spelling of the profile, the last two in the enums of the
    // engine. The names need not match: "Editor" must come out as LinuxEditor.
    struct Case {
        const char* platform;
        const char* network;
        int width, height;
        float notch;  // pixels left out on top
        RuntimePlatform expectedPlatform;
        NetworkReachability expectedNetwork;
    };
    const Case cases[] = {
        {"Android", "ReachableViaLocalAreaNetwork", 1080, 2340, 90, RuntimePlatform::Android,
         NetworkReachability::ReachableViaLocalAreaNetwork},
        {"Android", "NotReachable", 720, 1600, 0, RuntimePlatform::Android, NetworkReachability::NotReachable},
        {"IPhonePlayer", "ReachableViaCarrierDataNetwork", 1170, 2532, 141, RuntimePlatform::IPhonePlayer,
         NetworkReachability::ReachableViaCarrierDataNetwork},
        {"IPhonePlayer", "NotReachable", 750, 1334, 0, RuntimePlatform::IPhonePlayer,
         NetworkReachability::NotReachable},
        {"Editor", "ReachableViaLocalAreaNetwork", 1080, 1920, 0, RuntimePlatform::LinuxEditor,
         NetworkReachability::ReachableViaLocalAreaNetwork},
    };
    for (const Case& c : cases) {
        engine::TestWorldOptions options;
        DeviceProfile& p = options.device;
        p.platform = c.platform;
        p.internetReachability = c.network;
        p.screen.width = c.width;
        p.screen.height = c.height;
        // The origin stays at 0 and only the height shrinks, so y counts from the bottom edge and
        // the cut is at the top. For the 1170 x 2532 phone the height is 2532 - 141 = 2391.
        p.screen.safeArea = {0, 0, float(c.width), float(c.height) - c.notch};
        p.build.packageName = "com.example.phone";
        // p refers into options, so the profile must be filled in before this line hands it to the
        // world.
        engine::TestWorld tw(options);
        const std::string what = std::string(c.platform) + " " + c.network;

        EXPECT_EQ(Application::platform(), c.expectedPlatform) << what;
        EXPECT_EQ(Application::isEditor(), c.expectedPlatform == RuntimePlatform::LinuxEditor) << what;
        EXPECT_EQ(Application::isMobilePlatform(), c.expectedPlatform != RuntimePlatform::LinuxEditor) << what;
        EXPECT_EQ(Application::internetReachability(), c.expectedNetwork) << what;
        EXPECT_EQ(Application::identifier(), "com.example.phone") << what;
        // The table sets no refresh rate, so 60 is the default of the profile.
        EXPECT_EQ(Screen::currentResolution(), (engine::Resolution{c.width, c.height, 60})) << what;
        EXPECT_EQ(Screen::width(), c.width) << what;
        EXPECT_EQ(Screen::height(), c.height) << what;
        EXPECT_FLOAT_EQ(Screen::safeArea().height, float(c.height) - c.notch) << what;
        EXPECT_FLOAT_EQ(Screen::dpi(), p.screen.dpi) << what;
    }
}

TEST(DeviceAndEngine, ANetworkChangeOnThePhoneIsWhatTheEngineReadsNext) {
    engine::TestWorld tw;
    auto& phone = platform::SimulatedDevice::Of(tw.world());
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    // Nothing is stepped or reinstalled between the change and the next question, so an engine
    // that kept the earlier answer would fail here.
    phone.mutableProfile().internetReachability = "NotReachable";
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    phone.mutableProfile().platform = "IPhonePlayer";
    EXPECT_EQ(Application::platform(), RuntimePlatform::IPhonePlayer);
}

TEST(DeviceAndEngine, AnotherDeviceInstalledLaterIsTheOneTheEngineFollows) {
    engine::TestWorld tw;
    DeviceProfile offline;
    offline.internetReachability = "NotReachable";
    // The refresh rate of 90 differs from the default 60, and the safe area leaves out 1600 - 1540
    // = 60 pixels, so no value checked below can come from the built-in phone.
    offline.screen = {.width = 720, .height = 1600, .refreshRate = 90, .dpi = 320.0f, .safeArea = {0, 0, 720, 1540}};
    platform::Device::Install(tw.world(), offline);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    EXPECT_EQ(Screen::currentResolution(), (engine::Resolution{720, 1600, 90}));
    EXPECT_FLOAT_EQ(Screen::safeArea().height, 1540.0f);

    // A world made without the fixture gets the built-in phone at its first question.
    engine::World bare;
    // tw is still alive with its 1600 pixel phone. Reading 2340 here shows that an installed
    // device belongs to its world and does not leak into a newer one.
    EXPECT_EQ(platform::Device::Current().profile().screen.height, 2340);
    EXPECT_EQ(Screen::currentResolution(), (engine::Resolution{1080, 2340, 60}));
    EXPECT_FLOAT_EQ(Screen::safeArea().height, 2250.0f);
}

}  // namespace
