/*
 * Checks how the player state persists, by running GameData in a test world whose prefs are backed
 * by a file. Tests change fields directly, then let a save happen through the timer, a focus
 * change, an explicit SaveData or a setter. They read the result either from the live store
 * (t.prefs()) or from a second store opened on the same folder, which tells a write in memory from
 * one that reached the file. The first t.Step() after Start matters, because that frame already
 * saves and takes the language. The last test fills the declared fields, restarts the world and
 * compares what loads.
 */
#include <gtest/gtest.h>

#include "platform/prefs/PlayerPrefs.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/LocalizationService.h"
#include "game/core/GameData.h"
#include "game/core/GameDataFields.h"
#include "game/core/LoadingControl.h"
#include "game/core/LoadingManager.h"
#include "game/core/Utility.h"
#include "game/race/GameManager.h"
#include "platform/files/FileSystem.h"
#include "platform/prefs/PrefsStore.h"
#include "testing/TestWorld.h"
#include "tests/game/core/GameDataTestSupport.h"

using namespace zandrove;
using zandrove::testing::MakeGameData;

namespace {

class GameDataSave : public ::testing::Test {
  protected:
    GameDataSave() : t(engine::TestWorldOptions{.persistentPrefs = true}) {}

    // MakeGameData activates the object and the load runs at once, so a test that needs stored
    // values must put them in the prefs before calling this.
    GameData* Start() {
        LoadingControl::LocalVersionValue = 35.0f;
        return MakeGameData(t.world());
    }
    GameManager* Race(GameState state) {
        auto* session = t->CreateGameObject("GameManager")->AddComponent<GameManager>();
        // The session's own first-frame records (online time, the new user's flag) are flushed
        // before the race, so what is left dirty is the player state's alone.
        t.Step();
        platform::PlayerPrefs::Save();
        // Set only after the step and the flush, because the playing state stops saves. The
        // session is returned so that a test can move it to another state later.
        session->gameState = state;
        return session;
    }
    // What a fresh store on the same folder holds: only what was flushed to the file.
    int FlushedInt(const char* key) {
        // A new store reads the file afresh, so a value that is only pending in t.prefs() does not
        // show. The default of -1 tells a missing key from a stored 0.
        auto store = platform::PrefsStore::OpenFile(t.dataDir());
        return store->GetInt(key, -1);
    }

    engine::TestWorld t;
};

TEST_F(GameDataSave, TheTimerSavesEveryTwoSecondsAndFlushes) {
    GameData* data = Start();
    t.Step();  // the first frame saves at once
    EXPECT_EQ(FlushedInt("coins"), 100);
    data->coins = 250;
    // 1.5 s after the first frame's save is still inside the two-second period. The further 0.6 s
    // makes 2.1 s and crosses it.
    t.Advance(1.5f);
    EXPECT_EQ(FlushedInt("coins"), 100);
    t.Advance(0.6f);
    EXPECT_EQ(FlushedInt("coins"), 250);
    EXPECT_EQ(t.prefs().DirtyCount(), 0u);
}

TEST_F(GameDataSave, NothingIsWrittenWhileARaceIsPlaying) {
    GameData* data = Start();
    t.Step();
    GameManager* race = Race(GameState::playing);
    data->coins = 999;
    // Long enough for two timer periods, so a single skipped tick cannot make this pass. The focus
    // loss then tries the other save path against the same gate.
    t.Advance(5.0f);
    t->SetApplicationFocus(false);
    // Read from the live store, not the file: 100 here shows that the value was not even written
    // in memory, rather than written and left unflushed.
    EXPECT_EQ(t.prefs().GetInt("coins", -1), 100);
    EXPECT_EQ(t.prefs().DirtyCount(), 0u);

    // In the pause after a crash the gate is open.
    race->gameState = GameState::pause;
    t.Advance(2.1f);
    EXPECT_EQ(FlushedInt("coins"), 999);
}

TEST_F(GameDataSave, AOneShotRequestSavesExactlyOnceDuringARace) {
    GameData* data = Start();
    t.Step();
    Race(GameState::playing);
    data->coins = 300;
    // The flag lets one SaveData through the race gate, and that call clears it. The second
    // SaveData below therefore changes nothing, and neither do the two timer periods within 4.1 s.
    data->IsSaveData = true;
    data->SaveData();
    EXPECT_FALSE(data->IsSaveData);
    EXPECT_EQ(FlushedInt("coins"), 300);

    data->coins = 400;
    data->SaveData();
    t.Advance(4.1f);
    EXPECT_EQ(t.prefs().GetInt("coins", -1), 300);
}

TEST_F(GameDataSave, LosingFocusSaves) {
    GameData* data = Start();
    t.Step();
    data->Diamond = 12;
    // No time passes between the change and the focus loss, so the timer cannot be what saved the
    // 12.
    t->SetApplicationFocus(false);
    EXPECT_EQ(FlushedInt("Diamond"), 12);
}

TEST_F(GameDataSave, DeleteAllEmptiesTheStoreDropsTheCachedArchiveAndQuits) {
    // Points the game's data path at the test folder, so that the delete looks for the cached
    // archive where this test puts it.
    Utility::persistentDataPath = t.dataDir().string();
    const auto cached = t.dataDir() / "ABData" / "tablebundle";
    ASSERT_TRUE(platform::FileSystem::MakeDirectory(cached.parent_path()));
    ASSERT_TRUE(platform::FileSystem::WriteAtomic(cached, std::string_view("zip")));

    GameData* data = Start();
    t.Step();
    // Without stored keys beforehand, the check for an empty store would pass even if nothing had
    // been deleted.
    ASSERT_FALSE(t.prefs().Keys().empty());
    data->OnDeleteAll();
    EXPECT_TRUE(t->quitRequested());
    EXPECT_FALSE(platform::FileSystem::Exists(cached));
    EXPECT_TRUE(t.prefs().Keys().empty());

    // Nothing is written on the way out, and the timer is stopped.
    data->coins = 5;
    // Losing focus and letting more than two seconds pass are the two triggers that save in the
    // tests above. Both must now leave the live store and the file empty.
    t->SetApplicationFocus(false);
    t.Advance(3.0f);
    EXPECT_TRUE(t.prefs().Keys().empty());
    EXPECT_TRUE(platform::PrefsStore::OpenFile(t.dataDir())->Keys().empty());
}

TEST_F(GameDataSave, TheSettersWriteTheirKeyAtOnce) {
    GameData* data = Start();
    // Pairs a setter with the field it reads and the key it writes, so one loop covers the setters
    // that take no argument and store one int.
    struct Setter {
        void (GameData::*set)();
        int GameData::*field;
        const char* key;
    };
    const Setter setters[] = {
        {&GameData::SetCurrentLevel, &GameData::CurrentLevel, "CurrentLevel"},
        {&GameData::setCurrentMapWinCount, &GameData::CurrentMapWinCount, "CurrentMapWinCount"},
        {&GameData::setCurrentStageLevel, &GameData::CurrentStageLevel, "CurrentStageLevel"},
        {&GameData::setBattlePassCurrentLevel, &GameData::BattlePass_CurrentLevel, "BattlePass_CurrentLevel"},
        {&GameData::setBattlePassCurrentLevelExp, &GameData::BattlePass_CurrentLevelExp,
         "BattlePass_CurrentLevelExp"},
        {&GameData::setBattlePassCurrentAwardAdvancedLevel, &GameData::BattlePass_CurrentAwardAdvancedLevel,
         "BattlePass_CurrentAwardAdvancedLevel"},
        {&GameData::setNewPlayerDiscountDuration, &GameData::newPlayerDiscountDuration,
         "newPlayerDiscountDuration"},
        {&GameData::setInterstitalShowTimes, &GameData::interstitalShowTimes, "interstitalShowTimes"},
        {&GameData::setPassLevelCount, &GameData::passLevelCount, "passLevelCount"},
        {&GameData::setIsLowerPlayerForLimitReward, &GameData::isLowerPlayerForLimitReward,
         "isLowerPlayerForLimitReward"},
        {&GameData::setVibrateSwitch, &GameData::VibrateSwitch, "VibrateSwitch"},
    };
    // Incremented before each use, so the eleven rows get 41 to 51. As the values differ, a setter
    // that stores a neighbour's field fails its own row.
    int value = 40;
    for (const Setter& s : setters) {
        data->*s.field = ++value;
        (data->*s.set)();
        EXPECT_EQ(t.prefs().GetInt(s.key, -1), value) << s.key;
    }
    data->rainbowOccured = 3;
    data->rainbowOccuredFree = 2;
    // One call stores both counters, hence two different values.
    data->SetRainbowOccured();
    EXPECT_EQ(t.prefs().GetInt("rainbowOccured", -1), 3);
    EXPECT_EQ(t.prefs().GetInt("rainbowOccuredFree", -1), 2);

    t.clock().Advance(60.0);
    data->setBeforeLimitRewardTime();
    EXPECT_EQ(data->beforeLimitRewardTime, std::to_string(t.clock().LocalTicks()));
    EXPECT_EQ(t.prefs().GetString("beforeLimitRewardTime"), data->beforeLimitRewardTime);
    data->setIDFAPageLastShowTime();
    EXPECT_EQ(t.prefs().GetString("IDFAPageLastShowTime"), std::to_string(t.clock().UnixSeconds()));
    // Unlike the setters in the table, this one counts by itself: two calls take the stored number
    // to 2 without the test touching a field.
    data->setIDFAPageShowTimes();
    data->setIDFAPageShowTimes();
    EXPECT_EQ(t.prefs().GetInt("IDFAPageShowTimes", -1), 2);

    GameData::SetPlayTimesAdd();
    GameData::SetPlayTimesAdd();
    GameData::SetClickChestTimes();
    EXPECT_EQ(GameData::GetPlayTimes(), 2);
    EXPECT_EQ(GameData::GetClickChestTimes(), 1);
}

TEST_F(GameDataSave, TheSaveWritesTheUserIdOfTheLoadingScene) {
    // Stored before Start so that the record already has an id when the first SaveData runs.
    t.prefs().SetString("userId", "1767225600device");
    GameData* data = Start();
    data->SaveData();
    EXPECT_EQ(t.prefs().GetString("userId"), "1767225600device");  // no id made this run: kept
    LoadingManager::userId = "1767225700device";
    data->SaveData();
    EXPECT_EQ(t.prefs().GetString("userId"), "1767225700device");
}

TEST_F(GameDataSave, TheFirstFrameTakesTheLanguageOfTheLocalisation) {
    t.prefs().SetString("CurrentLanguage", "JP");
    GameData* data = Start();
    // MakeGameData has set the localisation to the stored JP, so the two must be made to differ
    // here. Otherwise the test could not tell which side the first frame copies from.
    t->Get<engine::LocalizationService>().terms().SetLanguage("DE");  // the settings changed it
    t.Step();
    EXPECT_EQ(data->CurrentLanguage, "DE");
    EXPECT_EQ(t.prefs().GetString("CurrentLanguage"), "DE");
}

TEST_F(GameDataSave, WritingAnUndeclaredKeyIsAnError) {
    GameData* data = Start();
    // The expected error is announced before the call that raises it.
    t.ExpectError("no stored field is declared for the key \"nope\"");
    EXPECT_FALSE(data->WriteStored("nope"));
}

// ---------------------------------------------------------------- a full round trip

// Gives every stored field a value of its own that the load keeps as it is.
void FillEveryStoredField(GameData& data) {
    int next = 1000;
    for (const StoredField& field : GameDataFields::All()) {
        ++next;
        // The visitor receives a pointer to member, and its type picks the branch at compile time.
        // There is no final else, so a field of a new type would silently keep its old value until
        // a branch is added.
        std::visit(
            [&](auto member) {
                using T = std::decay_t<decltype(data.*member)>;
                auto& value = data.*member;
                // The first field gets 1001. Floats are divided by 8, giving 125.125, which binary
                // holds exactly, so the comparison does not hang on rounding. Strings carry
                // non-ASCII text and a bar, lists a negative, a duplicate and a zero, and map keys
                // are out of numeric order.
                if constexpr (std::is_same_v<T, int>)
                    value = next;
                else if constexpr (std::is_same_v<T, float>)
                    value = next / 8.0f;
                else if constexpr (std::is_same_v<T, bool>)
                    value = !value;
                else if constexpr (std::is_same_v<T, std::string>)
                    value = "text " + std::to_string(next) + " 文字|";
                else if constexpr (std::is_same_v<T, int64_t>)
                    value = 639000000000000000LL + next;
                else if constexpr (std::is_same_v<T, engine::DateTime>)
                    value = engine::DateTime(639000000000000000LL + next, engine::DateTimeKind::Local);
                else if constexpr (std::is_same_v<T, std::vector<int>>)
                    value = {next, -next, next, 0};
                else if constexpr (std::is_same_v<T, OrderedIntMap>)
                    value = OrderedIntMap{{next, 1}, {-3, next}, {7, 0}};
            },
            field.member);
    }
    // Values the load would correct: a returning record's tutorial state, pieces that are items and
    // owned, the trial allowance left, today's day text, the default pieces owned.
    data.isNoviceGuide = 0;
    // These must come after the loop, which has put arbitrary numbers in the same fields. The ids
    // are rows of FixtureTables, and 201 is owned twice so that a lost duplicate would show.
    data.CurrentUseBikeId = 1;
    data.CurrentUseRiderId = 12;
    data.HaveSkinList = {1, 12, 200, 300, 400, 201, 201};
    data.IsCanCurrentTrySkinId = 1;
    data.TodayFlag = data.TodayFlagText();
    data.CurrentLanguage = "JP";
    data.NewSuitTimes = 0;  // no suit is worn, so the load ends the new-suit easing
}

TEST_F(GameDataSave, AFullStateSavedLoadsBackFieldForField) {
    GameData* data = Start();
    FillEveryStoredField(*data);
    // Every writer of the record: the periodic save, the setters, and the keys other pages write.
    data->SaveData();
    // SaveData covers only the fields marked periodicSave, so the rest are written one by one
    // through their key.
    for (const StoredField& field : GameDataFields::All())
        if (!field.periodicSave) data->WriteStored(field.key);
    const std::string language = data->CurrentLanguage;

    // Turns a field of whichever type into text, so that one list can hold the expected values.
    // Lists and maps go through the StoredState encoders, which makes order and duplicates count
    // in the comparison.
    auto render = [](const GameData& d, const StoredField& field) {
        return std::visit(
            [&](auto member) -> std::string {
                using T = std::decay_t<decltype(d.*member)>;
                const auto& value = d.*member;
                if constexpr (std::is_same_v<T, std::string>)
                    return value;
                else if constexpr (std::is_same_v<T, engine::DateTime>)
                    return std::to_string(value.Ticks());
                else if constexpr (std::is_same_v<T, std::vector<int>>)
                    return StoredState::EncodeIntList(value);
                else if constexpr (std::is_same_v<T, OrderedIntMap>) {
                    std::string ids, values;
                    StoredState::EncodeIntMap(value, ids, values);
                    return ids + "/" + values;
                } else
                    return std::to_string(value);
            },
            field.member);
    };
    // Rendered after the save and before the restart, since data belongs to the world that is
    // about to be replaced. The field pointers need the list behind GameDataFields::All() to
    // outlive that restart.
    std::vector<std::pair<const StoredField*, std::string>> expected;
    for (const StoredField& field : GameDataFields::All())
        expected.emplace_back(&field, render(*data, field));

    t.Restart();
    GameData* loaded = Start();
    for (const auto& [field, value] : expected) {
        // The language is taken on the first frame; the setter-only key is read by the screens.
        if (field->load == StoredLoad::NotRead || field->key == "CurrentLanguage") continue;
        EXPECT_EQ(render(*loaded, *field), value) << field->key;
    }
    // Start has put the localisation on the stored language, so the first frame should take that
    // same language back. The step comes after the loop to compare the fields as loaded, before a
    // frame can change them.
    t.Step();
    EXPECT_EQ(loaded->CurrentLanguage, language);
}

}  // namespace
