#pragma once
// The spin wheel offered after some levels. For now it carries the wheel's level map, which the
// level strip, the results and the chest placement ask about; the wheel itself (the arcs, the
// draws and the counters) lands here with the reward pages.

#include <map>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/WorldStatic.h"
#include "game/core/tables/RewardTables.h"

namespace zandrove {

class LotterySystem : public engine::Behaviour {
  public:
    static inline engine::WorldStatic<engine::Ref<LotterySystem>> Instance;

    // The tables in use; the scene sets them to the packaged tables, and a downloaded archive's
    // versions replace them.
    Spin lotteryStaticData;
    SpinConfig ConfigStaticData;
    // Level id to its wheel row, built from `lotteryStaticData`; published as GameData.LevelSpin.
    std::map<int, SpinEntity> levelSpin;

    void Awake() override;

    bool IsLevelhasReward(int level) const { return levelSpin.count(level) > 0; }
    void InitLevelLottery();
    void OnAssetChanged();

  private:
    void TakeArchiveTables();
};

}  // namespace zandrove
