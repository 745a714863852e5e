// The finish of a race and what the player's races count: the tutorial end page, the reward-level
// end page, the normal results with the rate rule, the AI riders' kills, and the player-value
// counters behind the try-before-buy offers.

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/core/Util.h"
#include "game/race/GameManager.h"
#include "game/race/LevelManager.h"
#include "game/race/PlayerController.h"
#include "game/race/RaceQueries.h"
#include "game/rewards/LuckyBox.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/FEventSDK.h"
#include "game/services/MorvaneSDK.h"
#include "game/services/SDKTool.h"
#include "game/settings_tools/DebugConfig.h"
#include "game/settings_tools/DebugInfo.h"

namespace zandrove {

namespace {

// Null stands for a missing page as well as a missing child, so the helpers below skip parts that
// a page does not have.
engine::GameObject* EndPageChild(const engine::Ref<engine::GameObject>& page, std::string_view path) {
    if (!page) return nullptr;
    engine::Transform* child = page->transform()->Find(path);
    return child ? child->gameObject() : nullptr;
}

void ShowEndPart(const engine::Ref<engine::GameObject>& page, std::string_view path, bool shown) {
    if (engine::GameObject* child = EndPageChild(page, path)) child->SetActive(shown);
}

void SetEndText(const engine::Ref<engine::GameObject>& page, std::string_view path, const std::string& text) {
    if (engine::GameObject* child = EndPageChild(page, path))
        if (auto* label = child->GetComponentInChildren<engine::Text>(true)) label->SetText(text);
}

void MakeInteractable(const engine::Ref<engine::GameObject>& page) {
    if (!page) return;
    if (auto* group = page->GetComponent<engine::CanvasGroup>()) group->SetInteractable(true);
}

// The race's coins before the coin bonus, cut to an integer.
int RaceCoins() {
    const UIManager* hub = RaceQueries::Hub();
    return hub ? static_cast<int>(hub->coinsAdditions) : 0;
}

}  // namespace

// ---------------------------------------------------------------- the finish

void GameManager::ArrivalsEnd() {
    if (UIManager* hub = RaceQueries::Hub()) hub->hideJumpGuide();
    EnableMagnet(false);
    // From here Update neither ranks the field nor measures the frame rate, so the places stay as
    // they were at the finish.
    gameState = GameState::end;
    if (PlayerController* player = PlayerController::instance.get().get()) player->setArrivalsEnd();
    SetAllAIState(AIState::complete);
    SetAIRandomKillNumber();
    const GameData* data = GameData::Instance();
    const LevelManager* track = LevelManager::instance.get().get();
    // The tutorial is tested first, so it gets its own ending even if the track reports a reward
    // level.
    if (data && data->isNoviceGuide == 1)
        FinishTutorial();
    else if (track && track->isRewardLevel())
        FinishRewardLevel();
    else
        FinishNormalLevel();
}

void GameManager::FinishTutorial() {
    CompeRecord->stage_result = 0;
    // A replay is recorded as type "4" and does not log the completion event again; the first run
    // is recorded as "3".
    if (isReapeatTutorial) {
        CompeRecord->current_type = "4";
    } else {
        FEventSDK::LogEvent("completeGuild");
        CompeRecord->current_type = "3";
    }
    const int coins = RaceCoins();
    if (TutEnd) TutEnd->SetActive(true);
    // The count goes into the first Text found under the page, and it is the same cut integer that
    // is added to the wallet below.
    if (TutEnd)
        if (auto* first = TutEnd->GetComponentInChildren<engine::Text>(true))
            first->SetText(std::to_string(coins));
    // TutEnd also serves the reward level, where showRewardLevelEnd sets these three parts the
    // other way round. Each ending has to set all of them, or the buttons of the previous one
    // would remain.
    ShowEndPart(TutEnd, "ReturnMainBtn", true);
    ShowEndPart(TutEnd, "btndock/doubleBtn", false);
    ShowEndPart(TutEnd, "btndock/collectBtn", false);
    // The tutorial's coins go to the wallet one for one, within the wallet's bound.
    if (GameData* data = GameData::Instance()) {
        // The sum is made in 64 bits so that it cannot overflow before the clamp; an int wallet
        // near 2,147,483,647 plus a few coins would not fit in an int.
        const int64_t total = static_cast<int64_t>(data->coins) + coins;
        data->coins = static_cast<int>(std::clamp<int64_t>(total, 0, UIManager::kMaxCoins));
    }
    // The text is refreshed after the wallet has changed, so that it can show the new total.
    if (UIManager* hub = RaceQueries::Hub()) hub->RefreshCoinText();
    MakeInteractable(TutEnd);
}

void GameManager::FinishRewardLevel() {
    FEventSDK::LogEvent("completeRewardLevel");
    FEventSDK::LogEvent("rewardLvCoins", "coin", RaceCoins());
    const PlayerController* player = PlayerController::instance.get().get();
    UIManager* hub = RaceQueries::Hub();
    // Either flag opens the box, but without a hub or its box page the end page is shown directly.
    if (player && (player->luckyBox || player->debugLuckyBox) && hub && hub->luckyBox) {
        // The lucky box page shows the end page when it closes.
        hub->luckyBox->SetActive(true);
        if (LuckyBox* box = LuckyBox::Instance.get().get()) box->ResetPage();
        FEventSDK::LogADViewEvent("luckyBoxPage");
        // Going on would open the end page underneath the box.
        return;
    }
    showRewardLevelEnd();
}

void GameManager::FinishNormalLevel() {
    GameData* data = GameData::Instance();
    if (!data) return;
    // The count is raised before TimingToRate reads it, so the race just finished is included.
    ++data->GameCompletedTimes;
    const DebugConfig* debug = DebugConfig::instance.get().get();
    // MustRate skips both the already-rated test and the count, but the rateSwitch test below
    // still applies.
    const bool due = (debug && debug->MustRate) || (!IsRated() && TimingToRate(data->GameCompletedTimes));
    UIManager* hub = RaceQueries::Hub();
    if (!hub) return;
    // The value 0 lets the rate page through. Any other value, or a missing gameConfig, leads to
    // the normal results.
    if (due && gameConfig && gameConfig->rateSwitch == 0)
        hub->ShowRateUI();
    else
        hub->ShowResultUI();
}

bool GameManager::IsRated() const {
    const GameData* data = GameData::Instance();
    return data && data->IsRated == 1;
}

bool GameManager::TimingToRate(int completedTimes) const {
    if (!gameConfig) return false;
    // With FirstRateLimit 3 and OtherRateLimit 5 the difference d is 0, 5 and 10 after races 3, 8
    // and 13, and those are the races that qualify.
    const int d = completedTimes - gameConfig->FirstRateLimit;
    if (d < 0) return false;
    // A zero interval means one request, exactly at the first limit, and it also keeps the modulo
    // below from dividing by zero.
    if (gameConfig->OtherRateLimit == 0) return d == 0;
    return d % gameConfig->OtherRateLimit == 0;
}

void GameManager::SetAIRandomKillNumber() {
    int t = engine::Random::Range(2, 8);
    for (const engine::Ref<AI>& ai : AIList) {
        if (!ai) continue;
        // The upper bound follows what is left of t: 7 gives 7 / 2 + 1 = 4, and after a k of 3 the
        // remaining 4 gives 3. Riders later in the list therefore tend to get fewer kills.
        const int k = engine::Random::Range(0, t / 2 + 1);
        ai->killNumber = k;
        if (k == t) break;
        t -= k;
    }
}

void GameManager::showRewardLevelEnd() {
    const UIManager* hub = RaceQueries::Hub();
    const GameData* data = GameData::Instance();
    const float c = hub ? hub->coinsAdditions : 0.0f;
    const LevelUpEntity* bonus = data ? data->GetLevelUpById(data->CurrentCoinBonusLevel) : nullptr;
    // Without a bonus row the coins count one for one.
    const float e = bonus ? bonus->coinEffect : 1.0f;
    const int doubled = useDoubleCoin ? 2 : 1;
    // The bonus is applied and cut to whole coins before any doubling: 123.7 * 1.2 = 148.44
    // becomes 148, and with useDoubleCoin the page shows 296, not 297 from doubling 148.44 -
    // cutting first keeps the result an exact multiple.
    const int64_t coins = static_cast<int64_t>(std::floor(c * e));

    FEventSDK::LogADViewEvent("rewordLvTriblepage");
    if (TutEnd) TutEnd->SetActive(true);
    CompeRecord->stage_result = 0;
    SetEndText(TutEnd, "Middle/coin", Util::ConvertLongToShowString(doubled * coins));
    ShowEndPart(TutEnd, "Win/coinGroup", true);
    // Rounding, not cutting, gives the percentage, because a float such as 1.15 times 100 may fall
    // just under 115. An effect of 1.2 reads "x120%".
    SetEndText(TutEnd, "Win/coinGroup/CoinBonusText",
               "x" + std::to_string(static_cast<int>(std::lround(e * 100.0f))) + "%");
    ShowEndPart(TutEnd, "Win/coinGroup/doubleCoin", useDoubleCoin);
    // The amount reported for the button is three times the one on the page, doubling included:
    // 148 coins doubled give 148 * 3 * 2 = 888.
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get())
        sdk->AdButtonExpose("结算奖励页面", "财富大道三倍奖励", "货币", "金币",
                            std::to_string(coins * 3 * doubled));
    FEventSDK::LogADExposeEvent("rewardLvDouble");
    // With no diamonds, or no hub to ask, the number and its icon are both hidden, so no stale
    // value is left on the page.
    if (hub && hub->diamondCollect > 0) {
        SetEndText(TutEnd, "Middle/diamond", std::to_string(hub->diamondCollect));
    } else {
        ShowEndPart(TutEnd, "Middle/diamond", false);
        ShowEndPart(TutEnd, "Middle/diamondicon", false);
    }
    // The opposite of FinishTutorial: here the player leaves through the dock's buttons.
    ShowEndPart(TutEnd, "ReturnMainBtn", false);
    engine::GameObject* doubleBtn = EndPageChild(TutEnd, "btndock/doubleBtn");
    if (doubleBtn) {
        doubleBtn->SetActive(true);
        UIScaleCycle(doubleBtn->transform(), 0.0f);
    }
    if (engine::GameObject* bonusText = EndPageChild(TutEnd, "Win/coinGroup/CoinBonusText"))
        ScaleUIEffect(bonusText->transform(), 0.0f);
    ShowEndPart(TutEnd, "btndock/collectBtn", true);
    // This comes after the button was switched on above, so the data's setting has the last word.
    // Without data the button stays visible.
    if (data && !data->IsShowADBtn && doubleBtn) doubleBtn->SetActive(false);
    MakeInteractable(TutEnd);
    if (doubleBtn) {
        const SDKTool* tool = SDKTool::Instance.get().get();
        // A missing SDKTool counts as no video: the button is then half transparent and cannot be
        // pressed.
        const bool video = tool && tool->IsRewardedVideoAvailable;
        if (auto* group = doubleBtn->GetComponent<engine::CanvasGroup>())
            group->SetAlpha(video ? 1.0f : 0.5f);
        if (auto* button = doubleBtn->GetComponent<engine::Button>()) button->SetInteractable(video);
    }
}

// ---------------------------------------------------------------- player value

namespace {

// Test builds show the counters on the debug overlay.
void ShowTryRewardCounters() {
    const GameData* data = GameData::Instance();
    if (!data || !data->IsOpenGM) return;
    if (DebugInfo* overlay = DebugInfo::Live()) overlay->ShowTryRewardInfo();
}

}  // namespace

void GameManager::OnCompleteToChangePlayerValue(CompetitionRecord& record) {
    GameData* data = GameData::Instance();
    const LevelEntity* row = data ? data->GetCurrentLevelData() : nullptr;
    // A race counts if it was completed without a revive on a normal level of map 2 or later.
    // Other races leave both counters alone.
    if (data && row && record.isCompleted && record.IsNormalLevel() && row->mapID >= 2 &&
        record.RevivedTimes == 0) {
        ++data->UnlookADCompetitionTimes;
        if (data->IsHighValuePlayer) {
            // This counter paces the offers in IsShowTryRewardUI, while the one above measures how
            // long the player has gone without an ad.
            ++data->HighValuePlayerCompetitionTimes;
            // With a limit of 5, the fifth counted race since the last ad takes the flag away.
            // OnLookADToChangePlayerValue gives it back.
            if (gameConfig && data->UnlookADCompetitionTimes >= gameConfig->低价值用户试用局数限制)
                data->IsHighValuePlayer = false;
        }
    }
    ShowTryRewardCounters();
}

void GameManager::OnLookADToChangePlayerValue() {
    if (GameData* data = GameData::Instance()) {
        data->UnlookADCompetitionTimes = 0;
        // The race counter restarts only when the flag changes to true. A player who already has
        // it keeps the progress towards the next offer.
        if (!data->IsHighValuePlayer) {
            data->IsHighValuePlayer = true;
            data->HighValuePlayerCompetitionTimes = 0;
        }
    }
    ShowTryRewardCounters();
}

bool GameManager::IsShowTryRewardUI() {
    GameData* data = GameData::Instance();
    // Without data or config there is nothing to hold the offer back, so the answer is yes.
    if (!data || !gameConfig) return true;
    // With the switch at 1, a lucky box in this race or another reward ad on the level rules the
    // offer out, and the race counter stays untouched.
    if (gameConfig->统一激励视频广告开关 == 1 &&
        (CompeRecord->isGetLuckyBox || data->IsLevelhasOtherRewardAD(CompeRecord->level)))
        return false;
    if (!data->IsHighValuePlayer) return true;
    // With a limit of 3 the counts 0, 1 and 2 answer no, and 3 answers yes.
    if (data->HighValuePlayerCompetitionTimes < gameConfig->高价值用户跳出试用皮肤局数) return false;
    // Asking changes state: a yes uses up the count, so a caller should ask once per decision and
    // keep the answer.
    data->HighValuePlayerCompetitionTimes = 0;
    return true;
}

bool GameManager::IsMapsLastLevel(int levelID) const {
    const GameData* data = GameData::Instance();
    if (!data) return false;
    const LevelEntity* row = data->GetLevelById(levelID);
    const LevelEntity* next = data->GetLevelById(levelID + 1);
    if (!row) return false;
    // A level with no successor closes its map too. An unknown levelID has already answered false.
    return !next || next->mapID != row->mapID;
}

}  // namespace zandrove
