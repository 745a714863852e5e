/*
 * Builds and tears down the world a test runs in, and rebuilds it to play an app restart. The log
 * capture, the expected errors and the data folder outlive each world, so errors from before a
 * restart still count at the end.
 */
#include "testing/TestWorld.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>

#include "platform/device/Device.h"
#include "platform/prefs/PlayerPrefs.h"

namespace engine {

namespace {
std::filesystem::path MakeTempDir() {
    static std::atomic<int> counter{0};
    // Process id plus counter keeps parallel test processes and several fixtures in one process
    // apart: the third folder of process 4242 ends in 4242-2.
    auto base = std::filesystem::temp_directory_path() /
                ("zandrove-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids come round again, so a leftover folder may bear this name.
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base);
    return base;
}
}  // namespace

TestWorld::TestWorld(TestWorldOptions options) : options_(std::move(options)) {
    if (options_.dataDir.empty()) {
        dataDir_ = MakeTempDir();
        ownsDataDir_ = true;
    } else {
        dataDir_ = options_.dataDir;
        std::filesystem::create_directories(dataDir_);
    }
    log_ = std::make_unique<LogCapture>();
    MakeWorld();
}

TestWorld::~TestWorld() {
    // The world goes first, so that errors logged during its teardown are still captured and
    // checked.
    world_.reset();
    for (const auto& e : UnexpectedErrors()) ADD_FAILURE() << "unexpected error line: " << e;
    log_.reset();
    if (ownsDataDir_) {
        std::error_code ec;
        // The error_code overload reports a failed removal without throwing, which would end the
        // program in a destructor.
        std::filesystem::remove_all(dataDir_, ec);
    }
}

void TestWorld::MakeWorld() {
    world_ = std::make_unique<World>(WorldOptions{options_.seed});
    VirtualClock& c = world_->clock();
    c.SetTimeZoneOffsetMinutes(options_.timeZoneOffsetMinutes);
    // Zero means no restart yet, so the first world takes the time from the options.
    if (restartTicks_ != 0)
        c.SetUtc(DateTime(restartTicks_, DateTimeKind::Utc));
    else
        c.SetUnixSeconds(options_.unixSeconds);
    auto store = options_.persistentPrefs ? platform::PrefsStore::OpenFile(dataDir_)
                                          : platform::PrefsStore::InMemory();
    platform::PlayerPrefs::Attach(*world_, std::move(store));
    // The phone from the start, so the engine's screen and platform are the profile's from the
    // first frame.
    platform::Device::Install(*world_, options_.device);
}

platform::PrefsStore& TestWorld::prefs() { return world_->Get<platform::PrefsService>().store(); }

void TestWorld::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) world_->Step(dt);
}

void TestWorld::Advance(float seconds, float dt) {
    // Rounds to the nearest frame, so a quotient of 59.9999 gives 60 and not 59.
    int frames = static_cast<int>(seconds / dt + 0.5f);
    Step(frames, dt);
}

bool TestWorld::RunUntil(const std::function<bool()>& predicate, float maxSeconds, float dt) {
    int maxFrames = static_cast<int>(maxSeconds / dt + 0.5f);
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        world_->Step(dt);
    }
    // Looks once more after the last step; 30 s at 60 frames a second means up to 1800 steps and
    // 1801 checks.
    return predicate();
}

std::vector<std::string> TestWorld::UnexpectedErrors() const {
    std::vector<std::string> out;
    for (const auto& e : log_->Errors()) {
        bool expected = false;
        for (const auto& f : expectedErrors_)
            if (e.find(f) != std::string::npos) expected = true;
        if (!expected) out.push_back(e);
    }
    return out;
}

void TestWorld::Restart() {
    prefs().Save();
    Kill();
}

void TestWorld::Kill() {
    restartTicks_ = world_->clock().UtcTicks();
    // Destroyed before MakeWorld, so the old and new worlds never share the data folder; the clock
    // has to be read before this.
    world_.reset();
    MakeWorld();
}

}  // namespace engine
