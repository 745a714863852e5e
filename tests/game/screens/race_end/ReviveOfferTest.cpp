// The revive offer after a real crash in the real main scene: which revive it offers, the revive by
// ad, and the decline with its coins, keys, records and the return to the menu.

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/screens/race_end/UIRevivePopbox.h"
#include "game/services/AnalyticsLog.h"
#include "game/services/MorvaneSDK.h"
#include "game/services/SDKTool.h"
#include "game/screens/hub/UITouchMask.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/game/race/RaceFixture.h"

namespace zandrove::testing {
namespace {

// The full scene path, needed by clicks through the event system; Shown() searches from the
// ReviveUI object instead and takes only the child's name.
constexpr const char* kPage = "Canvas/UIManager/ReviveUI";

// The listener captures this object's address, so an Offer has to stay where it was built and must
// not be copied or moved.
struct Offer {
    Race race;
    int completeGames = 0;

    Offer() {
        EventManager::Instance.get()->CompleteGame.AddListener(race.session(),
                                                               [this](CompetitionRecord&) { ++completeGames; });
        race.BuildTrack(3);
        race.data().IsRated = 1;
        // Marks the free first revive as already used, so tests get the ordinary offer unless they
        // set it back to 0.
        race.data().IsFirstRevive = 1;
        race.data().IsHasFirstJumpDead = true;
    }
    // A crash on landing (a jump death) and the page 1.5 s later.
    void CrashAndShow() {
        race.StartRace();
        race.Frames(30);
        PlayerController* p = race.player();
        p->jump_frames = 13;
        // A full turn plus the normal landing angle plus ten degrees. With a setting of 30 that
        // makes 400: 40 remain after the turn, ten more than a normal landing allows.
        p->stunt_rot_acc = 360.0f + race.config().普通落地角度 + 10.0f;
        p->LandingJudge();
        race.tw.Advance(1.6f);
        ASSERT_TRUE(race.hub()->ReviveUI->activeSelf());
    }
    // Reads only the child's own flag, so it can be true while the page itself is closed; tests
    // check the page separately.
    bool Shown(const char* child) {
        engine::Transform* t = race.hub()->ReviveUI->transform()->Find(child);
        return t && t->gameObject()->activeSelf();
    }
    engine::ClickResult Click(const char* child) { return race.tw.Click(std::string(kPage) + "/" + child); }
    void Back() { EventManager::Instance.get()->KeyEscapeClicked.Invoke(); }
    // Matches on the property alone, whatever the event's name. Events without it, or holding it
    // as another type, are not counted.
    int DeathEvents(int reviveChance) {
        int n = 0;
        for (const NamedEventRecord* r : race.tw->Get<AnalyticsLog>().NamedEvents()) {
            const AnalyticsValue* chance = r->properties.Find("reviveChance");
            n += chance && std::get_if<int>(chance) && *std::get_if<int>(chance) == reviveChance;
        }
        return n;
    }
    bool ReturnedToMenu() {
        // The order matters: the menu has to open first, and only then do the input masks get up
        // to 3 s to clear.
        return race.RunUntil([&] { return race.session()->IsMainPageOpened; }, 15.0f) &&
               race.RunUntil([] { return UITouchMask::maskCount.get() == 0; }, 3.0f);
    }
};

TEST(ReviveOffer, TheFirstDeathEverIsFreeWhateverTheSwitches) {
    Offer o;
    o.race.data().IsFirstRevive = 0;
    // Ad buttons are switched off as well, to show that the free revive does not depend on them.
    o.race.data().IsShowADBtn = false;
    o.CrashAndShow();
    EXPECT_TRUE(o.Shown("FreeReviveBtn"));
    EXPECT_FALSE(o.Shown("ReviveBtn"));
    // Already saved when the page shows, before any click, so leaving the page does not bring the
    // free revive back.
    EXPECT_EQ(platform::PlayerPrefs::GetInt("IsFirstRevive"), 1);
    o.race.tw.Advance(1.0f);  // past the pop-in
    EXPECT_TRUE(o.Click("FreeReviveBtn").delivered);
    EXPECT_EQ(o.race.session()->gameState, GameState::playing);
    EXPECT_FALSE(o.race.hub()->ReviveUI->activeSelf());
    EXPECT_EQ(o.race.hub()->reviveCout, 1);
    EXPECT_EQ(o.race.record().RevivedTimes, 1);
}

TEST(ReviveOffer, ASecondDeathWithoutTheSwitchOffersOnlyTheWayBackAndSendsItsDeathAtOnce) {
    Offer o;
    // One revive already counted makes the coming crash the second death of this race.
    o.race.hub()->reviveCout = 1;
    o.CrashAndShow();
    EXPECT_TRUE(o.Shown("ReturnBtn"));
    EXPECT_FALSE(o.Shown("ReviveBtn"));
    // No button has been clicked yet, so this event was sent by showing the page.
    EXPECT_EQ(o.DeathEvents(0), 1);
}

TEST(ReviveOffer, AnEarnedAdResumesTheRaceInTheSameFrame) {
    Offer o;
    // The ad has to be ready before the crash, because the page picks its buttons when it opens.
    ASSERT_TRUE(o.race.RunUntil([] { return MorvaneSDK::Instance.get()->isReadyValue; }, 5.0f));
    o.CrashAndShow();
    EXPECT_TRUE(o.Shown("ReviveBtn"));
    o.race.tw.Advance(1.0f);
    EXPECT_TRUE(o.Click("ReviveBtn").delivered);
    const bool resumed = o.race.RunUntil([&] { return o.race.session()->gameState == GameState::playing; }, 20.0f);
    ASSERT_TRUE(resumed);
    // Checked without advancing time: the wait stopped as soon as the race was playing, and the
    // page must be closed by then.
    EXPECT_FALSE(o.race.hub()->ReviveUI->activeSelf());
    EXPECT_EQ(o.race.record().video_name, "复活按钮=1_");
    EXPECT_EQ(o.race.record().video_cnt, 1);
    EXPECT_EQ(o.completeGames, 0);
}

struct KeysCase {
    int held, picked, after;
};

TEST(ReviveOffer, ADeclineTakesBackOnlyThisRacesKeys) {
    // With 2 held and 2 picked the HUD stops at 3, and taking off both would leave 1 instead of
    // the 2 owned before. With 0 and 5 it would even go to -2. The last row stays under the cap: 2
    // less 1 is 1.
    const KeysCase cases[] = {{2, 2, 2}, {0, 5, 0}, {1, 1, 1}};
    for (const KeysCase& c : cases) {
        Offer o;
        // Set before the crash starts the race, so these are the keys the player brings into it.
        o.race.data().keys = c.held;
        o.CrashAndShow();
        // What the HUD left: keys capped at 3 while this race's pick-ups are counted in full.
        o.race.hub()->keyAdditions = c.picked;
        o.race.data().keys = std::min(3, c.held + c.picked);
        o.Back();
        EXPECT_EQ(o.race.data().keys, c.after) << "held " << c.held << " picked " << c.picked;
    }
}

TEST(ReviveOffer, TheBackKeyDeclinesOnceAndTheReturnEndsOnTheMenu) {
    Offer o;
    o.CrashAndShow();
    o.race.hub()->coinsAdditions = 10.0f;
    const int coins = o.race.data().coins;
    o.Back();  // during the first 2 s: no death event from a disabled button
    o.Back();
    EXPECT_EQ(o.completeGames, 1);
    EXPECT_GT(o.race.data().coins, coins);
    // Remembered after both presses, to show later that the way back to the menu adds no second
    // credit.
    const int credited = o.race.data().coins;
    // Read before the return, which resets the record.
    EXPECT_TRUE(o.race.record().clickNoThank);
    EXPECT_EQ(o.DeathEvents(1), 0);
    EXPECT_FALSE(o.Shown("NOTHANKSBtn"));
    ASSERT_TRUE(o.ReturnedToMenu());
    EXPECT_EQ(o.race.data().coins, credited);
    // The race was reported as settled (the record itself is reset for the next race).
    std::string result = "<none>";
    for (const OperationsDataRecord* r : o.race.tw->Get<AnalyticsLog>().OperationsData())
        if (const std::string* sub = r->data.Find("sub_category"); sub && *sub == "stage_end")
            result = *r->data.Find("result");
    EXPECT_EQ(result, "0");
    EXPECT_FALSE(o.race.hub()->ReviveUI->activeSelf());
    EXPECT_TRUE(o.race.hub()->MainUI->activeSelf());
    EXPECT_EQ(o.race.hub()->reviveCout, 0);
}

TEST(ReviveOffer, TheEnabledNoThanksButtonSendsTheDeclinedDeath) {
    Offer o;
    o.CrashAndShow();
    // Just past the 2 s during which the button is disabled; unlike the Back key, this click has
    // to send the death event.
    o.race.tw.Advance(2.1f);
    EXPECT_TRUE(o.Click("NOTHANKSBtn").delivered);
    EXPECT_EQ(o.DeathEvents(1), 1);
    EXPECT_EQ(o.completeGames, 1);
}

TEST(ReviveOffer, AnAdRewardAfterABackKeyDeclineRevivesNothing) {
    Offer o;
    ASSERT_TRUE(o.race.RunUntil([] { return MorvaneSDK::Instance.get()->isReadyValue; }, 5.0f));
    o.CrashAndShow();
    o.race.tw.Advance(1.0f);
    EXPECT_TRUE(o.Click("ReviveBtn").delivered);
    o.Back();  // while the ad plays
    ASSERT_TRUE(o.ReturnedToMenu());
    // Long enough for the ad to finish after the menu is back, so its reward arrives when the race
    // is already over.
    o.race.tw.Advance(20.0f);  // the ad's true result has come and gone
    EXPECT_EQ(o.completeGames, 1);
    EXPECT_NE(o.race.session()->gameState, GameState::playing);
    EXPECT_EQ(o.race.record().RevivedTimes, 0);
    // Proves that the reward did arrive and was refused; without this line the test would also
    // pass if no reward had come.
    EXPECT_EQ(o.race.tw.log().Count("revive: the ad's reward came after the race was declined; no revive"), 1);
}

TEST(ReviveOffer, ThreeRecentJumpDeathsOfferTheTrainingWhichDeclinesAndReplaysIt) {
    Offer o;
    o.race.config().训练关开关 = 1;
    o.race.config().最大连续跳跃死亡次数 = 3;
    // A precondition of the offer: the default level has to lie on one of the first two maps.
    ASSERT_LE(o.race.data().GetCurrentLevelData()->mapID, 2);
    // Two of the four entries are jump deaths, so the crash makes three and just reaches the limit
    // set above.
    o.race.session()->deathQueue = {3, 1, 3, 2};  // the crash adds a third jump death
    // The saved copy matches the queue in memory, so the test can see that showing the offer
    // clears both.
    platform::PlayerPrefs::SetString("deathQueueData", "3,1,3,2");
    o.CrashAndShow();
    EXPECT_TRUE(o.Shown("TrainingBtn"));
    EXPECT_FALSE(platform::PlayerPrefs::HasKey("deathQueueData"));
    EXPECT_TRUE(o.race.session()->deathQueue.empty());
    o.race.tw.Advance(1.0f);
    EXPECT_TRUE(o.Click("TrainingBtn").delivered);
    EXPECT_EQ(o.completeGames, 1);
    ASSERT_TRUE(o.ReturnedToMenu());
    EXPECT_TRUE(o.race.session()->isReapeatTutorial);
    EXPECT_EQ(o.race.data().isNoviceGuide, 1);
}

TEST(ReviveOffer, APandaDeathRollsHalfTheCoinsAwayAndTheDeclineCreditsTheRoundedUpHalf) {
    Offer o;
    o.race.data().CurrentCoinBonusLevel = 1;
    o.CrashAndShow();
    // The page from the crash is closed, so it can be opened again with the panda flag set.
    o.race.hub()->ReviveUI->SetActive(false);
    o.race.record().hitPandaDeath = true;
    const LevelUpEntity* bonus = o.race.data().GetLevelUpById(1);
    ASSERT_NE(bonus, nullptr);
    // The extra 0.01 keeps float error from dropping the product below 5. With an effect of 1.25
    // this gives 4.01, and 4.01 times 1.25 is 5.0125, which counts as 5.
    o.race.hub()->coinsAdditions = 5.0f / bonus->coinEffect + 0.01f;  // 5 coins after the bonus
    o.race.hub()->ShowReviveUI();
    auto* box = o.race.hub()->ReviveUI->GetComponent<UIRevivePopbox>();
    EXPECT_EQ(box->goldAmount, 5);
    o.race.tw.Advance(3.0f);
    // Five cannot be split evenly: the player keeps the larger part, 3, and the panda gets 2.
    EXPECT_EQ(box->gold->text(), "X3");
    EXPECT_EQ(box->goldForPanda->text(), "X2");
    const int coins = o.race.data().coins;
    o.Back();
    // The credit has to equal the kept part shown on the page, not the full 5.
    EXPECT_EQ(o.race.data().coins, coins + 3);
}

}  // namespace
}  // namespace zandrove::testing
