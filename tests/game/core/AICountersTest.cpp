/*
 * Checks how race results and worn equipment change the player's data, with two fixtures built on
 * the same inventory setup. The first feeds made-up race records to AIConfigChange one after
 * another, then compares two flags and three counters. The second writes the ids of the worn
 * items, has the bonuses recomputed and compares the whole table of multipliers, where 1.0 stands
 * for no bonus. The recompute also maintains UsedSuitID and NewSuitTimes, so a test whose result
 * depends on them sets them first.
 */
#include <gtest/gtest.h>

#include "InventoryTestSupport.h"
#include "game/core/GameData.h"
#include "game/core/ItemManager.h"
#include "game/types/CompetitionRecord.h"

namespace zandrove {
namespace {

using testing::InventoryTest;

// ---------------------------------------------------------------- adaptive AI counters

struct Race {
    // 1 is a win; 2 and 3 are top-three finishes that still count as races without a win.
    int rank;
    bool completed = true;
};

// Filled by position, both in Now() and in the expected values of the cases, so the order of the
// fields must stay the same in all three places.
struct Counters {
    bool elude;
    bool closeTransfer;
    int notTop;
    int notTopThree;
    int topThree;
};

class AICountersTest : public InventoryTest {
  protected:
    // The records go in one at a time because each result is judged against the flags and counters
    // left by the one before.
    void Run(const std::vector<Race>& races) {
        for (const Race& race : races) {
            CompetitionRecord record;
            record.playerRank = race.rank;
            record.isCompleted = race.completed;
            data->AIConfigChange(record);
        }
    }
    Counters Now() const {
        return {data->EludeAllItem, data->CloseAITransfer, data->AccuNotGetTopTimes,
                data->AccuNotGetTopThreeTimes, data->AccuGetTopThreeTimes};
    }
};

// The two top-three counters run in turn: top-three finishes count only while the dodge is on,
// misses only while it is off. So the three fourth places of the first case leave notTopThree at
// 0, and the second place in the third case leaves topThree at 0.
TEST_F(AICountersTest, ResultSequencesSwitchTheEasingFlags) {
    struct Case {
        const char* what;
        bool eludeAtStart;
        std::vector<Race> races;
        Counters expected;
    };
    const Case cases[] = {
        {"a new player finishes fourth three times: the dodge is on already",
         true,
         {{4}, {4}, {4}},
         {true, true, 3, 0, 0}},
        {"then three top-three finishes turn the dodge off",
         true,
         {{4}, {4}, {4}, {2}, {3}, {2}},
         {false, true, 6, 0, 3}},
        {"with the dodge off, three misses turn it on; a top three between does not reset them",
         false,
         {{5}, {2}, {6}, {9}},
         {true, true, 4, 3, 0}},
        {"three races without a win stop the catch-up; a win clears it",
         true,
         {{2}, {3}, {2}, {1}},
         {false, false, 0, 0, 3}},
        {"races settled without their results change nothing",
         false,
         {{9, false}, {9, false}, {9, false}, {1, false}},
         {false, false, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from all five values set afresh, which is why the second case has to
        // repeat the three fourth places of the first.
        data->EludeAllItem = c.eludeAtStart;
        data->CloseAITransfer = false;
        data->AccuNotGetTopTimes = data->AccuNotGetTopThreeTimes = data->AccuGetTopThreeTimes = 0;
        Run(c.races);
        const Counters now = Now();
        EXPECT_EQ(now.elude, c.expected.elude);
        EXPECT_EQ(now.closeTransfer, c.expected.closeTransfer);
        EXPECT_EQ(now.notTop, c.expected.notTop);
        EXPECT_EQ(now.notTopThree, c.expected.notTopThree);
        EXPECT_EQ(now.topThree, c.expected.topThree);
    }
}

// Lowers one threshold to 1 and raises the other to 5, so that each flag visibly follows its own
// setting. Four second places leave the count of races without a win at 4, one short; the fifth
// reaches 5 and sets CloseAITransfer.
TEST_F(AICountersTest, TheThresholdsAreTheTuningValues) {
    config->前三保护次数 = 1;
    config->第一保护触发判定次数 = 5;
    Run({{2}, {2}, {2}, {2}});
    EXPECT_FALSE(data->EludeAllItem);  // one top-three finish was enough
    EXPECT_FALSE(data->CloseAITransfer);
    Run({{2}});
    EXPECT_TRUE(data->CloseAITransfer);
}

// Rank 1 in a completed race would normally clear the count of races without a win; on a reward
// level it raises it from 0 to 1 instead.
TEST_F(AICountersTest, ARewardLevelIsNeverATopFinish) {
    CompetitionRecord record;
    record.playerRank = 1;
    record.isCompleted = true;
    record.levelType = LevelType::reward;
    data->AIConfigChange(record);
    EXPECT_EQ(data->AccuNotGetTopTimes, 1);
}

// ---------------------------------------------------------------- worn bonuses

class SuitBonusTest : public InventoryTest {
  protected:
    SuitBonusTest() {
        AddItem(1, "bike");
        AddItem(90, "bike");  // stage 1 of bike 1
        AddItem(11, "rider");
        AddItem(12, "rider");
        AddItem(200, "mark");
        AddItem(201, "mark");
        AddItem(300, "turbo");
        AddItem(301, "turbo");
        // Suit 5: rider 12 and mark 201, +20 % flip coins. Suit 6: turbo 301 and mark 201, +10 % N2O time
        // and +5 % landing angle. Suit 7: rider 12 and turbo 301, +30 % charge speed.
        data->SuitDataBase.Entities.push_back(
            {.id = 5, .riderID = 12, .markID = 201, .addTypeA = SuitAddType::rotGold, .addTypeAValue = 20});
        data->SuitDataBase.Entities.push_back({.id = 6,
                                               .markID = 201,
                                               .turboID = 301,
                                               .addTypeA = SuitAddType::N2OTime,
                                               .addTypeAValue = 10,
                                               .addTypeB = SuitAddType::landAngel,
                                               .addTypeBValue = 5});
        data->SuitDataBase.Entities.push_back({.id = 7,
                                               .riderID = 12,
                                               .turboID = 301,
                                               .addTypeA = SuitAddType::chargeSpeed,
                                               .addTypeAValue = 30});
        // Wearing item 90 stands for bike 1 at this stage. Its second pair raises the same kind as
        // suit 5, which lets a test see how the two sources combine.
        data->Refit.Entities.push_back({.BikeId = 1,
                                        .RefitStage = 1,
                                        .RefitBikeId = 90,
                                        .addTypeA = SuitAddType::normalSpeed,
                                        .addTypeAValue = 15,
                                        .addTypeB = SuitAddType::rotGold,
                                        .addTypeBValue = 10,
                                        .addTypeC = SuitAddType::N2OSpeed,
                                        .addTypeCValue = 50});
        // The starting outfit completes no suit: suits 5, 6 and 7 each need two of rider 12, mark
        // 201 and turbo 301, and none of these is worn.
        Wear(1, 11, 200, 300);
    }

    // Writes the ids only and recomputes nothing, so curSuitAdd is stale until ResetSuitAdd runs.
    // GetWornSuit can be asked straight away.
    void Wear(int bike, int rider, int mark, int turbo) {
        data->CurrentUseBikeId = bike;
        data->CurrentUseRiderId = rider;
        data->CurrentUseMarkId = mark;
        data->CurrentUseTurboId = turbo;
    }

    float Bonus(SuitAddType kind) const { return data->curSuitAdd.at(kind); }

    // Takes just the kinds that differ from 1.0 and requires 1.0 of all others, so a bonus left
    // over from an earlier outfit fails the test. The size check catches kinds missing from the
    // table, which the loop would pass over.
    void ExpectOnly(std::map<SuitAddType, float> expected) {
        EXPECT_EQ(data->curSuitAdd.size(), 8u);
        for (const auto& [kind, value] : data->curSuitAdd) {
            const auto it = expected.find(kind);
            EXPECT_FLOAT_EQ(value, it == expected.end() ? 1.0f : it->second) << "kind " << ToInt(kind);
        }
    }
};

TEST_F(SuitBonusTest, ASuitWornForTheFirstTimeAddsItsBonusAndEasesTheNextRaces) {
    Wear(1, 12, 201, 300);
    data->ResetSuitAdd();
    ExpectOnly({{SuitAddType::rotGold, 1.2f}});
    EXPECT_EQ(data->UsedSuitID, std::vector<int>{5});
    EXPECT_EQ(data->NewSuitTimes, 3);

    // The same suit again starts no new easing.
    data->NewSuitTimes = 1;
    // The counter was lowered to 1 beforehand so that a wrong restart at 3 would show.
    data->ResetSuitAdd();
    EXPECT_EQ(data->NewSuitTimes, 1);
    EXPECT_EQ(data->UsedSuitID, std::vector<int>{5});
}

TEST_F(SuitBonusTest, TakingAPieceOffEndsTheBonusAndTheEasing) {
    data->UsedSuitID = {5};
    data->NewSuitTimes = 2;
    // Mark 201 stays on, but without rider 12 or turbo 301 it completes no pair.
    Wear(1, 11, 201, 300);
    data->ResetSuitAdd();
    ExpectOnly({});
    EXPECT_EQ(data->NewSuitTimes, 0);
}

TEST_F(SuitBonusTest, AnOlderSuitPutBackOnEndsTheEasingOfTheNewest) {
    // The list runs from oldest to newest, so suit 5 is the newest and suit 6 is already known.
    // Putting 6 on therefore neither starts an easing nor keeps the one running for 5.
    data->UsedSuitID = {6, 5};
    data->NewSuitTimes = 2;
    Wear(1, 11, 201, 301);  // suit 6, worn before suit 5
    data->ResetSuitAdd();
    ExpectOnly({{SuitAddType::N2OTime, 1.1f}, {SuitAddType::landAngel, 1.05f}});
    EXPECT_EQ(data->NewSuitTimes, 0);
}

TEST_F(SuitBonusTest, TheSuitSearchPrefersRiderAndTurboThenRiderAndMark) {
    Wear(1, 12, 201, 301);  // every pair of suits 5, 6 and 7 is worn
    EXPECT_EQ(data->GetWornSuit()->id, 7);
    // Without turbo 301 suits 6 and 7 both fall away, leaving the rider and mark of suit 5.
    Wear(1, 12, 201, 300);
    EXPECT_EQ(data->GetWornSuit()->id, 5);
    Wear(1, 11, 201, 301);
    EXPECT_EQ(data->GetWornSuit()->id, 6);
}

TEST_F(SuitBonusTest, AnEmptySlotIsNeverHalfOfASuit) {
    // Rider 11 is worn and markID equals the id of the empty mark slot, so comparing ids alone
    // would wrongly report this suit as worn.
    data->SuitDataBase.Entities.push_back(
        {.id = 8, .riderID = 11, .markID = 0, .addTypeA = SuitAddType::rotGold, .addTypeAValue = 50});
    Wear(1, 11, 0, 300);
    EXPECT_EQ(data->GetWornSuit(), nullptr);
}

TEST_F(SuitBonusTest, ARefittedBikeKeepsItsBonusBesideTheSuitWhateverRecomputes) {
    // Flip coins get 10 % from the refit and 20 % from suit 5. The percentages are added before
    // they become a factor, giving 1.3, not 1.1 x 1.2 = 1.32.
    Wear(90, 12, 201, 300);
    // The load recomputes for the bike and then for the suit; the garage's suit panel recomputes
    // on every selection; wearing a bike recomputes again. The sum holds throughout.
    const std::map<SuitAddType, float> both = {{SuitAddType::normalSpeed, 1.15f},
                                               {SuitAddType::rotGold, 1.3f}};
    data->SetRefitAddAttribute();
    data->ResetSuitAdd();
    ExpectOnly(both);
    data->ResetSuitAdd();
    ExpectOnly(both);
    // WearItem recomputes by itself, unlike Wear. Bike 90 is already in use, so this also shows
    // that wearing it again does not add its 10 % a second time.
    items->WearItem(90, false);
    ExpectOnly(both);

    // The third pair of a refit stage is shown by the garage and not applied.
    EXPECT_FLOAT_EQ(Bonus(SuitAddType::N2OSpeed), 1.0f);

    items->WearItem(1, false);  // back to the base bike: the suit's bonus alone
    ExpectOnly({{SuitAddType::rotGold, 1.2f}});
    items->WearItem(11, false);  // and a piece off: nothing
    ExpectOnly({});
}

}  // namespace
}  // namespace zandrove
