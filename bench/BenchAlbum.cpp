// The finish photo and the album on the real main scene: one capture of a 1080 x 2340 screen
// (read, encoded as the album keeps it, written, the folder trimmed), the album opened on twelve
// such photos with every frame unlocked (read, decoded, its twelve frames made and laid out), and
// its idle frames. Aims: at most 100 ms per capture and 250 ms per opening; 0 allocations per idle
// frame.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "bench/AllocationCounter.h"
#include "bench/MainSceneBench.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/LayoutSystem.h"
#include "game/core/GameData.h"
#include "game/core/Utility.h"
#include "game/garage_shop/garage/CarportUI.h"
#include "game/rewards/CaptureAlbum.h"
#include "game/rewards/ScreenCapture.h"
#include "game/screens/hub/UIManager.h"
#include "platform/files/FileSystem.h"

namespace {

using namespace zandrove;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWidth = 1080, kHeight = 2340;

// The main scene on a fresh data folder, on the default phone's display.
bool ReadyScene(engine::World& world, benchmark::State& state, const std::filesystem::path& folder) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::Screen::SetDisplay({kWidth, kHeight, 60}, 409.0f, {0, 0, kWidth, 2250});
    LoadMainScene(world);
    for (int i = 0; i < 90; ++i) world.Step(kFrame);
    Utility::persistentDataPath.get() = folder.string();
    if (!UIManager::Instance() || !GameData::Instance() || !ScreenCapture::Instance.get()) {
        state.SkipWithError("no hub with its finish photo");
        return false;
    }
    return true;
}

// A screen of the race's colours: rows of sky, road and riders, as a capture reads them.
engine::Texture2D Screenshot() {
    engine::Texture2D shot(kWidth, kHeight, engine::TextureFormat::RGB24);
    engine::ScreenCapture::ReadPixels(shot, engine::Rect(0.0f, 0.0f, kWidth, kHeight), 0, 0);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            uint8_t* p = &shot.pixels[(static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 3];
            p[0] = static_cast<uint8_t>(y < kHeight / 2 ? 90 + y / 40 : 60 + (x / 30) % 8);
            p[1] = static_cast<uint8_t>(y < kHeight / 2 ? 150 + y / 60 : 60 + (x * y / 997) % 5);
            p[2] = static_cast<uint8_t>(y < kHeight / 2 ? 230 : 64);
        }
    return shot;
}

std::filesystem::path BenchFolder(const char* name) {
    return std::filesystem::temp_directory_path() / ("zandrove-bench-" + std::string(name));
}

void BM_FinishPhotoCapture(benchmark::State& state) {
    engine::World world;
    const std::filesystem::path folder = BenchFolder("capture");
    if (!ReadyScene(world, state, folder)) return;
    ScreenCapture& capture = *ScreenCapture::Instance.get();
    const engine::Texture2D pattern = Screenshot();
    engine::Debug::SetEnabled(false);
    for (auto _ : state) {
        engine::Texture2D shot(kWidth, kHeight, engine::TextureFormat::RGB24);
        engine::ScreenCapture::ReadPixels(shot, engine::Rect(0.0f, 0.0f, kWidth, kHeight), 0, 0);
        shot.pixels = pattern.pixels;
        capture.LogTexture(shot);
        state.PauseTiming();
        engine::Time::clock().Advance(1.0);  // each photo in a second of its own
        state.ResumeTiming();
    }
    engine::Debug::SetEnabled(true);
    state.counters["kept"] = static_cast<double>(ScreenCapture::ListAlbum(Utility::GetAlbumDir()).size());
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FinishPhotoCapture)->Unit(benchmark::kMillisecond);

// Twelve photos as the capture writes them, and the garage open with every frame unlocked.
CaptureAlbum* ReadyAlbum(engine::World& world, benchmark::State& state, const char* name) {
    if (!ReadyScene(world, state, BenchFolder(name))) return nullptr;
    GameData::Instance()->AlbumUnlockLv = 6;
    ScreenCapture& capture = *ScreenCapture::Instance.get();
    const engine::Texture2D shot = Screenshot();
    engine::Debug::SetEnabled(false);
    for (int i = 0; i < 12; ++i) {
        capture.LogTexture(shot);
        engine::Time::clock().Advance(1.0);
    }
    engine::Debug::SetEnabled(true);
    UIManager* hub = UIManager::Instance();
    hub->GoToCarport(GameData::Instance()->CurrentUseRiderId);
    for (int i = 0; i < 60; ++i) world.Step(kFrame);
    CarportUI* garage = CarportUI::Instance();
    CaptureAlbum* album = garage && garage->album ? garage->album.get() : nullptr;
    if (!album) state.SkipWithError("no garage with its album");
    return album;
}

void BM_AlbumOpen(benchmark::State& state) {
    engine::World world;
    CaptureAlbum* album = ReadyAlbum(world, state, "album-open");
    if (!album) return;
    engine::Debug::SetEnabled(false);
    for (auto _ : state) {
        album->gameObject()->SetActive(true);
        world.Get<engine::LayoutSystem>().Run();
        state.PauseTiming();
        album->gameObject()->SetActive(false);
        state.ResumeTiming();
    }
    engine::Debug::SetEnabled(true);
    album->gameObject()->SetActive(true);
    state.counters["photos"] = static_cast<double>(album->photoList.size());
    std::filesystem::remove_all(BenchFolder("album-open"));
}
BENCHMARK(BM_AlbumOpen)->Unit(benchmark::kMillisecond);

void BM_AlbumIdleFrame(benchmark::State& state) {
    engine::World world;
    CaptureAlbum* album = ReadyAlbum(world, state, "album-idle");
    if (!album) return;
    const double scene = AllocationsPerFrame(world, kFrame, 600);
    album->gameObject()->SetActive(true);
    for (int i = 0; i < 120; ++i) world.Step(kFrame);
    StepFramesCountingAllocations(state, world, kFrame);
    // What the garage's scene allocates by itself on a frame without the album, for comparison.
    state.counters["scene_allocs_per_frame"] = scene;
    std::filesystem::remove_all(BenchFolder("album-idle"));
}
BENCHMARK(BM_AlbumIdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
