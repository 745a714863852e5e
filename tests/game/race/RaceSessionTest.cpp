// The race session in the real main scene: a whole race to the finish and the next one, a crash
// with the revive offer and the revive, the three kinds of finish, the rate rule, the revive
// placement, the death codes and their queue, the player-value counters and the Q key.

#include <gtest/gtest.h>

#include <cmath>
#include <deque>

#include "engine/input/InputState.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/Util.h"
#include "game/liveops/UserGuide01.h"
#include "game/race/roadItem.h"
#include "game/rewards/LuckyBox.h"
#include "game/services/AnalyticsLog.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/game/race/RaceFixture.h"

namespace zandrove {
namespace {

using testing::Race;

// Counts all matching lines in the current log, so an expected 1 also shows that the event wasn't
// written twice.
int Events(std::string_view name) {
    int n = 0;
    for (const NamedEventRecord* e : AnalyticsLog::Current()->All<NamedEventRecord>())
        n += e->eventName == name;
    return n;
}

// Notes the two values at the moment CompleteGame fires. The event passes the record by reference,
// and the next race may change it, so a pointer to it would not do.
struct CompleteGames {
    std::vector<std::pair<bool, int>> seen;  // isCompleted, playerRank
    // The listener captures this, so the object must stay where it was built for as long as the
    // event can fire. Build it before the finish it should see.
    explicit CompleteGames(Race& race) {
        EventManager::Instance.get()->CompleteGame.AddListener(
            race.session(), [this](CompetitionRecord& r) { seen.emplace_back(r.isCompleted, r.playerRank); });
    }
};

// ---------------------------------------------------------------- whole races

TEST(RaceSession, ARaceRunsToTheFinishAndTheNextTrackGivesASecondRace) {
    Race race;
    race.BuildTrack(1);
    CompleteGames complete(race);
    // The stored count is taken as a base, so the checks hold whatever number the test data starts
    // with.
    const int completed = race.data().GameCompletedTimes;
    race.data().IsRated = 1;  // no rate prompt: straight to the results
    race.StartRace();
    EXPECT_EQ(race.session()->gameState, GameState::playing);
    EXPECT_EQ(race.session()->CurrentPlayTimes, 1);
    // The message carries position, state and death type, because a race that never finishes has
    // most often ended in a crash on the way.
    ASSERT_TRUE(race.RunToFinish()) << "z " << race.player()->transform()->position().z << " state "
                                    << static_cast<int>(race.session()->gameState) << " death "
                                    << static_cast<int>(race.player()->DeathType) << " dead "
                                    << race.player()->bike_death;
    EXPECT_EQ(race.data().GameCompletedTimes, completed + 1);
    ASSERT_EQ(complete.seen.size(), 1u);
    EXPECT_TRUE(complete.seen[0].first);
    // Listeners must get the final rank, the same one the session still holds after the finish.
    EXPECT_EQ(complete.seen[0].second, race.session()->PlayerRank);

    // Between races: the next track, the rider back at the start, the state left at end.
    race.data().CurrentLevel = 2;
    // The level has to be set before this call, which lays the track checked through fragmentList
    // below.
    race.session()->ResetGame();
    EXPECT_EQ(race.session()->gameState, GameState::end);
    // The rank goes back to 15 until the next race ranks the field again.
    EXPECT_EQ(race.session()->PlayerRank, 15);
    EXPECT_EQ(race.player()->transform()->position().z, 0.0f);
    EXPECT_EQ(race.lm().fragmentList, std::vector<int>{10002});
    race.StartRace();
    ASSERT_TRUE(race.RunToFinish());
    EXPECT_EQ(race.data().GameCompletedTimes, completed + 2);
    EXPECT_EQ(complete.seen.size(), 2u);
    EXPECT_EQ(race.session()->CurrentPlayTimes, 2);
    EXPECT_TRUE(race.Errors().empty()) << ::testing::PrintToString(race.Errors());
    EXPECT_EQ(race.MissingAssets(), 0) << ::testing::PrintToString(race.MissingNames());
}

TEST(RaceSession, TheHudSlidesBackToItsPlaceWhenTheRaceStartsAndAgainAfterARevive) {
    Race race;
    race.BuildTrack(3);
    engine::Transform* rank = race.hub()->GameUI->transform()->Find("RankingText");
    engine::Transform* meter = race.hub()->GameUI->transform()->Find("SpeedMeter");
    ASSERT_NE(rank, nullptr);
    ASSERT_NE(meter, nullptr);
    // Read before StartRace(), which moves both elements away and slides them in; afterwards the
    // home position could no longer be read from them.
    const engine::Vector3 rankHome = rank->localPosition();
    const engine::Vector3 meterHome = meter->localPosition();
    race.StartRace();
    // Right after the start each element stands at the beginning of its slide: the rank moved
    // along y, the meter along x.
    EXPECT_EQ(rank->localPosition().y, 776.0f);
    EXPECT_EQ(meter->localPosition().x, -491.0f);
    EXPECT_TRUE(rank->gameObject()->activeSelf());
    // A home taken from the moving element at this second call would leave it short of its place
    // for good.
    race.hub()->StartUI(true);  // again mid-slide: it still ends at home
    race.tw.Advance(0.6f);
    EXPECT_EQ(rank->localPosition(), rankHome);
    EXPECT_EQ(meter->localPosition(), meterHome);
    race.hub()->StartUI(false);
    EXPECT_FALSE(rank->gameObject()->activeSelf());
    // The hub's own reference and the element found by name must be the same object, or the checks
    // above would have followed the wrong one.
    EXPECT_EQ(race.hub()->RankingText.get(), rank->gameObject());
}

TEST(RaceSession, TheFieldIsRankedByZWithThePlayerHoldingItsPlace) {
    Race race;
    race.BuildTrack(3);
    race.StartRace();
    GameManager* session = race.session();
    // Fifteen riders at z 10, 20, ... 150 in place of the scene's field; the player among them.
    for (auto& ai : session->AIList) ai->gameObject()->SetActive(false);
    // The riders are added from the last to the leader, so the list is in the wrong order and the
    // session really has to sort it.
    session->AIList.clear();
    for (int i = 1; i <= 15; ++i) {
        engine::GameObject* rider = race.tw->CreateGameObject("AI" + std::to_string(i));
        rider->transform()->SetPosition(engine::Vector3(0.0f, 0.0f, 10.0f * i));
        session->AIList.emplace_back(rider->AddComponent<AI>());
    }
    struct Case {
        float playerZ;
        int rank;
    };
    // At 200 the player leads; at 5 all fifteen riders are ahead, which makes 16. At 150 it ties
    // with the leader and gets 2, so an equal z counts for the rider. At 75 the eight riders from
    // 80 to 150 are ahead, which makes 9.
    for (const Case& c : {Case{200.0f, 1}, Case{5.0f, 16}, Case{150.0f, 2}, Case{75.0f, 9}}) {
        race.player()->transform()->SetPosition(engine::Vector3(0.0f, 0.0f, c.playerZ));
        // Called directly, so the ranking runs without a frame in which the riders or the player
        // could move.
        session->Update();
        EXPECT_EQ(session->PlayerRank, c.rank) << c.playerZ;
        // Leader first; the riders around the player take the places beside its own.
        EXPECT_EQ(session->AIList.front()->transform()->position().z, 150.0f);
        for (size_t i = 0; i < session->AIList.size(); ++i) {
            const int place = static_cast<int>(i) + 1;
            // The riders' ranks leave a gap for the player. With the player 9th, the eighth rider
            // has Rank 8 and the ninth has Rank 10.
            EXPECT_EQ(session->AIList[i]->Rank, place < c.rank ? place : place + 1);
        }
    }
    // The tutorial never ranks.
    race.data().isNoviceGuide = 1;
    race.player()->transform()->SetPosition(engine::Vector3(0.0f, 0.0f, 500.0f));
    session->Update();
    // At z 500 the player would rank first; the 9 is left over from the last case above, which
    // shows that no ranking ran.
    EXPECT_EQ(session->PlayerRank, 9);
}

// ---------------------------------------------------------------- crash and revive

// The rider lands a flip too far off level: a jump death.
void CrashOnLanding(Race& race) {
    // Sets the values the landing is judged by and calls the judgement itself, so a test gets a
    // jump death without riding over a ramp. The race must already be running.
    PlayerController* p = race.player();
    p->jump_frames = 13;
    // One whole turn plus the allowed angle would still be at the limit; the extra 10 degrees put
    // the landing clearly past it.
    p->stunt_rot_acc = 360.0f + race.config().普通落地角度 + 10.0f;
    p->LandingJudge();
}

// Builds the path by name from the root down, such as "Canvas/Page/Button", in the form Click()
// takes. The loop ends at the object without a parent.
std::string PathOf(engine::GameObject* object) {
    std::string path = object->GetName();
    for (engine::Transform* t = object->transform()->parent(); t; t = t->parent())
        path = t->gameObject()->GetName() + "/" + path;
    return path;
}

TEST(RaceSession, AFirstJumpDeathShowsTheGuideThenTheReviveOfferAndARevivedRiderFinishes) {
    Race race;
    race.BuildTrack(1);
    race.data().IsRated = 1;
    // With this flag false the first jump death opens the guide; the later test sets it to true
    // and gets the timed offer instead.
    race.data().IsHasFirstJumpDead = false;
    race.StartRace();
    // A finger held over the first ramp keeps the bike spinning: it lands far off level.
    race.Hold(540.0f);
    ASSERT_TRUE(race.RunUntilDeath());
    race.Release();
    PlayerController* p = race.player();
    GameManager* session = race.session();
    EXPECT_TRUE(p->bike_death);
    EXPECT_EQ(p->DeathType, EnumDeathType::jump);
    EXPECT_EQ(race.record().stage_result, 3);
    EXPECT_EQ(race.record().dropDeadTimes, 1);
    // Stops the test here if the queue is empty, since back() on an empty deque is undefined.
    ASSERT_FALSE(session->deathQueue.empty());
    EXPECT_EQ(session->deathQueue.back(), 3);
    EXPECT_EQ(session->gameState, GameState::pause);
    EXPECT_FALSE(session->IsInvoking("showReviveUI"));  // the guide leads to the offer itself

    // The guide: its next prompt after 240 frames, then the revive offer.
    ASSERT_TRUE(race.hub()->userGuide01);
    auto* guide = race.hub()->userGuide01->GetComponent<UserGuide01>();
    // The two checks enclose the moment: still hidden after 240 frames, shown two frames later. A
    // prompt that came early or late fails one of them.
    race.Frames(240);
    EXPECT_FALSE(guide->nextObj->activeSelf());
    race.Frames(2);
    EXPECT_TRUE(guide->nextObj->activeSelf());
    // Goes through the real input path, so the button must be visible and not covered for the
    // click to be delivered.
    EXPECT_TRUE(race.tw.Click(PathOf(guide->nextBtn->gameObject())).delivered);
    EXPECT_TRUE(race.hub()->ReviveUI->activeSelf());
    EXPECT_EQ(race.record().DeathTimes, 1);
    EXPECT_EQ(Events("revivePage"), 0);  // a page view, not a named event

    // The page grants the revive: the rider back on the road with its shield and dash armed.
    const float deathZ = p->transform()->position().z;
    race.hub()->ReviveUI->SetActive(false);
    // The page is closed by hand and the revive called directly, so the test depends on neither an
    // ad nor the page's own buttons.
    session->ForRevive();
    EXPECT_EQ(session->gameState, GameState::playing);
    EXPECT_FALSE(p->bike_death);
    EXPECT_EQ(p->transform()->position().x, 0.0f);
    // The rider may be set back, but by no more than 5: in the placement cases a close platform
    // puts the rider 5 before its front, so one right at the death point gives the lowest value.
    EXPECT_GE(p->transform()->position().z, deathZ - 5.0f);
    EXPECT_EQ(p->UndeadClock, 300);
    EXPECT_TRUE(p->isReviveShield);
    EXPECT_TRUE(p->isRevivedReward);
    EXPECT_FLOAT_EQ(p->dash_fuel, 1000.0f);
    // The bike hidden at the death is shown again in its riding pose, played once it shows.
    race.Frames(1);
    ASSERT_TRUE(p->motorAnimator);
    EXPECT_TRUE(p->motorAnimator->gameObject()->activeInHierarchy());
    EXPECT_TRUE(p->motorAnimator->GetCurrentAnimatorStateInfo(0).IsName("Tilting"));
    ASSERT_TRUE(race.RunToFinish());
    // An animator told to play while its object is hidden logs this line, so the count shows that
    // the pose waited for the bike to be visible.
    EXPECT_EQ(race.tw.log().Count("is not playing an AnimatorController"), 0);
    EXPECT_TRUE(race.Errors().empty()) << ::testing::PrintToString(race.Errors());
    EXPECT_EQ(race.MissingAssets(), 0) << ::testing::PrintToString(race.MissingNames());
}

TEST(RaceSession, ALaterCrashOffersTheReviveOneAndAHalfSecondsAfterEveryMistake) {
    Race race;
    race.BuildTrack(3);
    // The guide has been seen, so the offer comes from the delayed showReviveUI call.
    race.data().IsHasFirstJumpDead = true;
    race.StartRace();
    race.Frames(30);
    CrashOnLanding(race);
    EXPECT_TRUE(race.session()->IsInvoking("showReviveUI"));
    // The two steps lie on either side of the 1.5 s delay, at 1.4 s and 1.6 s.
    race.tw.Advance(1.4f);
    EXPECT_FALSE(race.hub()->ReviveUI->activeSelf());
    race.tw.Advance(0.2f);
    EXPECT_TRUE(race.hub()->ReviveUI->activeSelf());
    EXPECT_EQ(race.record().DeathTimes, 1);
}

struct PlacementCase {
    const char* what;
    float platformAhead;  // < 0: none
    bool stuck;
    float expectedOffset;  // from the death z (stuck: from the end)
};

class RaceRevivePlacement : public ::testing::TestWithParam<PlacementCase> {};

// The non-stuck cases fit one rule: 5 ahead of the death point, or 5 before a platform found
// within 25. A platform 10 ahead gives 10 - 5 = 5, one 3 ahead gives 3 - 5 = -2, and one 30 ahead
// is too far to count. A stuck-point death ignores all this and counts from the end of the track.
TEST_P(RaceRevivePlacement, TheRevivedRiderStandsByTheRule) {
    const PlacementCase& c = GetParam();
    Race race;
    race.BuildTrack(3);
    race.StartRace();
    const float z = 300.0f;
    race.lm().ResetLevel();  // a bare road: only the platform of the case
    // The rider dies off centre, so the check for x 0 shows that the revive brings it back to the
    // middle of the road.
    race.player()->transform()->SetPosition(engine::Vector3(1.4f, 0.0f, z));
    if (c.platformAhead >= 0.0f) {
        engine::GameObject* ramp = race.tw->CreateGameObject("Ramp");
        // The layer is what makes the box count as a platform.
        ramp->SetLayer(engine::LayerNames::kBoostPlatform);
        ramp->transform()->SetPosition(engine::Vector3(0.0f, 0.0f, z + c.platformAhead));
        auto* box = ramp->AddComponent<engine::BoxCollider>();
        box->SetSize(engine::Vector3(2.0f, 2.0f, 2.0f));
        // A 2-unit box centred at z 1 reaches from 0 to 2, so its front face lies exactly at the
        // object's own z. The y of 1 stands it on the road in the same way.
        box->SetCenter(engine::Vector3(0.0f, 1.0f, 1.0f));  // its front face at the case's distance
    }
    race.record().isOnStuckPointDeath = c.stuck;
    // A revive starts from the paused state that a death leaves behind.
    race.session()->gameState = GameState::pause;
    race.session()->ForRevive();
    const float expected =
        c.stuck ? static_cast<float>(LevelManager::getStageTotalLength()) - 100.0f : z + c.expectedOffset;
    EXPECT_NEAR(race.player()->transform()->position().z, expected, 1e-3f) << c.what;
    EXPECT_EQ(race.player()->transform()->position().x, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Rule, RaceRevivePlacement,
                         ::testing::Values(PlacementCase{"stuck point: 100 before the end", -1, true, 0},
                                           PlacementCase{"a platform 10 ahead", 10, false, 5},
                                           PlacementCase{"none within 25", 30, false, 5},
                                           PlacementCase{"one 3 ahead", 3, false, -2}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// ---------------------------------------------------------------- death codes and queue

TEST(RaceSession, EachKindOfDeathWritesItsCodeAndTheQueueKeepsTheLastFive) {
    Race race;
    race.BuildTrack(3);
    race.StartRace();
    PlayerController* p = race.player();
    struct Case {
        EnumDeathType type;
        bool stuckBoard;
        int code;
    };
    // Two types share code 2. The second panda row has the stuck board set and gives 4 instead of
    // 6, so the board takes precedence over the type of death.
    const Case cases[] = {{EnumDeathType::none, false, 2},  {EnumDeathType::collide, false, 2},
                          {EnumDeathType::jump, false, 3},  {EnumDeathType::Stuck, false, 4},
                          {EnumDeathType::panda, false, 6}, {EnumDeathType::train, false, 7},
                          {EnumDeathType::panda, true, 4},  {EnumDeathType::cover, false, 5}};
    std::deque<int> expected;
    for (const Case& c : cases) {
        race.session()->gameState = GameState::playing;
        // Each death leaves the race paused and the rider dead, and a further death then does
        // nothing. Both are undone here so that the next case counts.
        p->setDethFalse(false);
        p->transform()->SetPosition(engine::Vector3(0.0f, 0.0f, LevelManager::totalLength.get() * 0.37f));
        p->DeathType = c.type;
        p->isJumpStuckpoint = c.stuckBoard;
        p->Death();
        EXPECT_EQ(race.record().stage_result, c.code) << static_cast<int>(c.type);
        // The rider stands at 37 % of the track, and the record keeps the share cut down to whole
        // tens.
        EXPECT_EQ(race.record().runPercent, 30);
        expected.push_back(c.code);
        // Mirrors the limit of the queue. The eight codes 2, 2, 3, 4, 6, 7, 4, 5 end as 4, 6, 7,
        // 4, 5.
        if (expected.size() > 5) expected.pop_front();
        EXPECT_EQ(race.session()->deathQueue, expected);
    }
    // The cover death has no drop-down relay on this rider: it explodes at once (counted missing).
    EXPECT_EQ(race.session()->gameState, GameState::pause);
    EXPECT_TRUE(race.session()->IsInvoking("showReviveUI"));

    // Outside a running race, or past the end of the track, a death changes nothing.
    race.session()->gameState = GameState::pause;
    const int before = race.record().stage_result;
    // A jump would write 3 where the last case left 5, so a death that slipped through would be
    // noticed.
    p->DeathType = EnumDeathType::jump;
    p->Death();
    EXPECT_EQ(race.record().stage_result, before);
}

TEST(RaceSession, ACoverDeathPausesTheRaceUntilTheDropDownEndsAndWithoutItsRelayExplodesAtOnce) {
    {
        // The braces end this race before the second one is built, so the two worlds don't
        // overlap.
        Race race;
        race.BuildTrack(23);
        race.StartRace();
        race.Frames(30);
        PlayerController* p = race.player();
        p->DeathType = EnumDeathType::cover;
        p->Death();
        EXPECT_EQ(race.record().stage_result, 5);
        EXPECT_EQ(race.session()->gameState, GameState::pause);
        EXPECT_FALSE(race.session()->IsInvoking("showReviveUI"));  // the explosion waits for the drop
        // After 1.6 s the drop has ended and the rider has exploded, but the 1.5 s wait for the
        // offer began only then, so the call is still pending.
        race.tw.Advance(1.6f);
        EXPECT_TRUE(race.session()->IsInvoking("showReviveUI"));
        EXPECT_TRUE(p->PlayerDeathMotor->activeSelf());
        EXPECT_EQ(race.MissingAssets(), 0);
    }

    // A rider whose animated object lost the relay: no race left paused for good.
    Race broken;
    broken.BuildTrack(23);
    broken.StartRace();
    broken.Frames(30);
    PlayerController* q = broken.player();
    // Removed after the race has started and before the death, so the drop animation's event finds
    // nobody to receive it.
    broken.tw->DestroyImmediate(q->ani->gameObject()->GetComponent<UIPlayerAnimationEvent>());
    // Announced in advance, because the line is logged during the death below.
    broken.tw.ExpectError("has no receiver");  // the engine's own line for the orphaned event
    q->DeathType = EnumDeathType::cover;
    q->Death();
    EXPECT_TRUE(broken.session()->IsInvoking("showReviveUI"));
    // The absent relay is counted once as a missing asset; that is how the fallback makes itself
    // known.
    EXPECT_EQ(broken.MissingAssets(), 1);
    // Here the wait starts with the death itself, so the same 1.6 s is enough for the offer to be
    // open.
    broken.tw.Advance(1.6f);
    EXPECT_TRUE(broken.hub()->ReviveUI->activeSelf());
}

// A race reset while the rider is still falling into the well cuts the drop short; the next
// cover death must explode the rider once, not once more for the drop that never ended.
TEST(RaceSession, ACoverDeathAfterADropCutShortByAResetExplodesTheRiderOnce) {
    Race race;
    race.BuildTrack(23);
    race.StartRace();
    race.Frames(30);
    PlayerController* p = race.player();
    // Counts only "Explode" sounds whose source is the player's own object, so an explosion
    // elsewhere on the track doesn't disturb the number.
    auto playerExplosions = [&] {
        int n = 0;
        for (const engine::AudioPlay& play : race.tw->Get<engine::AudioLog>().entries())
            n += play.clip == "Explode" && play.source == p->gameObject()->name();
        return n;
    };
    p->DeathType = EnumDeathType::cover;
    p->Death();
    race.Frames(20);  // mid-drop
    // Confirms that the reset really comes before the explosion; if the drop were already over,
    // the rest would prove nothing.
    ASSERT_EQ(playerExplosions(), 0);
    race.session()->ResetGame();
    race.StartRace();
    race.Frames(30);
    // As long as a full drop takes, so an end still pending from the first race would have come by
    // now.
    race.tw.Advance(1.6f);
    EXPECT_EQ(playerExplosions(), 0) << "the cut drop explodes nothing in the next race";

    p->DeathType = EnumDeathType::cover;
    p->Death();
    race.tw.Advance(1.6f);
    // One explosion in the whole log: a leftover from the cut drop would make it two.
    EXPECT_EQ(playerExplosions(), 1);
    EXPECT_TRUE(race.session()->IsInvoking("showReviveUI"));
    EXPECT_EQ(race.MissingAssets(), 0);
}

TEST(RaceSession, TheStoredDeathQueueReadsBackUpToItsFirstDamagedPart) {
    EXPECT_EQ(GameManager::ParseDeathQueue("3,4,5"), (std::deque<int>{3, 4, 5}));
    // Reading stops at the first part that isn't a number, so the 5 behind it is lost as well;
    // skipping only the bad part would give {3, 5}.
    EXPECT_EQ(GameManager::ParseDeathQueue("3,x,5"), (std::deque<int>{3}));
    EXPECT_EQ(GameManager::ParseDeathQueue(""), (std::deque<int>{}));
    // The written form is the one ParseDeathQueue() takes, without spaces or a trailing comma.
    EXPECT_EQ(GameManager::FormatDeathQueue({2, 3, 7}), "2,3,7");
}

// ---------------------------------------------------------------- finishes

TEST(RaceSession, TheRatePromptIsDueAfterTheThirdThenEveryFifthRaceUnlessSwitchedOff) {
    Race race;
    GameConfig& c = race.config();
    // With 3 and 5 the prompt is due at 3, 3 + 5 = 8 and 8 + 5 = 13.
    c.FirstRateLimit = 3;
    c.OtherRateLimit = 5;
    std::vector<int> due;
    for (int n = 1; n <= 14; ++n)
        if (race.session()->TimingToRate(n)) due.push_back(n);
    EXPECT_EQ(due, (std::vector<int>{3, 8, 13}));
    // Zero turns the repeats off and leaves the first prompt. It must be handled apart, since it
    // can't serve as the divisor of an interval.
    c.OtherRateLimit = 0;
    due.clear();
    for (int n = 1; n <= 14; ++n)
        if (race.session()->TimingToRate(n)) due.push_back(n);
    EXPECT_EQ(due, (std::vector<int>{3}));

    // Due with the rate switch at 0: the rate page opens and the results wait for it.
    CompleteGames complete(race);
    race.BuildTrack(3);
    race.data().IsRated = 0;
    // Two finished races are stored, so the finish below is the third, the first that is due.
    race.data().GameCompletedTimes = 2;
    c.rateSwitch = 0;
    race.StartRace();
    // Called directly: the finish rules are tested without riding the track.
    race.session()->ArrivalsEnd();
    EXPECT_TRUE(race.hub()->RateUITransForm);
    EXPECT_TRUE(complete.seen.empty());
    // With the switch at 1 a due prompt is skipped: the results come at once.
    race.data().GameCompletedTimes = 2;
    c.rateSwitch = 1;
    race.StartRace();
    race.session()->ArrivalsEnd();
    EXPECT_EQ(complete.seen.size(), 1u);
}

// Gives null when nothing lies at the path, so a test can tell a renamed element from a wrong
// text. The end page must exist already.
engine::Text* EndText(Race& race, std::string_view path) {
    engine::Transform* t = race.session()->TutEnd->transform()->Find(path);
    return t ? t->GetComponentInChildren<engine::Text>(true) : nullptr;
}

TEST(RaceSession, TheTutorialPaysItsRawCoinsWithinTheWalletsBound) {
    Race race;
    race.StartRace(true);
    // The fraction is cut off, not rounded: 123.7 is shown as 123.
    race.hub()->coinsAdditions = 123.7f;
    // The wallet has room for 100 of the 123 coins, so it must stop at the maximum instead of
    // going 23 over.
    race.data().coins = UIManager::kMaxCoins - 100;
    race.session()->ArrivalsEnd();
    EXPECT_TRUE(race.session()->TutEnd->activeSelf());
    ASSERT_NE(EndText(race, "Middle/coin"), nullptr);
    EXPECT_EQ(EndText(race, "Middle/coin")->text(), "123");
    EXPECT_EQ(race.data().coins, UIManager::kMaxCoins);
    EXPECT_TRUE(race.session()->TutEnd->transform()->Find("ReturnMainBtn")->gameObject()->activeSelf());
    EXPECT_EQ(race.record().current_type, "3");
    EXPECT_EQ(Events("completeGuild"), 1);
}

TEST(RaceSession, ARewardLevelShowsItsCoinsWithTheBonusAndDoubledWithTheDoubleCoin) {
    for (bool doubled : {false, true}) {
        Race race;
        race.BuildTrack(4);
        race.StartRace();
        race.session()->useDoubleCoin = doubled;
        race.hub()->coinsAdditions = 100.0f;
        // Read from the same table row as the payout, so the expected values follow the table when
        // its bonus changes.
        const float e = race.data().GetLevelUpById(race.data().CurrentCoinBonusLevel)->coinEffect;
        race.session()->ArrivalsEnd();
        // The bonus is rounded down before the doubling. With an effect of 1.255 the 100 coins
        // become 125 and then 250; doubling first would give 251.
        const int coins = static_cast<int>(std::floor(100.0f * e)) * (doubled ? 2 : 1);
        EXPECT_EQ(EndText(race, "Middle/coin")->text(), Util::ConvertLongToShowString(coins));
        // The bonus is shown as a whole percentage: an effect of 1.25 reads "x125%".
        EXPECT_EQ(EndText(race, "Win/coinGroup/CoinBonusText")->text(),
                  "x" + std::to_string(static_cast<int>(std::lround(e * 100.0f))) + "%");
        EXPECT_EQ(
            race.session()->TutEnd->transform()->Find("Win/coinGroup/doubleCoin")->gameObject()->activeSelf(),
            doubled);
        EXPECT_FALSE(race.session()->TutEnd->transform()->Find("ReturnMainBtn")->gameObject()->activeSelf());
        // Each pass has its own Race, so the event is expected once in both.
        EXPECT_EQ(Events("completeRewardLevel"), 1);
    }
}

TEST(RaceSession, BackTwiceOnTheEndPageTakesItsShownButtonOnceOnEitherLayout) {
    for (bool tutorial : {true, false}) {
        SCOPED_TRACE(tutorial);
        Race race;
        if (!tutorial) race.BuildTrack(4);
        race.StartRace(tutorial);
        race.hub()->coinsAdditions = 100.0f;
        race.session()->ArrivalsEnd();
        ASSERT_TRUE(race.session()->TutEnd->activeSelf());
        // The tutorial's layout shows the return button, the reward level's the collect button.
        EXPECT_EQ(race.session()->TutEnd->transform()->Find("ReturnMainBtn")->gameObject()->activeSelf(), tutorial);
        // Read after ArrivalsEnd(), because the tutorial has already paid its coins there, while
        // the reward level pays when its button is taken.
        const int before = race.data().coins;
        EventManager::Instance.get()->KeyEscapeClicked.Invoke();
        // This flag marks the choice as made; the second Escape below must find it set and pay
        // nothing more.
        EXPECT_TRUE(race.hub()->tutEndDecided);
        const int once = race.data().coins;
        if (!tutorial) EXPECT_GT(once, before);
        EventManager::Instance.get()->KeyEscapeClicked.Invoke();
        EXPECT_EQ(race.data().coins, once);
    }
}

TEST(RaceSession, ARewardLevelWithATrackBoxOpensTheLuckyBoxFirst) {
    Race race;
    race.BuildTrack(4);
    race.StartRace();
    // Stands in for a box picked up on the track, and has to be set before the finish is handled.
    race.player()->luckyBox = true;
    race.session()->ArrivalsEnd();
    ASSERT_TRUE(race.hub()->luckyBox);
    EXPECT_TRUE(race.hub()->luckyBox->activeSelf());
    EXPECT_FALSE(race.session()->TutEnd->activeSelf());  // the end page waits for the box to close
    LuckyBox* box = LuckyBox::Instance.get().get();
    // Checked first because the lines below read the box's pages through this pointer.
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->GiftPage->activeSelf());
    EXPECT_FALSE(box->ButtonPage->activeSelf());
    EXPECT_EQ(box->stg, 1);
    // The finish is recorded straight away, even though the end page is still waiting.
    EXPECT_EQ(Events("completeRewardLevel"), 1);
}

// ---------------------------------------------------------------- player value

struct ValueCase {
    const char* what;
    bool completed;
    LevelType type;
    int level;  // the map comes with it
    int revives;
    bool highValue;
    // These are the two counters before the race; the next two fields are what they should be
    // after it.
    int unlooked, highCount;
    int expectUnlooked, expectHighCount;
    bool expectHigh;
};

class RacePlayerValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(RacePlayerValue, AFinishedRaceCountsTowardsTheTryOffers) {
    const ValueCase& c = GetParam();
    Race race;
    // With the limit at 4, the last case goes from 3 to 4 and so loses its high-value mark, while
    // the case that goes from 1 to 2 keeps it.
    race.config().低价值用户试用局数限制 = 4;
    GameData& d = race.data();
    d.CurrentLevel = c.level;
    d.IsHighValuePlayer = c.highValue;
    d.UnlookADCompetitionTimes = c.unlooked;
    d.HighValuePlayerCompetitionTimes = c.highCount;
    CompetitionRecord& r = race.record();
    r.isCompleted = c.completed;
    r.levelType = c.type;
    r.RevivedTimes = c.revives;
    // The session listens to this event, so a filled-in record is enough and no race has to be
    // run.
    EventManager::Instance.get()->CompleteGame.Invoke(r);
    EXPECT_EQ(d.UnlookADCompetitionTimes, c.expectUnlooked) << c.what;
    EXPECT_EQ(d.HighValuePlayerCompetitionTimes, c.expectHighCount) << c.what;
    EXPECT_EQ(d.IsHighValuePlayer, c.expectHigh) << c.what;
}

// The first case counts. The next four each change one thing from it (not completed, a reward
// level, level 3 on the first map, one revive) and leave both counters at 0. The last two start as
// high-value players, for whom both counters rise.
INSTANTIATE_TEST_SUITE_P(
    Counters, RacePlayerValue,
    ::testing::Values(
        ValueCase{"counts", true, LevelType::normal, 12, 0, false, 0, 0, 1, 0, false},
        ValueCase{"not completed", false, LevelType::normal, 12, 0, false, 0, 0, 0, 0, false},
        ValueCase{"reward level", true, LevelType::reward, 12, 0, false, 0, 0, 0, 0, false},
        ValueCase{"map 1", true, LevelType::normal, 3, 0, false, 0, 0, 0, 0, false},
        ValueCase{"revived", true, LevelType::normal, 12, 1, false, 0, 0, 0, 0, false},
        ValueCase{"high value counts too", true, LevelType::normal, 12, 0, true, 1, 1, 2, 2, true},
        ValueCase{"high value runs out", true, LevelType::normal, 12, 0, true, 3, 0, 4, 1, false}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(RaceSession, AWatchedAdMakesAHighValuePlayerWhoseTryOfferWaitsItsRaces) {
    Race race;
    race.config().高价值用户跳出试用皮肤局数 = 3;
    race.config().统一激励视频广告开关 = 0;
    GameData& d = race.data();
    d.IsHighValuePlayer = false;
    d.UnlookADCompetitionTimes = 5;
    EXPECT_TRUE(race.session()->IsShowTryRewardUI());  // any other player
    // A watched ad sets the mark and clears both counters, so the 5 stored above is gone.
    EventManager::Instance.get()->LookAD.Invoke();
    EXPECT_TRUE(d.IsHighValuePlayer);
    EXPECT_EQ(d.UnlookADCompetitionTimes, 0);
    EXPECT_EQ(d.HighValuePlayerCompetitionTimes, 0);
    EXPECT_FALSE(race.session()->IsShowTryRewardUI());
    // Reaches the configured 3, so the offer is due again.
    d.HighValuePlayerCompetitionTimes = 3;
    EXPECT_TRUE(race.session()->IsShowTryRewardUI());
    // Asking has a side effect: a yes also resets the counter. Code that asks twice for the same
    // offer would get a no the second time.
    EXPECT_EQ(d.HighValuePlayerCompetitionTimes, 0);
    // One rewarded-ad offer per level: a lucky box on this track takes the place of the try offer.
    race.config().统一激励视频广告开关 = 1;
    race.record().isGetLuckyBox = true;
    EXPECT_FALSE(race.session()->IsShowTryRewardUI());
}

TEST(RaceSession, TheLastLevelOfEachMapIsKnown) {
    Race race;
    // Levels 9 and 10 lie on either side of the rule: the first is followed by another level of
    // its map, the second isn't.
    EXPECT_FALSE(race.session()->IsMapsLastLevel(9));
    EXPECT_TRUE(race.session()->IsMapsLastLevel(10));
    EXPECT_TRUE(race.session()->IsMapsLastLevel(80));  // the table's last row ends its map
    EXPECT_EQ(GameManager::ConvertGameStageToID(2, 3), 9);
    EXPECT_TRUE(GameManager::IsTop(1));
}

// ---------------------------------------------------------------- Q

TEST(RaceSession, QEndsARunningRaceAsNotCompletedOnce) {
    Race race;
    race.BuildTrack(3);
    CompleteGames complete(race);
    auto& input = race.tw->Get<engine::InputState>();
    // A rank that is easy to recognise, so the event can be seen to carry the session's own value.
    race.session()->PlayerRank = 7;
    // On the menu nothing happens.
    input.PressKey(engine::KeyCode::Q);
    race.Frames(1);
    EXPECT_TRUE(complete.seen.empty());
    // Released for a frame, so that the next press counts as a new one.
    input.ReleaseKey(engine::KeyCode::Q);
    race.Frames(1);

    race.StartRace();
    // Set again because starting a race begins the ranking anew.
    race.session()->PlayerRank = 7;
    input.PressKey(engine::KeyCode::Q);
    race.Frames(3);  // held: it acts on the first frame only
    input.ReleaseKey(engine::KeyCode::Q);
    // The race is paused at once, and that is also what makes the further presses of Q harmless.
    EXPECT_EQ(race.session()->gameState, GameState::pause);
    ASSERT_EQ(complete.seen.size(), 1u);
    EXPECT_FALSE(complete.seen[0].first);
    EXPECT_EQ(complete.seen[0].second, 7);
    // During the pause Q does nothing more.
    input.PressKey(engine::KeyCode::Q);
    race.Frames(1);
    EXPECT_EQ(complete.seen.size(), 1u);
    input.ReleaseKey(engine::KeyCode::Q);
    // The return routine brings the menu back.
    EXPECT_TRUE(race.RunUntil([&] { return race.hub()->MainUI->activeSelf(); }, 10.0f));
    // The way back to the menu must not report the race a second time.
    EXPECT_EQ(complete.seen.size(), 1u);
}

}  // namespace
}  // namespace zandrove
