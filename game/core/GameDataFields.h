#pragma once
// The declaration of every stored field of GameData: its key, its text form, how the load reads it
// and whether the periodic save writes it. The load, the periodic save, the one-key setters and
// GameData::WriteStored all work from this one list, so a key is spelled, encoded and decoded in
// exactly one place.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/time/DateTime.h"
#include "game/core/StoredState.h"

namespace engine {
class VirtualClock;
}

namespace zandrove {

class GameData;

enum class StoredCodec : uint8_t {
    Int,              // a store integer
    Float,            // a store float
    Text,             // a store string
    BoolText,         // "True" / "False"
    IntList,          // "a,b,c,"; the reader drops a last part without its comma
    IntListAllParts,  // the same text, every non-empty part read
    IntMap,           // ids under `key`, values under `valueKey`
    TicksText,        // ticks as decimal text, into an int64 field
    DateTicksText,    // ticks as decimal text, into a DateTime field
};

// What the load does when the key is missing.
enum class WhenMissing : uint8_t {
    Keep,                   // the field keeps its initial value
    WriteBack,              // the field keeps its initial value, which is written at once
    NowTicksText,           // the current local ticks text
    NowTicksTextWriteBack,  // the same, written at once
    NowUnixSeconds,         // the current Unix seconds
};

enum class StoredLoad : uint8_t {
    Plain,    // read with the stored fields
    ByStep,   // read by a step of the load of its own (with its own rule)
    NotRead,  // written only; other subsystems read it
};

struct StoredField {
    using Member = std::variant<int GameData::*, float GameData::*, bool GameData::*, std::string GameData::*,
                                int64_t GameData::*, engine::DateTime GameData::*,
                                std::vector<int> GameData::*, OrderedIntMap GameData::*>;

    std::string_view key;
    Member member;
    StoredCodec codec;
    StoredLoad load = StoredLoad::Plain;
    bool periodicSave = false;
    WhenMissing missing = WhenMissing::Keep;
    std::string_view valueKey = {};  // int maps: the key of the values list
    bool addCounts = false;          // int maps: stored values add to entries the load already made

    // Reads the stored value into the field. A list appends, a map adds its pairs. A missing key
    // applies `missing`. False when the key is missing.
    bool Read(GameData& data, const engine::VirtualClock& clock) const;
    // Writes the field under its key(s).
    void Write(const GameData& data) const;
    bool IsPresent() const;
};

class GameDataFields {
  public:
    // Every stored field, in the order the load reads them.
    static std::span<const StoredField> All();
    // The field of a key (a map by its id key or its value key); null when none is declared.
    static const StoredField* Find(std::string_view key);
};

}  // namespace zandrove
