/*
 * Forwards static preference calls to the store owned by the active world's PrefsService, looking
 * the world up on each call. The service creates an in-memory store when none was attached, and
 * saves its store on pause and quit.
 */
#include "platform/prefs/PlayerPrefs.h"

#include "engine/log/Debug.h"

namespace platform {

PrefsStore& PrefsService::store() {
    if (!store_) store_ = PrefsStore::InMemory();
    return *store_;
}

void PrefsService::OnApplicationPause(bool paused) {
    // Tests store_ directly, since store() would create an empty store just to save it. Resuming
    // saves nothing.
    if (paused && store_ && !store_->Save()) engine::Debug::LogError("PlayerPrefs: saving on pause failed");
}

void PrefsService::OnApplicationQuit() {
    if (store_ && !store_->Save()) engine::Debug::LogError("PlayerPrefs: saving on quit failed");
}

PrefsStore& PlayerPrefs::Attach(engine::World& world, std::unique_ptr<PrefsStore> store) {
    auto& service = world.Get<PrefsService>();
    // Replacing a store destroys the previous one without saving it here, so references to that
    // one become invalid. A null store makes the next line create one in memory.
    service.SetStore(std::move(store));
    return service.store();
}

PrefsStore& PlayerPrefs::Store() {
    // Shared by all calls made without a world; its values are not carried into a world that
    // starts later.
    static std::unique_ptr<PrefsStore> detached;
    engine::World* w = engine::World::Active();
    if (!w) {
        // Outside a world (tools): a throwaway store, so a call never crashes.
        if (!detached) detached = PrefsStore::InMemory();
        return *detached;
    }
    return w->Get<PrefsService>().store();
}

int PlayerPrefs::GetInt(std::string_view key, int def) { return Store().GetInt(key, def); }
float PlayerPrefs::GetFloat(std::string_view key, float def) { return Store().GetFloat(key, def); }
std::string PlayerPrefs::GetString(std::string_view key, const std::string& def) {
    return Store().GetString(key, def);
}
void PlayerPrefs::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
bool PlayerPrefs::HasKey(std::string_view key) { return Store().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }
bool PlayerPrefs::Save() { return Store().Save(); }

}  // namespace platform
