#pragma once
// The small JSON files the content server and the ad network answer with are plain records. A body
// that is not a JSON object is no record at all (the caller takes its failure road); a field of the
// wrong type keeps its default with a log line, as every record does.

#include <optional>
#include <string_view>

#include "engine/json/JsonRecord.h"
#include "engine/log/Debug.h"

namespace zandrove {

template <class T>
std::optional<T> ReadServerRecord(std::string_view text, std::string_view context) {
    auto json = engine::json::ParseJson(text, context);
    if (!json) return std::nullopt;
    if (!json->is_object()) {
        engine::Debug::LogWarning(std::string(context) + ": the answer is not a JSON object");
        return std::nullopt;
    }
    T record;
    engine::json::Read(*json, record, context);
    return record;
}

}  // namespace zandrove
