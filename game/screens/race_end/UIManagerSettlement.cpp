// The result rewards page: what the race earned, the choice of x1 or x3 (after a rewarded ad), the
// popups of the level just cleared, and the credit, reported to analytics, followed by the return
// to the menu. A showing of the page credits once: the first of collect, Back or a x3 ad result
// settles it, and a later request (a slow ad's result included) credits nothing.

#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/render/Application.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizationService.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/GameData.h"
#include "game/core/Util.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/race_end/PageParts.h"
#include "game/screens/race_end/RaceSessionOf.h"
#include "game/services/FEventSDK.h"
#include "game/services/MorvaneSDK.h"
#include "game/services/SDKTool.h"

namespace zandrove {

namespace {

using race_end::ChildOf;
using race_end::PartOf;
using race_end::Record;
using race_end::Session;
using race_end::ShowPart;
using race_end::TransformOf;

// Seconds from the credit to the menu, for both collect and x3, which leaves the fly effects time
// to play.
constexpr float kReturnDelay = 1.0f;
// Seconds before the two buttons come back after an ad that failed or couldn't load.
constexpr float kRecoverSeconds = 2.5f;

void SetText(engine::GameObject* page, const char* path, const std::string& text) {
    if (auto* label = PartOf<engine::Text>(page, path)) label->SetText(text);
}

std::string Short(int64_t n) { return Util::ConvertLongToShowString(n); }

// How one credit is reported: the "currency_in" reason and the operations-data sub-category,
// pay type and pay value.
struct CreditReport {
    const char* reason;
    const char* subCategory;
    const char* payType;
    const char* payValue;
};

// CreditResult picks one row of this table for each kind of reward, according to whether it is a
// single or a triple credit.
constexpr CreditReport kPassOnce{"过关奖励", "过关奖励", "free", "0"};
constexpr CreditReport kCoinsOnce{"结算金币收入", "领取奖励", "free", "0"};
constexpr CreditReport kDiamondsOnce{"结算钻石收入", "领取奖励", "free", "0"};
constexpr CreditReport kPassTriple{"结算金币收入", "过关三倍奖励", "ad", "1"};
constexpr CreditReport kCoinsTriple{"结算金币收入", "普通比赛三倍奖励", "ad", "1"};
constexpr CreditReport kDiamondsTriple{"结算钻石收入", "过关奖励", "ad", "1"};

// Sends the same amount to both analytics services. Without the second SDK the first event still
// goes out.
void Report(const CreditReport& report, int amount, const char* currency) {
    FEventSDK::LogEvent("currency_in", EventProperties{{"currency_num", amount},
                                                       {"currency_type", std::string(currency)},
                                                       {"currency_reason", std::string(report.reason)}});
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get())
        sdk->currencyObtainEvent("结算奖励弹窗", report.subCategory, report.payType, report.payValue, currency,
                                 std::to_string(amount));
}

// The player's row of the ranking: the start of the fly effects.
engine::GameObject* PlayerRow(const UIManager& hub) {
    engine::Transform* content = hub.ScrollViewContent.get();
    const GameManager* session = Session();
    if (!content || !session) return nullptr;
    // Ranks start at 1 and children at 0, so rank 1 is child 0. Rank 0, or a rank beyond the list,
    // gives no row.
    const int index = session->PlayerRank - 1;
    if (index < 0 || index >= content->childCount()) return nullptr;
    return content->GetChild(index)->gameObject();
}

// DeathTimes goes up each time the revive page is shown, so this says whether the player died at
// least once in the race, revived or not.
const char* DeathText() {
    const CompetitionRecord* record = Record();
    return record && record->DeathTimes > 0 ? "True" : "False";
}

}  // namespace

// ---------------------------------------------------------------- opening the page

void UIManager::OpenResultRewardsUI() {
    FEventSDK::LogResultProcess("statement", 1);
    // Drops a scheduled opening when the page is opened directly, so the timer doesn't call this
    // again later.
    if (IsInvoking("OpenResultRewardsUI")) CancelInvoke("OpenResultRewardsUI");
    engine::GameObject* page = ResultRewardsUI.get();
    GameManager* session = Session();
    GameData* data = GameData::Instance();
    // Must stay ahead of the reset below: clearing rewardsSettled while the page is already open
    // would let the same race be credited twice.
    if (!page || !session || !data || page->activeSelf()) return;
    // Opens a new showing. The number lets OnDoubleCoinsResult tell an ad started on an earlier
    // showing from one started on this one.
    rewardsSettled = false;
    ++rewardsShowing;
    CompetitionRecord* record = Record();
    // Ranks 1 to 3 count as a pass and get the success title and the level's clear reward.
    const bool podium = session->PlayerRank < 4;
    if (podium) {
        const StageEntity* stage = data->GetStageById(data->CurrentStageLevel);
        // A stage that isn't found gives a reward of 0, and CreditResult then skips the pass
        // credit.
        PassRewardCoins = stage ? stage->clearReward : 0;
        const engine::Localization& terms = world().Get<engine::LocalizationService>().terms();
        SetText(page, "Rewards_TitleSucess/levelLabel",
                terms.Translate("result_stage") + " " + std::to_string(record ? record->level : 0));
    }
    ShowPart(page, "Rewards_TitleSucess", podium);
    ShowPart(page, "Rewards_TitleFailed", !podium);

    const int dc = session->useDoubleCoin ? 2 : 1;
    const float effect = data->CurrentCoinEffect();
    const int killGold = record ? record->KillGold : 0;
    // Shown as a percentage, rounded rather than cut: an effect of 1.2 reads x120%.
    SetText(page, "IncomeMiddle/CoinBonusText", "x" + std::to_string(static_cast<int>(std::lround(effect * 100.0f))) + "%");
    SetText(page, "IncomeMiddle/Rewards_level/CoinsText", Short(static_cast<int64_t>(dc) * PassRewardCoins));
    // The coins are cut to a whole number before the factors apply: 30.7 turn coins with double
    // coin and an effect of 1.5 become 30, then 60, then 90.
    SetText(page, "IncomeMiddle/Rewards_turn/CoinsText",
            Short(static_cast<int64_t>(static_cast<float>(dc * static_cast<int>(turnCoins)) * effect)));
    // pickupCoins includes the kill gold, which has its own row, so it is taken out here. With 50
    // picked up, 20 of them from kills, double coin and an effect of 1.5, this row shows 90 and
    // the kill row 60.
    SetText(page, "IncomeMiddle/Rewards_pickup/CoinsText",
            Short(static_cast<int64_t>(static_cast<float>(dc * (pickupCoins - killGold)) * effect)));
    SetText(page, "IncomeMiddle/Rewards_kill/CoinsText",
            Short(static_cast<int64_t>(static_cast<float>(dc * killGold) * effect)));
    // With diamonds the totals are a coin and diamond pair, without them a single coin total. All
    // three texts are reset, so none keeps a number from an earlier showing.
    const bool diamonds = diamondCollect > 0;
    ShowPart(page, "IncomeBottom/totalCoin", diamonds);
    ShowPart(page, "IncomeBottom/totalDiamond", diamonds);
    ShowPart(page, "IncomeBottom/totalCoin1", !diamonds);
    for (const char* total : {"IncomeBottom/totalCoin/CoinsText", "IncomeBottom/totalDiamond/CoinsText",
                              "IncomeBottom/totalCoin1/CoinsText"})
        SetText(page, total, "0");

    if (engine::Button* triple = DoubleCoinsBtn.get()) triple->gameObject()->SetActive(false);
    ShowPart(page, "ReturnMainBtn", false);
    // Without the ad button beside it, the collect button is moved to the middle.
    if (!data->IsShowADBtn)
        if (engine::Transform* collect = TransformOf(page, "ReturnMainBtn")) {
            engine::Vector3 p = collect->localPosition();
            p.x = 0.0f;
            collect->SetLocalPosition(p);
        }
    if (engine::GameObject* ranking = ResultUI.get()) ranking->SetActive(false);
    page->SetActive(true);
    // Comes after the page is active, so a popup for the cleared level opens over a visible page.
    CheckOpenPopbox();
}

void UIManager::CheckOpenPopbox() {
    const CompetitionRecord* record = Record();
    const GameData* data = GameData::Instance();
    const GameManager* session = Session();
    EventManager* events = EventManager::Instance.get().get();
    if (!record || !data || !session || !events) return;
    const int level = record->level;
    // An unchanged current level means no level was cleared, so no popup opens and both steps are
    // reported as 0.
    if (level == data->CurrentLevel) {
        FEventSDK::LogResultProcess("LevelProgressReward", 0);
        FEventSDK::LogResultProcess("spin", 0);
    } else if (session->IsUnlockItemLevel(level)) {
        FEventSDK::LogResultProcess("LevelProgressReward", 1);
        FEventSDK::LogResultProcess("spin", 0);
        events->UIOpenTipsBox.Invoke(EnumTipsBoxType::unlockItem);
    } else if (data->LevelSpin.contains(level)) {
        FEventSDK::LogResultProcess("spin", 1);
        FEventSDK::LogResultProcess("LevelProgressReward", 0);
        events->UIOpenPopBox.Invoke(EnumPopBoxType::lottery);
    }
}

// ---------------------------------------------------------------- the credits

// Every credit of the page: the pass reward without double coin or bonus, the race coins by the
// wallet rule, the diamonds always once; each reported and added to the race record.
void UIManager::CreditResult(int times, bool effects) {
    const bool triple = times > 1;
    CompetitionRecord* record = Record();
    // May be null when the rank has no row. The credits below don't depend on it; it serves only
    // as the starting point of the effects.
    engine::GameObject* row = PlayerRow(*this);
    if (PassRewardCoins > 0) {
        engine::Transform* from = TransformOf(row, "MyInfo/PassRewardText/PassRewardCoins");
        if (effects) triple ? CreateDoubleCoinEffect(from) : CreateCoinEffect(from, nullptr);
        // A pass reward of 100 gives 300 after the ad. The flag false keeps double coin and the
        // bonus out of it.
        UpdateCoinsUI(PassRewardCoins * times, false);
        // addCoinsCount is read after the update above and again for the record, before the next
        // UpdateCoinsUI call; moving either line would report the wrong credit.
        Report(triple ? kPassTriple : kPassOnce, addCoinsCount, "coins");
        if (record) record->coins += addCoinsCount;
    }
    if (coinsAdditions > 0.0f) {
        engine::Transform* from = TransformOf(row, "coin");
        if (effects) triple ? CreateDoubleCoinEffect(from) : CreateCoinEffect(from, nullptr);
        // Cut to a whole number before multiplying: 40.9 coins tripled are 120, not 122. The flag
        // true leaves double coin and the bonus to UpdateCoinsUI.
        UpdateCoinsUI(static_cast<int>(coinsAdditions) * times, true);
        Report(triple ? kCoinsTriple : kCoinsOnce, addCoinsCount, "coins");
        if (record) record->coins += addCoinsCount;
    }
    if (diamondCollect > 0) {
        engine::Transform* from = TransformOf(row, "DiamondText/diamondS");
        if (effects) triple ? CreateDoubleDiamondEffect(from) : CreateDiamondEffect(from);
        // times isn't applied: 5 diamonds stay 5 after the ad, and only the effect and the report
        // row differ.
        UpdateDiamondUI(diamondCollect);
        Report(triple ? kDiamondsTriple : kDiamondsOnce, diamondCollect, "diamond");
        if (record) record->diamond += diamondCollect;
    }
}

void UIManager::OnReturnMainBtn() {
    if (rewardsSettled) {
        engine::Debug::Log("UIManager: the race's rewards were already taken on this showing");
        return;
    }
    // Set before the credit, so another request during it, or an ad result after it, finds the
    // showing settled.
    rewardsSettled = true;
    if (GameManager* session = Session()) session->ShortVibration();
    CreditResult(1, true);
    // Both buttons go off at once, as the page stays visible until the delayed return.
    if (engine::Button* triple = DoubleCoinsBtn.get()) triple->SetInteractable(false);
    if (engine::Button* collect = ReturnMainBtn.get()) collect->SetInteractable(false);
    Invoke("ReturnMainUI", kReturnDelay);
}

// The same single credit without animations. It neither disables the buttons nor schedules the
// return to the menu, so the caller has to handle leaving.
void UIManager::OnReturnMainWithoutPlayEffect() {
    if (rewardsSettled) {
        engine::Debug::Log("UIManager: the race's rewards were already taken on this showing");
        return;
    }
    rewardsSettled = true;
    CreditResult(1, false);
}

void UIManager::OnDoubleCoinsBtn() { SettlementComplete(); }

// Reports the click and starts the ad, but credits nothing itself; that waits for
// OnDoubleCoinsResult.
void UIManager::SettlementComplete() {
    if (rewardsSettled) return;
    const GameData* data = GameData::Instance();
    const GameManager* session = Session();
    const float effect = data ? data->CurrentCoinEffect() : 1.0f;
    const int dc = session && session->useDoubleCoin ? 2 : 1;
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get())
        sdk->AdButtonClick("结算奖励页面", "普通比赛三倍奖励", "货币", "金币",
                           std::to_string(static_cast<int>(coinsAdditions * effect) * 3 * dc));
    FEventSDK::LogADEvent("completeDoubleGold", DeathText());
    // The result belongs to this showing only; a late one (the page gone, or already settled)
    // credits nothing.
    engine::Ref<UIManager> self(this);
    // Copied by value at the click. If the page is opened again before the ad ends, rewardsShowing
    // has moved on and the old result no longer matches.
    const int showing = rewardsShowing;
    SDKTool::rewardVideo("doubleCoins", [self, showing](bool ok) {
        UIManager* hub = self.get();
        if (!hub) {
            engine::Debug::Log("UIManager: a doubleCoins result came after the hub was gone; nothing credited");
            return;
        }
        hub->OnDoubleCoinsResult(ok, showing);
    });
    // Both buttons are off while the ad is pending, so collect can't be pressed in the meantime
    // and the ad can't be started twice.
    DoubleCoinsBtnState(false);
    // Offline, the buttons come back by timer without waiting for the ad's result.
    if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable)
        Invoke("RecoverContinueBtn", kRecoverSeconds);
}

// Takes three cases: a reward that comes too late is dropped, a valid one is credited three times
// over and starts the return, and a failed ad gives the buttons back.
void UIManager::OnDoubleCoinsResult(bool ok, int showing) {
    engine::GameObject* page = ResultRewardsUI.get();
    // Current means the same showing number and a page still visible. The number alone isn't
    // enough, since it doesn't change when the page is merely hidden.
    const bool current = showing == rewardsShowing && page && page->activeInHierarchy();
    if (ok && (!current || rewardsSettled)) {
        engine::Debug::Log("UIManager: a doubleCoins result came after this showing's rewards were settled; "
                           "nothing credited");
        return;
    }
    if (ok) {
        // Set before CreditResult for the same reason as in OnReturnMainBtn, and it also stops a
        // pending RecoverContinueBtn from switching the buttons on again.
        rewardsSettled = true;
        CreditResult(3, true);
        BtnDisabled(DoubleCoinsBtn.get(), false);
        Invoke("ReturnMainUI", kReturnDelay);
        // The video is counted for the race only when its reward was credited, so failed and late
        // ads leave the record unchanged.
        if (CompetitionRecord* record = Record()) {
            ++record->video_cnt;
            record->video_name += "三倍奖励=1_";
        }
        SDKTool::TrackingSetEvent("event_6");
        FEventSDK::LogADCompletedEvent("completeDoubleGold", DeathText());
        if (engine::Button* collect = ReturnMainBtn.get()) collect->SetInteractable(false);
    }
    // Also reached after a successful credit; RecoverContinueBtn then finds the showing settled
    // and does nothing. For a failed ad this is what lets the player collect or try again.
    if (current) Invoke("RecoverContinueBtn", kRecoverSeconds);
}

void UIManager::RecoverContinueBtn() {
    // A settled showing keeps its buttons off until the return hides the page.
    if (rewardsSettled) return;
    DoubleCoinsBtnState(true);
}

// Switches collect and x3 together, so they are on or off as a pair. A missing x3 button still
// leaves collect updated.
void UIManager::DoubleCoinsBtnState(bool isOK) {
    if (engine::Button* collect = ReturnMainBtn.get()) collect->SetInteractable(isOK);
    engine::Button* triple = DoubleCoinsBtn.get();
    if (!triple) return;
    triple->SetInteractable(isOK);
    engine::GameObject* go = triple->gameObject();
    if (auto* shadow = PartOf<engine::Shadow>(go, "Label")) shadow->SetEnabled(isOK);
    // An index beyond the sprite list keeps the current picture. Entries 0 and 1 are the button on
    // and off, 2 and 3 its coin on and off; the revive button uses the first pair too.
    auto face = [this](engine::Image* image, size_t index) {
        if (image && index < BtnStateSprite.size()) image->SetSprite(BtnStateSprite[index]);
    };
    face(go->GetComponent<engine::Image>(), isOK ? 0 : 1);
    face(PartOf<engine::Image>(go, "coin"), isOK ? 2 : 3);
}

void UIManager::ShowSkinTest() { ShowPart(MainUI.get(), "skinMask", true); }

}  // namespace zandrove
