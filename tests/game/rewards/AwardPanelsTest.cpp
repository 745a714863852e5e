// The tips and award panels over the shop on the real main scene: the Back key closes a panel
// once, even pressed again while it scales out, and the shop under it ignores those presses; a
// tips panel given no text keeps its template's.

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Templates.h"
#include "game/rewards/BoxTipsPanel.h"
#include "tests/game/garage_shop/ShopFixture.h"

namespace zandrove::testing {
namespace {

constexpr int kMagnet = 801;

TEST(AwardPanels, TwoBackPressesDuringTheScaleOutCloseAPanelOnceAndTheShopStays) {
    struct Case {
        const char* name;
        const char* panel;
    };
    for (Case c : {Case{"tips", "BoxTipsPanel(Clone)"}, Case{"award", "ReceiveAwardPanel(Clone)"}}) {
        SCOPED_TRACE(c.name);
        ShopScene s;
        s.data().HaveCarports.Set(kMagnet, 0);
        s.data().Diamond = 1000;
        ASSERT_NE(s.OpenFromMenu(), nullptr);
        if (std::string(c.name) == "tips")
            s.hub().ShowTips("Try again later");
        else
            ASSERT_TRUE(s.ClickInShop("ShopProp/PropContent/801/unlock/DBuyItemBtn").delivered);
        s.tw.Advance(0.4f);
        ASSERT_TRUE(s.Find(c.panel));
        s.events().KeyEscapeClicked.Invoke();
        s.tw.Advance(0.1f);
        s.events().KeyEscapeClicked.Invoke();
        s.tw.Advance(0.1f);
        ASSERT_TRUE(s.Find(c.panel)) << "still scaling out";
        s.tw.Advance(0.3f);
        EXPECT_EQ(s.Find(c.panel), nullptr);
        EXPECT_TRUE(s.page) << "the presses were the panel's";
        // With the panel gone, Back is the shop's again.
        s.events().KeyEscapeClicked.Invoke();
        s.tw.Advance(1.0f);
        EXPECT_FALSE(s.page);
        EXPECT_EQ(s.masks(), 0);
    }
}

TEST(AwardPanels, ATipsPanelGivenNoTextShowsItsTemplatesTextAndAGivenTextReplacesIt) {
    ShopScene s;
    engine::GameObject* bare = engine::Instantiate(s.hub().BoxTipsPanel, s.hub().transform());
    ASSERT_NE(bare, nullptr);
    s.tw.Step(2);
    EXPECT_EQ(s.TextAt("BoxTipsPanel(Clone)/Panel/TextLabel"), "Notice");
    bare->GetComponent<BoxTipsPanel>()->SetText("Store not ready");
    s.tw.Step(2);
    EXPECT_EQ(s.TextAt("BoxTipsPanel(Clone)/Panel/TextLabel"), "Store not ready");
}

}  // namespace
}  // namespace zandrove::testing
