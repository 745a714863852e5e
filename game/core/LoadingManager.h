#pragma once
// The loading scene's controller. On creation it restores or creates the user id, the player name,
// the current level and the language; half a second after its first frame it asks the Java side
// for the country; the answer runs the consent gate (a stored consent, the ad network's region
// check, or the GDPR page waiting for the player); then the configuration pipeline decides which
// configuration tables the game runs on, and "MainScene" is loaded behind the progress bar.
//
// The pipeline (LoadingManagerPipeline.cpp) has three sources of tables: the packaged ones, a
// table archive downloaded by target channel, language and A/B group (accepted only when its
// `basics` row "最小版本号" allows this version, then cached), and the cached archive of an
// earlier launch (used only when it was cached for exactly this version number). Its outcome is
// GameData::AssetBundleData: the accepted archive, or none. A 5 s watchdog ("LoadCacheData")
// makes sure the start-up goes on when the version file does not answer; a forced update cancels
// it, so the start-up waits on the update page.
//
// The values later code needs outlive the scene in the static fields below.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WorldStatic.h"
#include "engine/routine/Routine.h"
#include "game/core/tables/LiveOpsTables.h"
#include "game/services/AnalyticsValue.h"
#include "platform/device/SystemLanguage.h"

namespace engine {
class Slider;
class Text;
class Transform;
}  // namespace engine

namespace platform {
class TableArchive;
}

namespace zandrove {

class LoadingManager : public engine::Behaviour {
    ZANDROVE_METHODS(LoadingManager, ZMETHOD(LoadingManager, countryCode),
                     ZMETHOD(LoadingManager, StartLoadConfig), ZMETHOD(LoadingManager, LoadCacheData))

  public:
    static constexpr std::string_view kCachedArchiveName = "ABData/tablebundle";
    static constexpr float kCountryRequestDelay = 0.5f;
    static constexpr float kWatchdogSeconds = 5.0f;
    static constexpr std::string_view kNewPlayerName = "新玩家";

    // ---------------------------------------------------------------- statics
    static inline engine::WorldStatic<std::string> userId;
    static inline engine::WorldStatic<int> CurrentLevel{1};
    // The loading scene's GM panel has been closed (the configuration load waits for it).
    static inline engine::WorldStatic<bool> isCloseGMUI{false};
    // A test build's A/B value typed into the GM panel; "" in release.
    static inline engine::WorldStatic<std::string> inputAbTest;
    // The first LoadingManager created; a later one never replaces it.
    static inline engine::WorldStatic<engine::Ref<LoadingManager>> instance;
    // The A/B value of this launch: a language code, "-" and a group ("jp-a").
    static inline engine::WorldStatic<std::string> abTest;
    // The server announcements; no list until the announcement file has been read.
    static inline engine::WorldStatic<std::optional<std::vector<AnnouncementEntity>>> announcements;

    // ---------------------------------------------------------------- scene fields
    engine::Ref<engine::Text> progress;  // the percentage label of the bar
    float progressValue = 0.0f;          // the last progress of a download or of the scene load
    engine::Ref<engine::Slider> slider;  // the bar, 0..1
    std::string nextSceneName = "MainScene";
    std::shared_ptr<engine::SceneLoadOperation> async;
    std::string CurrentLanguage;
    // Editor-only switches: a test channel, language, group and version number.
    bool isDecompiled = false;
    std::string TestChannelName = "android_test";
    std::string TestLanguage = "CN";
    std::string ABTest;
    float LocalVersionNum = 0.0f;
    std::string PlayerName;
    bool isLoadScene = false;
    // The downloaded archive being checked.
    std::shared_ptr<platform::TableArchive> ab;
    engine::Ref<engine::Text> tips;  // the loading tip
    std::array<std::string, 8> tipsArr{"loadingTip0", "loadingTip1", "loadingTip2", "loadingTip3",
                                       "loadingTip4", "loadingTip5", "loadingTip6", "loadingTip7"};
    engine::Template ForceUpdateUI;  // placed under this object when the build is too old
    engine::Template GDPRPrefab;     // placed under MainCanvas when consent is needed
    engine::Ref<engine::GameObject> MainCanvas;
    bool isSecurityLoad = false;  // the download fell back to group "a"

    // The loading-process record, reported when the bar reads 100 %.
    int reviewOpen = 0;       // 1: packaged tables kept by the version file; 2: archive road
    int userProperty = 0;     // 1: no stored group, nothing downloaded; 2: a stored group
    int findStrategy = 0;     // set by the server group routine, which no step starts
    int downConfig = 0;       // 2: a download finished (whatever its result); 1: an archive taken in
    int config_AorB = 0;      // 1: group "a"; 2: any other group
    int changeConfigA = 0;    // 1: fell back to group "a"; 2: a group "a" download failed
    int hasCacheConfig = 0;   // 1: the cache matched this version; 2: it did not
    int versionNumber = 0;    // 1: archive accepted; 2: archive rejected
    int readCacheConfig = 0;  // 1: the cached archive was opened
    int readLocalConfig = 0;  // 1: packaged tables used
    int readDownConfig = 0;   // 1: the downloaded archive was taken

    // ---------------------------------------------------------------- lifecycle
    void Awake() override;
    // The first frame: the country request after 0.5 s.
    void Start() override;

    // ---------------------------------------------------------------- start-up
    // The Java side's answer to the country request: the consent gate.
    void countryCode(std::string code);
    // Starts the version-file and announcement routines and shows a tip. The GDPR page calls it
    // when the player accepts.
    void StartLoadConfig();
    // The scene load; runs once however many roads reach it (`dt` is not used).
    engine::Routine LoadScene(float dt);
    // The consent-region check.
    engine::Routine getLocation();
    // The language code for a system language ("DE" for German, "EN" for any the game lacks).
    static std::string LanguageCode(platform::SystemLanguage language);

    // ---------------------------------------------------------------- configuration pipeline
    engine::Routine LoadArraignedConfig();
    engine::Routine LoadAssetBundle(std::string path);
    // Opens downloaded bytes as an archive and checks its minimum version; true when accepted.
    bool CreateAssetBundleData(std::vector<uint8_t> results);
    // The cache step, also the watchdog's delayed call.
    void LoadCacheData();
    // Writes the cache file whole (a reader never sees half of it) and then stores its minimum
    // version; false, storing nothing, when the write fails.
    bool ByteToFile(const std::vector<uint8_t>& byteArray, const std::string& fileName);
    // A whole file; nothing on any failure (logged).
    static std::optional<std::vector<uint8_t>> GetStreamBytes(const std::string& path);
    engine::Routine LoadAnnonuncementConfig();
    // The loading-step record (built, not sent).
    DcData DCLoadEvent(std::string_view ac_type, std::string_view step1) const;

    // The cache file under the persistent data folder; empty when there is no folder.
    static std::string CachedArchivePath();

  private:
    // "?time=" + the local date and time, percent-encoded.
    std::string TimeQuery() const;
    // The parts of the A/B value: split at "-", or "en" and the value.
    static std::vector<std::string> AbTestParts(const std::string& value);
    void PlaceGdprPage();
    void ShowProgress(float bar, std::string_view suffix);

    // The minimum version of the archive `ab` holds, once checked.
    float abMinimumVersion_ = 0.0f;
};

}  // namespace zandrove
