// The race start on the real "MainScene": the start button in each item-offer variant, the bar's
// phase with its countdown, the Back key and the props guide, a slot's ad pausing the race, the
// props applied at the start, the trial window and the start try offer bar.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Localize.h"
#include "engine/ui/Text.h"
#include "game/core/Utility.h"
#include "game/race/LevelManager.h"
#include "game/screens/hub/PopBoxManager.h"
#include "game/screens/hub/UITouchMask.h"
#include "game/screens/race/SkipComponent.h"
#include "game/screens/race/UIStartUseItemList.h"
#include "game/screens/race/UIStartUseItemObject.h"
#include "game/screens/race/UIStaminaEffect.h"
#include "game/screens/race/UIUseItemPopbox.h"
#include "game/services/AnalyticsLog.h"
#include "game/services/SDKTool.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/game/race/RaceFixture.h"

namespace zandrove::race_start {
namespace {

using platform::PlayerPrefs;

// Keys into HaveCarports. The magnet and the double coin are offered on reward levels, the shield
// and the N2O on normal ones, so a case needs a held prop that fits its level.
constexpr int kMagnet = 801, kDoubleCoin = 802, kShield = 805, kN2O = 806;
// The slot number is appended to this path and counts from 1, while the code's own slot indexes
// count from 0.
constexpr const char* kProps = "Canvas/UIManager/GameUI/Props/Slot";
constexpr const char* kPopupSlots = "Canvas/UIManager/PopBox(Clone)/box/UIUseItemPopbox(Clone)/Panel/props/Slot";

// What the start button is expected to put before the race: nothing, the popup box or the slot
// bar.
enum class Offer { none, popup, bar };

// Prepares everything the start button reads, so it must be built before PressStart. The held
// props replace the player's whole stock, and guided means the props guide counts as already done.
struct Start : testing::Race {
    explicit Start(int setting, std::vector<std::pair<int, int>> held = {}, bool guided = true) {
        // Chooses the variant: 0 shows the bar, 1 opens the popup and 2 starts the race directly.
        GameConfig::instance.get()->使用道具界面类型 = setting;
        // Cleared first because an entry with count 0 is not the same as no entry: a prop at 0 is
        // still offered for an ad, a prop without an entry is not offered.
        data().HaveCarports.Clear();
        for (auto [id, n] : held) data().HaveCarports[id] = n;
        // The guide depends on the key being present, so the unguided case deletes it rather than
        // rely on what the prefs held before.
        if (guided) PlayerPrefs::SetInt("IsItemUseGuide", 1);
        else PlayerPrefs::DeleteKey("IsItemUseGuide");
        player()->PauseFoward = true;
    }
    CameraController& camera() { return *CameraController::instance.get(); }
    // Compares only which position the camera has as its target, so it does not measure where the
    // view stands at that moment.
    bool RaceCamera() { return camera().tgcam_pos == camera().cameraGamePos; }
    bool ToolsCamera() { return camera().tgcam_pos == camera().lobbycam_pos; }
    // The path is relative to GameUI. A missing child counts as not shown, and so does one under a
    // hidden parent, so an EXPECT_FALSE on it does not prove that the object exists.
    bool Shown(const char* path) {
        engine::Transform* t = hub()->GameUI->transform()->Find(path);
        return t && t->gameObject()->activeInHierarchy();
    }
    int Held(int id) { return data().HaveCarports[id]; }
    SkipComponent& skip() { return *hub()->skipComponent; }
    UIStartUseItemObject& slot(int i) { return *hub()->startUseItemList->objects[i]; }
    // Takes the index from 0, as slot() does: TapSlot(0) clicks "Slot1".
    engine::ClickResult TapSlot(int i) { return tw.Click(kProps + std::to_string(i + 1)); }
    // Presses for one frame and releases for one, so two calls in a row are two separate key
    // presses and cost four frames.
    void Back() {
        tw->Get<engine::InputState>().PressKey(engine::KeyCode::Escape);
        Frames(1);
        tw->Get<engine::InputState>().ReleaseKey(engine::KeyCode::Escape);
        Frames(1);
    }
    // The number of input locks still held. Many tests end by expecting 0: a lock left behind
    // would keep the player from tapping anything.
    int Locks() { return UITouchMask::maskCount.get(); }
};

// ---------------------------------------------------------------- the variants

struct VariantCase {
    const char* name;
    int setting;
    int level;
    // Goes into isNoviceGuide and into PressStart, which must agree.
    bool tutorial;
    std::vector<std::pair<int, int>> held;
    // The expected offer. It also decides which steps the test takes to get from the offer to the
    // running race.
    Offer offer;
};

// Each case first checks the offer right after the press, then takes its own way out of it (a tap
// on the popup's button, the bar's countdown, or nothing) and meets the others at one shared list
// of checks on the running race.
TEST(RaceStart, EachVariantEndsInARunningRaceWithTheRaceCameraTheHudAndInputFree) {
    const std::vector<std::pair<int, int>> shield = {{kShield, 1}};
    const std::vector<std::pair<int, int>> magnet = {{kMagnet, 1}};
    // Entries at 0 still bring up the offer, unlike the empty list used in the "no props" cases.
    const std::vector<std::pair<int, int>> empty = {{kShield, 0}, {kN2O, 0}};
    const VariantCase cases[] = {
        {"popup, normal", 1, 1, false, shield, Offer::popup},
        {"popup, reward level", 1, 4, false, magnet, Offer::popup},
        {"popup, no props", 1, 1, false, {}, Offer::none},
        {"popup, all at 0", 1, 1, false, empty, Offer::popup},
        {"bar, normal", 0, 1, false, shield, Offer::bar},
        {"bar, reward level", 0, 4, false, magnet, Offer::bar},
        {"bar, tutorial", 0, 1, true, shield, Offer::none},
        {"bar, no props", 0, 1, false, {}, Offer::none},
        {"bar, all at 0", 0, 1, false, empty, Offer::bar},
        {"direct, normal", 2, 1, false, shield, Offer::none},
        {"direct, reward level", 2, 4, false, magnet, Offer::none},
        {"direct, tutorial", 2, 1, true, shield, Offer::none},
    };
    for (const VariantCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case, with the level and the tutorial flag set before the press.
        Start s(c.setting, c.held);
        s.data().CurrentLevel = c.level;
        s.data().isNoviceGuide = c.tutorial ? 1 : 0;
        ASSERT_TRUE(s.PressStart(c.tutorial));
        s.Frames(1);
        const bool popupOpen = PopBoxManager::curPopBoxType.get() == EnumPopBoxType::useItem;
        EXPECT_EQ(popupOpen, c.offer == Offer::popup);
        EXPECT_EQ(s.Shown("Props"), c.offer == Offer::bar);
        EXPECT_EQ(s.Shown("Skip"), c.offer == Offer::bar);
        // The bar does not hold up the start: the session is already playing, while the camera
        // stays on the tools position and the speed meter is hidden.
        if (c.offer == Offer::bar) {
            EXPECT_TRUE(s.ToolsCamera());
            EXPECT_EQ(s.session()->gameState, GameState::playing);  // the race runs behind the bar
            EXPECT_FALSE(s.Shown("SpeedMeter"));
        }
        if (c.offer == Offer::popup) {
            // The popup does hold it up: the race is not playing until its start button is tapped.
            EXPECT_NE(s.session()->gameState, GameState::playing);
            s.Frames(20);
            ASSERT_TRUE(s.tw.Click("Canvas/UIManager/PopBox(Clone)/box/UIUseItemPopbox(Clone)/Panel/StartBtn"));
        }
        // These 180 frames let the bar's countdown run out. The 130 that follow cover the 2
        // seconds until the race camera and the HUD return.
        if (c.offer == Offer::bar) s.Frames(180);
        s.Frames(130);
        EXPECT_EQ(s.session()->gameState, GameState::playing);
        EXPECT_TRUE(s.RaceCamera());
        EXPECT_TRUE(s.hub()->GameUI->activeSelf());
        EXPECT_FALSE(s.hub()->MainUI->activeSelf());
        EXPECT_TRUE(s.Shown("SpeedMeter"));
        EXPECT_TRUE(s.Shown("Kills"));
        // The tutorial race has no ranking text, the one HUD check that depends on the case.
        EXPECT_EQ(s.Shown("RankingText"), !c.tutorial);
        EXPECT_FALSE(s.Shown("Props"));
        EXPECT_FALSE(s.Shown("Skip"));
        // False both where the bar's phase has ended and where there was no such phase.
        EXPECT_FALSE(s.session()->isInUseTools);
        EXPECT_EQ(PopBoxManager::curPopBoxType.get(), EnumPopBoxType::none);
        EXPECT_EQ(s.Locks(), 0);
        EXPECT_EQ(s.missing(), 0);
    }
}

// One press of the start button writes to several logs. The race id taken from the record must
// turn up again in the stage start event, which ties the two together.
TEST(RaceStart, TheStartRecordsTheRaceIdTheStageStartAndTheMilestones) {
    Start s(2);
    s.data().CurrentLevel = 4;
    ASSERT_TRUE(s.PressStart());
    const std::string id = s.record().playid;
    const std::string seconds = std::to_string(s.tw.clock().UnixSeconds());
    // With a clock at 1700000000, for example, the id's first ten characters must be exactly those
    // digits.
    EXPECT_EQ(id.substr(0, seconds.size()), seconds);
    EXPECT_GT(id.size(), seconds.size());  // the device's id follows
    AnalyticsLog& log = s.tw->Get<AnalyticsLog>();
    bool stageStart = false;
    for (const OperationsDataRecord* r : log.OperationsData("useraction_unknown_category")) {
        // The event's fields are in the extract when the record has one, otherwise in its data, so
        // the search has to pick the right one for each record.
        const DcData& extra = r->extract ? *r->extract : r->data;
        if (const std::string* sub = extra.Find("sub_category"); sub && *sub == "stage_start") {
            stageStart = true;
            EXPECT_EQ(*extra.Find("current_stage"), "4");
            EXPECT_EQ(*extra.Find("playid"), id);
        }
    }
    EXPECT_TRUE(stageStart);
    const NamedEventRecord* click = log.LastNamedEvent("clickEvent");
    ASSERT_TRUE(click);
    EXPECT_EQ(std::get<std::string>(*click->properties.Find("btnName")), "start");
    bool rewardStage = false;
    // Only the presence of the property is checked, not its value.
    for (const UserPropertyRecord* p : log.UserProperties())
        if (p->properties.Find("rewardStage")) rewardStage = true;
    EXPECT_TRUE(rewardStage);
    bool event1 = false;
    // The |= keeps an earlier hit when later events have other names.
    for (const TrackingRecord* t : log.TrackingEvents()) event1 |= t->eventName == "event_1";
    EXPECT_TRUE(event1);
    EXPECT_EQ(s.hub()->LevelIdText->text(), "4");
}

// ---------------------------------------------------------------- the bar's phase

TEST(RaceStart, TheCountdownCountsFramesAndTheRaceCameraComesBackTwoSecondsLater) {
    // Follows the bar through both of its stages: the countdown in frames, then the 2 seconds in
    // which the bar is gone but the item phase is not yet over.
    Start s(0, {{kShield, 1}});
    ASSERT_TRUE(s.PressStart());
    // One frame short of the end, so that the last frame of the countdown can be checked by
    // itself.
    s.Frames(179);
    EXPECT_EQ(s.skip().curFrames, 179);
    EXPECT_TRUE(s.Shown("Skip"));
    // The circle shows the share that is left: (180 - 179) / 180, about 0.0056.
    EXPECT_NEAR(s.skip().circle->fillAmount(), 1.0f / 180.0f, 1e-4f);
    s.Frames(1);
    EXPECT_FALSE(s.Shown("Skip"));
    EXPECT_FALSE(s.Shown("Props"));
    // Hiding the bar does not end the phase. Code that waits for the race view has to look at
    // isInUseTools, not at the bar.
    EXPECT_TRUE(s.session()->isInUseTools);
    EXPECT_FALSE(s.session()->isInUseToolsStraight);
    EXPECT_FALSE(s.Shown("SpeedMeter"));
    // 1.9 s is just short of the 2 seconds and the next 0.2 s takes it to 2.1 s, so the change is
    // caught from both sides.
    s.tw.Advance(1.9f);
    EXPECT_TRUE(s.session()->isInUseTools);
    s.tw.Advance(0.2f);
    EXPECT_FALSE(s.session()->isInUseTools);
    EXPECT_TRUE(s.Shown("SpeedMeter"));
    EXPECT_TRUE(s.RaceCamera());
}

// Two Back presses follow a chosen shield. The second falls into the 2 seconds after the bar has
// gone, where a second run of the ending would apply and take the shield again.
TEST(RaceStart, TheBackKeyEndsTheItemPhaseOnce) {
    Start s(0, {{kShield, 1}});
    ASSERT_TRUE(s.PressStart());
    // The bar's slide-in holds the input lock, so a tap has to wait until it is over.
    s.Frames(40);
    ASSERT_TRUE(s.TapSlot(0));
    s.Back();
    EXPECT_FALSE(s.Shown("Skip"));
    s.Back();
    s.tw.Advance(2.5f);
    // The chosen shield was applied once and taken once.
    EXPECT_EQ(s.Held(kShield), 0);
    // Each applied prop adds its name, "=1" and "$", so a shield applied twice would show up here
    // as a longer string.
    EXPECT_EQ(s.record().front_buff, "无限护盾=1$");
    EXPECT_EQ(s.data().IsUseShield, 1);
    EXPECT_EQ(s.Locks(), 0);
}

TEST(RaceStart, ASlotsAdPausesTheRaceAndTheCountdownUntilItsOutcome) {
    // A shield at 0 makes the slot an ad offer: the tap starts an ad instead of choosing the prop.
    Start s(0, {{kShield, 0}});
    ASSERT_TRUE(s.PressStart());
    s.Frames(60);
    const int reached = s.skip().curFrames;
    ASSERT_TRUE(s.TapSlot(0));
    EXPECT_EQ(s.session()->gameState, GameState::pause);
    // Longer than the whole countdown of 180 frames. If it ran on during the ad, the bar would be
    // gone by now.
    s.Frames(300);
    EXPECT_EQ(s.skip().curFrames, reached);  // paused where it was
    EXPECT_TRUE(s.Shown("Props"));
    // Delivers the ad's outcome by hand. The string "true" means earned, "false" means not earned.
    SDKTool::Instance.get()->CallbackAd("true");
    s.Frames(30);
    EXPECT_EQ(s.session()->gameState, GameState::playing);
    EXPECT_GT(s.skip().curFrames, reached);
    // At most the 30 frames since the outcome may have been added: from 60, the count may reach 90
    // but not 91.
    EXPECT_LT(s.skip().curFrames, reached + 31);
    EXPECT_TRUE(s.slot(0).isSelected);
    // The earned prop is in stock and selected, but it is taken only when the race applies the
    // choice.
    EXPECT_EQ(s.Held(kShield), 1);
    // A declined ad resumes as well.
    Start d(0, {{kN2O, 0}});
    ASSERT_TRUE(d.PressStart());
    d.Frames(40);
    ASSERT_TRUE(d.TapSlot(0));
    SDKTool::Instance.get()->CallbackAd("false");
    d.Frames(30);
    EXPECT_EQ(d.session()->gameState, GameState::playing);
    EXPECT_FALSE(d.slot(0).isSelected);
}

TEST(RaceStart, TheFirstBarWithoutTheGuideKeyFreezesTimeUntilTheGuidedSlotIsTapped) {
    // Two shields are held, so the guided tap chooses one straight away without an ad, and the
    // count shows whether exactly one was taken.
    Start s(0, {{kShield, 2}, {kN2O, 1}}, /*guided=*/false);
    ASSERT_TRUE(s.PressStart());
    EXPECT_FALSE(s.Shown("Skip"));  // the guide waits without a countdown
    s.tw.Advance(0.6f);
    ASSERT_TRUE(s.hub()->FunctionGuidePanel);
    s.tw.Advance(1.6f);
    // Time stands still from here on. It runs again only through the tap on the lifted slot.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // Twice the 300 frames that the countdown and the 2 seconds after it would need together.
    s.Frames(600);
    EXPECT_TRUE(s.session()->isInUseTools);  // nothing ends the phase but the guided tap
    EXPECT_FALSE(PlayerPrefs::HasKey("IsItemUseGuide"));
    // The guided slot sits on the guide's dim.
    const std::string guided = std::string(s.hub()->FunctionGuidePanel->name()) + "/Slot1";
    ASSERT_TRUE(s.tw.Click("Canvas/UIManager/" + guided));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The key is written by the tap and not by the guide's opening: the check before the tap still
    // found none.
    EXPECT_TRUE(PlayerPrefs::HasKey("IsItemUseGuide"));
    EXPECT_FALSE(s.hub()->FunctionGuidePanel);
    s.tw.Advance(2.5f);
    EXPECT_FALSE(s.session()->isInUseTools);
    // The tap chose the shield and the race took one of the two. The N2O was not chosen and keeps
    // its count.
    EXPECT_EQ(s.Held(kShield), 1);
    EXPECT_EQ(s.Held(kN2O), 1);
    EXPECT_EQ(s.Locks(), 0);
    // The guided slot is back in its bar.
    EXPECT_EQ(s.slot(0).transform()->parent(), s.hub()->startUseItemList->transform());
}

TEST(RaceStart, AGuidedSlotOnOfferForAnAdStillEndsTheGuide) {
    // With the count at 0 the guided tap leads to an ad, so the guide has to end although the prop
    // is not chosen yet.
    Start s(0, {{kShield, 0}}, /*guided=*/false);
    ASSERT_TRUE(s.PressStart());
    s.tw.Advance(2.5f);
    ASSERT_EQ(engine::Time::timeScale(), 0.0f);
    ASSERT_TRUE(s.tw.Click("Canvas/UIManager/" + std::string(s.hub()->FunctionGuidePanel->name()) + "/Slot1"));
    // Time must run again at the tap itself, before the ad's outcome is known.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    SDKTool::Instance.get()->CallbackAd("true");
    s.tw.Advance(2.5f);
    EXPECT_EQ(s.session()->gameState, GameState::playing);
    EXPECT_FALSE(s.session()->isInUseTools);
    EXPECT_EQ(s.Locks(), 0);
}

TEST(RaceStart, TheFirstPopupsGuidedSlotOnOfferWithNoVideoReadyStartsTheRaceWithoutIt) {
    Start s(1, {{kShield, 0}}, /*guided=*/false);
    // Without a ready video the slot cannot be earned, and this tap is the player's only way on,
    // so it has to start the race.
    SDKTool::Instance.get()->IsRewardedVideoAvailable = false;
    ASSERT_TRUE(s.PressStart());
    s.tw.Advance(1.0f);
    ASSERT_TRUE(s.hub()->FunctionGuidePanel);
    // The guide's dim covers the popup's start button: the lifted slot is all a player can tap.
    EXPECT_FALSE(s.tw.Click("Canvas/UIManager/PopBox(Clone)/box/UIUseItemPopbox(Clone)/Panel/StartBtn"));
    ASSERT_TRUE(s.tw.Click("Canvas/UIManager/" + std::string(s.hub()->FunctionGuidePanel->name()) + "/Slot1"));
    s.tw.Advance(2.5f);
    EXPECT_EQ(s.session()->gameState, GameState::playing);
    EXPECT_FALSE(UIUseItemPopbox::instance.get());
    EXPECT_FALSE(s.hub()->FunctionGuidePanel);
    // Nothing was earned and nothing was taken: the count stays at 0 and does not go below it.
    EXPECT_EQ(s.Held(kShield), 0);
    EXPECT_EQ(s.Locks(), 0);
}

TEST(RaceStart, TheFirstPopupWithNoPropOfferedOnThisLevelOpensNoGuideAndItsStartRuns) {
    // The magnet is a reward level's prop: on a normal level the popup opens with no slot shown.
    Start s(1, {{kMagnet, 1}}, /*guided=*/false);
    ASSERT_TRUE(s.PressStart());
    s.tw.Advance(1.0f);
    ASSERT_EQ(PopBoxManager::curPopBoxType.get(), EnumPopBoxType::useItem);
    // The guide would be due, as its key is missing, but there is no slot to lift. Its dim would
    // cover the start button and leave nothing to tap.
    EXPECT_FALSE(s.hub()->FunctionGuidePanel);
    ASSERT_TRUE(s.tw.Click("Canvas/UIManager/PopBox(Clone)/box/UIUseItemPopbox(Clone)/Panel/StartBtn"));
    s.tw.Advance(2.5f);
    EXPECT_EQ(s.session()->gameState, GameState::playing);
    // A prop that was held but not offered is not used up.
    EXPECT_EQ(s.Held(kMagnet), 1);
    EXPECT_EQ(s.Locks(), 0);
}

// ---------------------------------------------------------------- the props applied

TEST(RaceStart, ChosenPropsAreAppliedTakenAndRecordedOnceInTheOrderChosen) {
    // The bar shows the shield first and the N2O second. They are tapped the other way round, so
    // the records can tell the order of choice from the order of the slots.
    Start s(0, {{kShield, 2}, {kN2O, 3}});
    ASSERT_TRUE(s.PressStart());
    s.Frames(40);
    ASSERT_TRUE(s.TapSlot(1));  // N2O
    ASSERT_TRUE(s.TapSlot(0));  // Shield
    // With the 40 frames before, this makes 180: the countdown has just ended.
    s.Frames(140);
    // The gauge gets its start fuel at the HUD's return, 2 s after the camera's.
    EXPECT_LT(s.player()->dash_fuel, 1500.0f);
    s.tw.Advance(2.1f);
    EXPECT_EQ(s.player()->dash_fuel, 1500.0f);
    EXPECT_EQ(s.record().front_buff, "无限氮气=1$无限护盾=1$");
    // One of each was taken: 2 - 1 = 1 shield, 3 - 1 = 2 N2O.
    EXPECT_EQ(s.Held(kShield), 1);
    EXPECT_EQ(s.Held(kN2O), 2);
    EXPECT_EQ(s.data().IsStartUseN2O, 1);
    // The record is a list of names, each closed with "|", in the order of first use.
    EXPECT_EQ(PlayerPrefs::GetString("UseCarportRecord"), "N2O|Shield|");
    // Used again: the record keeps each name once.
    s.hub()->OnStartFreeTryItem(kShield);
    EXPECT_EQ(PlayerPrefs::GetString("UseCarportRecord"), "N2O|Shield|");
    // The second use takes the last shield even though the name was already recorded.
    EXPECT_EQ(s.Held(kShield), 0);
}

TEST(RaceStart, ThePopupAppliesItsPropsBeforeTheRaceRecordIsReset) {
    Start s(1, {{kShield, 1}});
    ASSERT_TRUE(s.PressStart());
    s.Frames(20);
    ASSERT_TRUE(s.tw.Click(std::string(kPopupSlots) + "1"));
    ASSERT_TRUE(s.tw.Click("Canvas/UIManager/PopBox(Clone)/box/UIUseItemPopbox(Clone)/Panel/StartBtn"));
    EXPECT_EQ(s.session()->gameState, GameState::playing);
    EXPECT_EQ(s.Held(kShield), 0);
    EXPECT_EQ(s.data().IsUseShield, 1);
    EXPECT_EQ(s.record().front_buff, "无限护盾=1$");
    // The list of choices is empty while the shield has been applied. That only works in this
    // order: with the record reset first, there would be no choice left to apply.
    EXPECT_TRUE(s.record().selectUseItem.empty());  // the new race's record
    s.Frames(30);
    EXPECT_FALSE(UIUseItemPopbox::instance.get());
    EXPECT_EQ(s.Locks(), 0);
}

TEST(RaceStart, AnEndlessTrialMagnetLastsTheRaceAndDoubleCoinShowsItsBadge) {
    for (int endless : {0, 1}) {
        SCOPED_TRACE(endless);
        Start s(2, {{kMagnet, 1}, {kDoubleCoin, 1}});
        // 0 gives the trial props their normal time, 1 lets them last the whole race.
        GameConfig::instance.get()->试用功能无限时间 = endless;
        s.data().CurrentLevel = 4;
        ASSERT_TRUE(s.PressStart());
        // Called directly, because the direct variant offers no slot to tap.
        s.hub()->OnStartFreeTryItem(kMagnet);
        s.hub()->OnStartFreeTryItem(kDoubleCoin);
        EXPECT_TRUE(s.session()->useMagnet);
        EXPECT_TRUE(s.session()->useDoubleCoin);
        EXPECT_TRUE(s.hub()->DoubleCoinUI->activeSelf());
        // Long enough for a normal magnet to run out, so only the endless one is still on.
        s.Frames(16 * 60);
        EXPECT_EQ(s.session()->useMagnet, endless == 1);
    }
}

TEST(RaceStart, ANameOutsideTheStartItemsIsStillTakenAndRecorded) {
    Start s(2, {{1, 2}});
    ASSERT_TRUE(s.PressStart());
    // Read after the start, so that whatever the start itself wrote is not mistaken for an effect
    // of the call below.
    const std::string buffs = s.record().front_buff;
    s.hub()->OnStartFreeTryItem(1);  // a bike row: no effect, no buff
    EXPECT_EQ(s.record().front_buff, buffs);
    EXPECT_EQ(PlayerPrefs::GetString("UseCarportRecord"), "Bike_Bolt|");
}

// ---------------------------------------------------------------- the trial window

TEST(RaceStart, AStartWithATrialSkinOpensItsPurchaseWindowOnlyOnceItHasRunOut) {
    // Three ends of the window are tried around the current time, then a separate start covers a
    // trial skin that the player is already wearing.
    struct Case {
        const char* name;
        int64_t endFromNow;
        bool moved;
    };
    // The middle case sets the limit: an end equal to the current time already counts as run out.
    for (const Case& c : {Case{"ran out", -5, true}, Case{"exactly now", 0, true}, Case{"still open", 100, false}}) {
        SCOPED_TRACE(c.name);
        Start s(2);
        s.data().IsCanCurrentTrySkinId = 1;
        s.data().CurrentTrySkinId = 999;  // not worn
        const int64_t now = Utility::GetNowTime();
        s.data().BuySkinEDate = static_cast<int>(now + c.endFromNow);
        // The start sets both keys when it opens the window. They are deleted so that finding them
        // afterwards proves this start wrote them.
        PlayerPrefs::DeleteKey("IsFistTryActivate");
        PlayerPrefs::DeleteKey("IsRedTipsFlag");
        ASSERT_TRUE(s.PressStart());
        // With now = 1000, an end of 995 or 1000 moves to 1600, while an end of 1100 stays.
        const int64_t expected = c.moved ? now + 600 : now + c.endFromNow;
        // The tolerance of 1 allows for the clock moving on between reading it and the start.
        EXPECT_NEAR(s.data().BuySkinEDate, expected, 1);
        EXPECT_EQ(PlayerPrefs::HasKey("IsRedTipsFlag"), c.moved);
        EXPECT_EQ(PlayerPrefs::HasKey("IsFistTryActivate"), c.moved);
        if (c.moved) EXPECT_NEAR(PlayerPrefs::GetInt("BuySkinEDate"), expected, 1);
        EXPECT_EQ(s.data().IsCanCurrentTrySkinId, 1);
    }
    Start worn(2);
    worn.data().IsCanCurrentTrySkinId = 1;
    // The trial skin is the bike in use, so there is nothing to offer and the start clears the
    // flag.
    worn.data().CurrentTrySkinId = worn.data().CurrentUseBikeId;
    ASSERT_TRUE(worn.PressStart());
    EXPECT_EQ(worn.data().IsCanCurrentTrySkinId, 0);
}

// ---------------------------------------------------------------- the start try offer bar

TEST(StartTryBar, ThreeDeclinesMakeTheFourthShowingFreeAndAnAcceptResetsTheCount) {
    Start s(2);
    // The number of declines after which the bar offers the prop for free.
    GameConfig::instance.get()->试用弹出次数 = 3;
    // The bar can only be tapped once the entrance has released its input locks.
    s.RunUntil([&] { return s.Locks() == 0; }, 5.0f);
    engine::GameObject* bar = s.hub()->StartTryItem.get();
    ASSERT_TRUE(bar);
    // Looks at the child's own active flag, so it tells which button the bar has chosen whether or
    // not the bar itself is visible.
    auto shown = [&](const char* child) { return bar->transform()->Find(child)->gameObject()->activeSelf(); };
    for (int i = 0; i < 3; ++i) {
        bar->SetActive(true);
        EXPECT_TRUE(shown("TryBtn"));
        EXPECT_FALSE(shown("Free"));
        // The decline is held back for 2 s.
        s.tw.Advance(1.9f);
        // The result is ignored on purpose: it does not matter whether the tap is delivered, only
        // that the count stays at i.
        s.tw.Click("Canvas/UIManager/StartTryItem/NOTHANKSBtn");
        EXPECT_EQ(s.data().tryMenuCount, i);
        // 1.9 + 0.2 = 2.1 s, just past the 2 s wait.
        s.tw.Advance(0.2f);
        ASSERT_TRUE(s.tw.Click("Canvas/UIManager/StartTryItem/NOTHANKSBtn"));
        EXPECT_EQ(s.data().tryMenuCount, i + 1);
        EXPECT_FALSE(bar->activeSelf());
        EXPECT_EQ(s.session()->gameState, GameState::playing);  // declining starts the race
    }
    // The count is saved as well, so the free showing is not lost with the session.
    EXPECT_EQ(PlayerPrefs::GetInt("tryMenuCount"), 3);
    // The count of 3 has reached the limit of 3, so the free button takes the place of the try
    // button.
    bar->SetActive(true);
    EXPECT_TRUE(shown("Free"));
    EXPECT_FALSE(shown("TryBtn"));
    EXPECT_EQ(bar->transform()->Find("Text")->gameObject()->GetComponent<engine::Localize>()->term(), "item_menuTip2");
    ASSERT_TRUE(s.tw.Click("Canvas/UIManager/StartTryItem/Free"));
    // Back to 0 both in memory and in the prefs, so another three declines are needed for the next
    // free showing.
    EXPECT_EQ(s.data().tryMenuCount, 0);
    EXPECT_EQ(PlayerPrefs::GetInt("tryMenuCount"), 0);
    EXPECT_EQ(s.Locks(), 0);
}

// ---------------------------------------------------------------- small pieces

TEST(StaminaEffect, ShowsTheSignedAmountRisesFadesInTenthsAndGoes) {
    Start s(2);
    for (int amount : {-5, 5}) {
        SCOPED_TRACE(amount);
        s.hub()->PlayMinusStaminaEffect(amount);
        // The clone is named after the template without its first three characters, plus
        // "(Clone)".
        engine::Transform* made = s.hub()->transform()->Find(std::string(UIStaminaEffect::kTemplateName.substr(3)) + "(Clone)");
        ASSERT_TRUE(made);
        EXPECT_EQ(made->Find("Info")->gameObject()->GetComponent<engine::Text>()->text(), amount > 0 ? "+5" : "-5");
        auto* group = made->gameObject()->GetComponent<engine::CanvasGroup>();
        // The first tenth of the fade is already gone when the call returns: 1.0 - 0.1.
        EXPECT_NEAR(group->alpha(), 0.9f, 1e-5f);
        const float y = made->localPosition().y;
        s.tw.Advance(0.27f);
        EXPECT_LT(group->alpha(), 0.5f);
        EXPECT_GT(made->localPosition().y, y);
        // After 0.57 s in all the effect has removed itself, so the next amount finds only its own
        // clone.
        s.tw.Advance(0.3f);
        EXPECT_FALSE(s.hub()->transform()->Find(std::string(UIStaminaEffect::kTemplateName.substr(3)) + "(Clone)"));
    }
}

TEST(ProgressMarkers, ThePlayerInFrontHidesTheLeaderAndWearsTheCrownAndARewardLevelShowsNoLeader) {
    Start s(2);
    s.BuildTrack(1);
    ASSERT_TRUE(s.PressStart());
    s.Frames(30);
    // The leader's marker needs an opponent, so an empty field would make the checks below
    // meaningless.
    ASSERT_FALSE(s.session()->AIList.empty());
    engine::Transform* crown = s.hub()->MyPos->transform()->Find("crown");
    // The rank is set by hand and the markers are refreshed at once, with no frame in between that
    // could work the rank out again.
    s.session()->PlayerRank = 3;
    s.hub()->RefreshPosIndicator();
    EXPECT_TRUE(s.hub()->FirstPos->activeSelf());
    EXPECT_FALSE(crown->gameObject()->activeSelf());
    s.session()->PlayerRank = 1;
    s.hub()->RefreshPosIndicator();
    EXPECT_FALSE(s.hub()->FirstPos->activeSelf());
    EXPECT_TRUE(crown->gameObject()->activeSelf());
    // The player's marker sits at the end of the bar's fill.
    EXPECT_NEAR(s.hub()->MyPos->transform()->localPosition().x,
                s.hub()->ProgressBar->sizeDelta().x + s.hub()->ProgressBar->localPosition().x, 1e-3f);
    s.data().CurrentLevel = 4;
    // The same rank showed the leader above, so only the reward level can be what hides it now.
    s.session()->PlayerRank = 3;
    s.hub()->RefreshPosIndicator();
    EXPECT_FALSE(s.hub()->FirstPos->activeSelf());
}

}  // namespace
}  // namespace zandrove::race_start
