// Downloaded `map`, `Level` and `basics` tables are outside input: none of their faults may crash a
// build, cut it short or flood the log. Each case plays one damaged table on the real main scene
// and checks the fallback: no error line, at most the one warning, a whole track.

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "tests/game/race/TrackFixture.h"

namespace zandrove {
namespace {

using testing::ChangedTables;
using testing::SetBasics;
using testing::Track;

// Builds a track from deliberately damaged tables and checks that the build still finishes with
// its fallback. Each FaultCase carries the damage, the level to build, the expected warning with
// its count, and a check of its own; the test body applies the damage, builds, tests what all
// cases share and runs that check last. The log is cleared between setting up the track and
// building it, so only lines from the build count. The function here counts the warnings that
// contain a given text and passes over lines of other levels.
int Warnings(Track& t, std::string_view fragment) {
    int n = 0;
    for (const engine::LogLine& line : t.tw.log().Lines())
        if (line.level == engine::LogLevel::Warning && line.text.find(fragment) != std::string::npos) ++n;
    return n;
}

// Makes one layout row. The string holds the row's lanes as cells separated by commas, and fields
// not set here keep their defaults.
mapEntity Row(int id, int fragment, std::string str, int type = 0) {
    mapEntity row;
    row.ID = id;
    row.Fragment = fragment;
    row.str = std::move(str);
    row.FragmentType = type;
    return row;
}

struct FaultCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must differ from case to case.
    const char* name;
    // Changes the tables before the track is set up on them, so the main scene already starts with
    // the damage in place.
    std::function<void(ConfigTables&)> damage;
    int level;
    const char* warning;  // the one warning the build gives (empty: none expected)
    // An exact number, not an upper limit: a fault reported again for every row or piece would
    // fail the case as surely as one not reported.
    int warnings;
    // Runs after the shared checks, so it can rely on a finished build and only has to look at
    // this fault's own fallback.
    std::function<void(Track&)> check;
};

// Adds nothing of its own; it ties the test body to the FaultCase parameter.
class TrackFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(TrackFaults, ADamagedTableStillBuildsAWholeTrackWithItsFallback) {
    const FaultCase& c = GetParam();
    // The fixed seed 21 makes the random choices of a build the same on every run, which the exact
    // counts in the checks depend on.
    Track t(21, ChangedTables(c.damage));
    t.tw.log().Clear();
    LevelManager& lm = t.Build(c.level);
    EXPECT_TRUE(t.tw.log().Errors().empty()) << ::testing::PrintToString(t.tw.log().Errors());
    EXPECT_TRUE(t.tw.UnexpectedErrors().empty());
    // A case that names no warning text skips the count and is held to the error checks above.
    if (*c.warning) {
        EXPECT_EQ(Warnings(t, c.warning), c.warnings);
    }
    // The build ran to its end: the list is sorted and the pieces stand.
    if (LevelManager::totalLength.get() > 0.0f) {
        // A length of 0 is a valid result, the one TooFewFragmentsForARandomLayout expects, and no
        // end piece is asked for then. Otherwise the end piece starts the last 100 of the track:
        // at 600 for a length of 700.
        ASSERT_TRUE(lm.endResIns);
        EXPECT_EQ(lm.endResIns->transform()->localPosition().z, LevelManager::totalLength.get() - 100.0f);
    }
    // Starts at 1 so that each item has one before it; empty and single lists pass. Equal z is
    // allowed, since several lanes of a row can hold an item.
    for (size_t i = 1; i < lm.roadItemList.size(); ++i)
        EXPECT_LE(lm.roadItemList[i - 1]->transform()->position().z,
                  lm.roadItemList[i]->transform()->position().z);
    EXPECT_EQ(t.missing(), 0);
    c.check(t);
}

// The packaged level 3 track, with two rows of its hand-made layout damaged.
void DamagedLanes(ConfigTables& tables) {
    auto& rows = tables.Get<map>().Entities;
    // The new IDs carry on from the number of rows already in the table.
    const int first = static_cast<int>(rows.size()) + 1;
    // The fragment is 10000 plus the level: 10003 goes with level 3 here, as 10023 goes with level
    // 23 further down. The 15 beside the unreadable cell must still be laid, and so must the 102
    // in the next row.
    rows.push_back(Row(first, 10003, "0,,15,0,0,0"));
    rows.push_back(Row(first + 1, 10003, "a,102,0,x,0,0"));
    // i % 4 is 0 for 4, 8 and so on up to 36, so nine of these 38 rows carry a 103 and the other
    // 29 carry none.
    for (int i = 2; i < 40; ++i) rows.push_back(Row(first + i, 10003, i % 4 ? "" : "0,0,0,103,0,0"));
}

INSTANTIATE_TEST_SUITE_P(
    Tables, TrackFaults,
    ::testing::Values(FaultCase{"LaneThatIsNotANumber", DamagedLanes, 3, "is not a number", 2,
                                [](Track& t) {
                                    // The lanes that read stand; coins, key, chest and the sort still ran.
                                    int coinsOnRows = 0, boards = 0;
                                    for (const auto& item : t.lm().roadItemList) {
                                        // The bracket closes the number in the name: land_15(
                                        // cannot match a land_150(. The comparison gives 0 or 1,
                                        // so adding it counts the matches.
                                        coinsOnRows += item->GetName().starts_with("land_15(");
                                        boards += item->GetName().starts_with("land_102(");
                                    }
                                    EXPECT_EQ(coinsOnRows, 1);
                                    EXPECT_EQ(boards, 1);
                                    EXPECT_FALSE(t.lm().coinList.empty());
                                }},
                      FaultCase{
                          "MoreCrossingsThanPlaces",
                          [](ConfigTables& tables) { SetBasics(tables, "每关机关最多", 20); }, 31, "", 0,
                          [](Track& t) {
                              int crossings = 0;
                              // The table asks for up to 20, but only 12 may stand: crossings that
                              // find no place are dropped and the build goes on.
                              for (const auto& placed : t.lm().roadItemList500)
                                  crossings += placed->gameObject()->GetName().starts_with("TrainAndRoad");
                              EXPECT_EQ(crossings, 12);
                          }},
                      FaultCase{"SkyRoadLongerThanItsPieces",
                                [](ConfigTables& tables) {
                                    SetBasics(tables, "彩虹奖励长度", 800);
                                    SetBasics(tables, "成功上去彩虹关免费次数", 5);
                                },
                                18, "does not fit", 1,
                                [](Track& t) {
                                    ASSERT_TRUE(t.lm().RainBowIns);  // the level that must have a ramp
                                    // The configured 800 is longer than the pieces can make up, so
                                    // the road is expected to end with five groups of coins, and
                                    // the misfit is reported once.
                                    EXPECT_EQ(t.lm().rainbomColins.size(), 5u);
                                }},
                      FaultCase{"SkyRoadOfOnePiece",
                                [](ConfigTables& tables) {
                                    // This case names the warning text with a count of 0, so it
                                    // proves that a road this short is built without the complaint
                                    // that the longer one gives.
                                    SetBasics(tables, "彩虹奖励长度", 150);
                                    SetBasics(tables, "成功上去彩虹关免费次数", 5);
                                },
                                18, "does not fit", 0,
                                [](Track& t) {
                                    engine::GameObject* road = t.tw->Find("Rainbom");
                                    ASSERT_NE(road, nullptr);
                                    // Child 1, right behind the start piece, is already the
                                    // collisions object, so no second road piece stands between
                                    // them.
                                    EXPECT_EQ(road->transform()->GetChild(0)->gameObject()->GetName(),
                                              "Normal_RainBowroad_Start(Clone)");
                                    EXPECT_EQ(road->transform()->GetChild(1)->gameObject()->GetName(),
                                              "Road_collisions(Clone)");
                                    EXPECT_EQ(t.lm().rainbomColins.size(), 1u);
                                }},
                      FaultCase{"TooFewFragmentsForARandomLayout",
                                [](ConfigTables& tables) {
                                    auto& rows = tables.Get<map>().Entities;
                                    // Replaces the whole table instead of adding to it. Only three
                                    // rows remain, of fragments 0, 1 and 3, too few to draw a
                                    // random layout from.
                                    rows = {Row(1, 0, "0,0,15,0,0,0"), Row(2, 1, "0,0,102,0,0,0"),
                                            Row(3, 3, "0,0,103,0,0,0", 10)};
                                },
                                5, "no random layout", 1,
                                [](Track& t) {
                                    // Nothing to lay out: an empty track, finished where the first row would
                                    // be.
                                    EXPECT_EQ(LevelManager::totalLength.get(), 0.0f);
                                    EXPECT_TRUE(t.lm().fragmentList.empty());
                                    EXPECT_TRUE(t.lm().roadItemList.empty());
                                }},
                      FaultCase{"NoLevelRowsOfMapOne",
                                [](ConfigTables& tables) {
                                    // Level 13 belongs to another map, so its own row survives and
                                    // the track can be built; only what is worked out from the
                                    // rows of map 1 loses its basis.
                                    std::erase_if(tables.Get<Level>().Entities,
                                                  [](const LevelEntity& row) { return row.mapID == 1; });
                                },
                                13, "", 0,
                                [](Track& t) {
                                    EXPECT_EQ(t.lm().levelcount, 0);
                                    // With a levelcount of 0 the chance has to come out as the
                                    // configured figure itself, unchanged by any count of levels.
                                    EXPECT_FLOAT_EQ(t.lm().RainbowRandomness(), t.config().彩虹跳台出现几率);
                                }},
                      FaultCase{"NoHazardCandidates",
                                [](ConfigTables& tables) {
                                    auto& rows = tables.Get<map>().Entities;
                                    const int first = static_cast<int>(rows.size()) + 1;
                                    // Thirty equal rows with a single 15 each leave no piece a
                                    // hazard could take the place of, while the setting below asks
                                    // for up to 4.
                                    for (int i = 0; i < 30; ++i)
                                        rows.push_back(Row(first + i, 10023, "0,0,15,0,0,0"));
                                    SetBasics(tables, "每关机关最多", 4);
                                },
                                23, "", 0,
                                [](Track& t) {
                                    // The list may hold other things or be empty; the case only
                                    // demands that no placed object has ShitPart in its name.
                                    for (const auto& placed : t.lm().roadItemList500)
                                        EXPECT_EQ(placed->gameObject()->GetName().find("ShitPart"),
                                                  std::string::npos);
                                }},
                      FaultCase{"StoredLevelPastTheTable",
                                [](ConfigTables& tables) { tables.Get<Level>().Entities.resize(30); }, 40,
                                "no Level row for level 40", 1,
                                [](Track& t) {
                                    // The table is cut to its first 30 rows while level 40 is
                                    // asked for, so no row is found. The build must still settle
                                    // on a levelIndex and lay items, and say so in one warning.
                                    EXPECT_EQ(t.lm().levelIndex, "FarmGrass");
                                    EXPECT_TRUE(t.lm().jumpRoadList.empty());  // no stuck section: s = 0
                                    EXPECT_FALSE(t.lm().roadItemList.empty());
                                }}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

}  // namespace
}  // namespace zandrove
