// The shop page on the real main scene: opening from the menu and from the garage's routes, the
// sections that follow the rules, the content height and snap intervals, Back and leaving.

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/RawImage.h"
#include "game/core/GameConfig.h"
#include "game/services/MorvaneSDK.h"
#include "tests/game/garage_shop/ShopFixture.h"

namespace zandrove {
namespace {

using testing::ShopScene;

// These tests check the page as a whole: what shows on opening, how tall the content is, where it
// scrolls and how it closes. Tests open it through the menu's button or through the hub with a
// return page, and the content's position is then compared with posInterval, the start and end of
// each group of sections. A page that has closed is recognised by the fixture's Ref turning false,
// so raw shop pointers must not be used after that.
TEST(ShopPage, TheMenuButtonOpensTheShopWhichFlagsItselfAndLeavesBackToTheMenu) {
    ShopScene s;
    ShopUI* shop = s.OpenFromMenu();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->ReturnPage, 0);
    EXPECT_TRUE(GameManager::instance.get()->IsShopPageOpened);
    EXPECT_TRUE(s.ShownInShop("BoxReward/AmethystBox"));
    EXPECT_TRUE(s.ShownInShop("ShopProp"));
    EXPECT_TRUE(s.ShownInShop("GoldShop"));
    EXPECT_FALSE(s.ShownInShop("LimitedTimeReward"));
    ASSERT_TRUE(s.Click("ShopUI(Clone)/ShopReturnBtn"));
    s.tw.Step(2);
    EXPECT_FALSE(s.page);
    EXPECT_FALSE(GameManager::instance.get()->IsShopPageOpened);
    EXPECT_EQ(s.Find("ShopUI(Clone)"), nullptr);
    EXPECT_EQ(s.masks(), 0);
    EXPECT_EQ(s.missing(), 0);
}

TEST(ShopPage, TheSalesPictureIsTheLiveViewOfTheStageCamera) {
    ShopScene s;
    ShopUI* shop = s.OpenFromMenu();
    ASSERT_NE(shop, nullptr);
    const engine::Camera* camera = shop->PlayerCamera.get();
    ASSERT_NE(camera, nullptr);
    // Found although no sale runs and its section is hidden; the lookup does not need the section
    // to be shown.
    engine::Transform* picture = s.InShop("LimitedTimeReward/RawImage");
    ASSERT_NE(picture, nullptr);
    const auto* raw = picture->gameObject()->GetComponent<engine::RawImage>();
    // Checked on its own first: if neither side had a texture, the comparison below would pass
    // with two nulls.
    EXPECT_NE(camera->targetTexture(), nullptr);
    EXPECT_EQ(raw->renderTexture(), camera->targetTexture());
}

// The expected height subtracts only the sections' own heights. The spacing around a hidden
// section stays in the content, so the page ends up slightly taller than the visible sections
// need.
TEST(ShopPage, TheContentGivesBackTheHeightOfHiddenSectionsButNotTheirGaps) {
    ShopScene s;
    ShopUI* shop = s.OpenFromMenu();
    ASSERT_NE(shop, nullptr);
    auto height = [&](const char* section) {
        return engine::RectTransform::Of(s.InShop(section))->rect().height;
    };
    // No sale runs; the VIP and diamond sections are switched off for this check.
    s.InShop("SubscribeReward")->gameObject()->SetActive(false);
    s.InShop("DiamondShop")->gameObject()->SetActive(false);
    // The sections were switched off after the page had already been laid out, so the height and
    // the intervals must be worked out again.
    shop->ContentReset();
    // The sale's height is subtracted too: its section was hidden from the start because no sale
    // runs.
    const float expected = shop->ContentMaxHight - height("LimitedTimeReward") - height("SubscribeReward") -
                           height("DiamondShop");
    EXPECT_FLOAT_EQ(shop->Content->sizeDelta().y, expected);
    EXPECT_FLOAT_EQ(shop->Content->sizeDelta().x, 750.0f);
    ASSERT_EQ(shop->posInterval.size(), 5u);
    // Short first group: its end is lifted to 0, so the entry scroll goes to the top.
    EXPECT_FLOAT_EQ(shop->posInterval[0].second, std::max(0.0f, shop->posInterval[0].second));
    // The ends must never step backwards, or the groups would overlap and one scroll position
    // could belong to two of them.
    for (size_t k = 1; k < 5; ++k) EXPECT_GE(shop->posInterval[k].second, shop->posInterval[k - 1].second);
}

// Only the distance between the content and the last sample decides. A distance of 1 is too small;
// 6 and 10 are too large, so the upper limit itself is excluded; 3 snaps to the end of the
// interval.
TEST(ShopPage, AValueChangeSnapsOnlyBetweenOneAndAHalfAndSixUnitsFromTheLastSample) {
    ShopScene s;
    ShopUI* shop = s.OpenFromMenu();
    ASSERT_NE(shop, nullptr);
    const auto [start, end] = shop->posInterval[1];
    // The middle of the second group, so the content lies clearly inside one interval and a snap
    // has a real distance to cover.
    const float inside = (start + end) / 2.0f;
    struct Case {
        float sample;
        bool snaps;
    };
    for (const Case c : {Case{inside + 6.0f, false}, Case{inside + 10.0f, false}, Case{inside + 1.0f, false},
                         Case{inside + 3.0f, true}}) {
        SCOPED_TRACE(c.sample - inside);
        shop->Content->SetAnchoredPosition(engine::Vector2(0, inside));
        shop->beforePosY = c.sample;
        // Marks a drag as pending; without it isMove would be false from the start and the check
        // below would prove nothing.
        shop->clickScroll();
        shop->OnScrollViewChanged();
        // A change outside 1.5..6 keeps the drag pending.
        EXPECT_EQ(shop->isMove, !c.snaps);
        // Gives the snap time to reach its target before the position is read.
        s.tw.Advance(0.6f);
        if (c.snaps) EXPECT_NEAR(shop->ContentY(), end, 0.5f);
        // A row that does not snap leaves the drag pending, so it is cleared before the next row.
        shop->isMove = false;
    }
}

TEST(ShopPage, FromTheGarageForBoxesItScrollsToTheBoxesWithBothLightsAndReturnsToTheGarage) {
    ShopScene s;
    ShopUI* shop = s.OpenFor(1);
    ASSERT_NE(shop, nullptr);
    EXPECT_NEAR(shop->ContentY(), shop->posInterval[0].second, 0.5f);
    EXPECT_TRUE(s.ShownInShop("BoxReward/GoldBox/LightEffects"));
    EXPECT_TRUE(s.ShownInShop("BoxReward/AmethystBox/LightEffects"));
    EXPECT_FALSE(s.ShownInShop("SubscribeReward/LightEffects"));
    shop->OnShopReturnBtn();
    s.tw.Step(2);
    EXPECT_FALSE(s.page);
}

// The stored red tips change where return page 2 leads: to the boxes instead of the subscription.
// The key is used up by that visit, so the second opening, with no other change, takes the
// ordinary route.
TEST(ShopPage, OpenedForTheSubscriptionWithTheRedTipsStoredItGoesToTheBoxesWithoutTheVipLight) {
    ShopScene s;
    platform::PlayerPrefs::SetInt("IsRedTipsFlag", 1);
    ShopUI* shop = s.OpenFor(2);
    ASSERT_NE(shop, nullptr);
    EXPECT_NEAR(shop->ContentY(), shop->posInterval[0].second, 0.5f);
    EXPECT_FALSE(s.ShownInShop("SubscribeReward/LightEffects"));
    EXPECT_FALSE(platform::PlayerPrefs::HasKey("IsRedTipsFlag"));
    shop->OnShopReturnBtn();
    s.tw.Step(2);
    // Without the red tips it stays at the top and lights the subscription.
    shop = s.OpenFor(2);
    ASSERT_NE(shop, nullptr);
    EXPECT_NEAR(shop->ContentY(), 0.0f, 0.5f);
    EXPECT_TRUE(s.ShownInShop("SubscribeReward/LightEffects"));
}

// Three overlays are tried in turn, and Back must not close the shop under any of them. Only the
// last press, with nothing on top, leaves it.
TEST(ShopPage, BackIsIgnoredWhileAnOverlayShowsAndLeavesOtherwise) {
    ShopScene s;
    ShopUI* shop = s.OpenFromMenu();
    ASSERT_NE(shop, nullptr);
    shop->OpenQuestionBtn(1);
    s.tw.Advance(0.4f);
    s.events().KeyEscapeClicked.Invoke();
    s.tw.Advance(0.5f);
    ASSERT_TRUE(s.page);  // the rules closed, the shop stayed
    EXPECT_FALSE(s.Find("ShopUI(Clone)/BoxRulesPanel")->gameObject()->activeSelf());

    s.hub().OpenPurchaseResult(SubscribeCallBackPageType::SubscribeFail);
    s.tw.Step(2);
    s.events().KeyEscapeClicked.Invoke();
    s.tw.Step(2);
    ASSERT_TRUE(s.page);
    // Back did not dismiss the result page, so its OK has to be tapped before the next overlay is
    // tried.
    s.TapOK();

    s.hub().ShowTips("tips");
    s.tw.Step(2);
    s.events().KeyEscapeClicked.Invoke();
    s.tw.Step(2);
    ASSERT_TRUE(s.page);
    // Nothing is tapped here: the tips go away by themselves, and the next Back must come after
    // that.
    s.tw.Advance(0.5f);

    s.events().KeyEscapeClicked.Invoke();
    s.tw.Step(2);
    EXPECT_FALSE(s.page);
    EXPECT_EQ(s.masks(), 0);
}

}  // namespace
}  // namespace zandrove
