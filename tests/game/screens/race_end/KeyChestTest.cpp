// The key chest after a finished normal race with three keys, on the real main scene: the first
// chest ever pays the first-chest skin with its reveal, a whole visit with two ad refills, the
// skin's pick after a refill, the currency preview when every skin is owned, gold at the coin bonus
// rounded half to even, a short table, and the way on to the ranking.

#include <gtest/gtest.h>

#include <string>

#include "engine/log/Debug.h"
#include "engine/ui/Text.h"
#include "game/rewards/KeyOpenChest.h"
#include "game/rewards/UIKeyOpenChestSkin.h"
#include "game/services/MorvaneSDK.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/game/screens/race_end/ResultsFixture.h"

namespace zandrove::testing {
namespace {

constexpr const char* kPage = "Canvas/UIManager/KeyOpenChest";

// Prepares a race that ends with three keys, enough for the chest page. The stored mark is written
// before the race, so with firstEver false the page treats the first-chest reward as already
// given.
struct Chest : Results {
    explicit Chest(bool firstEver = true) {
        if (!firstEver) platform::PlayerPrefs::SetInt("fistOpenKeyBox", 1);
        data().keys = 3;
    }
    KeyOpenChest& page() { return *KeyOpenChest::Instance.get(); }
    // The race's finish up to the chests in their grid.
    void Open() {
        // This helper returns void because the ASSERT macros need it; a failure inside ends the
        // helper, while the calling test goes on. The 1.6 s let the chests take their places
        // before input is expected to be free.
        Finish(5);
        ASSERT_TRUE(RunUntilShown("KeyOpenChest", 5.0f));
        tw.Advance(1.6f);
        ASSERT_TRUE(InputFree());
    }
    engine::ClickResult Tap(const std::string& child) { return tw.Click(std::string(kPage) + "/" + child); }
    // Reports whether the tap arrived, then lets the opening run so that the next tap meets a page
    // ready for it.
    bool TapChest(int i) {
        const bool ok = Tap("grid/chest" + std::to_string(i)).delivered;
        tw.Advance(0.7f);
        return ok;
    }
    // Waits for a ready video, taps the ad button and waits until the keys are back at 3; a
    // timeout or an undelivered tap returns false.
    bool Refill() {
        if (!RunUntil([] { return MorvaneSDK::Instance.get()->isReadyValue; }, 30.0f)) return false;
        if (!Tap("buttons/watch_btn").delivered) return false;
        return RunUntil([&] { return data().keys == 3; }, 40.0f);
    }
    // The reveal object is gone after the confirmation, so the reference is tested before it is
    // used.
    bool RevealShown() { return page().openboxGO && page().openboxGO->activeInHierarchy(); }
};

TEST(KeyChest, TheFirstChestEverPaysTheFirstSkinWithItsRevealAndBackWaitsForIt) {
    Chest c;
    const int skin = c.config().首次钥匙宝箱皮肤ID;
    ASSERT_EQ(skin, 28);
    c.Open();
    EXPECT_EQ(c.data().keys, 3);
    EXPECT_EQ(c.page().reward_skin_id, 28);
    EXPECT_FALSE(c.Shown("ResultUI"));
    EXPECT_TRUE(c.TapChest(7));
    EXPECT_EQ(c.data().keys, 2);
    EXPECT_TRUE(platform::PlayerPrefs::HasKey("fistOpenKeyBox"));
    const auto& owned = c.data().HaveSkinList;
    EXPECT_NE(std::find(owned.begin(), owned.end(), 28), owned.end());
    ASSERT_TRUE(c.RevealShown());
    // Back does nothing before the box has closed, then confirms the reveal only.
    c.Back();
    EXPECT_TRUE(c.RevealShown());
    // The box has to finish its closing before Back is accepted as a confirmation; a frame is then
    // stepped so the destroyed reveal drops out of the reference.
    c.tw.Advance(1.5f);
    c.Back();
    c.tw.Step();
    EXPECT_FALSE(c.page().openboxGO);
    EXPECT_TRUE(c.Shown("KeyOpenChest"));
    // The next Back leaves for the ranking.
    c.Back();
    EXPECT_FALSE(c.Shown("KeyOpenChest"));
    EXPECT_TRUE(c.Shown("ResultUI"));
    EXPECT_EQ(c.record().openKeyPage, 1);
    EXPECT_TRUE(c.InputFree());
    EXPECT_TRUE(c.Errors().empty());
    EXPECT_EQ(c.MissingAssets(), 0);
}

TEST(KeyChest, AWholeVisitOpensNineChestsWithTwoRefillsAndTheSkinComesAfterARefill) {
    Chest c(false);
    c.Open();
    // The test depends on this setting: with a guarantee after one refill, the first three chests
    // must not hold the skin.
    ASSERT_EQ(c.config().钥匙宝箱广告保底次数, 1);
    const int skin = c.page().reward_skin_id;
    bool skinEarly = false;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(c.TapChest(i));
        skinEarly = skinEarly || c.page().skin_picked;
    }
    EXPECT_FALSE(skinEarly);
    EXPECT_TRUE(c.Shown("KeyOpenChest/buttons/watch_btn"));
    // A tap without keys only bounces the ad button.
    EXPECT_TRUE(c.Tap("grid/chest3").delivered);
    EXPECT_EQ(c.page().ClosedChests(), 6);
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(c.Refill()) << round;
        // Round 0 opens chests 3 to 5 and round 1 opens 6 to 8, three keys each time.
        for (int i = 3 + 3 * round; i < 6 + 3 * round; ++i) {
            EXPECT_TRUE(c.TapChest(i));
            if (c.RevealShown()) {
                c.tw.Advance(1.6f);
                // An open reveal would cover the grid, so it is confirmed before the next chest is
                // tapped.
                c.page().openboxGO->GetComponent<UIKeyOpenChestSkin>()->OnClickConfirm();
                c.tw.Step();
            }
        }
    }
    EXPECT_EQ(c.page().ClosedChests(), 0);
    // An id that isn't positive means that no skin was on offer, so there would be nothing to
    // pick.
    if (skin > 0) EXPECT_TRUE(c.page().skin_picked);
    EXPECT_FALSE(c.Shown("KeyOpenChest/buttons/watch_btn"));
    EXPECT_TRUE(c.Tap("buttons/continue_btn").delivered);
    // The 2 in the text and the video count are the same two refills.
    EXPECT_EQ(c.record().video_name, "钥匙宝箱=2_");
    EXPECT_EQ(c.record().video_cnt, 2);
    EXPECT_TRUE(c.Shown("ResultUI"));
    EXPECT_TRUE(c.InputFree());
}

TEST(KeyChest, LeavingWithSixClosedAppendsNothingAndTheNextPageIsFreeAgain) {
    Chest c(false);
    c.Open();
    for (int i = 0; i < 3; ++i) c.TapChest(i);
    ASSERT_TRUE(c.Refill());
    EXPECT_TRUE(c.page().isLookReward);
    // Leaves straight after the refill with no further chest opened, so the visit adds nothing to
    // the record; the next page must also clear the flag that the refill set.
    c.page().resumeGame();
    EXPECT_EQ(c.record().video_name, "");
    c.hub()->showKeyChestPage(KeyOpenChest::NextStage);
    EXPECT_FALSE(c.page().isLookReward);
}

TEST(KeyChest, EverySkinOwnedPreviewsRowZerosDiamonds) {
    Chest c(false);
    for (const KeysRewardEntity& row : c.data().KeysRewardDataBase.Entities)
        if (row.id == KeysReward::KeyChestPool) c.data().HaveSkinList.push_back(row.itemID);
    c.Open();
    // With each skin of the pool owned there is none left to choose, which the page marks with -1,
    // and the preview shows an amount instead.
    EXPECT_EQ(c.page().reward_skin_id, -1);
    engine::Transform* num = c.page().award->transform()->Find("NumText");
    EXPECT_TRUE(num->gameObject()->activeSelf());
    EXPECT_EQ(num->gameObject()->GetComponent<engine::Text>()->text(), "x50");
}

struct GoldCase {
    int value, paid;
};

class KeyChestGold : public ::testing::TestWithParam<GoldCase> {};

TEST_P(KeyChestGold, GoldAtTheCoinBonusRoundsHalfToEven) {
    Chest c(false);
    c.data().CurrentCoinBonusLevel = 11;  // 1.5
    c.Open();
    // The list is cut to a single gold row and the skin is marked as picked, so the tap can pay
    // nothing but this gold.
    c.page().rewardList = {{"gold", std::to_string(GetParam().value), "0"}};
    c.page().skin_picked = true;
    const int coins = c.data().coins;
    EXPECT_TRUE(c.TapChest(0));
    EXPECT_EQ(c.data().coins - coins, GetParam().paid);
    EXPECT_EQ(c.record().coins, GetParam().paid);
}

// The two values round in opposite directions: 5 x 1.5 is 7.5 and pays 8, while 3 x 1.5 is 4.5 and
// pays 4. Cutting would fail the first and rounding halves up the second.
INSTANTIATE_TEST_SUITE_P(KeyChest, KeyChestGold, ::testing::Values(GoldCase{5, 8}, GoldCase{3, 4}),
                         [](const auto& info) { return "gold_" + std::to_string(info.param.value); });

TEST(KeyChest, AShortTableOpensItsChestsEmptyWithOneWarning) {
    Chest c(false);
    for (const KeysRewardEntity& row : c.data().KeysRewardDataBase.Entities)
        if (row.id == KeysReward::KeyChestPool) c.data().HaveSkinList.push_back(row.itemID);
    // Two rows are too few for nine chests, and the owned skins rule out a skin to fill a place.
    // The capture starts before the page opens so that it catches the warning.
    c.data().KeysRewardDataBase.Entities.resize(2);
    engine::LogCapture capture;
    c.Open();
    EXPECT_TRUE(capture.Contains("fewer than the nine chests"));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(c.TapChest(i));
    // After three taps no chest counts as closed here, while a full table leaves six at this
    // point; the way on must work all the same.
    EXPECT_EQ(c.page().ClosedChests(), 0);
    EXPECT_TRUE(c.Tap("buttons/continue_btn").delivered);
    EXPECT_TRUE(c.Shown("ResultUI"));
}

}  // namespace
}  // namespace zandrove::testing
