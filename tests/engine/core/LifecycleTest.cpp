/*
 * Checks the order in which a World calls its behaviours, and then handles, destruction, lookup
 * and transform parenting. The lifecycle cases share one parameterized test: it points gTrace at a
 * local vector, lets the case build and step a world, and compares the log with the expected one.
 * Probe writes to that log and can run a hook from some callbacks, which is how a case changes the
 * world in the middle of a frame. The later tests build their own worlds and mostly check state
 * directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"

using namespace engine;

namespace {

// Shared by the probes in this file and null when no test is recording. A test that sets it must
// reset it before its local vector goes out of scope.
std::vector<std::string>* gTrace = nullptr;

// Records every callback as "name:Callback".
class Probe : public Behaviour {
  public:
    std::function<void(Probe&)> onUpdate;
    std::function<void(Probe&)> onAwake;
    std::function<void(Probe&)> onFixedUpdate;
    bool traceFixed = false;  // off for the cases that do not look at fixed steps
    void Awake() override {
        Rec("Awake");
        // The hook runs after the entry is written, so whatever it causes shows up later in the
        // trace than the callback that caused it.
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { Rec("OnEnable"); }
    void Start() override { Rec("Start"); }
    void FixedUpdate() override {
        if (traceFixed) Rec("FixedUpdate");
        // Runs even when traceFixed is off, so a case can act from a fixed step that does not
        // appear in its trace.
        if (onFixedUpdate) onFixedUpdate(*this);
    }
    void Update() override {
        Rec("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Rec("LateUpdate"); }
    void OnDisable() override { Rec("OnDisable"); }
    void OnDestroy() override { Rec("OnDestroy"); }

  private:
    void Rec(const char* what) {
        // The null check lets probes run their callbacks when nothing is recording, as in the
        // handle and lookup tests below.
        if (gTrace) gTrace->push_back(std::string(name()) + ":" + what);
    }
};

// One row of the table: act builds the world and steps it, and expected is the whole trace left
// afterwards, so a surplus callback fails the case as surely as a missing one.
struct LifecycleCase {
    const char* title;
    std::function<void(World&)> act;
    std::vector<std::string> expected;
};

class LifecycleOrder : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleOrder, CallbacksRunInTheEnginesOrder) {
    World world;
    std::vector<std::string> trace;
    gTrace = &trace;
    GetParam().act(world);
    // The world is declared before the trace and so is destroyed after it. Resetting the pointer
    // here keeps a callback during that teardown from writing to a dead vector.
    gTrace = nullptr;
    EXPECT_EQ(trace, GetParam().expected) << GetParam().title;
}

GameObject* Make(World& w, const char* name, Transform* parent = nullptr) {
    GameObject* go = w.CreateGameObject(name, parent);
    // On an active object the probe wakes inside this call, before Make returns, so a hook set on
    // the returned object comes too late for Awake.
    go->AddComponent<Probe>();
    return go;
}

// A probe that also records its fixed steps.
GameObject* MakeFixed(World& w, const char* name) {
    GameObject* go = w.CreateGameObject(name);
    go->AddComponent<Probe>()->traceFixed = true;
    return go;
}

// Frames of 0.02 s carry exactly one fixed step (the default fixed step); frames of 0.01 s none.
constexpr float kFixedDue = 0.02f;
// After a frame of 0.01 s, one of 0.02 s brings the total to 0.03 s, which still holds just one
// step of 0.02 s. That is why n has a single FixedUpdate in the third case.
constexpr float kNoFixedDue = 0.01f;

const LifecycleCase kCases[] = {
    {"an object made before a frame with a fixed step due starts before its first fixed step",
     [](World& w) {
         MakeFixed(w, "a");
         w.Step(kFixedDue);
     },
     {"a:Awake", "a:OnEnable", "a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}},
    {"an object made before a frame with no fixed step due starts and updates",
     [](World& w) {
         MakeFixed(w, "a");
         w.Step(kNoFixedDue);
     },
     {"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}},
    {"an object made during Update starts the next frame before that frame's fixed step",
     [](World& w) {
         GameObject* a = Make(w, "a");
         // The flag lives in the closure stored in onUpdate and keeps its value from frame to
         // frame. Without it a would make another n in each Update.
         a->GetComponent<Probe>()->onUpdate = [&w, made = false](Probe&) mutable {
             if (!made) MakeFixed(w, "n");
             made = true;
         };
         w.Step(kNoFixedDue);
         w.Step(kFixedDue);
     },
     {"a:Awake", "a:OnEnable", "a:Start", "a:Update", "n:Awake", "n:OnEnable", "a:LateUpdate", "n:Start",
      "n:FixedUpdate", "a:Update", "n:Update", "a:LateUpdate", "n:LateUpdate"}},
    {"an object made during a fixed step starts before Update and gets its first fixed step next frame",
     [](World& w) {
         // Uses Make rather than MakeFixed, so a's own fixed steps stay out of the trace although
         // its hook runs in them.
         GameObject* a = Make(w, "a");
         a->GetComponent<Probe>()->onFixedUpdate = [&w, made = false](Probe&) mutable {
             if (!made) MakeFixed(w, "n");
             made = true;
         };
         w.Step(kFixedDue);
         // Marks the frame border in the trace: n starts in frame 1 but has its first FixedUpdate
         // in frame 2.
         if (gTrace) gTrace->push_back("frame 2");
         w.Step(kFixedDue);
     },
     {"a:Awake", "a:OnEnable", "a:Start", "n:Awake", "n:OnEnable", "n:Start", "a:Update", "n:Update",
      "a:LateUpdate", "n:LateUpdate", "frame 2", "n:FixedUpdate", "a:Update", "n:Update", "a:LateUpdate",
      "n:LateUpdate"}},
    {"an active object wakes inside AddComponent and starts before its first update",
     [](World& w) {
         Make(w, "a");
         w.Step(0.016f);
     },
     {"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}},
    {"an inactive object wakes only when activated",
     [](World& w) {
         GameObject* go = w.CreateGameObject("a");
         // Must come before AddComponent, which would otherwise wake the probe on the spot.
         go->SetActive(false);
         go->AddComponent<Probe>();
         w.Step(0.016f);
         go->SetActive(true);
         w.Step(0.016f);
     },
     {"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}},
    {"deactivating and reactivating runs OnDisable and OnEnable but not Awake or Start again",
     [](World& w) {
         GameObject* go = Make(w, "a");
         w.Step(0.016f);
         go->SetActive(false);
         w.Step(0.016f);
         // No Step follows, so the closing OnEnable in the expected trace must come from inside
         // SetActive itself.
         go->SetActive(true);
     },
     {"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate", "a:OnDisable", "a:OnEnable"}},
    {"destroy takes effect at the end of the frame: OnDisable then OnDestroy",
     [](World& w) {
         GameObject* go = Make(w, "a");
         w.Destroy(go);
         // Shows that Destroy calls nothing on the spot: the object still gets its Start, Update
         // and LateUpdate before OnDisable.
         if (gTrace) gTrace->push_back("called Destroy");
         w.Step(0.016f);
         // A second frame proves that the destroyed object gets no further callback.
         w.Step(0.016f);
     },
     {"a:Awake", "a:OnEnable", "called Destroy", "a:Start", "a:Update", "a:LateUpdate", "a:OnDisable",
      "a:OnDestroy"}},
    {"an object destroyed during another's Update still updates in that frame",
     [](World& w) {
         GameObject* a = Make(w, "a");
         GameObject* b = Make(w, "b");
         // Through a handle: in the second frame b is gone and its pointer dangles.
         a->GetComponent<Probe>()->onUpdate = [&w, b = Ref<GameObject>(b)](Probe&) {
             if (b) w.Destroy(b.get());
         };
         w.Step(0.016f);
         w.Step(0.016f);
     },
     {"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable", "a:Start", "b:Start", "a:Update", "b:Update",
      "a:LateUpdate", "b:LateUpdate", "b:OnDisable", "b:OnDestroy", "a:Update", "a:LateUpdate"}},
    {"an object instantiated during Update wakes at once and starts the next frame",
     [](World& w) {
         GameObject* a = Make(w, "a");
         bool made = false;
         // Captures made by value, so the copy inside the closure is the one that changes and the
         // local variable stays false.
         a->GetComponent<Probe>()->onUpdate = [&w, made](Probe&) mutable {
             if (!made) Make(w, "n");
             made = true;
         };
         w.Step(0.016f);
         w.Step(0.016f);
     },
     {"a:Awake", "a:OnEnable", "a:Start", "a:Update", "n:Awake", "n:OnEnable", "a:LateUpdate", "n:Start",
      "a:Update", "n:Update", "a:LateUpdate", "n:LateUpdate"}},
    {"a disabled component is awake but neither enabled nor started until enabled",
     [](World& w) {
         GameObject* go = w.CreateGameObject("a");
         // The object is off while its component gets disabled. On an active object AddComponent
         // would already have run OnEnable, and the case could not show Awake alone.
         go->SetActive(false);
         Probe* p = go->AddComponent<Probe>();
         p->SetEnabled(false);
         go->SetActive(true);
         // The probe is awake but disabled during this frame, so it adds nothing; OnEnable and
         // Start come only after SetEnabled(true).
         w.Step(0.016f);
         p->SetEnabled(true);
         w.Step(0.016f);
         p->SetEnabled(false);
     },
     {"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate", "a:OnDisable"}},
    {"children wake after their parent and follow its activation",
     [](World& w) {
         GameObject* parent = w.CreateGameObject("p");
         // Keeps parent and child asleep while they are built, so that the one SetActive(true)
         // below wakes both and shows their order: both callbacks of p come before those of c.
         parent->SetActive(false);
         parent->AddComponent<Probe>();
         GameObject* child = w.CreateGameObject("c", parent->transform());
         child->AddComponent<Probe>();
         parent->SetActive(true);
         parent->SetActive(false);
     },
     {"p:Awake", "p:OnEnable", "c:Awake", "c:OnEnable", "p:OnDisable", "c:OnDisable"}},
    {"scene activation destroys objects not kept and keeps the rest",
     [](World& w) {
         // Registering only stores the builder; fresh is not made until the scene is activated.
         w.scenes().Register("Next", [](World& world) { Make(world, "fresh"); });
         Make(w, "gone");
         GameObject* kept = Make(w, "kept");
         w.DontDestroyOnLoad(kept);
         w.Step(0.016f);
         // Drops the entries of the setup frame, leaving only what the scene change causes.
         if (gTrace) gTrace->clear();
         // Requested between frames, the scene is activated at the start of the next Step: the old
         // object goes first, then fresh is built and gets a full frame beside kept.
         w.scenes().LoadScene("Next");
         w.Step(0.016f);
     },
     {"gone:OnDisable", "gone:OnDestroy", "fresh:Awake", "fresh:OnEnable", "fresh:Start", "kept:Update",
      "fresh:Update", "kept:LateUpdate", "fresh:LateUpdate"}},
    {"a scene loaded during a frame activates at the end of that frame",
     [](World& w) {
         w.scenes().Register("Next", [](World& world) { Make(world, "fresh"); });
         GameObject* gone = Make(w, "gone");
         w.Step(0.016f);
         // Requested from Update, the change waits until gone has had its LateUpdate. The frame is
         // over by then, so fresh wakes and is enabled but has no Start in the trace.
         gone->GetComponent<Probe>()->onUpdate = [&w](Probe&) { w.scenes().LoadScene("Next"); };
         if (gTrace) gTrace->clear();
         w.Step(0.016f);
     },
     {"gone:Update", "gone:LateUpdate", "gone:OnDisable", "gone:OnDestroy", "fresh:Awake", "fresh:OnEnable"}},
};

INSTANTIATE_TEST_SUITE_P(Engine, LifecycleOrder, ::testing::ValuesIn(kCases));

TEST(Ref, TurnsFalseOnlyOnceTheDestroyIsCarriedOut) {
    World world;
    GameObject* go = world.CreateGameObject("a");
    Probe* p = go->AddComponent<Probe>();
    Ref<GameObject> ref(go);
    Ref<Probe> probe(p);
    // A handle to the derived type converts to one of its base and follows the same component, so
    // it must turn false along with the others.
    Ref<Behaviour> asBase = probe;
    world.Destroy(go);
    // The destroy is only queued here, so the handle still counts the object as alive until the
    // Step below.
    EXPECT_TRUE(ref);
    world.Step(0.016f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(probe);
    EXPECT_FALSE(asBase);
    // A new object in the recycled slot is not reached through the old handle.
    GameObject* again = world.CreateGameObject("b");
    EXPECT_FALSE(ref);
    EXPECT_TRUE(Ref<GameObject>(again));
}

TEST(Ref, DestroyImmediateActsAtOnceAndTakesChildren) {
    World world;
    GameObject* parent = world.CreateGameObject("p");
    GameObject* child = world.CreateGameObject("c", parent->transform());
    Ref<GameObject> c(child);
    world.DestroyImmediate(parent);
    EXPECT_FALSE(c);
    // The count is already zero without a Step, so parent and child were both removed inside
    // DestroyImmediate.
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST(World, DelayedDestroyWaitsScaledTime) {
    World world;
    Ref<GameObject> go(world.CreateGameObject("a"));
    world.Destroy(go.get(), 0.5f);
    for (int i = 0; i < 20; ++i) world.Step(0.02f);  // 0.4 s
    EXPECT_TRUE(go);
    // Six more frames make 26 x 0.02 = 0.52 s, just past the 0.5 s delay. Stopping at 25 would
    // land on the limit itself, where float rounding could decide the result.
    for (int i = 0; i < 6; ++i) world.Step(0.02f);
    EXPECT_FALSE(go);
}

TEST(World, FindSeesActiveObjectsAndPathsWhileTransformFindSeesInactiveOnes) {
    World world;
    GameObject* canvas = world.CreateGameObject("Canvas");
    GameObject* panel = world.CreateGameObject("Panel", canvas->transform());
    GameObject* button = world.CreateGameObject("Button", panel->transform());
    // Button's own flag stays on; it is inactive only through its parent, and that is enough to
    // hide it from World::Find.
    panel->SetActive(false);
    EXPECT_EQ(world.Find("Canvas"), canvas);
    EXPECT_EQ(world.Find("Button"), nullptr);
    // A path given to a transform starts below that transform, while the one given to the world
    // further down starts with the root's own name.
    EXPECT_EQ(canvas->transform()->Find("Panel/Button"), button->transform());
    EXPECT_EQ(canvas->transform()->Find("Panel/Missing"), nullptr);
    panel->SetActive(true);
    EXPECT_EQ(world.Find("Canvas/Panel/Button"), button);
    // Takes no world argument, yet finds the object in the world made by this test.
    EXPECT_EQ(GameObject::Find("Button"), button);
}

TEST(World, GetComponentInChildrenLooksAtItselfFirstAndCanIncludeInactive) {
    World world;
    GameObject* root = world.CreateGameObject("root");
    GameObject* child = world.CreateGameObject("child", root->transform());
    Probe* inChild = child->AddComponent<Probe>();
    child->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), nullptr);
    // The argument true includes inactive objects; without it the search above found nothing,
    // because child is off.
    EXPECT_EQ(root->GetComponentInChildren<Probe>(true), inChild);
    Probe* onRoot = root->AddComponent<Probe>();
    // With a probe on both objects, the one on the starting object wins over the one below it.
    EXPECT_EQ(root->GetComponentInChildren<Probe>(true), onRoot);
    // The upward search also begins at the object itself, and here it returns a probe whose object
    // is inactive.
    EXPECT_EQ(child->GetComponentInParent<Probe>(), inChild);
    EXPECT_EQ(root->GetComponentsInChildren<Probe>(true).size(), 2u);
}

TEST(World, SingleUpdatePassDoesNotRunComponentsTwiceOrSkipAfterCompaction) {
    World world;
    std::vector<std::string> trace;
    gTrace = &trace;
    GameObject* a = Make(world, "a");
    Make(world, "b");
    // Removes the first behaviour before c is added, leaving a gap in front of b that the frame's
    // passes must get over without skipping or repeating a neighbour.
    world.DestroyImmediate(a);
    GameObject* c = Make(world, "c");
    (void)c;
    // Discards the waking and destroying entries so that the expected list covers just the two
    // frames.
    trace.clear();
    world.Step(0.016f);
    world.Step(0.016f);
    gTrace = nullptr;
    std::vector<std::string> expected{"b:Start",      "c:Start",  "b:Update", "c:Update",     "b:LateUpdate",
                                      "c:LateUpdate", "b:Update", "c:Update", "b:LateUpdate", "c:LateUpdate"};
    EXPECT_EQ(trace, expected);
}

// The passes keep lists of the behaviours they call: those lists must follow a behaviour destroyed
// by another's Update, one made during Update (first called next frame), the compaction at the end
// of the frame, and a behaviour whose LateUpdate is the empty default.
TEST(World, ThePassesFollowDestroysAdditionsAndCompactionsInCreationOrder) {
    struct Step : Behaviour {
        std::vector<std::string>* trace = nullptr;
        std::string tag;
        std::function<void()> onUpdate;
        void Update() override {
            trace->push_back(tag);
            // Empties the member before calling what it held, so the action runs once and not
            // again in later frames.
            if (onUpdate) std::exchange(onUpdate, nullptr)();
        }
    };
    World world;
    std::vector<std::string> trace;
    auto make = [&](const std::string& tag) {
        auto* b = world.CreateGameObject(tag)->AddComponent<Step>();
        b->trace = &trace;
        b->tag = tag;
        return b;
    };
    Step* a = make("a");
    Step* b = make("b");
    make("c");
    world.Step(0.016f);
    // Runs in the second frame before b's turn, so that frame logs a and c but no b.
    a->onUpdate = [&] { world.DestroyImmediate(b->gameObject()); };
    Step* c2 = nullptr;
    // Would set c2 if b were still updated after its destruction; the null check at the end proves
    // that it was not.
    b->onUpdate = [&] { c2 = make("never"); };
    world.Step(0.016f);
    // d is made in the third frame but logs first in the fourth, after the older a and c.
    a->onUpdate = [&] { make("d"); };
    world.Step(0.016f);
    world.Step(0.016f);
    // By frame: a b c, then a c, then a c, then a c d.
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "b", "c", "a", "c", "a", "c", "a", "c", "d"}));
    EXPECT_EQ(c2, nullptr);
}

TEST(World, ApplicationPauseAndFocusReachLiveBehaviours) {
    struct PauseProbe : Behaviour {
        std::vector<std::string> seen;
        void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
        void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
    };
    World world;
    auto* p = world.CreateGameObject("a")->AddComponent<PauseProbe>();
    auto* off = world.CreateGameObject("b")->AddComponent<PauseProbe>();
    // The component still exists but is disabled, which must be enough to keep these callbacks
    // from it.
    off->SetEnabled(false);
    world.SetApplicationFocus(false);
    world.SetApplicationPause(true);
    world.SetApplicationPause(false);
    // No Step is run in this test, so the notices arrive during the Set calls and do not wait for
    // a frame.
    EXPECT_EQ(p->seen, (std::vector<std::string>{"blur", "pause", "resume"}));
    EXPECT_TRUE(off->seen.empty());
}

TEST(Transform, SetParentKeepsOrDropsTheWorldPlacement) {
    World world;
    GameObject* parent = world.CreateGameObject("p");
    parent->transform()->SetPosition(Vector3(10, 0, 0));
    parent->transform()->SetLocalScale(Vector3(2, 2, 2));
    GameObject* a = world.CreateGameObject("a");
    a->transform()->SetPosition(Vector3(12, 4, 0));
    a->transform()->SetParent(parent->transform());
    EXPECT_TRUE(a->transform()->position() == Vector3(12, 4, 0));
    // The world position is kept and the local one worked out from it: (12, 4, 0) less the
    // parent's (10, 0, 0) is (2, 4, 0), and divided by the scale of 2 that is (1, 2, 0).
    EXPECT_TRUE(a->transform()->localPosition() == Vector3(1, 2, 0));

    GameObject* b = world.CreateGameObject("b");
    b->transform()->SetLocalPosition(Vector3(1, 0, 0));
    // With false the local position is kept instead, so b moves in the world: 10 + 1 x 2 = 12 on
    // x.
    b->transform()->SetParent(parent->transform(), false);
    EXPECT_TRUE(b->transform()->position() == Vector3(12, 0, 0));
    EXPECT_EQ(parent->transform()->childCount(), 2);
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 1);
    b->transform()->SetAsFirstSibling();
    // b had index 1 behind a; making it the first sibling puts it at index 0.
    EXPECT_EQ(parent->transform()->GetChild(0), b->transform());
}

TEST(Transform, RotatedParentCarriesChildPositionAndDirections) {
    World world;
    GameObject* parent = world.CreateGameObject("p");
    // A quarter turn about y carries +z onto +x, so the child's local (0, 0, 1) ends up at (1, 0,
    // 0) and its forward points along +x.
    parent->transform()->SetEulerAngles(Vector3(0, 90, 0));
    GameObject* child = world.CreateGameObject("c", parent->transform());
    child->transform()->SetLocalPosition(Vector3(0, 0, 1));
    Vector3 p = child->transform()->position();
    // Compared with a tolerance because the rotation goes through float arithmetic; the angle
    // below is in degrees and gets a wider one.
    EXPECT_NEAR(p.x, 1.0f, 1e-5f);
    EXPECT_NEAR(p.z, 0.0f, 1e-5f);
    EXPECT_NEAR(child->transform()->forward().x, 1.0f, 1e-5f);
    EXPECT_NEAR(child->transform()->eulerAngles().y, 90.0f, 1e-3f);
}

TEST(Transform, ParentingUnderAnInactiveObjectDeactivates) {
    World world;
    std::vector<std::string> trace;
    gTrace = &trace;
    GameObject* hidden = world.CreateGameObject("hidden");
    hidden->SetActive(false);
    GameObject* a = Make(world, "a");
    a->transform()->SetParent(hidden->transform());
    EXPECT_FALSE(a->activeInHierarchy());
    // Parenting under an inactive object changes the state in the hierarchy only; a's own flag
    // stays on, which is why detaching it enables it again.
    EXPECT_TRUE(a->activeSelf());
    a->transform()->SetParent(nullptr);
    gTrace = nullptr;
    // The second OnEnable comes from detaching, with no second Awake.
    EXPECT_EQ(trace, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:OnDisable", "a:OnEnable"}));
}

}  // namespace
