/*
 * Writes int lists, int maps, flags and tick counts as text and reads them back. The list and map
 * readers split on commas with ForEachPart and convert with ParsePart, which logs a bad part and
 * lets its caller go on. Single values are written to the caller's variable only on success, so
 * what it held before the call acts as the default.
 */
#include "game/core/StoredState.h"

#include <charconv>

#include "engine/log/Debug.h"
#include "engine/text/NumberParse.h"

namespace zandrove {

// ---------------------------------------------------------------- StoredState

namespace {

void AppendInt(std::string& out, int value) {
    // The longest int, -2147483648, takes 11 characters, so the conversion cannot run out of room.
    char digits[16];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    (void)ec;
    out.append(digits, end);
    out.push_back(',');
}

// Calls onPart for every part between commas, the part after the last comma included.
template <class F>
void ForEachPart(std::string_view text, F&& onPart) {
    // The text "3,11," gives "3", "11" and a final empty part flagged as last. An empty text gives
    // just that final part.
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) {
            onPart(text.substr(start), true);
            return;
        }
        onPart(text.substr(start, comma - start), false);
        start = comma + 1;
    }
}

}  // namespace

bool StoredState::ParsePart(std::string_view part, std::string_view key, int& out) {
    if (engine::TryParseInt(part, out)) return true;
    engine::Debug::LogWarning("Stored \"" + std::string(key) + "\": \"" + std::string(part) +
                              "\" is not a whole number; that element is skipped");
    return false;
}

std::string StoredState::EncodeIntList(std::span<const int> values) {
    std::string out;
    EncodeIntListInto(values, out);
    return out;
}

void StoredState::EncodeIntListInto(std::span<const int> values, std::string& out) {
    out.clear();
    // Room for four digits and a comma per element; longer numbers just make the string grow.
    out.reserve(values.size() * 5);
    for (int v : values) AppendInt(out, v);
}

// Appends without clearing, so values already in the vector stay in front. The text "3,x,11," adds
// 3 and 11 and logs x.
void StoredState::DecodeIntList(std::string_view text, std::string_view key, std::vector<int>& appendTo) {
    ForEachPart(text, [&](std::string_view part, bool last) {
        if (last) return;  // the element after the last comma is dropped
        int value = 0;
        if (ParsePart(part, key, value)) appendTo.push_back(value);
    });
}

void StoredState::DecodeIntListAllParts(std::string_view text, std::string_view key,
                                        std::vector<int>& appendTo) {
    ForEachPart(text, [&](std::string_view part, bool) {
        // Skipping empty parts makes "3,11" and "3,11," read alike, and the end of a
        // comma-terminated text causes no warning.
        if (part.empty()) return;
        int value = 0;
        if (ParsePart(part, key, value)) appendTo.push_back(value);
    });
}

void StoredState::EncodeIntMap(const OrderedIntMap& map, std::string& ids, std::string& values) {
    ids.clear();
    values.clear();
    ids.reserve(map.size() * 5);
    values.reserve(map.size() * 4);
    // One pass feeds both texts, which keeps each value at the position of its id.
    for (const auto& [id, value] : map) {
        AppendInt(ids, id);
        AppendInt(values, value);
    }
}

void StoredState::DecodeIntMap(std::string_view ids, std::string_view values, std::string_view key,
                               const std::function<void(int id, int value)>& onPair) {
    // Split both lists the same way the list reader does, then pair them by position.
    std::vector<std::string_view> idParts, valueParts;
    ForEachPart(ids, [&](std::string_view part, bool last) {
        if (!last) idParts.push_back(part);
    });
    ForEachPart(values, [&](std::string_view part, bool last) {
        if (!last) valueParts.push_back(part);
    });
    if (valueParts.size() < idParts.size()) {
        engine::Debug::LogWarning("Stored \"" + std::string(key) + "\": " + std::to_string(idParts.size()) +
                                  " ids but " + std::to_string(valueParts.size()) +
                                  " values; the ids without a value are skipped");
    }
    // Parsing waits until the parts are paired, so a bad one drops its own pair and shifts no
    // other: ids "1,x,3," with values "10,20,30," give (1, 10) and (3, 30). Surplus values are
    // ignored without a warning.
    for (size_t i = 0; i < idParts.size() && i < valueParts.size(); ++i) {
        int id = 0, value = 0;
        if (!ParsePart(idParts[i], key, id) || !ParsePart(valueParts[i], key, value)) continue;
        onPair(id, value);
    }
}

bool StoredState::DecodeBool(std::string_view text, std::string_view key, bool& out) {
    bool value = false;
    if (engine::TryParseBool(text, value)) {
        out = value;
        return true;
    }
    engine::Debug::LogWarning("Stored \"" + std::string(key) + "\": \"" + std::string(text) +
                              "\" is neither True nor False; keeping " + EncodeBool(out));
    return false;
}

bool StoredState::DecodeTicks(std::string_view text, std::string_view key, int64_t& out) {
    // Parsed into a long long because int64_t may be a different type on some platforms and could
    // not bind to the parser's reference.
    long long value = 0;
    if (engine::TryParseLong(text, value)) {
        out = value;
        return true;
    }
    engine::Debug::LogWarning("Stored \"" + std::string(key) + "\": \"" + std::string(text) +
                              "\" is not a tick count; keeping " + std::to_string(out));
    return false;
}

}  // namespace zandrove
