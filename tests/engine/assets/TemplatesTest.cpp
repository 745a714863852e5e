/*
 * Tests building objects from templates and copying live ones. A template holds a build function
 * that Instantiate runs for a fresh copy, while a live object is copied component by component
 * through functions registered in CloneRegistry. Probe components write their wake-ups to a log
 * shared through gLog, which lets the tests check both the order of waking and that fields were
 * filled in beforehand. The remaining tests cover placement, lookup by path, the hidden stage and
 * the census of copies.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/MissingAssets.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateCensus.h"
#include "engine/assets/Templates.h"
#include "engine/core/World.h"
#include "testing/TestWorld.h"

using namespace engine;

namespace {

// Points at the running fixture's log between SetUp and TearDown and is null otherwise, which is
// why Probe checks it before writing.
std::vector<std::string>* gLog = nullptr;

// Records its lifecycle and what its fields held when it woke.
class Probe : public Behaviour {
  public:
    std::string label;
    Ref<Transform> panel;
    std::string seenInAwake;
    // Stores what the fields hold at this moment, so a test can tell whether they were set before
    // or after waking. With label "page" and a panel named Panel the result is "page with Panel";
    // without a panel it ends in "alone".
    void Awake() override {
        seenInAwake = label + (panel ? " with " + std::string(panel->gameObject()->name()) : " alone");
        if (gLog) gLog->push_back("Awake " + label + " on " + gameObject()->GetName());
    }
    void OnEnable() override {
        if (gLog) gLog->push_back("OnEnable " + label);
    }
};

// A transform kind of its own, as the UI's RectTransform is.
class PanelTransform : public Transform {
  public:
    float width = 0.0f;
};

// Deliberately given no copy function in SetUp, so that copying an object which carries it shows
// what happens to such a component.
class Unregistered : public Component {};

class TemplatesFixture : public testing::Test {
  protected:
    void SetUp() override {
        gLog = &log;
        // Static, so it outlives the fixture object, which is made anew for each test: the copy
        // functions are registered once per process and later tests rely on them still being
        // there.
        static bool registered = false;
        if (!registered) {
            registered = true;
            // Leaves out seenInAwake, which the copy's own Awake fills in.
            CloneRegistry::Register<Probe>([](const Probe& from, Probe& to, const CloneContext& c) {
                to.label = from.label;
                // Map turns a reference to something inside the copied hierarchy into its
                // counterpart in the copy and returns other references as they are. A plain
                // assignment would leave the copy pointing into the original.
                to.panel = c.Map(from.panel);
            });
            CloneRegistry::Register<PanelTransform>([](const PanelTransform& from, PanelTransform& to,
                                                       const CloneContext&) { to.width = from.width; });
        }
    }
    void TearDown() override { gLog = nullptr; }

    TestWorld tw;
    World& world = tw.world();
    std::vector<std::string> log;
};

using Templating = TemplatesFixture;

// Returns a template whose function runs anew for each copy. Child finds or makes the object at a
// path, so the three uses of "Panel" meet in one object and only the first has to create it. The
// fields are set after AddComponent, which works because waking waits until the function has
// returned.
Template PopBox() {
    return Template("PopBox", [](GameObject* root) {
        auto* probe = root->AddComponent<Probe>();
        probe->label = "page";
        probe->panel = Child(root, "Panel")->transform();
        Add<Probe>(root, "Panel/Close")->label = "close";
        Child(root, "Panel")->transform()->SetLocalPosition(Vector3(0, 40, 0));
    });
}

TEST_F(Templating, CopiesAreNamedCloneAndWakeOverTheBuiltHierarchy) {
    Transform* canvas = world.CreateGameObject("Canvas")->transform();
    GameObject* page = Instantiate(PopBox(), canvas);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetName(), "PopBox(Clone)");
    EXPECT_EQ(page->transform()->parent(), canvas);
    // Built fields were there for Awake; parents woke first, all inside the call.
    EXPECT_EQ(page->GetComponent<Probe>()->seenInAwake, "page with Panel");
    // Each object gets its Awake and OnEnable together before the next one wakes; it is not a pass
    // of Awake calls followed by a pass of OnEnable calls.
    EXPECT_EQ(log, (std::vector<std::string>{"Awake page on PopBox(Clone)", "OnEnable page",
                                             "Awake close on Close", "OnEnable close"}));
    EXPECT_EQ(page->transform()->Find("Panel")->localPosition(), Vector3(0, 40, 0));
    // Each copy is built afresh.
    GameObject* second = Instantiate(PopBox(), canvas);
    EXPECT_NE(second->transform()->Find("Panel/Close"), page->transform()->Find("Panel/Close"));
    EXPECT_EQ(canvas->childCount(), 2);
}

TEST_F(Templating, AnInactiveTemplateRootGivesAnInactiveCopyThatWakesWhenShown) {
    Template hidden("Tips", [](GameObject* root) {
        root->AddComponent<Probe>()->label = "tips";
        // Switching off the root while building is what keeps the finished copy asleep:
        // Instantiate leaves the flag as the function set it.
        root->SetActive(false);
    });
    GameObject* tips = Instantiate(hidden);
    ASSERT_NE(tips, nullptr);
    EXPECT_FALSE(tips->activeSelf());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(tips->transform()->parent(), nullptr);
    tips->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"Awake tips on Tips(Clone)", "OnEnable tips"}));
}

TEST_F(Templating, UnderAnInactiveParentTheCopyWaitsAsleep) {
    GameObject* closed = world.CreateGameObject("Closed");
    closed->SetActive(false);
    GameObject* page = Instantiate(PopBox(), closed->transform());
    // The copy's own flag is on; only the parent keeps it asleep. Opening the parent then gives
    // four log entries, an Awake and an OnEnable for both probes.
    EXPECT_TRUE(page->activeSelf());
    EXPECT_TRUE(log.empty());
    closed->SetActive(true);
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(Templating, PlacementWithAndWithoutAWorldPosition) {
    Template coin("Coin",
                  [](GameObject* root) { root->transform()->SetLocalPosition(Vector3(0, 0.75f, 0)); });
    Transform* box = world.CreateGameObject("Box")->transform();
    box->SetPosition(Vector3(10, 0, 0));
    GameObject* local = Instantiate(coin, box);
    // Without a position the template's local offset is kept relative to the parent: x 10 from the
    // box and y 0.75 from the template give (10, 0.75, 0).
    EXPECT_EQ(local->transform()->localPosition(), Vector3(0, 0.75f, 0));
    EXPECT_EQ(local->transform()->position(), Vector3(10, 0.75f, 0));
    // The position is in world space and replaces the template's own offset: the copy stands at
    // (1, 2, 3), neither raised by 0.75 nor shifted by the box's 10.
    GameObject* placed = Instantiate(coin, Vector3(1, 2, 3), Quaternion::Euler(0, 90, 0), box);
    EXPECT_EQ(placed->transform()->position(), Vector3(1, 2, 3));
    EXPECT_EQ(placed->transform()->rotation(), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(placed->transform()->parent(), box);
}

TEST_F(Templating, RegisteredTemplatesAreFoundByPathAndLoadedAsResources) {
    Template registered = Templates::Register(
        "Prefabs/Road/Coin", [](GameObject* root) { root->AddComponent<Probe>()->label = "coin"; });
    // The name is the last part of the path, and copies are named after it.
    EXPECT_EQ(registered.name(), "Coin");
    EXPECT_EQ(Templates::Find("Prefabs/Road/Coin"), registered);
    TemplatePtr loaded = Resources::Load<Template>("Prefabs/Road/Coin");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(Instantiate(loaded)->GetName(), "Coin(Clone)");
    EXPECT_EQ(world.Get<MissingAssets>().Count(), 0);

    // Announced ahead of the Instantiate call below that logs it.
    tw.ExpectError("Instantiate: the template is missing");
    EXPECT_FALSE(Templates::Find("Prefabs/Road/Nothing"));
    EXPECT_EQ(Instantiate(Resources::Load<Template>("Prefabs/Road/Nothing")), nullptr);
    // The two lookups record the same path under different kinds, so they count as two names.
    // Instantiate, handed the null result, logs an error but adds no name of its own.
    EXPECT_EQ(world.Get<MissingAssets>().Names(),
              (std::vector<std::string>{"template Prefabs/Road/Nothing", "resource Prefabs/Road/Nothing"}));
}

TEST_F(Templating, ChildFindsOrMakesPathsWithTheParentsKindOfTransform) {
    GameObject* root = world.CreateGameObject("Root");
    root->SetActive(false);
    // Adding a transform kind replaces the transform the object was created with, as the check of
    // root->transform() further down confirms. Pointers to the earlier transform should not be
    // kept across this.
    auto* rect = root->AddComponent<PanelTransform>();
    GameObject* c = Child(root, "a/b/c");
    EXPECT_EQ(Child(root, "a/b/c"), c);
    // Still one child after two calls for the same path: the second call walked the existing
    // objects and made none.
    EXPECT_EQ(Child(root, "a")->transform()->childCount(), 1);
    EXPECT_EQ(Child(root, ""), root);
    EXPECT_NE(dynamic_cast<PanelTransform*>(c->transform()), nullptr);
    EXPECT_EQ(root->transform(), rect);
    GameObject* plain = world.CreateGameObject("Plain");
    // Compares the exact type, because a dynamic_cast to Transform would succeed for a
    // PanelTransform too.
    EXPECT_EQ(typeid(*Child(plain, "x")->transform()), typeid(Transform));
}

TEST_F(Templating, CopyingALiveObjectKeepsItsHierarchyAndRegisteredComponents) {
    GameObject* original = world.CreateGameObject("Rider");
    original->SetTag("Player");
    original->SetLayer(8);
    original->transform()->SetLocalScale(Vector3(2, 2, 2));
    auto* probe = original->AddComponent<Probe>();
    probe->label = "rider";
    GameObject* crown = Child(original, "Model/Crown_mesh_001");
    crown->SetActive(false);
    crown->SetLayer(3);
    probe->panel = crown->transform();
    auto* knob = Child(original, "Knob");
    // Replaces the knob's plain transform, so the copy has to reproduce the transform's kind as
    // well as its width.
    knob->AddComponent<PanelTransform>()->width = 35.0f;
    knob->AddComponent<Probe>()->SetEnabled(false);
    knob->AddComponent<Unregistered>();
    GameObject* outside = world.CreateGameObject("Outside");
    // A reference that leaves the copied hierarchy, the counterpart to the crown reference above.
    knob->GetComponent<Probe>()->panel = outside->transform();
    // Drops the wake-ups of the originals, so that what is compared later comes from the copy
    // alone.
    log.clear();

    Transform* garage = world.CreateGameObject("Garage")->transform();
    GameObject* copy = Instantiate(original, garage);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), "Rider(Clone)");
    EXPECT_EQ(copy->tag(), "Player");
    EXPECT_EQ(copy->layer(), 8);
    EXPECT_EQ(copy->transform()->localScale(), Vector3(2, 2, 2));
    Transform* copiedCrown = copy->transform()->Find("Model/Crown_mesh_001");
    ASSERT_NE(copiedCrown, nullptr);
    EXPECT_FALSE(copiedCrown->gameObject()->activeSelf());
    EXPECT_EQ(copiedCrown->gameObject()->layer(), 3);
    // References into the copied hierarchy point at the copies, others stay.
    EXPECT_EQ(copy->GetComponent<Probe>()->panel.get(), copiedCrown);
    Transform* copiedKnob = copy->transform()->Find("Knob");
    EXPECT_EQ(copiedKnob->gameObject()->GetComponent<Probe>()->panel.get(), outside->transform());
    auto* rect = dynamic_cast<PanelTransform*>(copiedKnob);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->width, 35.0f);
    EXPECT_FALSE(copiedKnob->gameObject()->GetComponent<Probe>()->enabled());
    // A component without a copy function is left out of the copy with a log message; the rest of
    // the object is still copied.
    EXPECT_EQ(copiedKnob->gameObject()->GetComponent<Unregistered>(), nullptr);
    EXPECT_TRUE(tw.log().Contains("has no copy function"));
    // The copy woke with its copied fields; the disabled probe woke but was not enabled.
    EXPECT_EQ(log,
              (std::vector<std::string>{"Awake rider on Rider(Clone)", "OnEnable rider", "Awake  on Knob"}));

    // A copy of a component returns the copy's own.
    Probe* again = Instantiate(probe, garage);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, probe);
    EXPECT_EQ(again->gameObject()->GetName(), "Rider(Clone)");
}

TEST_F(Templating, AParentlessCopyStandsWhereTheOriginalStands) {
    GameObject* holder = world.CreateGameObject("Holder");
    holder->transform()->SetPosition(Vector3(5, 0, 0));
    GameObject* item = Child(holder, "Item");
    item->transform()->SetLocalPosition(Vector3(0, 1, 0));
    GameObject* copy = Instantiate(item);
    EXPECT_EQ(copy->transform()->parent(), nullptr);
    // The world position is kept rather than the local one: 5 from the holder plus 1 from the
    // item's offset gives (5, 1, 0), where keeping the local values would give (0, 1, 0).
    EXPECT_EQ(copy->transform()->position(), Vector3(5, 1, 0));
}

TEST_F(Templating, TheStageIsInvisibleToTheScene) {
    // Makes a copy before the scene change, so the stage has been used by the time the scene
    // loads.
    Instantiate(PopBox());
    world.scenes().Register("Next", [](World&) {});
    world.scenes().LoadScene("Next");
    EXPECT_EQ(world.Find("(template stage)"), nullptr);  // inactive
    EXPECT_NE(Instantiate(PopBox()), nullptr);           // and still there after a load
}

TEST_F(Templating, TheCensusCountsCopiesOfTemplatesButNotOfLiveObjects) {
    Templates::Register("UI/PopBox", [](GameObject* root) { Child(root, "Panel"); });
    GameObject* first = Instantiate(Templates::Find("UI/PopBox"));
    Instantiate(Resources::Load<Template>("UI/PopBox"));
    Instantiate(PopBox());
    Instantiate(first);  // a copy of a live object opens no page
    tw.ExpectError("the template is missing");
    Instantiate(Template());  // nothing was built
    const TemplateCensus& census = world.Get<TemplateCensus>();
    // Counted by template name, not by path or identity: two copies of the registered template and
    // one of the unregistered PopBox() share a name and make 3. Panel is only a part built inside
    // a copy, so it stays at 0.
    EXPECT_EQ(census.Times("PopBox"), 3);
    EXPECT_EQ(census.Times("Panel"), 0);
    EXPECT_EQ(census.Counts().size(), 1u);
}

}  // namespace
