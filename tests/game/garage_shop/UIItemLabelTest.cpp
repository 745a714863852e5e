// The item label widget, made from its template on the real main scene: quality look, name, and
// the way to get the item.

#include <gtest/gtest.h>

#include "engine/assets/Templates.h"
#include "engine/ui/Image.h"
#include "game/garage_shop/shop/UIItemLabel.h"
#include "game/screens/race/UIConfig.h"
#include "tests/game/garage_shop/ShopFixture.h"

namespace zandrove {
namespace {

using testing::ShopScene;

// Makes a label from the widget's template under the hub and checks what Init shows for an item:
// the quality look, the gain text and icon, and the marks on the row's button. The entity passed
// to Init supplies the reward type, price and quality, while the count of watched ads comes from
// the player's skin progress.
struct Label {
    ShopScene& s;
    engine::GameObject* row = nullptr;
    UIItemLabel* label = nullptr;

    explicit Label(ShopScene& scene) : s(scene) {
        row = engine::Instantiate(UIItemLabel::Template(), s.hub().transform());
        // The widget sits on a child of the row, next to the button, so paths given to Shown start
        // at the row.
        label = row->transform()->Find("UIItemLabel")->gameObject()->GetComponent<UIItemLabel>();
        // One step lets the new objects wake before a test calls Init.
        s.tw.Step(1);
    }
    bool Shown(const char* path) { return row->transform()->Find(path)->gameObject()->activeSelf(); }
};

TEST(UIItemLabel, AnAdSkinCountsTheAdsWatchedAndHidesItsGainOnceTheyAreAllWatched) {
    ShopScene s;
    // A copy of the table row, so the changed reward type and price stay inside this test.
    ItemEntity skin = *s.data().GetItemById(32);
    skin.itemRewardType = itemRewardType::ad;
    // For an ad skin the price is the number of ads to watch, so 4 watched reads "4/5", and at 5
    // of 5 the gain is hidden.
    skin.itemBuyPrice = 5;
    struct Case {
        int watched;
        bool gainShown;
    };
    for (const Case c : {Case{4, true}, Case{5, false}, Case{0, true}}) {
        SCOPED_TRACE(c.watched);
        s.data().SkinProgressDictionary.Set(32, c.watched);
        Label l(s);
        l.label->Init(skin, true);
        EXPECT_EQ(l.Shown("UIItemLabel/Gain"), c.gainShown);
        EXPECT_EQ(l.label->gainLabel->text(), std::to_string(c.watched) + "/5");
        // The row's button carries the ad marks either way.
        EXPECT_TRUE(l.Shown("Btn/AdMark"));
        EXPECT_TRUE(l.Shown("Btn/Mark"));
        EXPECT_FLOAT_EQ(l.row->transform()->Find("Btn/Icon")->localPosition().x, 20.0f);
    }
}

TEST(UIItemLabel, APricedSkinShowsItsPriceAndAnItemKeepsTheTemplatesLook) {
    ShopScene s;
    ItemEntity skin = *s.data().GetItemById(111);
    skin.itemRewardType = itemRewardType::diamond;
    skin.itemQuality = itemQuality::epic;
    Label l(s);
    l.label->Init(skin, true);
    EXPECT_EQ(l.label->gainLabel->text(), "420");
    EXPECT_FALSE(l.Shown("Btn/AdMark"));
    EXPECT_EQ(l.label->gainIcon->sprite(), UIConfig::Instance.get()->iconDiamond);
    EXPECT_EQ(l.label->self->sprite(), UIConfig::Instance.get()->itemBGEpic);

    Label plain(s);
    // Read before Init, so the comparison below shows that Init left the template's colour alone.
    const engine::Color before = plain.label->qualityLabelBG->color();
    ItemEntity prop = *s.data().GetItemById(801);  // quality "item"
    plain.label->Init(prop, false);
    EXPECT_EQ(plain.label->qualityLabelBG->color(), before);
    EXPECT_FALSE(plain.Shown("UIItemLabel/Gain"));
}

}  // namespace
}  // namespace zandrove
