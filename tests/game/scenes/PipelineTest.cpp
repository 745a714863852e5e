// The configuration pipeline against a real HTTP server: the version file, the forced update, the
// archive of the stored A/B group with its fallback, the version check, the cache and the watchdog.

#include <gtest/gtest.h>

#include <regex>

#include "engine/render/Application.h"
#include "game/core/LoadingControl.h"
#include "game/services/CxInterface.h"
#include "game/settings_tools/ForceUpdateUI.h"
#include "platform/java/SimulatedJava.h"
#include "tests/game/scenes/StartupFixture.h"

namespace zandrove {
namespace {

using platform::PlayerPrefs;
using testing::BasicsArchive;
using testing::Startup;
using testing::TablesMarker;

// Runs the start-up against a scripted local HTTP server and checks which tables the game ends up
// with: downloaded, cached or packaged. A test sets the stored preferences, the cache and the
// server's answers before Launch, because the start-up reads them from there on. It then steps to
// the main scene and compares the requested paths, the reported loading steps and TablesMarker. A
// marker of 1 means the packaged tables, while the test archives carry other numbers. The build
// counts as version 12, so this version file, with 13 under review and 10 required, neither holds
// it back nor forces an update.
constexpr const char* kReviewAbove = R"({"ArraignedVersion_aos": 13, "forceUpdateVersion": 10})";

// Bundle("jp", "b") gives "/aos_mv_gp/jp/b/tablebundle", the path without the query that the game
// adds.
std::string Bundle(const std::string& lang, const std::string& group) {
    return "/aos_mv_gp/" + lang + "/" + group + "/tablebundle";
}

// Picks the archive requests out of all requests, in arrival order. The server's Paths carry no
// query, which is why testing the end of the string is enough.
std::vector<std::string> Bundles(const Startup& s) {
    std::vector<std::string> out;
    for (const std::string& p : s.server.Paths())
        if (p.ends_with("/tablebundle")) out.push_back(p);
    return out;
}

TEST(ForcedUpdate, AnOlderBuildStopsAtTheUpdatePageAndNeverLoadsTheGame) {
    Startup s;
    // The required version 13 is above the build's 12, which is what brings up the update page.
    s.server.Serve(Startup::kVersionFile, R"({"ArraignedVersion_aos": 13, "forceUpdateVersion": 13})");
    s.Launch();
    ASSERT_TRUE(s.RunUntil([&] { return s.tw->FindObjectOfType<ForceUpdateUI>() != nullptr; }));
    ForceUpdateUI* page = s.tw->FindObjectOfType<ForceUpdateUI>();
    EXPECT_EQ(page->transform()->parent(), s.loading()->transform());

    // The watchdog must not load the game behind the page.
    s.Advance(12.0f);
    EXPECT_EQ(s.tw->scenes().activeSceneName(), "Loading");
    EXPECT_FALSE(s.loading()->isLoadScene);
    // The logged text belongs to the step that reads the packaged tables. Its absence shows that
    // the start-up stopped before choosing any.
    EXPECT_FALSE(s.tw.log().Contains("读取包体配置"));
    EXPECT_TRUE(Bundles(s).empty());

    // The update button sends the player to the store and stays.
    const std::string root = engine::EventSystem::PathOf(page->gameObject());
    ASSERT_TRUE(s.tw.Click(root + "/Content/UpdateBtn"));
    // The second click shows that the button still works after the first one and the page has not
    // closed.
    ASSERT_TRUE(s.tw.Click(root + "/Content/UpdateBtn"));
    EXPECT_EQ(PlayerPrefs::GetInt("IsClickUpdateBtn"), 1);
    ASSERT_FALSE(engine::Application::openedUrls().empty());
    EXPECT_EQ(engine::Application::openedUrls().back(),
              "https://play.google.com/store/apps/details?id=com.morvane.zandrove");
    s.Advance(1.0f);
    EXPECT_NE(s.tw->FindObjectOfType<ForceUpdateUI>(), nullptr);

    // Once updated, the next start reports the click and forgets it.
    s.server.Serve(Startup::kVersionFile, kReviewAbove);
    // The build itself does not change. Lowering the required version from 13 to 10 is what lets
    // this start pass as an updated one.
    s.Relaunch();
    ASSERT_TRUE(s.RunToMainScene());
    EXPECT_EQ(s.analytics().NamedEvents("forceUpdate").size(), 1u);
    // The key has to go once it is reported, or later starts would report the same click again.
    EXPECT_FALSE(PlayerPrefs::HasKey("IsClickUpdateBtn"));
}

TEST(ForcedUpdate, ABuildWhoseVersionCannotBeReadIsNotToldToUpdate) {
    for (const bool javaFails : {true, false}) {
        SCOPED_TRACE(javaFails ? "the version read fails" : "the version name ends in no number");
        Startup s;
        if (javaFails)
            platform::java::SimulatedJava::Of(s.tw.world())
                .ScriptError(CxInterface::kDeviceUtilsClass, "AppVersionName", "java.lang.RuntimeException");
        else
            s.phone().build.versionName = "1.0.beta";
        s.server.Serve(Startup::kVersionFile, R"({"ArraignedVersion_aos": 13, "forceUpdateVersion": 10})");
        s.Launch();
        // An unreadable version ends up as 0, which is below the required 10. A plain comparison
        // would send the player to the update page, so the check has to be skipped for this value.
        EXPECT_EQ(LoadingControl::LocalVersionValue.get(), 0.0f);
        ASSERT_TRUE(s.RunToMainScene());
        EXPECT_TRUE(s.tw.log().Contains(engine::LogLevel::Warning, "the forced-update check is skipped"));
        EXPECT_EQ(s.tw->FindObjectOfType<ForceUpdateUI>(), nullptr);
    }
}

TEST(Pipeline, ChannelNoneKeepsThePackagedTablesWhateverTheVersionFileSays) {
    Startup s;
    s.phone().build.targetChannel = "none";
    // On another channel 99 would force an update, and the stored group below would start a
    // download. Neither may happen here.
    s.server.Serve(Startup::kVersionFile, R"({"ArraignedVersion_aos": 99, "forceUpdateVersion": 99})");
    PlayerPrefs::SetString("abTest", "en-b");
    s.Launch();
    ASSERT_TRUE(s.RunToMainScene());
    EXPECT_TRUE(Bundles(s).empty());
    EXPECT_EQ(s.tw->FindObjectOfType<ForceUpdateUI>(), nullptr);
    EXPECT_EQ(GameData::AssetBundleData.get(), nullptr);
    EXPECT_EQ(s.LoadingProcess("reviewOpen"), 1);
}

TEST(Pipeline, TheBuildUnderReviewKeepsThePackagedTables) {
    Startup s;
    // The version under review equals the build's 12, and this alone keeps the packaged tables:
    // the stored group would otherwise be downloaded.
    s.server.Serve(Startup::kVersionFile, R"({"ArraignedVersion_aos": 12, "forceUpdateVersion": 10})");
    PlayerPrefs::SetString("abTest", "en-b");
    s.Launch();
    ASSERT_TRUE(s.RunToMainScene(1.0f + 0.5f));  // well before the watchdog
    EXPECT_TRUE(Bundles(s).empty());
    EXPECT_EQ(s.LoadingProcess("readLocalConfig"), 1);
}

TEST(Pipeline, WithoutAStoredGroupNothingIsDownloadedAndTheWatchdogGoesOnAfterFiveSeconds) {
    Startup s;
    s.Launch();
    // Waits for the request to arrive, so that the times below are measured from a known point in
    // the start-up.
    ASSERT_TRUE(s.RunUntil([&] { return s.server.Count(Startup::kVersionFile) == 1; }));
    // Together with the 2 s allowed below this brackets the watchdog: still waiting at 4.5 s,
    // loaded by 6.5 s.
    s.Advance(4.5f);
    EXPECT_FALSE(s.loading()->isLoadScene);
    ASSERT_TRUE(s.RunToMainScene(2.0f));
    EXPECT_TRUE(Bundles(s).empty());
    EXPECT_EQ(s.LoadingProcess("userProperty"), 1);
    // The value is 2 when no cache was made for this version, and 1 when the stored version
    // matches, even if the file then proves unreadable.
    EXPECT_EQ(s.LoadingProcess("hasCacheConfig"), 2);
    EXPECT_FALSE(PlayerPrefs::HasKey("abTest"));
}

TEST(Pipeline, AFailedGroupRetriesGroupAOfTheSameLanguageOnceAndKeepsIt) {
    Startup s;
    PlayerPrefs::SetString("abTest", "jp-b");
    s.server.Fail(Bundle("jp", "b"), 404);
    s.server.Serve(Bundle("jp", "a"), BasicsArchive(12.0f, 77.0f));
    s.tw.ExpectError("..bundle文件加载 异常..");
    s.Launch();
    ASSERT_TRUE(s.RunToMainScene());
    // Comparing the whole list fixes the order and also rules out a third request.
    EXPECT_EQ(Bundles(s), (std::vector<std::string>{Bundle("jp", "b"), Bundle("jp", "a")}));
    // The fallback replaces the stored group, so later starts ask for group A directly. The
    // language part stays.
    EXPECT_EQ(PlayerPrefs::GetString("abTest"), "jp-a");
    EXPECT_EQ(TablesMarker(), 77.0f);
    EXPECT_EQ(GameConfig::instance.get()->当前配置标识值, 77.0f);
    EXPECT_EQ(s.LoadingProcess("changeConfigA"), 1);
    EXPECT_EQ(s.LoadingProcess("config_AorB"), 2);
    EXPECT_EQ(s.LoadingProcess("readDownConfig"), 1);
}

TEST(Pipeline, WhenGroupAFailsTooTheCacheStepDecidesAndNoThirdRequestIsMade) {
    Startup s;
    PlayerPrefs::SetString("abTest", "jp-b");
    s.server.Fail(Bundle("jp", "b"));
    s.server.Fail(Bundle("jp", "a"));
    s.tw.ExpectError("..bundle文件加载 异常..");
    s.Launch();
    // Three seconds is less than the watchdog's five, so it is the second failure itself that
    // moves the start-up on to the cache step.
    ASSERT_TRUE(s.RunToMainScene(3.0f));
    EXPECT_EQ(Bundles(s).size(), 2u);
    EXPECT_EQ(s.LoadingProcess("changeConfigA"), 1);
    EXPECT_EQ(s.LoadingProcess("readLocalConfig"), 1);
    EXPECT_EQ(GameData::AssetBundleData.get(), nullptr);
}

TEST(Pipeline, ABareGroupLetterIsEnglishAndIsStoredWithItsLanguage) {
    Startup s;
    PlayerPrefs::SetString("abTest", "b");
    s.server.Serve(Bundle("en", "b"), BasicsArchive(12.0f, 5.0f));
    s.Launch();
    ASSERT_TRUE(s.RunToMainScene());
    EXPECT_EQ(Bundles(s), (std::vector<std::string>{Bundle("en", "b")}));
    EXPECT_EQ(PlayerPrefs::GetString("abTest"), "en-b");
    EXPECT_EQ(TablesMarker(), 5.0f);
    // Stored in its new form, reported as a change from the old one.
    const NamedEventRecord* change = s.analytics().LastNamedEvent("changeConfiguration");
    ASSERT_NE(change, nullptr);
    // The event carries the old value "b", while the preference already holds "en-b".
    EXPECT_EQ(std::get<std::string>(*change->properties.Find("cfType")), "b");
}

TEST(Pipeline, TheLegacyGroupNumberChoosesTheGroupAtEveryLaunch) {
    Startup s;
    // The number 1 selects "en-b" and overrides the stored "jp-a" in both language and letter. The
    // stored group is then rewritten to match.
    PlayerPrefs::SetInt("cos_url", 1);
    PlayerPrefs::SetString("abTest", "jp-a");
    s.server.Serve(Bundle("en", "b"), BasicsArchive(12.0f, 5.0f));
    s.Launch();
    ASSERT_TRUE(s.RunToMainScene());
    EXPECT_EQ(Bundles(s), (std::vector<std::string>{Bundle("en", "b")}));
    EXPECT_EQ(PlayerPrefs::GetString("abTest"), "en-b");
}

TEST(Pipeline, AnAcceptedArchiveIsCachedWholeWithItsMinimumVersion) {
    Startup s;
    PlayerPrefs::SetString("abTest", "en-a");
    const auto archive = BasicsArchive(12.0f, 9.0f);
    s.server.Serve(Bundle("en", "a"), archive);
    s.Launch();
    ASSERT_TRUE(s.RunToMainScene());
    auto cached = platform::FileSystem::ReadAll(s.CachePath());
    ASSERT_TRUE(cached);
    // The cache holds the archive byte for byte as it was downloaded, not a repacked form of the
    // tables.
    EXPECT_EQ(cached.value, archive);
    // The archive's minimum version becomes the cache key, which later starts compare with the
    // build's own version.
    EXPECT_EQ(PlayerPrefs::GetFloat("cache_minimum_version"), 12.0f);

    // Next launch the version file is late: the cache made for this version is used.
    s.server.Hold(Startup::kVersionFile);
    s.Relaunch();
    // Waits until the request is really held, so that the 5.5 s below run past the watchdog while
    // the version file is still unanswered.
    ASSERT_TRUE(s.RunUntil([&] { return s.server.Waiting() == 1; }));
    s.Advance(5.5f);
    s.server.Release(Startup::kVersionFile);
    ASSERT_TRUE(s.RunToMainScene());
    EXPECT_EQ(TablesMarker(), 9.0f);
}

TEST(Pipeline, ACacheWriteThatFailsKeepsTheKeyAndStillUsesTheArchiveForThisLaunch) {
    Startup s;
    PlayerPrefs::SetString("abTest", "en-a");
    PlayerPrefs::SetFloat("cache_minimum_version", 11.0f);
    // Something in the way of the cache file: the write cannot land.
    ASSERT_TRUE(platform::FileSystem::MakeDirectory(s.CachePath() / "blocker"));
    s.server.Serve(Bundle("en", "a"), BasicsArchive(12.0f, 4.0f));
    s.tw.ExpectError("cannot cache the table archive");
    s.Launch();
    ASSERT_TRUE(s.RunToMainScene());
    EXPECT_EQ(TablesMarker(), 4.0f);
    // The key may move only together with the file. If it became 12 here, a later start of this
    // version would take the cache for a match and find nothing it can read.
    EXPECT_EQ(PlayerPrefs::GetFloat("cache_minimum_version"), 11.0f);
    EXPECT_TRUE(s.tw.log().Contains(engine::LogLevel::Error, "cannot cache the table archive"));
}

// An archive whose minimum version is above this build is refused; the cache decides.
TEST(Pipeline, AnArchiveForANewerVersionIsRefusedAndOnlyAnExactCacheReplacesIt) {
    for (float cachedFor : {12.0f, 11.0f}) {
        SCOPED_TRACE(cachedFor);
        Startup s;
        PlayerPrefs::SetString("abTest", "en-a");
        s.WriteCache(BasicsArchive(cachedFor, 3.0f), cachedFor);
        // Minimum version 13 is above the build's 12, so this archive is refused after the
        // download and its marker 8 must never show.
        s.server.Serve(Bundle("en", "a"), BasicsArchive(13.0f, 8.0f));
        s.Launch();
        ASSERT_TRUE(s.RunToMainScene());
        EXPECT_EQ(s.LoadingProcess("versionNumber"), 2);
        // With the cache made for 12 the marker is the cache's 3. With 11 it is the packaged 1: an
        // older cache is not accepted in place of an exact match.
        EXPECT_EQ(TablesMarker(), cachedFor == 12.0f ? 3.0f : 1.0f);
        // The refused archive is not cached; the group is kept all the same.
        EXPECT_EQ(PlayerPrefs::GetFloat("cache_minimum_version"), cachedFor);
        EXPECT_EQ(PlayerPrefs::GetString("abTest"), "en-a");
    }
}

// A broken download is a refusal like any other: logged, and the packaged tables stay.
TEST(Pipeline, ACorruptTruncatedOrUnversionedArchiveFallsBackToThePackagedTables) {
    const auto good = BasicsArchive(12.0f, 6.0f);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* warning;
    };
    // The first two cases fail on opening the archive. The third opens but lacks the row with the
    // minimum version, so it cannot be compared with the build and is refused as well.
    const std::vector<Case> cases = {
        {"corrupt", std::vector<uint8_t>(300, 0x5a), "cannot be opened"},
        {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2), "cannot be opened"},
        {"no minimum version", BasicsArchive(std::nullopt, 6.0f), "has no row \"最小版本号\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Startup s;
        PlayerPrefs::SetString("abTest", "en-a");
        s.server.Serve(Bundle("en", "a"), c.bytes);
        s.Launch();
        ASSERT_TRUE(s.RunToMainScene());
        EXPECT_TRUE(s.tw.log().Contains(engine::LogLevel::Warning, c.warning));
        // The same value as for an archive that is too new: the start-up reports these refusals
        // alike, and only the logged warning tells them apart.
        EXPECT_EQ(s.LoadingProcess("versionNumber"), 2);
        EXPECT_EQ(GameData::AssetBundleData.get(), nullptr);
        EXPECT_EQ(TablesMarker(), 1.0f);
        // A refused download must leave no file behind that a later start could take for a cache.
        EXPECT_FALSE(platform::FileSystem::Exists(s.CachePath()));
    }
}

// A cache that matches the version but cannot be read is a refusal too.
TEST(Pipeline, AMissingOrCorruptCacheFileFallsBackToThePackagedTables) {
    for (bool missing : {true, false}) {
        SCOPED_TRACE(missing ? "missing" : "corrupt");
        Startup s;
        if (missing)
            PlayerPrefs::SetFloat("cache_minimum_version", 12.0f);
        else
            s.WriteCache(std::vector<uint8_t>(200, 0x11), 12.0f);
        // A failed version file sends the start-up straight to the cache step, with no download in
        // between.
        s.server.Fail(Startup::kVersionFile, 503);
        s.tw.ExpectError("..Json文件加载异常..");
        s.Launch();
        ASSERT_TRUE(s.RunToMainScene());
        EXPECT_TRUE(s.tw.log().Contains(engine::LogLevel::Warning, "no usable cached table archive"));
        EXPECT_EQ(GameData::AssetBundleData.get(), nullptr);
        EXPECT_EQ(TablesMarker(), 1.0f);
        // The three values trace the road taken: the cache's version matched (1), the packaged
        // tables were read (1), and no cached tables were reported as read (0).
        EXPECT_EQ(s.LoadingProcess("hasCacheConfig"), 1);
        EXPECT_EQ(s.LoadingProcess("readLocalConfig"), 1);
        EXPECT_EQ(s.LoadingProcess("readCacheConfig"), 0);
    }
}

// The version file answers after more than 5 s: the watchdog's cache step runs first; the cache
// is used only when it was made for exactly this version.
TEST(Pipeline, ALateVersionFileTakesTheWatchdogRoad) {
    for (float cachedFor : {12.0f, 11.5f}) {
        SCOPED_TRACE(cachedFor);
        Startup s;
        PlayerPrefs::SetString("abTest", "en-a");
        s.WriteCache(BasicsArchive(cachedFor, 2.0f), cachedFor);
        s.server.Hold(Startup::kVersionFile);
        s.Launch();
        ASSERT_TRUE(s.RunUntil([&] { return s.server.Waiting() == 1; }));
        // 4.9 s here and up to 0.5 s below bracket the watchdog's 5 s.
        s.Advance(4.9f);
        EXPECT_FALSE(s.loading()->isLoadScene);
        // The scene loads while the version file is still on its way.
        ASSERT_TRUE(s.RunToMainScene(0.5f));
        // The request is still held, so it was the watchdog and not an answer that loaded the
        // scene.
        EXPECT_EQ(s.server.Waiting(), 1);
        EXPECT_EQ(TablesMarker(), cachedFor == 12.0f ? 2.0f : 1.0f);
        EXPECT_TRUE(Bundles(s).empty());
        s.server.Release(Startup::kVersionFile);
    }
}

TEST(Pipeline, AnUnreachableOrUnreadableVersionFileTakesTheCacheStepAtOnce) {
    struct Case {
        int status;
        const char* body;
        const char* error;
    };
    // One case fails on the status and the other answers 200 with a body that is not JSON. Both
    // must end in the same place.
    for (const Case& c : {Case{500, "", "..Json文件加载异常.."}, Case{200, "not json", "version file"}}) {
        SCOPED_TRACE(c.error);
        Startup s;
        s.server.Serve(Startup::kVersionFile, c.body, c.status);
        s.tw.ExpectError(c.error);
        s.tw.ExpectError("the version file is not readable");
        s.Launch();
        // The limit of 1.5 s is far below the watchdog's 5 s, so the failure itself must lead to
        // the cache step.
        ASSERT_TRUE(s.RunToMainScene(1.5f));
        EXPECT_EQ(s.LoadingProcess("hasCacheConfig"), 2);
    }
}

TEST(Pipeline, TheTimeQueryValueIsPercentEncoded) {
    Startup s;
    s.Launch();
    ASSERT_TRUE(s.RunToMainScene());
    // The value is a date and time of the form dd/dd/dddd dd:dd:dd. Encoded, the slash is %2F, the
    // space %20 and the colon %3A; a plus sign for the space would not match.
    const std::regex encoded(R"(\?time=\d\d%2F\d\d%2F\d{4}%20\d\d%3A\d\d%3A\d\d)");
    std::vector<std::string> targets = s.server.Targets();
    // With no stored group no archive is requested, so exactly three requests carry the time.
    ASSERT_EQ(targets.size(), 3u);  // region check, version file, announcements
    for (const std::string& target : targets) {
        SCOPED_TRACE(target);
        std::smatch m;
        EXPECT_TRUE(std::regex_search(target, m, encoded));
        // The search is not anchored at the end, so the empty suffix is what shows that nothing
        // follows the time value.
        EXPECT_EQ(m.suffix().str(), "");
    }
}

TEST(Announcements, TheFileIsReadInOrderAndAFailureLeavesNone) {
    {
        Startup s;
        s.server.Serve(
            Startup::kAnnouncementFile,
            R"({"announcementData": [{"announceId": 4, "announceTextEN": "Hi"}, {"announceId": 2}]})");
        s.Launch();
        ASSERT_TRUE(s.RunToMainScene());
        const auto& list = LoadingManager::announcements.get();
        // The list is optional: a file that was read gives a value, while a failed request leaves
        // none at all instead of an empty list.
        ASSERT_TRUE(list.has_value());
        ASSERT_EQ(list->size(), 2u);
        EXPECT_EQ((*list)[0].announceId, 4);
        EXPECT_EQ((*list)[0].announceTextEN, "Hi");
        EXPECT_EQ((*list)[1].announceId, 2);
    }
    {
        Startup s;
        s.server.Fail(Startup::kAnnouncementFile);
        s.tw.ExpectError("..公告Json文件加载异常..");
        s.Launch();
        // A failed announcement file costs only the announcements; the game must still reach the
        // main scene.
        ASSERT_TRUE(s.RunToMainScene());
        EXPECT_FALSE(LoadingManager::announcements.get().has_value());
    }
}

}  // namespace
}  // namespace zandrove
