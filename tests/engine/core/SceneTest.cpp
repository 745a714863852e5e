/*
 * Drives a World by hand through scene loads, singleton components and phase hooks, then checks
 * what it holds after each step. Scenes are registered as builder functions that fill the world,
 * so a test can count the builds and look up what they made. The Manager component claims a
 * per-world static from Awake, which ties the singleton tests to when objects become active. The
 * hook test adds a service and removes a hook while the hooks themselves are running.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

TEST(Scenes, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    World world;
    int built = 0;
    world.scenes().Register("MainScene", [&built](World& w) {
        ++built;
        w.CreateGameObject("Main");
    });
    world.CreateGameObject("LoadingCanvas");
    auto op = world.scenes().LoadSceneAsync("MainScene");
    ASSERT_TRUE(op);
    op->allowSceneActivation = false;
    // Thirty steps of 0.02 s give the load 0.6 s, and it must still wait at 0.9 with the old scene
    // in place.
    for (int i = 0; i < 30; ++i) world.Step(0.02f);
    EXPECT_EQ(op->progress(), 0.9f);  // exactly: loaders compare against 0.9
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(built, 0);
    EXPECT_NE(world.Find("LoadingCanvas"), nullptr);
    op->allowSceneActivation = true;
    world.Step(0.02f);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(built, 1);
    EXPECT_EQ(world.Find("LoadingCanvas"), nullptr);
    EXPECT_NE(world.Find("Main"), nullptr);
    EXPECT_EQ(world.scenes().activeSceneName(), "MainScene");
    // The step that activates the scene adds none of its own 0.02 s to the new level's time.
    EXPECT_FLOAT_EQ(world.time().timeSinceLevelLoad, 0.0f);
}

TEST(Scenes, UnknownSceneIsAnErrorNotACrash) {
    World world;
    EXPECT_EQ(world.scenes().LoadSceneAsync("Nowhere"), nullptr);
    world.scenes().LoadScene("Nowhere");
    world.Step(0.02f);
    EXPECT_EQ(world.scenes().activeSceneName(), "");
}

// Runs either singleton policy, picked by keepFirst at the moment Awake runs; changing the flag
// later has no effect.
class Manager : public Behaviour {
  public:
    static WorldStatic<Ref<Manager>> Instance;
    bool keepFirst = true;
    void Awake() override {
        if (keepFirst) {
            // Only a copy for which the call returns true is marked to outlive scene loads.
            if (KeepFirstInstance(Instance, this)) world().DontDestroyOnLoad(gameObject());
        } else {
            TakeNewestInstance(Instance, this);
        }
    }
};
WorldStatic<Ref<Manager>> Manager::Instance;

TEST(Singletons, KeepFirstDestroysTheSecondCopyAndSurvivesSceneLoads) {
    World world;
    world.scenes().Register("MainScene",
                            [](World& w) { w.CreateGameObject("GameManager")->AddComponent<Manager>(); });
    world.scenes().LoadScene("MainScene");
    // No step has run yet, so this also checks that a load asked for outside a step has built its
    // objects on return.
    Manager* first = Manager::Instance.get().get();
    ASSERT_NE(first, nullptr);
    world.scenes().LoadScene("MainScene");
    world.Step(0.02f);
    EXPECT_EQ(Manager::Instance.get().get(), first);
    EXPECT_EQ(world.FindObjectsOfType<Manager>().size(), 1u);
}

TEST(Singletons, TakeNewestPointsAtTheLatestCopy) {
    World world;
    auto make = [&world] {
        GameObject* go = world.CreateGameObject("Avatar");
        // An inactive object holds Awake back, so keepFirst can be cleared before SetActive(true)
        // lets Awake read it.
        go->SetActive(false);
        auto* m = go->AddComponent<Manager>();
        m->keepFirst = false;
        go->SetActive(true);
        return m;
    };
    make();
    Manager* second = make();
    EXPECT_EQ(Manager::Instance.get().get(), second);
}

TEST(Singletons, ANewWorldStartsWithoutAnInstance) {
    {
        World world;
        world.CreateGameObject("GameManager")->AddComponent<Manager>();
        EXPECT_TRUE(Manager::Instance.get());
    }
    World fresh;
    // The static outlives the first world, but its value belongs to a world, so the new one reads
    // empty.
    EXPECT_FALSE(Manager::Instance.get());
}

}  // namespace

namespace {

struct LateService : engine::WorldService {
    explicit LateService(engine::World& w) : world(w) {
        // The hook captures this and is keyed by it, so the destructor must remove it before the
        // object goes.
        w.AddPhaseHook(engine::Phase::Animate, this, [this] { ++runs; });
    }
    ~LateService() override { world.RemovePhaseHooks(this); }
    engine::World& world;
    int runs = 0;
};

TEST(PhaseHooks, AServiceCreatedInsideAHookJoinsFromTheNextFrameAndRemovalInsideAHookIsSafe) {
    engine::World world;
    int key = 0;
    int removerRuns = 0;
    // Many hooks, so adding one more inside a hook would move a plain list.
    for (int i = 0; i < 64; ++i) world.AddPhaseHook(engine::Phase::Animate, &world, [] {});
    world.AddPhaseHook(engine::Phase::Animate, &key, [&world, &key, &removerRuns] {
        ++removerRuns;
        world.Get<LateService>();
        world.RemovePhaseHooks(&key);  // removes itself while running
    });
    world.Step(0.02f);
    // The service was made during this frame's Animate phase, so its own hook waits; the next two
    // steps give runs == 2.
    EXPECT_EQ(world.Get<LateService>().runs, 0);
    world.Step(0.02f);
    world.Step(0.02f);
    EXPECT_EQ(world.Get<LateService>().runs, 2);
    EXPECT_EQ(removerRuns, 1);
}

}  // namespace
