// The garage on the real main scene: opened from the menu's garage button, its tabs, pages, dots and
// drags, the selection and its action button, equipping, and leaving.

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Button.h"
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
    GarageScene g([&rider](GameData& data) {
        rider = IdsOf(data, "rider").at(13);  // the second tile of page 3
        data.HaveSkinList.push_back(rider);
        data.CurrentUseRiderId = rider;
    });
    g.Open();
    CarportUI& page = g.page();
    EXPECT_EQ(page.currSelectType, 1);
    EXPECT_TRUE(g.Shown("RiderPanel"));
    EXPECT_FALSE(g.Shown("BikePanel"));
    EXPECT_EQ(page.currPage, 2);
    EXPECT_EQ(page.selectitemId, rider);
    EXPECT_TRUE(g.TileShows(rider, "Selected"));
    EXPECT_TRUE(g.TileShows(rider, "Gou"));
    EXPECT_TRUE(g.Shown("Btns/GameStartBtn"));
    EXPECT_FALSE(g.CameraMoved());
    EXPECT_EQ(page.ItemObjList.size(), 80u);
    EXPECT_EQ(g.s.masks(), 0);
    EXPECT_EQ(g.s.missing(), 0);
}

}  // namespace
}  // namespace zandrove
