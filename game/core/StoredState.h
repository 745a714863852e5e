#pragma once
// The text forms the player's record keeps in the preferences store, written and read in this one
// place, and the int map kind the record holds its counters in.
//
//   int list   every element as decimal text followed by ","  ("3,11,200,"; empty list: "")
//   int map    two int lists written together: the ids under "...IdStr", the values under the
//              matching "...ValueStr", in the map's insertion order
//   bool text  "True" or "False"
//   ticks text decimal 100-ns ticks since 0001-01-01 00:00 (local clock)
//
// Readers never fail the load: a part that is not a number is skipped with a warning naming the key,
// and the rest of the value is kept.

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/types/OrderedMap.h"

namespace zandrove {

// An int-to-int map in insertion order, as the stored "...IdStr"/"...ValueStr" pairs are written.
using OrderedIntMap = OrderedMap<int, int>;

class StoredState {
  public:
    // ---- int lists
    static std::string EncodeIntList(std::span<const int> values);
    // The same text written into `out` (cleared first), so a buffer kept across saves is reused.
    static void EncodeIntListInto(std::span<const int> values, std::string& out);
    // Every part but the last, so a text without its trailing "," loses its last element (stored
    // records rely on that). `key` names the value in warnings.
    static void DecodeIntList(std::string_view text, std::string_view key, std::vector<int>& appendTo);
    // Every non-empty part: the form of the worn-suit list, whose last element counts too.
    static void DecodeIntListAllParts(std::string_view text, std::string_view key,
                                      std::vector<int>& appendTo);

    // ---- int maps
    static void EncodeIntMap(const OrderedIntMap& map, std::string& ids, std::string& values);
    // Calls onPair for the i-th id with the i-th value; the ids decide the count, and an id without a
    // value is skipped.
    static void DecodeIntMap(std::string_view ids, std::string_view values, std::string_view key,
                             const std::function<void(int id, int value)>& onPair);

    // ---- bool text
    static const char* EncodeBool(bool value) { return value ? "True" : "False"; }
    // "True"/"False" in any letter case with white space around; anything else keeps `out`.
    static bool DecodeBool(std::string_view text, std::string_view key, bool& out);

    // ---- ticks text
    static std::string EncodeTicks(int64_t ticks) { return std::to_string(ticks); }
    // The same text in `digits`, for a save that keeps its own string.
    static std::string_view EncodeTicks(int64_t ticks, char (&digits)[24]) {
        const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, ticks);
        (void)ec;
        return std::string_view(digits, static_cast<size_t>(end - digits));
    }
    static bool DecodeTicks(std::string_view text, std::string_view key, int64_t& out);

  private:
    static bool ParsePart(std::string_view part, std::string_view key, int& out);
};

}  // namespace zandrove
