// The two races that end on the one end page instead of the ranking: leaving the tutorial, and the
// reward level's collect x1 or x3 after a rewarded ad. The page takes one decision per showing;
// a later request of the same showing (the Back key, a slow ad's result) does nothing.

#include <string>

#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/EventManager.h"
#include "game/core/GameData.h"
#include "game/core/ItemManager.h"
#include "game/core/tables/ConfigTables.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/race_end/PageParts.h"
#include "game/screens/race_end/RaceSessionOf.h"
#include "game/services/FEventSDK.h"
#include "game/services/IAPManager.h"
#include "game/services/MorvaneSDK.h"
#include "game/services/SDKTool.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

namespace {

using race_end::Record;
using race_end::Session;
using race_end::TransformOf;

// The stored copies of the levels that RestoreAfterReplay puts back. A level added to that backup
// needs its key here too, or its stored copy outlives the replay.
constexpr const char* kBackupKeys[] = {"tempCurrentLevel", "tempCurrentBikeLevel", "tempCurrentSpeedLevel",
                                       "tempCurrentVelocityLevel"};

// Null both without a session and without a page, so callers test one pointer for either case.
engine::GameObject* EndPage() {
    GameManager* session = Session();
    return session ? session->TutEnd.get() : nullptr;
}

void CurrencyIn(AnalyticsValue amount, const char* currency, const char* reason) {
    FEventSDK::LogEvent("currency_in", EventProperties{{"currency_num", std::move(amount)},
                                                       {"currency_type", std::string(currency)},
                                                       {"currency_reason", std::string(reason)}});
}

// A VIP leaving the first tutorial gets every VIP skin, each worn in table order.
void GrantVipSkins(const GameData& data) {
    const IAPManager* iap = IAPManager::instance.get().get();
    ItemManager* items = ItemManager::instance.get().get();
    if (!iap || !iap->isVip || !items) return;
    if (!data.packagedTables) {
        engine::Debug::LogWarning("UIManager: no VipSkin table; the VIP skins are not granted");
        return;
    }
    for (const VipSkinEntity& row : data.packagedTables->Get<VipSkin>().Entities) items->addSkinAndUse(row.itemID, true);
}

// A replay of the training track gives back the progress saved when it began.
void RestoreAfterReplay(GameData& data, GameManager& session) {
    // The levels go back before OnTutEndBtn calls ReturnMainUI, because the return routine reports
    // CurrentLevel and tests isReapeatTutorial before it offers a trial. With the training track's
    // levels still in place it would report the wrong progress.
    data.CurrentLevel = session.tempCurrentLevel;
    data.CurrentBikeLevel = session.tempCurrentBikeLevel;
    data.CurrentSpeedLevel = session.tempCurrentSpeedLevel;
    data.CurrentVelocityLevel = session.tempCurrentVelocityLevel;
    for (const char* key : kBackupKeys) platform::PlayerPrefs::DeleteKey(key);
    session.isReapeatTutorial = false;
    FEventSDK::LogEvent("trainingStart", "Type", 1);
}

}  // namespace

// Rewards and reports only while isNoviceGuide is 1; with another value, or no GameData, the press
// just tidies up and returns to the menu.
void UIManager::OnTutEndBtn() {
    if (tutEndDecided) return;
    tutEndDecided = true;
    if (engine::GameObject* overlay = tut.get()) world().Destroy(overlay);
    doneStageZero = true;
    // The return routine shows both counters again once the quest page is closed.
    if (CoinsUI) CoinsUI->SetActive(false);
    if (DiamondUI) DiamondUI->SetActive(false);
    GameData* data = GameData::Instance();
    GameManager* session = Session();
    if (data && data->isNoviceGuide == 1) {
        GrantVipSkins(*data);
        // The fraction is cut: 120.8 is booked as 120 in the SDK event and in the record.
        const int coins = static_cast<int>(coinsAdditions);
        if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get())
            sdk->currencyObtainEvent("新手引导", "领取奖励", "free", "0", "coins", std::to_string(coins));
        const char* reason = "训练关金币收入";
        if (session && session->isReapeatTutorial) {
            RestoreAfterReplay(*data, *session);
            reason = "新手引导领取奖励";
        }
        CurrencyIn(coinsAdditions, "coins", reason);
        if (CompetitionRecord* record = Record()) record->coins += coins;
    }
    ReturnMainUI();
    // Cleared once the return routine has started but before it gets past its first fade wait, so
    // its later steps see the tutorial as over and ReturnEnd refreshes the menu.
    if (data) data->isNoviceGuide = 0;
}

// num multiplies the coins only. 1 is the free collect; another value is booked as the triple
// claim after an ad and adds a video to the record, so a new multiplier needs its own branch.
void UIManager::OnRewardLevelEndBtn(int num) {
    if (tutEndDecided) return;
    tutEndDecided = true;
    engine::GameObject* page = EndPage();
    if (auto* group = page ? page->GetComponent<engine::CanvasGroup>() : nullptr) group->SetInteractable(false);
    CompetitionRecord* record = Record();
    MorvaneSDK* sdk = MorvaneSDK::Instance.get().get();
    if (coinsAdditions > 0.0f) {
        // coinsAdditions is cut to a whole number before it is multiplied: 40.9 with num 3 gives
        // 120, not 122.
        UpdateCoinsUI(num * static_cast<int>(coinsAdditions), true);
        CurrencyIn(addCoinsCount, "coins", "结算金币收入");
        if (record) record->coins += addCoinsCount;
        engine::Transform* from = TransformOf(page, "Middle/coin");
        if (num == 1) {
            CreateCoinEffect(from, nullptr);
            if (sdk) sdk->currencyObtainEvent("结算奖励弹窗", "财富大道普通领取", "free", "0", "coins", std::to_string(addCoinsCount));
        } else {
            CreateDoubleCoinEffect(from);
            if (sdk) sdk->currencyObtainEvent("结算奖励弹窗", "财富大道三倍领取", "ad", "1", "coins", std::to_string(addCoinsCount));
            if (record) {
                ++record->video_cnt;
                record->video_name += "三倍领取=1_";
            }
        }
    }
    // Paid once whatever num is: 5 diamonds stay 5 on a triple collect.
    if (diamondCollect > 0) {
        CreateDiamondEffect(TransformOf(page, "Middle/diamond"));
        UpdateDiamondUI(diamondCollect);
        CurrencyIn(diamondCollect, "diamond", "结算钻石收入");
        if (record) record->diamond += diamondCollect;
    }
    GameManager* session = Session();
    // With rank 1 the return routine's ForcedUpgradeGuideDue does not take the reward level for a
    // lost race.
    if (session) session->PlayerRank = 1;
    ResultHandle();
    // An unlocked item's tips box leads back to the menu when it closes.
    if (session && record && session->IsUnlockItemLevel(record->level)) {
        if (EventManager* events = EventManager::Instance.get().get())
            events->UIOpenTipsBox.Invoke(EnumTipsBoxType::unlockItem);
        // Skips the Invoke below, which would start a second return besides the tips box's own.
        return;
    }
    Invoke("ReturnMainUI", 0.0f);
}

// Leaves tutEndDecided unset, since only a successful ad decides. Until then the free collect
// still works, and a failed ad leaves the page open for another choice.
void UIManager::OnRewardLevelDoubleBtn() {
    if (tutEndDecided) return;
    const GameData* data = GameData::Instance();
    const GameManager* session = Session();
    const float effect = data ? data->CurrentCoinEffect() : 1.0f;
    // Doubles the amount reported with the click: 50 coins at an effect of 1.5 give 75, tripled
    // 225, and 450 with the double coin.
    const int dc = session && session->useDoubleCoin ? 2 : 1;
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get())
        sdk->AdButtonClick("结算奖励页面", "财富大道三倍奖励", "货币", "金币",
                           std::to_string(static_cast<int>(coinsAdditions * effect) * 3 * dc));
    FEventSDK::LogADEvent("rewardLvDouble");
    engine::Ref<UIManager> self(this);
    // The ad may end after the hub is gone or the page has been shown again. The Ref covers the
    // first case; this number covers the second, where tutEndDecided alone could not tell an old
    // result from a new one.
    const int showing = tutEndShowing;
    SDKTool::rewardVideo("doubleCoins", [self, showing](bool ok) {
        UIManager* hub = self.get();
        if (!ok) return;
        engine::GameObject* page = EndPage();
        if (!hub || showing != hub->tutEndShowing || hub->tutEndDecided || !page || !page->activeInHierarchy()) {
            engine::Debug::Log("UIManager: a doubleCoins result came after the end page's decision; nothing credited");
            return;
        }
        FEventSDK::LogADCompletedEvent("rewardLvDouble");
        hub->OnRewardLevelEndBtn(3);
    });
}

}  // namespace zandrove
