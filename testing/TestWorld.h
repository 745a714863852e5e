#pragma once
// The fixture every game test stands on: a World with a virtual clock, a seed, a temporary
// data folder, a preferences store (in memory, or on the data folder to test persistence), a
// phone (the options' device profile) and a log capture that fails the test on any error line
// nobody said to expect.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/ui/EventSystem.h"
#include "platform/device/DeviceProfile.h"
#include "platform/prefs/PrefsStore.h"

namespace engine {

struct TestWorldOptions {
    uint32_t seed = 12345;
    int64_t unixSeconds = 1767225600;  // 2026-01-01 00:00:00 UTC
    int timeZoneOffsetMinutes = 0;
    // Keep the preferences in prefs.sqlite in the data folder instead of memory.
    bool persistentPrefs = false;
    // Use this folder instead of a fresh temporary one (it is then left in place).
    std::filesystem::path dataDir;
    // The phone, installed in every world this fixture makes (the built-in one by default).
    platform::DeviceProfile device;
};

class TestWorld {
  public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit TestWorld(TestWorldOptions options = {});
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    World& world() { return *world_; }
    World* operator->() { return world_.get(); }
    VirtualClock& clock() { return world_->clock(); }
    platform::PrefsStore& prefs();
    const std::filesystem::path& dataDir() const { return dataDir_; }
    LogCapture& log() { return *log_; }

    void Step(int frames = 1, float dt = kFrame);
    // Steps whole frames until `seconds` of unscaled time have passed.
    void Advance(float seconds, float dt = kFrame);
    // Steps until the predicate holds; false when it did not within maxSeconds.
    bool RunUntil(const std::function<bool()>& predicate, float maxSeconds = 30.0f, float dt = kFrame);

    // A player's touch on a UI element by path from a root ("Canvas/Popup/OkButton"), through the
    // event system: it reaches whatever is on top at the element's centre, and says whether it
    // was delivered or what blocked it.
    ClickResult Click(std::string_view path) { return world_->Get<EventSystem>().Click(path); }
    ClickResult PointerDown(std::string_view path) { return world_->Get<EventSystem>().PointerDown(path); }
    ClickResult PointerUp(std::string_view path) { return world_->Get<EventSystem>().PointerUp(path); }
    ClickResult Drag(std::string_view path, Vector2 delta) {
        return world_->Get<EventSystem>().Drag(path, delta);
    }

    // Error lines containing this text do not fail the test.
    void ExpectError(std::string fragment) { expectedErrors_.push_back(std::move(fragment)); }
    // Errors not expected so far (the destructor fails the test on these).
    std::vector<std::string> UnexpectedErrors() const;

    // Destroys the world and makes a new one on the same data folder and clock, as a restart
    // of the app does (the preferences are saved first when persistent).
    void Restart();
    // The app killed and opened again: like Restart, but what was not saved yet is lost.
    void Kill();

  private:
    void MakeWorld();

    TestWorldOptions options_;
    std::filesystem::path dataDir_;
    bool ownsDataDir_ = false;
    std::unique_ptr<LogCapture> log_;
    std::unique_ptr<World> world_;
    std::vector<std::string> expectedErrors_;
    int64_t restartTicks_ = 0;
};

}  // namespace engine
