// The upgrade panel's guides after a return to the menu, the looks of a rise, the skin mask's tap
// and the stage-clear reward page, on the real main menu.

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizationService.h"
#include "game/core/Util.h"
#include "game/race/GameManager.h"
#include "game/services/AnalyticsLog.h"
#include "game/screens/main_menu/UIUpgradeLevelPage.h"
#include "tests/game/services/StoreFixture.h"

namespace zandrove {
namespace {

using testing::StoreScene;

constexpr const char* kSpeedBtn = "MainUI/Panel/UpgradeBg/UpgradePanel/UpgradeSpeedBtn";
// While a guide is up, it holds the button under its own panel. The path above finds the button
// only when no guide has lifted it.
constexpr const char* kGuidedSpeedBtn = "FunctionGuide(Clone)/UpgradeSpeedBtn";

GameManager& Session() { return *GameManager::instance.get(); }

// A race ended in `rank`: the field's ranking stops with it.
void EndRace(int rank, bool completed, bool stuck) {
    Session().gameState = GameState::end;
    // Written after the state is set to end, since a running race would work the rank out again.
    Session().PlayerRank = rank;
    Session().CompeRecord->isCompleted = completed;
    Session().CompeRecord->isOnStuckPointDeath = stuck;
}

// Runs the return as a finished race starts it, until the main page's entrance is over.
void ReturnToMenu(StoreScene& s) {
    // Cleared first, otherwise a flag left from an earlier opening would end the wait below at
    // once.
    Session().IsMainPageOpened = false;
    s.hub().ReturnMainUI();
    // An ASSERT here leaves only this helper, not the test that called it. The test goes on with
    // its own checks.
    ASSERT_TRUE(s.tw.RunUntil([] { return Session().IsMainPageOpened; }, 30.0f));
    s.tw.Advance(1.5f);
}

// A finished race out of the top three, with speed and the level past 1.
void LoseARace(StoreScene& s) {
    s.data().CurrentSpeedLevel = 2;
    s.data().CurrentLevel = 3;
    // Completed, but fifth: the rank alone makes this a lost race.
    EndRace(5, true, false);
}

// Goes through the whole life of the forced guide: armed by a lost race, kept up by every free
// tap, ended by the bike's rise to level 2, and not armed again by the next lost race.
TEST(UpgradeGuides, ALostRaceForcesFreeSpeedUpgradesUpToTheNextBikeLevelOncePerPlayer) {
    StoreScene s;
    GameData& data = s.data();
    LoseARace(s);
    // With no coins a paid upgrade is impossible, so each rise in the loop has to be free.
    data.coins = 0;
    ReturnToMenu(s);
    ASSERT_TRUE(s.hub().FunctionGuidePanel);
    EXPECT_TRUE(s.hub()._isFailedForce);
    EXPECT_EQ(s.TextAt(std::string(kGuidedSpeedBtn) + "/NeedCoinText"),
              s.tw->Get<engine::LocalizationService>().terms().Translate("freeUpgrade"));
    const NamedEventRecord* told = s.tw->Get<AnalyticsLog>().LastNamedEvent("constraintUpgrade");
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(std::get<int>(*told->properties.Find("failType")), 0);
    // The level that was held when the guide was armed, before any of the free upgrades.
    EXPECT_EQ(std::get<int>(*told->properties.Find("speedLevel")), 2);

    // Every tap is free and the guide comes back on the speed button until the bike level rises.
    int taps = 0;
    // The limit of 20 keeps the loop from running forever if the bike level does not rise.
    while (data.CurrentBikeLevel == 1 && taps < 20) {
        const engine::ClickResult tap = s.Click(kGuidedSpeedBtn);
        ASSERT_TRUE(tap) << "tap " << taps << ": " << tap.reason;
        ++taps;
        // Present from the first tap on, not only at the end of the guide.
        EXPECT_TRUE(platform::PlayerPrefs::HasKey("FunctionGuideForce"));
        // One frame for the guide to come back on the button before the next tap looks for it
        // there.
        s.tw.Step(1);
    }
    EXPECT_EQ(data.CurrentBikeLevel, 2);
    EXPECT_EQ(data.coins, 0);
    EXPECT_FALSE(s.hub()._isFailedForce);
    EXPECT_FALSE(s.hub().FunctionGuidePanel);
    s.tw.Advance(3.0f);
    // Clears away the popups of the rise, however many there are. DestroyImmediate matters here:
    // with a delayed removal, Find would keep returning the same object.
    for (engine::Transform* popup = s.Find("UpgradeBikeUIPrefab(Clone)"); popup; popup = s.Find("UpgradeBikeUIPrefab(Clone)")) {
        s.tw->DestroyImmediate(popup->gameObject());
    }

    // The next lost race arms no guide.
    LoseARace(s);
    data.CurrentSpeedLevel = 12;
    ReturnToMenu(s);
    // The rank and the flags are those of the first lost race, which did arm the guide.
    EXPECT_FALSE(s.hub().FunctionGuidePanel);
    EXPECT_FALSE(s.hub()._isFailedForce);
}

TEST(UpgradeGuides, AStuckPointDeathArmsTheForcedGuideAndAPodiumFinishDoesNot) {
    struct Case {
        const char* title;
        bool completed;
        int rank;
        bool stuck;
        bool guided;
    };
    // A completed race in the top three does not arm the guide, even after a stuck-point death.
    // Fourth place does, and so does rank 1 if the race was not completed.
    const Case cases[] = {{"stuck, not completed", false, 1, true, true},
                          {"stuck, completed fourth", true, 4, true, true},
                          {"stuck, completed third", true, 3, true, false},
                          {"completed third", true, 3, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        StoreScene s;
        // The same levels as in LoseARace, which is not used because it also sets its own rank and
        // flags.
        s.data().CurrentSpeedLevel = 2;
        s.data().CurrentLevel = 3;
        EndRace(c.rank, c.completed, c.stuck);
        ReturnToMenu(s);
        EXPECT_EQ(static_cast<bool>(s.hub().FunctionGuidePanel), c.guided);
        EXPECT_EQ(s.hub()._isFailedForce, c.guided);
    }
}

TEST(UpgradeGuides, TheFirstSmallLevelWonGuidesTheFirstUpgradeWhichIsPaid) {
    StoreScene s;
    GameData& data = s.data();
    data.CurrentStageLevel = 1;
    data.CurrentMapWinCount = 1;
    // Tells the return that a small level has just been won. Together with the win count of 1 this
    // leads to the first upgrade's guide.
    s.hub().isNextSmallLevel = true;
    EndRace(1, true, false);
    data.coins = 100000;
    // Read before the upgrade, from the row of speed level 1, which holds the price of going to
    // level 2.
    const int price = data.GetLevelUpById(1)->speedLevelPrice;
    ReturnToMenu(s);
    ASSERT_TRUE(s.hub().FunctionGuidePanel);
    // The guide is up but it is not the forced one, so its tap is paid for.
    EXPECT_FALSE(s.hub()._isFailedForce);
    ASSERT_TRUE(s.Click(kGuidedSpeedBtn));
    EXPECT_EQ(data.CurrentSpeedLevel, 2);
    // A price of 150, for example, would leave 99850.
    EXPECT_EQ(data.coins, 100000 - price);
    EXPECT_FALSE(s.hub().FunctionGuidePanel);
    EXPECT_NE(s.Find(kSpeedBtn), nullptr) << "the button is back in its panel";
    EXPECT_EQ(s.masks(), 0);
}

TEST(UpgradeLooks, ARisePulsesTheTextsFlashesTheButtonAndTurnsTheBikeIcon) {
    StoreScene s;
    // Enough for both upgrades below, as a tap without the coins would show none of these looks.
    s.data().coins = 1000000;
    const std::string coin = "MainUI/Panel/UpgradeBg/UpgradePanel/UpgradeCoinBonusBtn";
    ASSERT_TRUE(s.Click(coin));
    ASSERT_TRUE(s.Click(kSpeedBtn));
    // Falls in the middle of the pulse, when the texts are enlarged and the flash is visible.
    s.tw.Advance(0.2f);
    EXPECT_GT(s.Find(coin + "/LevelText")->localScale().x, 1.05f);
    EXPECT_GT(s.Find(coin + "/IncomeText")->localScale().x, 1.05f);
    EXPECT_GT(s.Find(std::string(kSpeedBtn) + "/SpeedText")->localScale().x, 1.05f);
    EXPECT_GT(s.Find(coin + "/UpgradeFX1")->gameObject()->GetComponent<engine::Image>()->color().a, 0.2f);
    engine::GameObject* effect = s.Find(coin + "/UpgradeFX2")->gameObject();
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_TRUE(effect->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).IsName("LevelUp_UI_FXShow"));
    // 0.9 s after the taps the pulse and the flash are over: the scale is back at exactly 1 and
    // the flash is fully transparent.
    s.tw.Advance(0.7f);
    EXPECT_FLOAT_EQ(s.Find(coin + "/LevelText")->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(s.Find(coin + "/UpgradeFX1")->gameObject()->GetComponent<engine::Image>()->color().a, 0.0f);
    // Unlike the pulse, the turn stays: the icon comes to rest at 85 degrees.
    EXPECT_NEAR(s.Find(std::string(kSpeedBtn) + "/Icon/Image")->localEulerAngles().z, 85.0f, 0.01f);
}

TEST(UpgradeLooks, TheSkinMasksTapOpensTheShopAndTheMaskGoes) {
    StoreScene s;
    s.hub().ShowSkinTest();
    ASSERT_TRUE(s.Find("MainUI/skinMask")->gameObject()->activeSelf());
    ASSERT_TRUE(s.Click("MainUI/skinMask"));
    s.tw.Advance(1.0f);
    EXPECT_FALSE(s.Find("MainUI/skinMask")->gameObject()->activeSelf());
    // ShopUI is tested first, so a shop that was not created fails the check instead of crashing
    // it.
    EXPECT_TRUE(s.hub().ShopUI && s.hub().ShopUI->activeSelf());
}

TEST(StageClearReward, EachShowingCreditsItsStagesRewardOnceAndItsHidingReturnsToTheMenu) {
    StoreScene s;
    GameData& data = s.data();
    engine::GameObject* page = s.hub().UIUpgraeLevelPage.get();
    ASSERT_NE(page, nullptr);
    // Taken from the current stage's row. The check for more than 0 matters, since a reward of 0
    // would let every coin comparison pass.
    const int reward = data.GetStageById(data.CurrentStageLevel)->clearReward;
    ASSERT_GT(reward, 0);
    // Shown twice, to prove that the protection against repeated taps is set back between two
    // showings.
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        const int coins = data.coins;
        page->SetActive(true);
        s.tw.Advance(0.7f);
        EXPECT_EQ(s.TextAt("UIUpgradeLevelPage/Reward"), Util::ConvertLongToShowString(reward));
        // Three taps in one showing may credit the reward only once.
        for (int tap = 0; tap < 3; ++tap) s.Click("UIUpgradeLevelPage/GetRewardBtn");
        EXPECT_EQ(data.coins, coins + reward);
        // Cleared before the page hides itself, so that the flag can only become true again
        // through the return that the hiding starts.
        Session().IsMainPageOpened = false;
        s.tw.Advance(1.7f);
        EXPECT_FALSE(page->activeSelf());
        ASSERT_TRUE(s.tw.RunUntil([] { return Session().IsMainPageOpened; }, 30.0f)) << "the return ran";
        EXPECT_FALSE(page->GetComponent<UIUpgradeLevelPage>()->isPlayAnime);
        // The next showing has to wait for the entrance's input locks, or its taps would not get
        // through.
        ASSERT_TRUE(s.tw.RunUntil([&] { return s.masks() == 0; }, 5.0f)) << "the menu's entrance is over";
    }
    // Started again after a kill, so the coins can only come from what was already saved.
    s.Relaunch(/*kill=*/true);
    // At least the two rewards. The player may have had coins before, so the exact sum is not
    // checked.
    EXPECT_GE(s.data().coins, 2 * reward);
}

}  // namespace
}  // namespace zandrove
