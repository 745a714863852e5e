// The reward features' shared operations: the weighted draws of trial skins, quest boxes, the key
// chest, supply boxes and the limited-time reward; the battle-pass award grant and its pictures;
// the weapon of a showroom rider.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/Templates.h"
#include "engine/core/Random.h"
#include "engine/log/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/text/NumberFormat.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/core/ItemManager.h"
#include "game/core/Utility.h"
#include "game/liveops/BattlePassUI.h"
#include "game/screens/hub/UIManager.h"

namespace zandrove {

namespace {

bool Owns(const GameData& data, int skinID) {
    return std::find(data.HaveSkinList.begin(), data.HaveSkinList.end(), skinID) != data.HaveSkinList.end();
}

// The candidates of a draw over one table: the rows the filter lets through, by weight, without
// those the keep test drops.
template <class Table, class Filter, class WeightOf, class Keep>
std::vector<const typename Table::RowType*> Candidates(const Table& table, Filter filter, WeightOf weightOf,
                                                       Keep keep) {
    // The result points into table.Entities without copying rows, so it must not outlive the table
    // or a change to its row list.
    std::vector<const typename Table::RowType*> rows;
    for (const auto& row : table.Entities)
        if (filter(row)) rows.push_back(&row);
    return Utility::WeightedCandidates(std::move(rows), weightOf, keep);
}

// The player state and the inventory a draw asks; false (logged) when either is missing.
bool Reach(GameData*& data, ItemManager*& items) {
    data = GameData::Instance();
    items = ItemManager::instance.get().get();
    if (!data || !items)
        engine::Debug::LogError("Utility: no player state or inventory to draw a reward from");
    return data && items;
}

// Passed both to Candidates and to WeightedPick, so that ordering and picking work from the same
// figure.
constexpr auto kWeight = [](const auto& row) { return row.weight; };

}  // namespace

// A supplied generator replaces the engine's, which makes a draw repeatable. It has to honour the
// same half-open bounds: 0 and 3 may give 0, 1 or 2, but not 3.
int Utility::DrawRange(const RangeRandom& range, int minInclusive, int maxExclusive) {
    return range ? range(minInclusive, maxExclusive) : engine::Random::Range(minInclusive, maxExclusive);
}

// ---------------------------------------------------------------- draws

std::optional<int> Utility::WeightedRandomSkin(const RangeRandom& range) {
    GameData* data = nullptr;
    ItemManager* items = nullptr;
    if (!Reach(data, items)) return std::nullopt;
    // Skins already owned and rows without a positive weight go in the filter, inactive items in
    // the keep test. When nothing can be drawn, the null row becomes an empty optional.
    const TrySkinEntity* drawn =
        WeightedPick(Candidates(
                         data->TrySkin,
                         [&](const TrySkinEntity& row) { return row.weight > 0 && !Owns(*data, row.itemID); },
                         kWeight, [&](const TrySkinEntity& row) { return items->isActive(row.itemID); }),
                     kWeight, range);
    return drawn ? std::optional<int>(drawn->itemID) : std::nullopt;
}

const QuestRewardBoxEntity* Utility::WeightedRandomQuestBox(const RangeRandom& range) {
    GameData* data = nullptr;
    ItemManager* items = nullptr;
    if (!Reach(data, items)) return nullptr;
    // Ownership is not tested here, unlike in the skin and key draws, so an item the player
    // already has can come out. The returned pointer refers to a row inside GameData's table; the
    // caller must not free it.
    return WeightedPick(
        Candidates(
            data->QuestRewardBoxBase, [](const QuestRewardBoxEntity& row) { return row.weight > 0; }, kWeight,
            [&](const QuestRewardBoxEntity& row) { return items->isActive(row.itemID); }),
        kWeight, range);
}

const KeysRewardEntity* Utility::WeightedRandomKeyBox(const RangeRandom& range) {
    GameData* data = nullptr;
    ItemManager* items = nullptr;
    if (!Reach(data, items)) return nullptr;
    // The row's id names a pool shared by many rows, not a single row, so it is compared with
    // KeyChestPool before weight and ownership count.
    auto inPool = [&](const KeysRewardEntity& row) {
        return row.id == KeysReward::KeyChestPool && row.weight > 0 && !Owns(*data, row.itemID);
    };
    return WeightedPick(Candidates(data->KeysRewardDataBase, inPool, kWeight,
                                   [&](const KeysRewardEntity& row) { return items->isActive(row.itemID); }),
                        kWeight, range);
}

const GachaponEntity* Utility::BoxWeightRandom(int boxType, const RangeRandom& range) {
    GameData* data = nullptr;
    ItemManager* items = nullptr;
    if (!Reach(data, items)) return nullptr;
    // The list is kept in a variable because it serves twice: for the weighted pick, then for
    // finding the row of a held prop.
    const auto candidates = Candidates(
        data->Gachapon, [&](const GachaponEntity& row) { return row.weight > 0 && row.boxType == boxType; },
        kWeight,
        [&](const GachaponEntity& row) {
            // An "inGame" item is judged by its box unlock state, others by whether they are
            // active. An id without an item row takes the second test as well.
            const ItemEntity* item = items->GetItemById(row.itemID);
            return item && item->itemType == "inGame" ? items->isUnlock_Box(row.itemID)
                                                      : items->isActive(row.itemID);
        });
    const GachaponEntity* drawn = WeightedPick(candidates, kWeight, range);
    if (!drawn) return nullptr;

    // A box yields only props the player has held before, whenever its candidates hold one: a prop
    // never held gives way to the box's row of a randomly chosen held prop.
    const ItemEntity* item = data->GetItemById(drawn->itemID);
    // The draw stands as it is when its item row is missing, when it is not a prop, or when
    // HaveCarports already lists the prop.
    if (!item || item->itemSort != itemSort::prop || data->HaveCarports.ContainsKey(drawn->itemID))
        return drawn;
    // The inventory chooses this id without seeing the candidates, so its row has to be searched
    // for. With no held prop, or none of its rows in this box, the first draw is returned.
    const std::optional<int> held = items->returnUnLockItem();
    if (!held) return drawn;
    for (const GachaponEntity* row : candidates)
        if (row->itemID == *held) return row;
    return drawn;
}

std::optional<int> Utility::WeightedRandomLimitReward(const RangeRandom& range) {
    GameData* data = nullptr;
    ItemManager* items = nullptr;
    if (!Reach(data, items)) return std::nullopt;
    // Read once so that the weight column and the filter below agree on the player's group for the
    // whole draw.
    const bool lowerValue = data->isLowerPlayerForLimitReward != 0;

    // The first opening skips the draw: a configured id is returned with no weight, ownership or
    // activity test. The flag is only read here, so repeated calls take this branch as long as it
    // stays 1. Without a GameConfig the normal draw follows.
    if (data->isFirstOpenLimitPage == 1) {
        if (const GameConfig* config = GameConfig::instance.get().get())
            return data->isLowerPlayerForLimitReward == 1 ? config->低价值用户首次限时奖励ID
                                                          : config->高价值用户首次限时奖励ID;
        engine::Debug::LogWarning(
            "WeightedRandomLimitReward: no GameConfig for the first-time reward; drawing instead");
    }

    // The two groups draw from one table with different odds. A row weighing 0 for lower-value
    // players and 20 for the others is out of the first group's draw and in the second's.
    auto weight = [lowerValue](const LimitEntity& row) {
        return lowerValue ? row.itemWeight_low : row.itemWeight_high;
    };
    auto filter = [&](const LimitEntity& row) {
        return lowerValue ? row.itemWeight_low > 0 && !Owns(*data, row.itemId) : row.itemWeight_high > 0;
    };
    // Ownership is tested here for both groups, while the filter tests it for lower-value players
    // alone. Dropping this line would let the other group draw skins it already has.
    auto keep = [&](const LimitEntity& row) {
        if (Owns(*data, row.itemId)) return false;
        const ItemEntity* item = items->GetItemById(row.itemId);
        return item && item->itemType == "inGame" ? items->isUnlock(row.itemId) : items->isActive(row.itemId);
    };
    const LimitEntity* drawn =
        WeightedPick(Candidates(data->LimitedReward, filter, weight, keep), weight, range);
    return drawn ? std::optional<int>(drawn->itemId) : std::nullopt;
}

// Draws repeatedly from the current player state and logs how often each id came out, for
// comparing the observed shares with the weights. It grants nothing, so ownership does not shift
// between draws.
void Utility::WeightedRandomSkinTest() {
    constexpr int kDraws = 10000;
    std::vector<std::pair<int, int>> counts;  // id and count, in order of first appearance
    for (int i = 0; i < kDraws; ++i) {
        const std::optional<int> id = WeightedRandomSkin();
        // An empty draw is skipped but still counts in the divisor below, so the shares add up to
        // less than 100% when draws fail, and the last running total is the number of successful
        // ones.
        if (!id) continue;
        auto it =
            std::find_if(counts.begin(), counts.end(), [&](const auto& entry) { return entry.first == *id; });
        if (it == counts.end())
            counts.emplace_back(*id, 1);
        else
            ++it->second;
    }
    int running = 0;
    for (const auto& [id, count] : counts) {
        running += count;
        // The cast comes before the division because 2500 / 10000 in integers would be 0; here it
        // gives 0.25 and then 25%.
        const float share = static_cast<float>(count) / kDraws * 100.0f;
        engine::Debug::LogError(std::to_string(id) + " --- " + std::to_string(count) + "  ---  " +
                                engine::ToString(share) + "% --- " + std::to_string(running));
    }
}

// ---------------------------------------------------------------- the battle-pass award

namespace {

// Where the award panel's fly effects start: its "Icon" child, when the page is open.
engine::Transform* AwardPanelIcon() {
    const BattlePassUI* page = BattlePassUI::instance.get().get();
    if (!page || !page->BPReceiveAwardPanel_ || !page->BPReceiveAwardPanel_->Panel) return nullptr;
    return page->BPReceiveAwardPanel_->Panel->Find("Icon");
}

// Gives null for an index outside the list, so an award icon can lack a picture without reading
// past the end of the vector.
engine::SpritePtr At(const std::vector<engine::SpritePtr>& sprites, int index) {
    return index >= 0 && index < static_cast<int>(sprites.size()) ? sprites[index] : nullptr;
}

}  // namespace

// Looks the item up and hands the award to the manager for its sort: currencies to UIManager,
// props and skins to ItemManager. The result is the sort as an integer, or -1 when the id has no
// item row.
int Utility::AcceptAward(int itemID, int num) {
    GameData* data = GameData::Instance();
    const ItemEntity* item = data ? data->GetItemById(itemID) : nullptr;
    if (!item) {
        engine::Debug::LogWarning("AcceptAward: no item row for id " + std::to_string(itemID) +
                                  "; nothing is granted");
        return -1;
    }
    UIManager* ui = UIManager::m_Instance.get().get();
    ItemManager* items = ItemManager::instance.get().get();
    switch (item->itemSort) {
        case itemSort::gold:
            // Leaves the switch rather than the method, so the check after it can log the award
            // that was not granted.
            if (!ui) break;
            ui->CreateCoinEffect(AwardPanelIcon(), nullptr);
            // The wallet applies the coin bonus once: the player gains what the panel shows.
            ui->UpdateCoinsUI(num, true);
            break;
        case itemSort::diamond:
            if (!ui) break;
            ui->UpdateDiamondUI(num);
            ui->CreateDiamondEffect(AwardPanelIcon());
            break;
        case itemSort::prop:
            if (items) items->AddItem(itemID, num);
            break;
        case itemSort::skin:
            // A skin is granted once whatever `num` says; the amount matters for currencies and
            // props.
            if (items) items->addSkinAndUse(itemID, true);
            break;
        case itemSort::box:
            break;  // the caller opens the box
    }
    if ((!ui && (item->itemSort == itemSort::gold || item->itemSort == itemSort::diamond)) ||
        (!items && (item->itemSort == itemSort::prop || item->itemSort == itemSort::skin)))
        engine::Debug::LogError("AcceptAward: the award " + std::to_string(itemID) + " x" +
                                std::to_string(num) + " has nowhere to go and is not granted");
    // Tells the caller which kind of award it was, not whether it arrived: the sort is returned
    // even after the error above. For a box it is the caller's cue to open it.
    return ToInt(item->itemSort);
}

// Gives two sprites in a fixed order, the item's picture and then its quality background. The list
// is empty when the item row or the UIManager is missing, so callers must check its size before
// indexing.
std::vector<engine::SpritePtr> Utility::GetAwardIcon(int itemID) {
    GameData* data = GameData::Instance();
    const ItemEntity* item = data ? data->GetItemById(itemID) : nullptr;
    const UIManager* ui = UIManager::m_Instance.get().get();
    if (!item || !ui) return {};
    switch (item->itemSort) {
        case itemSort::gold:
            return {At(ui->CommonSprite, 2), At(ui->SkinAwardQualityBg, 0)};
        case itemSort::diamond:
            return {At(ui->CommonSprite, 3), At(ui->SkinAwardQualityBg, 0)};
        case itemSort::skin:
            // The quality enum serves directly as the index into the backgrounds, so the sprite
            // list has to follow the enum's numbering. Currencies always use background 0, props
            // and boxes background 3.
            return {data->GetBikeRiderIconById(itemID), At(ui->SkinAwardQualityBg, ToInt(item->itemQuality))};
        case itemSort::prop:
        case itemSort::box:
            return {data->GetBikeRiderIconById(itemID), At(ui->SkinAwardQualityBg, 3)};
    }
    return {};
}

// ---------------------------------------------------------------- showroom weapon

void Utility::ShowWeapon(engine::GameObject* model, int itemID) {
    GameData* data = GameData::Instance();
    if (!model || !data) return;
    // The id decides both the model and the pose: without a weapon template the rider keeps the
    // waving state, with one it plays the armed idle.
    const engine::TemplatePtr weapon = data->GetWeaponById(itemID);
    std::string_view state = "Shop_waveHands_001";
    if (weapon) {
        engine::GameObject* copy = engine::Instantiate(weapon, engine::Vector3::zero(),
                                                       engine::Quaternion::identity(), model->transform());
        if (copy) {
            // The first child tagged "Weapon_Right" takes the weapon. The offsets that follow are
            // relative to that bone, so the weapon moves with the hand. If no child has the tag,
            // the copy stays at the model's own origin.
            for (engine::Transform* bone : model->GetComponentsInChildren<engine::Transform>()) {
                if (!bone->CompareTag("Weapon_Right")) continue;
                engine::Transform* t = copy->transform();
                t->SetParent(bone, false);
                t->SetLocalPosition(engine::Vector3(-0.0335f, 0.0291f, 0.0022f));
                t->SetLocalEulerAngles(engine::Vector3(-41.0f, -86.3f, -90.4f));
                t->SetLocalScale(engine::Vector3(2.0f, 2.0f, 2.0f));
                break;
            }
            copy->SetActive(true);
        }
        state = "Shop_IdleTakeWeapons_001";
    }
    if (auto* animator = model->GetComponentInChildren<engine::Animator>()) animator->Play(state);
}

}  // namespace zandrove
