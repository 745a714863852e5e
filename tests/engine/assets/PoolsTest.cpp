/*
 * Pools of coins and riders are filled, emptied and filled again, and the tests check which
 * instance comes back and how often it was woken. A `SpawnPool` is found by name in the world's
 * `PoolManager` and holds `PrefabPool` settings, one for each template. `Spawn` takes a waiting
 * instance first, then makes a new one, and at the limit either takes back the oldest or gives
 * null. The number at the end of an instance's name shows its identity, and `Counter` tells reuse
 * from creation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/PoolManager.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "testing/TestWorld.h"

using namespace engine;

namespace {

// `awakes` stays at 1 for an instance however often it is reused, while `enables` and `disables`
// grow with each trip out of the pool and back.
class Counter : public Behaviour {
  public:
    int awakes = 0, enables = 0, disables = 0;
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

class PoolsFixture : public testing::Test {
  protected:
    // The order matters: `world` refers into `tw`, and `pools` is fetched through `world`, so each
    // has to be built after the one it uses.
    TestWorld tw;
    World& world = tw.world();
    PoolManager& pools = world.Get<PoolManager>();
    // Registration has to come before `CoinPool`, which loads the template by this name. The tests
    // spawn with the returned handle, and the pool's settings have to be in place by then.
    Template coin = Templates::Register("land_15", [](GameObject* root) {
        root->AddComponent<Counter>();
        Child(root, "coin_mesh");
        root->transform()->SetLocalPosition(Vector3(0, 0.75f, 0));
    });

    // Culling is off and the limit is on by default; a test that needs it otherwise changes the
    // settings before `CreatePrefabPool`, which preloads at once.
    std::shared_ptr<PrefabPool> CoinPool(int preload, int limit, bool fifo) {
        auto p = std::make_shared<PrefabPool>(Resources::Load<Template>("land_15"));
        p->preloadAmount = preload;
        p->limitInstances = true;
        p->limitAmount = limit;
        p->limitFIFO = fifo;
        p->cullDespawned = false;
        p->cullDelay = 5;
        return p;
    }
    // The height is the template's own; only z differs, so a position tells which spawn placed an
    // instance.
    static Vector3 At(float z) { return Vector3(0, 0.75f, z); }
};

using SpawnPools = PoolsFixture;

TEST_F(SpawnPools, PoolsAreMadeAndFoundByNameAndKeptAcrossLoads) {
    EXPECT_EQ(pools.Get("spawn15"), nullptr);
    SpawnPool* pool = pools.Create("spawn15");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pools.Get("spawn15"), pool);
    EXPECT_EQ(pool->poolName(), "spawn15");
    EXPECT_EQ(pools.Create("spawn15"), pool);  // a warning, the same pool
    pool->CreatePrefabPool(CoinPool(2, 60, true));
    world.scenes().Register("MainScene", [](World&) {});
    // Loading a scene must not take the pool or its two waiting instances with it.
    world.scenes().LoadScene("MainScene");
    EXPECT_EQ(pools.Get("spawn15"), pool);
    EXPECT_EQ(pool->GetPrefabPool("land_15")->totalCount(), 2);
    EXPECT_EQ(pools.Names(), (std::vector<std::string>{"spawn15"}));
}

TEST_F(SpawnPools, PreloadedInstancesWaitInactiveAndAreNumberedFrom001) {
    SpawnPool* pool = pools.Create("spawn15");
    auto coins = CoinPool(3, 60, true);
    ASSERT_TRUE(pool->CreatePrefabPool(coins));
    EXPECT_TRUE(pool->HasPrefabPool(coins.get()));
    EXPECT_FALSE(pool->CreatePrefabPool(coins));  // once only
    ASSERT_EQ(coins->despawnedCount(), 3);
    std::vector<std::string> names;
    for (GameObject* go : coins->despawned()) {
        names.push_back(go->GetName());
        EXPECT_FALSE(go->activeSelf());
        // Waiting instances hang under the pool's own group.
        EXPECT_EQ(go->transform()->parent(), pool->group());
        // Preloading woke them, then put them away.
        EXPECT_EQ(go->GetComponent<Counter>()->awakes, 1);
        EXPECT_EQ(go->GetComponent<Counter>()->disables, 1);
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"land_15(Clone)001", "land_15(Clone)002", "land_15(Clone)003"}));

    // The lowest number waiting goes out first.
    GameObject* first = pool->Spawn(coin, At(10), Quaternion::identity());
    EXPECT_EQ(first->GetName(), "land_15(Clone)001");
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_EQ(first->transform()->position(), At(10));
    // Two of these three use up 002 and 003; the third finds nothing waiting, so 004 is made,
    // which the limit of 60 allows.
    for (int i = 0; i < 3; ++i) pool->Spawn(coin, At(20.0f + i), Quaternion::identity());
    EXPECT_EQ(coins->spawned().back()->GetName(), "land_15(Clone)004");
    EXPECT_EQ(coins->totalCount(), 4);
}

TEST_F(SpawnPools, TheSixtyFirstCoinWhileSixtyAreAliveTakesTheOldest) {
    SpawnPool* pool = pools.Create("spawn15");
    auto coins = CoinPool(20, 60, true);
    pool->CreatePrefabPool(coins);
    Transform* track = world.CreateGameObject("MapBox")->transform();
    std::vector<GameObject*> spawned;
    // 20 instances were preloaded and the other 40 are made on demand, which brings the pool
    // exactly to its limit.
    for (int i = 0; i < 60; ++i)
        spawned.push_back(pool->Spawn(coin, At(float(i)), Quaternion::identity(), track));
    EXPECT_EQ(coins->spawnedCount(), 60);
    EXPECT_EQ(spawned.back()->GetName(), "land_15(Clone)060");
    Counter* oldest = spawned.front()->GetComponent<Counter>();
    // Noted before the next spawn, since an instance taken back must be put away and enabled
    // again, not just moved.
    int enablesBefore = oldest->enables;

    GameObject* sixtyFirst = pool->Spawn(coin, At(500), Quaternion::identity(), track);
    EXPECT_EQ(sixtyFirst, spawned.front());
    EXPECT_EQ(sixtyFirst->GetName(), "land_15(Clone)001");
    EXPECT_EQ(sixtyFirst->transform()->position(), At(500));
    EXPECT_EQ(sixtyFirst->transform()->parent(), track);
    EXPECT_EQ(oldest->enables, enablesBefore + 1);  // taken away and spawned again
    EXPECT_EQ(coins->totalCount(), 60);
    // The instance taken back joins the end of the queue, so 002 is now the oldest and would be
    // the next to go.
    EXPECT_EQ(coins->spawned().back(), sixtyFirst);
    EXPECT_EQ(coins->spawned().front()->GetName(), "land_15(Clone)002");
}

TEST_F(SpawnPools, InstancesTheGameOnlyHidStaySpawnedAndComeBackActive) {
    SpawnPool* pool = pools.Create("spawn17");
    auto keys = CoinPool(1, 1, true);
    pool->CreatePrefabPool(keys);
    GameObject* key = pool->Spawn(coin, At(1), Quaternion::identity());
    // Hiding does not tell the pool, so the key still fills the limit of 1. The next spawn
    // therefore takes it back as the oldest, and has to switch it on again.
    key->SetActive(false);  // the track reset hides it without despawning
    EXPECT_TRUE(pool->IsSpawned(key));
    GameObject* again = pool->Spawn(coin, At(2), Quaternion::identity());
    EXPECT_EQ(again, key);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(again->transform()->position(), At(2));
}

TEST_F(SpawnPools, AtTheLimitWithoutFifoSpawnGivesNothing) {
    SpawnPool* pool = pools.Create("spawnLimited");
    pool->CreatePrefabPool(CoinPool(0, 2, false));
    EXPECT_NE(pool->Spawn(coin, At(0), Quaternion::identity()), nullptr);
    EXPECT_NE(pool->Spawn(coin, At(1), Quaternion::identity()), nullptr);
    // Two are out and none may be taken back, so the caller gets null and has to be ready for it.
    // The log names the limit.
    EXPECT_EQ(pool->Spawn(coin, At(2), Quaternion::identity()), nullptr);
    EXPECT_TRUE(tw.log().Contains("the limit of 2 'land_15' is reached"));
}

TEST_F(SpawnPools, DespawnedInstancesAreReusedFirstAndWakeAgain) {
    SpawnPool* pool = pools.Create("spawn100");
    auto p = CoinPool(0, 15, true);
    pool->CreatePrefabPool(p);
    GameObject* a = pool->Spawn(coin, At(0), Quaternion::identity());
    GameObject* b = pool->Spawn(coin, At(1), Quaternion::identity());
    Counter* counter = a->GetComponent<Counter>();
    EXPECT_EQ(counter->awakes, 1);
    EXPECT_TRUE(pool->Despawn(a));
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(pool->IsSpawned(a));
    EXPECT_EQ(counter->disables, 1);
    GameObject* c = pool->Spawn(coin, At(3), Quaternion::identity());
    EXPECT_EQ(c, a);
    // Reuse enables the instance again but does not run `Awake` a second time, so state set up
    // there carries over from the last use.
    EXPECT_EQ(counter->awakes, 1);
    EXPECT_EQ(counter->enables, 2);

    // Delayed: still out until the time has passed.
    pool->Despawn(b, 0.5f);
    tw.Advance(0.25f);
    EXPECT_TRUE(pool->IsSpawned(b));
    // 0.75 s in all, past the delay of 0.5 s.
    tw.Advance(0.5f);
    EXPECT_FALSE(pool->IsSpawned(b));

    GameObject* stranger = world.CreateGameObject("stranger");
    // An object the pool did not spawn is refused with false.
    EXPECT_FALSE(pool->Despawn(stranger));
    pool->DespawnAll();
    EXPECT_EQ(p->spawnedCount(), 0);
    // `b` came back by its delay and `a` through `DespawnAll`; the third spawn reused `a`, so
    // there are only two instances.
    EXPECT_EQ(p->despawnedCount(), 2);
}

TEST_F(SpawnPools, CullingDestroysSpareInstancesAfterTheDelay) {
    SpawnPool* pool = pools.Create("spawnCull");
    auto p = CoinPool(0, 100, false);
    // The limit is off, so only culling can reduce the number.
    p->limitInstances = false;
    p->cullDespawned = true;
    p->cullAbove = 2;
    p->cullDelay = 1.0f;
    p->cullMaxPerPass = 2;
    pool->CreatePrefabPool(p);
    std::vector<GameObject*> all;
    for (int i = 0; i < 7; ++i) all.push_back(pool->Spawn(coin, At(float(i)), Quaternion::identity()));
    // Puts all seven away, which starts the delay of 1 s before the first pass.
    pool->DespawnAll();
    EXPECT_EQ(p->totalCount(), 7);
    tw.Advance(0.9f);
    EXPECT_EQ(p->totalCount(), 7);
    tw.Advance(0.2f);
    EXPECT_EQ(p->totalCount(), 5);  // one pass of two
    // Passes follow each other at the same delay, so 3.1 s have seen three: 7 to 5, 5 to 3, then 3
    // to 2. The last destroys only one, because culling stops at `cullAbove`.
    tw.Advance(2.0f);
    EXPECT_EQ(p->totalCount(), 2);
    // The oldest despawned went first.
    EXPECT_EQ(p->despawned().front()->GetName(), "land_15(Clone)006");
}

TEST_F(SpawnPools, ALiveObjectServesAsTheTemplate) {
    // Cloning a live object needs to know how to make its components. This has to be registered
    // before the pool is created, as preloading already clones.
    CloneRegistry::RegisterBlank<Counter>();
    GameObject* rider = world.CreateGameObject("AI");
    rider->AddComponent<Counter>();
    // The template is inactive, and so are its clones at first.
    rider->SetActive(false);
    SpawnPool* pool = pools.Create("spawnAI");
    auto p = std::make_shared<PrefabPool>(rider);
    // All fifteen riders are made in advance and the limit is the same number, so spawning never
    // has to create one.
    p->preloadAmount = p->limitAmount = p->cullAbove = 15;
    p->limitInstances = p->limitFIFO = true;
    p->cullMaxPerPass = 0;
    pool->CreatePrefabPool(p);
    GameObject* first = pool->Spawn(rider, Vector3(1, 0, 3), Quaternion::identity());
    EXPECT_EQ(first->GetName(), "AI(Clone)001");
    EXPECT_TRUE(first->activeSelf());
    ASSERT_NE(first->GetComponent<Counter>(), nullptr);
    // Preloading did not enable the clone, unlike the coins, whose template is active: its first
    // enable is this spawn. The rider's own earlier enable is not carried over.
    EXPECT_EQ(first->GetComponent<Counter>()->enables, 1);
    EXPECT_EQ(p->totalCount(), 15);
    // The name of the template object finds the same pool as the object itself, and the next
    // number waiting goes out.
    EXPECT_EQ(pool->Spawn("AI", Vector3(), Quaternion::identity())->GetName(), "AI(Clone)002");
}

}  // namespace
