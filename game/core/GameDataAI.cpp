// The adaptive AI counters that ease the races after a run of bad results, and the bonus
// multipliers of what the player wears.

#include <algorithm>
#include <map>

#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/types/CompetitionRecord.h"

namespace zandrove {

namespace {

constexpr SuitAddType kBonusKinds[] = {
    SuitAddType::none,        SuitAddType::N2OTime, SuitAddType::chargeSpeed, SuitAddType::N2OSpeed,
    SuitAddType::normalSpeed, SuitAddType::rotGold, SuitAddType::landAngel,   SuitAddType::perfactLandAngel};

void AddBonus(std::map<SuitAddType, float>& bonuses, SuitAddType kind, int percent) {
    if (kind != SuitAddType::none) bonuses[kind] += static_cast<float>(percent) / 100.0f;
}

// Every kind at 1.0, plus the two bonuses of the refit stage of the worn bike, then the two of the
// worn suit. The sources add up: a refitted bike keeps its bonus whatever suit is worn with it.
std::map<SuitAddType, float> WornBonuses(const GameData& data, const SuitDataEntity* suit) {
    std::map<SuitAddType, float> bonuses;
    for (SuitAddType kind : kBonusKinds) bonuses[kind] = 1.0f;
    if (const RefitEntity* refit = data.Refit.FindByRefitBikeId(data.CurrentUseBikeId)) {
        AddBonus(bonuses, refit->addTypeA, refit->addTypeAValue);
        AddBonus(bonuses, refit->addTypeB, refit->addTypeBValue);
    }
    if (suit) {
        AddBonus(bonuses, suit->addTypeA, suit->addTypeAValue);
        AddBonus(bonuses, suit->addTypeB, suit->addTypeBValue);
    }
    return bonuses;
}

}  // namespace

void GameData::AIConfigChange(CompetitionRecord& record) {
    // A declined revive or an aborted race says nothing about the player's level.
    if (!record.isCompleted) return;

    GameConfig fallback;
    const GameConfig* config = GameConfig::instance.get().get();
    if (!config) config = &fallback;

    if (record.IsTopThree()) {
        if (EludeAllItem && ++AccuGetTopThreeTimes >= config->前三保护次数) {
            EludeAllItem = false;
            AccuNotGetTopThreeTimes = 0;
        }
    } else if (!EludeAllItem && ++AccuNotGetTopThreeTimes >= config->前三保护触发判定次数) {
        EludeAllItem = true;
        AccuGetTopThreeTimes = 0;
    }

    if (record.IsTop()) {
        AccuNotGetTopTimes = 0;
        CloseAITransfer = false;
    } else if (++AccuNotGetTopTimes >= config->第一保护触发判定次数) {
        CloseAITransfer = true;
    }
}

const SuitDataEntity* GameData::GetWornSuit() const {
    // A piece id of 0 or less is an empty slot, never half of a suit.
    auto worn = [](int column, int equipped) { return column > 0 && column == equipped; };
    const SuitDataEntity* suit = SuitDataBase.FindFirst([&](const SuitDataEntity& row) {
        return worn(row.riderID, CurrentUseRiderId) && worn(row.turboID, CurrentUseTurboId);
    });
    if (!suit) {
        suit = SuitDataBase.FindFirst([&](const SuitDataEntity& row) {
            return worn(row.riderID, CurrentUseRiderId) && worn(row.markID, CurrentUseMarkId);
        });
    }
    if (!suit) {
        suit = SuitDataBase.FindFirst([&](const SuitDataEntity& row) {
            return worn(row.turboID, CurrentUseTurboId) && worn(row.markID, CurrentUseMarkId);
        });
    }
    return suit;
}

void GameData::SetRefitAddAttribute() { curSuitAdd = WornBonuses(*this, GetWornSuit()); }

void GameData::ResetSuitAdd() {
    const SuitDataEntity* suit = GetWornSuit();
    if (suit && std::find(UsedSuitID.begin(), UsedSuitID.end(), suit->id) == UsedSuitID.end()) {
        // A suit worn for the first time eases the next races.
        UsedSuitID.push_back(suit->id);
        NewSuitTimes = 3;
    }
    curSuitAdd = WornBonuses(*this, suit);
    // The easing belongs to the newest suit while it stays on.
    if (NewSuitTimes > 0 && !UsedSuitID.empty() && (!suit || UsedSuitID.back() != suit->id)) NewSuitTimes = 0;
}

}  // namespace zandrove
