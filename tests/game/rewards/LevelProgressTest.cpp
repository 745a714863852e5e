// The level-progress bar of the result rewards page and its reward popup, on the real main scene:
// the bar's start and end by the race level's place in its run, the last level, the full bar's
// popup with its skin, gold, free and ad offers, the decline and the bar tapped again, Back once a
// take has begun, the race paid once, and the records or rows that would leave the page waiting.

#include <gtest/gtest.h>

#include <string>

#include "engine/log/Debug.h"
#include "game/core/MyExtensions.h"
#include "game/rewards/UILevelProgressReward.h"
#include "game/rewards/UILevelProgressRewardPopbox.h"
#include "game/screens/hub/PopBoxManager.h"
#include "game/services/MorvaneSDK.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/SimulatedAdMediation.h"
#include "tests/game/screens/HubFixture.h"
#include "tests/game/screens/race_end/ResultsFixture.h"

namespace zandrove::testing {
namespace {

// Ends with a slash so that Press can append a button's name. It starts at the canvas, as the
// clicks need, while the Shown checks name the popup from PopBox(Clone) down.
constexpr const char* kPopup = "Canvas/UIManager/PopBox(Clone)/box/UILevelProgressRewardPopbox(Clone)/Panel/";
// Inside the run of levels 6 to 10; it unlocks nothing and has no wheel.
constexpr int kLevel = 9;

// Plays one race's end on a chosen level and follows it to the rewards page and the popup. Changes
// to the run, the owned skins or the bonus come before Show, which finishes the race; PopupOffers
// then waits for a button and Press taps it. The ad switch is off unless a test asks for it.
struct Progress : Results {
    explicit Progress(int level = kLevel, bool adSwitch = false) : Results(level) { data().ADSwitch = adSwitch; }

    // Looks the page up afresh on each call and gives null when there is no page or the page is of
    // another kind, so it can be polled while the popup opens and closes.
    UILevelProgressRewardPopbox* popup() {
        engine::GameObject* page = hub()->PopBox->curPopBoxObject();
        return page ? page->GetComponent<UILevelProgressRewardPopbox>() : nullptr;
    }
    // Replaces the level's record, or adds one. The index counts from 1 and lastIndex is the
    // length of the run, so {1, 3} is the first of three steps.
    void SetRun(int level, int index, int lastIndex, int itemID) {
        data().LevelProgressRewardDict[level] = LevelProgressReward{index, lastIndex, itemID};
    }
    // The finish, the ranking skipped by Back, and the rewards page shown.
    bool Show(int rank) {
        Finish(rank);
        // Back is pressed only once the ranking is up, so it skips that page and no other.
        if (!RunUntilShown("ResultUI", 10.0f)) return false;
        Back();
        return Shown("ResultRewardsUI");
    }
    std::string Label() { return RewardsText("LevelProgress/progressPercent"); }
    // Waits for the named button as well as the popup, because the popup can be up before a given
    // button is offered.
    bool PopupOffers(const char* button) {
        return RunUntil([&] { return popup() && Shown(std::string("PopBox(Clone)/box/UILevelProgressRewardPopbox(Clone)/Panel/") + button); },
                        10.0f);
    }
    // Records a failure with the click's reason by itself; callers still assert the result, so
    // that a test does not go on after a missed tap.
    bool Press(const char* button) {
        const engine::ClickResult click = tw.Click(std::string(kPopup) + button);
        if (!click.delivered) ADD_FAILURE() << button << ": " << click.reason;
        return click.delivered;
    }
    // The amount credited for `reason`, as the currency reports say.
    int Credited(const std::string& reason) {
        // Adds up all matching reports, so a payment made twice shows as a doubled sum: 80 where
        // 40 is due.
        int sum = 0;
        for (const NamedEventRecord* r : log().NamedEvents()) {
            if (r->eventName != "currency_in") continue;
            const AnalyticsValue* why = r->properties.Find("currency_reason");
            const AnalyticsValue* num = r->properties.Find("currency_num");
            // The values are variants: get_if gives null for another type, so a report counts only
            // with a text reason and a whole-number amount.
            if (why && num && std::get_if<std::string>(why) && *std::get_if<std::string>(why) == reason && std::get_if<int>(num))
                sum += *std::get_if<int>(num);
        }
        return sum;
    }
    int Boxes() const { return boxes; }
    int boxes = 0;
    // Counts the events from this call on, so it must come before the take. The listener writes to
    // this fixture, which has to outlive the events.
    void CountBoxes() {
        EventManager::Instance.get()->LevelProgressBox.AddListener(session(), [this] { ++boxes; });
    }
};

// The finishing rank decides whether the bar moves: in these cases rank 1 gains a step and rank 8
// none. Start and end are the label's texts before and after the fill.
struct BarCase {
    const char* name;
    int index, lastIndex;
    int rank;
    const char* start;
    const char* end;
    bool opensPopup;
};

// The start is (index - 1) / lastIndex and a gained step ends at index / lastIndex, in whole
// percent rounded down. For index 3 of 3 the start is 2/3, 66.67, shown as 66%; rank 8 leaves it
// there. For index 1 of 3 a win goes from 0% to 33%.
const BarCase kBars[] = {
    {"a_run_of_one_fills_from_nothing_to_full", 1, 1, 1, "0%", "100%", true},
    {"a_run_of_one_without_progress_stays_empty", 1, 1, 8, "0%", "0%", false},
    {"the_first_of_three_ends_at_a_third_rounded_down", 1, 3, 1, "0%", "33%", false},
    {"the_reward_level_without_progress_stays_a_step_short", 3, 3, 8, "66%", "66%", false},
};

class Bar : public ::testing::TestWithParam<BarCase> {};

TEST_P(Bar, StartsAtTheLevelsPlaceInItsRunAndFillsAStepWhenTheRaceMovedThePlayerOn) {
    const BarCase& c = GetParam();
    Progress p;
    p.SetRun(kLevel, c.index, c.lastIndex, 29);
    ASSERT_TRUE(p.Show(c.rank));
    EXPECT_EQ(p.Label(), c.start);
    // A full bar brings the popup up before the page's buttons, and the popup waits for a choice,
    // so this case ends here with the return button still hidden.
    if (c.opensPopup) {
        ASSERT_TRUE(p.PopupOffers("ADGetBtn"));
        EXPECT_EQ(p.Label(), c.end);
        EXPECT_FALSE(p.Shown("ResultRewardsUI/ReturnMainBtn"));
        return;
    }
    ASSERT_TRUE(p.RunUntilButtons(10.0f));
    EXPECT_EQ(p.Label(), c.end);
    EXPECT_FALSE(p.popup());
    EXPECT_TRUE(p.InputFree());
    EXPECT_TRUE(p.Errors().empty());
    EXPECT_EQ(p.MissingAssets(), 0);
}

// The case names become part of the test names, where gtest takes only letters, digits and
// underscores, and no name twice.
INSTANTIATE_TEST_SUITE_P(LevelProgress, Bar, ::testing::ValuesIn(kBars),
                         [](const auto& info) { return std::string(info.param.name); });

// Rank 8 would leave the bar still on other levels. Going from 80% to 100% is the last of five
// steps: 4/5, then 5/5.
TEST(LevelProgress, OnTheLastLevelEveryRaceMovesTheBarAndOpensTheReward) {
    Progress p(80, true);
    ASSERT_EQ(p.data().LevelDataBase.Entities.size(), 80u);
    ASSERT_TRUE(p.Show(8));  // no podium, yet the bar moves
    EXPECT_EQ(p.Label(), "80%");
    ASSERT_TRUE(p.PopupOffers("ADGetBtn"));
    EXPECT_EQ(p.Label(), "100%");
}

TEST(LevelProgress, TheFirstRunsSkinIsFreeAndTakingItWearsItAndReturnsToTheMenuPayingTheRaceOnce) {
    Progress p(5);
    p.CountBoxes();
    p.hub()->coinsAdditions = 40.0f;
    p.hub()->pickupCoins = 40;
    // The skin is read from the packaged data, so the test follows the table if its reward
    // changes.
    const int skin = p.data().LevelProgressRewardDict.at(5).itemID;
    ASSERT_TRUE(p.Show(1));
    ASSERT_TRUE(p.PopupOffers("FreeGetBtn"));
    // The free offer stands in place of the ad offer, not beside it.
    EXPECT_FALSE(p.Shown("PopBox(Clone)/box/UILevelProgressRewardPopbox(Clone)/Panel/ADGetBtn"));
    ASSERT_TRUE(p.Press("FreeGetBtn"));
    EXPECT_EQ(p.Boxes(), 1);
    EXPECT_TRUE(MyExtensions::Contains(p.data().HaveSkinList, skin));
    EXPECT_EQ(p.data().CurrentUseRiderId, skin);
    EXPECT_FALSE(p.Shown("ResultRewardsUI"));
    EXPECT_EQ(p.Credited("结算金币收入"), 40);  // the race, credited once without effects
    // Taken after the race has been credited, so any later change of the balance would be a second
    // payment.
    const int coins = p.data().coins;
    // Once a take has begun, Back and the buttons do nothing more.
    p.Back();
    // The click's result is left unchecked, because the button may already be gone; what matters
    // is that the box count stays at 1.
    p.tw.Click(std::string(kPopup) + "FreeGetBtn");
    EXPECT_EQ(p.Boxes(), 1);
    EXPECT_TRUE(p.ReturnedToMenu());
    EXPECT_EQ(p.data().coins, coins);
    EXPECT_EQ(p.Credited("结算金币收入"), 40);
    EXPECT_EQ(p.data().isFirstGetLevelProgressBox, 0);
    // The flag is checked in the stored preferences as well as in memory, since a later launch can
    // only read the stored one.
    EXPECT_EQ(platform::PlayerPrefs::GetInt("isFirstGetLevelProgressBox"), 0);
    EXPECT_TRUE(p.InputFree());
    EXPECT_TRUE(p.Errors().empty());
    EXPECT_EQ(p.MissingAssets(), 0);
}

class AdTake : public ::testing::TestWithParam<bool> {};

// With every skin of the random pool owned there is none left to give, so the popup offers gold
// instead. It runs with the ad switch off and on, and both must pay the same.
TEST_P(AdTake, ARandomRunWithEverySkinOwnedGivesGoldAtTheBonusForAnAd) {
    Progress p(15, GetParam());
    p.CountBoxes();
    // Adds just the skins still missing, so the owned list gets no duplicates of what the player
    // starts with.
    for (const auto& row : p.data().levelProgressRewardRandomData.Entities)
        if (!MyExtensions::Contains(p.data().HaveSkinList, row.itemID)) p.data().HaveSkinList.push_back(row.itemID);
    p.data().CurrentCoinBonusLevel = 5;  // x1.2
    ASSERT_TRUE(p.Show(1));
    ASSERT_TRUE(p.PopupOffers("ADGetBtn"));
    // A base of 1000 at the bonus of 1.2 gives 1200, and the credit reported below must equal the
    // amount shown here.
    EXPECT_EQ(p.popup()->goldAmount->text(), "x1200");
    ASSERT_TRUE(p.RunUntil([] { return MorvaneSDK::Instance.get()->isReadyValue; }, 30.0f));
    const int coins = p.data().coins;
    ASSERT_TRUE(p.Press("ADGetBtn"));
    ASSERT_TRUE(p.RunUntil([&] { return p.Boxes() == 1; }, 40.0f));
    EXPECT_EQ(p.Credited("通关进度宝箱"), 1200);
    const int paid = p.data().coins - coins;
    EXPECT_GE(paid, 1200);  // the gold and the race's own coins
    EXPECT_EQ(p.record().video_cnt, 1);
    EXPECT_EQ(p.record().video_name, "累计关卡奖励-摩托=1_");
    EXPECT_TRUE(p.ReturnedToMenu());
    // Compared again once back in the menu: the way back must not pay the gold or the race a
    // second time.
    EXPECT_EQ(p.data().coins - coins, paid);
    EXPECT_EQ(p.Boxes(), 1);
    EXPECT_TRUE(p.InputFree());
    EXPECT_TRUE(p.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(LevelProgress, AdTake, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ad_switch_on" : "simulated_ads"; });

TEST(LevelProgress, ADeclineRunsTheIncomeStepAndATapOnTheFullBarOffersTheRewardAgain) {
    Progress p(15);  // ends a run inside its map (no new-map page on the way back)
    ASSERT_TRUE(p.Show(1));
    ASSERT_TRUE(p.PopupOffers("ADGetBtn"));
    // Back in the first 2 s is not listened to yet.
    p.Back();
    EXPECT_TRUE(p.popup());
    // The decline button marks the moment from which Back is heard as a decline.
    ASSERT_TRUE(p.PopupOffers("noThanksBtn"));
    const int coins = p.data().coins;
    p.Back();  // declines
    ASSERT_TRUE(p.RunUntil([&] { return !p.popup(); }, 1.0f));
    ASSERT_TRUE(p.RunUntilButtons(5.0f));
    // Declining costs and pays nothing; the page goes on to its buttons with the same balance.
    EXPECT_EQ(p.data().coins, coins);
    // The full bar is itself a button, so a declined reward can be opened again before the page is
    // left.
    const engine::ClickResult bar = p.Click("LevelProgress");
    EXPECT_TRUE(bar.delivered) << bar.reason;
    ASSERT_TRUE(p.PopupOffers("noThanksBtn"));
    ASSERT_TRUE(p.Press("noThanksBtn"));
    ASSERT_TRUE(p.RunUntil([&] { return !p.popup(); }, 1.0f));
    // The income step again, 0.5 s after the popup has gone, and the buttons' pop-in.
    p.tw.Advance(3.0f);
    const engine::ClickResult collect = p.Click("ReturnMainBtn");
    EXPECT_TRUE(collect.delivered) << collect.reason;
    EXPECT_TRUE(p.ReturnedToMenu());
    EXPECT_TRUE(p.InputFree());
    EXPECT_TRUE(p.Errors().empty());
}

TEST(LevelProgress, ALevelOutsideEveryRunLogsALineAndTheButtonsStillShow) {
    Progress p;
    // Announced before the race ends, so the expected line does not count among the errors checked
    // at the end.
    p.tw.ExpectError("velkor: cannot find level key in level progress reward dict!");
    p.data().LevelProgressRewardDict.erase(kLevel);
    ASSERT_TRUE(p.Show(1));
    EXPECT_TRUE(p.RunUntilButtons(5.0f));
    EXPECT_TRUE(p.InputFree());
    EXPECT_TRUE(p.Errors().empty());
}

struct SkinKindCase {
    const char* name;
    int itemID;
    bool hasModel;
};

const SkinKindCase kSkinKinds[] = {
    {"a_rider_swings_in_as_its_model", 13, true},
    {"a_tyre_mark_swings_in_as_its_model", 201, true},
    {"a_turbo_swings_in_as_its_turbo_effect", 301, true},
    {"a_stunt_action_has_no_model_and_still_offers_its_buttons", 401, false},
};

class SkinKind : public ::testing::TestWithParam<SkinKindCase> {};

TEST_P(SkinKind, EveryKindInTheRandomPoolIsShownWithoutAMissingModel) {
    const SkinKindCase& c = GetParam();
    Progress p;
    // A run of one fills at a single win, and the fixed item brings the wanted kind up without
    // depending on a random pick.
    p.SetRun(kLevel, 1, 1, c.itemID);
    ASSERT_TRUE(p.Show(1));
    ASSERT_TRUE(p.PopupOffers("ADGetBtn"));
    // The skin reference stays null for the stunt action; the buttons must come all the same,
    // which the wait above has shown.
    EXPECT_EQ(p.popup()->skin.get() != nullptr, c.hasModel);
    EXPECT_EQ(p.MissingAssets(), 0);
    EXPECT_TRUE(p.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(LevelProgress, SkinKind, ::testing::ValuesIn(kSkinKinds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelProgress, AFixedRewardWithoutAnItemRowClosesThePopupAndTheIncomeFollows) {
    Progress p;
    p.tw.ExpectError("has no item row; the popup closes");
    // No item row has this id. The popup has nothing to show and must close by itself, or the page
    // would never reach its buttons.
    p.SetRun(kLevel, 1, 1, 99999);
    ASSERT_TRUE(p.Show(1));
    EXPECT_TRUE(p.RunUntilButtons(10.0f));
    EXPECT_FALSE(p.popup());
    EXPECT_TRUE(p.InputFree());
    EXPECT_TRUE(p.Errors().empty());
}

// Level 10 ends its run, so one win fills the bar and opens the popup.
TEST(LevelProgress, AnAdThatEndsAfterTheDeclineGivesNothing) {
    Progress p(10);
    p.CountBoxes();
    ASSERT_TRUE(p.Show(1));
    ASSERT_TRUE(p.PopupOffers("noThanksBtn"));
    ASSERT_TRUE(p.RunUntil([] { return MorvaneSDK::Instance.get()->isReadyValue; }, 30.0f));
    // Three seconds of play keep the ad running while the decline is pressed right after it; the 5
    // s wait then covers the ad's end. The script has to be set before the ad is asked for.
    platform::sdk::AdShowScript slow;
    slow.playSeconds = 3.0;
    slow.closeSeconds = 0.0;
    platform::sdk::SimulatedAdMediation::Of(p.tw.world()).ScriptShow(platform::sdk::AdKind::Rewarded, slow);
    const size_t skins = p.data().HaveSkinList.size();
    // Capturing starts before the ad, so the line written at its end is caught. It shows that the
    // ad did finish and was turned away, not that it never ended.
    engine::LogCapture capture;
    ASSERT_TRUE(p.Press("ADGetBtn"));
    ASSERT_TRUE(p.Press("noThanksBtn"));
    p.tw.Advance(5.0f);
    EXPECT_EQ(p.Boxes(), 0);
    EXPECT_EQ(p.data().HaveSkinList.size(), skins);
    EXPECT_TRUE(capture.Contains("reward ad ended after the popup went"));
    EXPECT_TRUE(p.Shown("ResultRewardsUI/ReturnMainBtn"));
    EXPECT_TRUE(p.InputFree());
}

// Checks the packaged tables themselves, without a race, so that a level left out of a run or a
// reward without a usable item is found here.
TEST(LevelProgress, EveryPackagedLevelLiesInARunWhoseRewardIsASkinOrRandom) {
    HubScene s;
    const GameData& data = s.data();
    ASSERT_EQ(data.LevelDataBase.Entities.size(), 80u);
    for (const LevelEntity& row : data.LevelDataBase.Entities) {
        SCOPED_TRACE(row.id);
        const auto record = data.LevelProgressRewardDict.find(row.id);
        ASSERT_NE(record, data.LevelProgressRewardDict.end());
        EXPECT_GE(record->second.index, 1);
        // Together with the lower bound of 1 this keeps the bar between 0% and 100%.
        EXPECT_LE(record->second.index, record->second.lastIndex);
        const int reward = record->second.itemID;
        // A reward of -1 stands for a random one; any other must have an item row, and not one of
        // the type "inGame".
        EXPECT_TRUE(reward == -1 || (data.ItemDataBase.FindById(reward) && data.ItemDataBase.FindById(reward)->itemType != "inGame"))
            << reward;
    }
    EXPECT_EQ(data.firstProgressRewardLevel, 5);
}

}  // namespace
}  // namespace zandrove::testing
