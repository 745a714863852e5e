// A whole start-up, from the loading scene to the main scene with the player state loaded: once on
// the packaged tables (read from data/tables, as a launch does), once on a cached table archive
// reached by the 5 s watchdog. Virtual time runs freely; the aim is at most 60 ms of processing.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "game/core/GameData.h"
#include "game/core/Utility.h"
#include "game/core/tables/ConfigTables.h"
#include "game/core/tables/TableBundler.h"
#include "game/scenes/GameScenes.h"
#include "platform/files/FileSystem.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;
using namespace zandrove;

// A content server folder of its own: the version file, the region answer, no announcements.
struct ServerFolder {
    fs::path root = fs::temp_directory_path() / ("zandrove-bench-startup-" + std::to_string(::getpid()));
    explicit ServerFolder(const char* versionFile) {
        fs::remove_all(root);
        platform::FileSystem::MakeDirectory(root / "server" / "ArraignedVersion");
        platform::FileSystem::MakeDirectory(root / "data" / "ABData");
        platform::FileSystem::WriteAtomic(root / "server" / "ArraignedVersion" / "config.txt",
                                          std::string_view(versionFile));
        platform::FileSystem::WriteAtomic(root / "server" / "ArraignedVersion" / "announcement.txt",
                                          std::string_view(R"({"announcementData": []})"));
        platform::FileSystem::WriteAtomic(root / "server" / "extconfig",
                                          std::string_view(R"({"is_request_in_eea_or_unknown": false})"));
    }
    ~ServerFolder() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    ServerSettings Settings() const {
        ServerSettings settings = ServerSettings::Defaults();
        settings.SetContentServer("file://" + (root / "server").string() + "/");
        settings.extconfigUrl = "file://" + (root / "server" / "extconfig").string();
        return settings;
    }
};

enum class Outcome { NoMainScene, PackagedTables, Archive };

// One launch, until the main scene has its player state (at most a minute of game time).
Outcome Launch(const ServerFolder& folder, bool readPackagedTables,
               const std::shared_ptr<const ConfigTables>& shared, bool withCache) {
    engine::World world;
    Utility::persistentDataPath = (folder.root / "data").string();
    if (withCache) platform::PlayerPrefs::SetFloat("cache_minimum_version", 12.0f);
    SceneOptions options;
    options.server = folder.Settings();
    options.packagedTables =
        readPackagedTables ? std::make_shared<const ConfigTables>(ConfigTables::Load(TableLoader())) : shared;
    GameScenes::Register(world, options);
    world.scenes().LoadScene(GameScenes::kLoading);
    for (int frame = 0; frame < 3600; ++frame) {
        world.Step(1.0f / 60.0f);
        if (world.scenes().activeSceneName() == GameScenes::kMainScene && GameData::Instance())
            return GameData::AssetBundleData.get() ? Outcome::Archive : Outcome::PackagedTables;
    }
    return Outcome::NoMainScene;
}

void BM_StartupOnPackagedTables(benchmark::State& state) {
    ServerFolder folder(R"({"ArraignedVersion_aos": 12, "forceUpdateVersion": 0})");
    for (auto _ : state)
        if (Launch(folder, true, nullptr, false) != Outcome::PackagedTables)
            state.SkipWithError("the packaged tables were not used");
}
BENCHMARK(BM_StartupOnPackagedTables)->Unit(benchmark::kMillisecond);

void BM_StartupOnCachedArchive(benchmark::State& state) {
    ServerFolder folder(R"({"ArraignedVersion_aos": 13, "forceUpdateVersion": 0})");
    BundleOptions bundle;
    bundle.minVersion = 12.0f;
    BundleResult archive = BuildTableArchive(bundle);
    platform::FileSystem::WriteAtomic(folder.root / "data" / "ABData" / "tablebundle", archive.bytes);
    // The tables an archive does not replace still come from the packaged set, read once per run.
    auto packaged = std::make_shared<const ConfigTables>(ConfigTables::Load(TableLoader()));
    for (auto _ : state) {
        if (Launch(folder, false, packaged, true) != Outcome::Archive)
            state.SkipWithError("the cache was not used");
    }
}
BENCHMARK(BM_StartupOnCachedArchive)->Unit(benchmark::kMillisecond);

}  // namespace
