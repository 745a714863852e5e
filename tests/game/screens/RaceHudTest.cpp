// The race HUD that UIManager feeds while the rider rides, on the real race screen of "MainScene":
// flip coins and their label, coin labels and the counter's fade, kills, keys, diamonds and the rank.

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/AudioSource.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Localize.h"
#include "engine/ui/Text.h"
#include "game/race/KillHint.h"
#include "tests/game/race/RaceFixture.h"

namespace zandrove {
namespace {

using testing::Race;

struct Hud : Race {
    explicit Hud(std::shared_ptr<const ConfigTables> tables = testing::PackagedRaceTables())
        : Race(12345, std::move(tables)) {
        NoSuitBonuses();
        data().CurrentCoinBonusLevel = 1;
        hub()->GameUI->SetActive(true);
        StartRace();
        player()->PauseFoward = true;
        Frames(1);
    }
    engine::Transform* Part(const char* path) { return hub()->GameUI->transform()->Find(path); }
    std::string Text(engine::Transform* t) { return t->gameObject()->GetComponent<engine::Text>()->text(); }
    float FlipPitch() { return player()->FlipFX->GetComponent<engine::AudioSource>()->pitch(); }
    engine::GameObject* FlipLabel() { return hub()->getTurnCoinUI.get(); }
    // Coin labels flying under the hub.
    int CoinLabels() {
        int n = 0;
        for (engine::Transform* child : hub()->transform()->children())
            n += child->gameObject()->name().rfind("GetCoinUI", 0) == 0;
        return n;
    }
};

TEST(RaceHudFlips, ThreePackagedFlipsEarnEightEightAndNineWithARisingPitch) {
    Hud hud;
    std::vector<float> pitches;
    for (int i = 0; i < 3; ++i) {
        hud.hub()->TurnCoinsAddition();
        pitches.push_back(hud.FlipPitch());
    }
    EXPECT_EQ(pitches, (std::vector<float>{1.0f, 1.2f, 1.4f}));
    ASSERT_NE(hud.FlipLabel(), nullptr);
    EXPECT_EQ(hud.Text(hud.FlipLabel()->transform()->Find("Text")), "+26");
    EXPECT_TRUE(hud.FlipLabel()->transform()->Find("FlipText")->gameObject()->activeSelf());
    EXPECT_EQ(hud.record().RotGold, 25);

    hud.hub()->TouchdownHandle();
    EXPECT_EQ(hud.FlipLabel(), nullptr);
    EXPECT_NEAR(hud.hub()->coinsAdditions, 8.0f + 8.8f + 9.68f, 1e-3f);
    hud.hub()->TurnCoinsAddition();
    EXPECT_FLOAT_EQ(hud.FlipPitch(), 1.0f);
}

TEST(RaceHudFlips, WithTenCoinsAndAFactorOfTwoThreeFlipsEarnSeventy) {
    Hud hud(testing::ChangedTables([](ConfigTables& t) {
        testing::SetBasics(t, "转圈金币", 10);
        testing::SetBasics(t, "转圈金币加成", 2);
    }));
    for (int i = 0; i < 3; ++i) hud.hub()->TurnCoinsAddition();
    EXPECT_EQ(hud.Text(hud.FlipLabel()->transform()->Find("Text")), "+70");
    EXPECT_EQ(hud.record().RotGold, 70);
}

TEST(RaceHudFlips, AJumpWithoutFlipsSendsNoLabelAndAddsNothing) {
    Hud hud;
    const int before = hud.CoinLabels();
    hud.hub()->TouchdownHandle();
    EXPECT_EQ(hud.CoinLabels(), before);
    EXPECT_FLOAT_EQ(hud.hub()->coinsAdditions, 0.0f);
}

TEST(RaceHudCoins, TheCounterShowsTheCoinsWithTheBonusAndFadesThreeSecondsAfterTheLast) {
    Hud hud;
    hud.data().CurrentCoinBonusLevel = 3;  // x1.1
    hud.hub()->GetCoinUI(10, false, 0);
    engine::Transform* counter = hud.Part("GameCoinsUI");
    EXPECT_TRUE(counter->gameObject()->activeSelf());
    EXPECT_EQ(hud.Text(counter->Find("CoinsText")), "11");
    hud.Frames(150);
    hud.hub()->GetCoinUI(10, false, 0);
    EXPECT_EQ(hud.Text(counter->Find("CoinsText")), "22");
    auto alpha = [&] { return counter->Find("CoinsText")->gameObject()->GetComponent<engine::Text>()->color().a; };
    hud.Frames(175);
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
    hud.Frames(70);
    EXPECT_LT(alpha(), 0.05f);
    EXPECT_EQ(hud.hub()->pickupCoins, 20);
}

TEST(RaceHudCoins, ALabelBackFromItsFlightIsReusedAsNewByTheNextBatch) {
    Hud hud;
    hud.hub()->GetCoinUI(10, false, 0);
    hud.hub()->GetCoinUI(10, false, 0);
    EXPECT_EQ(hud.CoinLabels(), 2) << "two batches in flight";
    hud.Frames(120);
    ASSERT_EQ(hud.hub()->coinLabelPool.size(), 2u);
    engine::GameObject* reused = hud.hub()->coinLabelPool.back().get();
    EXPECT_FALSE(reused->activeSelf());
    hud.hub()->GetCoinUI(7, false, 0);
    EXPECT_EQ(hud.CoinLabels(), 2) << "no new label";
    EXPECT_TRUE(reused->activeSelf());
    EXPECT_EQ(reused->transform()->localScale(), engine::Vector3::one());
    EXPECT_EQ(reused->transform()->localPosition(), hud.hub()->coinLabelHome);
    EXPECT_EQ(hud.Text(reused->transform()->Find("Text")), "+7");
    EXPECT_FLOAT_EQ(reused->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>()->color().a, 1.0f);
}

// Each batch restarts the counter's fade: the pending one ends rather than waiting, paused, for
// the rest of the session.
TEST(RaceHudCoins, ANewBatchEndsTheCountersPendingFadeInsteadOfKeepingIt) {
    Hud hud;
    auto& tweens = hud.tw->Get<engine::TweenSystem>();
    hud.hub()->GetCoinUI(10, false, 0);
    hud.Frames(60);
    const int settled = tweens.ActiveCount();
    for (int i = 0; i < 20; ++i) {
        hud.hub()->GetCoinUI(10, false, 0);
        hud.Frames(60);
    }
    EXPECT_EQ(tweens.ActiveCount(), settled);
    engine::Transform* counter = hud.Part("GameCoinsUI");
    EXPECT_EQ(hud.Text(counter->Find("CoinsText")), "210");
    EXPECT_FLOAT_EQ(counter->Find("CoinsText")->gameObject()->GetComponent<engine::Text>()->color().a, 1.0f);
}

TEST(RaceHudCoins, ATutorialReplayShowsTheCoinsWithoutTheBonus) {
    Hud hud;
    hud.data().CurrentCoinBonusLevel = 3;
    hud.session()->isReapeatTutorial = true;
    hud.hub()->GetCoinUI(10, false, 0);
    EXPECT_EQ(hud.Text(hud.Part("GameCoinsUI/CoinsText")), "10");
}

TEST(RaceHudCoins, WithTheHudSwitchedOffLabelsStayHiddenWhileTheTotalsGrow) {
    Hud hud;
    hud.data().isShowGameUI = false;
    hud.hub()->GetCoinUI(5, false, 0);
    hud.hub()->GetDiamondUI(2);
    EXPECT_FALSE(hud.Part("GameCoinsUI")->gameObject()->activeSelf());
    for (engine::Transform* child : hud.hub()->transform()->children()) {
        const std::string name(child->gameObject()->name());
        if (name.rfind("GetCoinUI", 0) == 0 || name.rfind("GetDiamondUI", 0) == 0)
            EXPECT_FALSE(child->gameObject()->activeSelf()) << name;
    }
    EXPECT_FLOAT_EQ(hud.hub()->coinsAdditions, 5.0f);
    EXPECT_EQ(hud.hub()->diamondCollect, 2);
}

TEST(RaceHudKills, AKillCountsAndPaysItsCoinsThreeQuartersOfASecondLaterUnlessTheHintIsOff) {
    struct Case {
        bool hint;
        int killGold;
        float coins;
    };
    for (Case c : {Case{true, 10, 10.0f}, Case{false, 0, 0.0f}}) {
        Hud hud;
        hud.data().isShowKillUI = c.hint;
        hud.hub()->PlayerKillOnce();
        EXPECT_EQ(hud.hub()->killCount, 1);
        EXPECT_EQ(hud.hub()->KillsText->text(), "x1");
        EXPECT_EQ(hud.record().KillGold, c.killGold);
        hud.Frames(1);
        EXPECT_EQ(KillHint::last.get().get() != nullptr, c.hint);
        hud.Frames(40);
        EXPECT_FLOAT_EQ(hud.hub()->coinsAdditions, 0.0f);
        hud.Frames(10);
        EXPECT_FLOAT_EQ(hud.hub()->coinsAdditions, c.coins) << c.hint;
    }
}

TEST(RaceHudKeys, AFourthKeyWithThreeHeldLeavesThreeAndPopsAllThree) {
    Hud hud;
    hud.data().keys = 4;
    hud.hub()->GetKey(1);
    hud.hub()->flashIncKey();
    hud.Frames(20);
    EXPECT_EQ(hud.data().keys, 3);
    EXPECT_EQ(hud.hub()->keyAdditions, 1);
    for (const char* key : {"keys/key1", "keys/key2", "keys/key3"})
        EXPECT_TRUE(hud.Part(key)->gameObject()->activeSelf()) << key;
    hud.Frames(60 * 4);
    EXPECT_LT(hud.hub()->pickUpKeys->GetComponent<engine::CanvasGroup>()->alpha(), 0.01f);
}

TEST(RaceHudRank, ARewardLevelAlwaysShowsFirstAndANormalLevelShowsTheSessionsRank) {
    Hud hud;
    auto term = [&] { return hud.hub()->RankingText->GetComponent<engine::Localize>()->term(); };
    hud.data().CurrentLevel = 5;
    hud.session()->PlayerRank = 7;
    hud.hub()->RefreshRankingText();
    EXPECT_EQ(term(), "7");
    EXPECT_EQ(hud.hub()->RankingText->GetComponent<engine::Text>()->text(), "7th");
    hud.data().CurrentLevel = 4;  // a reward level
    hud.hub()->RefreshRankingText();
    EXPECT_EQ(term(), "1");
    EXPECT_EQ(hud.hub()->lastRank, 1);
    EXPECT_TRUE(hud.Errors().empty());
    EXPECT_EQ(hud.MissingAssets(), 0);
}

}  // namespace
}  // namespace zandrove
