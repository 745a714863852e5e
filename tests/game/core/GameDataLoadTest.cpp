/*
 * Checks what loading the player state makes of the stored preferences and the config tables. A
 * test usually writes keys into the store, calls Start to build the state in a test world, and
 * compares the loaded fields and the keys left behind. Save followed by Restart plays a further
 * session on the same store, which shows whether a migration or a default is applied once or
 * again. The cases run from an empty store through older records, trials, daily values and table
 * archives to malformed values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/core/GameData.h"
#include "game/core/LoadingControl.h"
#include "platform/archive/TableArchive.h"
#include "platform/archive/TableArchiveWriter.h"
#include "platform/device/SimulatedDevice.h"
#include "platform/prefs/PrefsStore.h"
#include "testing/TestWorld.h"
#include "tests/game/core/GameDataTestSupport.h"

using namespace zandrove;
using zandrove::testing::MakeGameData;

namespace {

constexpr float kVersion = 35.0f;

// Keeps the map's iteration order, so comparing the result checks the order of the entries as well
// as which ids are present.
std::vector<int> Ids(const OrderedIntMap& map) {
    std::vector<int> ids;
    for (const auto& [id, value] : map) ids.push_back(id);
    return ids;
}

// A store snapshot: every key with what it reads as, to show what a start changed.
std::map<std::string, std::string> Snapshot(platform::PrefsStore& store) {
    // Each key is read as text, integer and float, because the store's key list does not say which
    // type was written; a change in any of the three readings makes two snapshots differ.
    std::map<std::string, std::string> out;
    for (const std::string& key : store.Keys())
        out[key] = store.GetString(key) + "|" + std::to_string(store.GetInt(key)) + "|" +
                   std::to_string(store.GetFloat(key));
    return out;
}

class GameDataLoad : public ::testing::Test {
  protected:
    // The world is made with persistent preferences, so that Restart finds what the session before
    // it stored.
    GameDataLoad() : t(engine::TestWorldOptions{.persistentPrefs = true}) { SetVersion(); }

    // The version is a static value that the loader compares with the stored UserVersionNumber, so
    // it has to be in place before the state is made. Start sets it again for every session.
    void SetVersion() { LoadingControl::LocalVersionValue = kVersion; }
    GameData* Start() {
        SetVersion();
        return MakeGameData(t.world());
    }
    // The first frame (the timer's first save) and then a save of what the test changed.
    void Save(GameData* data) {
        t.Step();
        data->SaveData();
    }
    // Ends the app with the store as it is and starts it again (no save in between).
    GameData* Restart() {
        // Only the world restarts here; fields changed in memory since the last Save are lost,
        // which is why the tests call Save first.
        t.Restart();
        return Start();
    }
    platform::PrefsStore& prefs() { return t.prefs(); }

    engine::TestWorld t;
};

// ---------------------------------------------------------------- a new player

TEST_F(GameDataLoad, AnEmptyStoreGivesANewPlayer) {
    GameData* data = Start();
    EXPECT_EQ(data->coins, 100);
    EXPECT_EQ(data->Diamond, 0);
    EXPECT_EQ(data->CurrentLevel, 1);
    EXPECT_EQ(data->isNoviceGuide, 1);
    EXPECT_EQ(data->SoundSwitch, 1);
    EXPECT_EQ(data->MusicSwitch, 1);
    EXPECT_EQ(data->VibrateSwitch, 1);
    EXPECT_FLOAT_EQ(data->Sensitivity, 0.5f);
    EXPECT_TRUE(data->EludeAllItem);
    EXPECT_FALSE(data->CloseAITransfer);
    EXPECT_EQ(data->AmethystBoxCount, 2);
    EXPECT_EQ(data->AmethystBoxRefreshEDate, -1);
    EXPECT_EQ(data->IsShopAmethystBoxGuide, 1);
    EXPECT_EQ(data->LastClearBikeLevel, 1);
    EXPECT_EQ(data->IDFAPageLastShowTime, "0");
    EXPECT_EQ(data->BattlePass_CurrentAwardAdvancedLevel, -1);
    // The test clock has not moved since the load, so the stored times can be compared for
    // equality instead of within a tolerance.
    EXPECT_EQ(data->LastUpgradeByADTime, t.clock().UnixSeconds());
    EXPECT_EQ(data->lastOverTime, std::to_string(t.clock().LocalTicks()));
    EXPECT_EQ(data->LastDailyRefreshTime, engine::DateTime::MinValue());
    // The default equipment: the first bike level's bike, rider 11, mark 200, turbo 300, action 400.
    EXPECT_EQ(data->CurrentUseBikeId, 2);
    EXPECT_EQ(data->CurrentUseRiderId, 11);
    EXPECT_EQ(data->CurrentUseMarkId, 200);
    EXPECT_EQ(data->CurrentUseTurboId, 300);
    EXPECT_EQ(data->CurrentUseActionId, 400);
    // The list holds the five equipped pieces in the order bike, rider, mark, turbo, action; the
    // comparison is sensitive to that order.
    EXPECT_EQ(data->HaveSkinList, (std::vector<int>{2, 11, 200, 300, 400}));
    EXPECT_TRUE(data->HaveCarports.empty());
}

TEST_F(GameDataLoad, TheFirstStartWritesTheRecordsBookkeepingAndTheTipKeys) {
    Start();
    EXPECT_EQ(prefs().GetInt("isDeleteAll", 0), 1);
    EXPECT_FLOAT_EQ(prefs().GetFloat("UserVersionNumber", 0), kVersion);
    EXPECT_EQ(prefs().GetInt("NewUser", 0), 1);
    // Each default piece has its own key, built from the prefix and the id, such as item_tips200.
    for (int id : {2, 11, 200, 300, 400})
        EXPECT_EQ(prefs().GetInt("item_tips" + std::to_string(id), 0), 1) << id;
    EXPECT_EQ(prefs().GetInt("CurrentUseBikeId", 0), 2);
    EXPECT_EQ(prefs().GetString("beforeLimitRewardTime"), std::to_string(t.clock().LocalTicks()));
    // The daily flags of the first day (the test clock starts at 00:00, before the day's 01:00).
    EXPECT_FALSE(prefs().HasKey("TodayFlag"));
}

TEST_F(GameDataLoad, ASecondStartChangesNothingButTheDailyFlagsDue) {
    GameData* data = Start();
    Save(data);
    // The world is restarted directly instead of through Restart, because the snapshot must be
    // taken after the first session has ended and before the next load touches the store.
    t.Restart();
    auto before = Snapshot(prefs());
    t.clock().Advance(3600.0);  // 01:00: the day's flags are due now
    data = Start();
    auto after = Snapshot(prefs());

    for (const char* key : {"TodayFlag", "TodayIsGetGift", "FAAutoShow", "CoinSiteADGetCount"}) {
        EXPECT_TRUE(after.count(key)) << key;
        // The four daily keys are removed from the later snapshot only. The equality below
        // therefore also requires that none of them was stored before 01:00, besides ruling out
        // any other key that was added, changed or lost.
        after.erase(key);
    }
    EXPECT_EQ(after, before);
    EXPECT_EQ(data->HaveSkinList, (std::vector<int>{2, 11, 200, 300, 400}));
}

// ---------------------------------------------------------------- migrations

// A record of the current format from before records carried their version.
void WriteUnversionedRecord(platform::PrefsStore& store, int level) {
    store.SetInt("isNoviceGuide", 0);
    store.SetInt("isDeleteAll", 1);
    store.SetInt("CurrentLevel", level);
    store.SetString("haveBikeStr", "2,11,200,300,400,");
    store.SetString("haveCarportsIdStr", "500,");
    store.SetString("haveCarportsValueStr", "1,");
}

TEST_F(GameDataLoad, TheVersionMigrationGrantsThePropsOfPassedLevelsOnce) {
    WriteUnversionedRecord(prefs(), 25);
    GameData* data = Start();
    // Level 5's prop gets 3 more on top of the stored one, level 12's is new.
    EXPECT_EQ(Ids(data->HaveCarports), (std::vector<int>{500, 501}));
    // The stored count is 1 and the grant is 3, which gives 4. Prop 501 was not stored, so it
    // starts from 0 and ends at 3.
    EXPECT_EQ(data->HaveCarports[500], 4);
    EXPECT_EQ(data->HaveCarports[501], 3);
    EXPECT_EQ(prefs().GetInt("IsItemUseGuide", 0), 1);
    EXPECT_EQ(prefs().GetInt("IsCarportGuide", 0), 1);  // level 25 is past level 10's reward skin
    EXPECT_FLOAT_EQ(prefs().GetFloat("UserVersionNumber", 0), kVersion);
    EXPECT_EQ(data->HaveSkinList, (std::vector<int>{2, 11, 200, 300, 400}));
    Save(data);

    // The first start stored the version, so this one must not grant again: a repeated migration
    // would show 7 and 6 instead of 4 and 3.
    data = Restart();
    EXPECT_EQ(data->HaveCarports[500], 4);
    EXPECT_EQ(data->HaveCarports[501], 3);
    EXPECT_EQ(prefs().GetString("haveCarportsValueStr"), "4,3,");
}

TEST_F(GameDataLoad, TheVersionMigrationBeforeTheFirstRewardLevelLeavesTheGarageGuideAlone) {
    // Level 10 is the boundary: its reward skin belongs to players who are past it, so a record
    // standing at level 10 does not count yet, whereas level 5 with its prop is already behind.
    WriteUnversionedRecord(prefs(), 10);
    Start();
    EXPECT_FALSE(prefs().HasKey("IsCarportGuide"));
    EXPECT_EQ(prefs().GetInt("IsItemUseGuide", 0), 1);
}

// An older record is recognisable by what it lacks: it has neither isDeleteAll nor CurrentLevel,
// and gives its progress as a stage. The other values differ from a new player's, so a test can
// tell which of them were carried over.
void WriteOlderFormatRecord(platform::PrefsStore& store, int stage) {
    store.SetInt("isNoviceGuide", 0);
    store.SetInt("coins", 5000);
    store.SetInt("Diamond", 70);
    store.SetInt("CurrentStageLevel", stage);
    store.SetInt("CurrentSpeedLevel", 6);
    store.SetInt("CurrentVelocityLevel", 5);
    store.SetInt("CurrentCoinBonusLevel", 4);
    store.SetString("CurrentLanguage", "JP");
    store.SetInt("keys", 2);
    store.SetString("haveBikeStr", "1,11,");
}

TEST_F(GameDataLoad, AnOlderFormatRecordBeyondStageTwoKeepsItsProgressAndMigratesOnce) {
    WriteOlderFormatRecord(prefs(), 4);
    GameData* data = Start();
    // Stage 4 of the old record arrives as level 40, which lies past the levels that unlock props
    // 500 and 501; hence the three of each checked below.
    EXPECT_EQ(data->CurrentLevel, 40);
    EXPECT_EQ(data->coins, 5000);
    EXPECT_EQ(data->Diamond, 70);
    EXPECT_EQ(prefs().GetString("CurrentLanguage"), "JP");
    EXPECT_EQ(data->CurrentSpeedLevel, 6);
    EXPECT_EQ(data->CurrentVelocityLevel, 5);
    EXPECT_EQ(data->CurrentCoinBonusLevel, 4);
    EXPECT_EQ(data->isNoviceGuide, 0);
    EXPECT_EQ(data->IsFirstResult, 2);
    // The old record held 2, so 0 shows that the value was dropped and not merely absent.
    EXPECT_EQ(data->keys, 0);  // everything else starts again
    EXPECT_EQ(data->HaveCarports[500], 3);
    EXPECT_EQ(data->HaveCarports[501], 3);
    for (const char* key : {"GDPR_Accepted", "IsItemUseGuide", "IsCarportGuide", "IsFistTryActivate"})
        EXPECT_EQ(prefs().GetInt(key, 0), 1) << key;
    // The compensation notice stays due.
    EXPECT_FALSE(prefs().HasKey("isDeleteAll"));
    // The old list owned bike 1 and rider 11. Bike 1 is gone, so the list was rebuilt from the
    // default pieces instead of being extended.
    EXPECT_EQ(data->HaveSkinList, (std::vector<int>{2, 11, 200, 300, 400}));

    // What the player earns afterwards survives the next start.
    data->keys = 3;
    data->coins = 5100;
    data->HaveSkinList.push_back(12);
    Save(data);
    data = Restart();
    EXPECT_EQ(data->keys, 3);
    EXPECT_EQ(data->coins, 5100);
    EXPECT_EQ(data->CurrentLevel, 40);
    EXPECT_EQ(data->HaveCarports[500], 3);
    EXPECT_EQ(data->HaveSkinList, (std::vector<int>{2, 11, 200, 300, 400, 12}));
    // The key is still absent although the earned values came through. Its absence alone therefore
    // must not start the migration again on a record that has already been converted.
    EXPECT_FALSE(prefs().HasKey("isDeleteAll"));

    // Once the compensation is taken, the record is a current one: no props are granted again.
    prefs().SetInt("isDeleteAll", 1);
    Save(data);
    data = Restart();
    EXPECT_EQ(data->HaveCarports[500], 3);
    EXPECT_EQ(data->keys, 3);
}

TEST_F(GameDataLoad, AnOlderFormatRecordAtStageTwoKeepsOnlyTheWalletAndTheLanguage) {
    // Stage 2 is the highest stage whose progress is given up; the upgrade levels 6, 5 and 4 fall
    // back to 1, while coins, diamonds and language are kept.
    WriteOlderFormatRecord(prefs(), 2);
    GameData* data = Start();
    EXPECT_EQ(data->coins, 5000);
    EXPECT_EQ(data->Diamond, 70);
    EXPECT_EQ(prefs().GetString("CurrentLanguage"), "JP");
    EXPECT_EQ(data->CurrentSpeedLevel, 1);
    EXPECT_EQ(data->CurrentVelocityLevel, 1);
    EXPECT_EQ(data->CurrentCoinBonusLevel, 1);
    EXPECT_EQ(data->isNoviceGuide, 1);  // the tutorial starts again
    EXPECT_TRUE(data->HaveCarports.empty());
    // The level is not written at all, so the record reads as one that has not begun, in line with
    // the restarted tutorial.
    EXPECT_FALSE(prefs().HasKey("CurrentLevel"));

    // A key count of 1 is the probe for the second start: running the migration again would put it
    // back to 0.
    data->keys = 1;
    Save(data);
    data = Restart();
    EXPECT_EQ(data->coins, 5000);
    EXPECT_EQ(data->keys, 1);
    EXPECT_EQ(prefs().GetString("CurrentLanguage"), "JP");
}

TEST_F(GameDataLoad, AnOlderFormatRecordWithoutALanguageStoresNone) {
    WriteOlderFormatRecord(prefs(), 3);
    // The rest of the record still migrates; the absent language must stay absent rather than be
    // written as an empty value, which HasKey would report.
    prefs().DeleteKey("CurrentLanguage");
    Start();
    EXPECT_FALSE(prefs().HasKey("CurrentLanguage"));
}

TEST_F(GameDataLoad, ATutorialReplayLevelComesBackAndTheRecordCountsAsReturning) {
    // During a replay the ordinary keys hold the tutorial's values, here level 1 and guide 1,
    // while the real progress waits under the keys that start with temp. Loading has to move the
    // latter back and switch the guide off.
    prefs().SetInt("isNoviceGuide", 1);
    prefs().SetInt("isDeleteAll", 1);
    prefs().SetFloat("UserVersionNumber", kVersion);
    prefs().SetInt("CurrentLevel", 1);
    prefs().SetInt("tempCurrentLevel", 17);
    prefs().SetInt("CurrentBikeLevel", 1);
    prefs().SetInt("tempCurrentBikeLevel", 3);
    prefs().SetInt("tempCurrentSpeedLevel", 4);
    prefs().SetString("haveBikeStr", "1,11,200,300,400,");
    prefs().SetInt("CurrentUseBikeId", 1);
    GameData* data = Start();
    EXPECT_EQ(data->CurrentLevel, 17);
    EXPECT_EQ(data->isNoviceGuide, 0);
    EXPECT_EQ(data->CurrentBikeLevel, 3);
    EXPECT_EQ(data->CurrentSpeedLevel, 4);
    // A new player would be given bike 2, so bike 1 shows that the record was treated as returning
    // in spite of the stored guide value of 1.
    EXPECT_EQ(data->CurrentUseBikeId, 1);  // no new-player equipment
    // The temporary keys must go once they are restored; left behind, they would overwrite later
    // progress with the old level at the next start.
    for (const char* key : {"tempCurrentLevel", "tempCurrentBikeLevel", "tempCurrentSpeedLevel"})
        EXPECT_FALSE(prefs().HasKey(key)) << key;

    data->SetCurrentLevel();
    Save(data);
    data = Restart();
    // With the temporary keys gone, 17 and 3 can only come from the ordinary keys, which the save
    // has to have brought up to date.
    EXPECT_EQ(data->CurrentLevel, 17);
    EXPECT_EQ(data->CurrentBikeLevel, 3);
}

TEST_F(GameDataLoad, AReturningRecordGetsTheDefaultPiecesOnlyOnce) {
    prefs().SetInt("isNoviceGuide", 0);
    prefs().SetInt("isDeleteAll", 1);
    prefs().SetFloat("UserVersionNumber", kVersion);
    prefs().SetString("haveBikeStr", "1,11,");  // a record from before marks, turbos and actions
    prefs().SetInt("CurrentUseBikeId", 1);
    GameData* data = Start();
    // The missing pieces are put in front of the stored ones, in the order mark, action, turbo.
    // The owned bike and rider keep their places behind them.
    EXPECT_EQ(data->HaveSkinList, (std::vector<int>{200, 400, 300, 1, 11}));
    EXPECT_EQ(data->CurrentUseMarkId, 200);
    EXPECT_EQ(data->CurrentUseTurboId, 300);
    EXPECT_EQ(data->CurrentUseActionId, 400);
    // Several sessions are run because a piece added at every load would lengthen the list each
    // time; the stored text must keep its five entries.
    for (int start = 0; start < 3; ++start) {
        Save(data);
        data = Restart();
    }
    EXPECT_EQ(prefs().GetString("haveBikeStr"), "200,400,300,1,11,");
    EXPECT_EQ(data->HaveSkinList.size(), 5u);
}

TEST_F(GameDataLoad, TheReaderKeepsRepeatedOwnedIds) {
    prefs().SetInt("isNoviceGuide", 0);
    prefs().SetInt("isDeleteAll", 1);
    prefs().SetFloat("UserVersionNumber", kVersion);
    prefs().SetString("haveBikeStr", "1,11,200,300,400,11,");
    GameData* data = Start();
    // Rider 11 stays in the list twice and at its original positions, so code that works on this
    // list cannot assume that its ids are unique.
    EXPECT_EQ(data->HaveSkinList, (std::vector<int>{1, 11, 200, 300, 400, 11}));
}

// ---------------------------------------------------------------- corrections of what was read

TEST_F(GameDataLoad, AnEquippedPieceWithoutAnItemRowFallsBackToTheDefault) {
    prefs().SetInt("isNoviceGuide", 0);
    prefs().SetInt("isDeleteAll", 1);
    prefs().SetFloat("UserVersionNumber", kVersion);
    // Bike 77 is listed as owned but the item table has no row for it, and rider 78 is neither
    // owned nor known. The fallback pieces 2 and 11 are not in this list either, so the defaults
    // are equipped without regard to ownership.
    prefs().SetString("haveBikeStr", "1,12,77,200,300,400,");
    prefs().SetInt("CurrentUseBikeId", 77);
    prefs().SetInt("CurrentUseRiderId", 78);
    GameData* data = Start();
    EXPECT_EQ(data->CurrentUseBikeId, 2);  // the first bikeLevel row's bike
    EXPECT_EQ(data->CurrentUseRiderId, 11);
    EXPECT_TRUE(t.log().Contains("stored bike 77"));
}

// One way of coming back with rider 12 still on trial. The piece worn before the trial and the
// remaining allowance together decide which rider is expected; the name becomes the suffix of the
// test's name and so may hold only letters, digits and underscores.
struct TrialCase {
    const char* name;
    int tryBefore;      // TryBeforeRiderSkinId
    int allowance;      // IsCanCurrentTrySkinId
    int expectedRider;  // rider 12 is worn on trial and not owned
};

class GameDataTrials : public GameDataLoad, public ::testing::WithParamInterface<TrialCase> {};

TEST_P(GameDataTrials, ATrialPieceWornAtQuitIsTakenOff) {
    const TrialCase& c = GetParam();
    prefs().SetInt("isNoviceGuide", 0);
    prefs().SetInt("isDeleteAll", 1);
    prefs().SetFloat("UserVersionNumber", kVersion);
    prefs().SetString("haveBikeStr", "2,11,13,200,300,400,");
    prefs().SetInt("CurrentUseBikeId", 2);
    prefs().SetInt("CurrentUseRiderId", 12);
    // With nothing left of the allowance the rider goes back to the recorded piece, here 13, which
    // is owned. A recorded id of 0 means there is none and leads to default rider 11, and an
    // allowance of 1 lets rider 12 stay on.
    prefs().SetInt("TryBeforeRiderSkinId", c.tryBefore);
    prefs().SetInt("IsCanCurrentTrySkinId", c.allowance);
    GameData* data = Start();
    EXPECT_EQ(data->CurrentUseRiderId, c.expectedRider);
    // The bike was owned and not on trial, so taking the rider off must leave it alone.
    EXPECT_EQ(data->CurrentUseBikeId, 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, GameDataTrials,
                         ::testing::Values(TrialCase{"BackToThePieceBefore", 13, 0, 13},
                                           TrialCase{"NoPieceRecordedGivesTheDefault", 0, 0, 11},
                                           TrialCase{"AllowanceLeftKeepsTheTrial", 13, 1, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

// A local time of day and whether a start at that time opens a new day for the daily values. The
// limit is inclusive: 01:00 itself resets, 00:30 still counts as the day before.
struct DailyCase {
    const char* name;
    int hour;
    int minute;
    bool reset;
};

class GameDataDailyFlags : public GameDataLoad, public ::testing::WithParamInterface<DailyCase> {};

TEST_P(GameDataDailyFlags, TheDailyValuesResetFromOneOClock) {
    const DailyCase& c = GetParam();
    const engine::DateTime yesterday(2026, 1, 1);
    // The stored flag is the prefix followed by the date as text, and a start compares it with the
    // flag of the current date. The three values below are each set to the opposite of, or away
    // from, their reset value so that a reset is visible.
    prefs().SetString("TodayFlag", "TodayFlag" + yesterday.ToString());
    prefs().SetInt("TodayIsGetGift", 1);
    prefs().SetInt("FAAutoShow", 0);
    prefs().SetInt("CoinSiteADGetCount", 4);
    // The clock has to be set before Start, because the decision is made while loading.
    t.clock().SetLocal(engine::DateTime(2026, 1, 2, c.hour, c.minute, 0, engine::DateTimeKind::Local));
    GameData* data = Start();
    const std::string today = "TodayFlag" + engine::DateTime(2026, 1, 2).ToString();
    if (c.reset) {
        EXPECT_EQ(data->TodayFlag, today);
        EXPECT_EQ(data->TodayIsGetGift, 0);
        EXPECT_EQ(data->FAAutoShow, 1);
        EXPECT_EQ(data->CoinSiteADGetCount, 0);
        // The reset must reach the store during the load and not wait for the next save; otherwise
        // a session that ends early would reset the day again. The default of -1 tells a missing
        // key from a stored 0.
        EXPECT_EQ(prefs().GetString("TodayFlag"), today);
        EXPECT_EQ(prefs().GetInt("TodayIsGetGift", -1), 0);
        EXPECT_EQ(prefs().GetInt("FAAutoShow", -1), 1);
        EXPECT_EQ(prefs().GetInt("CoinSiteADGetCount", -1), 0);
    } else {
        EXPECT_NE(data->TodayFlag, today);
        EXPECT_EQ(data->TodayIsGetGift, 1);
        EXPECT_EQ(data->FAAutoShow, 0);
        EXPECT_EQ(data->CoinSiteADGetCount, 4);
        EXPECT_EQ(prefs().GetInt("CoinSiteADGetCount", -1), 4);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GameDataDailyFlags,
                         ::testing::Values(DailyCase{"HalfPastMidnightWaits", 0, 30, false},
                                           DailyCase{"OneOClockResets", 1, 0, true},
                                           DailyCase{"AfternoonResets", 15, 45, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameDataLoad, AGMBuildThatSkipsTheGuideStartsWithoutTheTutorial) {
    // The profile is changed before Start because the tutorial state is settled during the load.
    platform::SimulatedDevice::Of(t.world()).mutableProfile().build.gm = true;
    GameData* data = Start();
    EXPECT_TRUE(data->IsOpenGM);
    EXPECT_EQ(data->isNoviceGuide, 0);
}

TEST_F(GameDataLoad, TheLoadRecomputesTheWornBonusesAndListensForFinishedRaces) {
    // The tables are copied so that the extra suit stays out of the fixture's own object.
    auto tables = std::make_shared<ConfigTables>(*zandrove::testing::FixtureTables());
    SuitDataEntity suit;
    suit.id = 7;
    // The suit names only a rider and a mark. Its bike and turbo are left unset, and such slots do
    // not stop it from being complete.
    suit.riderID = 11;
    suit.markID = 200;
    suit.addTypeA = SuitAddType::rotGold;
    suit.addTypeAValue = 20;
    tables->Get<Suit>().Entities.push_back(suit);
    // Start takes no tables, so the version is set here by hand before the state is made.
    SetVersion();
    GameData* data = MakeGameData(t.world(), tables);
    EXPECT_EQ(data->curSuitAdd.size(), 8u);
    // The value is a percentage turned into a factor: 20 becomes 1 + 20 / 100 = 1.2. The map has
    // eight entries although a single bonus type was raised.
    EXPECT_FLOAT_EQ(data->curSuitAdd.at(SuitAddType::rotGold), 1.2f);
    EXPECT_EQ(data->UsedSuitID, (std::vector<int>{7}));  // the new player's pieces form suit 7

    CompetitionRecord record;
    record.isCompleted = true;
    record.playerRank = 5;
    // Rank 5 counts as a race without a top place, and the counter moves from 0 to 1, which proves
    // that the loaded state is subscribed to the event.
    EventManager::Instance.get()->CompleteGame.Invoke(record);
    EXPECT_EQ(data->AccuNotGetTopTimes, 1);
}

// ---------------------------------------------------------------- tables

TEST_F(GameDataLoad, ItemsAreSortedByOrderThenId) {
    GameData* data = Start();
    std::vector<int> ids;
    for (const ItemEntity& row : data->ItemDataBase.Entities) ids.push_back(row.itemID);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 11, 12, 200, 201, 300, 301, 400, 500, 501}));
}

TEST_F(GameDataLoad, TheStoredABValueOverridesBasics) {
    // The stored value is spelled with a hyphen and the table column with an underscore; the
    // loader has to match the two.
    prefs().SetString("abTest", "ru-b");
    GameData* data = Start();
    // ru_b sums to 7 over the deciding rows: every row takes its ru_b value.
    EXPECT_FLOAT_EQ(data->BasicsDataBase.FindByKey("解锁道具赠送数量")->value, 7.0f);
    // This row's value in the chosen column is 0 and is taken as it is; a zero is not treated as a
    // gap to be filled from the base value.
    EXPECT_FLOAT_EQ(data->BasicsDataBase.FindByKey("其他")->value, 0.0f);
    EXPECT_TRUE(t.log().Contains("setBasicValue ru-b"));
}

// Builds a small archive in memory with two tables and hands it over through the static
// AssetBundleData, which must be set before Start because the tables are replaced during the load.
TEST_F(GameDataLoad, AnAcceptedArchiveReplacesTheTablesItCarries) {
    platform::TableArchiveWriter writer;
    writer.Add("bikeLevel.json", std::string_view(R"({"Entities":[{"level":1,"bikeID":1}]})"));
    writer.Add("Spin.json", std::string_view(R"({"Entities":[{"id":1,"levelID":7,"skinID":201}]})"));
    auto bytes = writer.Finish();
    ASSERT_TRUE(bytes.ok());
    auto archive = platform::TableArchive::Open(std::move(bytes.value));
    ASSERT_TRUE(archive.ok());
    GameData::AssetBundleData = archive.value;

    int assetChanged = 0;
    // The event is raised while loading, so the EventManager is created and listened to before the
    // state exists.
    t->CreateGameObject("EventManager")->AddComponent<EventManager>();
    EventManager::Instance.get()->AssetChanged.AddListener(EventManager::Instance.get().get(),
                                                           [&] { ++assetChanged; });
    GameData* data = Start();

    EXPECT_EQ(assetChanged, 1);
    // The archive's table replaces the packaged one as a whole: one row remains, not the packaged
    // three plus one.
    EXPECT_EQ(data->bikeLevel.size(), 1u);
    EXPECT_EQ(data->CurrentUseBikeId, 1);             // the archive's first bike level
    EXPECT_EQ(data->LevelDataBase.size(), 30u);       // not in the archive: packaged
    ASSERT_NE(data->GetExcelAsset<Spin>(), nullptr);  // the spin wheel's tables go by name
    EXPECT_EQ(data->GetExcelAsset<Spin>()->Entities.at(0).levelID, 7);
    // A table that the archive does not carry gives null here, so callers have to check before
    // using it.
    EXPECT_EQ(data->GetExcelAsset<SpinConfig>(), nullptr);
    EXPECT_FALSE(archive.value->isOpen());  // unloaded, its tables kept
}

TEST_F(GameDataLoad, WithoutAnArchiveThePackagedTablesStayAndNothingIsRaised) {
    int assetChanged = 0;
    t->CreateGameObject("EventManager")->AddComponent<EventManager>();
    EventManager::Instance.get()->AssetChanged.AddListener(EventManager::Instance.get().get(),
                                                           [&] { ++assetChanged; });
    GameData* data = Start();
    EXPECT_EQ(assetChanged, 0);
    EXPECT_EQ(data->bikeLevel.size(), 3u);
    EXPECT_TRUE(data->ExcelAsset.empty());
}

TEST_F(GameDataLoad, TheLevelsAreCutIntoProgressRewardRuns) {
    GameData* data = Start();
    EXPECT_EQ(data->firstProgressRewardLevel, 10);
    const auto& dict = data->LevelProgressRewardDict;
    EXPECT_EQ(dict.size(), 20u);  // levels 1..20; 21..30 end no run
    // index is the place of a level within its run and lastIndex the run's length. Level 11 is
    // thus place 1 of 10 in the second run, and the run's reward is read from its last level, 10
    // or 20.
    EXPECT_EQ(dict.at(1).index, 1);
    EXPECT_EQ(dict.at(1).lastIndex, 10);
    EXPECT_EQ(dict.at(10).index, 10);
    EXPECT_EQ(dict.at(10).itemID, 201);
    EXPECT_EQ(dict.at(11).index, 1);
    EXPECT_EQ(dict.at(11).lastIndex, 10);
    EXPECT_EQ(dict.at(20).itemID, 301);
    EXPECT_FALSE(dict.count(21));
}

TEST_F(GameDataLoad, OneLevelMakesNoRun) {
    auto tables = std::make_shared<ConfigTables>(*zandrove::testing::FixtureTables());
    auto& levels = tables->Get<Level>().Entities;
    levels.resize(1);
    // Even with a reward on it, a table of a single level forms no run, and the first reward level
    // stays 0.
    levels[0].progressRewardSkinID = 201;
    SetVersion();
    GameData* data = MakeGameData(t.world(), tables);
    EXPECT_TRUE(data->LevelProgressRewardDict.empty());
    EXPECT_EQ(data->firstProgressRewardLevel, 0);
}

// ---------------------------------------------------------------- bad stored values

TEST_F(GameDataLoad, BadStoredValuesKeepTheirDefaultsWithAWarning) {
    // The bad values cover text that is not a boolean, text that is not a number, two parallel
    // lists of unequal length, and text where an integer is expected.
    prefs().SetString("EludeAllItem", "maybe");
    prefs().SetString("LastSignTimeTicks", "yesterday");
    prefs().SetString("haveCarportsIdStr", "500,501,");
    prefs().SetString("haveCarportsValueStr", "2,");
    prefs().SetString("coins", "lots");  // stored with the wrong type
    GameData* data = Start();
    EXPECT_TRUE(data->EludeAllItem);
    EXPECT_EQ(data->LastSignTimeTicks, 0);
    // Two ids stand against one value, so only the pair that is complete survives and 501 is
    // dropped, not loaded with a count of 0.
    EXPECT_EQ(Ids(data->HaveCarports), (std::vector<int>{500}));
    EXPECT_EQ(data->coins, 100);
    EXPECT_TRUE(t.log().Contains("\"EludeAllItem\""));
    EXPECT_TRUE(t.log().Contains("\"LastSignTimeTicks\""));
}

}  // namespace
