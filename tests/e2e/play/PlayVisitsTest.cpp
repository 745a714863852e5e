// The menu's visits in a play session follow one another (the shop, the garage, the settings, the
// suit offer): a visit the menu cannot offer yet is passed at once, so it never holds up the ones
// after it.

#include <gtest/gtest.h>

#include <string>

#include "platform/prefs/PrefsStore.h"
#include "tests/e2e/play/ReturningPlayer.h"

namespace zandrove {
namespace {

bool Has(const std::string& transcript, const std::string& line) { return transcript.find(line) != std::string::npos; }

// Past the garage's level, but the first trial that brings the shop button has not come yet.
bool MakeReturningBeforeTheShop(testing::PlayFolder& play) {
    if (!play.MakeReturning()) return false;
    auto store = platform::PrefsStore::OpenFile(play.folder);
    store->DeleteKey("IsFistTryActivate");
    return store->Save();
}

TEST(PlayVisits, AMenuWithoutTheShopButtonStillGetsItsGarageSettingsAndSuitVisits) {
    testing::PlayFolder play("visits-no-shop");
    int code = 1;
    const std::string first = play.Play(2000, code);
    ASSERT_EQ(code, 0) << first;
    ASSERT_TRUE(MakeReturningBeforeTheShop(play));
    const std::string second = play.Play(9000, code);
    ASSERT_EQ(code, 0) << second;
    EXPECT_TRUE(Has(second, "Shop: no shop button on the menu (it comes with the first trial)")) << second;
    EXPECT_TRUE(Has(second, "Garage: 6 tabs, 80 tiles; equipped ")) << second;
    EXPECT_TRUE(Has(second, "Settings: vibration off\u2192on\u2192off; language EN\u2192CN\u2192EN")) << second;
    EXPECT_TRUE(Has(second, "Suit: Mark_Neon by ad")) << second;
    EXPECT_FALSE(Has(second, "never rested")) << second;
    EXPECT_FALSE(Has(second, "did not finish")) << second;
}

// On the first level of map two with the day's sign-in due, the menu's push and the level strip
// each ask for the quest popup behind the day's announcement, so a second copy follows the first:
// the player closes that one too, and the shop's and the settings' visits get the menu.
TEST(PlayVisits, AQuestPopupThatFollowsTheFirstIsClosedTooAndTheVisitsGoOn) {
    testing::PlayFolder play("visits-two-quest-popups");
    int code = 1;
    const std::string first = play.Play(2000, code);
    ASSERT_EQ(code, 0) << first;
    ASSERT_TRUE(play.MakeReturning());
    {
        auto store = platform::PrefsStore::OpenFile(play.folder);
        store->SetInt("CurrentLevel", 11);
        store->DeleteKey("LastSignTimeTicks");
        store->DeleteKey("LastSignPopTimeTicks");
        ASSERT_TRUE(store->Save());
    }
    // The menu's time holds three rewarded videos of some 16 s each before the garage's turn: the
    // ad probe's, the sign-in's own and the shop's ad box.
    const std::string second = play.Play(4800, code);
    ASSERT_EQ(code, 0) << second;
    EXPECT_TRUE(Has(second, "Sign-in: day ")) << second;
    EXPECT_TRUE(Has(second, "Quest popup: another copy followed it; closed too")) << second;
    EXPECT_TRUE(Has(second, "Hub: popup host idle")) << second;
    EXPECT_FALSE(Has(second, "Shop: the shop button is not shown yet")) << second;
    EXPECT_TRUE(Has(second, "Shop: normal boxes ")) << second;
    EXPECT_TRUE(Has(second, "Settings: vibration ")) << second;
}

}  // namespace
}  // namespace zandrove
