// The layout of a track: its length, its fragments, its road pieces, its rows of road items and
// the stuck-point section.

#include <algorithm>
#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/render/TextMesh.h"
#include "engine/text/NumberParse.h"
#include "engine/text/Strings.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/race/GameManager.h"
#include "game/race/LevelManager.h"
#include "game/race/PlayerController.h"
#include "game/race/ResPath.h"
#include "game/screens/hub/UIManager.h"

namespace zandrove {

namespace {

using engine::Vector3;

// Fragments numbered from 10000 up are the fixed, reward and rainbow layouts.
constexpr int kFixedLayouts = 10000;
constexpr int kRainbowRamps = 16000;
constexpr int kTrialRainbows = 17000;

// Maps a lane index to its x, 1.4 apart: lane 0 gives -3.5, lane 2 gives -0.7 and lane 5 gives
// 3.5. The clamp puts any entry past the sixth on the rightmost lane instead of off the road.
float LaneX(int lane) { return std::clamp(1.4f * static_cast<float>(lane) - 3.5f, -3.5f, 3.5f); }

}  // namespace

// The HUD's marker of the ramp on the race's progress bar, when the HUD has one.
void LevelManager::ShowRainbowMarker(bool show) {
    UIManager* ui = UIManager::m_Instance.get().get();
    if (ui && ui->RainbowPos) ui->RainbowPos->SetActive(show);
}

// The steps run in a fixed order because each reads what the one before it left: the plan and
// target length choose the fragments, the fragments settle the real length, the length places the
// end piece, and the rows fill roadItemList, from which the coins, pickups and hazards then pick
// their spots. Without map rows the whole middle part is skipped, but PlaceItems and FinishBuild
// still run.
void LevelManager::Init(bool /*isTry*/) {
    GameData* data = GameData::Instance();
    const GameConfig* config = GameConfig::instance.get().get();
    if (!data || !config) {
        engine::Debug::LogWarning("LevelManager: no player state or tuning record, no track built");
        return;
    }
    // 1-3: the speed row, the HUD's rainbow marker, the level row.
    const LevelUpEntity* speed = data->GetLevelUpById(data->CurrentSpeedLevel);
    const float speedEffect = speed ? speed->speedEffect : 1.0f;
    // An effect of 0.83 or less leaves fragmentHeight at the value it already had; an effect of
    // 1.0 makes each row 30 long.
    if (speed && speedEffect > 0.83f) fragmentHeight = speedEffect * 30.0f;
    ShowRainbowMarker(false);
    const LevelPlan plan = PlanLevel();

    // 4-6: the base length, the map box and the map's road pieces.
    totalLength = speed ? static_cast<float>(engine::Mathf::RoundToInt(
                              speedEffect * static_cast<float>(config->地图长度帧数配置) *
                              static_cast<float>(config->地图长度秒数配置)))
                        : 1500.0f;
    EnsureMapBox();
    // PlacePieces decides by the size of this list whether to create or move pieces, so entries
    // whose object is gone have to be dropped first.
    std::erase_if(roadResList, [](const auto& piece) { return !piece; });
    // Templates are reloaded on the first build or when the map changes. On the same map the
    // start, middle and end pieces are kept and PlacePieces only moves them.
    if (!startRes || oldLevelIndex != plan.mapID) LoadMapRoads(plan);

    if (!data->mapConfig.Entities.empty()) {
        // 7.1-7.4: the fragment index and the sequence.
        IndexFragments(*data, false);
        const PlayerController* player = PlayerController::instance.get().get();
        addTotal = player ? player->LaunchingDistance : PlayerController::kLaunchingDistance;
        fragmentList.clear();
        int d = 0;
        const bool fixedLayout = fragmentCountDic1.contains(plan.layoutKey);
        if (fixedLayout) {
            fragmentList.push_back(plan.layoutKey);
            d = fragmentCountIDLength1[plan.layoutKey];
        } else {
            // RandomLayout reads totalLength as the target to fill, so it has to run before the
            // settled length overwrites it.
            d = RandomLayout();
        }
        // 7.5-7.9: the settled length, the collision, whole pieces.
        totalLength = fragmentHeight.get() * static_cast<float>(d);
        // Reserves the stuck-point stretch plus one 100-long piece; PlaceStuckSection subtracts
        // the same amount to find where the jump goes.
        if (plan.stuck > 0) totalLength = totalLength.get() + static_cast<float>(plan.stuck + 100);
        if (!baseRoadCollisionIns && baseRoadCollision) {
            baseRoadCollisionIns = PlaceAt(baseRoadCollision, Vector3::zero());
            if (baseRoadCollisionIns)
                baseRoadCollisionIns->transform()->SetLocalScale(
                    Vector3(1.0f, 1.0f, totalLength.get() / 20.0f));
        }
        RoundToPieces();
        PlacePieces(static_cast<int>(totalLength.get() / 100.0f));
        // This comes after PlacePieces because a newly created end piece is what sets
        // MedalsPodium.
        if (GameManager* session = GameManager::instance.get().get(); session && session->MedalsPodium)
            session->MedalsPodium->SetActive(false);
        // 7.10-7.12: the rows, then the stuck-point section.
        if (fixedLayout) {
            // PlaceRows looks only in fragmentCountDic and fragmentCountIDLength, so the chosen
            // fixed fragment is copied over from the separate maps that IndexFragments keeps for
            // it.
            fragmentCountDic[plan.layoutKey] = fragmentCountDic1[plan.layoutKey];
            fragmentCountIDLength[plan.layoutKey] = frameData{0, fragmentCountIDLength1[plan.layoutKey]};
        }
        // The rows need the end piece in place already, since PlaceRoadItem compares each unpooled
        // item with its position.
        PlaceRows(fixedLayout);
        // Runs after the rows because it switches off ramps that are already in roadItemList.
        if (plan.stuck > 0) PlaceStuckSection(plan.stuck, speedEffect);
    }
    PlaceItems(MapBox.get());
    FinishBuild(plan.mapID);
}

engine::GameObject* LevelManager::EnsureMapBox() {
    if (!MapBox) MapBox = world().Find("MapBox");
    if (!MapBox) MapBox = world().CreateGameObject("MapBox");
    return MapBox.get();
}

// Needs MapBox to exist, so EnsureMapBox comes first. The loop ends only because DestroyImmediate
// lowers childCount at once; a delayed destroy would keep it running forever.
void LevelManager::LoadMapRoads(const LevelPlan& plan) {
    engine::Transform* box = MapBox->transform();
    while (box->childCount() > 0)
        world().DestroyImmediate(box->GetChild(box->childCount() - 1)->gameObject());
    const std::string& map = plan.mapName;
    startRes = engine::Resources::Load<engine::Template>(map + std::string(ResPath::baseRoadStart));
    endRes = engine::Resources::Load<engine::Template>(map + std::string(ResPath::baseRoadEnd));
    baseRoadList.clear();
    // Each load result is stored in the order of the path table, because PlacePieces picks
    // templates by index.
    for (std::string_view middle : ResPath::baseRoadRandom)
        baseRoadList.push_back(engine::Resources::Load<engine::Template>(map + std::string(middle)));
    roadResList.clear();
}

// Reduces the map table to a first row ID and a row count per fragment. Rows 40, 41 and 42 of
// fragment 7 become start 40, count 3, and PlaceRows later walks IDs 40 to 42, so the rows of a
// fragment must have consecutive IDs with the lowest one first. Neither map is cleared here, so
// counts add up over repeated calls while the first ID stays.
void LevelManager::IndexFragments(const GameData& data, bool allRows) {
    for (const mapEntity& row : data.mapConfig.Entities) {
        // A FirstAppeare of 0 means the row is open from the start. A row with 5 is left out at
        // level 4 and comes in at level 5.
        if (!allRows && row.FirstAppeare != 0 && row.FirstAppeare > data.CurrentLevel) continue;
        // Keeping these layouts in their own maps stops them from adding to
        // fragmentCountDic.size(), which sets the range of the random draws.
        if (!allRows && row.Fragment > kFixedLayouts) {
            fragmentCountDic1.try_emplace(row.Fragment, row.ID);
            fragmentCountIDLength1[row.Fragment] += 1;
            continue;
        }
        const bool first = fragmentCountDic.try_emplace(row.Fragment, row.ID).second;
        frameData& length = fragmentCountIDLength[row.Fragment];
        // The type comes from the fragment's first row; the types of its later rows are ignored.
        if (first) length.type = allRows ? 0 : row.FragmentType;
        length.count += 1;
    }
}

// Builds the sequence as one fragment of type 10, then type 0 until the target is nearly reached,
// then type 1, and one of type 11 to close. It fills fragmentList and returns the total number of
// rows, which Init multiplies by fragmentHeight.
int LevelManager::RandomLayout() {
    int d = 0;
    // Draws take fragment numbers 3 to N - 1; with three fragments or fewer nothing can be drawn
    // (and Next(3, 3) would only give the excluded 3).
    if (fragmentCountDic.size() <= 3) {
        engine::Debug::LogWarning("LevelManager: the map table has no random layout for level " +
                                  std::to_string(GameData::Instance()->CurrentLevel));
        // Zero rows leave a track made of the launching distance and, if planned, the stuck
        // section.
        return d;
    }
    engine::SystemRandom r = engine::Random::NewSeededGenerator();
    auto draw = [&](int type) {
        const int fragment = r.Next(3, static_cast<int>(fragmentCountDic.size()));
        auto it = fragmentCountIDLength.find(fragment);
        // A draw fails on a number missing from the table, a wrong type or a fragment already
        // used. Failures are expected and only cost one try, which is why the loops below allow so
        // many and still end when a type runs out.
        if (!fragmentCountDic.contains(fragment) || it == fragmentCountIDLength.end() ||
            it->second.type != type ||
            std::find(fragmentList.begin(), fragmentList.end(), fragment) != fragmentList.end())
            return false;
        fragmentList.push_back(fragment);
        d += it->second.count;
        return true;
    };
    // Being within 100 of the target is enough. With rows of 30 and a target of 1500, 47 rows
    // (1410) pass and 46 rows (1380) do not.
    auto longEnough = [&] {
        return fragmentHeight.get() * static_cast<float>(d) >= totalLength.get() - 100.0f;
    };
    for (int i = 0; i < 1000; ++i)
        if (draw(10)) break;
    for (int i = 0; i < 999; ++i) {
        draw(0);
        if (longEnough()) break;
        // The inner call runs first, and the row count it returns is handed to the outer one, so d
        // stays in step with whatever the list holds.
        if (fragmentList.size() == 2)
            d = CreateRainBowTable(fragmentList, CreateRainBowTable(fragmentList, d, false), true);
    }
    // Type 1 gets at least one try even when the target is already met, because the draw comes
    // before the length check.
    for (int i = 0; i < 999; ++i) {
        draw(1);
        if (longEnough()) break;
    }
    for (int i = 0; i < 1000; ++i)
        if (draw(11)) break;
    return d;
}

// Rounds twice, before and after adding the launching distance, with a remainder of 15 and then 10
// as the limit for one more piece. With addTotal 50, a length of 1410 drops to 1400, becomes 1450
// and ends at 1500; a length of 1420 rises to 1500, becomes 1550 and ends at 1600. The result is a
// whole number of 100-long pieces, which Init relies on to get the piece count.
void LevelManager::RoundToPieces() {
    float length = totalLength.get();
    int u = static_cast<int>(std::floor(length / 100.0f));
    if (std::fmod(length, 100.0f) >= 15.0f) ++u;
    length = 100.0f * static_cast<float>(u) + addTotal;
    int n = static_cast<int>(std::floor(length / 100.0f));
    if (std::fmod(length, 100.0f) >= 10.0f) ++n;
    totalLength = 100.0f * static_cast<float>(n);
}

// Places the start at 0, the end on the last piece and at most four middle pieces. With n = 16 the
// end sits at 1500 and pieces 5 to 14 get no object here. Instances that already exist are moved,
// not created again.
void LevelManager::PlacePieces(int n) {
    for (int i = 0; i < n; ++i) {
        const Vector3 at(0.0f, -0.15f, 100.0f * static_cast<float>(i));
        if (i == 0) {
            if (!startResIns) startResIns = PlaceAt(startRes, at);
        } else if (i == n - 1) {
            if (!endResIns) {
                endResIns = PlaceAt(endRes, at);
                GameManager* session = GameManager::instance.get().get();
                if (endResIns && session)
                    session->MedalsPodium = engine::FindChildObject(endResIns->transform(), "MedalsPodium");
            } else {
                endResIns->transform()->SetLocalPosition(at);
            }
        } else if (i <= 4) {
            // Pieces 1 to 3 use templates 0 to 2 in order, and piece 4 repeats one of those three
            // at random. Once the list holds four, index i - 1 is valid for each i here.
            if (roadResList.size() < 4) {
                const size_t pick = i == 4
                                        ? static_cast<size_t>(engine::Random::NewSeededGenerator().Next(0, 3))
                                        : static_cast<size_t>(i - 1);
                if (pick < baseRoadList.size())
                    if (engine::GameObject* piece = PlaceAt(baseRoadList[pick], at))
                        roadResList.push_back(piece);
            } else if (roadResList[i - 1]) {
                roadResList[i - 1]->transform()->SetLocalPosition(at);
            }
        }
    }
}

// The float w counts rows over the whole track, not per fragment, so each fragment starts where
// the last one ended. PlaceRainbowFragment returns the advanced count, and the fragment's own rows
// follow from there.
void LevelManager::PlaceRows(bool fixedLayout) {
    float w = 0.0f;
    for (int fragment : fragmentList) {
        auto first = fragmentCountDic.find(fragment);
        if (first == fragmentCountDic.end()) continue;
        const int count = fragmentCountIDLength[fragment].count;
        if (fragment >= kRainbowRamps) w = PlaceRainbowFragment(fragment, count, w);
        const GameData* data = GameData::Instance();
        // The count also moves on for a missing or empty row, which leaves a gap of one
        // fragmentHeight instead of pulling later rows forward. With addTotal 50 and rows of 30,
        // the third row lies at 50 + 12.5 + 60 = 122.5.
        for (int id = first->second; id < first->second + count; ++id, w += 1.0f) {
            const mapEntity* row = data->GetMapFragment(id);
            if (row && !row->str.empty())
                PlaceRow(row->str, id, addTotal + 12.5f + fragmentHeight.get() * w, fixedLayout);
        }
    }
}

// Each comma-separated entry is one lane, from the left: "0,0,103,0,0,0" puts item 103 at x -0.7.
// Zero and negative numbers leave the lane empty.
void LevelManager::PlaceRow(const std::string& str, int rowId, float z, bool fixedLayout) {
    const std::vector<std::string> entries = engine::Strings::Split(str, ',');
    bool warned = false;
    for (size_t lane = 0; lane < entries.size(); ++lane) {
        int id = 0;
        if (!engine::TryParseInt(entries[lane], id)) {
            // A downloaded row with a stray entry leaves that lane empty; the rest of the track stands.
            if (!warned)
                engine::Debug::LogWarning("LevelManager: map row " + std::to_string(rowId) +
                                          " has a lane that is not a number: \"" + str + "\"");
            warned = true;
            continue;
        }
        if (id > 0) PlaceRoadItem(id, LaneX(static_cast<int>(lane)), z, fixedLayout);
    }
}

// Pooled items go into roadItemList, which coins, pickups and hazards use for their anchors. Other
// items are created from a template and kept in roadItemList500 as transforms.
void LevelManager::PlaceRoadItem(int id, float x, float z, bool fixedLayout) {
    if (IsPooled(id)) {
        if (engine::GameObject* item = SpawnPooled(id, Vector3(x, PooledHeight(id), z)))
            roadItemList.push_back(item);
        return;
    }
    // In a random layout an item near the end pushes the end piece (and the finish) one piece on.
    if (!fixedLayout && endResIns && z >= endResIns->transform()->localPosition().z - 30.0f) {
        // With the end at 1500, an item at 1475 moves it to 1600. totalLength grows by the same
        // 100 so that the two stay in step. Pooled items have already returned and never cause
        // this.
        engine::Transform* end = endResIns->transform();
        end->SetLocalPosition(end->localPosition() + Vector3(0.0f, 0.0f, 100.0f));
        totalLength = totalLength.get() + 100.0f;
    }
    const std::string* path = ResPath::RoadItemPath(id);
    engine::TemplatePtr source = path ? engine::Resources::Load<engine::Template>(*path) : nullptr;
    // Item 103 stands in for an unknown ID or a template that does not load, so it has to stay in
    // ResPath's table.
    if (!source) source = engine::Resources::Load<engine::Template>(*ResPath::RoadItemPath(103));
    engine::GameObject* item = PlaceAtHeight(source, x, z);
    if (!item) return;
    CollectItemChildren(item);
    roadItemList500.push_back(item->transform());
}

void LevelManager::PlaceStuckSection(int stuck, float speedEffect) {
    // Undoes the stuck + 100 that the length was given. With a length of 1700 and stuck 230, the
    // jump lies at 1370.
    const float J = totalLength.get() - static_cast<float>(stuck) - 100.0f;
    engine::GameObject* jump = SpawnPooled(300, Vector3(-0.7f, PooledHeight(300), J));
    if (jump) jumpRoadList.push_back(jump);

    std::vector<engine::TemplatePtr> boards;
    for (int i = 1; i <= 3; ++i)
        boards.push_back(
            engine::Resources::Load<engine::Template>(levelIndex + "/ObstacleObjs" + std::to_string(i)));
    auto placeBoard = [&](float z, int speedShown) {
        const engine::TemplatePtr& source = boards[static_cast<size_t>(engine::Random::Range(0, 3))];
        engine::GameObject* board = PlaceAt(source, Vector3(-0.7f, 0.0f, z));
        if (!board) return;
        if (auto* text = board->GetComponentInChildren<engine::TextMesh>(true))
            text->SetText("- " + std::to_string(speedShown) + "KM/H -");
        roadItemList500.push_back(board->transform());
    };
    // One board stands for every 50 of speed, 35 apart, plus one with the exact value. Stuck 230
    // gives boards 50 to 200 and a last one for 230. Stuck 210 drops the 200 board, because the
    // 210 one would stand only 7 behind it.
    const int q = stuck / 50;
    const int m = stuck % 50;
    for (int i = 1; i <= q; ++i) {
        // A final board within 20 of the last round one takes its place.
        if (i == q && m >= 1 && m <= 19) continue;
        placeBoard(J + 120.0f + 35.0f * static_cast<float>(i) - 1.5f, 50 * i);
    }
    if (m >= 1) placeBoard(J + 120.0f + 35.0f * static_cast<float>(stuck) / 50.0f - 1.5f, stuck);

    // The ramps and boost boards just before the gap would throw the rider over it.
    const float jumpZ = jump ? jump->transform()->position().z : J;
    // The reach grows with speedEffect: at 1.0 and a jump at 1370, matching items from 1080 on are
    // hidden. They stay in the list, so its indexes do not shift.
    for (const auto& item : roadItemList) {
        if (!item) continue;
        const std::string& name = item->GetName();
        if ((name.find("100") != std::string::npos || name.find("102") != std::string::npos) &&
            item->transform()->position().z >= jumpZ - 290.0f * speedEffect)
            item->SetActive(false);
    }
    if (endResIns) {
        engine::Transform* end = endResIns->transform();
        end->SetLocalPosition(end->localPosition() + Vector3(0.0f, 0.0f, 100.0f));
    }
    totalLength = totalLength.get() + 100.0f;
}

// Coins, pickups and hazards all choose from roadItemList. The key and the chest each check the
// state of the other, so the order between them matters and is drawn at random. Hazards come after
// both because they avoid the ramps noted in indexList, and TrainAndRoad comes last because it
// works on the crossings placed just before.
void LevelManager::PlaceItems(engine::GameObject* parent) {
    createCoins(parent);
    if (engine::Random::NewSeededGenerator().NextDouble() <= 0.5) {
        createKey();
        createTreasureChest();
    } else {
        createTreasureChest();
        createKey();
    }
    createLevelCharacteristics(parent);
    TrainAndRoad();
}

void LevelManager::FinishBuild(int mapID) {
    // The race session places the AI riders for this track (their brains hold roadItemList itself,
    // completed and sorted below).
    if (GameManager* session = GameManager::instance.get().get()) session->ResetAI();
    engine::Resources::UnloadUnusedAssets();
    // The next Init compares its mapID with this value to decide whether the road templates can be
    // kept.
    oldLevelIndex = mapID;
    for (const auto& item : tempList) roadItemList.push_back(item);
    // The list was grouped by source until here, so it needs sorting by z. Empty entries count as
    // z 0, and the stable sort keeps items of one row in their order.
    std::stable_sort(roadItemList.begin(), roadItemList.end(), [](const auto& a, const auto& b) {
        const float za = a ? a->transform()->position().z : 0.0f;
        const float zb = b ? b->transform()->position().z : 0.0f;
        return za < zb;
    });
}

}  // namespace zandrove
