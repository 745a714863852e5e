/*
 * Checks event listeners tied to an owner object, and a WorldStatic value that starts over with a
 * new World. The event tests log calls as strings or count them, so an expected list shows both
 * who was called and in what order. The owner given to AddListener is the key for removal, and it
 * also decides whether the listener may still run. Once that owner is destroyed, the next Invoke
 * skips its listener and drops it from the count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/WorldStatic.h"

using namespace engine;

namespace {

class Listener : public Behaviour {
  public:
    // Must point at the test's vector before an event reaches this listener, because both methods
    // dereference it unchecked.
    std::vector<std::string>* out = nullptr;
    std::string tagText;
    void OnValue(int v) { out->push_back(tagText + std::to_string(v)); }
    void Other(int v) { out->push_back(tagText + "other" + std::to_string(v)); }
};

TEST(Event, ListenersRunInOrderAddedAndRemovalTakesTheSameOwnerAndMethod) {
    World world;
    std::vector<std::string> out;
    auto* a = world.CreateGameObject("a")->AddComponent<Listener>();
    auto* b = world.CreateGameObject("b")->AddComponent<Listener>();
    a->out = b->out = &out;
    a->tagText = "a";
    b->tagText = "b";
    Event<int> e;
    e.AddListener(b, &Listener::OnValue);
    e.AddListener(a, &Listener::OnValue);
    e.AddListener(a, &Listener::Other);
    e.Invoke(1);
    e.RemoveListener(a, &Listener::OnValue);
    e.RemoveListener(b, &Listener::Other);  // never added: nothing happens
    e.Invoke(2);
    // Calls follow the order of AddListener, not of creation: b's object was made second but was
    // added first, so b1 leads. In the second raise a keeps only Other, since removal matched the
    // method as well as the owner.
    EXPECT_EQ(out, (std::vector<std::string>{"b1", "a1", "aother1", "b2", "aother2"}));
}

TEST(Event, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
    World world;
    GameObject* first = world.CreateGameObject("first");
    GameObject* second = world.CreateGameObject("second");
    Event<> e;
    std::vector<std::string> out;
    e.AddListener(first, [&] {
        out.push_back("first");
        // Both changes are made while e is calling this lambda. The running raise still reaches
        // the old listener of second and does not reach the new one.
        e.RemoveListener(second);
        e.AddListener(second, [&] { out.push_back("added"); });
    });
    e.AddListener(second, [&] { out.push_back("second"); });
    e.Invoke();
    EXPECT_EQ(out, (std::vector<std::string>{"first", "second"}));
    out.clear();
    // Takes the mutating lambda out, or the next raise would log "first" again and swap the
    // listeners once more.
    e.RemoveListener(first);
    e.Invoke();
    EXPECT_EQ(out, (std::vector<std::string>{"added"}));
}

TEST(Event, ListenersOfDestroyedOwnersAreSkippedAndDropped) {
    World world;
    std::vector<std::string> out;
    GameObject* go = world.CreateGameObject("a");
    auto* a = go->AddComponent<Listener>();
    a->out = &out;
    Event<int> e;
    e.AddListener(a, &Listener::OnValue);
    world.DestroyImmediate(go);
    e.Invoke(3);
    EXPECT_TRUE(out.empty());
    // The count is read after Invoke, so it shows that the raise itself left no entry behind for
    // the dead owner.
    EXPECT_EQ(e.listenerCount(), 0u);
}

TEST(Event, AddingTwiceCallsTwiceAndRemovingTakesOne) {
    World world;
    GameObject* owner = world.CreateGameObject("owner");
    Event<int> e;
    int calls = 0;
    e.AddListener(owner, [&](int) { ++calls; });
    e.AddListener(owner, [&](int) { ++calls; });
    e.Invoke(0);
    e.RemoveListener(owner);
    e.Invoke(0);
    // Two calls from the first raise and one from the second, as the removal took one of the two
    // registrations.
    EXPECT_EQ(calls, 3);
}

// A lambda capturing its owner is the case that used to outlive it: the owner is destroyed while
// the event lives on (the hub survives scenes), and the next raise must not reach it.
TEST(Event, AFunctionListenerDiesWithItsOwnerAndANullOwnerIsRefused) {
    World world;
    std::vector<std::string> out;
    auto* owner = world.CreateGameObject("page")->AddComponent<Listener>();
    owner->out = &out;
    owner->tagText = "page";
    Event<int> e;
    // The captured raw pointer tells the event nothing about lifetime; the first argument is what
    // binds the lambda to its owner.
    e.AddListener(owner, [owner](int v) { owner->OnValue(v); });
    e.Invoke(1);
    world.Destroy(owner->gameObject());
    // Destroy only queues the object, so a frame has to pass before the raise with 2 finds the
    // owner gone.
    world.Step(0.016f);
    e.Invoke(2);
    EXPECT_EQ(out, (std::vector<std::string>{"page1"}));
    EXPECT_EQ(e.listenerCount(), 0u);

    // The cast gives the null an owner type. The listener is refused on adding, so out still holds
    // just "page1".
    e.AddListener(static_cast<const Object*>(nullptr), [&](int) { out.push_back("orphan"); });
    e.Invoke(3);
    EXPECT_EQ(e.listenerCount(), 0u);
    EXPECT_EQ(out.size(), 1u);
}

// Lives at namespace scope and so outlasts both worlds below; 7 is the value a new World begins
// with.
WorldStatic<int> gCounter{7};

TEST(WorldStatic, StartsAfreshInEveryNewWorld) {
    {
        // The inner scope ends w1 before w2 is made, and the 9 stored under w1 must not carry
        // over.
        World w1;
        EXPECT_EQ(gCounter.get(), 7);
        gCounter = 9;
        EXPECT_EQ(gCounter.get(), 9);
    }
    World w2;
    EXPECT_EQ(gCounter.get(), 7);
}

}  // namespace
