#pragma once
// Every packaged configuration table of the game, loaded together. With an accepted archive,
// each table an archive may replace is taken from the archive when the archive holds it, and
// stays the packaged table otherwise (so an archive of `basics` alone changes only `basics`).

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "game/core/tables/ItemTables.h"
#include "game/core/tables/LiveOpsTables.h"
#include "game/core/tables/RaceTables.h"
#include "game/core/tables/RewardTables.h"
#include "game/core/tables/ShopTables.h"
#include "game/core/tables/TableLoader.h"
#include "game/core/tables/TuningTables.h"

namespace zandrove {

class ConfigTables {
  public:
    // In the order the game binds the tables an archive may replace, then the packaged-only ones.
    using All =
        std::tuple<LuckyboxReward, KeysReward, map, stage, Level, item, Activity, FestivaIActivity, basics,
                   AIConfig, SignData, QuestData, QuestRewardBox, Suit, Refit, SuitActivity,
                   TimeLimitedActivity, LevelUp, bikeLevel, AILevel, Gachapon, TrySkin, LimitedReward,
                   LevelProgressRewardRandomData, Spin, SpinConfig, InAppPurchaseGold, GettingExp, battlePass,
                   AIName, VipSkin, InAppPurchaseSet, InAppPurchaseDiamond, MstItems, AchievementData>;

    static ConfigTables Load(const TableLoader& loader);

    template <class T>
    T& Get() {
        return std::get<T>(tables_);
    }
    template <class T>
    const T& Get() const {
        return std::get<T>(tables_);
    }

    // Calls f(table) for every table, in the order of All.
    template <class F>
    void ForEach(F&& f) {
        std::apply([&](auto&... table) { (f(table), ...); }, tables_);
    }
    template <class F>
    void ForEach(F&& f) const {
        std::apply([&](const auto&... table) { (f(table), ...); }, tables_);
    }

    // The asset names taken from the archive, in binding order.
    const std::vector<std::string>& fromArchive() const { return fromArchive_; }
    bool IsFromArchive(std::string_view assetName) const;

  private:
    All tables_;
    std::vector<std::string> fromArchive_;
};

}  // namespace zandrove
