#pragma once
// The track builder. Before every race it lays out the current level's track along +z from z = 0:
// the road pieces of the level's map, a fixed or random sequence of `map` fragments placed row by
// row across six lanes (x from -3.5 to 3.5), the stuck-point section of a stuck-point level, then
// the coins, the key and chest and the map's hazards. It owns everything it places (under the
// scene object "MapBox", or in the track pools) and the lists through which the riders and the HUD
// see the track; `roadItemList` ends every build sorted by z.
//
// A build runs whole within one call and throws nothing: missing rows, templates or tables leave
// the track shorter or thinner, and downloaded tables that do not make sense give one warning and
// the nearest sound track. The builder lives for the whole run (kept across scene loads; a second
// copy destroys its own object). Its statics persist from build to build: `fragmentHeight` only
// ever grows with the speed level, and `totalLength` is the last track's length.
//
// Split by concern: LevelManager.cpp (lifecycle, reset, lookups), LevelManagerBuild.cpp (the
// layout), LevelManagerItems.cpp (coins, key, chest, hazards, crossings), LevelManagerRainbow.cpp
// (the sky road and the guide track), LevelManagerPools.cpp (pools and loading by path).

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/SpawnPool.h"
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/WorldStatic.h"
#include "engine/math/Vector3.h"
#include "game/race/RoadItemType.h"

namespace zandrove {

class GameConfig;
class GameData;
struct LevelEntity;

// The first-row type and the row count of a fragment.
struct frameData {
    int type = 0;
    int count = 0;
};

class LevelManager : public engine::Behaviour {
  public:
    static inline engine::WorldStatic<engine::Ref<LevelManager>> instance;
    static inline engine::WorldStatic<float> fragmentHeight{25.0f};
    static inline engine::WorldStatic<float> unitLength{100.0f};
    static inline engine::WorldStatic<float> totalLength{500.0f};

    // ---------------------------------------------------------------- fragment index
    std::map<int, int> fragmentCountDic;  // fragment -> first row ID
    std::map<int, frameData> fragmentCountIDLength;
    std::map<int, int> fragmentCountDic1;       // fragments above 10000 -> first row ID
    std::map<int, int> fragmentCountIDLength1;  // fragments above 10000 -> row count
    // The fragments of the current track, in placement order.
    std::vector<int> fragmentList;

    // ---------------------------------------------------------------- road pieces
    engine::Ref<engine::GameObject> MapBox;
    engine::TemplatePtr startRes;
    engine::TemplatePtr endRes;
    std::vector<engine::TemplatePtr> baseRoadList;
    engine::Ref<engine::GameObject> startResIns;
    engine::Ref<engine::GameObject> endResIns;
    // The four middle pieces in z order; the player moves the first one ahead once passed.
    std::vector<engine::Ref<engine::GameObject>> roadResList;
    engine::TemplatePtr baseRoadCollision;
    engine::Ref<engine::GameObject> baseRoadCollisionIns;

    // The current map's folder (the level row's `mapName`) and the `mapID` of the last build (-1
    // after the guide track).
    std::string levelIndex;
    int oldLevelIndex = 0;

    // ---------------------------------------------------------------- placed items
    std::vector<engine::Ref<engine::GameObject>> roadItemList;
    // Loaded by path (destroyed on reset): road items, boards, hazards, crossings.
    std::vector<engine::Ref<engine::Transform>> roadItemList500;
    std::vector<engine::Ref<engine::GameObject>> tempList;
    std::vector<engine::Ref<engine::GameObject>> coinList;
    std::vector<engine::Ref<engine::GameObject>> jumpRoadList;
    std::vector<engine::Ref<engine::GameObject>> rewardGoldItemList;
    engine::Ref<engine::GameObject> keyResIns;
    engine::Ref<engine::GameObject> chestResIns;
    std::vector<engine::Ref<engine::GameObject>> indexList;
    std::vector<float> lastz;

    // ---------------------------------------------------------------- rainbow
    engine::Ref<engine::GameObject> RainBowIns;
    engine::Ref<engine::GameObject> RainBowInsTry;
    engine::Ref<engine::GameObject> RainBowIns503;
    std::vector<engine::Ref<engine::GameObject>> rainbomColins;
    float rainbowPosZ = 450.0f;
    int skyLengthWarned = -1;  // the sky road length last warned about

    // ---------------------------------------------------------------- pools
    std::map<int, engine::Ref<engine::SpawnPool>> roadSpawPoolDic;
    std::map<int, engine::Template> roadItemTemplates;
    std::map<int, float> roadItemHeights;  // each pooled template's own y

    float addTotal = 0.0f;
    float coinsY = 0.75f;
    // The `Level` rows of map 1, counted on creation.
    int levelcount = 0;
    // Set by the revive page's training button; the screens read and clear it.
    bool isRepeatGuide = false;

    // ---------------------------------------------------------------- lifecycle
    void Awake() override;
    void Start() override;

    // ---------------------------------------------------------------- building
    // Builds the current level's track (`isTry` has no effect).
    void Init(bool isTry);
    // Clears the placed items and the fragment index, takes the current map and applies its look.
    void ResetLevel();
    // The z past which the race is finished.
    static int getStageTotalLength();
    bool isRewardLevel() const;
    std::vector<engine::Ref<engine::GameObject>>& getRoadItemList() { return roadItemList; }
    // False when a neighbour of item i in the road item list stands at o's z.
    bool checkIsLeftOrRightClean(engine::Transform* o, int i) const;

    // ---------------------------------------------------------------- items
    void createCoins(engine::GameObject* parent);
    int getCoinsTimes() const;
    void createKey();
    void createTreasureChest();
    void createLevelCharacteristics(engine::GameObject* parent);
    void TrainAndRoad();

    // ---------------------------------------------------------------- rainbow and guide track
    int CreateRainBowTable(std::vector<int>& sequence, int d, bool isTry);
    float RainbowRandomness() const;
    void CreateRainBowMap(float posZ);
    void UseRainBowItem();
    bool GetRainBowIns() const;
    void InitGuideLevel();
    void createGuideCoins();
    void RepeatTutorial();

    // ---------------------------------------------------------------- pools
    void PoolInit();

    // The road item number in a placed object's name (105 for "land_105(Clone)"), or -1.
    static int RoadItemNumber(std::string_view name);

  private:
    // What one build needs of the level row, with the fallback for a level past the table.
    struct LevelPlan {
        int mapID = 0;
        std::string mapName;
        bool reward = false;
        int layoutKey = 0;
        int stuck = 0;
    };
    LevelPlan PlanLevel() const;
    const LevelEntity* CurrentLevelRow(bool warn) const;

    // Build steps.
    engine::GameObject* EnsureMapBox();
    void LoadMapRoads(const LevelPlan& plan);
    void IndexFragments(const GameData& data, bool allRows);
    int RandomLayout();
    void RoundToPieces();
    void PlacePieces(int n);
    void PlaceRows(bool fixedLayout);
    void PlaceRow(const std::string& str, int rowId, float z, bool fixedLayout);
    void PlaceRoadItem(int id, float x, float z, bool fixedLayout);
    float PlaceRainbowFragment(int fragment, int count, float w);
    void ScanRainbowObject(engine::GameObject* object);
    void PlaceStuckSection(int stuck, float speedEffect);
    void PlaceItems(engine::GameObject* parent);
    void FinishBuild(int mapID);

    // Items.
    bool IsCandidate(const engine::GameObject* object, int from, int to) const;
    engine::GameObject* PlacePickup(int id, float chance, int from, int to, const engine::Vector3& hidden,
                                    float zOffset, engine::Ref<engine::GameObject>& placed);
    void PlaceHazards(engine::GameObject* parent, const std::string& hazard);
    void PlaceCrossings(engine::GameObject* parent);

    // Rainbow.
    int RegisterRainbowFragment(int fragment);
    void PlaceSkyRoadPieces(engine::GameObject* road, int k);
    void PlaceSkyRewardPieces(engine::GameObject* road, int k);

    static void ShowRainbowMarker(bool show);

    // Pools and loading.
    bool IsPooled(int id) const;
    engine::GameObject* SpawnPooled(int id, const engine::Vector3& position);
    // The height a pooled template gives its copies.
    float PooledHeight(int id) const;
    // A copy under the map box at (x, the template's own y, z).
    engine::GameObject* PlaceAtHeight(const engine::TemplatePtr& source, float x, float z);
    engine::GameObject* PlaceAt(const engine::TemplatePtr& source, const engine::Vector3& local);
    // Activates the direct children carrying a roadItem (on themselves or below) into tempList.
    void CollectItemChildren(engine::GameObject* object);
};

}  // namespace zandrove
