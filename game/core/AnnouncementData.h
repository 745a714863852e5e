#pragma once
// The announcement file of the content server ("ArraignedVersion/announcement.txt"): the server
// announcements, in file order.

#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/json/JsonFields.h"
#include "game/core/tables/LiveOpsTables.h"

namespace zandrove {

struct AnnouncementData {
    std::vector<AnnouncementEntity> announcementData;

    static constexpr auto Fields() { return std::make_tuple(ZFIELD(AnnouncementData, announcementData)); }

    // Nothing when the text is not a JSON object or holds no "announcementData" array.
    static std::optional<AnnouncementData> FromText(std::string_view text);
};

}  // namespace zandrove
