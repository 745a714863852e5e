/*
 * Tests calls made by method name and coroutines, both driven by stepping a World by hand. Caller
 * and Crowd publish their methods in a table, through which Invoke, SendMessage and StartCoroutine
 * find them from text. Routines run at once up to their first wait and later resume inside
 * World::Step, so the tests append to a list and compare its order after a known number of frames.
 * The last group checks that the frames of ended routines are kept and reused, by comparing
 * RoutineFrames counters before and after. Those counters outlast a single world, so these tests
 * compare against a reading taken earlier.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/routine/RoutineFrames.h"

using namespace engine;

namespace {

class Caller : public Behaviour {
    // Only methods listed here can be reached by name. A new method called through text has to be
    // added, or the call logs an error and does nothing.
    ZANDROVE_METHODS(Caller, ZMETHOD(Caller, Tick), ZMETHOD(Caller, Say), ZMETHOD(Caller, Count),
                     ZMETHOD(Caller, Wait))
  public:
    std::vector<std::string> seen;
    int ticks = 0;
    void Tick() { ++ticks; }
    void Say(std::string text) { seen.push_back(text); }
    void Count(int n) { seen.push_back("n=" + std::to_string(n)); }
    // Writes "begin" before the wait and "end" after it, so a test can tell a routine that was
    // started from one that ran to its end.
    Routine Wait(float seconds) {
        seen.push_back("begin");
        co_await WaitForSeconds(seconds);
        seen.push_back("end");
    }
};

// Steps the world by whole frames and rounds their number to the nearest, since the quotient may
// fall just short: 0.08 / 0.02 gives 4 even if the division yields 3.9999. Callers pick times a
// frame or so past a deadline to stay clear of rounding in the summed time.
void StepFor(World& w, float seconds, float dt = 0.02f) {
    int frames = static_cast<int>(seconds / dt + 0.5f);
    for (int i = 0; i < frames; ++i) w.Step(dt);
}

TEST(CallsByName, InvokeRunsOnceAfterTheDelay) {
    World world;
    auto* c = world.CreateGameObject("obj")->AddComponent<Caller>();
    c->Invoke("Tick", 0.1f);
    EXPECT_TRUE(c->IsInvoking("Tick"));
    StepFor(world, 0.08f);
    EXPECT_EQ(c->ticks, 0);
    // Two more frames bring the total to 0.12 s, past the 0.1 s delay; the four before reached
    // only 0.08 s.
    StepFor(world, 0.04f);
    EXPECT_EQ(c->ticks, 1);
    StepFor(world, 1.0f);
    EXPECT_EQ(c->ticks, 1);
    EXPECT_FALSE(c->IsInvoking());
}

TEST(CallsByName, RepeatingCallAtARateBelowTheFrameTimeRunsOncePerFrame) {
    World world;
    auto* c = world.CreateGameObject("obj")->AddComponent<Caller>();
    // At this rate about 100 calls would fall due in a 0.1 s frame. They are not caught up: a
    // frame makes one call, so ten frames give 10 ticks.
    c->InvokeRepeating("Tick", 0.0f, 0.001f);
    for (int i = 0; i < 10; ++i) world.Step(0.1f);
    EXPECT_EQ(c->ticks, 10);
    c->CancelInvoke("Tick");
    world.Step(0.1f);
    EXPECT_EQ(c->ticks, 10);
}

TEST(CallsByName, RepeatingCallKeepsItsRateAndStopsWithItsObject) {
    World world;
    GameObject* go = world.CreateGameObject("obj");
    auto* c = go->AddComponent<Caller>();
    c->InvokeRepeating("Tick", 1.0f, 2.0f);
    StepFor(world, 5.01f);  // calls at 1, 3, 5
    EXPECT_EQ(c->ticks, 3);
    world.Destroy(go);
    StepFor(world, 5.0f);
    // Once the object is destroyed, c points at nothing valid, so the test looks at the world's
    // object count instead of the ticks.
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST(CallsByName, UnknownNamesLogAnErrorAndCallNothing) {
    World world;
    LogCapture log;
    auto* c = world.CreateGameObject("obj")->AddComponent<Caller>();
    c->Invoke("Missing", 0.0f);
    EXPECT_FALSE(c->CallMethod("AlsoMissing"));
    c->StartCoroutine("Tick");  // a plain method is no routine
    // One error for each of the three calls: the unknown delayed name, the unknown direct name and
    // the method that is no routine.
    EXPECT_EQ(log.Errors().size(), 3u);
    EXPECT_FALSE(c->IsInvoking());
}

// A delayed call keeps its method as the method table names it, not the caller's text: the name
// it was given may be gone, and the call may add so many calls that the list moves.
class Crowd : public Behaviour {
    ZANDROVE_METHODS(Crowd, ZMETHOD(Crowd, AddMany), ZMETHOD(Crowd, ALongMethodNameBeyondShortStrings))
  public:
    std::vector<std::string> seen;
    void AddMany() {
        seen.push_back("many");
        // Adds to the list of delayed calls while that list is being worked through. With 200
        // additions its storage is bound to move, so a reference held into it across the call
        // would dangle.
        for (int i = 0; i < 200; ++i) Invoke("ALongMethodNameBeyondShortStrings", 1.0f);
    }
    void ALongMethodNameBeyondShortStrings() { seen.push_back("long"); }
};

TEST(CallsByName, ADelayedCallReachesItsMethodWhateverBecameOfTheNameItWasGiven) {
    World world;
    auto* crowd = world.CreateGameObject("crowd")->AddComponent<Crowd>();
    {
        // Put together at run time so that the text has storage of its own, which can go away; a
        // literal would stay valid and hide a kept pointer.
        std::string name = "ALongMethodName";
        name += "BeyondShortStrings";
        crowd->Invoke(name, 0.1f);
        // Overwrites the characters in place before the string dies, so a call that still looked
        // at this text would find only question marks.
        name.assign(name.size(), '?');
    }
    crowd->Invoke("AddMany", 0.1f);
    crowd->Invoke("ALongMethodNameBeyondShortStrings", 0.1f);
    StepFor(world, 0.12f);
    // Calls due at the same time run in the order they were made. The last "long" was queued
    // behind AddMany and survives its 200 additions.
    EXPECT_EQ(crowd->seen, (std::vector<std::string>{"long", "many", "long"}));
    EXPECT_TRUE(crowd->IsInvoking(std::string("ALongMethodName") + "BeyondShortStrings"));
    StepFor(world, 1.2f);
    // Two calls from the start plus the 200 that AddMany queued for one second later.
    EXPECT_EQ(std::count(crowd->seen.begin(), crowd->seen.end(), "long"), 202);
    EXPECT_FALSE(crowd->IsInvoking());
}

TEST(CallsByName, SendMessageConvertsTheArgumentToTheMethodsType) {
    World world;
    LogCapture log;
    auto* c = world.CreateGameObject("SDKTool")->AddComponent<Caller>();
    EXPECT_TRUE(world.SendMessage("SDKTool", "Say", std::string("DE")));
    // The method takes an int, so the text "42" is converted before the call and arrives as the
    // number in "n=42".
    EXPECT_TRUE(world.SendMessage("SDKTool", "Count", std::string("42")));
    EXPECT_FALSE(world.SendMessage("Nobody", "Say", std::string("x")));
    EXPECT_EQ(c->seen, (std::vector<std::string>{"DE", "n=42"}));
    // The single error comes from the message to an object that does not exist; the two delivered
    // messages log none.
    EXPECT_EQ(log.Errors().size(), 1u);
}

// The frame stores the reference, not a copy of the list, so the caller's vector has to stay alive
// for as long as the routine can run.
Routine Sequence(std::vector<std::string>& out) {
    out.push_back("start");
    co_await NextFrame();
    out.push_back("next");
    co_await WaitForSeconds(1.0f);
    out.push_back("second");
}

TEST(Routines, RunSynchronouslyToTheFirstWait) {
    World world;
    auto* c = world.CreateGameObject("obj")->AddComponent<Caller>();
    std::vector<std::string> out;
    c->StartCoroutine(Sequence(out));
    EXPECT_EQ(out, std::vector<std::string>{"start"});
    world.Step(0.02f);
    EXPECT_EQ(out.size(), 2u);
    // The one-second wait began in the step above. After 48 more frames 0.96 s have passed and
    // nothing has resumed; the three frames that follow reach 1.02 s.
    StepFor(world, 0.96f);
    EXPECT_EQ(out.size(), 2u);
    StepFor(world, 0.06f);
    EXPECT_EQ(out.back(), "second");
}

struct TimeScaleCase {
    float scale;
    bool realtime;
    int framesOf100ms;  // frames of 0.1 s until the routine resumes
};

class RoutineTimeScale : public ::testing::TestWithParam<TimeScaleCase> {};

TEST_P(RoutineTimeScale, ScaledWaitsFollowTheScaleAndRealtimeWaitsDoNot) {
    World world;
    auto* c = world.CreateGameObject("obj")->AddComponent<Caller>();
    Time::setTimeScale(GetParam().scale);
    bool done = false;
    bool realtime = GetParam().realtime;
    // Captures nothing and takes what it needs as parameters: those are stored in the coroutine's
    // frame, whereas captures would live in the lambda object and be lost if that went first.
    auto routine = [](bool& flag, bool rt) -> Routine {
        if (rt)
            co_await WaitForSecondsRealtime(1.0f);
        else
            co_await WaitForSeconds(1.0f);
        flag = true;
    };
    c->StartCoroutine(routine(done, realtime));
    int frames = 0;
    // The limit of 50 frames ends the loop when the routine cannot resume, so an expected value of
    // 50 in the table means it never did.
    while (!done && frames < 50) {
        world.Step(0.1f);
        ++frames;
    }
    EXPECT_EQ(frames, GetParam().framesOf100ms);
}

// A scaled wait of 1 s needs 10 frames of 0.1 s at scale 1 and 5 at scale 2, where a frame counts
// as 0.2 s. The realtime rows stay at 10 whatever the scale.
INSTANTIATE_TEST_SUITE_P(Engine, RoutineTimeScale,
                         ::testing::Values(TimeScaleCase{1.0f, false, 10}, TimeScaleCase{2.0f, false, 5},
                                           TimeScaleCase{0.0f, false, 50},  // never resumes at scale 0
                                           TimeScaleCase{0.0f, true, 10}, TimeScaleCase{2.0f, true, 10}));

TEST(Routines, StopWhenTheObjectIsDeactivatedButNotWhenTheBehaviourIsDisabled) {
    World world;
    GameObject* go = world.CreateGameObject("obj");
    auto* c = go->AddComponent<Caller>();
    c->StartCoroutine("Wait", 0.5f);
    c->SetEnabled(false);
    StepFor(world, 0.6f);
    EXPECT_EQ(c->seen, (std::vector<std::string>{"begin", "end"}));

    c->SetEnabled(true);
    c->StartCoroutine("Wait", 0.5f);
    go->SetActive(false);
    // The routine is dropped during SetActive itself, without a step in between.
    EXPECT_EQ(world.routines().Count(), 0u);
    go->SetActive(true);
    StepFor(world, 1.0f);
    // Reactivating does not resume it: the third entry is the second "begin", and no "end"
    // follows.
    EXPECT_EQ(c->seen.size(), 3u);
}

TEST(Routines, StartingOnAnInactiveObjectIsRefused) {
    World world;
    LogCapture log;
    GameObject* go = world.CreateGameObject("obj");
    auto* c = go->AddComponent<Caller>();
    go->SetActive(false);
    // A refused start returns a handle that tests false, and Wait never runs, not even up to its
    // first wait.
    EXPECT_FALSE(c->StartCoroutine("Wait", 0.5f));
    EXPECT_EQ(log.Errors().size(), 1u);
}

Routine Inner(std::vector<std::string>& out) {
    out.push_back("inner-start");
    co_await WaitForSeconds(0.5f);
    out.push_back("inner-end");
}

Routine Outer(std::vector<std::string>& out) {
    out.push_back("outer-start");
    co_await Inner(out);
    out.push_back("outer-after-inner");
    co_await Inner(out);
    out.push_back("outer-end");
}

TEST(Routines, NestedRoutinesRunInsideTheirParent) {
    World world;
    auto* c = world.CreateGameObject("obj")->AddComponent<Caller>();
    std::vector<std::string> out;
    Coroutine handle = c->StartCoroutine(Outer(out));
    // Awaiting a nested routine starts it on the spot, so both first entries are there before the
    // world has stepped.
    EXPECT_EQ(out, (std::vector<std::string>{"outer-start", "inner-start"}));
    StepFor(world, 0.52f);
    // One step carries the chain across the whole gap: the first Inner ends, Outer goes on and the
    // second Inner starts, all in the frame in which the wait runs out.
    EXPECT_EQ(out.back(), "inner-start");
    EXPECT_EQ(out[2], "inner-end");
    EXPECT_EQ(out[3], "outer-after-inner");
    StepFor(world, 0.52f);
    EXPECT_EQ(out.back(), "outer-end");
    EXPECT_FALSE(world.routines().IsRunning(handle));
}

TEST(Routines, StopByHandleAndByNameAndAwaitAnotherRoutine) {
    World world;
    auto* c = world.CreateGameObject("obj")->AddComponent<Caller>();
    std::vector<std::string> out;
    Coroutine first = c->StartCoroutine(Sequence(out));
    auto waiter = [](Coroutine other, std::vector<std::string>& o) -> Routine {
        co_await other;
        o.push_back("waited");
    };
    c->StartCoroutine(waiter(first, out));
    // Stopping a routine also releases whoever waits for it. The waiter continues although the
    // first routine never got to "next".
    c->StopCoroutine(first);
    world.Step(0.02f);
    world.Step(0.02f);
    EXPECT_EQ(out, (std::vector<std::string>{"start", "waited"}));

    c->StartCoroutine("Wait", 0.1f);
    // Stops by the name the routine was started with; "end" never appears even though its wait
    // would have run out.
    c->StopCoroutine("Wait");
    StepFor(world, 0.5f);
    EXPECT_EQ(c->seen, std::vector<std::string>{"begin"});
}

TEST(Routines, WaitUntilChecksEveryFrameAndEndOfFrameRunsAfterLateUpdate) {
    World world;
    struct Order : Behaviour {
        std::vector<std::string>* out = nullptr;
        void LateUpdate() override { out->push_back("late"); }
    };
    GameObject* go = world.CreateGameObject("obj");
    auto* o = go->AddComponent<Order>();
    std::vector<std::string> out;
    // Must be set before the first step, since LateUpdate writes through this pointer without a
    // check.
    o->out = &out;
    int counter = 0;
    auto r = [](int& n, std::vector<std::string>& v) -> Routine {
        co_await WaitUntil([&n] { return n >= 2; });
        v.push_back("until");
        co_await EndOfFrame();
        v.push_back("eof");
    };
    o->StartCoroutine(r(counter, out));
    world.Step(0.02f);
    // Changed between two steps, so the condition fails in the first step, which leaves only
    // "late", and holds in the second.
    counter = 2;
    world.Step(0.02f);
    world.Step(0.02f);
    // An end-of-frame wait begun in the update phase ends in that same frame.
    EXPECT_EQ(out, (std::vector<std::string>{"late", "until", "late", "eof", "late"}));
}

TEST(Routines, ARoutineThatDestroysItsOwnObjectEndsCleanly) {
    World world;
    GameObject* go = world.CreateGameObject("obj");
    auto* c = go->AddComponent<Caller>();
    auto r = [](World& w, GameObject* self) -> Routine {
        co_await NextFrame();
        // Destroys the owner while this routine is still executing. The code up to the next
        // co_await still runs, so its frame has to last until then; after that it must not be
        // resumed.
        w.DestroyImmediate(self);
        co_await NextFrame();
        ADD_FAILURE() << "resumed after its object was destroyed";
    };
    c->StartCoroutine(r(world, go));
    world.Step(0.02f);
    world.Step(0.02f);
    world.Step(0.02f);
    EXPECT_EQ(world.routines().Count(), 0u);
}

// ---------------------------------------------------------------- kept frames

// However a routine ends, its frame is kept and the next routine of its size runs in it, from
// its own start, without a new frame from the heap.
struct FrameReuseCase {
    const char* title;
    // A plain function pointer, so the ways of ending given below are lambdas without captures and
    // get what they need as arguments.
    void (*end)(World& world, GameObject* object, Caller* probe, Coroutine routine);
    // Left empty when the ending destroys the probe: the test then skips the comparison, as
    // reading the probe's list would touch a destroyed component.
    std::vector<std::string> seen;  // what the ended routine did
};

class RoutineFrames : public ::testing::TestWithParam<FrameReuseCase> {};

TEST_P(RoutineFrames, TheNextRoutineTakesTheEndedOnesFrameAndStartsFromItsBeginning) {
    const FrameReuseCase& c = GetParam();
    World world;
    GameObject* object = world.CreateGameObject("probe");
    auto* probe = object->AddComponent<Caller>();
    auto* next = world.CreateGameObject("next")->AddComponent<Caller>();
    std::vector<std::string> seen;
    probe->seen.clear();
    Coroutine routine = probe->StartCoroutine(probe->Wait(0.5f));
    c.end(world, object, probe, routine);
    if (c.seen.size()) EXPECT_EQ(probe->seen, c.seen);
    world.Step(0.02f);
    EXPECT_EQ(world.routines().Count(), 0u);

    // Read after the first routine has ended. The next one runs the same method and so needs a
    // frame of the same size; an unchanged count means it got the kept one.
    const uint64_t fromHeap = engine::RoutineFrames::HeapTakes();
    next->StartCoroutine(next->Wait(0.1f));
    EXPECT_EQ(engine::RoutineFrames::HeapTakes(), fromHeap) << "no new frame";
    EXPECT_EQ(next->seen, std::vector<std::string>{"begin"});
    StepFor(world, 0.12f);
    EXPECT_EQ(next->seen, (std::vector<std::string>{"begin", "end"}));
    EXPECT_EQ(world.routines().Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    EndedBy, RoutineFrames,
    ::testing::Values(
        FrameReuseCase{"completion", [](World& w, GameObject*, Caller*, Coroutine) { StepFor(w, 0.6f); },
                       {"begin", "end"}},
        FrameReuseCase{"a stop", [](World&, GameObject*, Caller* p, Coroutine r) { p->StopCoroutine(r); },
                       {"begin"}},
        FrameReuseCase{"its owner's destruction",
                       [](World& w, GameObject* o, Caller*, Coroutine) { w.DestroyImmediate(o); }, {}},
        FrameReuseCase{"its object's deactivation",
                       [](World&, GameObject* o, Caller*, Coroutine) { o->SetActive(false); }, {"begin"}}),
    [](const ::testing::TestParamInfo<FrameReuseCase>& info) {
        std::string name;
        // Test names may hold only letters and digits here, so spaces and apostrophes are dropped:
        // "its owner's destruction" becomes "itsownersdestruction". The cast matters because
        // isalnum is undefined for negative char values.
        for (const char* p = info.param.title; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        return name;
    });

TEST(RoutineFramesKept, ABurstKeepsAtMostItsCapOfFramesAndABigFrameGoesBackToTheHeap) {
    World world;
    auto* probe = world.CreateGameObject("probe")->AddComponent<Caller>();
    // Earlier tests may have left frames behind, so the burst is judged by how much the number
    // grows.
    const size_t keptBefore = engine::RoutineFrames::Kept();
    // All 100 are waiting at the same time, so none can take over the frame of another and each
    // needs its own.
    for (int i = 0; i < 100; ++i) probe->StartCoroutine(probe->Wait(0.1f));
    StepFor(world, 0.2f);
    EXPECT_EQ(world.routines().Count(), 0u);
    EXPECT_LE(engine::RoutineFrames::Kept() - keptBefore, engine::RoutineFrames::kKeptPerSize);

    // Writes the array before the wait and reads it after, so it has to live in the coroutine's
    // frame and makes that frame larger than 4096 bytes.
    auto big = []() -> Routine {
        char scratch[4096];
        scratch[0] = 1;
        co_await NextFrame();
        scratch[4095] = scratch[0];
    };
    const size_t kept = engine::RoutineFrames::Kept();
    probe->StartCoroutine(big());
    StepFor(world, 0.06f);
    // Unchanged after the routine has ended: a frame of this size is given back instead of being
    // kept.
    EXPECT_EQ(engine::RoutineFrames::Kept(), kept);
}

// A world tops up the thread's routine frames when it is made: even while another world holds every
// kept frame of a size, the new world's first routines of that size take none from the heap.
TEST(RoutineFramesKept, ANewWorldFindsFramesWaitingEvenWhenAnotherHoldsEveryKeptOne) {
    // Never ends, so it holds its frame until its world goes. The array is used across the wait to
    // give the frame a size that differs from the small routines above.
    auto holding = []() -> Routine {
        char scratch[600];
        scratch[0] = 1;
        for (;;) {
            co_await NextFrame();
            scratch[599] = scratch[0];
        }
    };
    World busy;
    auto* hog = busy.CreateGameObject("hog")->AddComponent<Caller>();
    // Starts eight more than can be kept for one size, so no kept frame of this size is left over.
    for (size_t i = 0; i < engine::RoutineFrames::kKeptPerSize + 8; ++i) hog->StartCoroutine(holding());
    // Read before the new world is made, so the check below also requires that the world's own
    // topping up does not add to this count.
    const uint64_t beforeNewWorld = engine::RoutineFrames::HeapTakes();
    {
        World fresh;
        auto* probe = fresh.CreateGameObject("probe")->AddComponent<Caller>();
        // Exactly as many routines as a new world has frames ready for; one more could need the
        // heap.
        for (size_t i = 0; i < engine::RoutineFrames::kWarmPerSize; ++i) probe->StartCoroutine(holding());
        fresh.Step(0.02f);
        EXPECT_EQ(fresh.routines().Count(), engine::RoutineFrames::kWarmPerSize);
        EXPECT_EQ(engine::RoutineFrames::HeapTakes(), beforeNewWorld) << "every frame came from the stock";
    }
    // Steps the first world after the second is gone, to show that the second one's end took no
    // frame from routines still running here.
    busy.Step(0.02f);
    EXPECT_EQ(busy.routines().Count(), engine::RoutineFrames::kKeptPerSize + 8) << "the other world's run on";
}

}  // namespace
