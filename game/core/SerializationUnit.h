#pragma once
// Records to bytes and back for tools: the record's JSON form written as CBOR, a compact binary
// format that describes itself. No stored data of the game uses it.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "game/core/IOHelper.h"

namespace zandrove {

class SerializationUnit {
  public:
    // No bytes for no record.
    template <class T>
    static std::vector<uint8_t> SerializeObject(const T* obj) {
        if (!obj) return {};
        return engine::json::Json::to_cbor(IOHelper::ToJson(*obj));
    }

    // Nothing for no bytes, or bytes that are not a CBOR record (logged).
    template <class T>
    static std::optional<T> DeserializeObject(std::span<const uint8_t> bytes) {
        std::optional<engine::json::Json> json = ReadCbor(bytes);
        if (!json) return std::nullopt;
        return IOHelper::FromJson<T>(*json, "SerializationUnit");
    }

  private:
    static std::optional<engine::json::Json> ReadCbor(std::span<const uint8_t> bytes);
};

}  // namespace zandrove
