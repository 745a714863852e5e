#include "game/rewards/LotterySystem.h"

#include "engine/core/Singleton.h"
#include "game/core/EventManager.h"
#include "game/core/GameData.h"

namespace zandrove {

void LotterySystem::Awake() {
    engine::TakeNewestInstance(Instance, this);
    if (EventManager* events = EventManager::Instance.get().get())
        events->AssetChanged.AddListener(this, &LotterySystem::OnAssetChanged);
    TakeArchiveTables();
    InitLevelLottery();
}

void LotterySystem::OnAssetChanged() {
    TakeArchiveTables();
    InitLevelLottery();
}

void LotterySystem::TakeArchiveTables() {
    const GameData* data = GameData::Instance();
    if (!data) return;
    if (const Spin* spin = data->GetExcelAsset<Spin>()) lotteryStaticData = *spin;
    if (const SpinConfig* config = data->GetExcelAsset<SpinConfig>()) ConfigStaticData = *config;
}

void LotterySystem::InitLevelLottery() {
    levelSpin.clear();
    // A level named twice keeps its first row, as every lookup of the tables does.
    for (const SpinEntity& row : lotteryStaticData.Entities) levelSpin.emplace(row.levelID, row);
    if (GameData* data = GameData::Instance()) data->LevelSpin = levelSpin;
}

}  // namespace zandrove
