// The quest set's life: creation, the first frame, the events that advance quests, progress, the
// deals and the daily refresh, the automatic popup and the debug entries.

#include "game/liveops/QuestManager.h"
#include "game/liveops/LiveOpsParts.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/log/Debug.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/race/GameManager.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/FEventSDK.h"
#include "game/settings_tools/DebugConfig.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

using platform::PlayerPrefs;
using liveops::Events;

namespace {

// The quest kinds counted by one plain event each.
struct CountedEvent {
    // A pointer to member, so the table can be a compile-time constant and is bound to the live
    // EventManager when Awake subscribes.
    engine::Event<> EventManager::*event;
    const char* questName;
};

// One firing adds 1 to each held quest whose row carries the paired name, so the strings must
// match questName in QuestData exactly.
constexpr CountedEvent kCountedEvents[] = {
    {&EventManager::UseTools, "AccuUseTools"},
    {&EventManager::BuyToolsInCarport, "AccuBuyToolsInCarport"},
    {&EventManager::UpgradeGoldScale, "AccuUpgradeGoldScale"},
    {&EventManager::UpgradeSpeed, "AccuUpgradeSpeed"},
    {&EventManager::UpgradeAccelerate, "AccuUpgradeAccelerate"},
    {&EventManager::NormalBox, "AccuOpenNormalBox"},
    {&EventManager::SuperBox, "AccuOpenSuperBox"},
    {&EventManager::UseLottery, "AccuLottery"},
    {&EventManager::LevelProgressBox, "AccuLevelProgressBox"},
    {&EventManager::BuyLimitedReward, "AccuBuyLimitedReward"},
    {&EventManager::GetKey, "AccuGetKey"},
    {&EventManager::GetLuckyBox, "AccuGetLuckyBox"},
    {&EventManager::LookAD, "AccuLookAdTimes"},
};

const std::vector<QuestDataEntity>* Rows() {
    const GameData* data = GameData::Instance();
    return data ? &data->QuestDataBase.Entities : nullptr;
}

// Linear search by id; null when there is no GameData or no row has that id.
const QuestDataEntity* RowById(int id) {
    if (const auto* rows = Rows())
        for (const QuestDataEntity& row : *rows)
            if (row.id == id) return &row;
    return nullptr;
}

// The quest keeps a pointer to the table row, not a copy, so QuestData's Entities must stay in
// place while quests are held. Progress and state keep the QuestObject defaults.
QuestObject FreshQuest(const QuestDataEntity& row) {
    QuestObject quest;
    quest.ID = row.id;
    quest.NeedAmount = row.count;
    quest.RewardAmount = row.rewardAmount;
    quest.QuestDataEntity = &row;
    return quest;
}

// The record kinds: what one race adds to a quest of that kind.
int RaceAmount(const QuestDataEntity& row, const CompetitionRecord& record, bool& counts) {
    // Tells a race kind that gained 0 in this race from a kind that races do not measure at all;
    // the caller leaves the latter untouched.
    counts = true;
    const std::string& name = row.questName;
    if (name == "AccuGetTopThreeTimes") return record.IsTopThree() ? 1 : 0;
    if (name == "AccuCompleteGameTimes") return record.isCompleted ? 1 : 0;
    if (name == "AccuGetTopTimes") return record.IsTop() ? 1 : 0;
    // args is the lowest level that counts: with args 5, a winning record at level 5 or 7 adds 1
    // and one at level 4 adds 0.
    if (name == "ClearLevel") return record.IsCanLevelUp() && record.level >= row.args ? 1 : 0;
    if (name == "AccuRotTimes") return record.rotTimes;
    if (name == "AccuBuffTimes") return record.buffTimes;
    if (name == "AccuGoldCollectTimes") return record.coinGold;
    if (name == "AccuKillTimes") return record.killAmount;
    counts = false;
    return 0;
}

}  // namespace

// A tuning value of 20 gives 12, a negative one gives 0, and no GameConfig gives 4. Deals and the
// all-claimed test both use this number, not the length of QuestList.
int QuestManager::QuestCount() const {
    const GameConfig* config = GameConfig::instance.get().get();
    const int n = config ? config->任务刷新数量 : 4;
    return std::clamp(n, 0, kMaxQuests);
}

int QuestManager::QuestExp() {
    // The first type 2 row decides; without one a finished quest earns 0.
    if (const GameData* data = GameData::Instance())
        for (const GettingExpEntity& row : data->GettingExp.Entities)
            if (row.type == 2) return row.expCount;
    return 0;
}

void QuestManager::Awake() {
    if (!Instance.get()) Instance = this;
    if (const GameConfig* config = GameConfig::instance.get().get()) {
        if (config->任务刷新数量 > kMaxQuests)
            engine::Debug::LogWarning("QuestManager: 任务刷新数量 " + std::to_string(config->任务刷新数量) +
                                      " is more than a set can hold; " + std::to_string(kMaxQuests) + " are dealt");
    } else {
        engine::Debug::LogWarning("QuestManager: no GameConfig; the tuning defaults apply");
    }
    ReadOtherData();
    // While the beginner set is still to come the list stays empty, and ResetQuest fills it at the
    // first daily refresh.
    if (!IsNewQuestGuide) {
        for (int slot = 0; slot < QuestCount(); ++slot) {
            if (std::optional<QuestObject> quest = ReadQuestData(slot)) {
                QuestList.push_back(*quest);
            } else {
                // The deal passes over ids already in QuestList, so the replacement differs from
                // the quests of the slots read before it. It also stores the slot itself.
                RefreshRandomQuest(slot);
            }
        }
    }
    EventManager* events = Events();
    if (!events) {
        engine::Debug::LogWarning("QuestManager: no EventManager; quests hear no game event");
        return;
    }
    events->CompleteGame.AddListener(this, &QuestManager::EventGameCompleted);
    events->BuyItem.AddListener(this, &QuestManager::EventBuyItem);
    events->DailyRefresh.AddListener(this, &QuestManager::DailyRefresh);
    for (const CountedEvent& counted : kCountedEvents) {
        // The lambda holds a pointer to a string literal, which stays valid for as long as the
        // subscription lives.
        const char* name = counted.questName;
        (events->*counted.event).AddListener(this, [this, name] { CheckQuestWithName(name); });
    }
}

void QuestManager::Start() {
    // CheckQuest has to run first: it may send HideQuestTipsEffect, which would cancel the hint
    // shown on the next line. That hint appears for an unfinished set even when nothing can be
    // claimed.
    CheckQuest();
    if (CurCompletedQuestAmount < QuestCount()) ShowTips();
}

void QuestManager::OnDestroy() {
    // Cleared only by the registered manager, so destroying a second one leaves Instance pointing
    // at the first.
    if (Instance.get().get() == this) Instance = engine::Ref<QuestManager>();
}

// Reports news twice: the event drives the effect, and the hub's list gets the name of the popup's
// quest tab.
void QuestManager::ShowTips() {
    if (EventManager* events = Events()) events->ShowQuestTipsEffect.Invoke();
    if (UIManager* hub = UIManager::Instance()) hub->addListData("SelectQuestBtn");
}

// ---------------------------------------------------------------- state

bool QuestManager::IsAllQuestCompleted() {
    // Counts on first use. CheckQuest calls back into this method, but has set isCheckQuest by
    // then, so the two do not recurse endlessly.
    if (!isCheckQuest) CheckQuest();
    return CurCompletedQuestAmount == QuestCount();
}

// Rebuilds both summary values from the quest states, so running it after a manual
// ++CurCompletedQuestAmount does not count a quest twice. Then shows the hint if a quest can be
// claimed or a finished set has its box ready, and hides it otherwise.
void QuestManager::CheckQuest() {
    CurCompletedQuestAmount = 0;
    CanGetReward = false;
    for (const QuestObject& quest : QuestList) {
        if (quest.CurQuestState == QuestState::canGetReward) CanGetReward = true;
        if (quest.CurQuestState == QuestState::waitingRefresh) ++CurCompletedQuestAmount;
    }
    isCheckQuest = true;
    if (CanGetReward || (IsAllQuestCompleted() && CanGetBoxReward)) {
        ShowTips();
    } else if (EventManager* events = Events()) {
        events->HideQuestTipsEffect.Invoke();
    }
}

void QuestManager::CheckIfAutoPop() {
    const DebugConfig* debug = DebugConfig::instance.get().get();
    // The flag limits the automatic popup to once until ResetOtherData clears it at the daily
    // refresh; the debug switch bypasses it.
    if (isCurDayQuestPoped && !(debug && debug->无视条件必定自动弹窗)) return;
    if (EventManager* events = Events()) events->UIOpenPopBox.Invoke(EnumPopBoxType::quest);
    isCurDayQuestPoped = true;
    WriteOtherData();
}

// Marks the day as shown without opening anything, so a later CheckIfAutoPop stays quiet.
void QuestManager::SetCurDayOpened() {
    isCurDayQuestPoped = true;
    WriteOtherData();
}

void QuestManager::AddIDToList(int id) {
    // Ids are kept unique, so RemoveIdFromList can erase a single match and be sure the id is
    // gone.
    if (std::find(SavedLookIDList.begin(), SavedLookIDList.end(), id) != SavedLookIDList.end()) return;
    SavedLookIDList.push_back(id);
    WriteOtherData();
}

void QuestManager::RemoveIdFromList(int id) {
    auto it = std::find(SavedLookIDList.begin(), SavedLookIDList.end(), id);
    if (it == SavedLookIDList.end()) return;
    SavedLookIDList.erase(it);
    WriteOtherData();
}

// ---------------------------------------------------------------- progress

void QuestManager::EventGameCompleted(CompetitionRecord& record) {
    for (size_t slot = 0; slot < QuestList.size(); ++slot) {
        const QuestDataEntity* row = QuestList[slot].QuestDataEntity;
        bool counts = false;
        // A slot without a row is skipped because counts stays false. A race kind with amount 0
        // still goes through the update, which refreshes the page and stores the slot.
        const int amount = row ? RaceAmount(*row, record, counts) : 0;
        if (counts) UpdateAccuQuestComplete(static_cast<int>(slot), amount);
    }
}

void QuestManager::EventBuyItem(int itemID) {
    GameData* data = GameData::Instance();
    const ItemEntity* item = data ? data->GetItemById(itemID) : nullptr;
    // Whatever is not a "bike" advances BuyRole, including an id the item table does not know.
    CheckQuestWithName(item && item->itemType == "bike" ? "BuyBike" : "BuyRole");
}

void QuestManager::CheckQuestWithName(std::string_view questName) {
    for (size_t slot = 0; slot < QuestList.size(); ++slot) {
        const QuestDataEntity* row = QuestList[slot].QuestDataEntity;
        // No break here: two held quests of the same kind, such as different targets for one
        // event, both advance.
        if (row && row->questName == questName) UpdateAccuQuestComplete(static_cast<int>(slot), 1);
    }
}

// The shared path for race, event and debug progress. The slot is stored last, after AddProgress
// has settled both amount and state.
void QuestManager::UpdateAccuQuestComplete(int slot, int amount) {
    if (slot < 0 || slot >= static_cast<int>(QuestList.size())) return;
    AddProgress(QuestList[slot], amount);
    if (EventManager* events = Events()) events->UIRefreshQuestPage.Invoke();
    WriteQuestData(slot);
}

void QuestManager::AddProgress(QuestObject& quest, int amount) {
    // Kept within 0..need, in 64 bits so a debug amount cannot wrap.
    const int64_t sum = static_cast<int64_t>(quest.CurCompeletAmount) + amount;
    // At 3 of 5, adding kGMProgress gives 5; adding -10 gives 0.
    quest.CurCompeletAmount = static_cast<int>(std::clamp<int64_t>(sum, 0, std::max(quest.NeedAmount, 0)));
    if (quest.CurCompeletAmount < quest.NeedAmount) return;
    quest.CurCompeletAmount = quest.NeedAmount;
    // A full quest that is already claimable or claimed stops here. This is what keeps later
    // events from earning the experience again or reopening a claimed quest.
    if (quest.CurQuestState != QuestState::process) return;
    quest.CurQuestState = QuestState::canGetReward;
    ShowTips();
    CanGetReward = true;
    OnQuestFinished(quest);
    if (UIManager* hub = UIManager::Instance()) hub->isCompleteQuest = true;
}

// Called from AddProgress on the step to canGetReward, and from OnSkipEarned when the skipped
// quest had not reached it. Both callers check the earlier state, as nothing here guards against a
// second call.
void QuestManager::OnQuestFinished(const QuestObject& quest) {
    FEventSDK::LogEvent("completeQuest", "questID", quest.ID);
    const int exp = QuestExp();
    FEventSDK::LogEvent("battlePassBExp", "exp", exp);
    if (GameData* data = GameData::Instance()) {
        data->BattlePass_CurrentLevelExp += exp;
        data->setBattlePassCurrentLevelExp();
    }
}

// ---------------------------------------------------------------- deals

bool QuestManager::IsRepeatID(int id) const {
    // Looks at the whole set, including the quest in the slot being dealt, so a re-deal cannot
    // hand a slot the quest it already holds.
    return std::any_of(QuestList.begin(), QuestList.end(), [id](const QuestObject& q) { return q.ID == id; });
}

bool QuestManager::IsBeginnerQuest(int id) const {
    const QuestDataEntity* row = RowById(id);
    return row && row->isBeginnerQuest;
}

// Puts a fresh non-beginner quest in the slot and stores it. On failure the list is left
// unchanged.
void QuestManager::RefreshRandomQuest(int slot) {
    const std::vector<QuestDataEntity>* rows = Rows();
    if (slot < 0 || !rows || rows->empty()) {
        engine::Debug::LogError("QuestManager: no QuestData row to deal slot " + std::to_string(slot));
        return;
    }
    auto free = [this](const QuestDataEntity& row) { return !IsRepeatID(row.id) && !row.isBeginnerQuest; };
    const int n = static_cast<int>(rows->size());
    const QuestDataEntity* chosen = nullptr;
    // A fair draw first; a table short of free rows then takes the first free one in order.
    for (int draw = 0; draw < n && !chosen; ++draw) {
        // Draws may hit the same row again, so n tries can all miss: with 8 free rows of 20 that
        // happens in about 0.004% of deals. The ordered scan below then finds a free row if one
        // exists.
        const QuestDataEntity& row = (*rows)[engine::Random::Range(0, n)];
        if (free(row)) chosen = &row;
    }
    for (int i = 0; i < n && !chosen; ++i)
        if (free((*rows)[i])) chosen = &(*rows)[i];
    if (!chosen) {
        engine::Debug::LogError("QuestManager: no free quest to deal slot " + std::to_string(slot) +
                                "; the slot keeps its quest");
        return;
    }
    // Awake deals missing slots into a list still being built, so the slot may lie just past its
    // end.
    if (slot >= static_cast<int>(QuestList.size())) QuestList.resize(slot + 1);
    QuestList[slot] = FreshQuest(*chosen);
    WriteQuestData(slot);
}

// Has three cases. The first call deals the beginner rows in table order. While IsFirstTimeOpen is
// set, later calls keep that set, so an unfinished beginner set survives the day change. Once
// SetAllClaimedFlags or a box has cleared the flag, each call deals random quests.
void QuestManager::ResetQuest() {
    if (IsNewQuestGuide) {
        QuestList.clear();
        IsNewQuestGuide = false;
        if (const std::vector<QuestDataEntity>* rows = Rows()) {
            for (const QuestDataEntity& row : *rows) {
                if (static_cast<int>(QuestList.size()) >= QuestCount()) break;
                if (!row.isBeginnerQuest) continue;
                QuestList.push_back(FreshQuest(row));
                WriteQuestData(static_cast<int>(QuestList.size()) - 1);
            }
        }
    } else if (!IsFirstTimeOpen) {
        // Slots are replaced one at a time: slot 0 avoids all the old ids, but the id it gave up
        // is free again for slot 1.
        for (int slot = 0; slot < QuestCount(); ++slot) RefreshRandomQuest(slot);
        // A box earned with the old set but not opened lapses with it.
        CanGetBoxReward = false;
    }
    CheckQuest();
}

// DailyRefresh runs this after ResetQuest, so the write below comes after ResetQuest's changes to
// the flags too.
void QuestManager::ResetOtherData() {
    isCurDayQuestPoped = false;
    CurDayCompletedQuestAmount = 0;
    const GameConfig* config = GameConfig::instance.get().get();
    CurRefreshTimes = config ? config->每日任务刷新次数 : 4;
    WriteOtherData();
}

void QuestManager::DailyRefresh() {
    ResetQuest();
    ResetOtherData();
    if (EventManager* events = Events()) events->UIRefreshQuestPage.Invoke();
    SaveNow();
}

// ---------------------------------------------------------------- debug entries

void QuestManager::GMCompletedQuest(int slot) { UpdateAccuQuestComplete(slot, kGMProgress); }

// Finishes the first quest still in progress. With none left it deals again and finishes slot 0,
// so repeated calls keep producing finished quests.
void QuestManager::DebugRandomCompleteAQuest() {
    for (size_t slot = 0; slot < QuestList.size(); ++slot) {
        if (QuestList[slot].CurQuestState == QuestState::process)
            return UpdateAccuQuestComplete(static_cast<int>(slot), kGMProgress);
    }
    // With a box ready only slot 0 is dealt anew, because ResetQuest would withdraw the box.
    if (CanGetBoxReward)
        RefreshRandomQuest(0);
    else
        ResetQuest();
    UpdateAccuQuestComplete(0, kGMProgress);
}

}  // namespace zandrove
