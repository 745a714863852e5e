// The quests' stored state: one record per slot and the other fields, booleans as "True"/"False".

#include <algorithm>

#include "engine/log/Debug.h"
#include "engine/text/NumberParse.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/liveops/QuestManager.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

using platform::PlayerPrefs;

namespace {

// More saved offers than this are dropped on reading (the tab shows three).
constexpr size_t kMaxSavedLookIds = 16;
// ReadIds compares the whole stored text with this before it splits it, so a longer one is dropped
// entirely, not cut.
constexpr size_t kMaxSavedLookText = 256;

// Slot 0 is stored under "QuestData0". Reading and writing both take the key from here; a changed
// prefix would orphan the records already stored.
std::string SlotKey(int slot) { return "QuestData" + std::to_string(slot); }

// Case does not matter, so the "True" from WriteBool reads back as true. A missing key gives the
// default silently; other text gives it with a warning.
bool ReadBool(const char* key, bool def) {
    if (!PlayerPrefs::HasKey(key)) return def;
    std::string text = PlayerPrefs::GetString(key);
    // The unsigned char parameter matters: std::tolower is undefined for a negative char other
    // than EOF, which a damaged text could contain.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    if (text == "true") return true;
    if (text == "false") return false;
    engine::Debug::LogWarning(std::string("QuestManager: stored ") + key + " is no boolean; default kept");
    return def;
}

void WriteBool(const char* key, bool value) { PlayerPrefs::SetString(key, value ? "True" : "False"); }

// Pieces that are empty or fail to parse are skipped and the rest kept, so "12,,x,7" gives 12 and
// 7. Duplicates stay.
std::vector<int> ReadIds(const std::string& text) {
    std::vector<int> ids;
    if (text.size() > kMaxSavedLookText) {
        engine::Debug::LogWarning("QuestManager: stored SavedLookIDList is too long; the offers start afresh");
        return ids;
    }
    size_t start = 0;
    // For "5,7" the second search finds no comma, so the end (3) stands in for it; 7 is read,
    // start becomes 4 and the loop ends. An empty text makes one pass and adds nothing.
    while (start <= text.size() && ids.size() < kMaxSavedLookIds) {
        const size_t comma = std::min(text.find(',', start), text.size());
        int id = 0;
        if (comma > start && engine::TryParseInt(text.substr(start, comma - start), id)) ids.push_back(id);
        start = comma + 1;
    }
    return ids;
}

// The comma goes before each id but the first: 3 and 8 give "3,8", the form ReadIds splits.
std::string JoinIds(const std::vector<int>& ids) {
    std::string text;
    for (size_t i = 0; i < ids.size(); ++i) text += (i ? "," : "") + std::to_string(ids[i]);
    return text;
}

int DailyRefreshTimes() {
    const GameConfig* config = GameConfig::instance.get().get();
    return config ? config->每日任务刷新次数 : 4;
}

}  // namespace

// HasKey tells a stored 0, with the refreshes used up, from a key never written, which gets the
// configured daily number. The other defaults describe a first start. Keys must match those in
// WriteOtherData.
void QuestManager::ReadOtherData() {
    CurRefreshTimes = PlayerPrefs::HasKey("CurRefreshTimes") ? PlayerPrefs::GetInt("CurRefreshTimes")
                                                             : DailyRefreshTimes();
    CanGetReward = ReadBool("CanGetReward", false);
    CanGetBoxReward = ReadBool("CanGetBoxReward", false);
    IsFirstTimeOpen = ReadBool("IsFirstTimeOpen", true);
    IsNewQuestGuide = ReadBool("IsNewQuestGuide", true);
    CurDayCompletedQuestAmount = PlayerPrefs::GetInt("CurDayCompletedQuestAmount", 0);
    isCurDayQuestPoped = ReadBool("isCurDayQuestPoped", false);
    IsFreeGetBoxReward = ReadBool("IsFreeGetBoxReward", true);
    SavedLookIDList = ReadIds(PlayerPrefs::GetString("SavedLookIDList"));
}

// Puts the values into PlayerPrefs but does not call SaveNow; that is a separate step for the
// caller.
void QuestManager::WriteOtherData() {
    PlayerPrefs::SetInt("CurRefreshTimes", CurRefreshTimes);
    WriteBool("CanGetReward", CanGetReward);
    WriteBool("CanGetBoxReward", CanGetBoxReward);
    WriteBool("IsFirstTimeOpen", IsFirstTimeOpen);
    WriteBool("IsNewQuestGuide", IsNewQuestGuide);
    PlayerPrefs::SetInt("CurDayCompletedQuestAmount", CurDayCompletedQuestAmount);
    WriteBool("isCurDayQuestPoped", isCurDayQuestPoped);
    WriteBool("IsFreeGetBoxReward", IsFreeGetBoxReward);
    PlayerPrefs::SetString("SavedLookIDList", JoinIds(SavedLookIDList));
}

// An empty result means the slot holds no usable quest. A returned quest always has its table row
// attached, and its NeedAmount equals that row's count.
std::optional<QuestObject> QuestManager::ReadQuestData(int slot) {
    const std::string key = SlotKey(slot);
    if (!PlayerPrefs::HasKey(key)) return std::nullopt;
    std::optional<QuestObject> quest = QuestObject::Decode(PlayerPrefs::GetString(key));
    if (!quest) {
        engine::Debug::LogWarning("QuestManager: stored " + key + " is unreadable; the slot is dealt anew");
        return std::nullopt;
    }
    const GameData* data = GameData::Instance();
    // The quest gets a pointer into the table, not a copy, so the rows must stay in place while it
    // is in use. The scan runs to the end, so with duplicate ids the last row wins. Without
    // GameData the pointer stays null and the record is refused below.
    if (data)
        for (const QuestDataEntity& row : data->QuestDataBase.Entities)
            if (row.id == quest->ID) quest->QuestDataEntity = &row;
    if (!quest->QuestDataEntity) {
        engine::Debug::LogWarning("QuestManager: stored " + key + " names quest " + std::to_string(quest->ID) +
                                  ", which the table no longer has; the slot is dealt anew");
        return std::nullopt;
    }
    const int count = quest->QuestDataEntity->count;
    if (count != quest->NeedAmount) {
        // The table changed under a stored quest: its new need holds.
        quest->NeedAmount = count;
        // With 4 of 5 stored and a table count now 3, progress is cut to 3 and the quest finishes
        // here. With a count of 8 it stays at 4 of 8, and the new need is not stored until a later
        // write. Quests past the process state are not finished a second time.
        if (quest->CurCompeletAmount >= count) {
            quest->CurCompeletAmount = count;
            if (quest->CurQuestState == QuestState::process) {
                quest->CurQuestState = QuestState::canGetReward;
                OnQuestFinished(*quest);
                // Written at once, or the next start would finish it (and pay its experience) again.
                PlayerPrefs::SetString(key, quest->Encode());
            }
        }
    }
    return quest;
}

// A slot outside QuestList is ignored, so no record is written for a quest that does not exist.
void QuestManager::WriteQuestData(int slot) {
    if (slot < 0 || slot >= static_cast<int>(QuestList.size())) return;
    PlayerPrefs::SetString(SlotKey(slot), QuestList[slot].Encode());
}

// IsSaveData is raised before SaveData runs, so the call sees it set. Without GameData,
// PlayerPrefs is saved directly.
void QuestManager::SaveNow() {
    if (GameData* data = GameData::Instance()) {
        data->IsSaveData = true;
        data->SaveData();
    } else {
        PlayerPrefs::Save();
    }
}

}  // namespace zandrove
