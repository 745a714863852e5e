// The rainbow ramps and the sky road above the track, and the tutorial's guide track.

#include <algorithm>
#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/text/NumberParse.h"
#include "engine/text/Strings.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/race/GameManager.h"
#include "game/race/GameSysManager.h"
#include "game/race/LevelManager.h"
#include "game/race/PlayerController.h"
#include "game/race/ResPath.h"
#include "game/race/roadItem.h"

namespace zandrove {

namespace {

using engine::Vector3;

// Kept for the gated case in CreateRainBowTable; the random draw leaves this id out.
constexpr int kForcedRamp = 16002;
constexpr int kFirstRamp = 16000;
constexpr int kLastRamp = 16999;
// The border between the two kinds: ids from here up are trials, and PlaceRainbowFragment treats
// lower ones as ramps.
constexpr int kFirstTrial = 17000;
// One start piece, three middle pieces and one end piece.
constexpr int kMaxSkyPieces = 5;

// Without a player the class constant stands in, so the sky road can be placed before a rider
// exists.
float RainbowHeight() {
    const PlayerController* player = PlayerController::instance.get().get();
    return player ? player->RainbowHeight : PlayerController::kRainbowHeight;
}

// The counterpart of PlaceAt for a parent other than MapBox. A missing template or parent gives
// null, and the callers then go on without that piece.
engine::GameObject* PlaceUnder(engine::GameObject* parent, std::string_view path, const Vector3& local) {
    engine::TemplatePtr source = engine::Resources::Load<engine::Template>(path);
    if (!source || !parent) return nullptr;
    engine::GameObject* placed = engine::Instantiate(source, parent->transform());
    if (placed) placed->transform()->SetLocalPosition(local);
    return placed;
}

}  // namespace

// ---------------------------------------------------------------- the chance of a ramp

float LevelManager::RainbowRandomness() const {
    // The order of the tests decides: the limit on free rainbows beats IsShowRainbow, which in
    // turn beats the limit on rainbowOccured. The result is a chance from none (0) to certain (1),
    // which CreateRainBowTable compares with a random draw.
    const GameData* data = GameData::Instance();
    const GameConfig* config = GameConfig::instance.get().get();
    if (!data || !config) return 0.0f;
    if (data->rainbowOccuredFree >= config->成功上去彩虹关免费次数) return 0.0f;
    if (data->IsShowRainbow == 1) return 1.0f;
    if (data->rainbowOccured >= config->彩虹次数上限) return 0.0f;
    // A table without map-1 rows gives no count of levels per map: only the plain chance is left.
    if (levelcount == 0) return config->彩虹跳台出现几率;
    // Levels still to come in this map. With levelcount 10 and CurrentLevel 7, left is 10 - 7 - 1
    // = 2, and a lower bound of 2 or more makes the ramp certain. CurrentLevel 10 wraps to 0 and
    // leaves 9.
    const int left = levelcount - (data->CurrentLevel % levelcount) - 1;
    return left <= config->彩虹次数下限 ? 1.0f : config->彩虹跳台出现几率;
}

// Adds at most one fragment to `sequence` and returns `d` grown by that fragment's rows. Without
// game data, on map 1 and on reward levels both stay as they were.
int LevelManager::CreateRainBowTable(std::vector<int>& sequence, int d, bool isTry) {
    GameData* data = GameData::Instance();
    const LevelEntity* row = data ? data->GetCurrentLevelData() : nullptr;
    if (!data || (row && row->mapID == 1) || isRewardLevel()) return d;
    const float p = RainbowRandomness();
    const double x = engine::Random::NewSeededGenerator().NextDouble();
    auto append = [&](int fragment) {
        // Refuses a fragment the table does not know and one already registered, so a sequence
        // entry and its rows in `d` are added together or not at all.
        if (!fragmentCountDic1.contains(fragment) || fragmentCountDic.contains(fragment)) return;
        sequence.push_back(fragment);
        d += RegisterRainbowFragment(fragment);
    };
    const GameSysManager* gates = GameSysManager::instance.get().get();
    // An open gate skips the draw and asks for the fixed ramp, whatever the chance in `p`. Trials
    // do not come this way.
    if (!isTry && gates && gates->CheckOpenGameSys("RainbowMustOutLevel", GameStage::end)) {
        data->rainbowOccured += 1;
        data->SetRainbowOccured();
        append(kForcedRamp);
        return d;
    }
    // A chance of 0.3 passes a draw of 0.25 but not one of 0.4. A trial needs no luck and is not
    // counted in rainbowOccured.
    if (p >= x || isTry) {
        if (!isTry) {
            data->rainbowOccured += 1;
            data->SetRainbowOccured();
        }
        std::vector<int> candidates;
        for (const auto& [id, path] : ResPath::roadItem()) {
            const bool ramp = id >= kFirstRamp && id <= kLastRamp && id != kForcedRamp;
            if (isTry ? id >= kFirstTrial : ramp) candidates.push_back(id);
        }
        // The draw indexes the list directly, so it relies on Next leaving out its upper bound.
        // With no candidates the first id of the kind is tried, and `append` still checks that the
        // table has it.
        const int chosen = candidates.empty()
                               ? (isTry ? kFirstTrial : kFirstRamp)
                               : candidates[static_cast<size_t>(engine::Random::NewSeededGenerator().Next(
                                     0, static_cast<int>(candidates.size())))];
        append(chosen);
    }
    return d;
}

// Copying the first row into fragmentCountDic is also what makes `append` refuse the same fragment
// a second time. The sky road is built at the value rainbowPosZ holds at this moment;
// ScanRainbowObject is what writes it.
int LevelManager::RegisterRainbowFragment(int fragment) {
    const int count = fragmentCountIDLength1[fragment];
    fragmentCountDic[fragment] = fragmentCountDic1[fragment];
    fragmentCountIDLength[fragment] = frameData{0, count};
    CreateRainBowMap(rainbowPosZ);
    return count;
}

// ---------------------------------------------------------------- the sky road

void LevelManager::CreateRainBowMap(float posZ) {
    // The road object is looked up by name and reused. When it is found, the call only moves it,
    // shrinks it and swaps its reward pieces; the road pieces and the collision keep the length
    // they were built with.
    const GameConfig* config = GameConfig::instance.get().get();
    if (!config) return;
    // Pieces are 100 long and the division drops the rest: a length of 350 gives 3 pieces, at 0,
    // 100 and 200.
    int k = config->彩虹奖励长度 / 100;
    // Three middle pieces and five reward pieces make the longest sky road there is.
    // One warning per length: a track registers its sky road twice (ramp and trial).
    if ((k < 1 || k > kMaxSkyPieces) && skyLengthWarned != config->彩虹奖励长度) {
        skyLengthWarned = config->彩虹奖励长度;
        engine::Debug::LogWarning("LevelManager: a sky road of " + std::to_string(config->彩虹奖励长度) +
                                  " does not fit the 1 to 5 pieces there are");
    }
    // The piece arrays are indexed from k without further checks: k = 5 reaches index 2 of
    // RainBowRandom and index 4 of RainBowReward, the last ones there are.
    k = std::clamp(k, 1, kMaxSkyPieces);
    engine::GameObject* road = world().Find("Rainbom");
    if (!road) {
        // With no road, the list can only hold pieces of an earlier one, so it is emptied before
        // the new road gets its own.
        rainbomColins.clear();
        road = world().CreateGameObject("Rainbom");
        if (PlayerController* player = PlayerController::instance.get().get()) player->RainbowRoad = road;
        PlaceSkyRoadPieces(road, k);
        if (engine::GameObject* collision = PlaceUnder(road, ResPath::baseRoadResCollision, Vector3::zero()))
            collision->transform()->SetLocalScale(
                Vector3(1.0f, 1.0f, static_cast<float>(config->彩虹奖励长度) / fragmentHeight.get()));
    }
    road->transform()->SetLocalPosition(Vector3(0.0f, RainbowHeight(), posZ));
    // Zero scale shrinks the road and what hangs under it to a point, until the scale is set
    // again.
    road->transform()->SetLocalScale(Vector3::zero());
    for (const auto& piece : rainbomColins)
        if (piece) world().DestroyImmediate(piece.get());
    // Emptied only after the loop, which needs the references to destroy the old pieces.
    rainbomColins.clear();
    PlaceSkyRewardPieces(road, k);
    if (GameManager* session = GameManager::instance.get().get()) session->CompeRecord->isRainbowLevel = true;
}

void LevelManager::PlaceSkyRoadPieces(engine::GameObject* road, int k) {
    // The test for the start comes first, so k = 1 gives a start without an end and k = 2 a start
    // and an end. Despite the name RainBowRandom, the middle pieces are taken in order: i = 1
    // takes index 0.
    for (int i = 0; i < k; ++i) {
        std::string_view path = i == 0       ? ResPath::RainBowStart
                                : i == k - 1 ? ResPath::RainBowEnd
                                             : ResPath::RainBowRandom[static_cast<size_t>(i - 1)];
        PlaceUnder(road, path, Vector3(0.0f, 0.0f, 100.0f * static_cast<float>(i)));
    }
}

void LevelManager::PlaceSkyRewardPieces(engine::GameObject* road, int k) {
    // Only pieces that were really made are remembered; the next CreateRainBowMap destroys the
    // ones in this list.
    for (int i = 0; i < k; ++i)
        if (engine::GameObject* piece = PlaceUnder(road, ResPath::RainBowReward[static_cast<size_t>(i)],
                                                   Vector3(0.0f, 0.0f, 100.0f * static_cast<float>(i))))
            rainbomColins.push_back(piece);
}

// ---------------------------------------------------------------- ramps on the track

float LevelManager::PlaceRainbowFragment(int fragment, int count, float w) {
    // `w` is the position along the track in rows, and the result is the caller's new position. It
    // comes back unchanged when nothing could be placed, or when a trial shares the place of a
    // ramp.
    const std::string* path = ResPath::RoadItemPath(fragment);
    engine::TemplatePtr source = path ? engine::Resources::Load<engine::Template>(*path) : nullptr;
    const float fh = fragmentHeight.get();
    engine::GameObject* placed = PlaceAt(source, Vector3(1.0f, 0.0f, addTotal + 12.5f + fh * w));
    if (!placed) return w;
    engine::Transform* t = placed->transform();
    if (fragment < kFirstTrial) {
        // Stands one row further on than `w`. With addTotal 0, a row height of 20 and w = 3, z is
        // 12.5 + 20 * 4 = 92.5.
        t->SetLocalPosition(Vector3(1.0f, 0.0f, addTotal + 12.5f + fh * (w + 1.0f)));
        RainBowIns = placed;
        // Whole-number half: a ramp of 5 rows moves `w` on by 2.
        w += static_cast<float>(count / 2);
        // Has to follow the final SetLocalPosition, because the scan reads world positions into
        // rainbowPosZ.
        ScanRainbowObject(placed);
        ShowRainbowMarker(true);
        return w;
    }
    t->SetLocalPosition(Vector3(0.5f, 0.0f, addTotal + 12.5f + fh * (w + 1.0f)));
    RainBowInsTry = placed;
    ScanRainbowObject(placed);
    // Depends on order: a ramp has to be placed before its trial to be found here. The trial then
    // takes no rows of its own, so `w` stays.
    if (RainBowIns) {
        // The trial waits, hidden, where the ramp stands; the start item swaps them.
        t->SetPosition(RainBowIns->transform()->position());
        placed->SetActive(false);
    } else {
        // With no ramp to share, the trial takes up rows itself, and a land_503 stand is set
        // beside it at the same z.
        w += static_cast<float>(count / 2);
        engine::TemplatePtr holder = engine::Resources::Load<engine::Template>("land_503");
        if (engine::GameObject* stand = PlaceAtHeight(holder, 0.0f, addTotal + 12.5f + fh * w)) {
            CollectItemChildren(stand);
            stand->transform()->SetLocalPosition(Vector3(-1.0f, 0.0f, t->position().z));
            RainBowIns503 = stand;
        }
        // Both branches leave the trial inactive; UseRainBowItem switches it on.
        placed->SetActive(false);
        ShowRainbowMarker(false);
    }
    engine::Debug::Log("RainBowInsTry:" + placed->GetName() + " (GameObject)");
    return w;
}

// Goes one level deeper than CollectItemChildren: it tests the children of each child. If several
// items are of the rainbow type the last one sets rainbowPosZ, and if none is, the old value
// stays.
void LevelManager::ScanRainbowObject(engine::GameObject* object) {
    for (engine::Transform* child : object->transform()->children()) {
        for (engine::Transform* part : child->children()) {
            const roadItem* item = part->gameObject()->GetComponentInChildren<zandrove::roadItem>(true);
            if (!item) continue;
            tempList.push_back(part->gameObject());
            part->gameObject()->SetActive(true);
            if (item->type == RoadItemType::rainbow) rainbowPosZ = part->position().z;
        }
    }
}

// Ramp and stand are hidden before the trial appears, since the trial may stand exactly where the
// ramp does.
void LevelManager::UseRainBowItem() {
    if (RainBowIns503) RainBowIns503->SetActive(false);
    if (RainBowIns) RainBowIns->SetActive(false);
    if (RainBowInsTry) {
        RainBowInsTry->SetActive(true);
        ShowRainbowMarker(true);
    }
}

// Reports the ramp, not the trial: after UseRainBowItem has hidden the ramp this is false, even
// with the trial showing.
bool LevelManager::GetRainBowIns() const { return RainBowIns && RainBowIns->activeSelf(); }

// ---------------------------------------------------------------- the guide track

void LevelManager::InitGuideLevel() {
    // Destroyed at once rather than left for later, so a lookup by name can meet only the new box
    // made below.
    if (engine::GameObject* old = world().Find("MapBox")) {
        old->SetActive(false);
        world().DestroyImmediate(old);
    }
    MapBox = world().CreateGameObject("MapBox");
    // Everything placed before went with the old box.
    startResIns = nullptr;
    endResIns = nullptr;
    roadResList.clear();
    baseRoadCollisionIns = nullptr;
    const GameData* data = GameData::Instance();
    if (data && !data->mapConfig.Entities.empty()) {
        // levelIndex is the front part of these paths, so it has to name the wanted scenery before
        // this method runs.
        startRes =
            engine::Resources::Load<engine::Template>(levelIndex + std::string(ResPath::baseRoadStart));
        endRes = engine::Resources::Load<engine::Template>(levelIndex + std::string(ResPath::baseRoadEnd));
        IndexFragments(*data, true);
        fragmentList = {1, 0, 998};
        int rows = 0;
        for (int fragment : fragmentList) rows += fragmentCountIDLength[fragment].count;
        const float fh = fragmentHeight.get();
        totalLength = fh * static_cast<float>(rows);
        if (engine::GameObject* collision = PlaceAt(baseRoadCollision, Vector3::zero()))
            collision->transform()->SetLocalScale(Vector3(1.0f, 1.0f, totalLength.get() / 20.0f));
        // The collision above was scaled by the exact length; the road is then cut to whole pieces
        // of 100. With rows 20 high, 26 rows make 520: the collision is scaled by 26, p is 5 and
        // totalLength becomes 500.
        const int p = static_cast<int>(std::floor(totalLength.get() / 100.0f));
        totalLength = 100.0f * static_cast<float>(p);
        for (int i = 0; i < p; ++i) {
            const Vector3 at(0.0f, -0.15f, 100.0f * static_cast<float>(i));
            // The start wins over the end, so p = 1 gives a start piece alone. With p = 0 no road
            // piece is placed.
            if (i == 0) {
                PlaceAt(startRes, at);
            } else if (i == p - 1) {
                PlaceAt(endRes, at);
            } else {
                const int type = engine::Random::NewSeededGenerator().Next(0, 3);
                PlaceAt(engine::Resources::Load<engine::Template>(
                            levelIndex + std::string(ResPath::baseRoadRandom[static_cast<size_t>(type)])),
                        at);
            }
        }
        // Counts rows across the fragments without a reset, so each fragment begins where the one
        // before it stopped.
        float w = 0.0f;
        for (int fragment : fragmentList) {
            auto first = fragmentCountDic.find(fragment);
            const int count = fragmentCountIDLength[fragment].count;
            // `w` is stepped in the loop header, so a `continue` for a missing or empty row still
            // leaves its gap on the track. A fragment without a first row is skipped and takes no
            // space.
            for (int i = 0; first != fragmentCountDic.end() && i < count; ++i, w += 1.0f) {
                const mapEntity* row = data->GetMapFragment(first->second + i);
                if (!row || row->str.empty()) continue;
                const auto entries = engine::Strings::Split(row->str, ',');
                for (size_t lane = 0; lane < entries.size(); ++lane) {
                    int id = 0;
                    // Text that is no number, zero and negative ids all mean an empty lane.
                    if (!engine::TryParseInt(entries[lane], id) || id <= 0) continue;
                    const std::string* path = ResPath::RoadItemPath(id);
                    engine::TemplatePtr source =
                        path ? engine::Resources::Load<engine::Template>(*path) : nullptr;
                    // Lanes are 1.4 apart: lane 0 lies at -3.5 and lane 5 at 3.5. The clamp keeps
                    // further entries on that last lane.
                    const float x = std::clamp(1.4f * static_cast<float>(lane) - 3.5f, -3.5f, 3.5f);
                    if (engine::GameObject* item = PlaceAtHeight(source, x, fh * w + 12.5f))
                        roadItemList.push_back(item);
                }
            }
        }
    }
    // Has to come after the road, because the coins start at a fraction of the shortened
    // totalLength.
    createGuideCoins();
    // The race session places the AI riders for this track (their brains hold roadItemList itself,
    // completed and sorted below).
    if (GameManager* session = GameManager::instance.get().get()) session->ResetAI();
    engine::Resources::UnloadUnusedAssets();
    oldLevelIndex = -1;
}

void LevelManager::createGuideCoins() {
    const GameConfig* config = GameConfig::instance.get().get();
    engine::TemplatePtr coin = engine::Resources::Load<engine::Template>("land_15");
    if (!config || !coin || !MapBox) return;
    // A totalLength of 500 puts the first coin at about 142.9 - 12.5 = 130.4.
    const float start = totalLength.get() / 3.5f - 12.5f;
    for (int i = 0; i < config->coinsInRow; ++i) {
        const float step = config->farForCoins * static_cast<float>(i);
        // Each step places a pair: one coin on the left and one on the right, a row height further
        // along. With farForCoins 3 the left coins lie 0, 3, 6 and so on past `start`.
        for (const Vector3& at : {Vector3(-2.0f, coinsY, start + step),
                                  Vector3(2.0f, coinsY, start + fragmentHeight.get() + step)})
            if (engine::GameObject* placed = PlaceAt(coin, at)) placed->SetName("col");
    }
}

// The name goes in between the two calls because InitGuideLevel builds its road paths from
// levelIndex.
void LevelManager::RepeatTutorial() {
    ResetLevel();
    levelIndex = "Highway 66";
    InitGuideLevel();
}

}  // namespace zandrove
