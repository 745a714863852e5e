// What the garage sells and gives on the real main scene: props for diamonds (checked at the tap) or
// an ad, the diamond lack panel's ad, refit stages in order with the hammer and the result page, the
// suit panel, and the skin ad route; every grant survives a kill right after it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/Camera.h"
#include "engine/ui/RawImage.h"
#include "game/garage_shop/garage/RefitBikeUI.h"
#include "game/garage_shop/garage/RefitManageUI.h"
#include "game/garage_shop/garage/SuitObject.h"
#include "game/services/MorvaneSDK.h"
#include "tests/game/garage_shop/GarageFixture.h"

namespace zandrove {
namespace {

using testing::GarageScene;

constexpr int kMagnet = 801;      // 30 diamonds
constexpr int kDoubleCoin = 802;  // 40
constexpr int kRainbows = 804;    // 60
constexpr int kN2O = 806;         // 20

// Builds the path of a part inside an owned prop's tile: Prop(801, "DBuyItemBtn") is
// "PropPanel/0/801*inGame/unlock/DBuyItemBtn".
std::string Prop(int id, const char* part) { return "PropPanel/0/" + std::to_string(id) + "*inGame/unlock/" + part; }

// A prop with no entry counts as none held.
int Held(GameData& data, int id) {
    const int* count = data.HaveCarports.Find(id);
    return count ? *count : 0;
}

// Asks for exactly one entry, so a skin that was granted twice fails the check just like one that
// was never granted.
bool OwnsSkin(GameData& data, int id) {
    return std::count(data.HaveSkinList.begin(), data.HaveSkinList.end(), id) == 1;
}

// One of each prop gives every tile its unlocked part, where the Prop paths look for the buttons,
// and makes a single grant show as a count of 2.
void OwnProps(GameData& data) {
    for (int id : {kMagnet, kDoubleCoin, kRainbows, kN2O}) data.HaveCarports[id] = 1;
}

// Reaches the refit panel through the scene on every call and keeps no pointer into the page, so
// one RefitPanel can still be used after a relaunch.
struct RefitPanel {
    GarageScene& g;
    // The base bike's item is first and shares its name with stage 1's: items are found by place.
    engine::Transform* ItemAt(int stage) { return g.Find("RefitManageUI/RefitPanel/ItmePanel/Content")->GetChild(stage); }
    // The mask covers a stage whose predecessor hasn't been bought: stage 2 loses it once stage 1
    // is owned.
    bool Masked(int stage) { return ItemAt(stage)->Find("Mask")->gameObject()->activeSelf(); }
    // Selects the stage, since the buy button acts on the selected item, then buys it. The base
    // bike takes place 0, so a stage's number is also its place. Returns true once the result page
    // exists, and false if the buy button can't be tapped or the page hasn't come within 3
    // seconds.
    bool Buy(int stage) {
        const engine::ClickResult item = g.s.tw->Get<engine::EventSystem>().Click(ItemAt(stage)->gameObject());
        EXPECT_TRUE(item) << item.reason;


        const engine::ClickResult buy = g.Click("RefitManageUI/RefitPanel/BuyRefitBtn");
        EXPECT_TRUE(buy) << buy.reason;
        if (!buy) return false;
        // The hammer swings, then the result page comes over the garage.
        return g.s.tw.RunUntil([] { return CarportUI::Instance()->GetComponentInChildren<RefitBikeUI>() != nullptr; }, 3.0f);
    }
    // The half second lets the result page go, so that it no longer covers the garage for the next
    // tap.
    void CloseResult() {
        g.Click("RefitBikeUIPrefab(Clone)/Panel/GetNow");
        g.s.tw.Advance(0.5f);
    }
};

// With 30 diamonds the magnet at 30 can just be bought, which checks that the full balance is
// enough. The 20-diamond prop shows its diamond button too, and the one at 40 shows its ad button.
// After the purchase the balance is 0 and all four props have to offer the ad.
TEST(GarageProps, APropForAllTheDiamondsIsSoldAndEveryDearerPropTurnsToItsAdButton) {
    GarageScene g([](GameData& data) {
        OwnProps(data);
        data.Diamond = 30;
    });
    g.Open();
    ASSERT_TRUE(g.Click("BottomPanel/SelectPropBtn"));
    EXPECT_EQ(g.page().selectitemId, kMagnet);
    // Props are bought on their own tiles, so the shared action buttons stay hidden on this tab.
    EXPECT_FALSE(g.Shown("Btns"));
    EXPECT_TRUE(g.Shown(Prop(kN2O, "DBuyItemBtn")));
    EXPECT_TRUE(g.Shown(Prop(kDoubleCoin, "AdBuyItemBtn")));
    ASSERT_TRUE(g.Click(Prop(kMagnet, "DBuyItemBtn")));
    EXPECT_EQ(Held(g.data(), kMagnet), 2);
    EXPECT_EQ(g.data().Diamond, 0);
    EXPECT_EQ(g.Text(Prop(kMagnet, "Num/NumText")), "x2");
    for (int id : {kMagnet, kDoubleCoin, kRainbows, kN2O}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(g.Shown(Prop(id, "AdBuyItemBtn")));
        EXPECT_FALSE(g.Shown(Prop(id, "DBuyItemBtn")));
    }
    g.s.Relaunch(/*kill=*/true);
    EXPECT_EQ(Held(g.data(), kMagnet), 2);
    EXPECT_EQ(g.data().Diamond, 0);
}

// Diamonds are spent on another tab between showing a prop's price and tapping it. The 60-diamond
// prop is affordable at 100, but the refit stage leaves 40, so the price has to be checked again
// at the tap.
TEST(GarageProps, AfterARefitStageAPropNoLongerAffordableOpensTheLackPanelAndSpendsNothing) {
    GarageScene g([](GameData& data) {
        OwnProps(data);
        data.Diamond = 100;
    });
    g.Open();
    ASSERT_TRUE(g.Click("BottomPanel/SelectPropBtn"));
    ASSERT_TRUE(g.Shown(Prop(kRainbows, "DBuyItemBtn")));
    // Stage 1 of the worn bike costs 60 of the 100.
    CarportUI& page = g.page();
    page.OnSelectBtnState(0);
    // Tile 1 is the base bike; selecting it is what brings up the refit button.
    page.OnItemSkin(g.Tile(1), 1, true);
    ASSERT_TRUE(g.Click("RefitBtn"));
    // Gives the move from the garage to the refit panel time to end before anything there is
    // tapped.
    g.s.tw.Advance(1.2f);
    ASSERT_TRUE(RefitPanel{g}.Buy(1));
    EXPECT_EQ(g.data().Diamond, 40);
    EXPECT_FALSE(g.Shown(Prop(kRainbows, "DBuyItemBtn")));
    // A tap that still reaches the prop's diamond route buys nothing and asks for diamonds.
    page.OnPropDiamondTap(g.Tile(kRainbows), kRainbows);
    // Still the one prop from the seed: the refused tap changed neither the count nor the balance.
    EXPECT_EQ(Held(g.data(), kRainbows), 1);
    EXPECT_EQ(g.data().Diamond, 40);
    EXPECT_TRUE(g.Shown("CoinLackPanel"));
    // The same value that ShowLackPanel takes for the diamond version of the panel.
    EXPECT_EQ(page.rewardsType, 1);
}

// 45 diamonds fall short of the 60 this prop costs, so its tile offers the ad. The ad adds one
// prop to the one held and leaves the 45 untouched.
TEST(GarageProps, ThePropAdGivesOnePropWithoutRefreshingTheOtherTiles) {
    GarageScene g([](GameData& data) {
        OwnProps(data);
        data.Diamond = 45;
    });
    g.Open();
    ASSERT_TRUE(g.Click("BottomPanel/SelectPropBtn"));
    // An ad button needs a loaded video, so the test waits for one before the tap.
    ASSERT_TRUE(g.s.tw.RunUntil([] { return MorvaneSDK::Instance.get()->isReadyValue; }, 30.0f));
    ASSERT_TRUE(g.Click(Prop(kRainbows, "AdBuyItemBtn")));
    ASSERT_TRUE(g.s.tw.RunUntil([&] { return Held(g.data(), kRainbows) == 2; }, 30.0f));
    EXPECT_EQ(g.data().Diamond, 45);
    g.s.Relaunch(/*kill=*/true);
    EXPECT_EQ(Held(g.data(), kRainbows), 2);
}

TEST(GarageProps, TheDiamondLackPanelsAdPaysTheTunedDiamondsOnce) {
    GarageScene g;
    g.Open();
    // Taken from the configuration, so changing the tuned reward doesn't break the test.
    const int reward = GameConfig::instance.get()->ad_diamondReward;
    ASSERT_TRUE(g.s.tw.RunUntil([] { return MorvaneSDK::Instance.get()->isReadyValue; }, 30.0f));
    g.page().ShowLackPanel(1);
    g.s.tw.Advance(0.4f);
    EXPECT_EQ(g.Text("CoinLackPanel/NeedCoinsText"), std::to_string(reward));
    ASSERT_TRUE(g.Click("CoinLackPanel/ShoopWatchBtn"));
    // The fixture starts the player at 0 diamonds, so the balance itself equals the reward.
    ASSERT_TRUE(g.s.tw.RunUntil([&] { return g.data().Diamond == reward; }, 30.0f));
    EXPECT_FALSE(g.Shown("CoinLackPanel"));
    // Leaves time for a second payment to show up before the balance is compared again.
    g.s.tw.Advance(1.0f);
    EXPECT_EQ(g.data().Diamond, reward);
    g.s.Relaunch(/*kill=*/true);
    EXPECT_EQ(g.data().Diamond, reward);
}


// Buys the three stages of bike 1 with a kill after the first, so the later ones start from stored
// progress. The worn bike's id moves with the stage: 501 after the first and 503 after the third.
TEST(GarageRefit, StagesAreBoughtInOrderWornAndStoredAndTheLastLeavesNothingToBuy) {
    GarageScene g([](GameData& data) { data.Diamond = 1000; });
    g.Open();
    CarportUI& page = g.page();
    page.OnSelectBtnState(0);
    page.OnItemSkin(g.Tile(1), 1, true);
    ASSERT_TRUE(g.Click("RefitBtn"));
    g.s.tw.Advance(1.2f);
    RefitManageUI* refit = g.Find("RefitManageUI")->gameObject()->GetComponent<RefitManageUI>();
    // The base bike and three stages make four items, which take two pages of 772, a strip 1544
    // wide.
    EXPECT_EQ(refit->Content->childCount(), 4);
    EXPECT_FLOAT_EQ(refit->Content->sizeDelta().x, 2 * 772.0f);
    EXPECT_EQ(refit->bikePages, 2);
    // Two parallel lists in which each entry ends in a comma: the first holds bike ids and the
    // second their stages. Bike 1 starts at "0," and reads "1," after the first purchase.
    EXPECT_EQ(platform::PlayerPrefs::GetString("refitIdStr"), "1,");
    EXPECT_EQ(platform::PlayerPrefs::GetString("refitValueStr"), "0,");
    RefitPanel panel{g};
    EXPECT_TRUE(panel.Masked(2));
    ASSERT_TRUE(panel.Buy(1));
    // The result page's picture is the live view of its own stage camera.
    g.s.tw.Step(1);
    // Const, as the test just compares what the page set up: the picture has to show the very
    // texture the page's camera draws into.
    const RefitBikeUI* result = CarportUI::Instance()->GetComponentInChildren<RefitBikeUI>();
    const auto* picture = g.Find("RefitBikeUIPrefab(Clone)/Panel/RawImage")->gameObject()->GetComponent<engine::RawImage>();
    ASSERT_NE(result->PlayerCamera.get(), nullptr);
    EXPECT_NE(picture->renderTexture(), nullptr);
    EXPECT_EQ(picture->renderTexture(), result->PlayerCamera.get()->targetTexture());
    EXPECT_EQ(g.data().CurrentUseBikeId, 501);
    EXPECT_EQ(g.data().Diamond, 1000 - 60);
    EXPECT_EQ(platform::PlayerPrefs::GetString("refitValueStr"), "1,");
    EXPECT_FALSE(panel.Masked(2));
    // The base bike's tile gains the refit badge as soon as the stage is bought, without the
    // garage being reopened.
    EXPECT_TRUE(g.TileShows(1, "RefitIcon"));
    g.s.Relaunch(/*kill=*/true);
    EXPECT_EQ(g.data().GetRefitProgress(1), 1);
    EXPECT_EQ(g.data().CurrentUseBikeId, 501);

    g.Open();
    // The relaunch built a new page, so `page` from above must not be used any more.
    CarportUI& again = g.page();
    again.OnSelectBtnState(0);
    again.OnItemSkin(g.Tile(1), 1, true);
    // Selecting the base tile picks the stage reached, not bike 1 itself.
    EXPECT_EQ(again.selectitemBikeId, 501);
    ASSERT_TRUE(g.Click("RefitBtn"));
    g.s.tw.Advance(1.2f);
    ASSERT_TRUE(panel.Buy(2));
    panel.CloseResult();
    // Stage 3 is on the strip's second page.
    EXPECT_TRUE(g.s.tw.Drag(std::string("Canvas/UIManager/") + testing::kGarage + "RefitManageUI/RefitPanel/ItmePanel",
                            engine::Vector2(-300, 0)));
    // Lets the strip come to rest, so that the tap on stage 3 meets it in its final place.
    g.s.tw.Advance(0.6f);
    ASSERT_TRUE(panel.Buy(3));
    panel.CloseResult();
    EXPECT_EQ(g.data().GetRefitProgress(1), 3);
    EXPECT_EQ(g.data().CurrentUseBikeId, 503);
    const int diamonds = g.data().Diamond;
    for (const char* button : {"BuyRefitBtn", "UseBtn", "GoToBtn"})
        EXPECT_FALSE(g.Shown(std::string("RefitManageUI/RefitPanel/") + button)) << button;
    RefitManageUI* last = g.Find("RefitManageUI")->gameObject()->GetComponent<RefitManageUI>();
    // Calls the handler directly, past the hidden button: with every stage owned it must neither
    // spend diamonds nor move the progress beyond 3.
    last->OnBuyRefitBtn();
    EXPECT_EQ(g.data().Diamond, diamonds);
    EXPECT_EQ(g.data().GetRefitProgress(1), 3);
    EXPECT_EQ(g.s.missing(), 0);
    EXPECT_EQ(g.s.masks(), 0);
}

TEST(GarageRefit, BackDuringTheResultPagesAdStillCreditsItsDiamondsOnce) {
    GarageScene g([](GameData& data) { data.Diamond = 100; });
    g.Open();
    CarportUI& page = g.page();
    page.OnSelectBtnState(0);
    page.OnItemSkin(g.Tile(1), 1, true);
    ASSERT_TRUE(g.Click("RefitBtn"));
    g.s.tw.Advance(1.2f);
    RefitPanel panel{g};
    ASSERT_TRUE(panel.Buy(1));
    // The result page gets time to finish its entrance before its ad button is tapped.
    g.s.tw.Advance(2.5f);
    // Taken after the stage was paid for, so the later difference is the ad's reward alone.
    const int before = g.data().Diamond;
    // The reward comes from the row of the player's current bike level, not from a fixed number.
    const int reward = g.data().GetbikeLevelById(g.data().CurrentBikeLevel)->diamondRewardCount;
    ASSERT_TRUE(g.s.tw.RunUntil([] { return MorvaneSDK::Instance.get()->isReadyValue; }, 30.0f));
    const engine::ClickResult ad = g.Click("RefitBikeUIPrefab(Clone)/Panel/GetDiamondBtn");
    ASSERT_TRUE(ad) << ad.reason;
    // The ad has to be running when Back is pressed, or the test would just close an idle page.
    g.s.tw.Step(2);
    g.s.events().KeyEscapeClicked.Invoke();
    g.s.tw.Advance(0.5f);
    EXPECT_EQ(page.GetComponentInChildren<RefitBikeUI>(), nullptr);
    // The garage stayed: the Back press belonged to the result page.
    EXPECT_TRUE(page.gameObject()->activeSelf());
    // The page that started the ad is gone by now, so the credit can't depend on it still being
    // there.
    ASSERT_TRUE(g.s.tw.RunUntil([&] { return g.data().Diamond != before; }, 30.0f));
    g.s.tw.Advance(1.0f);
    EXPECT_EQ(g.data().Diamond, before + reward);
    g.s.Relaunch(/*kill=*/true);
    EXPECT_EQ(g.data().Diamond, before + reward);
}

// Starts with both pieces worn, swaps the turbo for another and then looks at an item outside the
// suit. Bonuses are stored as factors: +5% is 1.05, +10% is 1.10, and 1.0 means no bonus.
TEST(GarageSuits, ThePanelCountsTheWornPiecesAndTheBonusesApplyOnlyWithBoth) {
    // Suit 1: rider 25 with turbo 303, +5% N2O speed and +10% charge.
    GarageScene g([](GameData& data) {
        for (int id : {25, 303}) data.HaveSkinList.push_back(id);
        data.CurrentUseRiderId = 25;
        data.CurrentUseTurboId = 303;
    });
    g.Open();
    CarportUI& page = g.page();
    SuitObject* suit = page.SuitInfo.get();
    ASSERT_NE(suit, nullptr);
    EXPECT_TRUE(suit->gameObject()->activeSelf());
    EXPECT_EQ(suit->suitAmount->text(), "(2/2)");
    EXPECT_EQ(suit->addTypeAValue->text(), "+5%");
    EXPECT_EQ(suit->addTypeA->color(), suit->addTypeColor);
    EXPECT_FLOAT_EQ(g.data().curSuitAdd[SuitAddType::N2OSpeed], 1.05f);
    EXPECT_FLOAT_EQ(g.data().curSuitAdd[SuitAddType::chargeSpeed], 1.10f);

    page.OnSelectBtnState(3);
    // Selecting turbo 300 isn't enough to wear it; the tap on the use button breaks the suit.
    page.OnItemSkin(g.Tile(300), 300, true);
    ASSERT_TRUE(g.Click("Btns/UseBtn"));
    page.OnSelectBtnState(1);
    // Back to the rider, a piece of the suit, so that the panel describes suit 1 again.
    page.OnItemSkin(g.Tile(25), 25, true);
    EXPECT_EQ(suit->suitAmount->text(), "(1/2)");
    EXPECT_EQ(suit->addTypeA->color(), suit->normal);
    EXPECT_EQ(suit->first->color(), suit->itemHave);
    // Turbo 303 is still owned but no longer worn, and the panel marks worn pieces, so its name
    // goes back to the normal colour.
    EXPECT_EQ(suit->second->color(), suit->normal);
    EXPECT_FLOAT_EQ(g.data().curSuitAdd[SuitAddType::N2OSpeed], 1.0f);

    page.OnSelectBtnState(4);
    const int action = page.ItemEntityList.back().itemType == "inGame" ? 400 : 400;
    page.OnItemSkin(g.Tile(action), action, true);
    // An action belongs to no suit here, so selecting one hides the panel.
    EXPECT_FALSE(suit->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(g.data().curSuitAdd[SuitAddType::chargeSpeed], 1.0f);
}

// Plays one ad more than the skin costs. Progress climbs from 1 to 4 and stays there, and the skin
// arrives with the fourth ad.
TEST(GarageSkinAds, TheAdRouteStartsTheProgressAndGivesTheSkinAtItsPriceOnce) {
    constexpr int kAdRider = 24;  // four ads
    GarageScene g;
    g.Open();
    CarportUI& page = g.page();
    page.OnItemSkin(g.Tile(kAdRider), kAdRider, true);
    for (int ad = 1; ad <= 5; ++ad) {
        SCOPED_TRACE(ad);
        ASSERT_TRUE(g.s.tw.RunUntil([] { return MorvaneSDK::Instance.get()->isReadyValue; }, 30.0f));
        page.OnSkinWatchVideoBtn();
        // In the fifth round the progress is already 4 and this wait ends at once; the second that
        // follows gives a surplus grant time to appear.
        ASSERT_TRUE(g.s.tw.RunUntil([&] { return g.data().GetSkinProgress(kAdRider) == std::min(ad, 4); }, 30.0f));
        g.s.tw.Advance(1.0f);
        // OwnsSkin wants exactly one entry, so the fifth round also fails if the skin is added
        // again.
        EXPECT_EQ(OwnsSkin(g.data(), kAdRider), ad >= 4);
    }
    EXPECT_EQ(g.data().GetSkinProgress(kAdRider), 4);
    // The skin is put on when it is granted, without a tap on the use button.
    EXPECT_EQ(g.data().CurrentUseRiderId, kAdRider);
    g.s.Relaunch(/*kill=*/true);
    EXPECT_TRUE(OwnsSkin(g.data(), kAdRider));
    EXPECT_EQ(g.data().GetSkinProgress(kAdRider), 4);
}

}  // namespace
}  // namespace zandrove
