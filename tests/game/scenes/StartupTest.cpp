// The loading scene from launch to the configuration load: who the player is, the country
// request, and the consent gate with the GDPR page.

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LocalizationService.h"
#include "engine/ui/Text.h"
#include "game/core/LoadingControl.h"
#include "game/services/AdsRewardManager.h"
#include "game/settings_tools/GDPRUI.h"
#include "platform/java/SimulatedJava.h"
#include "platform/sdk/SimulatedAdMediation.h"
#include "tests/game/scenes/StartupFixture.h"

namespace zandrove {
namespace {

using platform::PlayerPrefs;
using testing::Startup;

// Drives the loading scene from launch towards the main scene and checks which values win, what is
// asked of the server and what holds the start-up back. Phone, preferences and server answers are
// prepared first, then Launch opens the scene. From there Step and RunUntil let pending downloads
// arrive before game time moves, while Advance passes time regardless of the network. A hold is
// shown by letting time pass and finding that the version file was still not requested. Relaunch
// keeps the preferences and the server's request counts, so a second start can be compared with
// the first.
TEST(LoadingScene, AFirstLaunchOnAGermanPhoneStoresDEAndAUserIdOfSecondsAndDeviceIdAtOnce) {
    Startup s;
    s.phone().systemLanguage = "German";
    s.phone().deviceUniqueIdentifier = "device-42";
    s.tw.clock().SetUnixSeconds(1767225600);
    s.Launch();

    EXPECT_EQ(PlayerPrefs::GetString("CurrentLanguage"), "DE");
    EXPECT_EQ(s.tw->Get<engine::LocalizationService>().terms().CurrentLanguage(), "DE");
    EXPECT_EQ(LoadingManager::userId.get(), "1767225600device-42");
    // Kept at once: a first launch that ends before the first save is the same player next time.
    EXPECT_EQ(PlayerPrefs::GetString("userId"), "1767225600device-42");
    EXPECT_EQ(s.loading()->PlayerName, "新玩家");
    EXPECT_EQ(LoadingManager::CurrentLevel.get(), 1);
    EXPECT_FLOAT_EQ(LoadingControl::LocalVersionValue.get(), 12.0f);

    // The id must now come from the stored preference, which the restart keeps on disk.
    s.Relaunch();
    EXPECT_EQ(LoadingManager::userId.get(), "1767225600device-42");
}

TEST(LoadingScene, StoredPlayerValuesWinOverTheDevice) {
    Startup s;
    PlayerPrefs::SetString("CurrentLanguage", "JP");
    PlayerPrefs::SetString("userId", "abc");
    PlayerPrefs::SetString("PlayerName", "Rider");
    PlayerPrefs::SetInt("CurrentLevel", 7);
    // No frame is stepped after Launch, so the stored values have to be taken over while the scene
    // is being opened.
    s.Launch();
    EXPECT_EQ(s.loading()->CurrentLanguage, "JP");
    EXPECT_EQ(LoadingManager::userId.get(), "abc");
    EXPECT_EQ(s.loading()->PlayerName, "Rider");
    EXPECT_EQ(LoadingManager::CurrentLevel.get(), 7);
}

TEST(LoadingScene, AVersionNameWithoutANumberAtTheEndGivesVersionZeroAndALogLine) {
    Startup s;
    s.phone().build.versionName = "1.0.beta";
    // The forced version is lowered to 0 because this build will count as version 0, which is
    // below the fixture's usual 10.
    s.server.Serve(Startup::kVersionFile, R"({"ArraignedVersion_aos": 13, "forceUpdateVersion": 0})");
    s.Launch();
    EXPECT_FLOAT_EQ(LoadingControl::LocalVersionValue.get(), 0.0f);
    EXPECT_TRUE(s.tw.log().Contains(engine::LogLevel::Warning, "\"1.0.beta\" does not end in a number"));
    // The start-up goes on as the oldest build: below the review version, the archive road.
    ASSERT_TRUE(s.RunToMainScene());
    EXPECT_EQ(s.LoadingProcess("reviewOpen"), 2);
}

TEST(LoadingScene, VersionNumbersComeFromTheLastPartOfTheName) {
    EXPECT_FLOAT_EQ(LoadingControl::ParseVersionValue("1.0.35"), 35.0f);
    EXPECT_FLOAT_EQ(LoadingControl::ParseVersionValue("35"), 35.0f);
    // Only the part after the last dot counts, so the 12 is ignored and the result is 5.
    EXPECT_FLOAT_EQ(LoadingControl::ParseVersionValue("2.1.12.5"), 5.0f);
    engine::LogCapture log;
    // A trailing dot leaves an empty last part, which gives 0 and the same warning as a part that
    // is not a number.
    EXPECT_FLOAT_EQ(LoadingControl::ParseVersionValue("1.2."), 0.0f);
    EXPECT_TRUE(log.Contains("does not end in a number"));
}

TEST(LoadingScene, TheCountryIsAskedHalfASecondAfterTheFirstFrame) {
    Startup s;
    s.Launch();
    auto& java = platform::java::SimulatedJava::Of(s.tw.world());
    const std::string getCountry = java.plugin().className() + ".GetCountry";
    // Advance is used for exact timing: 0.45 s is just short of the half second, and the further
    // 0.1 s brings the total to 0.55 s, just past it.
    s.Advance(0.45f);
    EXPECT_EQ(java.calls().Count(getCountry), 0);
    s.Advance(0.1f);
    EXPECT_EQ(java.calls().Count(getCountry), 1);
    // Nothing else happens before the answer: no request has gone out yet.
    EXPECT_TRUE(s.server.Paths().empty());
    ASSERT_TRUE(s.RunUntil([&] { return java.messages().Contains("LoadingManager.countryCode"); }));
    // The answer is kept for the main scene, at every start.
    EXPECT_EQ(AdsRewardManager::CountryCode.get(), "US");
    ASSERT_TRUE(s.RunToMainScene());
    s.Relaunch();
    // The country is empty again right after the restart, so the "US" below comes from a new
    // answer and not from the first run.
    EXPECT_EQ(AdsRewardManager::CountryCode.get(), "");
    ASSERT_TRUE(s.RunToMainScene());
    EXPECT_EQ(AdsRewardManager::CountryCode.get(), "US");
}

TEST(ConsentGate, AStoredConsentSkipsTheRegionCheckAndTellsTheAdSdk) {
    Startup s;
    PlayerPrefs::SetInt("GDPR_Accepted", 1);
    s.Launch();
    ASSERT_TRUE(s.RunToMainScene());
    EXPECT_EQ(s.server.Count(Startup::kRegion), 0);
    EXPECT_EQ(s.server.Count(Startup::kVersionFile), 1);
    EXPECT_EQ(platform::sdk::SimulatedAdMediation::Of(s.tw.world()).gdprConsent(),
              platform::sdk::GdprConsent::Personalized);
    // The consent goes through the rewarded-ad manager, once.
    EXPECT_EQ(s.tw.log().Count("Advertisement setGDPRLevel :1"), 1);
}

TEST(ConsentGate, OutsideTheEeaTheConfigurationLoadsWithoutAPage) {
    Startup s;
    s.Launch();
    ASSERT_TRUE(s.RunToMainScene());
    EXPECT_EQ(s.server.Count(Startup::kRegion), 1);
    // Passing without the page is not recorded as a consent.
    EXPECT_FALSE(PlayerPrefs::HasKey("GDPR_Accepted"));
}

// Every answer that cannot place the player outside the EEA shows the page and holds the start-up.
TEST(ConsentGate, InTheEeaUnknownOrUnreachableTheGdprPageWaitsForThePlayer) {
    struct Case {
        const char* name;
        int status;
        const char* body;
        const char* error;
    };
    // The last two cases fail at different points: one request succeeds with a body that is not
    // JSON, the other comes back with status 500. Both have to end at the page, just like a plain
    // "true".
    for (const Case& c : {Case{"in the EEA", 200, R"({"is_request_in_eea_or_unknown": true})", nullptr},
                          Case{"unreadable", 200, "<html>", "consent region check"},
                          Case{"server error", 500, "", "..getLocation.."}}) {
        SCOPED_TRACE(c.name);
        Startup s;
        // Being in the EEA is an ordinary answer, so that case has no error text and announces
        // none.
        if (c.error) s.tw.ExpectError(c.error);
        s.server.Serve(Startup::kRegion, c.body, c.status);
        s.Launch();
        ASSERT_TRUE(
            s.RunUntil([] { return engine::World::Active()->FindObjectOfType<GDPRUI>() != nullptr; }));
        GDPRUI* page = s.tw->FindObjectOfType<GDPRUI>();
        EXPECT_EQ(page->transform()->parent(), s.loading()->MainCanvas->transform());
        // Ten seconds is well past the 5 s watchdog, so the page must hold the start-up even when
        // that time has run out.
        s.Advance(10.0f);
        EXPECT_EQ(s.server.Count(Startup::kVersionFile), 0);
        EXPECT_EQ(s.tw->scenes().activeSceneName(), "Loading");
    }
}

TEST(ConsentGate, ThePlayButtonActsOnlyWithAllThreeSwitchesOn) {
    Startup s;
    s.server.Serve(Startup::kRegion, R"({"is_request_in_eea_or_unknown": true})");
    s.Launch();
    ASSERT_TRUE(s.RunUntil([&] { return s.tw->FindObjectOfType<GDPRUI>() != nullptr; }));
    s.Step(2);
    GDPRUI* page = s.tw->FindObjectOfType<GDPRUI>();
    const std::string root = engine::EventSystem::PathOf(page->gameObject());
    engine::Image* bg = page->playBtnBg.get();
    engine::Button* play = bg->gameObject()->GetComponent<engine::Button>();
    AnalyticsLog& events = s.analytics();
    EXPECT_EQ(events.NamedEvents("GDPR_Open").size(), 1u);

    ASSERT_TRUE(s.tw.Click(root + "/Panel/Toggle1"));
    ASSERT_TRUE(s.tw.Click(root + "/Panel/Toggle2"));
    s.Advance(0.5f);
    // The result of this tap is left unchecked because it should have no effect; the missing key
    // and the request count of 0 below prove that.
    s.tw.Click(root + "/Panel/PlayBtn");
    s.Advance(1.0f);
    EXPECT_FALSE(PlayerPrefs::HasKey("GDPR_Accepted"));
    EXPECT_EQ(s.server.Count(Startup::kVersionFile), 0);
    EXPECT_FALSE(play->interactable());

    ASSERT_TRUE(s.tw.Click(root + "/Panel/Toggle3"));
    s.Advance(0.5f);
    EXPECT_TRUE(play->interactable());
    EXPECT_EQ(bg->color(), engine::Color::blue());
    EXPECT_TRUE(page->btnAni->enabled());

    // One off again: white, no clicks, while the animation keeps running.
    ASSERT_TRUE(s.tw.Click(root + "/Panel/Toggle2"));
    s.Advance(0.5f);
    EXPECT_FALSE(play->interactable());
    EXPECT_EQ(bg->color(), engine::Color::white());
    EXPECT_TRUE(page->btnAni->enabled());
    EXPECT_FALSE(page->isAccepted2);

    ASSERT_TRUE(s.tw.Click(root + "/Panel/Toggle2"));
    s.Advance(0.5f);
    ASSERT_TRUE(s.tw.Click(root + "/Panel/PlayBtn"));
    // Nothing is stepped between the tap and these checks, so the stored consent, the ad SDK's
    // level and the events must all be in place when Click returns.
    EXPECT_EQ(PlayerPrefs::GetInt("GDPR_Accepted"), 1);
    EXPECT_EQ(platform::sdk::SimulatedAdMediation::Of(s.tw.world()).gdprConsent(),
              platform::sdk::GdprConsent::Personalized);
    EXPECT_EQ(events.NamedEvents("GDPR_Ok").size(), 1u);
    ASSERT_EQ(events.NamedEvents("GDPR").size(), 1u);
    // A second tap while the page shrinks away does not start the configuration load twice.
    s.tw.Click(root + "/Panel/PlayBtn");
    ASSERT_TRUE(s.RunToMainScene());
    EXPECT_EQ(s.server.Count(Startup::kVersionFile), 1);

    // The next start skips the page.
    s.Relaunch();
    ASSERT_TRUE(s.RunToMainScene());
    // The count covers both launches, since the server outlives the restart: the one request is
    // from the first start and the second added none.
    EXPECT_EQ(s.server.Count(Startup::kRegion), 1);
}

TEST(LoadingScene, TheBarRunsThroughItsSecondHalfAndTheLoadingProcessIsReportedOnce) {
    Startup s;
    // The review version equals this build's 12, which is reported below as reviewOpen 1; a build
    // below the review version reports 2.
    s.server.Serve(Startup::kVersionFile, R"({"ArraignedVersion_aos": 12, "forceUpdateVersion": 0})");
    s.Launch();
    ASSERT_TRUE(s.RunUntil([&] { return s.loading() && s.loading()->isLoadScene; }));
    std::vector<std::string> labels;
    // The manager is fetched again on each round because a step can end the loading scene and the
    // object with it; the loop stops once it is gone.
    while (LoadingManager* m = s.loading()) {
        // A label is stored only when it differs from the last one, so frames that show the same
        // percentage count once.
        if (labels.empty() || labels.back() != m->progress->text()) labels.push_back(m->progress->text());
        s.Step();
    }
    // The second half of the bar, frame by frame (truncated float percentages: 0.8 reads 79); the
    // "100%" frame is the one the scene activates in. A download arriving meanwhile may hide the first.
    const std::vector<std::string> all = {"50%", "65%", "79%", "95%"};
    ASSERT_FALSE(labels.empty());
    ASSERT_LE(labels.size(), all.size());
    // The lists are compared from the back, so only leading labels may be absent. 65%, 79%, 95%
    // passes, but 50%, 79%, 95% fails because 50% meets 65%. The size check above keeps the
    // comparison inside the expected list.
    EXPECT_TRUE(std::equal(labels.rbegin(), labels.rend(), all.rbegin())) << ::testing::PrintToString(labels);
    ASSERT_TRUE(s.RunToMainScene(0.1f));
    EXPECT_EQ(s.analytics().NamedEvents("loadingProcess").size(), 1u);
    EXPECT_EQ(s.LoadingProcess("reviewOpen"), 1);
    EXPECT_EQ(s.LoadingProcess("readLocalConfig"), 1);
    // All user property records are searched, not just the latest, so a second report would raise
    // the sum to 2.
    int userProperties = 0;
    for (const UserPropertyRecord* r : s.analytics().UserProperties())
        userProperties += r->properties.ContainsKey("readLocalConfig") ? 1 : 0;
    EXPECT_EQ(userProperties, 1);
}

TEST(LoadingScene, ATestBuildShowsTheGMPanelAndWaitsForItBeforeTheConfigurationLoad) {
    Startup s;
    s.phone().build.configTest = true;
    PlayerPrefs::SetString("abTest", "en-b");
    // The archive's minimum version is 12, the same as this build, and its marker 31 differs from
    // the packaged 1, so the marker shows which tables were used.
    s.server.Serve("/aos_mv_gp/jp/a/tablebundle", testing::BasicsArchive(12.0f, 31.0f));
    s.Launch();
    ASSERT_TRUE(s.RunUntil([&] { return s.tw->Find("GMUI") != nullptr; }));
    s.Advance(10.0f);
    EXPECT_EQ(s.server.Count(Startup::kVersionFile), 0);

    const std::string panel = engine::EventSystem::PathOf(s.tw->Find("GMUI"));
    // The group is typed in, applied with ChangeAbTest, and only then is the panel closed. Closing
    // lets the configuration load go on, so the change has to come first for "jp-a" to lead to the
    // jp/a folder in place of the stored "en-b".
    s.tw->Find("GMUI")->GetComponentInChildren<engine::InputField>(true)->SetText("jp-a");
    ASSERT_TRUE(s.tw.Click(panel + "/ChangeAbTest"));
    ASSERT_TRUE(s.tw.Click(panel + "/CloseBtn"));
    ASSERT_TRUE(s.RunToMainScene());
    EXPECT_EQ(s.server.Count("/aos_mv_gp/jp/a/tablebundle"), 1);
    // Reading 31 proves that the downloaded tables reached the main scene, which the request count
    // alone would not show.
    EXPECT_EQ(testing::TablesMarker(), 31.0f);
    EXPECT_EQ(PlayerPrefs::GetString("abTest"), "jp-a");
}

}  // namespace
}  // namespace zandrove
