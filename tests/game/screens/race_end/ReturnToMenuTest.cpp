// The return from a race to the menu on the real main scene: the interstitial gate's rules, the
// routine from the black fade to the menu with input free, with and without an interstitial and
// on both ad channels, and the new-map page.

#include <gmock/gmock.h>

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Utility.h"
#include "game/race/GameManager.h"
#include "game/screens/race_end/UnlockSceneUI.h"
#include "game/services/AnalyticsLog.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/game/scenes/AdRoadFixture.h"

namespace zandrove::testing {
namespace {

using platform::sdk::AdKind;

// Both accessors look the instance up afresh on each call and dereference it without a null check,
// so a GameManager must already be up: build the AdRoad first.
CompetitionRecord& RecordOf() { return *GameManager::instance.get()->CompeRecord; }
GameManager& SessionOf() { return *GameManager::instance.get(); }

// ---------------------------------------------------------------- the gate

struct GateCase {
    const char* name;
    // A plain function pointer, so a seed must capture nothing; what it needs comes in through the
    // AdRoad or SessionOf().
    void (*seed)(AdRoad&);
    bool shows;  // an interstitial is asked for: the gate waits for its end
};

// The first row changes nothing and is the control that proves the baseline opens the gate. The
// other rows each add a reason to stay closed on top of that same baseline, so a failing row
// points at its own rule.
const GateCase kGates[] = {
    {"high_value_at_the_interval", [](AdRoad&) {}, true},
    {"low_value_one_second_short",
     [](AdRoad& r) {
         r.Data().isLowerPlayer = 1;
         // One below the low-value setting, the nearest value that must still be refused; the
         // high-value setting the test wrote before is overwritten here.
         r.Data().interstitalPlayInterval = r.Config().低价值用户插屏广告播放间隔 - 1;
     },
     false},
    {"repeated_tutorial", [](AdRoad&) { SessionOf().isReapeatTutorial = true; }, false},
    {"first_result_page_pending", [](AdRoad& r) { r.Data().IsFirstResult = 1; }, false},
    {"no_ads_bought", [](AdRoad& r) { r.Data().isBuyNoAdDiscount = 1; }, false},
    {"grace_running", [](AdRoad& r) { r.Data().newPlayerDiscountDuration = 5; }, false},
};

class Gate : public ::testing::TestWithParam<GateCase> {};

TEST_P(Gate, OpensOnlyByThePlayersRules) {
    AdRoad road;
    road.tw.Advance(16.5f);  // an interstitial is ready
    // The baseline that opens the gate: no grace left, a high-value player, and the interval
    // exactly at its setting, so being equal has to be enough.
    road.Data().newPlayerDiscountDuration = 0;
    road.Data().isLowerPlayer = 0;
    road.Data().interstitalPlayInterval = road.Config().高价值用户插屏广告播放间隔;
    // The seed runs after the baseline, otherwise the lines above would overwrite what it sets.
    GetParam().seed(road);
    // Counted before the call and compared as a difference, so a Show made earlier cannot be
    // mistaken for the gate's.
    const int shows = road.sdk().calls().Count("Show");
    // Cleared first, so that a true flag below can only come from this call.
    road.Ui().isInterstitialComplete = false;
    road.Ui().isShowInterstitial("关卡返回主界面", "插屏广告播放");
    EXPECT_EQ(road.Ui().interstitalEventName, "关卡返回主界面");
    EXPECT_EQ(road.Ui().sub_scene, "插屏广告播放");
    // A closed gate must report completion inside the call itself, since the routine waits on this
    // flag; an open gate leaves it false until the ad has ended.
    EXPECT_EQ(road.Ui().isInterstitialComplete, !GetParam().shows);
    if (GetParam().shows) {
        EXPECT_TRUE(road.tw.RunUntil([&] { return road.Ui().isInterstitialComplete; }, 15.0f));
        EXPECT_EQ(road.sdk().calls().Count("Show"), shows + 1);
    } else {
        // Two seconds are let pass so that a Show requested late would be caught as well.
        road.tw.Advance(2.0f);
        EXPECT_EQ(road.sdk().calls().Count("Show"), shows);
    }
}

// Googletest accepts only letters, digits and underscores in these names, and they must be unique,
// so a new row needs a name of that form.
INSTANTIATE_TEST_SUITE_P(ReturnToMenu, Gate, ::testing::ValuesIn(kGates),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReturnToMenu, TheFirstTutorialStartsTheGraceInsteadOfAnInterstitial) {
    AdRoad road;
    // The grace starts at zero, so the full value found afterwards must have been written by the
    // call, both to the data and to the saved preference.
    road.Data().newPlayerDiscountDuration = 0;
    road.Data().interstitalPlayInterval = road.Config().高价值用户插屏广告播放间隔;
    RecordOf().current_type = "3";
    road.Ui().isShowInterstitial("关卡返回主界面", "插屏广告播放");
    const int grace = road.Config().新用户插屏广告播放优惠时长;
    // Three ticks are taken off below; a longer grace than that keeps the countdown from reaching
    // its end during the check.
    ASSERT_GT(grace, 3);
    EXPECT_TRUE(road.Ui().isInterstitialComplete);
    EXPECT_EQ(road.Data().newPlayerDiscountDuration, grace);
    EXPECT_EQ(platform::PlayerPrefs::GetInt("newPlayerDiscountDuration"), grace);
    // Just past the third tick and well short of the fourth: a grace of 10 would read 7 here.
    road.tw.Advance(3.05f);
    EXPECT_EQ(road.Data().newPlayerDiscountDuration, grace - 3);  // once a second
}

// ---------------------------------------------------------------- the routine

// Runs the return as a finished race starts it and steps until it has ended.
bool ReturnToMenu(AdRoad& road, float seconds = 20.0f) {
    // Cleared before the start; a flag still set from an earlier menu would end the wait at once,
    // before the routine had done anything.
    SessionOf().IsMainPageOpened = false;
    road.Ui().ReturnMainUI();
    return road.tw.RunUntil([] { return SessionOf().IsMainPageOpened; }, seconds);
}

void ExpectMenuFree(AdRoad& road) {
    UIManager& hub = road.Ui();
    EXPECT_TRUE(hub.MainUI->activeSelf());
    EXPECT_FALSE(hub.overMask->activeSelf());
    // A race HUD that is gone and one that is merely inactive both pass.
    EXPECT_FALSE(hub.GameUI && hub.GameUI->activeSelf());
    // The masks may be released slightly after the menu flag is set, so the count is waited for
    // instead of read once.
    EXPECT_TRUE(road.tw.RunUntil([] { return UITouchMask::maskCount.get() == 0; }, 2.0f));
}

class Routine : public ::testing::TestWithParam<const char*> {};

TEST_P(Routine, EndsOnTheMenuWithInputFreeWithoutAnInterstitial) {
    AdRoad road(GetParam());
    // Zero keeps the interval rule unmet, so the routine has to pass the gate without an ad on
    // either channel.
    road.Data().interstitalPlayInterval = 0;  // the gate stays closed
    RecordOf().current_type = "0";
    ASSERT_TRUE(ReturnToMenu(road));
    ExpectMenuFree(road);
    EXPECT_NE(road.log().LastNamedEvent("mapCompletedInfo"), nullptr);
    EXPECT_EQ(road.Ui().reviveCout, 0);
}

// Only the end state is checked, not that a Show took place, so the same expectations hold for
// both channels.
TEST_P(Routine, WaitsForTheInterstitialsEndAndThenEndsOnTheMenu) {
    AdRoad road(GetParam());
    road.tw.Advance(16.5f);
    // The same open-gate values as in the gate test, apart from the player's kind, which is left
    // as the fixture has it.
    road.Data().newPlayerDiscountDuration = 0;
    road.Data().interstitalPlayInterval = road.Config().高价值用户插屏广告播放间隔;
    RecordOf().current_type = "0";
    // On the other channel no full-screen video may be loaded: the gate opens all the same.
    ASSERT_TRUE(ReturnToMenu(road, 30.0f));
    ExpectMenuFree(road);
}

// The channel string doubles as the test's name, so it has to stay a valid googletest name.
INSTANTIATE_TEST_SUITE_P(ReturnToMenu, Routine, ::testing::Values(AdRoad::kMaker, AdRoad::kOther),
                         [](const auto& info) { return std::string(info.param); });

TEST(ReturnToMenu, TheFirstTutorialSendsNoCompletedMapEventButItsStageEnd) {
    AdRoad road;
    RecordOf().current_type = "3";
    ASSERT_TRUE(ReturnToMenu(road));
    // Type "3" must leave this event out, while the routine test above expects it for type "0".
    EXPECT_EQ(road.log().LastNamedEvent("mapCompletedInfo"), nullptr);
    bool stageEnd = false;
    for (const OperationsDataRecord* r : road.log().OperationsData()) {
        const std::string* sub = r->data.Find("sub_category");
        const std::string* type = r->data.Find("current_type");
        // Both fields must match in one record; the |= keeps a match when later records differ.
        stageEnd |= sub && *sub == "stage_end" && type && *type == "3";
    }
    EXPECT_TRUE(stageEnd);
}

TEST(ReturnToMenu, TheResetClearsTheHudAndTheMenuItEndsOnRunsItsTimersAgain) {
    AdRoad road;
    road.Data().interstitalPlayInterval = 0;
    RecordOf().current_type = "0";
    UIManager& hub = road.Ui();
    // The HUD is dirtied on purpose, here and below, because a reset that did nothing would go
    // unnoticed on a fresh one.
    hub.KillsText->SetText("x5");
    // Both markers are moved to x 321, away from the start, while keeping their own y.
    for (engine::GameObject* marker : {hub.FirstPos.get(), hub.MyPos.get()})
        marker->transform()->SetLocalPosition(engine::Vector3(321, marker->transform()->localPosition().y, 0));
    // Stopped by hand, so finding it scheduled again afterwards proves that the return restarted
    // it.
    hub.CancelInvoke("TimingRefreshUpgradeBtnState");
    ASSERT_TRUE(ReturnToMenu(road));
    EXPECT_EQ(hub.KillsText->text(), "x0");
    // The expected start is read from the progress bar itself, so the test survives a change of
    // layout.
    const float start = hub.ProgressBar->transform()->localPosition().x;
    EXPECT_EQ(hub.FirstPos->transform()->localPosition().x, start);
    EXPECT_EQ(hub.MyPos->transform()->localPosition(), hub.FirstPos->transform()->localPosition());
    EXPECT_TRUE(hub.IsInvoking("TimingRefreshUpgradeBtnState"));
    EXPECT_TRUE(hub.IsInvoking("AnimateUpgradePanel"));  // the menu's entrance ran
}

TEST(ReturnToMenu, TheFestivalIsPushedOnceAfterTheSecondWinOfTheFirstMap) {
    struct Case {
        const char* name;
        int wins;
        bool nextLevel;
        bool pushed;
    };
    // Only the first row meets both conditions. The second changes just the win count and the
    // third just the new-level flag, so each shows that its condition is needed on its own.
    for (const Case c : {Case{"second win", 2, true, true}, Case{"third win", 3, true, false},
                         Case{"no new level", 2, false, false}}) {
        SCOPED_TRACE(c.name);
        // A new world for each row, so one return leaves no hub or session state for the next.
        AdRoad road;
        road.Data().interstitalPlayInterval = 0;
        RecordOf().current_type = "0";
        // The key's presence is the evidence of the push, so one left by an earlier row has to go
        // first.
        platform::PlayerPrefs::DeleteKey("FestivaIActivityFlag");
        road.Data().FAAutoShow = 1;
        road.Config().FestivaIActivitySW = true;
        road.Data().CurrentStageLevel = 1;
        road.Data().CurrentMapWinCount = c.wins;
        road.Ui().isNextSmallLevel = c.nextLevel;
        ASSERT_TRUE(ReturnToMenu(road));
        EXPECT_EQ(platform::PlayerPrefs::HasKey("FestivaIActivityFlag"), c.pushed);
    }
}

// ---------------------------------------------------------------- the new-map page

int FirstLevelOfMap(AdRoad& road, int mapID) {
    for (const LevelEntity& row : road.Data().LevelDataBase.Entities)
        if (row.mapID == mapID) return row.id;
    return 0;
}

// Starts the return and stops two seconds in, with the page open if there is one. The return is
// still under way then, so the caller has to run on to the menu; null means no page was found.
engine::GameObject* OpenNewMapPage(AdRoad& road, int mapID) {
    road.Data().CurrentLevel = FirstLevelOfMap(road, mapID);
    road.Data().interstitalPlayInterval = 0;
    road.Ui().isNextBigLevel = true;
    // The try offer that may follow stays closed: the first trial is past and its purchase window
    // still runs.
    road.Data().IsFirstResult = 2;
    // One hour ahead of now, far longer than the test runs, so the window cannot close midway.
    road.Data().BuySkinEDate = static_cast<int>(Utility::GetNowTime() + 3600);
    SessionOf().IsMainPageOpened = false;
    road.Ui().ReturnMainUI();
    road.tw.Advance(2.0f);
    UnlockSceneUI* page = road.tw->FindObjectOfType<UnlockSceneUI>();
    return page ? page->gameObject() : nullptr;
}

TEST(NewMapPage, TheRainbowMapShowsItsRainbowAndNoTrap) {
    AdRoad road;
    engine::GameObject* page = OpenNewMapPage(road, 2);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->transform()->Find("RainbowPanel")->gameObject()->activeSelf());
    EXPECT_FALSE(page->transform()->Find("TrapPanel")->gameObject()->activeSelf());
    // The continue button, through the event system, lets the return go on.
    EXPECT_TRUE(road.tw.Click("Canvas/UIManager/UnlockSceneUIPrefab(Clone)/ReviveBtn").delivered);
    EXPECT_TRUE(road.tw.RunUntil([] { return SessionOf().IsMainPageOpened; }, 10.0f));
    // The page must be gone by the time the menu is up, not just covered by it.
    EXPECT_EQ(road.tw->FindObjectOfType<UnlockSceneUI>(), nullptr);
}

TEST(NewMapPage, AnotherMapShowsItsTrapAndTheBackKeyLeavesOnce) {
    AdRoad road;
    engine::GameObject* page = OpenNewMapPage(road, 3);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->transform()->Find("RainbowPanel")->gameObject()->activeSelf());
    auto* trap = page->transform()->Find("TrapPanel/TrapIcon")->gameObject()->GetComponent<engine::Image>();
    // Asserted, not expected, because the next line reads the name through this pointer.
    ASSERT_NE(trap->sprite(), nullptr);
    EXPECT_EQ(trap->sprite()->name, "map_farmgrass_trap");
    // Pressed twice with no frame in between, so the second press meets a page that is already
    // leaving; the return must still arrive at the menu.
    road.Hub().KeyEscapeClicked.Invoke();
    road.Hub().KeyEscapeClicked.Invoke();
    EXPECT_TRUE(road.tw.RunUntil([] { return SessionOf().IsMainPageOpened; }, 10.0f));
}

TEST(NewMapPage, AMapPastTheIconsHasNone) {
    AdRoad road;
    // The new-map flag is set here too, so a null page comes from the map itself, and the return
    // must not wait for a page that never opens.
    EXPECT_EQ(OpenNewMapPage(road, 5), nullptr);
    EXPECT_TRUE(road.tw.RunUntil([] { return SessionOf().IsMainPageOpened; }, 10.0f));
}

}  // namespace
}  // namespace zandrove::testing
