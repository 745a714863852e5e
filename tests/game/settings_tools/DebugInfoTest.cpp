// The debug overlay of a test build in the real main scene: made once by the hub, its pages
// picked by its drop-down, its rows written by the race session every frame, and nothing at
// all in a release build or with the master switch on.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EventManager.h"
#include "game/liveops/TimeLimitedActivityManager.h"
#include "game/race/AI.h"
#include "game/screens/hub/UITouchMask.h"
#include "game/settings_tools/DebugConfig.h"
#include "game/settings_tools/DebugInfo.h"
#include "game/types/LandInfo.h"
#include "tests/game/race/RaceFixture.h"

namespace zandrove {
namespace {

using testing::Race;

engine::TestWorldOptions TestBuild() {
    engine::TestWorldOptions options;
    options.device.build.gm = true;
    return options;
}

std::string Row(size_t i) {
    DebugInfo* overlay = DebugInfo::Instance.get().get();
    return overlay && i < overlay->InfoList.size() && overlay->InfoList[i] ? overlay->InfoList[i]->text() : "";
}

engine::Dropdown* Pages(Race& race) {
    engine::GameObject* found = race.tw->Find("Dropdown");
    return found ? found->GetComponent<engine::Dropdown>() : nullptr;
}

TEST(DebugOverlay, ATestBuildHasOneOverlayOfFifteenRowsAndAReleaseBuildNone) {
    {
        Race release;
        EXPECT_EQ(DebugInfo::Instance.get().get(), nullptr);
        EXPECT_EQ(release.tw->Find("Dropdown"), nullptr);
    }
    Race race(TestBuild());
    DebugInfo* overlay = DebugInfo::Instance.get().get();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->InfoList.size(), 15u);
    EXPECT_EQ(overlay->ShowType, EnumDebugInfoType::activityInfo);
    EXPECT_TRUE(overlay->transform()->IsChildOf(race.hub()->transform()));
    ASSERT_NE(Pages(race), nullptr);
    EXPECT_EQ(Pages(race)->options().size(), 6u);
    EXPECT_EQ(race.missing(), 0);

    // A second overlay still builds its rows; the writers keep the first.
    race.tw.ExpectError("duplicate debuginfo instance!");
    engine::GameObject* second = engine::Instantiate(race.hub()->DebugInfoPrefab, race.hub()->transform());
    EXPECT_TRUE(race.tw.log().Contains(engine::LogLevel::Error, "duplicate debuginfo instance!"));
    EXPECT_EQ(second->GetComponent<DebugInfo>()->InfoList.size(), 15u);
    EXPECT_EQ(DebugInfo::Instance.get().get(), overlay);
}

TEST(DebugOverlay, TheAIPageFillsTwelveRowsAtOnceAndTheBattlePageRefillsEightEveryFrame) {
    Race race(TestBuild());
    race.BuildTrack(3);
    race.StartRace();
    engine::Dropdown* pages = Pages(race);
    ASSERT_NE(pages, nullptr);
    pages->Show();
    pages->ChooseOption(4);
    EXPECT_EQ(Row(0).rfind("躲避障碍概率：", 0), 0u) << Row(0);
    EXPECT_EQ(Row(3), std::string("配置关闭传送：") + (race.config().CloseAITransfer ? "True" : "False"));
    EXPECT_EQ(Row(10), "阻挡次数：" + std::to_string(race.config().AITimesToResistPlayer));
    const std::string interval = Row(11);
    EXPECT_EQ(interval.rfind("阻挡间隔：", 0), 0u);
    EXPECT_EQ(Row(12), "");

    pages->Show();
    pages->ChooseOption(5);
    EXPECT_EQ(Row(0).rfind("躲避障碍概率：", 0), 0u);  // not before the next frame
    race.Cruise();
    race.tw.Step();
    EXPECT_EQ(Row(0).rfind("当前可以传送：", 0), 0u);
    EXPECT_EQ(Row(6), "玩家基础车速：" + engine::ToString(race.config().触屏车速));
    const std::string gap = Row(2);
    race.tw.Step(30);
    EXPECT_NE(Row(2), gap);  // the leader's gap follows the race
    EXPECT_EQ(Row(11), interval);  // rows past the page keep what the last page wrote
}

TEST(DebugOverlay, TheTimePagesListEveryRiderAndTheTryRewardPageTheCounters) {
    Race race(TestBuild());
    race.BuildTrack(3);
    race.StartRace();
    DebugInfo* overlay = DebugInfo::Instance.get().get();
    ASSERT_NE(overlay, nullptr);
    ASSERT_EQ(race.session()->AIList.size(), 15u);
    overlay->ChangeValue(2);
    race.tw.Step();
    for (size_t i = 0; i < 15; ++i) EXPECT_EQ(Row(i).rfind("耗时: ", 0), 0u) << i;

    race.data().UnlookADCompetitionTimes = 4;
    race.data().IsHighValuePlayer = true;
    overlay->ChangeValue(1);
    EXPECT_EQ(Row(0), "未看广告场数：4");
    EXPECT_EQ(Row(1), "是否为高价值：True");
    // A watched ad resets the counter and the page shows it at once.
    EventManager::Instance.get()->LookAD.Invoke();
    EXPECT_EQ(Row(0), "未看广告场数：0");

    overlay->ChangeValue(9);  // no such page
    EXPECT_EQ(overlay->ShowType, EnumDebugInfoType::tryRewardInfo);
}

TEST(DebugOverlay, WithTheMasterSwitchOnEveryWriterSkips) {
    Race race(TestBuild());
    DebugConfig::instance.get()->CloseDebug = true;
    race.BuildTrack(3);
    race.StartRace();
    DebugInfo* overlay = DebugInfo::Instance.get().get();
    ASSERT_NE(overlay, nullptr);
    overlay->ShowType = EnumDebugInfoType::battleInfo;
    race.tw.Step(5);
    race.session()->SetAILevel();
    for (size_t i = 0; i < overlay->InfoList.size(); ++i) EXPECT_EQ(Row(i), "") << i;
}

TEST(DebugOverlay, TheThreeDayActivityWritesItsRowsOverAnyPageOnlyWithItsSwitch) {
    Race race(TestBuild());
    DebugInfo* overlay = DebugInfo::Instance.get().get();
    TimeLimitedActivityManager* activity = TimeLimitedActivityManager::Instance.get().get();
    ASSERT_NE(overlay, nullptr);
    ASSERT_NE(activity, nullptr);
    overlay->ChangeValue(4);  // the AI page fills rows 0 to 11
    const std::string aiRow = Row(6);
    ASSERT_FALSE(aiRow.empty());
    activity->GetDaysState(1);
    EXPECT_EQ(Row(6), aiRow);  // switch off: nothing written
    DebugConfig::instance.get()->IsDebugTLActivity = true;
    activity->GetDaysState(1);
    EXPECT_EQ(Row(6), "选中天数: 1");
    EXPECT_EQ(Row(7), "当前天数: " + engine::ToString(activity->curDay));
    EXPECT_EQ(Row(8), "当前操作天数: " + engine::ToString(activity->curOperationDay));
    EXPECT_EQ(overlay->ShowType, EnumDebugInfoType::aiConfigInfo);
    EXPECT_EQ(Row(5).rfind("加速带概率：", 0), 0u);  // the page's other rows stay
}

TEST(DebugOverlay, TwoClicksBringTheOverlayBackAndTheHandlersWriteTheirRows) {
    Race race(TestBuild());
    DebugInfo* overlay = DebugInfo::Instance.get().get();
    ASSERT_NE(overlay, nullptr);
    auto* rect = overlay->GetComponent<engine::RectTransform>();
    const engine::Vector2 home = rect->anchoredPosition();
    const std::string path = engine::EventSystem::PathOf(overlay->gameObject());
    race.tw.Advance(3.0f);  // past the menu's entrance, which holds the input lock
    // The first day's quest popup opened by itself over the menu; the player closes it.
    EventManager::Instance.get()->UIClosePopBox.Invoke(EnumPopBoxType::quest);
    race.tw.Advance(0.5f);
    EXPECT_EQ(UITouchMask::maskCount.get(), 0);
    const engine::ClickResult first = race.tw.Click(path);
    ASSERT_TRUE(first.delivered) << first.reason;
    EXPECT_EQ(rect->anchoredPosition().x, -375.0f - home.x);
    ASSERT_TRUE(race.tw.Click(path).delivered);
    EXPECT_EQ(rect->anchoredPosition(), home);

    LandInfo landing;
    landing.LandAngel = 12.5f;
    landing.DashFuel = 40.0f;
    overlay->OnPlayerLanded(landing);
    race.tw.Advance(1.5f);
    overlay->OnplayerDashStoped();
    EXPECT_EQ(Row(10), "当前落地角度：12.5");
    EXPECT_EQ(Row(11), "当前落地燃料：40");
    EXPECT_EQ(Row(12).rfind("当前喷气时间：1.5", 0), 0u) << Row(12);

    race.data().curSuitAdd = {{SuitAddType::N2OTime, 1.5f}};
    overlay->ShowSuitInfo();
    EXPECT_EQ(Row(0), "N2OTime:1.5");
    EXPECT_EQ(Row(1).rfind("当前速度：", 0), 0u);
    EXPECT_EQ(Row(2), "当前总转圈金币：0");

    overlay->SetInfo();
    EXPECT_EQ(overlay->InfoList.size(), 14u);
    EXPECT_EQ(Row(0), "");  // new rows; the old ones stay on screen unwritten
}

}  // namespace
}  // namespace zandrove
