/*
 * Loads the store's product ids from the settings file, over the built-in defaults.
 */
#include "game/services/StoreSettings.h"

#include "game/core/JsonRecordFile.h"
#include "platform/files/DataRoot.h"

namespace zandrove {

std::filesystem::path StoreSettings::DefaultFile() {
    return platform::DataRoot::Path("settings") / "store.json";
}

const StoreSettings& StoreSettings::Get() {
    // Loaded at the first call and kept, so later edits need a restart.
    static const StoreSettings settings = Load(DefaultFile());
    return settings;
}

StoreSettings StoreSettings::Load(const std::filesystem::path& file) {
    return LoadRecordFile(file, StoreSettings{});
}

}  // namespace zandrove
