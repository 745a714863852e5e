/*
 * Loads the links on the first Get() and keeps that one const copy for the process, so later edits
 * to the file need a restart.
 */
#include "game/settings_tools/LinkSettings.h"

#include "game/core/JsonRecordFile.h"
#include "platform/files/DataRoot.h"

namespace zandrove {

std::filesystem::path LinkSettings::DefaultFile() {
    return platform::DataRoot::Path("settings") / "links.json";
}

const LinkSettings& LinkSettings::Get() {
    static const LinkSettings settings = Load(DefaultFile());
    return settings;
}

LinkSettings LinkSettings::Load(const std::filesystem::path& file) {
    return LoadRecordFile(file, LinkSettings{});
}

}  // namespace zandrove
