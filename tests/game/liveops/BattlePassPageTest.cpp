// The battle-pass page in the real main scene: stored experience applied as it opens, claims one at
// a time and all at once through the award panel, boxes opened one by one and counted only as
// their box page opens, the last row's diamonds past the table, and the Back key shared with the
// award panel.

#include <gtest/gtest.h>

#include <string>

#include "engine/input/InputState.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/liveops/BattlePassUI.h"
#include "game/liveops/BattlePassUIItem.h"
#include "game/liveops/SignManager.h"
#include "game/rewards/OpenBox.h"
#include "tests/game/liveops/LiveOpsFixture.h"

namespace zandrove {
namespace {

using testing::LiveOpsScene;

// Claims rewards from single rows, from the claim-all button and from the extra last row, and
// follows each one through the shared award panel. Gold, skins and props reach GameData while the
// panel is still up, whereas a box row is marked as claimed only when the panel goes away and
// OpenBox appears. Test data has to be in place in a fixed order: stored prefs through the prepare
// function, table edits after construction, then OpenPage, which builds the rows. Several tests
// end with a relaunch, to show that what was granted had also been stored.
constexpr const char* kPage = "BattlePassUIPref(Clone)/";
// Item ids as they appear in the normal column of the battle-pass table.
constexpr int kGold = 1000, kDiamond = 1001, kBox1 = 1002;

// The prepare function goes to the base constructor, so values it stores are there before the game
// data is loaded. The config switch and the button are set afterwards, once there is a hub to act
// on.
struct PassScene : LiveOpsScene {
    explicit PassScene(const std::function<void()>& prepare = {}) : LiveOpsScene(prepare) {
        Settle();
        CloseQuestPopup();
        config().battlePass开关 = 1;
        hub().battlePassBtn->SetActive(true);
    }
    // The menu's battle-pass button, then the list's scroll.
    void OpenPage() {
        // An ASSERT in a helper leaves only the helper; the test that called it carries on with
        // its next line.
        ASSERT_TRUE(Click("MainUI/Panel/BattlePassBtn"));
        tw.Advance(1.1f);
        ASSERT_NE(BattlePassUI::instance.get().get(), nullptr);
    }
    BattlePassUI& page() { return *BattlePassUI::instance.get(); }
    // Levels count from 1 and the list from 0, so row(3) is itemList[2]. at() throws for a level
    // outside the list.
    BattlePassUIItem& row(int level) { return *page().itemList.at(static_cast<size_t>(level - 1)).get(); }
    BPReceiveAwardPanel& panel() { return *page().BPReceiveAwardPanel_.get(); }
    bool PanelShown() { return panel().gameObject()->activeSelf(); }
    std::string PanelCount() { return Text(std::string(kPage) + "BPReceiveAwardPanel/Panel/NumText"); }
    std::string Text(const std::string& below) {
        engine::Transform* t = hub().transform()->Find(below);
        auto* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "<none>";
    }
    void Back() {
        tw->Get<engine::InputState>().TapKey(engine::KeyCode::Escape);
        tw.Step(1);
    }
    // The award panel's OK once it has scaled in, and its scale-out.
    void TapOK() {
        tw.Advance(0.4f);
        ASSERT_TRUE(Click(std::string(kPage) + "BPReceiveAwardPanel/Panel/OkBtn"));
        tw.Advance(0.4f);
    }
    // The box page's take button once the box has opened and closed.
    void TakeBox() {
        // Polls for the button instead of waiting a fixed time, and fails the assert if it has not
        // become visible within 5.0f.
        ASSERT_TRUE(tw.RunUntil(
            [&] {
                engine::Transform* take = hub().transform()->Find("OpenBox(Clone)/Rewards/GetBoxRewardsBtn");
                return take && take->gameObject()->activeInHierarchy();
            },
            5.0f));
        ASSERT_TRUE(Click("OpenBox(Clone)/Rewards/GetBoxRewardsBtn"));
        tw.Advance(0.2f);
    }
    // Repeats the coin bonus that a gold award gets and cuts the fraction off, or returns the
    // plain amount when the bonus level has no row. The cut makes merging matter: with an effect
    // of 1.007, gold of 100 and 200 gives 100 + 201 when paid apart but 302 when paid as 300.
    int CoinsFor(int gold) {
        const LevelUpEntity* bonus = data().GetLevelUpById(data().CurrentCoinBonusLevel);
        return bonus ? static_cast<int>(static_cast<float>(gold) * bonus->coinEffect) : gold;
    }
    // Level rows 1..n pay `item` x `count` on the free track.
    void FreeTrack(int n, int item, int count) {
        // Rows above n keep their table rewards, and the advance track is left alone. Call it
        // before OpenPage, so that the page's rows are built from the changed values.
        for (battlePassEntity& r : data().battlePass.Entities)
            if (r.level <= n) r.normal = item, r.normalCount = count;
    }
};

// Returns a function instead of writing at once, because the scene must run it at its own moment
// before loading. Both numbers are captured by value, so they outlive this call.
std::function<void()> AtLevel(int level, int exp = 0) {
    return [=] {
        platform::PlayerPrefs::SetInt("BattlePass_CurrentLevel", level);
        platform::PlayerPrefs::SetInt("BattlePass_CurrentLevelExp", exp);
    };
}

TEST(BattlePassPage, OpeningAppliesStoredExperienceAtOnceAndBuildsEveryRow) {
    PassScene s(AtLevel(0, 250));  // 100 for level 1, 110 for level 2, 40 over
    s.OpenPage();
    EXPECT_EQ(s.data().BattlePass_CurrentLevel, 2);
    EXPECT_EQ(platform::PlayerPrefs::GetInt("BattlePass_CurrentLevel"), 2);
    EXPECT_EQ(s.Text(std::string(kPage) + "TopUI/ProcessBar/LeftLevel/Text"), "2");
    EXPECT_EQ(s.Text(std::string(kPage) + "TopUI/ProcessBar/RightLevel/Text"), "3");
    EXPECT_EQ(s.Text(std::string(kPage) + "TopUI/ProcessBar/Bar/Text"), "40/120");
    EXPECT_EQ(s.page().itemList.size(), s.data().battlePass.size());
    // The argument of Claimable picks the track: true is the free one, false the advance.
    EXPECT_TRUE(s.row(1).Claimable(true)) << "level 1's gold";
    EXPECT_FALSE(s.row(3).Claimable(true)) << "not reached";
    EXPECT_FALSE(s.row(1).Claimable(false)) << "the advance is not bought";
    EXPECT_EQ(platform::PlayerPrefs::GetInt("receivedLevel"), 30) << "counted from the table's end";
    EXPECT_TRUE(s.page().PickUpAllBtn->activeSelf());
    EXPECT_EQ(s.masks(), 0);
    EXPECT_EQ(s.missing(), 0);
}

TEST(BattlePassPage, ClaimedQuestsAndASignInAddUpToALevel) {
    PassScene s;
    for (int slot = 0; slot < 4; ++slot) {
        s.quests().GMCompletedQuest(slot);
        s.quests().GetReward(slot, nullptr, nullptr);
    }
    ASSERT_TRUE(SignManager::SignIn(1, nullptr, nullptr));
    // Four quests and the sign-in make 140, still unconverted at this point. Opening the page
    // spends 100 on level 1 and leaves 40.
    EXPECT_EQ(s.data().BattlePass_CurrentLevelExp, 4 * 30 + 20);
    s.OpenPage();
    EXPECT_EQ(s.data().BattlePass_CurrentLevel, 1);
    EXPECT_EQ(s.data().BattlePass_CurrentLevelExp, 40);
    EXPECT_TRUE(s.row(1).Claimable(true));
}

TEST(BattlePassPage, ATapOnAReachedRewardGrantsItOnceAndSurvivesAKill) {
    PassScene s(AtLevel(1));
    s.OpenPage();
    const int coins = s.data().coins;
    // The list's rows share this name, and the path leads to the first of them, which is level 1.
    ASSERT_TRUE(s.Click(std::string(kPage) + "Scroll/Viewport/Content/BattlePassUIItem(Clone)/Normal"));
    EXPECT_TRUE(s.PanelShown());
    EXPECT_EQ(s.PanelCount(), "X" + std::to_string(s.CoinsFor(200)));
    // The coins are in before OK is tapped, so closing the panel is no part of the grant.
    EXPECT_EQ(s.data().coins, coins + s.CoinsFor(200));
    EXPECT_FALSE(s.row(1).Claimable(true));
    s.TapOK();
    EXPECT_FALSE(s.PanelShown());
    // Calls the row directly, past any button state, so the refusal has to come from the claim
    // itself.
    s.row(1).OnReceiveAward(true);
    EXPECT_EQ(s.data().coins, coins + s.CoinsFor(200)) << "claimed once";
    s.Relaunch(true);
    EXPECT_EQ(s.data().coins, coins + s.CoinsFor(200));
    EXPECT_TRUE(s.data().BattlePassNormalAwardState.ContainsKey(1));
}

TEST(BattlePassPage, ASkinRewardShowsOneAndIsWornAtOnceAndAnotherBoxOpensTheLuxuryBox) {
    PassScene s(AtLevel(2));
    s.FreeTrack(1, 20, 5);  // a rider skin: the count plays no part
    for (battlePassEntity& r : s.data().battlePass.Entities)
        if (r.level == 2) r.normal = 1003, r.normalCount = 1;
    s.OpenPage();
    s.row(1).OnReceiveAward(true);
    EXPECT_EQ(s.PanelCount(), "X1");
    EXPECT_EQ(s.data().CurrentUseRiderId, 20);
    // Both rows use the same panel, so the skin's award is dismissed before the second row is
    // claimed.
    s.TapOK();
    s.row(2).OnReceiveAward(true);
    s.TapOK();
    ASSERT_NE(OpenBox::instance.get().get(), nullptr);
    // Item 1003 leads to box type 2, while kBox1 leads to type 1 in the tests further down.
    EXPECT_EQ(OpenBox::instance.get()->boxType, 2);
    s.TakeBox();
    EXPECT_TRUE(s.data().BattlePassNormalAwardState.ContainsKey(2));
    EXPECT_EQ(s.masks(), 0);
    EXPECT_EQ(s.missing(), 0);
}

TEST(BattlePassPage, RewardsThatCannotBeClaimedSayWhy) {
    struct Case {
        const char* name;
        int level;
        bool isLeft;
        bool advance;
        const char* message;
    };
    // At level 1, row 3 is out of reach on either track, while row 1 is reached but its advance
    // side is locked. The third case buys the advance first, so that only the level can be the
    // reason given.
    for (const Case& c : {Case{"a free reward not reached", 3, true, false, "获得更多训练值以解锁该奖励"},
                          Case{"the advance not bought", 1, false, false, "解锁高级奖池领取额外奖励"},
                          Case{"an advance reward not reached", 3, false, true, "获得更多训练值以解锁该奖励"}}) {
        SCOPED_TRACE(c.name);
        PassScene s(AtLevel(1));
        // Unlocked before the page opens, so the rows are built with the advance already bought.
        if (c.advance) s.data().BattlePassAdvanceUnlock();
        s.OpenPage();
        const int coins = s.data().coins;
        const int diamonds = s.data().Diamond;
        s.row(c.level).OnReceiveAward(c.isLeft);
        s.tw.Step(1);
        EXPECT_EQ(s.Text("MessagePanel(Clone)/Panel/Text"), c.message);
        EXPECT_FALSE(s.PanelShown());
        EXPECT_EQ(s.data().coins, coins);
        EXPECT_EQ(s.data().Diamond, diamonds);
    }
}

TEST(BattlePassPage, ClaimAllMergesGoldIntoOneAwardAndASecondPressGrantsNothingMore) {
    PassScene s(AtLevel(2));
    s.FreeTrack(1, kGold, 100);
    for (battlePassEntity& r : s.data().battlePass.Entities)
        if (r.level == 2) r.normal = kGold, r.normalCount = 200;
    s.OpenPage();
    const int coins = s.data().coins;
    ASSERT_TRUE(s.Click(std::string(kPage) + "PickUpAllBtn"));
    // 100 and 200 are added up before the bonus is applied, and one panel shows the total.
    EXPECT_EQ(s.PanelCount(), "X" + std::to_string(s.CoinsFor(300)));
    s.page().OnAKeyGet();  // pressed again during the run
    s.tw.Step(2);
    EXPECT_EQ(s.data().coins, coins + s.CoinsFor(300));
    s.TapOK();
    s.tw.Step(2);
    EXPECT_FALSE(s.PanelShown()) << "nothing else to show";
    // The run ends only after the panel has gone and a further step finds nothing left to show.
    // The next press therefore starts afresh, and it must still pay nothing.
    EXPECT_FALSE(s.page().IsAKeyGetRunning());
    s.page().OnAKeyGet();
    EXPECT_EQ(s.data().coins, coins + s.CoinsFor(300));
    EXPECT_FALSE(s.page().PickUpAllBtn->GetComponent<engine::Button>()->interactable());
}

TEST(BattlePassPage, APropNotYetUnlockedNamesItsStageIsSkippedByClaimAllAndWaitsForTheProp) {
    PassScene s(AtLevel(2));  // level 2's free reward is prop 801, unlocked on stage 6
    // Without an entry for 801 the prop counts as locked, although level 2 itself has been
    // reached.
    s.data().HaveCarports.Remove(801);
    s.OpenPage();
    EXPECT_FALSE(s.row(2).Claimable(true));
    EXPECT_TRUE(s.row(2).normalPropText->gameObject()->activeSelf());
    EXPECT_EQ(s.row(2).normalPropText->text(), "Stage 6");
    s.row(2).OnReceiveAward(true);
    s.tw.Step(1);
    EXPECT_EQ(s.Text("MessagePanel(Clone)/Panel/Text"), "Stage 6");
    for (const BattlePassUI::BattlePassAward& award : s.page().AwardList()) EXPECT_NE(award.itemID, 801);
    s.data().HaveCarports.Set(801, 1);
    // The entry was added behind the page's back, so the row has to be told to work out its state
    // again.
    s.row(2).RefreshAwardState(true);
    EXPECT_TRUE(s.row(2).Claimable(true));
    s.row(2).OnReceiveAward(true);
    EXPECT_TRUE(s.PanelShown());
    // The entry was set to 1 just above, and the reward adds one more.
    EXPECT_EQ(s.data().HaveCarports[801], 2);
}

TEST(BattlePassPage, TwoBoxRowsOfOneItemOpenOneBoxPageEachCountingOnlyTheirOwnRow) {
    PassScene s(AtLevel(2));
    // Levels 1 and 2 both pay one box. Unlike gold, equal boxes are not merged, since each needs a
    // box page of its own.
    s.FreeTrack(2, kBox1, 1);
    s.OpenPage();
    ASSERT_TRUE(s.Click(std::string(kPage) + "PickUpAllBtn"));
    EXPECT_EQ(s.panel().itemID, kBox1);
    EXPECT_FALSE(s.data().BattlePassNormalAwardState.ContainsKey(1)) << "counted as its box opens";
    s.TapOK();
    ASSERT_NE(OpenBox::instance.get().get(), nullptr);
    EXPECT_EQ(OpenBox::instance.get()->boxType, 1);
    EXPECT_TRUE(s.data().BattlePassNormalAwardState.ContainsKey(1));
    // If both rows were marked here, ending the game before the second box opened would lose that
    // box.
    EXPECT_FALSE(s.data().BattlePassNormalAwardState.ContainsKey(2)) << "the second box is its own";
    s.tw.Step(3);
    EXPECT_FALSE(s.PanelShown()) << "the run waits for the box page";
    s.TakeBox();
    EXPECT_TRUE(s.PanelShown());
    EXPECT_EQ(s.panel().itemID, kBox1);
    s.TapOK();
    // The second OK opens the second box, and that is when row 2 is marked.
    EXPECT_TRUE(s.data().BattlePassNormalAwardState.ContainsKey(2));
    s.TakeBox();
    EXPECT_FALSE(s.PanelShown());
    EXPECT_EQ(s.masks(), 0);
}

TEST(BattlePassPage, BackDuringABoxAwardOpensTheBoxAndCountsTheRowOnce) {
    PassScene s(AtLevel(1));
    s.FreeTrack(1, kBox1, 1);
    s.OpenPage();
    s.row(1).OnReceiveAward(true);
    ASSERT_TRUE(s.PanelShown());
    // Back stands in for OK on the panel: it closes the award and goes on to the box in the same
    // way.
    s.Back();
    ASSERT_NE(BattlePassUI::instance.get().get(), nullptr) << "the panel took the key, not the page";
    ASSERT_NE(OpenBox::instance.get().get(), nullptr);
    // With the box page on top, the key must not reach the battle-pass page underneath.
    s.Back();  // the box page is over the page
    ASSERT_NE(BattlePassUI::instance.get().get(), nullptr);
    s.TakeBox();
    s.tw.Advance(0.4f);
    EXPECT_TRUE(s.data().BattlePassNormalAwardState.ContainsKey(1));
    EXPECT_FALSE(s.row(1).Claimable(true));
    s.Relaunch(true);
    EXPECT_TRUE(s.data().BattlePassNormalAwardState.ContainsKey(1));
}

TEST(BattlePassPage, ClosingThePageWithABoxOnShowOpensThatBox) {
    PassScene s(AtLevel(1));
    s.FreeTrack(1, kBox1, 1);
    s.OpenPage();
    s.row(1).OnReceiveAward(true);
    // Leaves while the panel is still up, so the pending box has to be handed on before the page
    // is destroyed; otherwise the row would stay unmarked and its box unopened.
    s.page().OnReturnMain();
    // Gives the destroyed page a step to go before its instance is checked.
    s.tw.Step(1);
    EXPECT_EQ(BattlePassUI::instance.get().get(), nullptr);
    ASSERT_NE(OpenBox::instance.get().get(), nullptr);
    EXPECT_TRUE(s.data().BattlePassNormalAwardState.ContainsKey(1));
    s.TakeBox();
    EXPECT_EQ(s.masks(), 0);
}

TEST(BattlePassPage, PastTheTableTheLastRowPaysTwentyDiamondsALevelOnce) {
    PassScene s(AtLevel(35));
    s.OpenPage();
    const std::string last = std::string(kPage) + "Scroll/Viewport/Content/BattlePassUIItemLast(Clone)/";
    // Level 35 is 5 past the 30 already counted in receivedLevel, and 5 x 20 makes 100.
    EXPECT_EQ(s.Text(last + "AwardText"), "X100");
    const int diamonds = s.data().Diamond;
    s.page().lastItemTran->Find("DiamondIcon")->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(s.data().Diamond, diamonds + 100);
    EXPECT_EQ(s.Text(last + "AwardText"), "X0");
    // The counter moves up to the current level with the payment, so the relaunch below finds no
    // unpaid levels.
    EXPECT_EQ(platform::PlayerPrefs::GetInt("receivedLevel"), 35);
    s.Relaunch(true);
    EXPECT_EQ(s.data().Diamond, diamonds + 100);
    EXPECT_EQ(platform::PlayerPrefs::GetInt("receivedLevel"), 35);
}

TEST(BattlePassPage, BackClosesThePageOnceAndRefreshesTheMenuBar) {
    // 120 points cover the 100 for level 1 and leave 20, so the page has a level to apply before
    // it closes.
    PassScene s(AtLevel(0, 120));
    s.OpenPage();
    s.Back();
    s.tw.Step(1);
    EXPECT_EQ(BattlePassUI::instance.get().get(), nullptr);
    EXPECT_EQ(s.hub().transform()->Find("BattlePassUIPref(Clone)"), nullptr);
    EXPECT_EQ(s.data().BattlePass_CurrentLevel, 1);
    EXPECT_EQ(s.masks(), 0);
}

}  // namespace
}  // namespace zandrove
