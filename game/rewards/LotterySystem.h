#pragma once
// The spin wheel's model. It loads the two spin tables, answers which levels have a wheel, builds
// the six arcs of one wheel (skin arcs 0, 2, 4; item arcs 1, 3, 5 drawn uniformly from the pool of
// the wheel's type that the player may win) and decides where each spin lands: the item draw by the
// arcs' weights, the skin once the rewarded spins reach the row's `watchCount` exactly (or when no
// item arc is left). Every draw uses the world's seeded random. Nothing is stored: every opening
// starts afresh.
//
// Tables that would make a wheel yield nothing are refused where they load or open, each with one
// line: a row of a type other than normal or super, a second row for one level (the first wins),
// a pool row without an item row, a wheel without a row to fall back on or without its skin's row.

#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/WorldStatic.h"
#include "game/core/tables/RewardTables.h"

namespace zandrove {

class LotterySystem : public engine::Behaviour {
  public:
    static inline engine::WorldStatic<engine::Ref<LotterySystem>> Instance;
    static constexpr int kArcs = 6;

    // The tables in use; the scene sets them to the packaged tables, and a downloaded archive's
    // versions replace them.
    Spin lotteryStaticData;
    SpinConfig ConfigStaticData;
    // Level id to its wheel row, built from `lotteryStaticData`; published as GameData.LevelSpin.
    std::map<int, SpinEntity> levelSpin;

    // ---------------------------------------------------------------- the wheel now open
    SpinEntity curSpin;
    ItemEntity curSkin;
    std::vector<LotteryReward> spinArcList;
    int drawTimes = 0;
    int watchADTimes = 0;

    void Awake() override;

    bool IsLevelhasReward(int level) const { return levelSpin.count(level) > 0; }
    void InitLevelLottery();
    void OnAssetChanged();

    // A new wheel for the level of the race just finished; false (with an error line) when there is
    // nothing to build it from, and the popup then closes at once.
    bool StartSpin();
    // The same for a given level.
    bool StartSpinForLevel(int level);
    int Draw(bool isWatechAD);
    int DrawAItem();
    int DrawASkin();
    void SetIsDrawed(int index);
    const LotteryReward& GetCurrentLotteryReward(int index) const;
    // The amount an arc and the reward card show: gold at the current coin bonus, truncated.
    static int ShownAmount(const SpinConfigEntity& config);
    static const char* SpinTypeName(EnumSpinType type);

  private:
    void TakeArchiveTables();
    LotteryReward SkinArc() const;
};

}  // namespace zandrove
