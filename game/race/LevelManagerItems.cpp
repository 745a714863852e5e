// What a track gets beside its map rows: coin lines, the reward level's gold rows, a key and a
// chest, and each map's hazards or train crossings.

#include <algorithm>
#include <cmath>

#include "engine/assets/MissingAssets.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/race/LevelManager.h"
#include "game/race/ResPath.h"
#include "game/race/roadItem.h"

namespace zandrove {

namespace {

using engine::Vector3;

constexpr int kCoinId = 15;
constexpr int kChestId = 16;
constexpr int kKeyId = 17;
constexpr const char* kCrossing = "NewParts_2020_2/TrainAndRoad";

// Both helpers dereference the object, so callers test for null first.
float ZOf(const engine::GameObject* object) { return object->transform()->position().z; }
float LocalXOf(const engine::GameObject* object) { return object->transform()->localPosition().x; }

// Compares floats exactly, which suits lastz because it holds unchanged copies of computed z
// values.
bool Contains(const std::vector<float>& values, float v) {
    return std::find(values.begin(), values.end(), v) != values.end();
}

// The crossing a z belongs to: the 60-wide band from 30 before to 30 past each hundred. `lateBand`
// says whether the part before the hundred still counts.
bool InCrossingBand(float z, float crossingZ, bool lateBand) {
    // For a crossing at 400, z 375 has tens digit 7 and counts only with lateBand, z 425 has 2 and
    // counts, and z 450 belongs to no crossing. The band runs from 370 up to but not including
    // 430. Since the hundreds are compared exactly, crossingZ has to be a whole multiple of 100.
    const int tens = static_cast<int>(std::floor(z / 10.0f)) % 10;
    const float hundred = std::floor(z / 100.0f) * 100.0f;
    if (tens >= 7) return lateBand && hundred + 100.0f == crossingZ;
    if (tens <= 2) return hundred == crossingZ;
    return false;
}

// Dereferences the record without a check, so each caller first makes sure that
// GameConfig::instance is set.
const GameConfig& Config() { return *GameConfig::instance.get(); }

}  // namespace

// Accepts an object by the number in its name, with both limits included. Names lacking an
// underscore or an opening bracket are refused before the number is read.
bool LevelManager::IsCandidate(const engine::GameObject* object, int from, int to) const {
    if (!object) return false;
    const std::string& name = object->GetName();
    if (name.find('_') == std::string::npos || name.find('(') == std::string::npos) return false;
    const int number = RoadItemNumber(name);
    return number >= from && number <= to;
}

// Gives the number of whole coin lines; the division drops the rest, so 50 coins at 8 per line
// make 6 lines. A row size of 0 returns early and avoids dividing by zero.
int LevelManager::getCoinsTimes() const {
    const GameConfig* config = GameConfig::instance.get().get();
    if (!config || config->coinsInRow == 0) return 0;
    return config->howManyCoins / config->coinsInRow;
}

// ---------------------------------------------------------------- coins

void LevelManager::createCoins(engine::GameObject* parent) {
    lastz.clear();
    if (!GameConfig::instance.get() || !parent) return;
    const GameConfig& config = Config();
    if (isRewardLevel()) {
        const auto& gold = ResPath::RewardGoldItem();
        if (gold.empty()) {
            engine::Debug::LogError("ResPath.RewardGoldItem.Length is less than 1.");
            return;
        }
        engine::SystemRandom r = engine::Random::NewSeededGenerator();
        // Leaves the last three rows free. A length of 1500 with addTotal 50 and rows of 30 gives
        // 48 - 3 = 45, and the step of 2 then places gold on rows 0, 2 and so on up to 44.
        const int rows =
            static_cast<int>(std::floor((totalLength.get() - addTotal) / fragmentHeight.get())) - 3;
        for (int i = 0; i < rows; i += 2) {
            engine::TemplatePtr source = engine::Resources::Load<engine::Template>(
                gold[static_cast<size_t>(r.Next(0, 10)) % gold.size()]);
            engine::GameObject* row = PlaceAt(
                source,
                Vector3(0.0f, coinsY, addTotal + 2.5f + fragmentHeight.get() * static_cast<float>(i)));
            if (!row) continue;
            for (engine::Transform* child : row->transform()->children())
                child->gameObject()->SetActive(true);
            rewardGoldItemList.push_back(row);
        }
        // A reward level gets gold rows only, without the coin lines below.
        return;
    }
    const int lines = getCoinsTimes();
    const int count = static_cast<int>(roadItemList.size());
    // The draw below runs from 3 to count - 6, leaving out the first three and last five items.
    // Nine items are the fewest that leave one index to draw.
    if (count < 9) return;
    engine::SystemRandom r = engine::Random::NewSeededGenerator();
    std::vector<int> kept;
    // The loop makes at most count draws and a repeated index uses one up, so fewer lines than
    // asked for can result.
    for (int i = 0; i < count && static_cast<int>(kept.size()) < lines; ++i) {
        const int index = r.Next(3, count - 5);
        if (std::find(kept.begin(), kept.end(), index) == kept.end()) kept.push_back(index);
    }
    for (int index : kept) {
        engine::GameObject* anchor = roadItemList[static_cast<size_t>(index)].get();
        if (!anchor) continue;
        const roadItem* item = anchor->GetComponentInChildren<zandrove::roadItem>(true);
        const float z = ZOf(anchor);
        // A rejected anchor is not replaced, so its line is simply lost. The lastz test stops two
        // anchors of the same row from each getting a line.
        if (anchor->GetName().find("09") != std::string::npos ||
            (item && item->type == RoadItemType::rainbowObstacle) || Contains(lastz, z))
            continue;
        const float x = anchor->transform()->position().x;
        // An anchor in the outer left lanes has its line moved 1 to the right, for example from
        // -3.5 to -2.5.
        const float lineX = x < -2.0f ? x + 1.0f : x;
        // The line runs back from the anchor towards the start. With the anchor at 200,
        // farForCoins 2 and five coins, they lie at 194, 192, 190, 188 and 186.
        for (int k = 0; k < config.coinsInRow; ++k) {
            engine::GameObject* coin = SpawnPooled(
                kCoinId, Vector3(lineX, coinsY, z - 6.0f - config.farForCoins * static_cast<float>(k)));
            if (!coin) continue;
            coinList.push_back(coin);
            lastz.push_back(z);
        }
    }
}

// ---------------------------------------------------------------- key and chest

// The key and the chest are placed the same way: hidden at a fixed spot on short or reward tracks,
// otherwise by chance beside a ramp drawn from one stretch of the road item list.
engine::GameObject* LevelManager::PlacePickup(int id, float chance, int from, int to, const Vector3& hidden,
                                              float zOffset, engine::Ref<engine::GameObject>& placed) {
    const int count = static_cast<int>(roadItemList.size());
    // The hidden pickup still fills `placed`, so the key and chest checks find an inactive object
    // there, while the return value stays null.
    if (isRewardLevel() || count < 5) {
        if (engine::GameObject* pickup = SpawnPooled(id, hidden)) {
            pickup->SetActive(false);
            placed = pickup;
        }
        return nullptr;
    }
    engine::SystemRandom r = engine::Random::NewSeededGenerator();
    // A chance of 0.3 goes on only when the draw is 0.3 or lower.
    if (chance < r.NextDouble()) return nullptr;
    std::vector<engine::GameObject*> candidates;
    // The callers pass ranges inside the list that do not overlap: with 20 items the key looks at
    // 3 to 9 and the chest at 11 to 18, so they cannot choose the same entry.
    for (int i = from; i < to; ++i)
        if (IsCandidate(roadItemList[static_cast<size_t>(i)].get(), 100, 199))
            candidates.push_back(roadItemList[static_cast<size_t>(i)].get());
    // A stretch with a single matching ramp gets no pickup at all.
    if (candidates.size() < 2) return nullptr;
    engine::GameObject* chosen =
        candidates[static_cast<size_t>(r.Next(0, static_cast<int>(candidates.size())))];
    // Notes the ramp as taken, so that PlaceHazards skips it later.
    indexList.push_back(chosen);
    engine::GameObject* pickup = SpawnPooled(id, Vector3(LocalXOf(chosen), 1.0f, ZOf(chosen) + zOffset));
    if (!pickup) return nullptr;
    // Sets the scale to one whatever scale the pooled object comes with.
    pickup->transform()->SetLocalScale(Vector3::one());
    placed = pickup;
    return pickup;
}

void LevelManager::createKey() {
    const GameData* data = GameData::Instance();
    if (!data || !GameConfig::instance.get()) return;
    // With two keys held, an active chest rules out another key on the same track.
    if (data->keys == 2 && chestResIns && chestResIns->activeSelf()) return;
    const int count = static_cast<int>(roadItemList.size());
    PlacePickup(kKeyId, Config().生成钥匙概率, 3, count / 2, Vector3(1.0f, 1.0f, 0.25f), 0.25f, keyResIns);
}

void LevelManager::createTreasureChest() {
    const GameData* data = GameData::Instance();
    if (!data || !GameConfig::instance.get()) return;
    if (Config().统一激励视频广告开关 == 1 && data->IsLevelhasOtherRewardAD(data->CurrentLevel)) return;
    // With more than one key held, a chest is placed only if a key object exists and is switched
    // off.
    if (data->keys > 1 && (!keyResIns || keyResIns->activeSelf())) return;
    const int count = static_cast<int>(roadItemList.size());
    PlacePickup(kChestId, Config().生成宝箱概率, count / 2 + 1, count - 1, Vector3(1.0f, 1.0f, 0.0f), 0.0f,
                chestResIns);
}

// ---------------------------------------------------------------- hazards

void LevelManager::createLevelCharacteristics(engine::GameObject* parent) {
    const GameData* data = GameData::Instance();
    const LevelEntity* row = data ? data->GetCurrentLevelData() : nullptr;
    // Maps with an ID below 3 and reward levels get neither hazards nor crossings.
    if (!parent || !GameConfig::instance.get() || isRewardLevel() || !row || row->mapID < 3) return;
    if (levelIndex == "WildWest") {
        PlaceCrossings(parent);
        return;
    }
    const std::string* hazard = ResPath::LevelCharacteristicsOf(levelIndex);
    PlaceHazards(parent, hazard ? *hazard : std::string());
}

void LevelManager::PlaceHazards(engine::GameObject* /*parent*/, const std::string& hazard) {
    // createCoins filled lastz with its anchors' z values; from here on it holds hazard positions
    // instead.
    lastz.clear();
    std::vector<engine::GameObject*> candidates;
    const int count = static_cast<int>(roadItemList.size());
    for (int i = 3; i < count - 1; ++i) {
        engine::GameObject* item = roadItemList[static_cast<size_t>(i)].get();
        // Keeps the first 125 of the track free of hazards and takes only items numbered 100 to
        // 299.
        if (item && ZOf(item) >= 125.0f && IsCandidate(item, 100, 299)) candidates.push_back(item);
    }
    const int C = static_cast<int>(candidates.size());
    const int n = std::min(Config().每关机关最多, C);
    // The share of each slot is only worked out when there is a slot to fill.
    if (n <= 0) return;
    // Splits the candidates into n equal slots with one hazard each, which spreads them along the
    // track. The trim e leaves out the end of each slot so that neighbours keep a distance: 20
    // candidates and 4 hazards give b = 5 and e = 2, so slot 0 draws from 0 to 2 and slot 1 from 5
    // to 7. For b of 1, 2 or 3 exactly one index is left, so the draw is never empty.
    const int b = C / n;
    const int e = b == 1 ? 0 : (b == 2 ? 1 : 2);
    engine::TemplatePtr source = hazard.empty() ? nullptr : engine::Resources::Load<engine::Template>(hazard);
    engine::SystemRandom r = engine::Random::NewSeededGenerator();
    // A rejected draw repeats the same slot, and all slots share the 50 tries. That ends the loop
    // even if a slot has only taken candidates or the template is missing.
    for (int slot = 0, attempts = 0; slot < n && attempts < 50; ++attempts) {
        engine::GameObject* candidate = candidates[static_cast<size_t>(r.Next(b * slot, b * (slot + 1) - e))];
        const float z = ZOf(candidate) - 3.5f;
        if (std::find(indexList.begin(), indexList.end(), engine::Ref<engine::GameObject>(candidate)) !=
                indexList.end() ||
            Contains(lastz, z) || !source)
            continue;
        lastz.push_back(z);
        float x = LocalXOf(candidate);
        // Pulls hazards on the outermost lanes in to 2.5 either side of the middle.
        if (x <= -3.5f) x = -2.5f;
        if (x > 2.5f) x = 2.5f;
        if (engine::GameObject* placed = PlaceAt(source, Vector3(x, 0.0f, z)))
            roadItemList500.push_back(placed->transform());
        indexList.push_back(candidate);
        ++slot;
    }
}

void LevelManager::PlaceCrossings(engine::GameObject* /*parent*/) {
    std::vector<float> positions;
    for (int z = 300; z <= 1400; z += 100) positions.push_back(static_cast<float>(z));
    engine::SystemRandom r = engine::Random::NewSeededGenerator();
    engine::TemplatePtr source = engine::Resources::Load<engine::Template>(kCrossing);
    if (!source) return;
    // Twelve positions at most: a downloaded count above that stops when they are used up.
    for (int i = 0; i < Config().每关机关最多 && !positions.empty(); ++i) {
        const size_t pick = static_cast<size_t>(r.Next(0, static_cast<int>(positions.size())));
        const float z = positions[pick];
        // Removing the position keeps two crossings from landing on the same hundred.
        positions.erase(positions.begin() + static_cast<std::ptrdiff_t>(pick));
        engine::GameObject* crossing = PlaceAt(source, Vector3(0.0f, 0.0f, z));
        if (!crossing) continue;
        if (engine::Transform* ramp = engine::FindChild(crossing->transform(), "land_100")) {
            // The ramp goes right in about 40 percent of cases, left in about 30, and otherwise
            // stays where the template has it.
            const double side = engine::Random::NewSeededGenerator().NextDouble();
            Vector3 at = ramp->localPosition();
            if (side > 0.6)
                at.x = 2.4f;
            else if (side > 0.3)
                at.x = -2.4f;
            ramp->SetLocalPosition(at);
        }
        // Clears the road items around the tracks: a crossing at 500 hides those from 470 up to
        // 530. This covers roadItemList only; TrainAndRoad deals with tempList.
        for (const auto& item : roadItemList)
            if (item && InCrossingBand(ZOf(item.get()), z, true)) item->SetActive(false);
        roadItemList500.push_back(crossing->transform());
    }
}

// Settles conflicts between the crossings and the items in tempList. It has to run before
// FinishBuild adds those items to roadItemList.
void LevelManager::TrainAndRoad() {
    if (levelIndex != "WildWest") return;
    auto byZ = [](bool descending) {
        return [descending](const auto& a, const auto& b) {
            const float za = a ? ZOf(a.get()) : 0.0f;
            const float zb = b ? ZOf(b.get()) : 0.0f;
            return descending ? za > zb : za < zb;
        };
    };
    // Farthest items come first, so that within a band those beyond a jump ramp are handled before
    // the ramp itself.
    std::stable_sort(tempList.begin(), tempList.end(), byZ(true));
    for (const auto& placed : roadItemList500) {
        if (!placed || placed->gameObject()->GetName().find("TrainAndRoad") == std::string::npos) continue;
        engine::GameObject* crossing = placed->gameObject();
        const float crossingZ = placed->position().z;
        for (const auto& item : tempList) {
            // For a crossing that is already switched off, only the part of the band from the
            // hundred onwards is still matched.
            if (!item || !InCrossingBand(ZOf(item.get()), crossingZ, crossing->activeSelf())) continue;
            // A loaded jump ramp in the band wins over the crossing.
            if (item->GetName().find("104") != std::string::npos) {
                // Stopping here leaves the nearer items of the band active, while those farther
                // than the ramp have already been hidden.
                crossing->SetActive(false);
                break;
            }
            item->SetActive(false);
        }
    }
    // Puts the list back in rising z order after the reversed pass.
    std::stable_sort(tempList.begin(), tempList.end(), byZ(false));
}

}  // namespace zandrove
