// The first race as a new player rides it: the guided frames on the guide track, driven by a
// player who reads the overlay, to the tutorial's end page; the failed flip's rewind, the tutorial
// death, the old overlay's run, and the events each path sends.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/liveops/UserGuide.h"
#include "game/liveops/UserGuideNew.h"
#include "game/services/AnalyticsLog.h"
#include "tests/game/race/RaceFixture.h"

namespace zandrove {
namespace {

using testing::Race;
using Steps = std::vector<std::pair<std::string, std::string>>;

Steps GuideSteps(Race& race) {
    Steps steps;
    for (const OperationsDataRecord* r : race.tw->Get<AnalyticsLog>().OperationsData("user_guid"))
        steps.emplace_back(*r->data.Find("step"), *r->data.Find("guide_state"));
    return steps;
}

std::vector<int> ResetTypes(Race& race) {
    std::vector<int> types;
    for (const NamedEventRecord* e : race.tw->Get<AnalyticsLog>().NamedEvents("reset"))
        if (const AnalyticsValue* v = e->properties.Find("resetType")) types.push_back(std::get<int>(*v));
    return types;
}

// A new player's tutorial race, started as the hub's start button starts it, the log cleared of
// what the start-up sent.
struct Tutorial {
    explicit Tutorial(bool newOverlay = true, bool replay = false) {
        if (replay) {
            // Training again from the settings: the replay's own set-up, then the start.
            race.session()->RepeatTutorial();
            race.Frames(1);
        }
        if (!newOverlay) {
            race.config().新手引导新旧开关 = 0;
            // The hub made its overlay on the first frame by the packaged switch; the old one now.
            race.hub()->ShowTutorialOverlay();
            race.Frames(1);
        }
        race.tw->Get<AnalyticsLog>().Clear();
        race.StartRace(true);
    }
    PlayerController& p() { return *race.player(); }
    UserGuideNew& guide() { return *UserGuideNew::instance.get(); }
    bool Ended() { return race.session()->gameState == GameState::end; }
    Race race{Race::FirstRace{}};
};

bool Shown(const engine::Ref<engine::GameObject>& part) { return part && part->activeInHierarchy(); }

TEST(TutorialRun, ANewPlayerFollowingTheOverlayReachesTheEndPageWithTheStepsInOrder) {
    Tutorial t;
    t.race.policy = Race::TutorialPolicy();
    ASSERT_TRUE(t.race.RunUntil([&] { return t.Ended(); }, 60.0f));

    GameManager& session = *t.race.session();
    ASSERT_TRUE(session.TutEnd);
    EXPECT_TRUE(session.TutEnd->activeSelf());
    EXPECT_TRUE(session.TutEnd->transform()->Find("ReturnMainBtn")->gameObject()->activeSelf());
    const int coins = static_cast<int>(t.race.hub()->coinsAdditions);
    EXPECT_GT(coins, 0);
    EXPECT_EQ(session.TutEnd->GetComponentInChildren<engine::Text>(true)->text(), std::to_string(coins));
    EXPECT_EQ(GuideSteps(t.race), (Steps{{"2", "1"}, {"3", "1"}, {"4", "1"}}));
    EXPECT_TRUE(ResetTypes(t.race).empty());
    // The finish takes the overlay away.
    EXPECT_FALSE(t.guide().gameObject()->activeSelf());
    EXPECT_EQ(t.race.MissingAssets(), 0) << ::testing::PrintToString(t.race.MissingNames());
    EXPECT_TRUE(t.race.Errors().empty()) << ::testing::PrintToString(t.race.Errors());
}

TEST(TutorialRun, AFlipLetGoEarlyIsRewoundToBeforeTheRampAndTheLessonStartsAgain) {
    Tutorial t;
    t.race.policy = Race::TutorialPolicy(/*clumsy=*/true);
    ASSERT_TRUE(t.race.RunUntil([&] { return t.p().isNoviceGuideFailed; }, 30.0f));
    EXPECT_EQ(t.p().tut_stage, 1);
    EXPECT_EQ(t.guide().text1->text().substr(t.guide().text1->text().size() - 5), "(0/2)");
    const float failedAt = t.p().transform()->position().z;
    // The flip coins of the failed attempt were taken back.
    EXPECT_FLOAT_EQ(t.race.hub()->turnCoins, 0.0f);
    // The rider flies back, spinning backwards, until it is on the ground; a landing that spin
    // spoils is a tutorial death, which throws it further back. The next ramp starts the lesson.
    ASSERT_TRUE(t.race.RunUntil([&] { return t.p().noviceGuideBackState == 1; }, 30.0f));
    EXPECT_LT(t.p().transform()->position().z, failedAt - 10.0f);
    EXPECT_FALSE(t.p().isNoviceGuideFailed);
    ASSERT_TRUE(t.race.RunUntil([&] { return t.p().tut_stage == 2; }, 30.0f));

    ASSERT_TRUE(t.race.RunUntil([&] { return t.Ended(); }, 90.0f));
    const Steps steps = GuideSteps(t.race);
    ASSERT_GE(steps.size(), 4u);
    EXPECT_EQ(steps[1], (std::pair<std::string, std::string>{"3", "0"}));
    EXPECT_EQ(steps.back(), (std::pair<std::string, std::string>{"4", "1"}));
    EXPECT_EQ(ResetTypes(t.race).front(), 1);
    EXPECT_TRUE(t.race.Errors().empty()) << ::testing::PrintToString(t.race.Errors());
}

TEST(TutorialRun, ReleasedBeforeTheRampTheWorldStandsStillUntilATouch) {
    Tutorial t;
    t.race.Hold(540);
    t.race.Frames(60);
    t.race.Release();
    t.race.Frames(90);
    EXPECT_LT(engine::Time::timeScale(), 0.01f);
    EXPECT_LT(engine::Time::fixedDeltaTime(), 0.0003f);
    const float z = t.p().transform()->position().z;
    t.race.Frames(60);
    EXPECT_NEAR(t.p().transform()->position().z, z, 0.05f);
    EXPECT_TRUE(Shown(t.guide().guide1));
    EXPECT_TRUE(Shown(t.guide().task));

    t.race.Hold(540);
    t.race.Frames(1);
    // The time scale only approaches the wanted one.
    EXPECT_LT(engine::Time::timeScale(), 0.2f);
    t.race.Frames(90);
    EXPECT_NEAR(engine::Time::timeScale(), 1.0f, 0.01f);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), engine::Time::timeScale() * 0.02f);
    EXPECT_FALSE(Shown(t.guide().guide1));
    EXPECT_GT(t.p().transform()->position().z, z + 10.0f);
}

// Rides held to the ramp and into the air of the flip lesson.
void ToTheFlip(Tutorial& t) {
    t.race.Hold(540);
    ASSERT_TRUE(t.race.RunUntil([&] { return t.p().tut_stage == 2; }, 20.0f));
}

TEST(TutorialRun, TheFlipSpinsOnlyWhileHeldAndTheTaskLineCountsTheTurns) {
    Tutorial t;
    ToTheFlip(t);
    t.race.Frames(20);
    const float spun = t.p().stunt_rot_acc;
    EXPECT_GT(spun, 0.0f);
    t.race.Release();
    t.race.Frames(10);
    // Released: no rotation at all, and the pressing hand asks for a hold.
    EXPECT_FLOAT_EQ(t.p().stunt_rot_acc, spun);
    EXPECT_TRUE(Shown(t.guide().guide2));
    EXPECT_FALSE(Shown(t.guide().guide1));
    EXPECT_TRUE(t.guide().hand2->GetCurrentAnimatorStateInfo(0).IsName("Press"));

    t.race.Hold(540);
    t.race.Frames(1);
    EXPECT_FALSE(Shown(t.guide().guide2));
    ASSERT_TRUE(t.race.RunUntil([&] { return t.p().stunt_rot_acc > 360.0f; }, 10.0f));
    EXPECT_TRUE(t.guide().text1->text().ends_with("(1/2)"));
    ASSERT_TRUE(t.race.RunUntil([&] { return t.p().stunt_rot_acc > 710.0f; }, 10.0f));
    EXPECT_TRUE(t.guide().text1->text().ends_with("(2/2)"));
    EXPECT_TRUE(Shown(t.guide().arrow1));
    EXPECT_EQ(t.p().tut_stage, 2);
    // Falling after close to three turns passes the lesson.
    ASSERT_TRUE(t.race.RunUntil([&] { return t.p().tut_stage == 3; }, 10.0f));
    EXPECT_GT(t.p().stunt_rot_acc, 970.0f);
    EXPECT_LT(t.p().y_speed, 0.0f);
}

TEST(TutorialRun, UprightInTheLandingStageSlowsWithTheLetGoHandAndALandingStartsTheFreeRide) {
    Tutorial t;
    ToTheFlip(t);
    ASSERT_TRUE(t.race.RunUntil([&] { return t.p().tut_stage == 3; }, 20.0f));
    ASSERT_TRUE(t.race.RunUntil([&] { return Shown(t.guide().guide3); }, 5.0f));
    t.race.Release();
    t.race.Frames(30);
    EXPECT_NEAR(engine::Time::timeScale(), 0.5f, 0.05f);
    EXPECT_TRUE(t.guide().hand3->GetCurrentAnimatorStateInfo(0).IsName("Up"));
    ASSERT_TRUE(t.p().bgm);
    EXPECT_FLOAT_EQ(t.p().bgm->pitch(), 0.9f);

    ASSERT_TRUE(t.race.RunUntilLanded(10.0f));
    EXPECT_NE(t.race.landings.back().LandAngel, 0.0f);
    EXPECT_EQ(t.p().tut_stage, 4);
    EXPECT_EQ(t.p().stg3_cnt, 90);
    EXPECT_TRUE(Shown(t.guide().guide4));
    EXPECT_FALSE(Shown(t.guide().bg));
    t.race.Frames(2);
    EXPECT_FLOAT_EQ(t.p().bgm->pitch(), 1.0f);
    EXPECT_TRUE(Shown(t.guide().arrow2));
    EXPECT_EQ(GuideSteps(t.race).back(), (std::pair<std::string, std::string>{"4", "1"}));
}

TEST(TutorialRun, ADeathAtTheStartOnlyTakesTheEffectsAwayWhileALaterOneExplodesAndRewinds) {
    struct Case {
        float z;
        bool rewinds;
    };
    for (const Case c : {Case{200.0f, false}, Case{300.0f, true}}) {
        SCOPED_TRACE(c.z);
        Tutorial t;
        t.race.Hold(540);
        t.race.Frames(2);
        engine::Vector3 at = t.p().transform()->position();
        t.p().transform()->SetPosition(engine::Vector3(at.x, 0.0f, c.z));
        t.p().tut_stage = 3;
        t.p().DeathType = EnumDeathType::jump;
        t.p().Death();
        GameManager& session = *t.race.session();
        if (!c.rewinds) {
            EXPECT_EQ(session.gameState, GameState::playing);
            EXPECT_EQ(t.p().tut_stage, 3);
            EXPECT_FALSE(t.p().PlayerDeathMotor && t.p().PlayerDeathMotor->activeSelf());
            EXPECT_TRUE(GuideSteps(t.race).size() == 1u);
            continue;
        }
        EXPECT_EQ(session.gameState, GameState::pause);
        EXPECT_TRUE(t.p().PlayerDeathMotor->activeSelf());
        // Half a second later the bike is back and the rewind is set.
        ASSERT_TRUE(t.race.RunUntil([&] { return !t.p().PlayerDeathMotor->activeSelf(); }, 1.0f));
        EXPECT_EQ(session.gameState, GameState::pause);
        EXPECT_TRUE(t.p().isNoviceGuideFailed);
        ASSERT_TRUE(t.race.RunUntil([&] { return session.gameState == GameState::playing; }, 2.0f));
        EXPECT_EQ(t.p().tut_stage, 2);
        EXPECT_FLOAT_EQ(t.p().playerY, 100.0f);
        // The next frame finds the rider far below that with no rotation: the rewind.
        t.race.Frames(1);
        EXPECT_EQ(t.p().tut_stage, 1);
        EXPECT_EQ(t.p().noviceGuideBackState, 0);
        EXPECT_EQ(GuideSteps(t.race), (Steps{{"2", "1"}, {"4", "0"}}));
        EXPECT_EQ(ResetTypes(t.race), (std::vector<int>{0}));
        ASSERT_TRUE(t.race.RunUntil([&] { return t.p().noviceGuideBackState == 1; }, 20.0f));
        EXPECT_LT(t.p().transform()->position().z, c.z);
        EXPECT_TRUE(t.race.Errors().empty()) << ::testing::PrintToString(t.race.Errors());
    }
}

TEST(TutorialRun, AReplayFromTheSettingsSendsNeitherTheResetNorTheTutorialSteps) {
    Tutorial t(/*newOverlay=*/true, /*replay=*/true);
    ASSERT_TRUE(t.race.session()->isReapeatTutorial);
    t.race.policy = Race::TutorialPolicy(/*clumsy=*/true);
    ASSERT_TRUE(t.race.RunUntil([&] { return t.Ended(); }, 90.0f));
    EXPECT_TRUE(GuideSteps(t.race).empty());
    EXPECT_TRUE(ResetTypes(t.race).empty());
}

TEST(TutorialRun, TheOldOverlayNeedsMoreTurnsCountsTheLandingDownAndReachesTheEndPage) {
    Tutorial t(/*newOverlay=*/false);
    UserGuide* old = UserGuide::instance.get().get();
    ASSERT_NE(old, nullptr);
    ASSERT_TRUE(t.race.hub()->tut->GetComponent<UserGuide>());
    ToTheFlip(t);
    ASSERT_TRUE(t.race.RunUntil([&] { return t.p().stunt_rot_acc > 1000.0f; }, 20.0f));
    EXPECT_EQ(t.p().tut_stage, 2);
    ASSERT_TRUE(t.race.RunUntil([&] { return t.p().tut_stage == 3; }, 5.0f));
    t.race.Frames(30);
    // Held in the landing stage: the world waits on the let-go hint with its countdown bar.
    EXPECT_TRUE(Shown(old->guide3));
    EXPECT_FLOAT_EQ(old->progress->localScale().x, static_cast<float>(t.p().stg3_cnt) / 120.0f);
    // Only the last frame's rotation is left, so the landing will be perfect.
    EXPECT_LT(t.p().stunt_rot_acc, t.race.config().完美落地角度);
    t.race.Release();
    ASSERT_TRUE(t.race.RunUntil([&] { return t.p().stg3_cnt < 0; }, 5.0f));
    t.race.Frames(1);
    // Past the count: slowed to 0.1, then sped up by 1.12 a frame.
    const float before = engine::Time::timeScale();
    t.race.Frames(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), (before + (0.1f - before) * 0.1f) * 1.12f);
    EXPECT_FALSE(old->gameObject()->activeSelf());

    t.race.policy = Race::TutorialPolicy();
    ASSERT_TRUE(t.race.RunUntil([&] { return t.Ended(); }, 60.0f));
    EXPECT_TRUE(t.race.session()->TutEnd->activeSelf());
    // The old overlay sends no landing step.
    EXPECT_EQ(GuideSteps(t.race), (Steps{{"2", "1"}}));
    EXPECT_TRUE(t.race.Errors().empty()) << ::testing::PrintToString(t.race.Errors());
}

}  // namespace
}  // namespace zandrove
