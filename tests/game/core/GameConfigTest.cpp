/*
 * Tests how the tuning record is filled: defaults first, then rows from three tables, then values
 * derived on the first frame. Most cases build a Shipped, change a row or two, pass its Sources to
 * ReadTables and compare fields and logged errors. GameConfig::TuningValues describes each field's
 * source, key and default, which lets the tests walk over the fields generically. The last cases
 * attach the record to an object in a TestWorld, where it reads its tables on waking and finishes
 * its setup at the first step.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/text/Strings.h"
#include "game/core/GameConfig.h"
#include "game/core/tables/TableLoader.h"
#include "game/services/AndroidSDK.h"
#include "testing/TestWorld.h"

namespace zandrove {
namespace {

// Builds an AI table holding just the given rows, with ids counted up from 1, so any key left out
// counts as missing.
AIConfig AIRows(std::initializer_list<std::pair<const char*, float>> rows) {
    AIConfig table;
    int id = 1;
    for (const auto& [key, value] : rows) table.Entities.push_back(AIEntity{id++, key, value});
    return table;
}

// Each string becomes one chest row. Position matters, as the first row feeds the diamonds and the
// second the gold.
LuckyboxReward Chest(std::initializer_list<const char*> rows) {
    LuckyboxReward table;
    for (const char* rewards : rows) table.Entities.push_back(LuckyboxRewardEntity{rewards});
    return table;
}

// The shipped tables, so each case only states what it changes.
struct Shipped {
    // Has to stay above the tables: members are initialised in the order of declaration, and the
    // three below load through it.
    TableLoader loader;
    basics basicsTable = loader.Load<basics>();
    AIConfig aiConfig = loader.Load<AIConfig>();
    LuckyboxReward luckybox = loader.Load<LuckyboxReward>();

    // Changes the row if the key exists and appends a new one otherwise, so a case works whether
    // or not the shipped table holds the key.
    void Set(std::string_view key, float value) {
        if (BasicsEntity* row = basicsTable.FindByKey(key)) {
            row->value = value;
        } else {
            basicsTable.Entities.push_back(BasicsEntity{});
            basicsTable.Entities.back().key = std::string(key);
            basicsTable.Entities.back().value = value;
        }
    }
    // Removes each row with this key, so that no duplicate is left to be found.
    void Remove(std::string_view key) {
        std::erase_if(basicsTable.Entities, [&](const BasicsEntity& row) { return row.key == key; });
    }
    // Hands out pointers into this object, which must therefore outlive the reading. The
    // sensitivity is the stored steering setting from 0 to 1.
    GameConfig::Sources Sources(float sensitivity = 0.5f) const {
        return {&basicsTable, &aiConfig, &luckybox, sensitivity};
    }
};

// Reads a field through the member pointer held in the variant, so that floats, ints, bools and
// lists can be compared as one number. A list is reduced to its length, so an empty list matches a
// default of 0.
double FieldNumber(const GameConfig& config, const TuningValue& value) {
    return std::visit(
        [&](auto member) -> double {
            const auto& field = config.*member;
            if constexpr (std::is_same_v<std::decay_t<decltype(field)>, IntList>)
                return static_cast<double>(field.size());
            else
                return static_cast<double>(field);
        },
        value.member);
}

TEST(GameConfig, EveryFieldStartsAtItsDeclaredDefault) {
    GameConfig config;
    std::set<std::string_view> fields;
    for (const TuningValue& value : GameConfig::TuningValues()) {
        // The insertion fails on a repeated name, so this also proves that no field is declared
        // twice.
        EXPECT_TRUE(fields.insert(value.field).second) << value.field;
        EXPECT_EQ(FieldNumber(config, value), value.defaultValue) << value.field;
    }
    // A field added to or taken from the record changes this count, which has to be updated along
    // with it.
    EXPECT_EQ(GameConfig::TuningValues().size(), 208u);
    EXPECT_EQ(config.触屏车速, 20.0f);
    EXPECT_EQ(config.左右移动速度, 0.15f);
    EXPECT_EQ(config.FramePerSeconds, 60);
    EXPECT_TRUE(config.CloseAITransfer);
    EXPECT_EQ(config.统一激励视频广告开关, 1);
    EXPECT_EQ(config.AIJudegOperationDistance, 50.0f);
    EXPECT_TRUE(config.AIRankingCoins.empty());
    EXPECT_EQ(GameConfig::rewardLevelMapName, "coinsroad");
}

TEST(GameConfig, TheShippedTablesHoldEveryKeyTheRecordReads) {
    Shipped shipped;
    for (const TuningValue& value : GameConfig::TuningValues()) {
        if (value.source == TuningSource::Basics) {
            EXPECT_TRUE(shipped.basicsTable.FindByKey(value.key)) << "basics lacks \"" << value.key << "\"";
        } else if (value.source == TuningSource::AIConfig) {
            // One AI field may be fed by several rows, with their keys joined by '|'. Each part is
            // looked up by itself.
            for (const std::string& key : engine::Strings::Split(value.key, '|'))
                EXPECT_TRUE(shipped.aiConfig.FindByKey(key)) << "AIConfig lacks \"" << key << "\"";
        }
    }
    // Diamonds and gold each need a row of their own.
    EXPECT_GE(shipped.luckybox.size(), 2u);

    engine::LogCapture log;
    GameConfig config;
    config.ReadTables(shipped.Sources());
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    EXPECT_FALSE(config.地图宝箱随机钻石奖励.empty());
    EXPECT_FALSE(config.地图宝箱随机金币奖励.empty());
    EXPECT_EQ(config.AIRankingCoins.size(), 3u);
}

// Three required rows are taken out and the record is expected to keep its declared values. The
// exact count of three errors also shows that the remaining rows are read without complaint.
TEST(GameConfig, AMissingRequiredKeyKeepsTheDefaultAndIsLogged) {
    Shipped shipped;
    shipped.Remove("触屏特技转速");
    shipped.Remove("firstRateLimit");
    shipped.aiConfig.Entities.erase(shipped.aiConfig.Entities.begin());  // AISpeedSlow
    engine::LogCapture log;
    GameConfig config;
    config.ReadTables(shipped.Sources());
    EXPECT_EQ(config.触屏特技转速, 8.0f);
    EXPECT_EQ(config.FirstRateLimit, 2);
    EXPECT_EQ(config.AISpeedSlow, 35.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "the basics key \"触屏特技转速\" is missing; 触屏特技转速 keeps 8"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the basics key \"firstRateLimit\" is missing"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the AIConfig key \"AISpeedSlow\" is missing"));
    EXPECT_EQ(log.Errors().size(), 3u);
}

TEST(GameConfig, TableFloatsBecomeFieldsByTheirRules) {
    struct Case {
        const char* key;
        float value;
        double expected;
        // The field's name is given separately because it can differ from the key, as with
        // firstRateLimit and FirstRateLimit.
        const char* field;
    };
    // Rounding down turns -2.5 into -3, while dropping the fraction gives -2. A float beyond the
    // int range ends at the limit, so 3e9 gives 2147483647. Among the particular rules, a length
    // scale of 0 or less becomes 1, the FestivaIActivitySW switch is on for exactly 1 (0.99 and 2
    // give 0), and the two chest times are multiplied by 3600, so 1.5 becomes 5400.
    const Case cases[] = {
        // Rounded down versus fraction dropped.
        {"firstRateLimit", 2.7f, 2, "FirstRateLimit"},
        {"firstRateLimit", -2.5f, -3, "FirstRateLimit"},
        {"coinsInRow", 4.999f, 4, "coinsInRow"},
        {"新手教程试用皮肤ID", 32.9f, 32, "新手教程试用皮肤ID"},
        {"新手教程试用皮肤ID", -2.5f, -2, "新手教程试用皮肤ID"},
        {"AI分布最小计算速度差", 0.25f, 0.25f, "AI分布最小计算速度差"},
        {"firstRateLimit", 3e9f, 2147483647, "FirstRateLimit"},
        // The particular rules.
        {"地图简单关卡长度比例", 0, 1, "mapSampleScale"},
        {"地图简单关卡长度比例", -3, 1, "mapSampleScale"},
        {"地图简单关卡长度比例", 0.5f, 0.5f, "mapSampleScale"},
        {"FestivaIActivitySW", 1, 1, "FestivaIActivitySW"},
        {"FestivaIActivitySW", 0.99f, 0, "FestivaIActivitySW"},
        {"FestivaIActivitySW", 2, 0, "FestivaIActivitySW"},
        {"小宝箱CD刷新时间", 1.5f, 5400, "小宝箱CD刷新时间"},
        {"大宝箱CD刷新时间", 0, 0, "大宝箱CD刷新时间"},
        {"battlePass开关", 1, 0, "battlePass开关"},
        {"Bundle上传时间戳", 1234, 1234, "Bundle时间戳"},
        {"订阅后钻石奖励", 30.7f, 30, "订阅后钻石奖励"},
    };
    for (const Case& c : cases) {
        // Fresh tables for each case, so that one changed row does not leak into the next.
        Shipped shipped;
        shipped.Set(c.key, c.value);
        GameConfig config;
        config.ReadTables(shipped.Sources());
        const TuningValue* value = nullptr;
        for (const TuningValue& v : GameConfig::TuningValues())
            if (v.field == c.field) value = &v;
        // Stops the test on a misspelt field name before the null pointer is dereferenced below.
        ASSERT_NE(value, nullptr) << c.field;
        EXPECT_FLOAT_EQ(FieldNumber(config, *value), c.expected) << c.key << " = " << c.value;
    }
}

// An absent optional key differs from an absent required one in two ways: the field takes a
// fallback, which need not be its declared default, and no error is logged.
TEST(GameConfig, OptionalKeysGiveTheirFallbackWhenAbsent) {
    Shipped shipped;
    for (const char* key : {"相册解锁价格1", "相册解锁价格2", "相册解锁价格3", "相册解锁价格4",
                            "相册解锁价格5", "相册解锁价格6", "最大连续跳跃死亡次数", "统一激励视频广告开关",
                            "高价值插屏广告冷却时间", "低价值插屏广告冷却时间", "成功上去彩虹关免费次数",
                            "BattlePass满级后钻石奖励数量", "Bundle上传时间戳", "相册开关", "battlePass开关"})
        shipped.Remove(key);
    engine::LogCapture log;
    GameConfig config;
    config.ReadTables(shipped.Sources());
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    for (int price : {config.相册解锁价格1, config.相册解锁价格2, config.相册解锁价格3, config.相册解锁价格4,
                      config.相册解锁价格5, config.相册解锁价格6})
        EXPECT_EQ(price, 199);
    EXPECT_EQ(config.最大连续跳跃死亡次数, 3);
    EXPECT_EQ(config.统一激励视频广告开关, 0);  // the fallback, not the default 1
    EXPECT_EQ(config.高价值插屏广告冷却时间, 30);
    EXPECT_EQ(config.低价值插屏广告冷却时间, 20);
    EXPECT_EQ(config.成功上去彩虹关免费次数, 1);
    EXPECT_EQ(config.BattlePass满级后钻石奖励数量, 20);
    EXPECT_EQ(config.Bundle时间戳, 0.0f);
    EXPECT_EQ(config.相册开关, 0);
    EXPECT_EQ(config.battlePass开关, 0);

    // Present rows win over the fallback, zeros included.
    Shipped present;
    present.Set("最大连续跳跃死亡次数", 0);
    // A present row still goes through the conversion to int, which takes 120.6 to 120.
    present.Set("相册解锁价格3", 120.6f);
    GameConfig fromRows;
    fromRows.ReadTables(present.Sources());
    EXPECT_EQ(fromRows.最大连续跳跃死亡次数, 0);
    EXPECT_EQ(fromRows.相册解锁价格3, 120);
}

// With both bounds present the speed is interpolated between them: 0.1 + 0.5 * (0.3 - 0.1) = 0.2,
// while sensitivities 0 and 1 give the bounds themselves. The field's own row of 0.15 then plays
// no part.
TEST(GameConfig, SteeringFollowsTheStoredSensitivityBetweenItsBounds) {
    Shipped shipped;
    shipped.Set("左右移动速度", 0.15f);
    shipped.Set("左右移动速度下限", 0.1f);
    shipped.Set("左右移动速度上限", 0.3f);
    for (auto [sensitivity, expected] : {std::pair{0.5f, 0.2f}, {0.0f, 0.1f}, {1.0f, 0.3f}}) {
        GameConfig config;
        config.ReadTables(shipped.Sources(sensitivity));
        EXPECT_FLOAT_EQ(config.左右移动速度, expected) << sensitivity;
    }
    // Without a bound the steering keeps its own row rather than dropping to nothing.
    shipped.Remove("左右移动速度上限");
    engine::LogCapture log;
    GameConfig config;
    config.ReadTables(shipped.Sources(0.5f));
    EXPECT_FLOAT_EQ(config.左右移动速度, 0.15f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"左右移动速度上限\" is missing"));
}

TEST(GameConfig, AIValuesAndTheirQuirks) {
    Shipped shipped;
    shipped.Set("触屏车速", 0.9f);
    // Replaces the whole AI table. AIMinCoins and the third coin row are left out on purpose, to
    // show what a gap does.
    shipped.aiConfig = AIRows({{"AISpeedSlow", 0.8f},
                           {"AISpeedQuick", 30},
                           {"MaxTimeDistanceFromAIToPlayer", 2},
                           {"AITimesToResistPlayer", 2.9f},
                           {"第一名AI金币数", 60.8f},
                           {"第二名AI金币数", 45},
                           {"AIMaxCoins", 70.5f},
                           {"第一名AI钻石数", 3},
                           {"第二名AI钻石数", 2},
                           {"第三名AI钻石数", 1}});
    engine::LogCapture log;
    GameConfig config;
    config.ReadTables(shipped.Sources());
    // The basics speed is read after this: the constructor's 20 counts, not the table's 0.9.
    EXPECT_FLOAT_EQ(config.MaxDistanceFromAIToPlayer, 2 * (30 - 20.0f));
    EXPECT_FLOAT_EQ(config.触屏车速, 0.9f);
    // Declared as 50, it ends at 20 here, equal to the distance 2 * (30 - 20) checked above.
    EXPECT_EQ(config.AIJudegOperationDistance, 20.0f);
    EXPECT_FLOAT_EQ(config.AISpeedSlow, 0.8f);
    EXPECT_EQ(config.AITimesToResistPlayer, 2);
    EXPECT_EQ(config.AIMaxCoins, 70);
    EXPECT_EQ(config.AIMinCoins, 20);  // missing: the default stays
    // The missing third row fills its place with 0, so the list keeps three entries and each place
    // keeps its index. Fractions are dropped, 60.8 giving 60.
    EXPECT_EQ(config.AIRankingCoins, (IntList{60, 45, 0}));
    EXPECT_EQ(config.AIRankingDiamonds, (IntList{3, 2, 1}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the AIConfig key \"第三名AI金币数\" is missing"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the AIConfig key \"AIMinCoins\" is missing"));
    EXPECT_FALSE(log.Contains("basics key"));
}

// Amounts are split at commas and trimmed, and a part that is no number is skipped with an error.
// "5,,x,6" keeps 5 and 6 and logs two errors. "5,10," logs one for the empty part after the last
// comma and one for the missing gold row, and an empty table logs one per missing row. A third row
// is ignored.
TEST(GameConfig, ChestAmountsComeFromTheFirstTwoRows) {
    struct Case {
        std::initializer_list<const char*> rows;
        IntList diamonds;
        IntList gold;
        int errors;
    };
    const Case cases[] = {
        {{" 5, 10 ,20", "100,200"}, {5, 10, 20}, {100, 200}, 0},
        {{"7", "8", "9"}, {7}, {8}, 0},
        {{"5,,x,6", " 300 "}, {5, 6}, {300}, 2},
        {{"5,10,"}, {5, 10}, {}, 2},
        {{}, {}, {}, 2},
    };
    for (const Case& c : cases) {
        LuckyboxReward chest = Chest(c.rows);
        engine::LogCapture log;
        GameConfig config;
        // Null basics and AI tables are skipped without an error, so the count covers the chest
        // alone.
        config.ReadTables({nullptr, nullptr, &chest, 0.5f});
        EXPECT_EQ(config.地图宝箱随机钻石奖励, c.diamonds);
        EXPECT_EQ(config.地图宝箱随机金币奖励, c.gold);
        EXPECT_EQ(static_cast<int>(log.Errors().size()), c.errors);
    }
}

TEST(GameConfig, FirstFrameValuesAndTheirZeroGuard) {
    struct Case {
        float spin;
        int frames;
    };
    const Case cases[] = {{7, 52}, {8, 45}, {360, 1}, {0.5f, 720}, {0, 45}, {-4, 45}};
    for (const Case& c : cases) {
        engine::LogCapture log;
        GameConfig config;
        config.触屏特技转速 = c.spin;
        config.重力加速度 = -0.02f;
        config.ComputeFirstFrameValues();
        EXPECT_EQ(config.FramesPerRotation, c.frames) << c.spin;
        EXPECT_FLOAT_EQ(config.TimeCostToRotation360, c.frames / 60.0f) << c.spin;
        EXPECT_FLOAT_EQ(config.GravityAbs, 0.02f * 3600) << c.spin;
        EXPECT_EQ(log.Errors().size(), c.spin > 0 ? 0u : 1u) << c.spin;
    }
}

TEST(GameConfig, TheFirstFrameHandsTheRewardedVideoShareToTheJavaSide) {
    for (float share : {0.0f, 0.25f, 1.0f}) {
        // Each round needs a world of its own: the channel value is expected to start at 0.5
        // again, although the round before left its own share there.
        engine::TestWorld test;
        Shipped shipped;
        shipped.Set("比例", share);
        GameConfig* config = test->CreateGameObject("GameManager")->AddComponent<GameConfig>(shipped.Sources());
        EXPECT_EQ(AndroidSDK::showNowChannel.get(), 0.5f) << share;  // its own value until the first frame
        test.Step();
        EXPECT_EQ(config->比例, share);
        EXPECT_EQ(AndroidSDK::showNowChannel.get(), share);
    }
}

// The expected distance is the clamped speed difference, divided by the player's speed and
// multiplied by the length. For the first case 20 - 35 = -15 is raised to 2, and 2 / 20 * 1000 =
// 100. The last two differences, 0.2 and 0.1, lie within the bounds and are used as they are.
TEST(GameConfig, AISpreadIsClampedAndNeverDividesByZero) {
    struct Case {
        float speed, slow, low, high;
        int length;
        float expected;
    };
    const Case cases[] = {
        {20, 35, 2, 10, 1000, 100},  // d = -15 is raised to 2
        {20, 5, 2, 10, 1000, 500},   // d = 15 is lowered to 10
        {1, 0.8f, 0.05f, 0.3f, 1500, 300},
        {0.9f, 0.8f, 0.05f, 0.3f, 1530, 0.1f / 0.9f * 1530},
    };
    for (const Case& c : cases) {
        GameConfig config;
        config.触屏车速 = c.speed;
        config.AISpeedSlow = c.slow;
        config.AI分布最小计算速度差 = c.low;
        config.AI分布最大计算速度差 = c.high;
        config.ResetAIInitDistance(c.length);
        EXPECT_NEAR(config.AIInitDistance, c.expected, 1e-3) << c.speed << " " << c.slow;
    }
    engine::LogCapture log;
    GameConfig config;
    // With speed 0 there is nothing to divide by, so the earlier distance of 77 must survive and
    // an error is logged.
    config.触屏车速 = 0;
    config.AIInitDistance = 77;
    config.ResetAIInitDistance(1000);
    EXPECT_EQ(config.AIInitDistance, 77.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "触屏车速 is 0"));
}

TEST(GameConfig, WakesWithTheTablesAndTheFirstStaysTheInstance) {
    engine::TestWorld test;
    Shipped shipped;
    shipped.Set("触屏特技转速", 6);
    shipped.Set("插屏动画开关", 1);
    // The log line puts 2020 in front of the value padded to eight digits, so 1010900 appears as
    // 202001010900.
    shipped.Set("Bundle上传时间戳", 1010900);

    engine::GameObject* first = test->CreateGameObject("GameManager");
    GameConfig* config = first->AddComponent<GameConfig>(shipped.Sources());
    EXPECT_EQ(GameConfig::instance.get().get(), config);
    EXPECT_EQ(config->触屏特技转速, 6.0f);
    EXPECT_EQ(config->FramesPerRotation, 0);  // derived on the first frame
    EXPECT_TRUE(test.log().Contains(engine::LogLevel::Info, "插屏动画开关 : 1"));
    EXPECT_TRUE(test.log().Contains(engine::LogLevel::Info, "bundle:202001010900"));
    // The first step runs the first-frame work: 360 / 6 = 60 frames.
    test.Step();
    EXPECT_EQ(config->FramesPerRotation, 60);

    // A second record can exist, but it does not replace the first as the instance. Once the first
    // is destroyed the instance is empty: the survivor is not promoted, and the next one created
    // takes the place.
    engine::GameObject* second = test->CreateGameObject("GameManager");
    GameConfig* copy = second->AddComponent<GameConfig>(shipped.Sources());
    EXPECT_EQ(GameConfig::instance.get().get(), config);
    test->Destroy(first);
    test.Step();
    EXPECT_FALSE(GameConfig::instance.get());
    engine::GameObject* third = test->CreateGameObject("GameManager");
    GameConfig* next = third->AddComponent<GameConfig>(shipped.Sources());
    EXPECT_EQ(GameConfig::instance.get().get(), next);
    EXPECT_NE(next, copy);
}

}  // namespace
}  // namespace zandrove
