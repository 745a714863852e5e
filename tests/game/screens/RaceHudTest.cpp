// The race HUD that UIManager feeds while the rider rides, on the real race screen of "MainScene":
// flip coins and their label, coin labels and the counter's fade, kills, keys, diamonds and the rank.

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/AudioSource.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Localize.h"
#include "engine/ui/Text.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "game/race/KillHint.h"
#include "game/screens/hub/UIManager.h"
#include "game/screens/race/HudPopups.h"
#include "tests/game/race/RaceFixture.h"

namespace zandrove {
namespace {

using testing::Race;

// Starts a race on the real scene and lets a test drive the HUD by calling UIManager methods
// directly, then stepping frames at 60 a second. The rider's PauseFoward is set once the race has
// started, so the totals a test reads come from its own calls. The helpers look parts up afresh on
// each call, since popups move between parents and go back to pools while a test runs.
struct Hud : Race {
    // Tables can only be swapped here, before the race starts; a test that needs other numbers
    // passes its changed copy.
    explicit Hud(std::shared_ptr<const ConfigTables> tables = testing::PackagedRaceTables())
        : Race(12345, std::move(tables)) {
        NoSuitBonuses();
        // Level 1 pays coins unchanged: 21 batches of 10 show as 210. Tests of the bonus raise the
        // level afterwards.
        data().CurrentCoinBonusLevel = 1;
        hub()->GameUI->SetActive(true);
        StartRace();
        player()->PauseFoward = true;
        Frames(1);
    }
    // Takes a path below GameUI, with slashes for nested parts such as "GameCoinsUI/CoinsText".
    // Most callers use the result unchecked, so a renamed part in the scene crashes the test
    // rather than failing an expectation.
    engine::Transform* Part(const char* path) { return hub()->GameUI->transform()->Find(path); }
    std::string Text(engine::Transform* t) { return t->gameObject()->GetComponent<engine::Text>()->text(); }
    float FlipPitch() { return player()->FlipFX->GetComponent<engine::AudioSource>()->pitch(); }
    engine::GameObject* FlipLabel() { return hub()->getTurnCoinUI.get(); }
    // The hub's last child: the popup shown last.
    engine::GameObject* OnTop() {
        engine::Transform* hubT = hub()->transform();
        return hubT->GetChild(hubT->childCount() - 1)->gameObject();
    }
    std::string Term(engine::Text* text) { return text->gameObject()->GetComponent<engine::Localize>()->term(); }
    // Coin labels flying under the hub.
    int CoinLabels() {
        // Counts by name prefix, labels waiting hidden in the pool included, so the number stays
        // the same when one is reused. Only direct children of the hub count: a flip label hanging
        // under "SpeedEnergy (1)" is left out.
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
    // Compared exactly, not within a tolerance, so the pitch steps must give the very floats of
    // these literals.
    EXPECT_EQ(pitches, (std::vector<float>{1.0f, 1.2f, 1.4f}));
    ASSERT_NE(hud.FlipLabel(), nullptr);
    // The flips earn 8, 8.8 and 9.68, each 1.1 times the one before. The label shows the sum,
    // 26.48, as a whole number.
    EXPECT_EQ(hud.Text(hud.FlipLabel()->transform()->Find("Text")), "+26");
    EXPECT_TRUE(hud.FlipLabel()->transform()->Find("FlipText")->gameObject()->activeSelf());
    // The record drops the fraction of each flip before adding: 8 + 8 + 9 = 25, one less than the
    // label's 26.
    EXPECT_EQ(hud.record().RotGold, 25);

    // Landing lets go of the label at once and adds the unrounded 26.48 to the race's coins. It
    // also ends the run of flips, so the next flip starts again at pitch 1.
    hud.hub()->TouchdownHandle();
    EXPECT_EQ(hud.FlipLabel(), nullptr);
    EXPECT_NEAR(hud.hub()->coinsAdditions, 8.0f + 8.8f + 9.68f, 1e-3f);
    hud.hub()->TurnCoinsAddition();
    EXPECT_FLOAT_EQ(hud.FlipPitch(), 1.0f);
}

TEST(RaceHudFlips, WithTenCoinsAndAFactorOfTwoThreeFlipsEarnSeventy) {
    // Base 10 and factor 2 give 10 + 20 + 40 = 70. With no fractions to drop, the label and the
    // record agree.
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
    // Labels are made along with the HUD, so the count to compare with is the one before landing,
    // not zero.
    const int before = hud.CoinLabels();
    hud.hub()->TouchdownHandle();
    EXPECT_EQ(hud.CoinLabels(), before);
    EXPECT_FLOAT_EQ(hud.hub()->coinsAdditions, 0.0f);
}

TEST(RaceHudCoins, TheCounterShowsTheCoinsWithTheBonusAndFadesThreeSecondsAfterTheLast) {
    Hud hud;
    hud.data().CurrentCoinBonusLevel = 3;  // x1.1
    // 10 coins at x1.1 show as 11, and the second batch brings the counter to 22. pickupCoins
    // counts them without the bonus, hence 20 at the end.
    hud.hub()->GetCoinUI(10, false, 0);
    engine::Transform* counter = hud.Part("GameCoinsUI");
    EXPECT_TRUE(counter->gameObject()->activeSelf());
    EXPECT_EQ(hud.Text(counter->Find("CoinsText")), "11");
    // 150 frames are 2.5 seconds, so the second batch arrives before the first one's three seconds
    // are up.
    hud.Frames(150);
    hud.hub()->GetCoinUI(10, false, 0);
    EXPECT_EQ(hud.Text(counter->Find("CoinsText")), "22");
    auto alpha = [&] { return counter->Find("CoinsText")->gameObject()->GetComponent<engine::Text>()->color().a; };
    // 175 frames after the second batch is about 2.9 seconds, still opaque, though the first batch
    // is 5.4 seconds old. Another 70 frames make 4.1 seconds, past the fade.
    hud.Frames(175);
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
    hud.Frames(70);
    EXPECT_LT(alpha(), 0.05f);
    EXPECT_EQ(hud.hub()->pickupCoins, 20);
}

TEST(RaceHudCoins, ALabelBackFromItsFlightIsReusedAsNewByTheNextBatch) {
    Hud hud;
    PopupPool& pool = hud.hub()->popups->coinLabel;
    const int made = hud.CoinLabels();
    ASSERT_EQ(pool.Kept(), static_cast<size_t>(made)) << "made with the HUD, waiting";
    hud.hub()->GetCoinUI(10, false, 0);
    engine::GameObject* reused = hud.OnTop();
    // Read before any frame runs, so this is where a label starts its flight.
    const engine::Vector3 home = reused->transform()->localPosition();
    hud.hub()->GetCoinUI(10, false, 0);
    EXPECT_EQ(pool.Kept(), static_cast<size_t>(made - 2)) << "two batches in flight";
    // Two seconds, enough for both labels to finish their flight and return to the pool.
    hud.Frames(120);
    ASSERT_EQ(pool.Kept(), static_cast<size_t>(made));
    EXPECT_FALSE(reused->activeSelf());
    // A different amount from the earlier batches, so a label still showing its old text would be
    // noticed.
    hud.hub()->GetCoinUI(7, false, 0);
    EXPECT_EQ(hud.CoinLabels(), made) << "no new label";
    EXPECT_EQ(hud.OnTop(), reused) << "the label that flew first, on top";
    EXPECT_TRUE(reused->activeSelf());
    // Scale, place, text and opacity must all be set again when a label leaves the pool, or it
    // would appear as its last flight left it.
    EXPECT_EQ(reused->transform()->localScale(), engine::Vector3::one());
    EXPECT_EQ(reused->transform()->localPosition(), home);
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
    // Taken 60 frames after a batch, with that batch's fade still pending. Every later round also
    // ends 60 frames after its batch, so the counts compare like with like; a fade left behind per
    // batch would raise the last one by 20.
    const int settled = tweens.ActiveCount();
    for (int i = 0; i < 20; ++i) {
        hud.hub()->GetCoinUI(10, false, 0);
        hud.Frames(60);
    }
    EXPECT_EQ(tweens.ActiveCount(), settled);
    engine::Transform* counter = hud.Part("GameCoinsUI");
    // 21 batches of 10. The last came one second ago, so the counter has not begun to fade.
    EXPECT_EQ(hud.Text(counter->Find("CoinsText")), "210");
    EXPECT_FLOAT_EQ(counter->Find("CoinsText")->gameObject()->GetComponent<engine::Text>()->color().a, 1.0f);
}

TEST(RaceHudCoins, ATutorialReplayShowsTheCoinsWithoutTheBonus) {
    Hud hud;
    // At level 3 the same 10 coins would show as 11, so a bonus applied by mistake would be seen.
    hud.data().CurrentCoinBonusLevel = 3;
    hud.session()->isReapeatTutorial = true;
    hud.hub()->GetCoinUI(10, false, 0);
    EXPECT_EQ(hud.Text(hud.Part("GameCoinsUI/CoinsText")), "10");
}

TEST(RaceHudCoins, WithTheHudSwitchedOffLabelsStayHiddenWhileTheTotalsGrow) {
    Hud hud;
    // Switched off after the race has started, so the HUD has to read the flag when coins and
    // diamonds come in.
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
    // With the hint off the kill still counts and the counter still shows it, but it pays nothing.
    for (Case c : {Case{true, 10, 10.0f}, Case{false, 0, 0.0f}}) {
        Hud hud;
        hud.data().isShowKillUI = c.hint;
        hud.hub()->PlayerKillOnce();
        EXPECT_EQ(hud.hub()->killCount, 1);
        EXPECT_EQ(hud.hub()->KillsText->text(), "x1");
        EXPECT_EQ(hud.record().KillGold, c.killGold);
        // The popup registers itself in KillHint::last on its first frame, not during
        // PlayerKillOnce. That reference is shared between races, so the second case also needs it
        // to read null once the first case's race is gone.
        hud.Frames(1);
        EXPECT_EQ(KillHint::last.get().get() != nullptr, c.hint);
        // The payment is due at 45 frames: 41 have passed here and 51 after the next step. The
        // record's KillGold, by contrast, is already filled in at the kill.
        hud.Frames(40);
        EXPECT_FLOAT_EQ(hud.hub()->coinsAdditions, 0.0f);
        hud.Frames(10);
        EXPECT_FLOAT_EQ(hud.hub()->coinsAdditions, c.coins) << c.hint;
    }
}

// ---------------------------------------------------------------- popups kept for reuse

// Each landing hint goes back to its pool a second after it popped and comes out of it looking
// new: twice its size again, popping in again, on top of the hub.
TEST(RaceHudPopups, ALandingHintBackFromItsSecondIsTheNextLandingsHintLookingNew) {
    // Both landing hints follow the same rules, so one body runs for each through pointers to its
    // method, its pool and the hub's reference to the hint on show.
    struct Case {
        const char* title;
        void (UIManager::*land)();
        PopupPool HudPopups::*pool;
        engine::Ref<engine::GameObject> UIManager::*hint;
    };
    for (Case c : {Case{"perfect", &UIManager::SprintSpeedRemindUI, &HudPopups::perfect, &UIManager::perfect},
                   Case{"nice", &UIManager::SpeedUpRemindUI, &HudPopups::nice, &UIManager::nice}}) {
        SCOPED_TRACE(c.title);
        Hud hud;
        PopupPool& pool = hud.hub()->popups.get()->*c.pool;
        const size_t warmed = pool.Made();
        // Must hold before going on: warmed - 1 below is unsigned and would wrap round at zero.
        ASSERT_GE(warmed, 1u) << "made with the HUD";
        (hud.hub()->*c.land)();
        engine::GameObject* first = (hud.hub()->*c.hint).get();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(pool.Kept(), warmed - 1);
        hud.Frames(30);
        EXPECT_EQ(first->transform()->localScale(), engine::Vector3::one()) << "popped in";
        EXPECT_TRUE(first->activeSelf());
        hud.Frames(32);
        EXPECT_FALSE(first->activeSelf()) << "gone after its second";
        EXPECT_EQ(pool.Kept(), warmed);

        (hud.hub()->*c.land)();
        EXPECT_EQ((hud.hub()->*c.hint).get(), first) << "the same popup";
        EXPECT_EQ(pool.Made(), warmed);
        EXPECT_TRUE(first->activeSelf());
        // Checked before any frame runs, since the pop starts shrinking the hint from double size
        // at once.
        EXPECT_EQ(first->transform()->localScale(), engine::Vector3(2.0f, 2.0f, 1.0f));
        EXPECT_EQ(first->transform()->GetSiblingIndex(), hud.hub()->transform()->childCount() - 1);
        hud.Frames(30);
        EXPECT_EQ(first->transform()->localScale(), engine::Vector3::one());
    }
}

// Two landings within a second: the second hint pops while the first still shows, each goes a
// second after its own pop, and neither is made mid-race.
TEST(RaceHudPopups, ASecondLandingWithinTheFirstHintsSecondShowsItsOwnHintFromThePool) {
    Hud hud;
    PopupPool& pool = hud.hub()->popups->perfect;
    const size_t warmed = pool.Made();
    hud.hub()->SprintSpeedRemindUI();
    engine::GameObject* first = hud.hub()->perfect.get();
    hud.Frames(30);
    // The first hint is half a second old and still out, so the pool must have been warmed with at
    // least two for Made to stay unchanged.
    hud.hub()->SprintSpeedRemindUI();
    engine::GameObject* second = hud.hub()->perfect.get();
    ASSERT_NE(second, first);
    EXPECT_EQ(pool.Made(), warmed) << "no hint made in the race";
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(second->transform()->localScale(), engine::Vector3(2.0f, 2.0f, 1.0f));
    // The first hint is now 62 frames old and gone; the second, at 32, has finished popping in but
    // still shows.
    hud.Frames(32);
    EXPECT_FALSE(first->activeSelf()) << "the first goes after its own second";
    EXPECT_TRUE(second->activeSelf());
    EXPECT_EQ(second->transform()->localScale(), engine::Vector3::one());
    hud.Frames(30);
    EXPECT_FALSE(second->activeSelf());
    EXPECT_EQ(pool.Kept(), warmed);
}

// A kill takes the landing hint off at once: its pop stops with it, and the next one starts over.
TEST(RaceHudPopups, AHintTakenOffMidPopKeepsNoTweenAndTheNextPopsFromTheStart) {
    Hud hud;
    hud.hub()->SprintSpeedRemindUI();
    engine::GameObject* hint = hud.hub()->perfect.get();
    hud.Frames(10);
    hud.hub()->DestroyPerfectUI(0.0f);
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_FALSE(engine::Tweens::IsTweening(hint->transform()));
    // The hint was stopped partway between double and normal size. A tween still running would
    // change this scale during the next 30 frames.
    const engine::Vector3 stopped = hint->transform()->localScale();
    hud.Frames(30);
    EXPECT_EQ(hint->transform()->localScale(), stopped) << "nothing moves it while it waits";
    hud.hub()->SprintSpeedRemindUI();
    EXPECT_EQ(hud.hub()->perfect.get(), hint);
    EXPECT_EQ(hint->transform()->localScale(), engine::Vector3(2.0f, 2.0f, 1.0f));
}

// Kill popups: the second takes the first off on its first frame, the first waits in the pool and
// comes back for the third as new, its icon home, full size and opaque again.
TEST(RaceHudPopups, AKillPopupTakenOffIsTheNextKillsPopupLookingNew) {
    Hud hud;
    hud.data().isShowKillUI = true;
    PopupPool& pool = hud.hub()->popups->killHint;
    hud.hub()->PlayerKillOnce();
    hud.Frames(1);
    KillHint* first = KillHint::last.get().get();
    ASSERT_NE(first, nullptr);
    // Where the icon stands on the popup's first frame, before it sets off for the counter; a
    // reused popup has to start from here.
    const engine::Vector3 iconHome = first->icon->localPosition();
    hud.Frames(50);  // the icon is on its way to the counter, fading
    hud.hub()->PlayerKillOnce();
    hud.Frames(1);
    KillHint* second = KillHint::last.get().get();
    ASSERT_NE(second, first);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_EQ(pool.Kept(), 1u);
    hud.Frames(60 * 2);
    EXPECT_FALSE(second->gameObject()->activeSelf()) << "gone after a second and three quarters";
    EXPECT_FALSE(KillHint::last.get());
    EXPECT_EQ(pool.Kept(), 2u);

    hud.hub()->PlayerKillOnce();
    hud.Frames(1);
    KillHint* third = KillHint::last.get().get();
    // Either popup may come back, as both are waiting by now; what matters is that no third one is
    // made.
    EXPECT_TRUE(third == first || third == second);
    EXPECT_EQ(pool.Made(), 2u);
    EXPECT_EQ(hud.Term(third->text.get()), "kill3");
    EXPECT_EQ(third->icon->localPosition(), iconHome);
    // Each of the four graphics has its own colour and faded by itself, so each must be made
    // opaque again.
    EXPECT_EQ(third->icon->localScale(), engine::Vector3::one());
    for (const char* part : {"bg", "Text", "Gold", "Image"})
        EXPECT_FLOAT_EQ(third->icon->Find(part)->gameObject()->GetComponent<engine::Graphic>()->color().a, 1.0f)
            << part;
}

// The jump's flip label is a coin label: after its flight it waits with the others, its flip
// count hidden, and the next batch or jump takes it.
TEST(RaceHudPopups, AJumpsFlipLabelFliesBackIntoTheCoinLabelsAndServesTheNextBatch) {
    Hud hud;
    PopupPool& pool = hud.hub()->popups->coinLabel;
    const size_t made = pool.Made();
    hud.hub()->TurnCoinsAddition();
    hud.hub()->TurnCoinsAddition();
    engine::GameObject* label = hud.FlipLabel();
    ASSERT_NE(label, nullptr);
    // During the jump the label hangs under this part instead of the hub. Every new use must set
    // the parent again, as the checks for the next batch and the next jump show.
    EXPECT_EQ(label->transform()->parent(), hud.Part("SpeedEnergy (1)"));
    hud.hub()->TouchdownHandle();
    hud.Frames(120);
    EXPECT_FALSE(label->activeSelf());
    EXPECT_EQ(pool.Kept(), made);
    // Coin batches only hide the flip count. If it were removed, the label could not serve a later
    // jump.
    ASSERT_NE(label->transform()->Find("FlipText"), nullptr) << "kept whole";

    hud.hub()->GetCoinUI(7, false, 0);
    EXPECT_TRUE(label->activeSelf()) << "the batch took it";
    EXPECT_EQ(label->transform()->parent(), hud.hub()->transform());
    EXPECT_FALSE(label->transform()->Find("FlipText")->gameObject()->activeSelf());
    EXPECT_EQ(hud.Text(label->transform()->Find("Text")), "+7");
    hud.Frames(120);
    hud.hub()->TurnCoinsAddition();
    EXPECT_EQ(hud.FlipLabel(), label) << "and the next jump";
    EXPECT_EQ(label->transform()->parent(), hud.Part("SpeedEnergy (1)"));
    EXPECT_TRUE(label->transform()->Find("FlipText")->gameObject()->activeSelf());
    EXPECT_EQ(pool.Made(), made) << "no new label";
}

TEST(RaceHudPopups, TheJumpGuideAndTheDiamondLabelAreMadeOnceAndShownAgain) {
    Hud hud;
    hud.hub()->showGetJumpGuide();
    engine::GameObject* guide = hud.hub()->JumpGuide.get();
    ASSERT_NE(guide, nullptr);
    // Hiding clears the hub's reference but keeps the object, which is why the test holds its own
    // pointer to recognise it on the second showing.
    hud.hub()->hideJumpGuide();
    EXPECT_FALSE(guide->activeSelf());
    EXPECT_FALSE(hud.hub()->JumpGuide);
    hud.hub()->showGetJumpGuide();
    EXPECT_EQ(hud.hub()->JumpGuide.get(), guide);
    EXPECT_TRUE(guide->activeSelf());

    PopupPool& diamonds = hud.hub()->popups->diamondLabel;
    hud.hub()->GetDiamondUI(2);
    // 40 frames are about 0.67 seconds, just past the label's 0.6.
    hud.Frames(40);
    EXPECT_EQ(diamonds.Kept(), 1u) << "gone after 0.6 s";
    hud.hub()->GetDiamondUI(3);
    EXPECT_EQ(diamonds.Made(), 1u);
    EXPECT_EQ(diamonds.Kept(), 0u);
    hud.Frames(40);
    EXPECT_EQ(hud.hub()->diamondCollect, 5);
}

TEST(RaceHudKeys, AFourthKeyWithThreeHeldLeavesThreeAndPopsAllThree) {
    Hud hud;
    // The fourth key is already in the data when GetKey runs. The stock is cut back to three,
    // while keyAdditions still counts the key picked up.
    hud.data().keys = 4;
    hud.hub()->GetKey(1);
    hud.hub()->flashIncKey();
    hud.Frames(20);
    EXPECT_EQ(hud.data().keys, 3);
    EXPECT_EQ(hud.hub()->keyAdditions, 1);
    for (const char* key : {"keys/key1", "keys/key2", "keys/key3"})
        EXPECT_TRUE(hud.Part(key)->gameObject()->activeSelf()) << key;
    // Four more seconds let the key group fade out; its alpha is checked as nearly zero rather
    // than exactly zero.
    hud.Frames(60 * 4);
    EXPECT_LT(hud.hub()->pickUpKeys->GetComponent<engine::CanvasGroup>()->alpha(), 0.01f);
}

TEST(RaceHudRank, ARewardLevelAlwaysShowsFirstAndANormalLevelShowsTheSessionsRank) {
    Hud hud;
    auto term = [&] { return hud.hub()->RankingText->GetComponent<engine::Localize>()->term(); };
    hud.data().CurrentLevel = 5;
    hud.session()->PlayerRank = 7;
    hud.hub()->RefreshRankingText();
    // The term is the key that Localize looks up, the bare rank; the Text holds the result, "7th".
    EXPECT_EQ(term(), "7");
    EXPECT_EQ(hud.hub()->RankingText->GetComponent<engine::Text>()->text(), "7th");
    // The session's rank is still 7, so the "1" comes from the level alone, and lastRank follows
    // the rank shown rather than the session's.
    hud.data().CurrentLevel = 4;  // a reward level
    hud.hub()->RefreshRankingText();
    EXPECT_EQ(term(), "1");
    EXPECT_EQ(hud.hub()->lastRank, 1);
    EXPECT_TRUE(hud.Errors().empty());
    EXPECT_EQ(hud.MissingAssets(), 0);
}

}  // namespace
}  // namespace zandrove
