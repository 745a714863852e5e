#include "game/core/ServerSettings.h"

#include "engine/log/Debug.h"
#include "platform/files/FileSystem.h"

namespace zandrove {

std::string ServerSettings::SampleServerRoot() {
    return "file://" + (std::filesystem::path(ZANDROVE_SOURCE_DIR) / "data" / "server").string() + "/";
}

ServerSettings ServerSettings::Defaults() {
    ServerSettings settings;
    settings.Normalize("server settings");
    return settings;
}

void ServerSettings::Normalize(std::string_view context) {
    if (zuvCos.empty()) zuvCos = SampleServerRoot();
    if (zuvCos.back() != '/') {
        engine::Debug::LogWarning(std::string(context) + ": the content server root \"" + zuvCos +
                                  "\" does not end in \"/\"; one is added");
        zuvCos += '/';
    }
    if (extconfigUrl.empty()) extconfigUrl = SampleServerRoot() + "extconfig";
}

void ServerSettings::SetContentServer(std::string root) {
    zuvCos = std::move(root);
    Normalize("--server");
}

std::filesystem::path ServerSettings::DefaultFile() {
    return std::filesystem::path(ZANDROVE_SOURCE_DIR) / "data" / "settings" / "content_server.json";
}

const ServerSettings& ServerSettings::Get() {
    static const ServerSettings settings = Load(DefaultFile());
    return settings;
}

ServerSettings ServerSettings::Load(const std::filesystem::path& file) {
    auto read = platform::FileSystem::ReadAll(file);
    if (!read) {
        if (!read.IsNotFound())
            engine::Debug::LogWarning("server settings: cannot read " + file.string() + " (" + read.error +
                                      "); using the defaults");
        return Defaults();
    }
    return Parse(std::string_view(reinterpret_cast<const char*>(read.value.data()), read.value.size()),
                 file.string());
}

ServerSettings ServerSettings::Parse(std::string_view text, std::string_view context) {
    ServerSettings settings;
    auto json = engine::json::ParseJson(text, context);
    if (!json || !json->is_object()) {
        engine::Debug::LogWarning(std::string(context) + ": not a settings object; using the defaults");
        return Defaults();
    }
    engine::json::Read(*json, settings, context);
    settings.Normalize(context);
    return settings;
}

}  // namespace zandrove
