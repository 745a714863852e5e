/*
 * Covers how a DeviceProfile is read from JSON and how a Device answers from it. Load takes a file
 * and Parse a text; both start from the built-in phone, so whatever is absent or unusable keeps
 * its default and bad input shows only in the log. The Device tests then install a profile in a
 * world, ask through Device::Current() and look at the same device through SimulatedDevice, which
 * gives the recorded calls and a profile that can be changed.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/json/JsonRecord.h"
#include "platform/device/Device.h"
#include "platform/device/SimulatedDevice.h"
#include "testing/TestWorld.h"

using platform::Device;
using platform::DeviceProfile;
using platform::SimulatedDevice;
using platform::SystemLanguage;

namespace {

// The stream is a temporary that closes at the end of its statement, so the text is on disk before
// the path is returned.
std::filesystem::path WriteFile(const engine::TestWorld& t, const std::string& name,
                                const std::string& text) {
    auto path = t.dataDir() / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

TEST(DeviceProfile, ShippedDefaultFileReadsCleanlyAndSpellsOutTheBuiltInPhone) {
    engine::LogCapture log;
    DeviceProfile loaded = DeviceProfile::Load(DeviceProfile::DefaultFile());
    // gtest evaluates the streamed message only when the check fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
    // The file and the built-in defaults must not drift apart: the play session and the tests
    // would otherwise run on different phones.
    EXPECT_EQ(engine::json::Write(loaded), engine::json::Write(DeviceProfile{}));
    EXPECT_EQ(loaded.graphicsDeviceName, "Adreno (TM) 618");
    EXPECT_EQ(loaded.build.versionName, "1.0.12");
    EXPECT_EQ(loaded.build.versionCode, 12);
}

TEST(DeviceProfile, MissingOrBrokenFileLogsAnErrorAndGivesTheBuiltInPhone) {
    engine::TestWorld t;
    // The loads below log errors on purpose, so the fixture is told of their text beforehand.
    t.ExpectError("Device profile");
    // The text breaks off after a valid systemLanguage. The comparison below demands the complete
    // default profile, so "German" must not survive from the half that could be read.
    const auto broken = WriteFile(t, "broken.json", "{ \"systemLanguage\": \"German\", ");
    // This is valid JSON, but a profile must be an object at the top level.
    const auto notObject = WriteFile(t, "array.json", "[1, 2]");
    for (const auto& path : {t.dataDir() / "absent.json", broken, notObject}) {
        // A new capture for each path keeps the error of one file from satisfying the check of the
        // next.
        engine::LogCapture log;
        DeviceProfile p = DeviceProfile::Load(path);
        EXPECT_FALSE(log.Errors().empty()) << path;
        EXPECT_EQ(engine::json::Write(p), engine::json::Write(DeviceProfile{})) << path;
    }
}

TEST(DeviceProfile, PartialFileKeepsTheDefaultsOfWhatItLeavesOut) {
    // Nested objects are merged field by field: "screen" gives only the width, so the height stays
    // 2340. The safe area is not fitted to the new width either; its height stays at the default
    // 2250.
    DeviceProfile p = DeviceProfile::Parse(
        R"({"systemLanguage": "German", "screen": {"width": 720}, "build": {"channel": "googleplay"},
            "store": {"prices": {"vip": "4,99 €"}}})");
    EXPECT_EQ(p.systemLanguage, "German");
    EXPECT_EQ(p.screen.width, 720);
    EXPECT_EQ(p.screen.height, 2340);
    EXPECT_EQ(p.screen.safeArea.height, 2250.0f);
    EXPECT_EQ(p.build.channel, "googleplay");
    EXPECT_EQ(p.build.versionName, "1.0.12");
    EXPECT_EQ(p.store.prices.at("vip"), "4,99 €");
    EXPECT_EQ(p.processorCount, 8);
}

TEST(DeviceProfile, ValuesThatMeanNothingKeepTheirDefaultsWithALogLine) {
    // json holds one unusable value and logged is a part of the line it must cause, which names
    // the field or the problem.
    struct Case {
        const char* json;
        const char* logged;
    };
    const Case cases[] = {
        {R"({"systemLanguage": "Klingon"})", "systemLanguage 'Klingon' is unknown"},
        {R"({"platform": "Windows"})", "platform 'Windows' is unknown"},
        {R"({"internetReachability": "Wifi"})", "internetReachability 'Wifi' is unknown"},
        {R"({"screen": {"width": 0}})", "has no pixels"},
        {R"({"processorCount": "eight"})", "processorCount"},
    };
    for (const auto& c : cases) {
        engine::LogCapture log;
        DeviceProfile p = DeviceProfile::Parse(c.json);
        EXPECT_TRUE(log.Contains(c.logged)) << c.json;
        // Comparing the written JSON covers the whole profile, so a bad value may neither be kept
        // nor disturb a neighbouring field.
        EXPECT_EQ(engine::json::Write(p), engine::json::Write(DeviceProfile{})) << c.json;
    }
}

TEST(DeviceProfile, EveryShippedPhoneReadsWithoutAWarning) {
    // The folder is read at run time, so a phone added beside the default file is tested without a
    // change here. It also means that anything placed in that folder must read as a profile.
    for (const auto& entry : std::filesystem::directory_iterator(DeviceProfile::DefaultFile().parent_path())) {
        engine::LogCapture log;
        DeviceProfile::Load(entry.path());
        EXPECT_TRUE(log.Lines().empty()) << entry.path() << ": " << log.Lines().front().text;
    }
}

TEST(Device, AnswersFromTheWorldsProfileAndRecordsWhatWasAsked) {
    engine::TestWorld t;
    // Without an installed device the built-in phone answers.
    EXPECT_EQ(Device::Current().systemLanguage(), SystemLanguage::English);
    EXPECT_EQ(Device::Current().graphicsPixelFillrate(), -1);

    DeviceProfile german;
    german.systemLanguage = "ChineseSimplified";
    german.deviceUniqueIdentifier = "abc";
    german.platform = "Editor";
    german.screen.safeArea = {0, 100, 1080, 2140};
    Device::Install(t.world(), german);
    // Taken after Install, so that the reference is to the new device and not to the one that
    // answered above.
    Device& d = Device::Current();
    EXPECT_EQ(d.systemLanguage(), SystemLanguage::ChineseSimplified);
    EXPECT_EQ(platform::SystemLanguageName(d.systemLanguage()), "ChineseSimplified");
    EXPECT_EQ(d.deviceUniqueIdentifier(), "abc");
    EXPECT_TRUE(d.isEditor());
    EXPECT_EQ(d.safeArea().y, 100.0f);
    EXPECT_EQ(d.currentResolution().width, 1080);

    auto& sim = SimulatedDevice::Of(t.world());
    // The two calls are the ones made through d after Install. The systemLanguage question at the
    // top of the test went to the earlier device and is not counted here.
    EXPECT_EQ(sim.calls().Count("systemLanguage"), 2);
    EXPECT_EQ(sim.calls().Count("deviceUniqueIdentifier"), 1);

    // A test may change the phone while the game runs.
    sim.mutableProfile().systemLanguage = "Japanese";
    // d is the same reference as before: the profile is read again at the call, with no new
    // Install needed.
    EXPECT_EQ(d.systemLanguage(), SystemLanguage::Japanese);
}

TEST(Device, EachWorldStartsWithItsOwnDevice) {
    engine::TestWorld t;
    platform::SimulatedDevice::Of(t.world()).mutableProfile().countryCode = "DE";
    EXPECT_EQ(Device::Current().profile().countryCode, "DE");
    // The device is asked for again after the restart, and the "DE" written into the old one must
    // be gone.
    t.Restart();
    EXPECT_EQ(Device::Current().profile().countryCode, "US");
}

}  // namespace
