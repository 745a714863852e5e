// The lucky box after a race with a track box, on the real main scene: the first box ever and its
// diamonds, a later box's coins at the coin bonus with both ads, the payout once (Back after collect
// credits nothing), no ad buttons, the flag kept for a payout cut short, and the reward level's end.

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Text.h"
#include "game/rewards/LuckyBox.h"
#include "game/services/MorvaneSDK.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/game/screens/race_end/ResultsFixture.h"

namespace zandrove::testing {
namespace {

constexpr const char* kLuckyBoxPage = "Canvas/UIManager/LuckyBox(Clone)";

struct Box : Results {
    explicit Box(int level = 5) : Results(level) { player()->luckyBox = true; }
    LuckyBox& page() { return *LuckyBox::Instance.get(); }
    void Open() {
        Finish(5);
        ASSERT_TRUE(RunUntilShown("LuckyBox(Clone)", 5.0f));
        tw.Advance(0.6f);
    }
    bool Tap(const std::string& child) {
        const engine::ClickResult click = tw.Click(std::string(kLuckyBoxPage) + "/" + child);
        if (!click.delivered) ADD_FAILURE() << click.reason;
        return click.delivered;
    }
    // The gift opened and its offers shown (the no-thanks button comes last).
    bool OpenGift() {
        if (!Tap("GiftPage/box")) return false;
        tw.Advance(2.5f);
        return Shown("LuckyBox(Clone)/ButtonPage");
    }
    bool Ad(const char* button) {
        if (!RunUntil([] { return MorvaneSDK::Instance.get()->isReadyValue; }, 30.0f)) return false;
        const int ads = page().adCount;
        if (!Tap(std::string("ButtonPage/") + button)) return false;
        return RunUntil([&] { return page().adCount == ads + 1; }, 40.0f);
    }
    std::string Text(const char* display) {
        return page().transform()->Find(display)->gameObject()->GetComponentInChildren<engine::Text>(true)->text();
    }
};

TEST(LuckyBoxPage, TheFirstBoxEverPaysItsDiamondsAndTheDoubleDoublesThemOnce) {
    Box b;
    b.data().luckyboxTaken = 0;
    b.Open();
    EXPECT_TRUE(b.record().isGetLuckyBox);
    ASSERT_TRUE(b.OpenGift());
    EXPECT_EQ(b.Text("RewardPanel/Diamond"), "25");
    EXPECT_FALSE(b.page().Gold->activeSelf());
    // Not yet paid: the flag waits for the payout.
    EXPECT_EQ(b.data().luckyboxTaken, 0);
    ASSERT_TRUE(b.Ad("DoubleBtn"));
    EXPECT_EQ(b.Text("RewardPanel/Diamond"), "50");
    EXPECT_FALSE(b.Shown("LuckyBox(Clone)/ButtonPage/DoubleBtn"));
    const int diamonds = b.data().Diamond;
    EXPECT_TRUE(b.Tap("ButtonPage/CollectBtn"));
    EXPECT_EQ(b.data().Diamond - diamonds, 50);
    EXPECT_EQ(b.data().luckyboxTaken, 1);
    EXPECT_EQ(platform::PlayerPrefs::GetInt("luckyboxTaken"), 1);
    EXPECT_EQ(b.record().video_name, "幸运宝箱=1_");
    b.Back();
    EXPECT_EQ(b.data().Diamond - diamonds, 50);
    ASSERT_TRUE(b.RunUntilShown("ResultUI", 3.0f));
    EXPECT_FALSE(b.Shown("LuckyBox(Clone)"));
    EXPECT_TRUE(b.InputFree());
    EXPECT_TRUE(b.Errors().empty());
    EXPECT_EQ(b.MissingAssets(), 0);
}

TEST(LuckyBoxPage, ALaterBoxWithBothAdsCreditsTheDoubledCoinsAtTheBonusAndTheSecondBoxsDiamonds) {
    Box b;
    b.data().luckyboxTaken = 1;
    b.data().CurrentCoinBonusLevel = 11;  // 1.5
    b.Open();
    ASSERT_TRUE(b.OpenGift());
    const int drawn = b.page().goldAward;
    ASSERT_GT(drawn, 0);
    EXPECT_EQ(b.Text("RewardPanel/Gold"), std::to_string(static_cast<int>(1.5f * drawn)));
    ASSERT_TRUE(b.Ad("AgainBtn"));
    EXPECT_EQ(b.page().stg, 2);
    ASSERT_TRUE(b.OpenGift());
    EXPECT_GT(b.page().diamondAward, 0);
    const int diamondsWon = b.page().diamondAward;
    ASSERT_TRUE(b.Ad("DoubleBtn"));
    const int coins = b.data().coins, diamonds = b.data().Diamond;
    EXPECT_TRUE(b.Tap("ButtonPage/CollectBtn"));
    EXPECT_EQ(b.data().coins - coins, static_cast<int>(2 * drawn * 1.5f));
    EXPECT_EQ(b.data().Diamond - diamonds, 2 * diamondsWon);
    EXPECT_EQ(b.record().video_name, "幸运宝箱=2_");
    EXPECT_EQ(b.record().video_cnt, 2);
    const NamedEventRecord* coinsIn = nullptr;
    for (const NamedEventRecord* r : b.log().NamedEvents())
        if (r->eventName == "currency_in" && std::get<std::string>(*r->properties.Find("currency_type")) == "conis")
            coinsIn = r;
    ASSERT_NE(coinsIn, nullptr);
    EXPECT_EQ(std::get<int>(*coinsIn->properties.Find("currency_num")), static_cast<int>(2 * drawn * 1.5f));
}

TEST(LuckyBoxPage, WithoutAdButtonsOnlyCollectLeads) {
    Box b;
    b.data().luckyboxTaken = 1;
    b.data().IsShowADBtn = false;
    b.Open();
    ASSERT_TRUE(b.OpenGift());
    EXPECT_FALSE(b.Shown("LuckyBox(Clone)/ButtonPage/DoubleBtn"));
    EXPECT_FALSE(b.Shown("LuckyBox(Clone)/ButtonPage/AgainBtn"));
    EXPECT_FALSE(b.Shown("LuckyBox(Clone)/ButtonPage/Nothx"));
    const int coins = b.data().coins;
    EXPECT_TRUE(b.Tap("ButtonPage/CollectBtn"));
    EXPECT_GT(b.data().coins, coins);
    EXPECT_TRUE(b.RunUntilShown("ResultUI", 3.0f));
}

TEST(LuckyBoxPage, NoThanksByTheBackKeyPaysOnceAndARewardLevelEndsOnItsEndPage) {
    Box b(4);
    b.data().luckyboxTaken = 1;
    b.session()->ArrivalsEnd();
    ASSERT_TRUE(b.RunUntilShown("LuckyBox(Clone)", 1.0f));
    b.tw.Advance(0.6f);
    ASSERT_TRUE(b.InputFree());
    ASSERT_TRUE(b.OpenGift());
    const int coins = b.data().coins;
    b.Back();
    b.Back();
    const int paid = b.data().coins - coins;
    EXPECT_GT(paid, 0);
    EXPECT_EQ(b.Credits("赛道宝箱金币收入"), 1);
    ASSERT_TRUE(b.RunUntilShown("TutEnd", 3.0f));
    EXPECT_FALSE(b.Shown("LuckyBox(Clone)"));
    EXPECT_EQ(b.data().coins - coins, paid);
}

TEST(LuckyBoxPage, ANormalLevelsBoxLeadsToItsResultsEvenWhenTheNextLevelIsARewardLevel) {
    // Level 3's podium moves the player to level 4, a reward level, before its box closes (a box
    // with an ad stays open some 16 s): the race is still the normal level it was.
    Box b(3);
    b.data().luckyboxTaken = 1;
    b.Open();
    ASSERT_TRUE(b.OpenGift());
    b.data().CurrentLevel = 4;
    const int coins = b.data().coins;
    b.Back();
    b.Back();
    const int paid = b.data().coins - coins;
    EXPECT_GT(paid, 0);
    ASSERT_TRUE(b.RunUntilShown("ResultUI", 3.0f));
    EXPECT_FALSE(b.Shown("TutEnd"));
    EXPECT_EQ(b.data().coins - coins, paid);
}

}  // namespace
}  // namespace zandrove::testing
