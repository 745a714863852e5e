// The wallet rule on the packaged LevelUp table, the rolling displays, the credits with their
// reports, and the fly effects reaching their icons, all on the real hub.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "engine/core/World.h"
#include "game/core/GameConfig.h"
#include "game/screens/hub/PageBuilder.h"
#include "game/screens/race/UIFlyEffects.h"
#include "game/screens/race/UIWidgets.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/AnalyticsLog.h"
#include "game/services/MorvaneSDK.h"
#include "tests/game/screens/HubFixture.h"

namespace zandrove {
namespace {

using testing::HubScene;

// Starts each wallet test from a settled hub. Wallet writes the balances directly and refreshes
// both texts, so the display begins at the true value with no credit pending and no roll running.
struct WalletScene : HubScene {
    WalletScene() { Settle(); }
    void Wallet(int coins, int diamonds, int bonusLevel, bool doubleCoin) {
        data().coins = coins;
        data().Diamond = diamonds;
        data().CurrentCoinBonusLevel = bonusLevel;
        GameManager::instance.get()->useDoubleCoin = doubleCoin;
        hub().RefreshCoinText();
        hub().RefreshDiamondText();
    }
};

TEST(WalletRule, CreditsAndDebitsFollowTheBonusTheDoublingAndTheBounds) {
    // amount and isAdded are what UpdateCoinsUI is given; total is the balance afterwards and
    // added is what the hub recorded as the change.
    struct Case {
        const char* name;
        int coins, bonusLevel;
        bool doubleCoin, isAdded;
        int amount;
        int total, added;
    };
    // Bonus level 1 stands for a factor of 1, 6 for 1.25 and 11 for 1.5. In the first row 100 is
    // doubled to 200 and then multiplied to 300; in the second, 5 x 1.25 is 6.25 and becomes 6.
    // With isAdded false neither factor applies, and a negative amount is doubled but gets no
    // bonus.
    const Case cases[] = {
        {"bonus 1.5 under double coin", 1000, 11, true, true, 100, 1300, 300},
        {"bonus 1.25 truncates", 1000, 6, false, true, 5, 1006, 6},
        {"an upgrade cost takes no bonus", 1000, 11, false, true, -300, 700, -300},
        {"an upgrade cost doubles under double coin", 1000, 11, true, true, -300, 400, -600},
        {"a transfer takes neither", 1000, 11, true, false, 100, 1100, 100},
        {"the total stops at a billion", 999999990, 1, false, true, 100, 1000000000, 100},
        {"a debit past the total leaves 0", 100, 1, false, false, -500, 0, -500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene per row keeps a pending roll or the last row's added count out of the next
        // one.
        WalletScene s;
        s.Wallet(c.coins, 0, c.bonusLevel, c.doubleCoin);
        s.hub().UpdateCoinsUI(c.amount, c.isAdded);
        EXPECT_EQ(s.data().coins, c.total);
        // The recorded change is not cut along with the balance: at the billion limit the total
        // grows by 10 while 100 is recorded, and the last debit still records -500 although only
        // 100 were there.
        EXPECT_EQ(s.hub().addCoinsCount, c.added);
    }
}

TEST(WalletRule, DiamondsHaveNoBonusAndADebitPastTheTotalLeavesZero) {
    WalletScene s;
    // The coin bonus and the doubling are both switched on so that 20 arriving as exactly 20
    // proves that diamonds ignore them.
    s.Wallet(0, 50, 11, true);
    int changes = 0;
    s.events().DiamondChanged.AddListener(&s.hub(), [&] { ++changes; });
    s.hub().UpdateDiamondUI(20);
    EXPECT_EQ(s.data().Diamond, 70);
    s.hub().UpdateDiamondUI(-100);
    EXPECT_EQ(s.data().Diamond, 0);
    // Each update raises the event once, including the debit that was cut off at zero.
    EXPECT_EQ(changes, 2);
}

// Each step covers 30 %, 60 %, 90 % and then all of what is left to roll.
TEST(WalletRule, ACreditShowsAfterASecondRollsFourStepsAndStopsOnTheFifth) {
    WalletScene s;
    s.Wallet(0, 0, 1, false);
    s.hub().UpdateCoinsUI(100, false);
    // Stops just short of the one-second delay, so the old value must still be on display and each
    // 0.1 s below lands on one step of the roll.
    s.tw.Advance(0.95f);
    EXPECT_EQ(s.CoinText(), "0");
    std::vector<std::string> shown;
    for (int step = 0; step < 5; ++step) {
        s.tw.Advance(0.1f);
        shown.push_back(s.CoinText());
    }
    // Worked through for 100: 30 % gives 30; 60 % of the 70 left is 42, giving 72; 90 % of the 28
    // left is 25.2, cut to 25, giving 97; the last 3 complete the 100. The fifth step changes
    // nothing but ends the roll.
    EXPECT_EQ(shown, (std::vector<std::string>{"30", "72", "97", "100", "100"}));
    EXPECT_FALSE(s.hub().IsInvoking("RollCoinText"));
    EXPECT_FALSE(s.hub().IsInvoking("RecoverRollCoinText"));
    // The text's scale has to be back at 1 when the roll ends, or the next credit would start from
    // an enlarged label.
    EXPECT_FLOAT_EQ(s.hub().coinText->transform()->localScale().x, 1.0f);
}

TEST(WalletRule, ANothingTransferRollsAtOnceAndRaisesGoldChanged) {
    WalletScene s;
    s.Wallet(40, 0, 1, false);
    int changes = 0;
    s.events().GoldChanged.AddListener(&s.hub(), [&] { ++changes; });
    // An amount of 0 still raises the event and starts a roll, but without the second's wait that
    // a real credit has; that is why 0.25 s is enough for it to finish.
    s.hub().UpdateCoinsUI(0, false);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(s.hub().IsInvoking("RollCoinText"));
    s.tw.Advance(0.25f);
    EXPECT_FALSE(s.hub().IsInvoking("RollCoinText"));
    EXPECT_EQ(s.CoinText(), "40");
}

TEST(WalletRule, ACreditDuringTheResultPageShowsTheDisplayAndHidesItWhenTheRollStops) {
    WalletScene s;
    s.Wallet(0, 0, 1, false);
    // A bare object stands in for the result page: the hub's reference to it is what makes the
    // display appear for the credit and vanish afterwards.
    engine::GameObject* result = s.tw->CreateGameObject("ResultUI");
    result->transform()->SetParent(s.hub().transform(), false);
    s.hub().ResultUI = engine::Ref<engine::GameObject>(result);
    // The display is hidden first, so finding it active after the credit shows that the credit
    // switched it on.
    s.hub().CoinsUI->SetActive(false);
    s.hub().UpdateCoinsUI(50, true);
    EXPECT_TRUE(s.hub().CoinsUI->activeSelf());
    // At 1.3 s the roll, which began after one second, is still stepping, so the display must
    // stay; 0.3 s later it has ended and the display goes.
    s.tw.Advance(1.3f);
    EXPECT_TRUE(s.hub().CoinsUI->activeSelf());
    s.tw.Advance(0.3f);
    EXPECT_EQ(s.CoinText(), "50");
    EXPECT_FALSE(s.hub().CoinsUI->activeSelf());
}

TEST(WalletRule, ARewardReportsTheCreditWithTheBonusAndWhetherAnAdPaidIt) {
    for (const char* getType : {"ad", "quest"}) {
        SCOPED_TRACE(getType);
        WalletScene s;
        s.tw->CreateGameObject("MorvaneSDK")->AddComponent<MorvaneSDK>();
        s.Wallet(0, 0, 6, true);
        AnalyticsLog& log = s.tw->Get<AnalyticsLog>();
        s.hub().VelkorUpdateGoldUI(s.hub().MainUI->transform(), 5, "page", "reason", getType);
        EXPECT_EQ(s.data().coins, 12);  // doubled, then 10 x 1.25
        const NamedEventRecord* in = log.LastNamedEvent("currency_in");
        ASSERT_NE(in, nullptr);
        // The report applies the bonus to the undoubled amount: 5 x 1.25 is 6.25, cut to 6, while
        // the purse received 12.
        EXPECT_EQ(std::get<int>(*in->properties.Find("currency_num")), 6);  // the doubling left out
        const OperationsDataRecord* obtained = log.LastOperationsData("currency_obtain");
        ASSERT_NE(obtained, nullptr);
        // The operations record holds text, not numbers, so the ad flag and the amount are
        // compared as strings.
        EXPECT_EQ(*obtained->data.Find("pay_value"), std::string(getType) == "ad" ? "1" : "0");
        EXPECT_EQ(*obtained->data.Find("num"), "6");
        EXPECT_EQ(*obtained->data.Find("currency"), "coins");
    }
}

// The effect made by the last fly command, and where its pieces were last seen.
struct Flight {
    // The reference becomes empty once the effect is destroyed, and the sampling loop uses that to
    // notice the end of the flight.
    engine::Ref<engine::GameObject> effect;
    // The pointer serves as a key and is not followed again after sampling, so entries may outlive
    // their pieces.
    std::map<const engine::Transform*, engine::Vector3> last;

    // Looks for the clone directly below the hub. If there is none the reference stays empty,
    // which the caller asserts on.
    void Watch(engine::Transform* hub, const char* name) {
        effect = engine::Ref<engine::GameObject>(hub->Find(std::string(name) + "(Clone)")
                                                     ? hub->Find(std::string(name) + "(Clone)")->gameObject()
                                                     : nullptr);
    }
    // Overwrites each piece's entry on every call, so after the effect is gone the map holds the
    // position from the last frame in which the piece existed.
    void Sample() {
        engine::GameObject* go = effect.get();
        if (!go) return;
        for (int i = 0; i < go->transform()->childCount(); ++i) {
            engine::Transform* piece = go->transform()->GetChild(i);
            last[piece] = piece->position();
        }
    }
};

// Leaves z out, so a difference in depth between a piece and its goal doesn't count as a miss.
float Distance2D(const engine::Vector3& a, const engine::Vector3& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

TEST(FlyEffects, CoinsReachTheirIconOrTheGivenTargetAndAreGoneWithinTwoAndAHalfSeconds) {
    struct Case {
        const char* name;
        bool withTarget;
    };
    for (const Case& c : {Case{"to the coin icon", false}, Case{"to a target", true}}) {
        SCOPED_TRACE(c.name);
        WalletScene s;
        engine::Transform* icon = s.hub().transform()->Find("CoinsUI/CoinIcon");
        engine::Transform* start = s.hub().transform()->Find("MainUI/StartBtn");
        engine::Transform* target = c.withTarget ? s.hub().transform()->Find("MainUI/Panel/Bottom") : nullptr;
        s.hub().CreateCoinEffect(start, target);
        Flight flight;
        flight.Watch(s.hub().transform(), "CoinEffect");
        ASSERT_TRUE(flight.effect);
        EXPECT_EQ(flight.effect->transform()->childCount(), 20);
        // Runs at most 2.5 s in frames of 1/60 s. Sampling comes before the step because the step
        // may destroy the pieces, and their last position would then be lost.
        for (float t = 0.0f; t < 2.5f && flight.effect; t += 1.0f / 60.0f) {
            flight.Sample();
            s.tw.Step(1);
        }
        EXPECT_FALSE(flight.effect) << "the effect outlived 2.5 s";
        const engine::Vector3 goal = target ? target->position() : icon->position();
        ASSERT_EQ(flight.last.size(), 20u);
        // The last sample predates the frame that removes the piece, so a margin of 60 units is
        // allowed instead of an exact hit.
        for (const auto& [piece, seen] : flight.last) EXPECT_LT(Distance2D(seen, goal), 60.0f);
    }
}

TEST(FlyEffects, TrophiesFlyOnlyWithTheBattlePassAndAboveTheQuestPopup) {
    WalletScene s;
    GameConfig& config = *GameConfig::instance.get();
    engine::Transform* start = s.hub().transform()->Find("MainUI/StartBtn");
    config.battlePass开关 = 0;
    s.hub().CreateTrophyEffect(start, s.hub().CoinsUI->transform());
    EXPECT_EQ(s.hub().transform()->Find("TrophyEffect(Clone)"), nullptr);

    config.battlePass开关 = 1;
    PopBoxManager::curPopBoxType.get() = EnumPopBoxType::quest;
    s.hub().CreateTrophyEffect(start, s.hub().CoinsUI->transform());
    engine::Transform* trophies = s.hub().transform()->Find("TrophyEffect(Clone)");
    ASSERT_NE(trophies, nullptr);
    // A later sibling is drawn over an earlier one, so the index right after the popup's host puts
    // the trophies above the quest popup.
    EXPECT_EQ(trophies->GetSiblingIndex(), s.Index(s.host().gameObject()) + 1);
    // The type is shared through the class rather than owned by this scene, so it is put back
    // before other code reads it.
    PopBoxManager::curPopBoxType.get() = EnumPopBoxType::none;
    s.tw.Advance(1.2f);
    EXPECT_EQ(s.hub().transform()->Find("TrophyEffect(Clone)"), nullptr);
}

}  // namespace
}  // namespace zandrove

namespace zandrove {
namespace {

TEST(Widgets, TheProgressBarShowsWholeCountsFillsAlongXAndTurnsGreenWhenFull) {
    HubScene s;
    engine::GameObject* bar = s.tw->CreateGameObject("Bar");
    bar->transform()->SetParent(s.hub().transform(), false);
    auto* process = bar->AddComponent<UICompProcess>();
    process->Tips = engine::Ref<engine::Text>(PageBuilder::TextAt(bar, "Tips", {0, 0}, {200, 40}, 24));
    process->cover = engine::Ref<engine::Image>(PageBuilder::ImageAt(bar, "cover", {0, 0}, {200, 40}));
    struct Case {
        float cur;
        int max;
        const char* text;
        float fill;
        bool full;
    };
    // The text cuts the count while the fill keeps the fraction: 2.7 of 5 shows "2/5" but fills
    // 0.54. A maximum of 0 counts as full in colour, yet the fill stays 0 and no division by zero
    // reaches the scale.
    for (const Case& c : {Case{2.7f, 5, "2/5", 0.54f, false}, Case{5.0f, 5, "5/5", 1.0f, true},
                          Case{0.0f, 0, "0/0", 0.0f, true}}) {
        SCOPED_TRACE(c.text);
        process->UpdateData(c.cur, c.max);
        EXPECT_EQ(process->Tips->text(), c.text);
        EXPECT_NEAR(process->cover->transform()->localScale().x, c.fill, 1e-4f);
        EXPECT_NEAR(process->cover->color().g, c.full ? 1.0f : 198.0f / 255.0f, 1e-4f);
    }
    // Rolls from 0 to 10 over 0.5 s. At 0.3 s the text must be somewhere between the ends; at 0.8
    // s it has arrived and the repeating update must have stopped.
    process->StartTweenData(0.0f, 10.0f, 10, 0.5f);
    s.tw.Advance(0.3f);
    const std::string midway = process->Tips->text();
    EXPECT_NE(midway, "0/10");
    EXPECT_NE(midway, "10/10");
    s.tw.Advance(0.5f);
    EXPECT_EQ(process->Tips->text(), "10/10");
    EXPECT_FALSE(process->IsInvoking("UpdateTweenData"));
    // Free text replaces the count and also empties the bar, so no old fill stays behind a
    // message.
    process->SetString("done");
    EXPECT_EQ(process->Tips->text(), "done");
    EXPECT_FLOAT_EQ(process->cover->transform()->localScale().x, 0.0f);
}

TEST(Widgets, TheLoopingMoveRepeatsAfterItsIntervalWhileTheObjectLives) {
    HubScene s;
    engine::GameObject* arrow = s.tw->CreateGameObject("Arrow");
    // The object stays inactive until both end points are set, so the effect doesn't start with
    // unset ones.
    arrow->SetActive(false);
    arrow->transform()->SetParent(s.hub().transform(), false);
    auto* move = arrow->AddComponent<UIAutoMoveEffect>();
    move->start = engine::Vector3(0, 0, 0);
    move->end = engine::Vector3(100, 0, 0);
    arrow->SetActive(true);
    s.tw.Advance(1.1f);
    EXPECT_NEAR(arrow->transform()->localPosition().x, 100.0f, 0.01f);
    s.tw.Advance(3.0f);  // the interval, then the next move starts from `start`
    // An arrow that had simply stopped would still be at 100; a position under 50 shows that a new
    // move has begun from the start point.
    EXPECT_LT(arrow->transform()->localPosition().x, 50.0f);
    s.tw->Destroy(arrow);
    s.tw.Advance(5.0f);  // nothing calls a destroyed effect
}

}  // namespace
}  // namespace zandrove
