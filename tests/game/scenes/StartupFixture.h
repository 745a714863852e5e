#pragma once
// The whole start-up against a scripted content server: a test world with its data folder and
// preferences kept on disk (so a test can launch the app again), the two scenes registered with the
// server's address, and a stepping rule that keeps game time honest: while a request is on the wire
// the world steps without advancing time, so the 5 s watchdog only fires when a test lets time pass
// on purpose (Advance), never because the network took a few real milliseconds.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/core/LoadingManager.h"
#include "game/core/Utility.h"
#include "game/core/tables/ConfigTables.h"
#include "game/scenes/GameScenes.h"
#include "game/services/AnalyticsLog.h"
#include "platform/archive/TableArchiveWriter.h"
#include "platform/device/SimulatedDevice.h"
#include "platform/files/FileSystem.h"
#include "platform/net/HttpService.h"
#include "platform/prefs/PlayerPrefs.h"
#include "testing/TestWorld.h"
#include "tests/game/scenes/ContentServer.h"

namespace zandrove::testing {

// The packaged tables, read once for every test of the binary.
inline std::shared_ptr<const ConfigTables> PackagedTables() {
    static const auto tables = std::make_shared<const ConfigTables>(ConfigTables::Load(TableLoader()));
    return tables;
}

// A table archive holding `basics` only: the packaged rows, with "最小版本号" set to `minVersion`
// (left out when none) and "当前配置标识值" set to `marker`, so a test can tell which tables won.
inline std::vector<uint8_t> BasicsArchive(std::optional<float> minVersion, float marker) {
    auto read = platform::FileSystem::ReadAll(TableLoader::PackagedFolder() / "basics.json");
    auto json = engine::json::Json::parse(read.value.begin(), read.value.end());
    auto& rows = json["Entities"];
    for (auto it = rows.begin(); it != rows.end();) {
        const std::string key = (*it)["key"];
        if (key == basics::MinimumVersionKey && !minVersion) {
            it = rows.erase(it);
            continue;
        }
        if (key == basics::MinimumVersionKey) (*it)["value"] = *minVersion;
        if (key == "当前配置标识值") (*it)["value"] = marker;
        ++it;
    }
    platform::TableArchiveWriter writer;
    writer.Add("basics.json", json.dump());
    return writer.Finish().value;
}

// The "当前配置标识值" the main scene's tables carry (the packaged value is 1).
inline float TablesMarker() {
    GameData* data = GameData::Instance();
    const BasicsEntity* row = data ? data->GetBasicsByKey("当前配置标识值") : nullptr;
    return row ? row->value : -1.0f;
}

class Startup {
  public:
    static constexpr float kFrame = engine::TestWorld::kFrame;
    static constexpr const char* kVersionFile = "/ArraignedVersion/config.txt";
    static constexpr const char* kAnnouncementFile = "/ArraignedVersion/announcement.txt";
    static constexpr const char* kRegion = "/extconfig";

    Startup() : tw(engine::TestWorldOptions{.persistentPrefs = true}) {
        // A player outside the EEA under the review version 13 (this build is 12), no forced update.
        server.Serve(kVersionFile,
                     R"({"ArraignedVersion_aos": 13, "ArraignedVersion_ios": 13, "forceUpdateVersion": 10})");
        server.Serve(kAnnouncementFile, R"({"announcementData": []})");
        server.Serve(kRegion, R"({"is_request_in_eea_or_unknown": false})");
        Prepare();
    }

    // The simulated phone, for changes before Launch.
    platform::DeviceProfile& phone() { return platform::SimulatedDevice::Of(tw.world()).mutableProfile(); }
    platform::PrefsStore& prefs() { return tw.prefs(); }
    std::filesystem::path CachePath() const { return tw.dataDir() / "ABData" / "tablebundle"; }
    void WriteCache(const std::vector<uint8_t>& bytes, float minimumVersion) {
        platform::FileSystem::MakeDirectory(CachePath().parent_path());
        ASSERT_TRUE(platform::FileSystem::WriteAtomic(CachePath(), bytes));
        platform::PlayerPrefs::SetFloat("cache_minimum_version", minimumVersion);
    }

    // Opens the loading scene.
    void Launch() {
        GameScenes::Register(tw.world(), options);
        tw->scenes().LoadScene(GameScenes::kLoading);
    }
    // The app closed and opened again on the same data folder.
    void Relaunch() {
        tw.Restart();
        Prepare();
        Launch();
    }

    // One frame of game time, after any download under way has arrived.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            SettleNetwork();
            tw.Step(1, kFrame);
        }
    }
    // Game time passes whatever the network does (a server that keeps the game waiting).
    void Advance(float seconds) { tw.Advance(seconds, kFrame); }
    bool RunUntil(const std::function<bool()>& done, float maxSeconds = 20.0f) {
        for (int i = 0; i < static_cast<int>(maxSeconds / kFrame); ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    bool InMainScene() {
        return tw->scenes().activeSceneName() == GameScenes::kMainScene && GameData::Instance() != nullptr;
    }
    bool RunToMainScene(float maxSeconds = 20.0f) {
        return RunUntil([this] { return InMainScene(); }, maxSeconds);
    }
    LoadingManager* loading() { return LoadingManager::instance.get().get(); }
    AnalyticsLog& analytics() { return tw.world().Get<AnalyticsLog>(); }
    // The last loading-process event's value of one field (-1 when it was not reported).
    int LoadingProcess(const std::string& field) {
        const NamedEventRecord* e = analytics().LastNamedEvent("loadingProcess");
        if (!e) return -1;
        const AnalyticsValue* v = e->properties.Find(field);
        return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : -1;
    }

    engine::TestWorld tw;
    ContentServer server;
    SceneOptions options;

  private:
    void Prepare() {
        Utility::persistentDataPath = tw.dataDir().string();
        options.server = ServerSettings::Defaults();
        options.server.SetContentServer(server.Root());
        options.server.extconfigUrl = server.Root() + "extconfig";
        options.packagedTables = PackagedTables();
    }

    // Steps without game time until every request the server is not holding has arrived.
    void SettleNetwork() {
        auto* http = tw->Find<platform::HttpService>();
        if (!http) return;
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (static_cast<int>(http->client().pendingCount()) > server.Waiting() &&
               std::chrono::steady_clock::now() < until) {
            tw.Step(1, 0.0f);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
};

}  // namespace zandrove::testing
