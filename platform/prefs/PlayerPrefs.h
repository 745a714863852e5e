#pragma once
// The game's view of the preferences store: static calls on the active world's store, as the
// game code makes them (PlayerPrefs::GetInt("coins", 0)). The store is flushed on pause and quit.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/World.h"
#include "platform/prefs/PrefsStore.h"

namespace platform {

// Holds the world's store and saves it when the app pauses or quits.
class PrefsService : public engine::WorldService {
  public:
    explicit PrefsService(engine::World&) {}
    PrefsStore& store();
    void SetStore(std::unique_ptr<PrefsStore> store) { store_ = std::move(store); }
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

  private:
    std::unique_ptr<PrefsStore> store_;
};

class PlayerPrefs {
  public:
    // Gives the world its store (a world without one gets an in-memory store on first use).
    static PrefsStore& Attach(engine::World& world, std::unique_ptr<PrefsStore> store);

    static int GetInt(std::string_view key, int def = 0);
    static float GetFloat(std::string_view key, float def = 0.0f);
    static std::string GetString(std::string_view key, const std::string& def = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static bool Save();

    // The active world's store.
    static PrefsStore& Store();
};

}  // namespace platform
