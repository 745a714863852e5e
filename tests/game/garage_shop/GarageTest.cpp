// The garage on the real main scene: opened from the menu's garage button, its tabs, pages, dots and
// drags, the selection and its action button, equipping, and leaving.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/ui/Button.h"
#include "platform/prefs/PlayerPrefs.h"
#include "game/garage_shop/garage/ShopSVDrag.h"
#include "game/garage_shop/garage/SuitObject.h"
#include "tests/game/garage_shop/GarageFixture.h"

namespace zandrove {
namespace {

using testing::GarageScene;

// The active rows of one kind, in the catalogue's order.
std::vector<int> IdsOf(GameData& data, const char* type) {
    std::vector<int> ids;
    for (const ItemEntity& row : data.ItemDataBase.Entities)
        if (row.itemType == type && row.isActive == 1) ids.push_back(row.itemID);
    return ids;
}

TEST(Garage, TheMenuButtonOpensOnTheWornRidersTabAndPageWithTheCameraLeftInPlace) {
    int rider = 0;
    // Ids are picked inside the seed because the catalogue is reached through the player data. The
    // seed runs within the constructor, so the captured variable is set before the garage opens.
    GarageScene g([&rider](GameData& data) {
        // With six tiles a page, index 13 is 2 * 6 + 1: page 2 counted from zero, second tile.
        rider = IdsOf(data, "rider").at(13);  // the second tile of page 3
        data.HaveSkinList.push_back(rider);
        data.CurrentUseRiderId = rider;
    });
    g.Open();
    CarportUI& page = g.page();
    // Tabs are numbered 0 bikes, 1 riders, 2 marks, 3 turbos and 4 actions, the values
    // OnSelectBtnState takes.
    EXPECT_EQ(page.currSelectType, 1);
    EXPECT_TRUE(g.Shown("RiderPanel"));
    EXPECT_FALSE(g.Shown("BikePanel"));
    EXPECT_EQ(page.currPage, 2);
    EXPECT_EQ(page.selectitemId, rider);
    EXPECT_TRUE(g.TileShows(rider, "Selected"));
    EXPECT_TRUE(g.TileShows(rider, "Gou"));
    EXPECT_TRUE(g.Shown("Btns/GameStartBtn"));
    // Opening on a tab is not a tab switch, so the camera animation must not have started.
    EXPECT_FALSE(g.CameraMoved());
    EXPECT_EQ(page.ItemObjList.size(), 80u);
    EXPECT_EQ(g.s.masks(), 0);
    EXPECT_EQ(g.s.missing(), 0);
}

TEST(Garage, TilesComeInPagesOfSixWithDotsAndTheDragsAndDotsTurnThemWithinTheEnds) {
    GarageScene g;
    g.Open();
    CarportUI& page = g.page();
    // 22 bikes fill three pages of six and leave four on a fourth, and at 600 a page the strip is
    // 2400 wide.
    EXPECT_EQ(page.counts[0], 22);
    EXPECT_EQ(page.pages[0], 4);
    EXPECT_FLOAT_EQ(page.Strip(0)->sizeDelta().x, 2400.0f);
    // The panel holds eight dots whatever the number of pages; those beyond the last page are
    // switched off.
    for (int dot = 0; dot < 8; ++dot) EXPECT_EQ(g.Find("BikePanel/PageTags")->GetChild(dot)->gameObject()->activeSelf(), dot < 4);
    EXPECT_NE(page.Panel(0)->GetComponent<ShopSVDrag>(), nullptr);
    EXPECT_EQ(page.pages[4], 1);
    // A tab with one page has nowhere to turn to, so it gets no drag component.
    EXPECT_EQ(page.Panel(4)->GetComponent<ShopSVDrag>(), nullptr);

    ASSERT_TRUE(g.Click("BottomPanel/SelectBikeBtn"));
    // Waits out the slide, as the strip's position is compared exactly.
    g.s.tw.Advance(0.6f);
    auto stripX = [&] { return page.Strip(0)->localPosition().x; };
    EXPECT_FLOAT_EQ(stripX(), 0.0f);
    // A drag to the right asks for the page before the first, and the strip must return to 0.
    EXPECT_TRUE(g.s.tw.Drag(std::string("Canvas/UIManager/") + testing::kGarage + "BikePanel", engine::Vector2(200, 0)));
    g.s.tw.Advance(0.6f);
    EXPECT_FLOAT_EQ(stripX(), 0.0f);
    // Three drags reach the last page at -3 * 600 = -1800, and the other two must not carry the
    // strip past it.
    for (int i = 0; i < 5; ++i) {
        g.s.tw.Drag(std::string("Canvas/UIManager/") + testing::kGarage + "BikePanel", engine::Vector2(-200, 0));
        g.s.tw.Advance(0.6f);
    }
    EXPECT_FLOAT_EQ(stripX(), -1800.0f);
    // Dots count from zero, so dot 1 is the second page, at -600.
    EXPECT_TRUE(g.Click("BikePanel/PageTags/1"));
    g.s.tw.Advance(0.6f);
    EXPECT_FLOAT_EQ(stripX(), -600.0f);
    EXPECT_EQ(g.s.missing(), 0);
}

// The three states are an owned item, a locked one and the one being worn. Each has its own
// button, and the inner loop also checks that the other two are hidden.
TEST(Garage, ASelectionShowsTheItemAndOnlyTheButtonItsStateAllows) {
    int owned = 0;
    int locked = 0;
    GarageScene g([&](GameData& data) {
        const std::vector<int> riders = IdsOf(data, "rider");
        owned = riders.at(1);
        locked = riders.at(2);
        data.HaveSkinList.push_back(owned);
        platform::PlayerPrefs::SetInt("IsFistTryActivate", 1);
    });
    g.Open();
    CarportUI& page = g.page();
    struct Case {
        int id;
        const char* shown;
    };
    const Case cases[] = {{owned, "Btns/UseBtn"}, {locked, "Btns/GoToGetBtn"}, {g.data().CurrentUseRiderId, "Btns/GameStartBtn"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        page.OnItemSkin(g.Tile(c.id), c.id, true);
        for (const char* button : {"Btns/UseBtn", "Btns/GoToGetBtn", "Btns/GameStartBtn"})
            EXPECT_EQ(g.Shown(button), std::string(button) == c.shown) << button;
    }
    // A locked rider leaves the showroom wearing the last owned one.
    EXPECT_EQ(page.selectitemRiderId, g.data().CurrentUseRiderId);
    page.OnItemSkin(g.Tile(owned), owned, true);
    // Selecting an owned rider dresses the showroom in it at once; the use button is what stores
    // the choice as CurrentUseRiderId.
    EXPECT_EQ(page.selectitemRiderId, owned);
    EXPECT_TRUE(g.TileShows(owned, "Gou"));
    ASSERT_TRUE(g.Click("Btns/UseBtn"));
    EXPECT_EQ(g.data().CurrentUseRiderId, owned);
    EXPECT_TRUE(g.Shown("Btns/GameStartBtn"));
    // The test doesn't save after the tap, so equipping has to store the rider by itself.
    g.s.Relaunch(/*kill=*/true);
    EXPECT_EQ(g.data().CurrentUseRiderId, owned);
}

// An item is new while it is owned and its "item_tips" key isn't set. The seed adds one rider and
// two marks, so clearing one mark leaves another to keep the tab's own dot lit.
TEST(Garage, OpeningATabClearsItsNewItemDotsAndATapClearsOneAtOnce) {
    std::vector<int> marks;
    GarageScene g([&](GameData& data) {
        marks = IdsOf(data, "mark");
        data.HaveSkinList.push_back(IdsOf(data, "rider").at(3));
        data.HaveSkinList.push_back(marks.at(1));
        data.HaveSkinList.push_back(marks.at(2));
    });
    g.Open();
    CarportUI& page = g.page();
    // The rider tab opened, so its items were seen; the mark tab still has new ones.
    EXPECT_FALSE(g.Shown("BottomPanel/SelectRiderBtn/icon_tips"));
    EXPECT_TRUE(g.Shown("BottomPanel/SelectMarkBtn/icon_tips"));
    EXPECT_TRUE(g.TileShows(marks.at(1), "icon_tips"));
    // The rider tab is still open here. Tapping a mark's tile directly clears that item alone,
    // without the clearing that comes with opening the tab.
    page.OnItemSkin(g.Tile(marks.at(1)), marks.at(1), true);
    EXPECT_FALSE(g.TileShows(marks.at(1), "icon_tips"));
    EXPECT_TRUE(g.TileShows(marks.at(2), "icon_tips"));
    EXPECT_EQ(platform::PlayerPrefs::GetInt("item_tips" + std::to_string(marks.at(1))), 1);
    // The second mark is still new, and one new item is enough to keep the dot on the tab.
    EXPECT_TRUE(g.Shown("BottomPanel/SelectMarkBtn/icon_tips"));
    ASSERT_TRUE(g.Click("BottomPanel/SelectMarkBtn"));
    EXPECT_FALSE(g.Shown("BottomPanel/SelectMarkBtn/icon_tips"));
    // Opening the tab marks its remaining items as seen, though this one was never tapped.
    EXPECT_FALSE(g.TileShows(marks.at(2), "icon_tips"));
}

// Without the stored guide flag the garage grants rider 17, puts it on and lays the guide over the
// page. The test follows the guide to its end, then checks after a kill that neither the grant nor
// the guide comes again.
TEST(Garage, TheFirstVisitGivesAndEquipsTheGuideSkinOnceAndItsGuideLeadsToIt) {
    GarageScene g([](GameData&) {}, /*firstVisit=*/true);
    g.Open();
    CarportUI& page = g.page();
    const int guide = page.guideItemId;
    EXPECT_EQ(guide, 17);
    EXPECT_EQ(g.data().CurrentUseRiderId, guide);
    EXPECT_TRUE(g.Shown("SkinTest"));
    EXPECT_FALSE(g.TileShows(guide, "Lock"));
    ASSERT_TRUE(g.Click("SkinTest/guide1"));
    // The first step leads away to the bike tab, so the guide has to bring the player back to the
    // rider.
    EXPECT_EQ(page.currSelectType, 0);
    g.s.tw.Advance(0.7f);
    engine::Transform* step = g.Find("SkinTest/guide3");
    ASSERT_NE(step, nullptr);
    ASSERT_GT(step->childCount(), 0);
    // The guide places the object to tap under its own step, so the path is taken from the object
    // found there and not written out.
    const engine::ClickResult copy = g.s.tw.Click(engine::EventSystem::PathOf(step->GetChild(0)->gameObject()));
    ASSERT_TRUE(copy) << copy.reason;
    g.s.tw.Step(2);
    EXPECT_EQ(g.Find("SkinTest"), nullptr);
    EXPECT_FALSE(g.Shown("SkinTestMask"));
    EXPECT_EQ(page.selectitemId, guide);

    g.s.Relaunch(/*kill=*/true);
    // A count, since a repeated grant would leave a second entry in the list.
    EXPECT_EQ(std::count(g.data().HaveSkinList.begin(), g.data().HaveSkinList.end(), guide), 1);
    EXPECT_EQ(g.data().CurrentUseRiderId, guide);
    g.Open();
    EXPECT_FALSE(g.Shown("SkinTest"));
    EXPECT_EQ(std::count(g.data().HaveSkinList.begin(), g.data().HaveSkinList.end(), guide), 1);
}

TEST(Garage, TheShowroomArmsEachRiderOnceAndTheActionViewMovesTheBikeToTheRidersPlace) {
    GarageScene g([](GameData& data) {
        for (int id : {19, 25, 501}) data.HaveSkinList.push_back(id);
        // Bike 1 worn in its first refit stage.
        data.CurrentUseBikeId = 501;
        // Has to agree with the worn bike above: 501 is bike 1 at stage 1.
        data.RefitProgressDictionary[1] = 1;
    });
    g.Open();
    CarportUI& page = g.page();
    // The base tile carries the worn stage's badge and one star, no check mark; its model is the stage's.
    EXPECT_TRUE(g.TileShows(1, "RefitIcon"));
    EXPECT_TRUE(g.TileShows(1, "RefitIcon/Stars/0"));
    EXPECT_FALSE(g.TileShows(1, "RefitIcon/Stars/1"));
    // The check mark stays off the base tile while a stage is worn; the badge stands for it.
    EXPECT_FALSE(g.TileShows(1, "Gou"));
    // The model is looked up by the stage's id, so the showroom shows 501 and not bike 1.
    EXPECT_EQ(page.currenBikeModle.get(), page.ItemModelList[501].get());
    page.OnItemSkin(g.Tile(1), 1, true);
    EXPECT_EQ(page.selectitemBikeId, 501);
    EXPECT_TRUE(g.Shown("Btns/GameStartBtn"));

    page.OnSelectBtnState(1);
    page.OnItemSkin(g.Tile(25), 25, true);
    // A Ref of its own, so the test can see this weapon die after the page has moved on to
    // another.
    engine::Ref<engine::GameObject> katana = page.allWeapon;
    ASSERT_NE(katana, nullptr);
    EXPECT_EQ(katana->transform()->parent()->gameObject()->tag(), "Weapon_Right");
    page.OnItemSkin(g.Tile(25), 25, true);
    // Selecting the same rider again must keep the weapon it holds, not hang a second one on the
    // hand.
    EXPECT_EQ(page.allWeapon.get(), katana.get());
    page.OnItemSkin(g.Tile(19), 19, true);
    // The old weapon is gone a frame after the change, so its Ref is checked after this step.
    g.s.tw.Step(1);
    EXPECT_FALSE(katana);
    EXPECT_NE(page.allWeapon.get(), nullptr);
    page.OnItemSkin(g.Tile(11), 11, true);
    // For this rider the weapon object stays but is switched off, so the page's reference is still
    // valid.
    EXPECT_FALSE(page.allWeapon->activeSelf());

    CameraChangeMoving* rig = page.cameraRig.get();
    ASSERT_NE(rig, nullptr);
    page.OnSelectBtnState(4);
    // On the action tab the bike stands where the rider normally does; going back to the bikes has
    // to move it away again.
    EXPECT_EQ(page.currenBikeModle->transform()->position(), rig->DefaultPos_Rider);
    page.OnSelectBtnState(0);
    EXPECT_NE(page.currenBikeModle->transform()->position(), rig->DefaultPos_Rider);
    EXPECT_EQ(g.s.missing(), 0);
}

// Runs both ways out on a scene of their own. Leaving hides the page and its models and keeps
// them, which is why opening again must find the same 80 tiles and not twice as many.
TEST(Garage, LeavingByTheButtonOrTheBackKeyRestoresTheMenuAndRestartsTheUpgradeRefresh) {
    for (bool back : {false, true}) {
        SCOPED_TRACE(back);
        GarageScene g;
        g.Open();
        EXPECT_FALSE(g.s.hub().MainUI->activeSelf());
        EXPECT_FALSE(g.s.hub().CoinsUI->activeSelf());
        EXPECT_TRUE(g.page().ShowModel->activeSelf());
        if (back)
            g.s.events().KeyEscapeClicked.Invoke();
        else
            ASSERT_TRUE(g.Click("ShopReturnBtn"));
        g.s.tw.Step(2);
        EXPECT_FALSE(g.page().gameObject()->activeSelf());
        EXPECT_FALSE(g.page().ShowModel->activeSelf());
        EXPECT_TRUE(g.s.hub().MainUI->activeSelf());
        EXPECT_TRUE(g.s.hub().CoinsUI->activeSelf());
        // The hub's repeating call has to be running again, or the menu's upgrade buttons would no
        // longer refresh.
        EXPECT_TRUE(g.s.hub().IsInvoking("TimingRefreshUpgradeBtnState"));
        // Shown again: the same page, no second catalogue.
        g.Open();
        EXPECT_EQ(g.page().ItemObjList.size(), 80u);
        EXPECT_EQ(g.s.masks(), 0);
    }
}

TEST(Garage, EveryTabTheRefitPanelAndTheAlbumFindAllTheirPartsAndResources) {
    GarageScene g;
    g.Open();
    for (const char* tab : {"SelectBikeBtn", "SelectRiderBtn", "SelectMarkBtn", "SelectTurboBtn", "SelectActionBtn"}) {
        SCOPED_TRACE(tab);
        EXPECT_TRUE(g.Click(std::string("BottomPanel/") + tab));
        g.s.tw.Advance(0.7f);
        // Checked after every tab, so a failure is reported with the tab that caused it.
        EXPECT_EQ(g.s.missing(), 0);
    }
    g.page().OnSelectBtnState(0);
    g.page().OnItemSkin(g.Tile(1), 1, true);
    ASSERT_TRUE(g.Shown("RefitBtn"));
    ASSERT_TRUE(g.Click("RefitBtn"));
    g.s.tw.Advance(0.7f);
    EXPECT_TRUE(g.Shown("RefitManageUI"));
    const engine::ClickResult close = g.Click("RefitManageUI/RefitPanel/CloseBtn");
    EXPECT_TRUE(close) << close.reason;
    // Closing takes longer than opening the tabs; the bottom panel is back once it has ended.
    g.s.tw.Advance(1.2f);
    EXPECT_FALSE(g.Shown("RefitManageUI"));
    EXPECT_TRUE(g.Shown("BottomPanel"));
    ASSERT_TRUE(g.Click("AlbumBtn"));
    g.s.tw.Advance(1.0f);
    EXPECT_TRUE(g.Shown("CaptureAlbum"));
    // The album takes over the bottom panel's place, and its return button has to bring the panel
    // back.
    EXPECT_FALSE(g.Shown("BottomPanel"));
    ASSERT_TRUE(g.Click("CaptureAlbum/ReturnBtn"));
    EXPECT_TRUE(g.Shown("BottomPanel"));
    EXPECT_EQ(g.s.missing(), 0);
    EXPECT_EQ(g.s.masks(), 0);
}

}  // namespace
}  // namespace zandrove
