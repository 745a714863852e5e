#pragma once
// The player's daily quests: a set of n quests (GameConfig.任务刷新数量) dealt from QuestData, first
// the fixed beginner set at the first daily refresh, later a random set every day once the first
// set is finished. Game events advance the quests; a finished quest is claimed for diamonds by the
// row that shows it, or skipped at once for a rewarded ad. A finished set opens the quest box for an
// ad; after it the set may be dealt anew for an ad a few times a day. All state lives in the
// preferences store; the manager owns no page.
//
// Rules kept whatever the caller:
//  - A quest earns its battle-pass experience exactly once, when it becomes claimable (finished in a
//    race, on the menu, by a table change on reading, or by a skip), never on the claim.
//  - A skip pays the diamonds captured when its button was pressed; when the slot no longer holds
//    that quest, or holds it claimed, the diamonds are paid and no quest changes.
//  - The box is granted in the step its ad returns: by the page that asked for it (through
//    GrantQuestBox), or by the manager itself when no page took it.
//  - Every claim, skip, box, re-deal and offer unlock is saved at once (GameData.SaveData).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/WorldStatic.h"
#include "game/liveops/QuestObject.h"

namespace engine {
class Transform;
}

namespace zandrove {

struct CompetitionRecord;
struct QuestRewardBoxEntity;

class QuestManager : public engine::Behaviour {
  public:
    static inline engine::WorldStatic<engine::Ref<QuestManager>> Instance;
    // A set is never larger than this, whatever the tuning says.
    static constexpr int kMaxQuests = 12;
    static constexpr int kGMProgress = 99999999;

    std::vector<QuestObject> QuestList;
    int CurCompletedQuestAmount = 0;
    int CurRefreshTimes = 0;
    bool CanGetReward = false;
    bool CanGetBoxReward = false;
    bool IsFirstTimeOpen = true;
    bool IsFreeGetBoxReward = true;
    bool IsNewQuestGuide = true;
    int CurDayCompletedQuestAmount = 0;
    bool isCurDayQuestPoped = false;
    std::vector<int> SavedLookIDList;
    bool isCheckQuest = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The number of quests in a set.
    int QuestCount() const;
    // The battle-pass experience one quest earns (GettingExp type 2).
    static int QuestExp();

    bool IsAllQuestCompleted();
    void CheckIfAutoPop();
    void CheckQuest();
    void GetReward(int slot, engine::Transform* diamondIcon, engine::Transform* AdBtn);
    void GetRewardByLookAD(int slot, engine::Transform* diamondIcon, engine::Transform* AdBtn);
    void GetBoxRewardByLookAD(std::function<void()> action);
    void GetBoxRewardByLookADFromPage(std::function<void()> action);
    void GetBoxRewardByFree();
    void RefreshByAD();
    void DailyRefresh();
    void AddIDToList(int id);
    void RemoveIdFromList(int id);
    void UpdateAccuQuestComplete(int slot, int amount);
    void GMCompletedQuest(int slot);
    void DebugRandomCompleteAQuest();
    bool CanRefresh() const { return CurRefreshTimes > 0; }
    void SetCurDayOpened();

    void ReadOtherData();
    void WriteOtherData();
    // The stored quest of a slot; nothing when absent, unreadable or naming no row.
    std::optional<QuestObject> ReadQuestData(int slot);
    void WriteQuestData(int slot);
    void RefreshRandomQuest(int slot);
    void ResetQuest();
    void ResetOtherData();
    bool IsRepeatID(int id) const;
    bool IsBeginnerQuest(int id) const;

    // The grant of a drawn box row, with its currency records under `category` ("任务弹窗" or
    // "结算任务弹窗"); the page that shows the opening calls it before its fades. Once per draw.
    void GrantQuestBox(const QuestRewardBoxEntity& row, std::string_view category,
                       engine::Transform* coinFrom, engine::Transform* diamondAt);

    // The whole state written and flushed to disk.
    static void SaveNow();

    // Event handlers.
    void EventGameCompleted(CompetitionRecord& record);
    void EventBuyItem(int itemID);
    void CheckQuestWithName(std::string_view questName);

  private:
    void AttachRows();
    void AddProgress(QuestObject& quest, int amount);
    // The quest became claimable: its events and its experience, once.
    void OnQuestFinished(const QuestObject& quest);
    void FlyTrophy(engine::Transform* from);
    void PayDiamonds(int amount, engine::Transform* diamondIcon, std::string_view payType,
                     std::string_view payValue);
    void FestivalCount(bool byAd);
    void SetAllClaimedFlags();
    void OnSkipEarned(int slot, int questID, int reward, engine::Transform* diamondIcon,
                      engine::Transform* AdBtn);
    void OnBoxEarned(const char* adName, std::string_view category);
    const QuestRewardBoxEntity* DrawBox();
    void ShowTips();

    bool boxGranted_ = false;
};

}  // namespace zandrove
