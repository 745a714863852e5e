/*
 * Checks what the analytics builders hand over: the event name, the property keys in order, and
 * the type as well as the value of each property. Describe flattens a property bag into text so
 * that one matcher compares all of that at once. SetUp gives the game data and the race record
 * known values, because many builders read those besides their arguments, and Last picks the
 * newest record from the log after a call. Later tests cover state that outlives a single event:
 * the stored ad click count, the registered instant kept for a run, and the user snapshot built
 * from device and player data.
 */
#include <gmock/gmock.h>

#include <functional>

#include "engine/text/NumberFormat.h"
#include "game/garage_shop/shop/ShopUI.h"
#include "game/services/FEventSDK.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace zandrove::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// "key:type=value" for every property, in order.
std::vector<std::string> Describe(const EventProperties& properties) {
    std::vector<std::string> out;
    for (const auto& [key, value] : properties) {
        std::string text = std::visit(
            [](const auto& v) -> std::string {
                using T = std::decay_t<decltype(v)>;
                // The branch is chosen at compile time, since v.ToString and v.size exist for some
                // alternatives only and a plain if would not compile for an int. A list is reduced
                // to its length: {1, 11, 200} becomes "3 ints", so its elements are not compared.
                if constexpr (std::is_same_v<T, std::string>)
                    return v;
                else if constexpr (std::is_same_v<T, engine::DateTime>)
                    return v.ToString("yyyy-MM-dd HH:mm:ss");
                else if constexpr (std::is_same_v<T, std::vector<int>>)
                    return std::to_string(v.size()) + " ints";
                else
                    return engine::ToString(v);
            },
            value);
        // The type name stands between key and value so that a number sent as text does not pass
        // for a number: "k:int=1" and "k:string=1" differ.
        out.push_back(key + ":" + std::string(AnalyticsValueTypeName(value)) + "=" + text);
    }
    return out;
}

class FEventSDKTest : public ServicesTest {
  protected:
    void SetUp() override {
        // The numbers are all different, so a builder that reads the wrong field shows a wrong
        // value instead of passing by chance.
        GameData& d = Data();
        d.CurrentLevel = 7;
        d.CurrentSpeedLevel = 3;
        d.CurrentBikeLevel = 4;
        d.Diamond = 55;
        d.MysticalBoxIntegral = 12;
        // The two-argument completed event reports this count as it stands, adnumComplete 9, while
        // the matching click event raises its own count first and starts at 1.
        d.AccuLookADCompletedTimes = 9;
        // The record must already exist here because it is dereferenced. The playerId property of
        // LogResultProcess is expected to carry this text.
        Session().CompeRecord->playid = "1767225600dev";
    }

    // The vector is a local copy, but its elements point at records held by the log, so the
    // returned reference outlives it. With no event the test is marked as failed and an empty
    // static record is returned, which keeps back() from being called on an empty vector.
    const NamedEventRecord& Last() {
        const auto events = log().NamedEvents();
        if (events.empty()) {
            ADD_FAILURE() << "no named event";
            static const NamedEventRecord none;
            return none;
        }
        return *events.back();
    }
};

// One row of the table below. The call is wrapped in a function so that it runs inside the loop,
// between two looks at the log, and not while the table is built. The builder text is just a label
// for failure messages; "/1" and "/2" tell apart overloads by their number of arguments.
struct BuilderCase {
    const char* builder;
    std::function<void()> call;
    const char* eventName;
    std::vector<std::string> properties;
};

// All rows share one fixture and run in order, so counters carry over from row to row. The
// two-argument click row still expects adnumClick 1 although the one-argument click ran before it,
// which shows that the shorter overload leaves the counter alone.
TEST_F(FEventSDKTest, EveryBuilderSendsItsNameKeysAndTypes) {
    // The box draw row expects openMode, a property the builder leaves out when there is no shop
    // page, so the page has to exist before the loop runs.
    ShopUI* shop = tw->CreateGameObject("ShopUI")->AddComponent<ShopUI>();
    shop->openGoldBoxType = 0;

    const std::vector<BuilderCase> cases = {
        {"LogResultProcess",
         [] { FEventSDK::LogResultProcess("ShowRate", 1); },
         "resultProcess",
         {"ShowRate:int=1", "playerId:string=1767225600dev", "currentLevel:int=7"}},
        {"LogClickEvent", [] { FEventSDK::LogClickEvent("shop"); }, "clickEvent", {"btnName:string=shop"}},
        {"LogUpgradeEvent",
         [] { FEventSDK::LogUpgradeEvent("speedLevelUp", 7, 3, 2); },
         "upgradeEvent",
         {"upgradeType:string=speedLevelUp", "currentLevel:int=7", "skillLevel:int=3", "clickCount:int=2"}},
        {"LogLoadAdViewEvent",
         [] { FEventSDK::LogLoadAdViewEvent("revive"); },
         "loadAdView",
         {"adType:string=revive", "adState:string=click"}},
        {"LogADEvent/1",
         [] { FEventSDK::LogADEvent("revive"); },
         "adEvent",
         {"adType:string=revive", "adState:string=click"}},
        {"LogADExposeEvent",
         [] { FEventSDK::LogADExposeEvent("revive"); },
         "adEvent",
         {"adType:string=revive", "adState:string=expose"}},
        {"LogADCompletedEvent/1",
         [] { FEventSDK::LogADCompletedEvent("revive"); },
         "adEvent",
         {"adType:string=revive", "adState:string=completed"}},
        {"LogADInterruptedEvent/1",
         [] { FEventSDK::LogADInterruptedEvent("revive"); },
         "adEvent",
         {"adType:string=revive", "adState:string=interrupted"}},
        {"LogADEvent/2",
         [] { FEventSDK::LogADEvent("revive", "race"); },
         "adEvent",
         {"adType:string=revive", "adState:string=click", "otherParam:string=race", "adnumClick:int=1",
          "level:int=7", "motoLevel:int=4"}},
        {"LogADCompletedEvent/2",
         [] { FEventSDK::LogADCompletedEvent("revive", "race"); },
         "adEvent",
         {"adType:string=revive", "adState:string=completed", "otherParam:string=race", "adnumComplete:int=9",
          "level:int=7", "motoLevel:int=4"}},
        {"LogADInterruptedEvent/2",
         [] { FEventSDK::LogADInterruptedEvent("revive", "race"); },
         "adEvent",
         {"adType:string=revive", "adState:string=interrupted", "otherParam:string=race"}},
        {"LogADViewEvent",
         [] { FEventSDK::LogADViewEvent("result"); },
         "adViewEvent",
         {"pageType:string=result", "adState:string=view"}},
        {"LoadingProcessEvent",
         [] { FEventSDK::LoadingProcessEvent(1, 0, 1, 1, 0, 0, 1, 0, 0, 1, 1); },
         "loadingProcess",
         {"reviewOpen:int=1", "userProperty:int=0", "findStrategy:int=1", "downConfig:int=1",
          "config_AorB:int=0", "changeConfigA:int=0", "versionNumber:int=1", "hasCacheConfig:int=0",
          "readCacheConfig:int=0", "readLocalConfig:int=1", "readDownConfig:int=1"}},
        {"LogChangeConfigurationEvent",
         [] { FEventSDK::LogChangeConfigurationEvent("EN-B"); },
         "changeConfiguration",
         {"cfType:string=EN-B"}},
        {"LogGarageGuideEvent",
         [] { FEventSDK::LogGarageGuideEvent("clickGarage"); },
         "garageGuide",
         {"clickGarage:string=clickGarage", "currentLevel:int=7"}},
        {"LogGachaponEvent",
         [] { FEventSDK::LogGachaponEvent(2); },
         "gachapon",
         {"boxType:int=2", "currentLevel:int=7", "speedLevel:int=3", "openMode:int=0", "remainDiamond:int=55",
          "scoreChange:int=12"}},
        {"LogGuidanceEvent",
         [] { FEventSDK::LogGuidanceEvent("ClickShop"); },
         "guidance",
         {"guidanceType:string=ClickShop", "speedLevel:int=3"}},
        {"LogDeathEvent",
         [] { FEventSDK::LogDeathEvent(1, 2, 0); },
         "deathMode",
         {"deathType:int=1", "reviveChance:int=2", "reviveState:int=0"}},
    };
    for (const BuilderCase& c : cases) {
        SCOPED_TRACE(c.builder);
        size_t before = log().NamedEvents().size();
        c.call();
        // A builder must add exactly one event. The check is an ASSERT because after a call that
        // sent nothing, Last would return the event of the row before and the lines below would
        // compare the wrong one.
        ASSERT_EQ(log().NamedEvents().size(), before + 1);
        EXPECT_EQ(Last().eventName, c.eventName);
        // The match covers order and count too, so an extra property or two swapped keys fail the
        // row.
        EXPECT_THAT(Describe(Last().properties), ElementsAreArray(c.properties));
    }
}

TEST_F(FEventSDKTest, OnePropertyEventsKeepTheValueType) {
    FEventSDK::LogEvent("a", "k", 3);
    FEventSDK::LogEvent("b", "k", true);
    // Without an overload of its own a literal would choose bool, because pointer to bool is a
    // standard conversion and ranks above the conversion to std::string.
    FEventSDK::LogEvent("c", "k", "text");  // a literal stays a text, not a bool
    FEventSDK::LogEvent("d", "k", std::string("text"));
    FEventSDK::LogEvent("e", "k", engine::DateTime(2026, 1, 2, 3, 4, 5));
    FEventSDK::LogEvent("f");
    std::vector<std::string> seen;
    for (const NamedEventRecord* e : log().NamedEvents())
        for (const std::string& p : Describe(e->properties)) seen.push_back(e->eventName + " " + p);
    EXPECT_THAT(seen, ElementsAre("a k:int=3", "b k:bool=True", "c k:string=text", "d k:string=text",
                                  "e k:datetime=2026-01-02 03:04:05"));
    // Event "f" has no properties and so adds nothing to the list above; its name is checked here
    // to show that it was sent all the same.
    EXPECT_EQ(log().NamedEvents().back()->eventName, "f");
}

// The count runs across ad types: the "revive" click gives 1 and the "doubleCoins" click gives 2.
// The same number must end up in the event, in the game data and in the stored preferences.
TEST_F(FEventSDKTest, RewardedClicksAreCountedAndStoredEvenThoughNothingLeaves) {
    FEventSDK::LogADEvent("revive", "race");
    FEventSDK::LogADEvent("doubleCoins", "result");
    auto clicks = log().NamedEvents("adEvent");
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(std::get<int>(*clicks[0]->properties.Find("adnumClick")), 1);
    EXPECT_EQ(std::get<int>(*clicks[1]->properties.Find("adnumClick")), 2);
    EXPECT_EQ(Data().ADClickTimes, 2);
    // The default of -1 tells a key that was never written from a stored zero.
    EXPECT_EQ(platform::PlayerPrefs::GetInt("ADClickTimes", -1), 2);
}

TEST_F(FEventSDKTest, BoxDrawWithoutAShopPageLeavesOutThePaymentMode) {
    ASSERT_FALSE(ShopUI::m_Instance.get());
    // The property is dropped, not sent with a default value: remainDiamond follows speedLevel
    // directly, where the table above has openMode between them.
    FEventSDK::LogGachaponEvent(1);
    EXPECT_THAT(Describe(Last().properties),
                ElementsAre("boxType:int=1", "currentLevel:int=7", "speedLevel:int=3", "remainDiamond:int=55",
                            "scoreChange:int=12"));
}

TEST_F(FEventSDKTest, ResultProcessWithoutARaceRecordLeavesOutThePlayerId) {
    // Takes away the record made in SetUp. The builder then has to leave playerId out instead of
    // reading through an empty pointer or sending an empty text.
    Session().CompeRecord.reset();
    FEventSDK::LogResultProcess("ShowRate", 0);
    EXPECT_THAT(Describe(Last().properties), ElementsAre("ShowRate:int=0", "currentLevel:int=7"));
}

TEST_F(FEventSDKTest, LoadingProcessAndConfigurationChangeAlsoLogTheirLines) {
    // The eleven arguments must appear in the line in parameter order: 1 0 1 1 0 0 1 0 0 1 1.
    FEventSDK::LoadingProcessEvent(1, 0, 1, 1, 0, 0, 1, 0, 0, 1, 1);
    EXPECT_TRUE(tw.log().Contains(
        "提审开关是否打开:1 -- 是否为新老用户:0 -- 是否从网络查询到策略:1 -- 是否成功下载网络配置:1 -- "
        "本地策略是否为A:0 -- 是否强制更改为A:0 -- 本地版本号是否大与配置版本号:1 -- 是否有可用缓存:0 -- "
        "读取缓存配置:0 -- 读取本地配置:1 -- 读取下载配置:1"));
    FEventSDK::LogChangeConfigurationEvent("EN-A");
    EXPECT_TRUE(tw.log().Contains("用户策略配置改变时上报之前配置项名称EN-A"));
}

TEST_F(FEventSDKTest, UserPropertySettersRecordWhatTheyAreGiven) {
    FEventSDK::LogUserInfo("Level", 7);
    FEventSDK::LogUserInfo("sensitivity", "0.5");
    // The list overload has no key to store, so its record shows an empty one and reads
    // ":int_list=3 ints" after the setter name.
    FEventSDK::LogUserInfo(std::vector<int>{1, 11, 200});
    FEventSDK::LogAddUserInfo("rewardStage", 1);
    FEventSDK::LogAddUserInfo("goldPurchaseTime", 1.5f);
    std::vector<std::string> seen;
    for (const UserPropertyRecord* r : log().UserProperties())
        for (const std::string& p : Describe(r->properties)) seen.push_back(r->setter + " " + p);
    EXPECT_THAT(seen, ElementsAre("LogUserInfo Level:int=7", "LogUserInfo sensitivity:string=0.5",
                                  "LogUserInfo :int_list=3 ints", "LogAddUserInfo rewardStage:int=1",
                                  "LogAddUserInfo goldPurchaseTime:float=1.5"));
}

TEST_F(FEventSDKTest, PairBuildersWriteTheValueAsText) {
    // Booleans are written with a capital letter, the same text that Describe gives for a bool
    // property.
    EXPECT_THAT(FEventSDK::GenerateStringArray("k", true), ElementsAre("k", "True"));
    EXPECT_THAT(FEventSDK::GenerateStringArray("k", false), ElementsAre("k", "False"));
    EXPECT_THAT(FEventSDK::GenerateStringArray("k", -12), ElementsAre("k", "-12"));
    EXPECT_THAT(FEventSDK::GenerateStringArray("k", "v"), ElementsAre("k", "v"));
}

// ---------------------------------------------------------------- registered instant

TEST_F(FEventSDKTest, TheRegisteredInstantIsTheFirstUseOfThisRun) {
    // Moving the clock before the first use separates that moment from the start of the run; an
    // instant taken at launch would be 3600 seconds too early and fail the comparison below.
    tw.clock().Advance(3600);
    const std::string first = FEventSDK::RegisterTimeTicks();
    EXPECT_EQ(first, std::to_string(tw.clock().LocalTicks()));
    tw.clock().Advance(600);
    // Sending an event later in the run must not move the instant, even though 600 seconds have
    // passed.
    FEventSDK::LogClickEvent("x");
    EXPECT_EQ(FEventSDK::RegisterTimeTicks(), first);

    tw.Restart();  // the next launch starts again
    tw.clock().Advance(60);
    EXPECT_NE(FEventSDK::RegisterTimeTicks(), first);
    // Equality with the present clock shows that the instant is taken at the first use after the
    // restart, not at the restart itself 60 seconds earlier.
    EXPECT_EQ(FEventSDK::RegisterTimeTicks(), std::to_string(tw.clock().LocalTicks()));
}

TEST_F(FEventSDKTest, UserSnapshotCountsRegisteredDaysFromTheRegisteredInstant) {
    // Init has to come before the clock moves. Without it the snapshot would itself be the first
    // use of the registered instant and would count 0 days.
    FEventSDK::Init();
    // Two days and one hour: the started third day does not count, so the snapshot reports 2.
    tw.clock().Advance(2 * 86400 + 3600);
    FEventSDK::InitLogUserInfo();
    const UserPropertyRecord* snapshot = log().UserProperties().back();
    ASSERT_TRUE(snapshot->properties.Find("registerDaysDist"));
    EXPECT_EQ(std::get<int>(*snapshot->properties.Find("registerDaysDist")), 2);
}

TEST_F(FEventSDKTest, UserSnapshotCarriesTheDeviceAndPlayerValues) {
    Data().HaveSkinList = {1, 11, 200};
    Data().Sensitivity = 0.75f;
    FEventSDK::InitLogUserInfo();
    const EventProperties& p = log().UserProperties().back()->properties;
    auto text = [&](const char* key) {
        const AnalyticsValue* v = p.Find(key);
        return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v)
                                                            : std::string("<none>");
    };
    EXPECT_EQ(text("sensitivity"), "0.75");
    EXPECT_EQ(text("channel"), "morvane");
    // The list itself is not sent under this key, just its length, and that as text, unlike the
    // int properties checked at the end.
    EXPECT_EQ(text("HaveSkinCount"), "3");
    EXPECT_EQ(text("deviceName"), "Generic Android M20");
    EXPECT_EQ(text("graphicsDeviceName"), "Adreno (TM) 618");
    // Nothing in this test runs FSystemSetting::Init, so the tier has not been worked out and the
    // snapshot carries the name of the INVALID value.
    EXPECT_EQ(text("EGraphicLevel"), "INVALID");
    EXPECT_EQ(text("userValue"), "High");
    EXPECT_EQ(std::get<int>(*p.Find("setID1")), 0);  // no suit tables bound here
    EXPECT_EQ(std::get<int>(*p.Find("processorCount")), 8);
    EXPECT_EQ(std::get<int>(*p.Find("userCurrentLevel")), 7);
}

}  // namespace
}  // namespace zandrove::testing
