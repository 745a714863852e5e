// The configuration pipeline of the loading scene: the version file, the archive download with
// its version check, the cache, the watchdog and the announcement download.

#include <filesystem>

#include "engine/assets/Templates.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Strings.h"
#include "game/core/AnnouncementData.h"
#include "game/core/ConfigureVersion.h"
#include "game/core/GameData.h"
#include "game/core/LoadingControl.h"
#include "game/core/LoadingManager.h"
#include "game/core/Utility.h"
#include "game/core/tables/TableLoader.h"
#include "game/services/CxInterface.h"
#include "game/services/FEventSDK.h"
#include "platform/archive/TableArchive.h"
#include "platform/device/Device.h"
#include "platform/files/DataFolder.h"
#include "platform/files/FileSystem.h"
#include "platform/net/HttpService.h"
#include "platform/net/Url.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

using engine::Debug;
using engine::Strings;
using engine::ToString;
using platform::PlayerPrefs;

namespace {

// With this channel name the forced-update check is passed over and the packaged tables are used.
constexpr const char* kNoChannel = "none";

// A request can end with an HTTP error status or without any usable connection; both count as
// failure here. Call it only after the request has been waited for.
bool Failed(const platform::HttpRequest& request) {
    return request.isHttpError() || request.isNetworkError();
}

// The archive's `basics` row "最小版本号"; nothing, with the reason logged, when the archive has
// no readable `basics` table or the table lacks the row.
std::optional<float> MinimumVersionOf(const platform::TableArchive& archive) {
    auto text = archive.LoadText(basics::AssetName);
    if (!text) {
        Debug::LogWarning("LoadingManager: the table archive has no readable basics table (" + text.error +
                          "); rejected");
        return std::nullopt;
    }
    basics table;
    if (!ParseTable(text.value, table)) {
        Debug::LogWarning("LoadingManager: the table archive's basics table is not a table; rejected");
        return std::nullopt;
    }
    // The row points into the local table, so its value is copied out before the table is
    // destroyed on return.
    const BasicsEntity* row =
        table.FindFirst([](const BasicsEntity& r) { return r.key == basics::MinimumVersionKey; });
    if (!row) {
        Debug::LogWarning("LoadingManager: the table archive's basics table has no row \"" +
                          std::string(basics::MinimumVersionKey) + "\"; rejected");
        return std::nullopt;
    }
    // A minimum of 0 is still a value, so the caller can tell a row holding 0 from a missing row.
    return row->value;
}

}  // namespace

// The changing time gives each request a different address, so a cache keyed by address does not
// answer with an old copy. Encoding turns "/" into "%2F" and ":" into "%3A".
std::string LoadingManager::TimeQuery() const {
    // The date text holds "/", " " and ":", which do not belong in a query value as they are.
    return "?time=" + platform::PercentEncode(world().clock().Now().ToString());
}

// Callers read parts[0] as the language and parts[1] as the group without checking the size.
// "jp-a" gives "jp" and "a"; a bare "b" gives "en" and "b".
std::vector<std::string> LoadingManager::AbTestParts(const std::string& value) {
    if (Strings::Contains(value, "-")) return Strings::Split(value, '-');
    return {"en", value};
}

// An empty result means "no cache": ByteToFile then refuses to write and GetStreamBytes returns
// nothing, so callers can pass the path on unchecked.
std::string LoadingManager::CachedArchivePath() {
    const std::string& folder = Utility::persistentDataPath.get();
    if (folder.empty()) return {};
    auto path = platform::DataFolder::Join(folder, kCachedArchiveName);
    return path ? path.value.string() : std::string();
}

// Decides which road the start-up takes. It ends in one of these ways: the cache step, the update
// page, the packaged tables, a download, or a plain return that leaves the work to the watchdog.
// The order of the checks matters, since a forced update has to win over everything after it.
engine::Routine LoadingManager::LoadArraignedConfig() {
    Debug::Log("LoadArraignedConfig：");
    if (!platform::Device::Current().isEditor() && CxInterface::ConfigTestIsOpen()) {
        // A test build: the tester may change the configuration-load settings first.
        engine::Transform* panel = transform()->Find("GMUI");
        if (panel) {
            panel->gameObject()->SetActive(true);
            while (!isCloseGMUI.get()) co_await engine::NextFrame();
        } else {
            Debug::LogWarning("LoadingManager: the configuration test is on but there is no GM panel");
        }
    }
    Debug::Log("LoadArraignedConfig：111");
    // Set only after the GM panel is closed, so the tester's time does not count. The same five
    // seconds cover the version file and the archive download together, including a fallback
    // download.
    Invoke("LoadCacheData", kWatchdogSeconds);
    Debug::Log("LoadArraignedConfig：2222");

    const std::string file = LoadingControl::zuvCos.get() + "ArraignedVersion/config.txt";
    auto request = platform::HttpService::Get(file + TimeQuery());
    co_await engine::WaitFor(request);
    Debug::Log("加载提审以及强制更新配置：" + file);
    if (Failed(*request)) {
        Debug::LogError(ToString(request->isHttpError()) + "..Json文件加载异常.." +
                        ToString(request->isNetworkError()));
        // Takes the cache step at once instead of waiting for the watchdog; LoadScene cancels the
        // pending call.
        LoadCacheData();
        co_return;
    }
    const std::string body(Strings::Trim(request->text()));
    Debug::Log(body);
    std::optional<ConfigureVersion> config = ConfigureVersion::FromText(body);
    if (!config) {
        // A body that is no version record is as good as no answer.
        Debug::LogError("LoadingManager: the version file is not readable; taking the cache step");
        LoadCacheData();
        co_return;
    }

    const float version = LoadingControl::LocalVersionValue.get();
    Debug::Log(
        "强更开关: " + ToString(!Utility::VersionCheck(static_cast<float>(config->forceUpdateVersion))) +
        "===>" + ToString(version) + "<<版本对比>>" + ToString(config->forceUpdateVersion));
    const std::string channel = CxInterface::TargetChannel();
    const bool versionKnown = LoadingControl::LocalVersionKnown.get();
    if (!versionKnown && config->forceUpdateVersion > 0) {
        // Version 0 only means the build's version could not be read: such a build is not told
        // to update, or every player of it would be stopped for good.
        Debug::LogWarning("LoadingManager: the app's version is not known; the forced-update check is skipped");
    }
    // The comparison is strict: a forced version of 3 stops version 2.9 but lets 3.0 through.
    if (versionKnown && channel != kNoChannel && static_cast<float>(config->forceUpdateVersion) > version) {
        // The update page holds the start-up: the watchdog must not load the game behind it.
        CancelInvoke("LoadCacheData");
        engine::Instantiate(ForceUpdateUI, transform());
        co_return;
    }
    // Reached only when no forced update holds the player. Deleting the key makes the event go out
    // once for each time the key was set.
    if (channel != kNoChannel && PlayerPrefs::HasKey("IsClickUpdateBtn")) {
        FEventSDK::LogEvent("forceUpdate");
        PlayerPrefs::DeleteKey("IsClickUpdateBtn");
    }
    Debug::Log("提审开关：" + ToString(Utility::VersionCheck(config->ArraignedVersion_aos)) + "===> 本地:" +
               ToString(version) + "<<版本比对>> 配置：" + ToString(config->ArraignedVersion_aos));
    // Packaged tables need no assignment: this road leaves GameData::AssetBundleData untouched and
    // goes straight to the scene. LoadScene cancels the watchdog, so the cache step does not run
    // afterwards.
    if (channel == kNoChannel || Utility::VersionCheck(config->ArraignedVersion_aos)) {
        Debug::Log("读取本地配置文件");
        reviewOpen = 1;
        readLocalConfig = 1;
        StartCoroutine(LoadScene(0.0f));
        co_return;
    }

    reviewOpen = 2;
    // The group of older versions, kept as a number, wins at every launch while it exists.
    if (PlayerPrefs::HasKey("cos_url"))
        PlayerPrefs::SetString("abTest", PlayerPrefs::GetInt("cos_url") != 0 ? "b" : "a");
    if (!PlayerPrefs::HasKey("abTest")) {
        // Nothing to download: the watchdog takes the cache step.
        userProperty = 1;
        co_return;
    }
    userProperty = 2;
    // Parts are taken before the prefix is added, with the same result either way: a stored "b"
    // gives "en" and "b", and abTest becomes "en-b". The full form is what LoadAssetBundle later
    // compares with the stored group and saves.
    abTest = PlayerPrefs::GetString("abTest");
    std::vector<std::string> parts = AbTestParts(abTest.get());
    if (!Strings::Contains(abTest.get(), "-")) abTest = "en-" + abTest.get();
    // A typed group replaces the parts, and so the download address, while abTest still holds the
    // stored group.
    if (!inputAbTest.get().empty()) parts = AbTestParts(inputAbTest.get());
    config_AorB = parts[1] == "a" ? 1 : 2;
    StartCoroutine(LoadAssetBundle(
        LoadingControl::GetCosUrl(Strings::ToLower(parts[0]), Strings::ToLower(parts[1])) + "/tablebundle"));
}

// The path is taken by value because a coroutine keeps its parameters across waits; a reference to
// the caller's temporary string would dangle after the first one. Each run ends by accepting the
// archive, by starting itself once more with group "a", or by taking the cache step.
engine::Routine LoadingManager::LoadAssetBundle(std::string path) {
    // The body limit is the one GetStreamBytes applies to the cached file, so an archive that
    // passes here can also be read back.
    auto request = platform::HttpService::Get(
        path + TimeQuery(), platform::HttpOptions{.maxBodyBytes = platform::HttpBodyLimits::kArchive});
    co_await engine::WaitFor(request);
    // Set before the result is known; a successful download overwrites it with 1 further down.
    downConfig = 2;
    if (Failed(*request)) {
        Debug::LogError(ToString(request->isHttpError()) + " .. " + ToString(request->isNetworkError()) +
                        "..bundle文件加载 异常.." + path);
        std::vector<std::string> parts =
            inputAbTest.get().empty() ? AbTestParts(abTest.get()) : AbTestParts(inputAbTest.get());
        // The retry cannot loop: both values that parts can come from now end in "-a", so a second
        // failure skips this block. "jp-b" is retried as "jp-a", and the watchdog set earlier
        // keeps running meanwhile.
        if (parts[1] != "a") {
            // One fallback: the same language's group "a".
            changeConfigA = 1;
            isSecurityLoad = true;
            parts[1] = "a";
            abTest = parts[0] + "-a";
            if (!inputAbTest.get().empty()) inputAbTest = parts[0] + "-a";
            StartCoroutine(
                LoadAssetBundle(LoadingControl::GetCosUrl(Strings::ToLower(parts[0]), "a") + "/tablebundle"));
            co_return;
        }
        // Keeps the two cases apart in the report: 1 stays when the fallback was tried and failed
        // too, 2 means the first choice was already group "a".
        if (changeConfigA != 1) changeConfigA = 2;
        LoadCacheData();
        co_return;
    }

    Debug::Log("bundle文件加载 .." + path);
    progressValue = progressValue < 0.9f ? request->downloadProgress() : 1.0f;
    // The download fills the lower half of the bar and LoadScene the upper half. A finished
    // download shows "50 %"; the space keeps this text different from the "100%" that LoadScene
    // looks for.
    ShowProgress(progressValue * 0.5f, " %");
    // Lets the new bar value be drawn before the archive is opened, checked and written in one go.
    co_await engine::NextFrame();

    downConfig = 1;
    // From here CreateAssetBundleData settles the outcome: it starts the scene or takes the cache
    // step itself, so the delayed call is no longer needed.
    CancelInvoke("LoadCacheData");
    // The write comes after acceptance because ByteToFile stores abMinimumVersion_, which only an
    // accepted archive sets. A failed write is not fatal: the game already runs on the archive in
    // memory.
    if (CreateAssetBundleData(request->bytes())) ByteToFile(request->bytes(), CachedArchivePath());

    // The group is kept for the next launches, even when its archive was refused.
    if (PlayerPrefs::HasKey("abTest") && PlayerPrefs::GetString("abTest") == abTest.get()) co_return;
    // The event reports the group being left, so it has to be sent before the new one is stored
    // below.
    if (PlayerPrefs::HasKey("abTest"))
        FEventSDK::LogChangeConfigurationEvent(PlayerPrefs::GetString("abTest"));
    else
        FEventSDK::LogUserInfo("Loading", abTest.get());
    PlayerPrefs::SetString("abTest", abTest.get());
}

// Either accepts the archive and starts the scene load, or takes the cache step; the caller needs
// to start neither. The bytes are taken by value and moved into the archive.
bool LoadingManager::CreateAssetBundleData(std::vector<uint8_t> results) {
    auto opened = platform::TableArchive::Open(std::move(results));
    if (!opened) {
        Debug::LogWarning("LoadingManager: the downloaded table archive cannot be opened (" + opened.error +
                          "); rejected");
        versionNumber = 2;
        LoadCacheData();
        return false;
    }
    ab = opened.value;
    std::optional<float> minimum = MinimumVersionOf(*ab);
    // The archive fits when its minimum is not above this version: for version 1.3 a minimum of
    // 1.2 or 1.3 is accepted and 1.4 refused. An archive without a readable minimum is refused as
    // well.
    if (minimum && *minimum <= LoadingControl::LocalVersionValue.get()) {
        abMinimumVersion_ = *minimum;
        versionNumber = 1;
        readDownConfig = 1;
        // Shared ownership keeps the archive open after this manager and its scene are gone. It is
        // set before the scene load starts, so the new scene finds it in place.
        GameData::AssetBundleData = ab;
        StartCoroutine(LoadScene(0.0f));
        return true;
    }
    versionNumber = 2;
    // GameData was never given this archive, so it can be closed before the cache step opens
    // another one.
    ab->Close();
    LoadCacheData();
    return false;
}

// Common fallback for the watchdog, a failed or unreadable version file, a failed download and a
// refused archive. It works without the network and starts the scene load whatever it finds.
void LoadingManager::LoadCacheData() {
    const float version = LoadingControl::LocalVersionValue.get();
    const float cached = PlayerPrefs::GetFloat("cache_minimum_version", 0.0f);
    // The match is exact: a stored 1.2 serves version 1.2 but not 1.3. A missing key reads as 0,
    // so a version of 0 also gets here and then depends on the file being readable.
    if (version == cached) {
        hasCacheConfig = 1;
        Debug::Log(ToString(version) + "读取缓存配置" + ToString(cached));
        std::shared_ptr<platform::TableArchive> archive;
        if (auto bytes = GetStreamBytes(CachedArchivePath())) {
            auto opened = platform::TableArchive::Open(std::move(*bytes));
            if (opened)
                archive = opened.value;
            else
                Debug::LogWarning("LoadingManager: the cached table archive cannot be opened (" +
                                  opened.error + ")");
        }
        if (archive) {
            readCacheConfig = 1;
            // Set only for an archive that opened; otherwise GameData keeps what it had.
            GameData::AssetBundleData = archive;
        } else {
            Debug::LogWarning(
                "LoadingManager: no usable cached table archive; the packaged tables stay in use");
            // hasCacheConfig stays 1 here, so the report tells a matching but unusable cache from
            // a version mismatch, which records 2.
            readLocalConfig = 1;
        }
    } else {
        hasCacheConfig = 2;
        readLocalConfig = 1;
        Debug::Log(ToString(version) + "读取包体配置" + ToString(cached));
    }
    // Reached from every branch, so missing tables do not stop the start-up. If the scene is
    // already loading, LoadScene returns at its own guard.
    StartCoroutine(LoadScene(0.0f));
}

// Call it only after CreateAssetBundleData has accepted the same bytes, since the version stored
// with the file comes from abMinimumVersion_ and not from the bytes.
bool LoadingManager::ByteToFile(const std::vector<uint8_t>& byteArray, const std::string& fileName) {
    if (fileName.empty()) {
        Debug::LogWarning("LoadingManager: no persistent data folder; the table archive is not cached");
        return false;
    }
    const std::filesystem::path file(fileName);
    // The cache lies in a subfolder that may not exist on a first launch, and the write needs it.
    if (auto made = platform::FileSystem::MakeDirectory(file.parent_path()); !made) {
        Debug::LogError("LoadingManager: cannot cache the table archive: " + made.error);
        return false;
    }
    // Written aside and renamed over the old file: a launch that dies half-way leaves the old cache.
    if (auto written = platform::FileSystem::WriteAtomic(file, byteArray); !written) {
        // Returning before the key is written keeps the stored version in step with the old file,
        // which is still there.
        Debug::LogError("LoadingManager: cannot cache the table archive: " + written.error);
        return false;
    }
    // The key follows the file only once the file is whole.
    PlayerPrefs::SetFloat("cache_minimum_version", abMinimumVersion_);
    // Saved at once, so that a launch ending soon afterwards does not leave the new file with the
    // old version number.
    PlayerPrefs::Save();
    Debug::Log(ToString(LoadingControl::LocalVersionValue.get()) + "缓存配置文件成功" +
               ToString(abMinimumVersion_));
    return true;
}

std::optional<std::vector<uint8_t>> LoadingManager::GetStreamBytes(const std::string& path) {
    if (path.empty()) return std::nullopt;
    // The cached archive is held to the same limit as a downloaded one.
    auto read = platform::FileSystem::ReadAll(path, platform::HttpBodyLimits::kArchive);
    if (!read) {
        Debug::LogWarning("LoadingManager: cannot read " + path + " (" + read.error + ")");
        return std::nullopt;
    }
    // The move is needed: a member of a local object is not moved implicitly on return, and the
    // whole archive would be copied.
    return std::move(read.value);
}

// Independent of the configuration roads. A failed request or an unreadable body leaves the list
// as it was, so readers have to allow for no list, also while the download is still running.
engine::Routine LoadingManager::LoadAnnonuncementConfig() {
    const std::string file = LoadingControl::zuvCos.get() + "ArraignedVersion/announcement.txt";
    auto request = platform::HttpService::Get(file + TimeQuery());
    co_await engine::WaitFor(request);
    Debug::Log("加载公告配置：" + file);
    if (Failed(*request)) {
        Debug::LogError(ToString(request->isHttpError()) + "..公告Json文件加载异常.." +
                        ToString(request->isNetworkError()));
        co_return;
    }
    if (auto data = AnnouncementData::FromText(Strings::Trim(request->text())))
        announcements = std::move(data->announcementData);
}

}  // namespace zandrove
