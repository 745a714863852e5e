/*
 * Parses CBOR bytes into a JSON object for the typed reader.
 */
#include "game/core/SerializationUnit.h"

#include "engine/log/Debug.h"

namespace zandrove {

std::optional<engine::json::Json> SerializationUnit::ReadCbor(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return std::nullopt;
    // Strict, so leftover bytes after the record fail too; without exceptions, so a parse error
    // comes back as a discarded value.
    engine::json::Json json = engine::json::Json::from_cbor(bytes.begin(), bytes.end(), true, false);
    if (json.is_discarded() || !json.is_object()) {
        engine::Debug::LogWarning("SerializationUnit: the bytes are not a serialised record");
        return std::nullopt;
    }
    return json;
}

}  // namespace zandrove
