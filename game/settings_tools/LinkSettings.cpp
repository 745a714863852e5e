#include "game/settings_tools/LinkSettings.h"

#include "engine/log/Debug.h"
#include "platform/files/FileSystem.h"

namespace zandrove {

std::filesystem::path LinkSettings::DefaultFile() {
    return std::filesystem::path(ZANDROVE_SOURCE_DIR) / "data" / "settings" / "links.json";
}

const LinkSettings& LinkSettings::Get() {
    static const LinkSettings settings = Load(DefaultFile());
    return settings;
}

LinkSettings LinkSettings::Load(const std::filesystem::path& file) {
    LinkSettings settings;
    auto read = platform::FileSystem::ReadAll(file);
    if (!read) {
        if (!read.IsNotFound())
            engine::Debug::LogWarning("link settings: cannot read " + file.string() + " (" + read.error +
                                      "); using the defaults");
        return settings;
    }
    std::string_view text(reinterpret_cast<const char*>(read.value.data()), read.value.size());
    auto json = engine::json::ParseJson(text, file.string());
    if (!json || !json->is_object()) {
        engine::Debug::LogWarning("link settings: " + file.string() +
                                  " is not a settings object; using the defaults");
        return settings;
    }
    engine::json::Read(*json, settings, file.string());
    return settings;
}

}  // namespace zandrove
