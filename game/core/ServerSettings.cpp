/*
 * Loads the server addresses and completes them: both Defaults and Load end in Normalize, so their
 * callers get a content root that is filled in and ends in a slash.
 */
#include "game/core/ServerSettings.h"

#include "engine/log/Debug.h"
#include "game/core/JsonRecordFile.h"
#include "platform/files/DataRoot.h"

namespace zandrove {

std::string ServerSettings::SampleServerRoot() {
    return "file://" + platform::DataRoot::Path("server").string() + "/";
}

ServerSettings ServerSettings::Defaults() {
    ServerSettings settings;
    settings.Normalize("server settings");
    return settings;
}

void ServerSettings::Normalize(std::string_view context) {
    // The empty root is filled first, because back() on an empty string is undefined.
    if (zuvCos.empty()) zuvCos = SampleServerRoot();
    if (zuvCos.back() != '/') {
        engine::Debug::LogWarning(std::string(context) + ": the content server root \"" + zuvCos +
                                  "\" does not end in \"/\"; one is added");
        zuvCos += '/';
    }
    if (extconfigUrl.empty()) extconfigUrl = SampleServerRoot() + "extconfig";
}

void ServerSettings::SetContentServer(std::string root) {
    // An empty `root` selects the sample tree again, through Normalize.
    zuvCos = std::move(root);
    Normalize("--server");
}

std::filesystem::path ServerSettings::DefaultFile() {
    return platform::DataRoot::Path("settings") / "content_server.json";
}

const ServerSettings& ServerSettings::Get() {
    // Loaded on the first call and kept for the life of the process, so later changes to the file
    // go unseen.
    static const ServerSettings settings = Load(DefaultFile());
    return settings;
}

ServerSettings ServerSettings::Load(const std::filesystem::path& file) {
    ServerSettings settings = LoadRecordFile(file, ServerSettings{});
    settings.Normalize(file.string());
    return settings;
}

}  // namespace zandrove
