// The exchange popup on the real hub: typed, tapped and held amounts, the conversion at 25 coins a
// diamond times the coin bonus, and the limits of both currencies.

#include <gtest/gtest.h>

#include "engine/ui/InputField.h"
#include "game/core/Util.h"
#include "game/garage_shop/levels_currency/UIExchangeGoldPopbox.h"
#include "tests/game/screens/HubFixture.h"

namespace zandrove {
namespace {

using testing::HubScene;

constexpr const char* kPanel = "PopBox(Clone)/box/UIExchangeGoldPopbox(Clone)/Panel/";
constexpr int kBonus150 = 11;  // the coin-bonus level whose coinEffect is 1.5

struct Exchange {
    HubScene s;
    // The diamonds and the bonus level are set before the tap because the popup works out its
    // first amount and text from them as it opens. The check is an EXPECT since gtest's ASSERT
    // macros return from the function and can't be used in a constructor.
    explicit Exchange(int diamonds, int bonusLevel = kBonus150) {
        s.Settle();
        s.data().Diamond = diamonds;
        s.data().CurrentCoinBonusLevel = bonusLevel;
        EXPECT_TRUE(s.Click("CoinsUI/AddBtn"));
        s.tw.Advance(0.4f);
    }
    // Looks the component up afresh on each call and doesn't check for null, so the popup has to
    // be open.
    UIExchangeGoldPopbox& page() {
        return *s.hub()
                    .transform()
                    ->Find("PopBox(Clone)/box/UIExchangeGoldPopbox(Clone)")
                    ->gameObject()
                    ->GetComponent<UIExchangeGoldPopbox>();
    }
    engine::InputField& input() {
        return *s.hub()
                    .transform()
                    ->Find(std::string(kPanel) + "DiamondInput")
                    ->gameObject()
                    ->GetComponent<engine::InputField>();
    }
    std::string Text(const char* child) {
        auto* t = s.hub()
                      .transform()
                      ->Find(std::string(kPanel) + child)
                      ->gameObject()
                      ->GetComponent<engine::Text>();
        return t->text();
    }
    // Goes through the field's whole edit, from focus to leaving it, so the page receives the text
    // as a finished entry and can write the corrected amount back.
    void Type(const std::string& text) {
        input().ActivateInputField();
        input().SetText(text);
        input().DeactivateInputField();
    }
};

TEST(ExchangeGold, OpensOnOneDiamondAndShowsTheBonus) {
    Exchange e(10);
    EXPECT_EQ(PopBoxManager::curPopBoxType.get(), EnumPopBoxType::exchangeGold);
    EXPECT_EQ(e.input().text(), "1");
    // One diamond gives 25 * 1.5 = 37.5 coins, shown rounded down.
    EXPECT_EQ(e.Text("GoldText"), "37");
    EXPECT_EQ(e.Text("CoinBounsEffect/GoldAdditionText"), "150%");
    EXPECT_EQ(e.s.masks(), 0);
    EXPECT_EQ(e.s.missing(), 0);
}

TEST(ExchangeGold, TypedAmountsAreReadAsIntsAndKeptWithinTheDiamondsHeld) {
    struct Case {
        const char* typed;
        int expected;
    };
    // Text that isn't an int falls back to 1, and so does 99999999999, which is past the int
    // range. An empty field and a negative number give 0, and 500 is cut to the 120 diamonds held.
    const Case cases[] = {{"10", 10}, {"abc", 1}, {"", 0}, {"-3", 0}, {"500", 120}, {"99999999999", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A new scene for each case, so no amount is left over from the one before.
        Exchange e(120);
        e.Type(c.typed);
        EXPECT_EQ(e.page().curDiamond, c.expected);
        EXPECT_EQ(e.input().text(), std::to_string(c.expected));
    }
}

TEST(ExchangeGold, TenDiamondsAtOneAndAHalfBring375CoinsAndThePopupStaysOpen) {
    Exchange e(10);
    const int coins = e.s.data().coins;
    // 10 * 25 * 1.5 = 375, with no fraction to drop.
    e.Type("10");
    EXPECT_EQ(e.Text("GoldText"), "375");
    EXPECT_TRUE(e.s.Click(std::string(kPanel) + "ExchangeBtn"));
    EXPECT_EQ(e.s.data().coins, coins + 375);
    EXPECT_EQ(e.s.data().Diamond, 0);
    // The amount follows the diamonds held down to 0, which is what leaves the next tap with
    // nothing to do.
    EXPECT_EQ(e.page().curDiamond, 0);
    EXPECT_EQ(PopBoxManager::curPopBoxType.get(), EnumPopBoxType::exchangeGold);
    // Nothing left to exchange: a tap does nothing.
    EXPECT_TRUE(e.s.Click(std::string(kPanel) + "ExchangeBtn"));
    EXPECT_EQ(e.s.data().coins, coins + 375);
}

TEST(ExchangeGold, PlusStopsAt99999ButTypingReachesEveryDiamond) {
    Exchange e(100000);
    e.Type("99998");
    // The first tap goes from 99998 to 99999 and the other two change nothing, although 100000
    // diamonds are held. Typing has no such stop and is bounded by the diamonds alone.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(e.s.Click(std::string(kPanel) + "AddBtn"));
    EXPECT_EQ(e.page().curDiamond, 99999);
    e.Type("100000");
    EXPECT_EQ(e.page().curDiamond, 100000);
}

TEST(ExchangeGold, AHeldPlusStepsAfterHalfASecondThenEverySixthFrame) {
    Exchange e(1000);
    // The repeat counter starts from a known value, so the frame counts below don't depend on what
    // ran earlier.
    e.page().interval = 0;
    // The pointer calls take the path from the canvas root, while Click takes it from below the
    // hub.
    ASSERT_TRUE(e.s.tw.PointerDown(std::string("Canvas/UIManager/") + kPanel + "AddBtn"));
    e.s.tw.Step(29);  // under half a second
    EXPECT_EQ(e.page().curDiamond, 1);
    e.s.tw.Step(2);  // past it (the frame times add up in float)
    EXPECT_EQ(e.page().curDiamond, 2);
    const int first = e.page().curDiamond;
    int frames = 0;
    // The frame on which the first repeat falls depends on where the counter stood, so the loop
    // finds it. The limit of 20 ends the loop if the button never repeats.
    while (e.page().curDiamond == first && frames < 20) {
        e.s.tw.Step(1);
        ++frames;
    }
    EXPECT_EQ(e.page().curDiamond, 3);
    EXPECT_LE(frames, 6);
    // From a step just taken the rhythm is exact: five frames bring nothing and the sixth brings
    // the next diamond.
    e.s.tw.Step(5);
    EXPECT_EQ(e.page().curDiamond, 3);
    e.s.tw.Step(1);
    EXPECT_EQ(e.page().curDiamond, 4) << "one step every sixth frame";
    e.s.tw.PointerUp(std::string("Canvas/UIManager/") + kPanel + "AddBtn");
    EXPECT_FALSE(e.page().addMouseDown);
}

// 2000000000 * 25 * 1.5 is 75000000000, past the 32-bit range, so the sum has to be held in a
// wider type before it is cut to the cap. The diamonds are spent in full even though the coins
// stop there.
TEST(ExchangeGold, ExchangingTwoBillionDiamondsLeavesTheCoinsAtTheirCap) {
    Exchange e(2000000000);
    e.Type("2000000000");
    EXPECT_EQ(e.Text("GoldText"), Util::ConvertLongToShowString(UIManager::kMaxCoins));
    EXPECT_TRUE(e.s.Click(std::string(kPanel) + "ExchangeBtn"));
    EXPECT_EQ(e.s.data().coins, UIManager::kMaxCoins);
    EXPECT_EQ(e.s.data().Diamond, 0);
}

TEST(ExchangeGold, TheBackKeyClosesItOnce) {
    Exchange e(5);
    e.s.events().KeyEscapeClicked.Invoke();
    // The second press comes with no frame in between, while the first is still closing the popup.
    // It must neither close anything more nor leave a mask behind.
    e.s.events().KeyEscapeClicked.Invoke();
    e.s.tw.Advance(0.5f);
    EXPECT_EQ(PopBoxManager::curPopBoxType.get(), EnumPopBoxType::none);
    EXPECT_EQ(e.s.masks(), 0);
}

}  // namespace
}  // namespace zandrove
