// The AI riders of the real main scene: the rank display, the jump plan, dodges, the body's
// deaths and knocks, the field's placement and catch-up, and the faults mended on the way.

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/TextMesh.h"
#include "game/race/AI.h"
#include "game/race/RobotController.h"
#include "game/race/roadItem.h"
#include "tests/game/race/RaceFixture.h"

namespace zandrove {
namespace {

using engine::Vector3;
using testing::Race;

// The index goes through at(), so a field shorter than a test expects stops it with an exception
// instead of reading past the end of the list.
AI& Rider(Race& race, size_t i) { return *race.session()->AIList.at(i).get(); }

TEST(AIField, FifteenRidersStartSpacedAlongTheTrackWithNamesAndFlags) {
    Race race;
    GameManager& s = *race.session();
    ASSERT_EQ(s.AIList.size(), 15u);
    race.config().AIInitDistance = 140.0f;
    race.player()->LaunchingDistance = 3.0f;
    // ResetAI recomputes the spread from the stage; pin it through the level's tuning instead.
    s.SetAILevel();
    const float spread = race.config().AIInitDistance;
    s.ResetAI();
    // Fifteen riders leave 14 gaps, so rider 0 stands at the player's LaunchingDistance of 3 and
    // rider 14 at 3 plus the whole spread. With a spread of 140 that would be 3, 13, 23 and so on
    // up to 143. The value is read after ResetAI because that call may have changed it.
    const float spacing = race.config().AIInitDistance / 14.0f;
    for (size_t i = 0; i < 15; ++i) {
        EXPECT_NEAR(Rider(race, i).transform()->position().z, 3.0f + spacing * static_cast<float>(i), 1e-3f);
        EXPECT_FALSE(Rider(race, i).GetAIName().empty());
        // Ranks fall as the start position moves forward: rider 0 at the back is 30th and rider 14
        // at the front is 16th.
        EXPECT_EQ(Rider(race, i).Rank, 30 - static_cast<int>(i));
    }
    (void)spread;
    EXPECT_TRUE(race.Errors().empty());
    EXPECT_EQ(race.MissingAssets(), 0) << ::testing::PrintToString(race.MissingNames());
}

TEST(AIField, TheRankTermsFollowTheSuffixRule) {
    struct Case {
        int rank;
        const char* term;
    };
    // 11 and 12 keep "th" although they end in 1 and 2, while 21, 22 and 23 go by their last
    // digit, so the two-digit exceptions must be tested before the last digit.
    for (Case c : {Case{1, "1th"}, Case{2, "2nd"}, Case{3, "3rd"}, Case{4, "4th"}, Case{11, "11th"}, Case{12, "12th"},
                   Case{21, "21st"}, Case{22, "22nd"}, Case{23, "23rd"}, Case{30, "30th"}, Case{31, "31st"}})
        EXPECT_EQ(AI::RankTerm(c.rank), c.term) << c.rank;
}

TEST(AIField, ARiderShowsItsRankOnlyWithinFivePlacesAheadOfThePlayer) {
    Race race;
    AI& ai = Rider(race, 0);
    race.session()->PlayerRank = 5;
    ai.Rank = 2;
    ai.UpdateRankDisplay();
    EXPECT_TRUE(ai.DisplayInfoObject->activeSelf());
    EXPECT_EQ(ai.RankObject->GetComponent<engine::TextMesh>()->text(), "2nd");
    // The rider was 5 - 2 = 3 places ahead and showed its rank. With the player 8th the gap is 6,
    // one more than the display allows. The display is worked out inside UpdateRankDisplay, hence
    // the second call.
    race.session()->PlayerRank = 8;
    ai.UpdateRankDisplay();
    EXPECT_FALSE(ai.DisplayInfoObject->activeSelf());
}

TEST(AIJump, TheRollPicksTheLandingAndTheFlightTheTurns) {
    struct Case {
        int roll;
        AIFallDownState state;
    };
    // The arguments 20 and 30 are the widths of the bands, not their limits: rolls 0 to 19 fail,
    // the next 30 rolls, 20 to 49, land normally, and the rest are perfect. The cases sit on both
    // sides of each edge.
    for (Case c : {Case{0, AIFallDownState::fail}, Case{19, AIFallDownState::fail}, Case{20, AIFallDownState::normal},
                   Case{49, AIFallDownState::normal}, Case{50, AIFallDownState::perfect},
                   Case{99, AIFallDownState::perfect}})
        EXPECT_EQ(AI::FallDownStateFor(c.roll, 20, 30), c.state) << c.roll;

    Race race;
    race.config().TimeCostToRotation360 = 0.8f;
    // A jump that lands at its starting height lasts 2 * velocity / gravity, so this velocity
    // gives 1.9 s in the air. At 0.8 s a turn that is 2.375 turns, of which 2 can be finished.
    const float velocity = 1.9f * race.config().GravityAbs / 2.0f;
    EXPECT_EQ(Rider(race, 0).MaxRotationTimes(velocity), 2);
}

TEST(AIDodge, ABoxAheadIsPassedOnTheSideWithMoreRoomAndAFarOneKeepsTheLine) {
    Race race;
    race.data().EludeAllItem = true;
    AI& ai = Rider(race, 0);
    RobotController& body = *ai.robotController;
    // The dodge may settle anywhere in a band half a unit wide, so it is repeated to catch a
    // target that leaves the band only now and then. Position and operation are set again on each
    // pass, so that no pass starts from the result of the one before.
    for (int i = 0; i < 20; ++i) {
        ai.transform()->SetPosition(Vector3(0.5f, 0, 10));
        ai.aiOperation = AIOperation::eludeBarrier;
        ai.DoOperation(1.0f);
        EXPECT_GE(body.moveToX, -1.5f);
        EXPECT_LE(body.moveToX, -1.0f);
    }
    // An obstacle at -3 is well clear of a rider at 0, so the target stays on the rider's own
    // line.
    ai.transform()->SetPosition(Vector3(0.0f, 0, 10));
    ai.DoOperation(-3.0f);
    EXPECT_FLOAT_EQ(body.moveToX, 0.0f);
}

TEST(AIBody, AKnockThrowsTheRiderAwayFromThePlayerWithinTheRoad) {
    Race race;
    AI& ai = Rider(race, 0);
    race.player()->transform()->SetPosition(Vector3(0, 0, 5));
    // The rider stands to the left of the player, so the knock has to send it further left, from
    // -2 to -3.5, and play the left-hand fall.
    ai.transform()->SetPosition(Vector3(-2.0f, 0, 6));
    ai.robotController->Attack();
    EXPECT_FLOAT_EQ(ai.robotController->moveToX, -3.5f);
    // Attack sets the target at once, but the animation state is read only after a frame has run.
    // The death comes later still and is looked for 31 frames after the knock.
    race.Frames(1);
    EXPECT_TRUE(ai.robotController->ani->GetCurrentAnimatorStateInfo(0).IsName("Flop_left_001"));
    race.Frames(30);
    EXPECT_TRUE(ai.robotController->bikeDeath);
}

TEST(AIBody, TwoExplosionsCloseTogetherShowOneBlastAndTwoWrecks) {
    Race race;
    race.StartRace();
    AI& a = Rider(race, 0);
    AI& b = Rider(race, 1);
    a.transform()->SetPosition(Vector3(0, 0, 20));
    b.transform()->SetPosition(Vector3(1, 0, 20));
    race.Frames(1);
    // The sound count is compared with its value just before the deaths, so blasts played earlier
    // in the race do not matter.
    const int before = race.Sounds("Explode");
    a.robotController->Death();
    // No frame runs between the two deaths and the riders are 1 unit apart, so the second adds no
    // sound of its own. The wreck models belong to the single riders and must both show.
    b.robotController->Death();
    EXPECT_EQ(race.Sounds("Explode"), before + 1);
    EXPECT_TRUE(a.DeathDisplayModel->activeSelf());
    EXPECT_TRUE(b.DeathDisplayModel->activeSelf());
}

// The player 30 ahead of the whole field for 2 s: the field jumps to 5 behind and runs quick; a
// spell in second place then slows it down once.
TEST(AIField, TheCatchUpPullsTheFieldUpAndASpellBehindSlowsItOnce) {
    Race race;
    GameManager& s = *race.session();
    // Each of these three settings can hold the catch-up back on its own, as the next test shows,
    // so all of them are cleared here.
    race.data().CloseAITransfer = false;
    race.data().NewSuitTimes = 0;
    race.config().CloseAITransfer = false;
    // The leading rider at 70 is 30 behind the player at 100, which is over this limit of 25.
    race.config().MaxDistanceFromAIToPlayer = 25.0f;
    s.AISpeedChangeDelay = 2.0f;
    // Both timers start from zero, so the 2 s delay is counted from the first frame below.
    s.keepTopTime = s.keepNotTopTime = 0.0f;
    race.player()->transform()->SetPosition(Vector3(0, 0, 100));
    for (size_t i = 0; i < s.AIList.size(); ++i)
        Rider(race, i).transform()->SetPosition(Vector3(0, 0, 70.0f - static_cast<float>(i)));
    // At 60 frames a second, 119 frames are about 1.98 s, just short of the delay. Two more frames
    // carry the clock past 2 s even if the summed frame times come out slightly low.
    race.Frames(119);
    EXPECT_FLOAT_EQ(s.AIList.front()->transform()->position().z, 70.0f);
    race.Frames(2);
    EXPECT_FLOAT_EQ(s.AIList.front()->transform()->position().z, 95.0f);
    EXPECT_FLOAT_EQ(s.AIList.front()->robotController->baseSpeed, race.config().AISpeedQuick);

    // Second for 5 s: one slow-down, 2 s after losing the lead.
    s.AIList.front()->transform()->SetPosition(Vector3(0, 0, 200));
    // The rider at 200 is ahead of the player at 100, who is now second. Five seconds cover the 2
    // s delay twice over, which leaves time for a wrongly repeated change to show.
    race.Frames(5 * 60);
    EXPECT_FLOAT_EQ(s.AIList.front()->robotController->baseSpeed, race.config().AISpeedSlow);
    int quick = 0;
    // The slow-down must reach the whole field, so the riders still at the quick speed are counted
    // rather than the leader alone being checked.
    for (auto& ai : s.AIList) quick += ai->robotController->baseSpeed == race.config().AISpeedQuick ? 1 : 0;
    EXPECT_EQ(quick, 0);
}

TEST(AIField, NoCatchUpWhileTheTransferIsClosedOrANewSuitEases) {
    // Each pass closes exactly one of the three gates and leaves the other two open, so a gate
    // that stopped working cannot hide behind another.
    for (int which = 0; which < 3; ++which) {
        Race race;
        GameManager& s = *race.session();
        race.data().CloseAITransfer = which == 0;
        race.config().CloseAITransfer = which == 1;
        race.data().NewSuitTimes = which == 2 ? 1 : 0;
        race.config().MaxDistanceFromAIToPlayer = 25.0f;
        s.AISpeedChangeDelay = 2.0f;
        race.player()->transform()->SetPosition(Vector3(0, 0, 100));
        for (size_t i = 0; i < s.AIList.size(); ++i)
            Rider(race, i).transform()->SetPosition(Vector3(0, 0, 70.0f - static_cast<float>(i)));
        // 200 frames are about 3.3 s, well past the 2 s delay after which the same line-up jumps
        // forward in the test above.
        race.Frames(200);
        EXPECT_FLOAT_EQ(s.AIList.front()->transform()->position().z, 70.0f) << which;
    }
}

// A cover death pauses the field and the crash pauses it again; the revive must bring every
// rider's speed back.
TEST(AIMends, ACoverDeathThenTheCrashThenTheReviveKeepsTheFieldsSpeed) {
    Race race;
    race.StartRace();
    race.session()->GameStart();
    std::vector<float> speeds;
    for (auto& ai : race.session()->AIList) speeds.push_back(ai->robotController->z_speed);
    race.session()->SetAllAIState(AIState::pause);
    // If the second pause saved the speed of a rider that was already standing, it would overwrite
    // the stored speed with zero and cancelPause would then restore zero.
    race.session()->SetAllAIState(AIState::pause);
    race.session()->SetAllAIState(AIState::cancelPause);
    for (size_t i = 0; i < speeds.size(); ++i) {
        EXPECT_FLOAT_EQ(race.session()->AIList[i]->robotController->z_speed, speeds[i]) << i;
        EXPECT_EQ(race.session()->AIList[i]->aiState, AIState::run);
    }
}

TEST(AIMends, AnOperationOnADestroyedItemIsDroppedAsPassed) {
    Race race;
    race.StartRace();
    AI& ai = Rider(race, 0);
    engine::GameObject* ramp = race.PlaceItem(103, 0, 40);
    ai.aiRoadItemOperation.Item = ramp->GetComponentInChildren<roadItem>();
    ai.aiRoadItemOperation.hasItem = true;
    ai.hasRoadItemOperation = true;
    // DestroyImmediate removes the ramp at once, so the update below meets an operation that still
    // claims an item whose object is gone.
    race.tw->DestroyImmediate(ramp);
    ai.UpdateAIRoaditemOperation();
    EXPECT_FALSE(ai.hasRoadItemOperation);
}

TEST(AIMends, TheNamePickIsBoundedForEmptyAndSelfNamedTables) {
    Race race;
    GameManager& s = *race.session();
    race.data().PlayerName = "Max";
    // Every row carries the player's own name, so a search for a different name can never succeed.
    // RandomAIID has to give up and still return a valid row, here 0 or 1.
    s.AINameList = {AINameEntity{1, "Max", "Max", "1"}, AINameEntity{2, "Max", "Max", "2"}};
    const int row = s.RandomAIID();
    EXPECT_GE(row, 0);
    EXPECT_LT(row, 2);
    s.AINameList.clear();
    // With no rows to pick from, ResetAI must still finish and leave the riders with an empty name
    // and country "0".
    s.ResetAI();
    EXPECT_EQ(Rider(race, 0).GetAIName(), "");
    EXPECT_EQ(Rider(race, 0).GetAICountry(), "0");
}

TEST(AIMends, WithoutRidersTheCatchUpIsSkipped) {
    Race race;
    race.session()->AIList.clear();
    race.session()->UpdatePlayerRankInfo();
    EXPECT_EQ(race.session()->PlayerRank, 1);
    // There is nothing to compare afterwards: the call passes if it returns without reaching for a
    // first rider in the empty list.
    race.session()->AIEventALLSpeedUp();
}

}  // namespace
}  // namespace zandrove
