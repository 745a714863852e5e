// The pre-race item bar on the real race screen of "MainScene": which props its slots offer, a
// chosen slot, a purchase for diamonds and a prop earned with a rewarded video.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/ItemManager.h"
#include "game/services/SDKTool.h"
#include "game/screens/race/UIStartUseItemList.h"
#include "game/screens/race/UIStartUseItemObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/game/race/RaceFixture.h"

namespace zandrove {
namespace {

// In table order, which is also the order in which the slots are filled.
constexpr int kMagnet = 801, kDoubleCoin = 802, kOil = 803, kRainbows = 804, kShield = 805, kN2O = 806;

// A race started with the start button in the bar variant, the props guide already done.
struct Bar : testing::Race {
    // The stock has to be set before the start button is pressed, because the bar fills its slots
    // when it is shown. Later changes need Show().
    explicit Bar(std::vector<std::pair<int, int>> held) {
        data().HaveCarports.Clear();
        for (auto [id, n] : held) data().HaveCarports[id] = n;
        platform::PlayerPrefs::SetInt("IsItemUseGuide", 1);
        player()->PauseFoward = true;
        engine::ClickResult r = PressStart();
        // EXPECT rather than ASSERT, because the ASSERT macros return from the function and cannot
        // be used in a constructor.
        EXPECT_TRUE(r) << r.reason;
        // The bar's slide-in holds the input lock.
        Frames(31);
    }
    UIStartUseItemList& list() { return *hub()->startUseItemList; }
    // Shown again (filled afresh), after its slide-in.
    void Show() {
        // Switching off and on makes the list read the stock and the level again, which a bar that
        // is already visible is not relied on to do.
        list().gameObject()->SetActive(false);
        list().gameObject()->SetActive(true);
        Frames(31);
    }
    UIStartUseItemObject& slot(int i) { return *list().objects[i]; }
    engine::ClickResult Tap(int i) {
        // i counts from 0, the slot names from 1.
        return tw.Click("Canvas/UIManager/GameUI/Props/Slot" + std::to_string(i + 1));
    }
    std::vector<int> Shown() {
        std::vector<int> ids;
        // Stops at showedObjectCount, since the slots beyond it are hidden and offer nothing.
        for (int i = 0; i < list().showedObjectCount; ++i) ids.push_back(slot(i).item.itemID);
        return ids;
    }
    int Held(int id) { return data().HaveCarports[id]; }
    void AdOutcome(const char* earned) {
        // The string "true" means the prop was earned. The second after it gives the outcome time
        // to take effect.
        SDKTool::Instance.get()->CallbackAd(earned);
        tw.Advance(1.0f);
    }
};

const std::vector<std::pair<int, int>> kAllSix = {{kMagnet, 1}, {kDoubleCoin, 1}, {kOil, 1},
                                                  {kRainbows, 1}, {kShield, 1}, {kN2O, 1}};

TEST(StartItemBar, ANormalLevelOffersTheHeldPropsInTableOrderWithoutTheRewardLevelPair) {
    Bar bar(kAllSix);
    bar.Show();
    // The magnet and the double coin are held too but are left out on a normal level.
    EXPECT_EQ(bar.Shown(), (std::vector<int>{kOil, kRainbows, kShield, kN2O}));
    // A prop without an entry is not shown at all.
    bar.list().gameObject()->SetActive(false);
    // Removed, not set to 0: a prop at 0 would still be shown, on offer for an ad.
    bar.data().HaveCarports.Remove(kRainbows);
    bar.Show();
    EXPECT_EQ(bar.Shown(), (std::vector<int>{kOil, kShield, kN2O}));
    // Three props fill the slots 0 to 2, so the fourth has to disappear.
    EXPECT_FALSE(bar.slot(3).gameObject()->activeSelf());
}

TEST(StartItemBar, ARewardLevelOffersOnlyMagnetAndDoubleCoin) {
    Bar bar(kAllSix);
    // Set after the race has started, so it reaches the slots only through the Show() below.
    bar.data().CurrentLevel = 4;
    ASSERT_TRUE(LevelManager::instance.get()->isRewardLevel());
    bar.Show();
    EXPECT_EQ(bar.Shown(), (std::vector<int>{kMagnet, kDoubleCoin}));
}

TEST(StartItemBar, WithMorePropsThanSlotsTheFirstInTableOrderWin) {
    Bar bar(kAllSix);
    // A second list with two slots beside the real one. Four props qualify on this level, so two
    // must be dropped.
    UIStartUseItemList* two = UIStartUseItemList::Build(bar.hub()->GameUI.get(), "TwoProps", 2);
    two->gameObject()->SetActive(true);
    ASSERT_EQ(two->showedObjectCount, 2);
    EXPECT_EQ(two->objects[0]->item.itemID, kOil);
    EXPECT_EQ(two->objects[1]->item.itemID, kRainbows);
}

TEST(StartItemBar, AChosenSlotIgnoresASecondTap) {
    Bar bar({{kShield, 2}});
    bar.Show();
    // The tap in the message runs only if the assertion fails, so a passing test has tapped just
    // once here.
    ASSERT_TRUE(bar.Tap(0)) << bar.Tap(0).reason;
    ASSERT_TRUE(bar.slot(0).isSelected);
    EXPECT_TRUE(bar.slot(0).selectedBG->activeSelf());
    // The click does reach the slot, and it is the slot that ignores it. A second entry in
    // selectUseItem would use the prop twice.
    ASSERT_TRUE(bar.Tap(0).delivered);
    EXPECT_EQ(bar.record().selectUseItem, (std::vector<int>{kShield}));
    EXPECT_EQ(bar.Held(kShield), 2);  // taken only when the race applies the choice
}

TEST(StartItemBar, BuyingWithTooFewDiamondsBuysNothingAndKeepsTheDiamondState) {
    Bar bar({{kShield, 0}});
    bar.Show();
    // Puts the slot into its diamond state, so that a tap buys the prop for 30.
    bar.slot(0).ShowDiamondBtn();
    EXPECT_EQ(bar.slot(0).diamondNumText->text(), "30");
    // 29 is the largest amount that is still too little.
    for (int diamonds : {0, 29}) {
        bar.data().Diamond = diamonds;
        ASSERT_TRUE(bar.Tap(0).delivered);
        EXPECT_EQ(bar.data().Diamond, diamonds);
        EXPECT_EQ(bar.Held(kShield), 0);
        EXPECT_FALSE(bar.slot(0).isSelected);
        EXPECT_TRUE(bar.slot(0).diamond->activeSelf());
        EXPECT_TRUE(bar.tw.log().Contains("nothing bought"));
    }
    // Exactly the price is enough: 30 - 30 leaves 0, and the same tap also chooses the prop.
    bar.data().Diamond = 30;
    ASSERT_TRUE(bar.Tap(0).delivered);
    EXPECT_EQ(bar.data().Diamond, 0);
    EXPECT_EQ(bar.Held(kShield), 1);
    EXPECT_TRUE(bar.slot(0).isSelected);
    EXPECT_EQ(bar.record().selectUseItem, (std::vector<int>{kShield}));
}

TEST(StartItemBar, APropAtZeroIsEarnedWithAnAdAndChosenWithCountOne) {
    Bar bar({{kShield, 0}, {kN2O, 0}});
    bar.Show();
    // A count of 0 shows the ad sign in place of the number.
    ASSERT_TRUE(bar.slot(0).isShowAD);
    EXPECT_TRUE(bar.slot(0).ad->activeSelf());
    EXPECT_FALSE(bar.slot(0).numText->gameObject()->activeSelf());

    // Not earned: the slot stays on offer.
    ASSERT_TRUE(bar.Tap(0).delivered);
    bar.AdOutcome("false");
    EXPECT_EQ(bar.Held(kShield), 0);
    EXPECT_FALSE(bar.slot(0).isSelected);

    for (int i : {0, 1}) {
        // The slot that was declined before can be tapped again: it is still on offer.
        ASSERT_TRUE(bar.Tap(i).delivered);
        bar.AdOutcome("true");
    }
    EXPECT_EQ(bar.Held(kShield), 1);
    EXPECT_EQ(bar.slot(0).count, 1);
    EXPECT_TRUE(bar.slot(0).isSelected);
    // Slot 0 was earned first, so the shield comes before the N2O.
    EXPECT_EQ(bar.record().selectUseItem, (std::vector<int>{kShield, kN2O}));
    // Three ads were started but only the two earned ones count.
    EXPECT_EQ(bar.record().video_cnt, 2);
    // The ad uses of the race are written when the bar goes.
    bar.list().gameObject()->SetActive(false);
    // Both ads are summed up in one entry, "=2", instead of one entry for each slot.
    EXPECT_EQ(bar.record().video_name, "开局看视频获得道具=2_");
}

TEST(StartItemBar, AnAdEarnedAfterTheSlotWentStillAddsTheProp) {
    Bar bar({{kShield, 0}});
    bar.Show();
    ASSERT_TRUE(bar.Tap(0).delivered);
    // The bar goes while the ad is still open, so the outcome arrives without a slot to receive
    // it.
    bar.tw->Destroy(bar.list().gameObject());
    bar.Frames(1);
    bar.AdOutcome("true");
    EXPECT_EQ(bar.Held(kShield), 1);
    // The player keeps the prop, but it is not chosen for this race, because choosing is the
    // slot's part.
    EXPECT_TRUE(bar.record().selectUseItem.empty());
    EXPECT_TRUE(bar.tw.log().Contains("earned after its slot went"));
}

}  // namespace
}  // namespace zandrove
