/*
 * Converts a quest to a comma-separated text record and back. Encode and Decode share one field
 * order, and states pass through QuestStateName in both directions, so the two sides have to
 * change together. The table row pointer is not part of the record; a decoded quest has it null
 * until the reader attaches it.
 */
#include "game/liveops/QuestObject.h"

#include <vector>

#include "engine/text/NumberParse.h"

namespace zandrove {

namespace {
constexpr size_t kMaxRecordLength = 256;
}

// These names are stored in records, so renaming one makes older records with it unreadable.
std::string_view QuestStateName(QuestState state) {
    switch (state) {
        case QuestState::canGetReward:
            return "canGetReward";
        case QuestState::waitingRefresh:
            return "waitingRefresh";
        default:
            return "process";
    }
}

// Matching is exact, including case. A new state needs its name above and a place in this list.
std::optional<QuestState> ParseQuestState(std::string_view name) {
    for (QuestState s : {QuestState::process, QuestState::canGetReward, QuestState::waitingRefresh})
        if (QuestStateName(s) == name) return s;
    return std::nullopt;
}

// A quest might give "7,2,5,100,process,2,". The last comma makes Decode see a seventh, empty
// part, which it ignores.
std::string QuestObject::Encode() const {
    return std::to_string(ID) + "," + std::to_string(CurCompeletAmount) + "," + std::to_string(NeedAmount) +
           "," + std::to_string(RewardAmount) + "," + std::string(QuestStateName(CurQuestState)) + "," +
           std::to_string(LastShowAmount) + ",";
}

std::optional<QuestObject> QuestObject::Decode(std::string_view text) {
    if (text.size() > kMaxRecordLength) return std::nullopt;
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t comma; (comma = text.find(',', start)) != std::string_view::npos; start = comma + 1)
        parts.push_back(text.substr(start, comma - start));
    parts.push_back(text.substr(start));
    if (parts.size() < 5) return std::nullopt;
    QuestObject quest;
    // The pointers stand in record order, which differs from the order of the members in the
    // struct.
    int* numbers[] = {&quest.ID, &quest.CurCompeletAmount, &quest.NeedAmount, &quest.RewardAmount};
    for (size_t i = 0; i < 4; ++i)
        if (!engine::TryParseInt(std::string(parts[i]), *numbers[i])) return std::nullopt;
    const std::optional<QuestState> state = ParseQuestState(parts[4]);
    if (!state) return std::nullopt;
    quest.CurQuestState = *state;
    if (parts.size() > 5 && !parts[5].empty() && !engine::TryParseInt(std::string(parts[5]), quest.LastShowAmount))
        return std::nullopt;
    return quest;
}

}  // namespace zandrove
