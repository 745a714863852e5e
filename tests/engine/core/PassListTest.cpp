// The frame's passes call only live behaviours (enabled, active in the hierarchy, started), in
// creation order, however they come and go: the lists the passes keep must never call a behaviour
// that is off, skip one that is on, or change the order.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Records Start and the pass callbacks as "name:Callback"; each may run one action first.
class PassProbe : public Behaviour {
  public:
    // Filled in by Stage::Make; Run writes through it unchecked, so a probe must not be stepped
    // without it.
    std::vector<std::string>* trace = nullptr;
    // Set between frames or from another probe's action to change the world at an exact point in a
    // pass.
    std::function<void()> onStart, onFixedUpdate, onUpdate, onLateUpdate;
    void Start() override { Run("Start", onStart); }
    void FixedUpdate() override { Run("FixedUpdate", onFixedUpdate); }
    void Update() override { Run("Update", onUpdate); }
    void LateUpdate() override { Run("LateUpdate", onLateUpdate); }

  private:
    void Run(const char* what, std::function<void()>& action) {
        trace->push_back(std::string(gameObject()->name()) + ":" + what);
        // The member is cleared before the call, so the action cannot fire again in the next
        // frame. It runs after the entry above, so its effects appear later in the trace.
        if (action) std::exchange(action, nullptr)();  // once
    }
};

// Bundles a world with its trace and a lookup of probes by name, so that cases can reach a probe
// from inside an action by capturing just the stage.
struct Stage {
    World world;
    std::vector<std::string> trace;
    // Raw pointers that are not removed when an object is destroyed, so a name must not be looked
    // up and used after its object is gone.
    std::map<std::string, PassProbe*> probes;

    PassProbe* Make(const std::string& name, GameObject* parent = nullptr) {
        GameObject* go = world.CreateGameObject(name, parent ? parent->transform() : nullptr);
        auto* p = go->AddComponent<PassProbe>();
        p->trace = &trace;
        // Making a second probe under the same name replaces the entry, and the first can no
        // longer be reached by name.
        probes[name] = p;
        return p;
    }
    // Uses at, so an unknown name throws instead of adding a null entry.
    PassProbe& operator[](const std::string& name) { return *probes.at(name); }
    GameObject* Object(const std::string& name) { return probes.at(name)->gameObject(); }
    // One frame with no fixed step (no time passes) or with exactly one (0.02 s, the default step).
    void Frame(bool fixedStep = false) {
        // Written before the step, so the entries up to the next mark belong to this frame.
        trace.push_back("--");
        // A step of zero time still runs Start, Update and LateUpdate, which keeps fixed steps out
        // of the cases that do not ask for them.
        world.Step(fixedStep ? 0.02f : 0.0f);
    }
};

struct PassCase {
    const char* title;
    std::function<void(Stage&)> act;
    std::vector<std::string> expected;
};

// GoogleTest picks this overload up by its name when it prints a parameter, and so shows the title
// instead of the raw bytes of the struct.
void PrintTo(const PassCase& c, std::ostream* os) { *os << c.title; }

class LivePasses : public ::testing::TestWithParam<PassCase> {};

TEST_P(LivePasses, CallEveryLiveBehaviourOnceInCreationOrder) {
    Stage stage;
    GetParam().act(stage);
    EXPECT_EQ(stage.trace, GetParam().expected) << GetParam().title;
}

// a, b and c made and started, the trace cleared: the cases begin on a steady scene.
void Started(Stage& s, std::initializer_list<const char*> names = {"a", "b", "c"}) {
    for (const char* n : names) s.Make(n);
    // Lets the new probes have their Start here, so it does not turn up in the expected traces.
    s.Frame();
    s.trace.clear();
}

const PassCase kPassCases[] = {
    {"disabled and enabled again between frames, a behaviour keeps its place",
     [](Stage& s) {
         Started(s);
         s["b"].SetEnabled(false);
         s["b"].SetEnabled(true);
         s.Frame();
     },
     {"--", "a:Update", "b:Update", "c:Update", "a:LateUpdate", "b:LateUpdate", "c:LateUpdate"}},
    {"one disabled for a frame comes back in its place, not at the end",
     [](Stage& s) {
         Started(s);
         s["b"].SetEnabled(false);
         // A whole frame passes without b, so on its return it has to be put back between a and c
         // and not appended.
         s.Frame();
         s["b"].SetEnabled(true);
         s.Frame();
     },
     {"--", "a:Update", "c:Update", "a:LateUpdate", "c:LateUpdate", "--", "a:Update", "b:Update", "c:Update",
      "a:LateUpdate", "b:LateUpdate", "c:LateUpdate"}},
    {"within a pass, one enabled by an earlier behaviour is called and one disabled is not",
     [](Stage& s) {
         Started(s);
         s["b"].SetEnabled(false);
         s.Frame();
         // a runs first in the pass. b's turn is still to come, so it is called in this same pass,
         // and c is off before its turn and drops out of Update and LateUpdate alike.
         s["a"].onUpdate = [&s] {
             s["b"].SetEnabled(true);
             s["c"].SetEnabled(false);
         };
         s.Frame();
     },
     {"--", "a:Update", "c:Update", "a:LateUpdate", "c:LateUpdate", "--", "a:Update", "b:Update",
      "a:LateUpdate", "b:LateUpdate"}},
    {"one enabled by a later behaviour's Update waits for the next pass",
     [](Stage& s) {
         Started(s);
         s["a"].SetEnabled(false);
         s.Frame();
         // c is last in the pass and a's place is already behind it, so a misses this Update and
         // comes back in the LateUpdate of the same frame.
         s["c"].onUpdate = [&s] { s["a"].SetEnabled(true); };
         s.Frame();
     },
     {"--", "b:Update", "c:Update", "b:LateUpdate", "c:LateUpdate", "--", "b:Update", "c:Update", "a:LateUpdate",
      "b:LateUpdate", "c:LateUpdate"}},
    {"disabled and enabled again within one pass, a later behaviour is still called once",
     [](Stage& s) {
         Started(s);
         // Both changes happen before c's turn; the coming back must neither lose c's call nor add
         // a second one.
         s["a"].onUpdate = [&s] {
             s["c"].SetEnabled(false);
             s["c"].SetEnabled(true);
         };
         s.Frame();
     },
     {"--", "a:Update", "b:Update", "c:Update", "a:LateUpdate", "b:LateUpdate", "c:LateUpdate"}},
    {"deactivating a parent stops the behaviours below it until it is active again, in their order",
     [](Stage& s) {
         PassProbe* p = s.Make("p");
         s.Make("child", p->gameObject());
         // Created after child, so it shows that p and child return ahead of it once they are
         // active again.
         s.Make("x");
         s.Frame();
         s.trace.clear();
         s.Object("p")->SetActive(false);
         s.Frame();
         s.Object("p")->SetActive(true);
         s.Frame();
     },
     {"--", "x:Update", "x:LateUpdate", "--", "p:Update", "child:Update", "x:Update", "p:LateUpdate",
      "child:LateUpdate", "x:LateUpdate"}},
    {"a parent deactivated by an earlier Update takes its children out of that pass",
     [](Stage& s) {
         s.Make("a");
         PassProbe* p = s.Make("p");
         s.Make("child", p->gameObject());
         s.Frame();
         s.trace.clear();
         // Turning p off also takes out child, whose own flag is untouched, and neither gets a
         // LateUpdate in this frame.
         s["a"].onUpdate = [&s] { s.Object("p")->SetActive(false); };
         s.Frame();
     },
     {"--", "a:Update", "a:LateUpdate"}},
    {"one destroyed during the pass is never called again, across the compaction at the frame's end",
     [](Stage& s) {
         Started(s);
         // b is gone at once and misses its own turn. c then queues the destruction of a, which
         // still has its LateUpdate in this frame and is missing only from the next.
         s["a"].onUpdate = [&s] { s.world.DestroyImmediate(s.Object("b")); };
         s["c"].onUpdate = [&s] { s.world.Destroy(s.Object("a")); };
         s.Frame();
         s.Frame();
     },
     {"--", "a:Update", "c:Update", "a:LateUpdate", "c:LateUpdate", "--", "c:Update", "c:LateUpdate"}},
    {"one made during a pass starts before the next frame's Update and joins after the older ones",
     [](Stage& s) {
         Started(s, {"a", "b"});
         // n is made while a pass is running, so its first entry is the Start that opens the
         // second frame, ahead of a's Update.
         s["a"].onUpdate = [&s] { s.Make("n"); };
         s.Frame();
         s.Frame();
     },
     {"--", "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate", "--", "n:Start", "a:Update", "b:Update",
      "n:Update", "a:LateUpdate", "b:LateUpdate", "n:LateUpdate"}},
    {"one disabled from the start never starts nor is called until enabled, then joins in its order",
     [](Stage& s) {
         // Disabled after it was added but before a frame ran, so its Start is held back. Once
         // enabled it starts and then updates ahead of b, because it was created first.
         s.Make("a")->SetEnabled(false);
         s.Make("b");
         s.Frame();
         s["a"].SetEnabled(true);
         s.Frame();
     },
     {"--", "b:Start", "b:Update", "b:LateUpdate", "--", "a:Start", "a:Update", "b:Update", "a:LateUpdate",
      "b:LateUpdate"}},
    {"one that disables itself in Start is not called, and once enabled it is called without a second Start",
     [](Stage& s) {
         // a's Start counts as done although it turned itself off there, so the second frame has
         // a:Update but no a:Start.
         s.Make("a")->onStart = [&s] { s["a"].SetEnabled(false); };
         s.Make("b");
         s.Frame();
         s["a"].SetEnabled(true);
         s.Frame();
     },
     {"--", "a:Start", "b:Start", "b:Update", "b:LateUpdate", "--", "a:Update", "b:Update", "a:LateUpdate",
      "b:LateUpdate"}},
    {"the fixed step follows the same rule: one enabled by an earlier FixedUpdate gets its step",
     [](Stage& s) {
         Started(s, {"a", "b"});
         s["b"].SetEnabled(false);
         // The setup frame had no fixed step, so this action waits for the single step of
         // Frame(true), where b comes after a and is still in time for it.
         s["a"].onFixedUpdate = [&s] { s["b"].SetEnabled(true); };
         s.Frame(true);
     },
     {"--", "a:FixedUpdate", "b:FixedUpdate", "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"}},
};

INSTANTIATE_TEST_SUITE_P(Engine, LivePasses, ::testing::ValuesIn(kPassCases));

// A behaviour with no callbacks of its own leaves the passes after its first frame, and the
// behaviours around it keep theirs.
TEST(LivePasses, ABehaviourWithOnlyEmptyCallbacksDropsOutWithoutDisturbingTheOthers) {
    struct Quiet : Behaviour {};
    Stage s;
    s.Make("a");
    // Sits between a and b in creation order, so when it leaves the passes a slip in the lists
    // would show as a lost or repeated call to b.
    s.world.CreateGameObject("q")->AddComponent<Quiet>();
    s.Make("b");
    s.Frame();
    s.Frame();
    // The Start entries are there because this test does not go through Started, which would have
    // cleared them.
    EXPECT_EQ(s.trace, (std::vector<std::string>{"--", "a:Start", "b:Start", "a:Update", "b:Update",
                                                 "a:LateUpdate", "b:LateUpdate", "--", "a:Update", "b:Update",
                                                 "a:LateUpdate", "b:LateUpdate"}));
}

}  // namespace
