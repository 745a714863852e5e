// The table references of GameData: the packaged tables first, then, when the loading scene
// accepted an archive, every table it carries in their place.

#include <memory>
#include <tuple>

#include "game/core/EventManager.h"
#include "game/core/GameData.h"
#include "game/core/tables/TableLoader.h"
#include "platform/archive/TableArchive.h"

namespace zandrove {

namespace {

using G = GameData;

// A table an archive may carry that goes into ExcelAsset by name instead of a field.
template <class T>
struct ExcelAssetEntry {
    using Table = T;
};

template <class M>
struct TableOfMember;
template <class T>
struct TableOfMember<T G::*> {
    using Table = T;
};

// The tables in the order they are bound.
constexpr auto kTableBindings = std::make_tuple(
    &G::LuckyBoxDataBase, &G::KeysRewardDataBase, &G::mapConfig, &G::StageDataBase, &G::LevelDataBase,
    &G::ItemDataBase, &G::Activity, &G::FestivaIActivity, &G::BasicsDataBase, &G::AIConfig, &G::SignDataBase,
    &G::QuestDataBase, &G::QuestRewardBoxBase, &G::SuitDataBase, &G::Refit, &G::SuitActivity,
    &G::TimeLimitedActivityBase, &G::LevelUp, &G::bikeLevel, &G::AILevel, &G::Gachapon, &G::TrySkin,
    &G::LimitedReward, &G::levelProgressRewardRandomData, ExcelAssetEntry<Spin>{},
    ExcelAssetEntry<SpinConfig>{}, &G::InAppPurchaseGold, &G::GettingExp, &G::battlePass);

template <class F>
void ForEachBinding(F&& f) {
    std::apply([&](const auto&... binding) { (f(binding), ...); }, kTableBindings);
}

template <class B>
constexpr bool IsExcelAsset = false;
template <class T>
constexpr bool IsExcelAsset<ExcelAssetEntry<T>> = true;

}  // namespace

void GameData::BindTables() {
    std::shared_ptr<const ConfigTables> packaged = packagedTables;
    if (!packaged) packaged = std::make_shared<const ConfigTables>(ConfigTables::Load(TableLoader()));
    ForEachBinding([&](const auto& binding) {
        using B = std::decay_t<decltype(binding)>;
        if constexpr (!IsExcelAsset<B>) {
            using T = typename TableOfMember<B>::Table;
            this->*binding = packaged->Get<T>();
        }
    });

    if (const std::shared_ptr<platform::TableArchive>& archive = AssetBundleData.get())
        BindArchiveTables(archive);
}

void GameData::BindArchiveTables(const std::shared_ptr<platform::TableArchive>& archive) {
    TableLoader loader;
    loader.UseArchive(archive);
    ExcelAsset.clear();
    ForEachBinding([&](const auto& binding) {
        using B = std::decay_t<decltype(binding)>;
        if constexpr (IsExcelAsset<B>) {
            using T = typename B::Table;
            if (auto table = loader.LoadFromArchive<T>())
                ExcelAsset.insert_or_assign(std::string(T::AssetName), std::move(*table));
        } else {
            using T = typename TableOfMember<B>::Table;
            if (auto table = loader.LoadFromArchive<T>()) this->*binding = std::move(*table);
        }
    });
    if (EventManager* events = EventManager::Instance.get().get()) events->AssetChanged.Invoke();
    // Unloaded; the tables taken from it stay.
    archive->Close();
}

}  // namespace zandrove
