#include "game/settings_tools/LinkSettings.h"

#include "game/core/JsonRecordFile.h"

namespace zandrove {

std::filesystem::path LinkSettings::DefaultFile() {
    return std::filesystem::path(ZANDROVE_SOURCE_DIR) / "data" / "settings" / "links.json";
}

const LinkSettings& LinkSettings::Get() {
    static const LinkSettings settings = Load(DefaultFile());
    return settings;
}

LinkSettings LinkSettings::Load(const std::filesystem::path& file) {
    return LoadRecordFile(file, LinkSettings{});
}

}  // namespace zandrove
