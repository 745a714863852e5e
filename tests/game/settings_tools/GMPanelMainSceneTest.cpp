// The GM panel of a test build in the real main scene, opened by the menu's GM button: one row
// per family of buttons, each acting on its owner, and two panels at once.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/core/GameConfig.h"
#include "game/core/ItemManager.h"
#include "game/liveops/BattlePassProcess.h"
#include "game/liveops/QuestManager.h"
#include "game/race/PlayerController.h"
#include "game/services/IAPManager.h"
#include "game/settings_tools/DebugConfig.h"
#include "game/settings_tools/GMUI.h"
#include "tests/game/screens/HubFixture.h"
#include "tests/game/screens/race_end/ResultsFixture.h"

namespace zandrove {
namespace {

using testing::HubScene;

engine::TestWorldOptions GMBuild() {
    engine::TestWorldOptions options;
    options.device.build.gm = true;
    return options;
}

// The newest panel made by the hub's GM handler (a race covers the menu's button).
GMUI* OpenByHandler(engine::TestWorld& tw) {
    UIManager::Instance()->OnGMBtn();
    tw.Step();
    GMUI* newest = nullptr;
    for (GMUI* gm : tw->FindObjectsOfType<GMUI>()) newest = gm;
    tw.Advance(0.4f);
    return newest;
}

std::string PressOn(engine::TestWorld& tw, GMUI* gm, const std::string& button, const std::string& parameter) {
    gm->gameObject()->GetComponentInChildren<engine::InputField>(true)->SetText(parameter);
    const std::string path = engine::EventSystem::PathOf(gm->gameObject()) + "/" + button;
    EXPECT_TRUE(tw.Click(path).delivered) << button;
    return gm->transform()->Find("HintText")->gameObject()->GetComponent<engine::Text>()->text();
}

struct GMScene {
    HubScene s{testing::Player::returning, {}, GMBuild()};
    GMUI* panel = nullptr;

    // The first from the menu's button; a panel open covers it, so later ones by its handler.
    GMUI* Open() {
        s.Settle();
        if (panel)
            s.hub().OnGMBtn();
        else
            EXPECT_TRUE(s.Click("MainUI/Panel/RightBottom/GMBtn").delivered);
        s.tw.Step();
        GMUI* newest = nullptr;
        for (GMUI* gm : s.tw->FindObjectsOfType<GMUI>()) newest = gm;
        panel = newest;
        s.tw.Advance(0.4f);
        return panel;
    }
    std::string Press(const std::string& button, const std::string& parameter = "", GMUI* on = nullptr) {
        return PressOn(s.tw, on ? on : panel, button, parameter);
    }
};

TEST(GMPanelMainScene, TheNumericChecksHoldForEveryButtonAndCoinsArriveUnchanged) {
    GMScene g;
    ASSERT_NE(g.Open(), nullptr);
    const int coins = g.s.data().coins;
    EXPECT_EQ(g.Press("AddCoinBtn"), "请输入参数!");
    EXPECT_EQ(g.Press("AddCoinBtn", "1234567890"), "参数长度不可超过9位!");
    g.Press("AddCoinBtn", "abc");
    g.Press("AddCoinBtn", "NaN");
    EXPECT_EQ(g.s.data().coins, coins);
    GameManager::instance.get()->useDoubleCoin = true;
    g.Press("AddCoinBtn", "250");
    EXPECT_EQ(g.s.data().coins, coins + 250);
    EXPECT_EQ(g.Press("KeysBtn", "2.9"), "钥匙:2");
    EXPECT_EQ(g.s.data().keys, 2);
    // The loose parses refuse what is not a finite number too.
    const size_t skins = g.s.data().HaveSkinList.size();
    g.Press("SkinSwitchBtn", "inf");
    EXPECT_EQ(g.s.data().HaveSkinList.size(), skins);
}

TEST(GMPanelMainScene, ThePropResetTheSkinToggleAndTheSwitches) {
    GMScene g;
    ASSERT_NE(g.Open(), nullptr);
    auto props = [&] {
        std::vector<int> counts;
        for (const ItemEntity& row : g.s.data().ItemDataBase.Entities)
            if (row.itemType == "inGame" && row.isActive == 1) {
                int n = 0;
                g.s.data().HaveCarports.TryGetValue(row.itemID, n);
                counts.push_back(n);
            }
        return counts;
    };
    g.Press("ItemSwitchBtn");
    for (int n : props()) EXPECT_EQ(n, 5);
    g.Press("ItemSwitchBtn", "3");
    for (int n : props()) EXPECT_EQ(n, 3);
    g.Press("UnlockFunctionBtn");
    for (int n : props()) EXPECT_EQ(n, 1);
    EXPECT_TRUE(g.s.data().isUnlockFunction);

    EXPECT_EQ(g.Press("SkinSwitchBtn"), "已解锁全部皮肤");
    EXPECT_EQ(g.Press("SkinSwitchBtn"), "恢复默认皮肤");
    EXPECT_EQ(g.s.data().HaveSkinList.size(), 2u);
    EXPECT_EQ(g.s.data().CurrentUseRiderId, 11);

    EXPECT_EQ(g.Press("LuckyBtn"), "100%出现随机箱:True");
    EXPECT_TRUE(PlayerController::instance.get()->debugLuckyBox);
    EXPECT_EQ(g.Press("ShieldBtn"), "护盾启动");
    const bool ads = g.s.data().ADSwitch;
    EXPECT_EQ(g.Press("ADSwitch"), ads ? "False" : "True");
    const bool purchaseTest = g.s.data().isOpenPurchasTest;
    EXPECT_EQ(g.Press("PurchasTest"), purchaseTest ? "false" : "true");
    EXPECT_EQ(g.Press("StartPosBtn"), "是否改变：True");
    EXPECT_EQ(g.Press("battlePassLevel", "4"), "BattlePass等级已改为4");
    EXPECT_EQ(g.s.data().BattlePass_CurrentLevel, 4);
    EXPECT_EQ(g.Press("battlePassAdvanced"), "BattlePass已解锁");
    EXPECT_EQ(g.Press("ChangeAbTest", "cn-ab"), "请输入正确的策略样式, 例: cn-a");
}

TEST(GMPanelMainScene, TwoPanelsActOnTheirOwnInput) {
    GMScene g;
    GMUI* first = g.Open();
    ASSERT_NE(first, nullptr);
    GMUI* second = g.Open();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, second);
    first->gameObject()->GetComponentInChildren<engine::InputField>(true)->SetText("3");
    // The newer panel is on top; both carry the same names, so its buttons are pressed by hand.
    second->gameObject()->GetComponentInChildren<engine::InputField>(true)->SetText("7");
    second->OnClickBtn(second->transform()->Find("KeysBtn")->gameObject());
    EXPECT_EQ(g.s.data().keys, 7);
    second->OnClickBtn(second->transform()->Find("CloseBtn")->gameObject());
    g.s.tw.Advance(0.5f);
    const std::string path = engine::EventSystem::PathOf(first->gameObject()) + "/KeysBtn";
    ASSERT_TRUE(g.s.tw.Click(path).delivered);  // the older one kept its own input
    EXPECT_EQ(g.s.data().keys, 3);
    g.Press("CloseBtn", "", first);
    g.s.tw.Advance(0.5f);
    EXPECT_EQ(g.s.masks(), 0);
    EXPECT_EQ(g.s.missing(), 0);
}

TEST(GMPanelMainScene, CompleteQuestCompletesOnlyTheSlotItNamesFromOneToFour) {
    struct Case {
        const char* parameter;
        int slot;  // -1: nothing changes
    };
    for (const Case c : {Case{"0", -1}, Case{"1", 0}, Case{"5", -1}, Case{"4", 3}}) {
        SCOPED_TRACE(c.parameter);
        GMScene g;
        ASSERT_NE(g.Open(), nullptr);
        QuestManager& quests = *QuestManager::Instance.get();
        quests.DailyRefresh();  // the day's set dealt
        ASSERT_EQ(quests.QuestList.size(), 4u);
        std::vector<QuestState> before;
        for (const QuestObject& q : quests.QuestList) before.push_back(q.CurQuestState);
        g.Press("CompleteQuest", c.parameter);
        for (size_t i = 0; i < quests.QuestList.size(); ++i) {
            const QuestState now = quests.QuestList[i].CurQuestState;
            if (static_cast<int>(i) == c.slot)
                EXPECT_EQ(now, QuestState::canGetReward) << "slot " << i;
            else
                EXPECT_EQ(now, before[i]) << "slot " << i;
        }
    }
}

TEST(GMPanelMainScene, ABattlePassLevelRedrawsTheMenusBarAtOnce) {
    GMScene g;
    ASSERT_NE(g.Open(), nullptr);
    EXPECT_EQ(g.Press("battlePassLevel", "6"), "BattlePass等级已改为6");
    BattlePassProcess* bar = BattlePassProcess::Of(g.s.hub().battlePassProcess.get());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->levelText->text(), "7");  // the bar names the level being filled
    EXPECT_EQ(bar->currentLevelMaxExp, BattlePassProcess::NeedAfter(6));
}

TEST(GMPanelMainScene, OpenSpinRaisesTheWheelAndTheOtherPageButtonsCloseThePanel) {
    GMScene g;
    // On the menu no race has a level with a wheel: the wheel says so and draws another level's.
    g.s.tw.ExpectError("velkor: no key in levelSpin.");
    ASSERT_NE(g.Open(), nullptr);
    g.Press("OpenSpin");
    EXPECT_TRUE(g.panel->gameObject()->IsPendingDestroy());  // at once, without the shrink
    g.s.tw.Step();
    EXPECT_EQ(PopBoxManager::curPopBoxType.get(), EnumPopBoxType::lottery);
    EXPECT_TRUE(g.s.tw->FindObjectsOfType<GMUI>().empty());
}

TEST(GMPanelInARace, LuckyBtnMakesTheNextFinishOpenTheLuckyBoxAndOpenSpinAfterItNamesTheMissingWheel) {
    // Level 5 has no wheel row: the wheel then says so and draws another level's.
    testing::Results r(5, GMBuild());
    r.tw.ExpectError("velkor: no key in levelSpin.");
    GMUI* gm = OpenByHandler(r.tw);
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(PressOn(r.tw, gm, "LuckyBtn", ""), "100%出现随机箱:True");
    EXPECT_FALSE(r.player()->luckyBox);  // no box was picked up on the road
    PressOn(r.tw, gm, "CloseBtn", "");
    r.tw.Advance(0.5f);
    r.Finish(3);
    ASSERT_TRUE(r.RunUntilShown("LuckyBox(Clone)", 5.0f));
    EXPECT_TRUE(r.record().isGetLuckyBox);
    GMUI* after = OpenByHandler(r.tw);
    ASSERT_NE(after, nullptr);
    PressOn(r.tw, after, "OpenSpin", "");
    r.tw.Step();
    // The wheel waits behind whatever popup shows.
    const PopBoxManager& host = *r.hub()->PopBox.get();
    const bool queued = std::find(host.popList().begin(), host.popList().end(), EnumPopBoxType::lottery) !=
                        host.popList().end();
    EXPECT_TRUE(queued || PopBoxManager::curPopBoxType.get() == EnumPopBoxType::lottery);
}

}  // namespace
}  // namespace zandrove
