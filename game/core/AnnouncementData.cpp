/*
 * Parses announcement text into a record, checking its outer shape before any field is read.
 */
#include "game/core/AnnouncementData.h"

#include "engine/json/JsonRecord.h"

namespace zandrove {

std::optional<AnnouncementData> AnnouncementData::FromText(std::string_view text) {
    constexpr std::string_view context = "announcement file";
    auto json = engine::json::ParseJson(text, context);
    if (!json || !json->is_object()) return std::nullopt;
    auto list = json->find("announcementData");
    // Without this check a file lacking the list could pass for one with no announcements.
    if (list == json->end() || !list->is_array()) return std::nullopt;
    AnnouncementData record;
    engine::json::Read(*json, record, context);
    return record;
}

}  // namespace zandrove
