// What the quests pay: the claim, the skip for an ad, the quest box and the re-deal for an ad.

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/core/ItemManager.h"
#include "game/core/Utility.h"
#include "game/liveops/QuestAndSignUI.h"
#include "game/liveops/LiveOpsParts.h"
#include "game/liveops/QuestBoxPrize.h"
#include "game/liveops/QuestManager.h"
#include "game/race/GameManager.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/FEventSDK.h"
#include "game/services/MorvaneSDK.h"
#include "game/services/SDKTool.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

using platform::PlayerPrefs;
using liveops::Events;
using liveops::MainMenuUp;

namespace {

constexpr const char* kAdLabel = "quest";
constexpr const char* kPopup = "任务弹窗";

MorvaneSDK* QuestMorvane() { return MorvaneSDK::Instance.get().get(); }

// The analytics record for currency gained, shared by quest payments and box grants.
void CurrencyIn(int amount, const char* type, const char* reason) {
    FEventSDK::LogEvent("currency_in", EventProperties{{"currency_num", amount},
                                                       {"currency_type", type},
                                                       {"currency_reason", reason}});
}

}  // namespace

// Used by both the claim and the skip. payType and payValue tell them apart in the record: "free"
// and "0" for a claim, "ad" and "1" for a skip. The icon may be null when the row closed during
// the ad.
void QuestManager::PayDiamonds(int amount, engine::Transform* diamondIcon, std::string_view payType,
                               std::string_view payValue) {
    if (UIManager* hub = UIManager::Instance()) {
        hub->CreateDiamondEffect(diamondIcon);
        hub->UpdateDiamondUI(amount);
    }
    CurrencyIn(amount, "diamond", "任务钻石收入");
    if (MorvaneSDK* sdk = QuestMorvane())
        sdk->currencyObtainEvent(kPopup, "完成任务", payType, payValue, "diamond", std::to_string(amount));
}

void QuestManager::FestivalCount(bool byAd) {
    if (!PlayerPrefs::HasKey("FestivaIActivityFlag")) return;
    const UIManager* hub = UIManager::Instance();
    const FestivaIActivityEntity* festival = hub ? hub->GetCurrentFestivaIActivity() : nullptr;
    GameData* data = GameData::Instance();
    if (!festival || !data) return;
    // A reference, so one increment updates the chosen GameData counter and the stored value
    // together. A skip raises the ad counter and not the plain one.
    int& count = byAd ? data->ActiveQuestCompletedADCount : data->ActiveQuestCompletedCount;
    ++count;
    // The key ends in the activity id, so activity 7 stores under "ActiveQuestCompletedCount7" and
    // each festival keeps its own count.
    PlayerPrefs::SetInt(std::string(byAd ? "ActiveQuestCompletedADCount" : "ActiveQuestCompletedCount") +
                            std::to_string(festival->activityId),
                        count);
}

// Makes the box available and, by clearing IsFirstTimeOpen, lets the next ResetQuest deal random
// quests instead of keeping the beginner set. It changes memory only; both callers go on to
// WriteOtherData.
void QuestManager::SetAllClaimedFlags() {
    CanGetBoxReward = true;
    IsFirstTimeOpen = false;
    FEventSDK::LogEvent("canOpenQuestRewardBox");
}

// Purely visual; the experience has been added elsewhere. Without the popup, the hub or a start
// point nothing flies.
void QuestManager::FlyTrophy(engine::Transform* from) {
    // Only the quest-and-sign popup has a battle-pass bar to fly to.
    QuestAndSignUI* popup = QuestAndSignUI::instance.get().get();
    UIManager* hub = UIManager::Instance();
    if (!popup || !hub || !from) return;
    hub->CreateTrophyEffect(from, popup->battlePassProcess.get());
    // Waits a second before the bar moves, leaving the trophy time to fly.
    popup->RefreshBattlePassLater(1.0f);
}

// ---------------------------------------------------------------- claim

void QuestManager::GetReward(int slot, engine::Transform* diamondIcon, engine::Transform* AdBtn) {
    if (slot < 0 || slot >= static_cast<int>(QuestList.size())) return;
    QuestObject& quest = QuestList[slot];
    // The state test makes a second press harmless: the first one moves the quest to
    // waitingRefresh before returning.
    if (quest.CurQuestState != QuestState::canGetReward) return;
    FEventSDK::LogEvent("getQuestReward");
    FEventSDK::LogClickEvent("questGetReward");
    PayDiamonds(quest.RewardAmount, diamondIcon, "free", "0");
    quest.CurQuestState = QuestState::waitingRefresh;
    quest.CurCompeletAmount = quest.NeedAmount;
    ++CurDayCompletedQuestAmount;
    FestivalCount(false);
    // Raised by hand so the test below sees this claim: with 4 quests and 3 claimed it reaches 4
    // and the box opens. If no count was made yet, IsAllQuestCompleted recounts from the states,
    // which already include this quest.
    ++CurCompletedQuestAmount;
    if (IsAllQuestCompleted()) SetAllClaimedFlags();
    // The experience came when the quest finished; the claim only shows it reaching the bar.
    if (MainMenuUp()) FlyTrophy(AdBtn);
    WriteQuestData(slot);
    WriteOtherData();
    // Must follow SetAllClaimedFlags, since CheckQuest reads CanGetBoxReward to decide whether the
    // hint stays up after the last claim.
    CheckQuest();
    if (EventManager* events = Events()) events->UIRefreshQuestPage.Invoke();
    SaveNow();
}

// ---------------------------------------------------------------- skip for an ad

void QuestManager::GetRewardByLookAD(int slot, engine::Transform* diamondIcon, engine::Transform* AdBtn) {
    // Only the slot is tested here; whether the quest can still be finished is decided in
    // OnSkipEarned, once the ad has returned.
    if (slot < 0 || slot >= static_cast<int>(QuestList.size())) return;
    FEventSDK::LogEvent("getQuestReward");
    FEventSDK::LogEvent("completeQuest");
    FEventSDK::LogADEvent("getQuestReward");
    if (MorvaneSDK* sdk = QuestMorvane()) sdk->AdButtonClick(kPopup, "跳过任务", "任务", "任务奖励", "1");
    // What the press offered: the slot may be dealt anew while the ad plays.
    const int questID = QuestList[slot].ID;
    const int reward = QuestList[slot].RewardAmount;
    // The manager, icon and button can be destroyed while the ad plays, so the callback holds Refs
    // and asks each for its object again instead of keeping raw pointers.
    engine::Ref<QuestManager> self(this);
    engine::Ref<engine::Transform> icon(diamondIcon);
    engine::Ref<engine::Transform> button(AdBtn);
    SDKTool::rewardVideo(kAdLabel, [self, slot, questID, reward, icon, button](bool earned) {
        if (!earned) return;
        if (QuestManager* manager = self.get())
            manager->OnSkipEarned(slot, questID, reward, icon.get(), button.get());
    });
}

// Runs when the skip ad was earned. It pays first, whatever became of the slot, then finishes and
// claims the quest in one step if the slot still holds it unclaimed.
void QuestManager::OnSkipEarned(int slot, int questID, int reward, engine::Transform* diamondIcon,
                                engine::Transform* AdBtn) {
    if (!diamondIcon) engine::Debug::Log("QuestManager: the quest row closed during the skip ad; no fly effect");
    PayDiamonds(reward, diamondIcon, "ad", "1");
    // The range test comes first because the list may have shrunk during the ad. The id detects a
    // re-deal, and the state detects a claim made meanwhile.
    const bool held = slot < static_cast<int>(QuestList.size()) && QuestList[slot].ID == questID &&
                      QuestList[slot].CurQuestState != QuestState::waitingRefresh;
    if (!held) {
        engine::Debug::Log("QuestManager: quest " + std::to_string(questID) +
                           " left its slot or was claimed during the skip ad; its diamonds are paid alone");
        FEventSDK::LogADCompletedEvent("getQuestReward");
        SaveNow();
        return;
    }
    QuestObject& quest = QuestList[slot];
    // Read before the state is overwritten. A quest that reached its target during the ad already
    // earned its experience in AddProgress; one skipped at 2 of 5 earns it below.
    const bool finishedBefore = quest.CurQuestState == QuestState::canGetReward;
    quest.CurCompeletAmount = quest.NeedAmount;
    quest.CurQuestState = QuestState::waitingRefresh;
    ++CurDayCompletedQuestAmount;
    FestivalCount(true);
    ++CurCompletedQuestAmount;
    if (IsAllQuestCompleted()) {
        SetAllClaimedFlags();
    } else if (MorvaneSDK* sdk = QuestMorvane()) {
        // The skip buttons still on show are shown again.
        for (int i = 0; i < QuestCount() - CurCompletedQuestAmount; ++i)
            sdk->AdButtonExpose(kPopup, "跳过任务", "任务", "任务奖励", "1");
    }
    WriteQuestData(slot);
    WriteOtherData();
    CheckQuest();
    if (EventManager* events = Events()) events->UIRefreshQuestPage.Invoke();
    if (!finishedBefore) OnQuestFinished(quest);
    // Comes after OnQuestFinished, so the delayed bar refresh finds the new experience in place.
    FlyTrophy(AdBtn);
    FEventSDK::LogADCompletedEvent("getQuestReward");
    SaveNow();
}

// ---------------------------------------------------------------- the quest box

const QuestRewardBoxEntity* QuestManager::DrawBox() {
    // The first box gives the configured item, later ones a weighted draw. Null when there is no
    // GameData or the draw finds nothing, which OnBoxEarned handles by leaving the box ready.
    GameData* data = GameData::Instance();
    if (!data) return nullptr;
    if (!PlayerPrefs::HasKey("fistOpenQuestBox")) {
        const GameConfig* config = GameConfig::instance.get().get();
        const int first = config ? config->首次任务宝箱奖励皮肤 : 0;
        for (const QuestRewardBoxEntity& row : data->QuestRewardBoxBase.Entities) {
            if (row.itemID != first) continue;
            // Marked only once a matching row is found, so while the configured item has no row,
            // the next box tries for it again.
            PlayerPrefs::SetInt("fistOpenQuestBox", 1);
            return &row;
        }
        engine::Debug::LogWarning("QuestManager: no quest-box row holds the first box's item " +
                                  std::to_string(first) + "; the box is drawn by weight");
    }
    return Utility::WeightedRandomQuestBox();
}

// action is the failure path: it runs when the ad was not earned or the manager is gone. On
// success OnBoxEarned takes over and action is not called.
void QuestManager::GetBoxRewardByLookAD(std::function<void()> action) {
    FEventSDK::LogADEvent("getQuestBoxReward");
    if (MorvaneSDK* sdk = QuestMorvane()) sdk->AdButtonClick(kPopup, "领取任务宝箱", "宝箱", "宝箱", "1");
    engine::Ref<QuestManager> self(this);
    SDKTool::rewardVideo(kAdLabel, [self, action](bool earned) {
        QuestManager* manager = self.get();
        if (earned && manager) return manager->OnBoxEarned("getQuestBoxReward", kPopup);
        if (action) action();
    });
}

// Same flow as GetBoxRewardByLookAD, but with its own ad name, and a box granted by the manager
// itself is recorded under the category "结算任务弹窗".
void QuestManager::GetBoxRewardByLookADFromPage(std::function<void()> action) {
    FEventSDK::LogADEvent("getQuestMainBox");
    if (MorvaneSDK* sdk = QuestMorvane()) sdk->AdButtonClick(kPopup, "领取任务宝箱", "宝箱", "宝箱", "1");
    engine::Ref<QuestManager> self(this);
    SDKTool::rewardVideo(kAdLabel, [self, action](bool earned) {
        QuestManager* manager = self.get();
        if (earned && manager) return manager->OnBoxEarned("getQuestMainBox", "结算任务弹窗");
        if (action) action();
    });
}

void QuestManager::OnBoxEarned(const char* adName, std::string_view category) {
    FEventSDK::LogADCompletedEvent(adName);
    // Drawn before the flags change, so a failed draw does not use up the box.
    const QuestRewardBoxEntity* row = DrawBox();
    if (!row) {
        engine::Debug::LogError("QuestManager: the quest box has no row to draw; it stays ready");
        return;
    }
    // Cleared ahead of CheckQuest, which would otherwise keep the hint up for a finished set with
    // a box ready.
    CanGetBoxReward = false;
    IsFirstTimeOpen = false;
    WriteOtherData();
    CheckQuest();
    // Starts the handshake with the pages. A listener that shows the opening must call
    // GrantQuestBox inside the Invoke, which sets the flag. If it called later, the fallback below
    // would have paid already and the late call would do nothing.
    boxGranted_ = false;
    if (EventManager* events = Events()) events->UIGetQuestBox.Invoke(*row);
    // No page took it (the popup closed during the ad): granted here, the same way.
    if (!boxGranted_) GrantQuestBox(*row, category, nullptr, nullptr);
    SaveNow();
}

void QuestManager::GetBoxRewardByFree() {
    FEventSDK::LogClickEvent("getQuestBoxRewardByFree");
    CanGetBoxReward = false;
    GameData* data = GameData::Instance();
    if (!data) return;
    std::vector<const QuestRewardBoxEntity*> skins;
    for (const QuestRewardBoxEntity& row : data->QuestRewardBoxBase.Entities) {
        const ItemEntity* item = data->GetItemById(row.itemID);
        // Gathers the skin rows, including skins the player owns; QuestBoxPrize turns those into
        // currency at the grant.
        if (item && item->itemSort == itemSort::skin) skins.push_back(&row);
    }
    if (skins.empty()) return;
    IsFirstTimeOpen = false;
    WriteOtherData();
    CheckQuest();
    // A plain draw over the skin rows: the weights used by DrawBox play no part, and with 5 rows
    // each has one chance in 5.
    const QuestRewardBoxEntity& row = *skins[engine::Random::Range(0, static_cast<int>(skins.size()))];
    boxGranted_ = false;
    if (EventManager* events = Events()) events->UIGetQuestBox.Invoke(row);
    if (!boxGranted_) GrantQuestBox(row, kPopup, nullptr, nullptr);
    CanGetBoxReward = false;
    SaveNow();
}

// Pays the drawn row once. The Transforms only place the effects, and the manager passes null for
// both when no page took the box.
void QuestManager::GrantQuestBox(const QuestRewardBoxEntity& row, std::string_view category,
                                 engine::Transform* coinFrom, engine::Transform* diamondAt) {
    if (boxGranted_) return;
    boxGranted_ = true;
    // Resolved before the skin is added; afterwards the same row would look like an owned skin and
    // turn into currency.
    const QuestBoxPrize prize = QuestBoxPrize::Of(row);
    UIManager* hub = UIManager::Instance();
    const char* currency = nullptr;
    if (prize.kind == itemSort::gold && hub) {
        hub->CreateCoinEffect(coinFrom, nullptr);
        hub->UpdateCoinsUI(prize.amount, true);
        currency = "coins";
    } else if (prize.kind == itemSort::diamond && hub) {
        hub->CreateDiamondEffect(diamondAt);
        hub->UpdateDiamondUI(prize.amount);
        currency = "diamond";
    } else if (prize.kind == itemSort::skin) {
        if (ItemManager* items = ItemManager::instance.get().get()) items->addSkinAndUse(prize.itemID, true);
    }
    // Still null for a skin, which therefore leaves no currency records.
    if (currency) {
        if (MorvaneSDK* sdk = QuestMorvane())
            sdk->currencyObtainEvent(category, "领取任务宝箱", IsFreeGetBoxReward ? "free" : "ad",
                                     IsFreeGetBoxReward ? "0" : "1", currency, std::to_string(prize.amount));
        CurrencyIn(prize.amount, currency, "领取任务宝箱");
    }
    // Cleared after the record above has read it: the first grant is reported as "free" with "0",
    // later ones as "ad" with "1".
    IsFreeGetBoxReward = false;
    WriteOtherData();
}

// ---------------------------------------------------------------- re-deal for an ad

void QuestManager::RefreshByAD() {
    // CurRefreshTimes is not tested here; a caller asks CanRefresh before offering the button.
    FEventSDK::LogADEvent("refreshQuest");
    if (MorvaneSDK* sdk = QuestMorvane()) sdk->AdButtonClick(kPopup, "刷新任务", "任务", "任务刷新", "1");
    engine::Ref<QuestManager> self(this);
    SDKTool::rewardVideo(kAdLabel, [self](bool earned) {
        QuestManager* manager = self.get();
        // An ad that was not earned costs nothing: the set and the remaining count stay as they
        // were.
        if (!earned || !manager) return;
        manager->ResetQuest();
        manager->CurRefreshTimes -= 1;
        // Stored at once: a kill now must not give the paid re-deal back.
        manager->WriteOtherData();
        if (EventManager* events = Events()) events->UIRefreshQuestPage.Invoke();
        FEventSDK::LogADCompletedEvent("refreshQuest");
        SaveNow();
    });
}

}  // namespace zandrove
