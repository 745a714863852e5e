#pragma once
// One daily quest of the current set and its stored form. The record is six fields, each followed
// by ",": id, progress, need, reward, state by name, last shown progress. An older record of five
// fields (no last shown progress) reads with 0 there.

#include <optional>
#include <string>
#include <string_view>

namespace zandrove {

struct QuestDataEntity;

enum class QuestState { process = 0, canGetReward = 1, waitingRefresh = 2 };

std::string_view QuestStateName(QuestState state);
std::optional<QuestState> ParseQuestState(std::string_view name);

struct QuestObject {
    int ID = 0;
    int LastShowAmount = 0;
    int CurCompeletAmount = 0;
    int NeedAmount = 0;
    int RewardAmount = 0;
    QuestState CurQuestState = QuestState::process;
    // The table row; attached on reading and dealing.
    const zandrove::QuestDataEntity* QuestDataEntity = nullptr;

    std::string Encode() const;
    // Nothing for a record that is not one (too few fields, a field that is no number, an
    // unknown state).
    static std::optional<QuestObject> Decode(std::string_view text);
};

}  // namespace zandrove
