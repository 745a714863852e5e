/*
 * A rider object with an `Animator` and an event receiver is stepped through frames of 1/60 s, and
 * its state, parameters, events and log are checked. `RiderController` builds one controller whose
 * states, transitions and events serve the whole group of fixture tests. A test asks for a change
 * with `Play`, `SetTrigger` or a setter, then has to run `Frames`, because a played state or a
 * transition is taken only in the world's next step. `Info` reads the result from layer 0, and
 * `EventReceiver` counts the calls that animation events make.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"

using namespace engine;

namespace {

// Receives the animation events of the rider's animated object.
class EventReceiver : public Behaviour {
    // Events name their method by a string, so a method has to be listed here to be found.
    // `NobodyListens` is left out of the list on purpose: the missing-receiver test needs it
    // unanswered.
    ZANDROVE_METHODS(EventReceiver, ZMETHOD(EventReceiver, OnDropOver), ZMETHOD(EventReceiver, Step),
                     ZMETHOD(EventReceiver, Say))
  public:
    int dropOvers = 0;
    int steps = 0;
    std::vector<std::string> said;
    void OnDropOver() { ++dropOvers; }
    void Step() { ++steps; }
    void Say(std::string what) { said.push_back(std::move(what)); }
};

AnimatorControllerPtr RiderController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Rider";
    // The first state is the one the animator starts in and returns to after a reset, so
    // `LayStand_ani` has to stay on top. An event's time is a fraction of the state's length, not
    // seconds. The two events of the drop are listed out of time order.
    c->states = {
        {.name = "LayStand_ani", .length = 1.0f, .loop = true},
        {.name = "Dash_001", .length = 0.5f},
        {.name = "Right_WeaponAttack_001", .length = 0.6f},
        {.name = "PlayerAndBike_DropDown",
         .length = 1.0f,
         .events = {{0.9f, "OnDropOver"}, {0.2f, "Say", "hop"}}},
        {.name = "Drive_001", .length = 0.5f, .loop = true, .events = {{0.25f, "Step"}}},
        {.name = "Stand", .length = 1.0f, .loop = true},
        {.name = "Silent", .length = 1.0f, .events = {{0.5f, "NobodyListens"}}},
    };
    c->parameters = {{.name = "Attack", .type = AnimatorParameterType::Trigger},
                     {.name = "is_stand", .type = AnimatorParameterType::Bool},
                     {.name = "speed", .type = AnimatorParameterType::Float, .defaultFloat = 1.0f}};
    // An empty `from` ties the attack to no single state. The attack goes back to idle by time
    // alone: exit time 1.0 is one full length, 0.6 s. The last transition has two conditions, and
    // both have to hold.
    c->transitions = {
        {.from = "",
         .to = "Right_WeaponAttack_001",
         .conditions = {{.parameter = "Attack"}},
         .canTransitionToSelf = false},
        {.from = "Right_WeaponAttack_001", .to = "LayStand_ani", .hasExitTime = true, .exitTime = 1.0f},
        {.from = "LayStand_ani",
         .to = "Stand",
         .conditions = {{.parameter = "is_stand"},
                        {.parameter = "speed", .mode = AnimatorConditionMode::Less, .threshold = 0.05f}}},
    };
    return c;
}

class Animators : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    Animators() {
        go = world.CreateGameObject("rider");
        receiver = go->AddComponent<EventReceiver>();
        animator = go->AddComponent<Animator>();
        animator->SetController(RiderController());
    }
    // Each step advances the whole world, so further animators in a test move along with the
    // rider's.
    void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
    AnimatorStateInfo Info() const { return animator->GetCurrentAnimatorStateInfo(0); }

    // Members are built in this order and destroyed in reverse, so the capture is in place before
    // the world exists and outlives it. The raw pointers below belong to the world and are never
    // deleted here.
    LogCapture log;
    World world;
    GameObject* go;
    EventReceiver* receiver;
    Animator* animator;
};

TEST_F(Animators, StartsInTheDefaultStateAndPlayTakesEffectAtTheNextUpdate) {
    EXPECT_TRUE(Info().IsName("LayStand_ani"));
    animator->Play("Dash_001");
    EXPECT_TRUE(Info().IsName("LayStand_ani"));  // not yet
    Frames(1);
    EXPECT_TRUE(Info().IsName("Dash_001"));
    EXPECT_TRUE(Info().IsName("Base Layer.Dash_001"));
    EXPECT_FALSE(Info().IsName("Other Layer.Dash_001"));
    EXPECT_FALSE(Info().IsName("LayStand_ani"));
    EXPECT_FLOAT_EQ(Info().length, 0.5f);
    EXPECT_FALSE(Info().loop);
}

TEST_F(Animators, NormalisedTimeKeepsCountingPastOneOnAHeldState) {
    animator->Play("Dash_001", 0, 0.0f);
    // A state that does not loop is held at its end while its time runs on: 45 / 60 = 0.75 s, and
    // 0.75 / 0.5 = 1.5 lengths.
    Frames(45);  // 0.75 s of a 0.5 s state
    EXPECT_TRUE(Info().IsName("Dash_001"));
    EXPECT_NEAR(Info().normalizedTime, 1.5f, 1e-4f);
}

TEST_F(Animators, PlayingTheCurrentStateKeepsItRunningUnlessATimeIsGiven) {
    animator->Play("Drive_001");
    Frames(15);
    float before = Info().normalizedTime;
    animator->Play("Drive_001");
    Frames(1);
    EXPECT_GT(Info().normalizedTime, before);
    // An explicit time of 0 restarts even the current state. The update that restarts it also
    // advances it, so after one frame the time is one frame's share, (1/60) / 0.5 = 0.033, and not
    // 0.
    animator->Play("Drive_001", 0, 0.0f);
    Frames(1);
    EXPECT_NEAR(Info().normalizedTime, kFrame / 0.5f, 1e-5f);
}

TEST_F(Animators, ATriggerFiresItsTransitionOnceAndAResetTriggerCancelsIt) {
    // Both calls come before an update, so the transition never sees the trigger set.
    animator->SetTrigger("Attack");
    animator->ResetTrigger("Attack");
    Frames(1);
    EXPECT_TRUE(Info().IsName("LayStand_ani"));

    animator->SetTrigger("Attack");
    Frames(1);
    EXPECT_TRUE(Info().IsName("Right_WeaponAttack_001"));
    Frames(6);  // the trigger was used up: the attack is not restarted every frame
    // The frame that takes the transition counts too: 1 + 6 = 7 frames, or 0.117 s of 0.6 s, about
    // 0.19.
    EXPECT_NEAR(Info().normalizedTime, 7 * kFrame / 0.6f, 1e-4f);
    // 47 frames in all, while the attack needs 36 to reach its exit time. A trigger still set
    // would start the attack again from the idle pose, so this also shows that it was used up.
    Frames(40);  // past its exit time it goes back to the idle pose
    EXPECT_TRUE(Info().IsName("LayStand_ani"));
}

TEST_F(Animators, ConditionsOnBoolsAndFloatsAllHaveToHold) {
    animator->SetBool("is_stand", true);
    Frames(2);
    EXPECT_TRUE(Info().IsName("LayStand_ani"));  // speed is still 1
    // Below the threshold of 0.05, the second condition now holds as well. Until here `speed` had
    // its default of 1 from the controller, which kept the rider idle although the bool was set.
    animator->SetFloat("speed", 0.0f);
    Frames(1);
    EXPECT_TRUE(Info().IsName("Stand"));
    EXPECT_TRUE(animator->GetBool("is_stand"));
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 0.0f);
}

TEST_F(Animators, AnEventCallsItsMethodOncePerPassWithItsArgument) {
    animator->Play("PlayerAndBike_DropDown", 0, 0.0f);
    // The time runs to 3.0, but a state without a loop makes a single pass, so both events fire
    // once.
    Frames(180);  // three lengths of a held state
    EXPECT_EQ(receiver->dropOvers, 1);
    EXPECT_EQ(receiver->said, std::vector<std::string>{"hop"});
}

TEST_F(Animators, ALoopingStateFiresItsEventOncePerLoop) {
    animator->Play("Drive_001", 0, 0.0f);
    Frames(60);  // two loops of 0.5 s: events at 0.25 and 1.25
    EXPECT_EQ(receiver->steps, 2);
    // 70 frames are 1.17 s. The third event comes at 2.25 loops, 1.125 s, which is reached; were
    // event times seconds, it would come at 1.25 s and be missed here.
    Frames(10);  // 2.33 loops: the third at 2.25
    EXPECT_EQ(receiver->steps, 3);
}

TEST_F(Animators, AnEventNobodyReceivesIsAnError) {
    animator->Play("Silent", 0, 0.0f);
    // The event sits at half of a 1 s state, frame 30, so 40 frames are sure to pass it.
    Frames(40);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "AnimationEvent 'NobodyListens' on animation 'Silent' has no receiver"));
}

TEST_F(Animators, DisablingResetsToTheDefaultStateUnlessAskedToKeepIt) {
    animator->Play("Drive_001");
    animator->SetBool("is_stand", true);
    Frames(3);
    // Switching the object off resets the parameters along with the state, which is why the bool
    // is checked too.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_TRUE(Info().IsName("LayStand_ani"));
    EXPECT_FALSE(animator->GetBool("is_stand"));

    animator->keepAnimatorStateOnDisable = true;
    animator->Play("Drive_001");
    Frames(3);
    // This half disables the component rather than the object; with the flag set, the state
    // survives that.
    animator->SetEnabled(false);
    animator->SetEnabled(true);
    EXPECT_TRUE(Info().IsName("Drive_001"));
}

TEST_F(Animators, TimeScaleStopsANormalAnimatorButNotAnUnscaledOne) {
    GameObject* other = world.CreateGameObject("hud");
    Animator* unscaled = other->AddComponent<Animator>();
    unscaled->SetController(RiderController());
    unscaled->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    // The scale is a static setting shared by both animators, so only their update modes can tell
    // them apart. 30 frames give the unscaled one 0.5 s of its 1 s idle state.
    Time::setTimeScale(0.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(Info().normalizedTime, 0.0f);
    EXPECT_NEAR(unscaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    // Back to 1 before the speed check, since at scale 0 the rider would not move. Its time is
    // still 0, so 15 frames at double speed make 0.5.
    Time::setTimeScale(1.0f);
    animator->SetSpeed(2.0f);
    Frames(15);
    EXPECT_NEAR(Info().normalizedTime, 0.5f, 1e-4f);
}

TEST_F(Animators, UnknownStatesAndParametersWarnAndChangeNothing) {
    animator->Play("NoSuchState");
    animator->SetBool("NoSuchBool", true);
    // A trigger call on a parameter of another type must not set it: `is_stand` stays false below.
    animator->SetTrigger("is_stand");  // a bool, not a trigger
    Frames(1);
    EXPECT_TRUE(Info().IsName("LayStand_ani"));
    EXPECT_FALSE(animator->GetBool("is_stand"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "State could not be found: 'NoSuchState'"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Parameter 'NoSuchBool' does not exist"));
    // Wrong names give warnings only; the capture must hold no error.
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(Animators, ControllersAreBoundByNameFromTheWorldsRegistry) {
    // The registry belongs to the world, and the controller has to be in it before an animator can
    // bind it by name. An unknown name returns false.
    world.Get<AnimatorControllers>().Register(RiderController());
    GameObject* coin = world.CreateGameObject("coin");
    Animator* a = coin->AddComponent<Animator>();
    EXPECT_TRUE(a->SetController("Rider"));
    EXPECT_EQ(a->layerCount(), 1);
    EXPECT_EQ(a->GetLayerName(0), "Base Layer");
    EXPECT_TRUE(a->HasState(0, Animator::StringToHash("Dash_001")));
    EXPECT_FALSE(a->SetController("Nobody"));
}

TEST(AnimatorHash, IsCrc32) {
    // This is the standard CRC-32 check value. It is above the largest `int`, so the cast makes it
    // negative.
    EXPECT_EQ(Animator::StringToHash("123456789"), static_cast<int>(0xCBF43926u));
    EXPECT_EQ(Animator::StringToHash(""), 0);
}

}  // namespace
