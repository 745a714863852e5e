/*
 * Keeps one track builder alive across scenes, finds the level row a build works from and clears
 * the old track. Start makes the pools first, then takes one of two ways: the guide track at level
 * 1, or ResetLevel followed by Init. CurrentLevelRow supplies the row, falling back to the table's
 * last one; PlanLevel turns it into the build's inputs, and ResetLevel takes the map folder from
 * it.
 */
#include "game/race/LevelManager.h"

#include <cmath>

#include "engine/core/Singleton.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/text/NumberParse.h"
#include "game/core/GameData.h"
#include "game/race/ArtEnvironmentController.h"
#include "game/race/GameManager.h"
#include "game/race/ResPath.h"

namespace zandrove {

namespace {

void Deactivate(const engine::Ref<engine::GameObject>& object) {
    if (object) object->SetActive(false);
}

void DeactivateAll(const std::vector<engine::Ref<engine::GameObject>>& objects) {
    for (const auto& object : objects) Deactivate(object);
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void LevelManager::Awake() {
    // A later copy leaves here, so it neither marks itself to survive scene loads nor sets up the
    // paths again.
    if (!engine::KeepFirstInstance(instance, this)) return;
    world().DontDestroyOnLoad(gameObject());
    ResPath::init();
    if (const GameData* data = GameData::Instance())
        for (const LevelEntity& row : data->LevelDataBase.Entities)
            if (row.mapID == 1) ++levelcount;
}

void LevelManager::Start() {
    PoolInit();
    GameData* data = GameData::Instance();
    if (data && data->isNoviceGuide == 1) {
        levelIndex = "Highway 66";
        data->CurrentLevel = 1;
        InitGuideLevel();
    } else {
        ResetLevel();
        Init(false);
    }
    if (ArtEnvironmentController* look = ArtEnvironmentController::instance.get().get()) look->setColor();
}

// ---------------------------------------------------------------- level row

const LevelEntity* LevelManager::CurrentLevelRow(bool warn) const {
    const GameData* data = GameData::Instance();
    if (!data) return nullptr;
    if (const LevelEntity* row = data->GetCurrentLevelData()) return row;
    // A stored level past a shorter downloaded table: the track of the last map the table has.
    const auto& rows = data->LevelDataBase.Entities;
    // PlanLevel asks for the warning and ResetLevel does not, so a reset followed by a plan
    // reports the missing row once.
    if (warn)
        engine::Debug::LogWarning("LevelManager: no Level row for level " +
                                  std::to_string(data->CurrentLevel) +
                                  ", building a plain track of the last map");
    return rows.empty() ? nullptr : &rows.back();
}

LevelManager::LevelPlan LevelManager::PlanLevel() const {
    LevelPlan plan;
    const GameData* data = GameData::Instance();
    const int level = data ? data->CurrentLevel : 0;
    // Level 12 gives key 10012; an exact reward row replaces it with its rewardID below.
    plan.layoutKey = level + 10000;
    const bool exact = data && data->GetCurrentLevelData();
    const LevelEntity* row = CurrentLevelRow(true);
    if (!row) {
        // With no row at all, the plan repeats the map of the last build.
        plan.mapID = oldLevelIndex;
        plan.mapName = levelIndex;
        return plan;
    }
    plan.mapID = row->mapID;
    plan.mapName = row->mapName;
    // A fallback row lends only its map. Its type belongs to another level, so the plan keeps no
    // reward, no stuck section and the key made from the player's own level.
    if (!exact) return plan;
    plan.reward = row->type == EnumLevelType::reward;
    if (plan.reward) plan.layoutKey = row->rewardID;
    if (row->type == EnumLevelType::stuckPoint) plan.stuck = row->StuckPointLength;
    return plan;
}

// Looks for the exact row without the fallback, so a level past the table is not a reward level,
// in agreement with PlanLevel.
bool LevelManager::isRewardLevel() const {
    const GameData* data = GameData::Instance();
    const LevelEntity* row = data ? data->GetCurrentLevelData() : nullptr;
    return row && row->type == EnumLevelType::reward;
}

// Rounded down to whole units: the starting values 500 and 25 give 525.
int LevelManager::getStageTotalLength() {
    return static_cast<int>(std::floor(totalLength.get() + fragmentHeight.get()));
}

bool LevelManager::checkIsLeftOrRightClean(engine::Transform* o, int i) const {
    if (!o) return true;
    const float z = o->position().z;
    // The list is sorted by z after a build, so items at the same z are adjacent and two
    // neighbours are enough to check. Ends of the list and empty slots are skipped.
    for (int n : {i - 1, i + 1}) {
        if (n < 0 || n >= static_cast<int>(roadItemList.size()) || !roadItemList[n]) continue;
        if (roadItemList[n]->transform()->position().z == z) return false;
    }
    return true;
}

int LevelManager::RoadItemNumber(std::string_view name) {
    const size_t start = name.find('_');
    if (start == std::string_view::npos) return -1;
    // The number ends at the next '_' or '(', or at the end of the name. In "land_105(Clone)"
    // start is 4 and end is 8, so three characters from index 5 are parsed: "105".
    const size_t end = name.find_first_of("_(", start + 1);
    int number = 0;
    if (!engine::TryParseInt(name.substr(start + 1, end == std::string_view::npos ? end : end - start - 1),
                             number))
        return -1;
    return number;
}

// ---------------------------------------------------------------- reset

void LevelManager::ResetLevel() {
    // Pooled objects are only deactivated: the pools take them back when they are spawned again.
    DeactivateAll(roadItemList);
    roadItemList.clear();
    for (const auto& placed : roadItemList500)
        if (placed) world().Destroy(placed->gameObject());
    roadItemList500.clear();
    DeactivateAll(rewardGoldItemList);
    Deactivate(chestResIns);
    Deactivate(keyResIns);
    // Pointers to the members, so that the loop empties the members themselves and not copies of
    // them.
    for (engine::Ref<engine::GameObject>* rainbow : {&RainBowIns, &RainBowInsTry, &RainBowIns503}) {
        if (*rainbow) world().Destroy(rainbow->get());
        *rainbow = nullptr;
    }
    // The lists are how these objects are reached, so they are switched off before the lists are
    // emptied; the other way round they would stay in the scene.
    DeactivateAll(coinList);
    DeactivateAll(jumpRoadList);
    coinList.clear();
    rewardGoldItemList.clear();
    fragmentCountDic.clear();
    fragmentCountIDLength.clear();
    fragmentCountDic1.clear();
    fragmentCountIDLength1.clear();
    fragmentList.clear();
    jumpRoadList.clear();
    indexList.clear();
    lastz.clear();
    tempList.clear();
    addTotal = 0.0f;
    if (GameManager* session = GameManager::instance.get().get(); session && session->CompeRecord)
        session->CompeRecord->isRainbowLevel = false;
    // Without any row the previous map folder stays in place.
    if (const LevelEntity* row = CurrentLevelRow(false)) levelIndex = row->mapName;
    if (ArtEnvironmentController* look = ArtEnvironmentController::instance.get().get()) look->setColor();
}

}  // namespace zandrove
