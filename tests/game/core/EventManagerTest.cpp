/*
 * Checks the event hub, in which objects subscribe a callback to a named event and Invoke runs the
 * callbacks at once. Listeners reach the hub through the static Instance, so a hub has to exist in
 * the test's world before a Page is enabled. Page stands for a screen that listens while it is
 * active; the remaining listeners are lambdas that write into locals of the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/EventManager.h"
#include "testing/TestWorld.h"

using namespace zandrove;

namespace {

class Page : public engine::Behaviour {
  public:
    // Must be set before the page can hear the event, since OnBack dereferences it without a
    // check.
    std::vector<std::string>* out = nullptr;
    void OnEnable() override {
        EventManager::Instance.get()->KeyEscapeClicked.AddListener(this, &Page::OnBack);
    }
    void OnDisable() override {
        EventManager::Instance.get()->KeyEscapeClicked.RemoveListener(this, &Page::OnBack);
    }
    void OnBack() { out->push_back(std::string(name()) + " back"); }
};

EventManager* MakeHub(engine::World& w) {
    return w.CreateGameObject("EventManager")->AddComponent<EventManager>();
}

TEST(EventManager, TheLastHubCreatedIsTheInstance) {
    engine::TestWorld t;
    MakeHub(t.world());
    // Two hubs live side by side here, and the later one takes over Instance from the first.
    EventManager* second = MakeHub(t.world());
    EXPECT_EQ(EventManager::Instance.get().get(), second);
}

TEST(EventManager, DailyRefreshCallsEveryListenerOnceInSubscriptionOrder) {
    engine::TestWorld t;
    EventManager* hub = MakeHub(t.world());
    std::vector<std::string> calls;
    const char* names[] = {"quests", "sign-in", "stamina", "activity button", "main menu"};
    // Each lambda copies the name pointer, because n changes with every turn of the loop, but
    // shares the one calls vector.
    for (const char* n : names)
        hub->DailyRefresh.AddListener(t.world().CreateGameObject(n), [&calls, n] { calls.emplace_back(n); });
    hub->DailyRefresh.Invoke();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"quests", "sign-in", "stamina", "activity button", "main menu"}));
}

TEST(EventManager, AHiddenPageDoesNotHearTheBackKey) {
    engine::TestWorld t;
    EventManager* hub = MakeHub(t.world());
    std::vector<std::string> out;
    engine::GameObject* go = t->CreateGameObject("OptionsUI");
    // The object is switched off first so that out is filled in before OnEnable subscribes the
    // page. The second Invoke comes after the page is off again, which is why one entry is
    // expected and not two.
    go->SetActive(false);
    go->AddComponent<Page>()->out = &out;
    go->SetActive(true);
    hub->KeyEscapeClicked.Invoke();
    go->SetActive(false);
    hub->KeyEscapeClicked.Invoke();
    EXPECT_EQ(out, std::vector<std::string>{"OptionsUI back"});
}

TEST(EventManager, RaisingAnEventNobodyHearsDoesNothingAndPayloadsArriveWhole) {
    engine::TestWorld t;
    EventManager* hub = MakeHub(t.world());
    hub->BattlePassValueChange.Invoke();
    hub->PlayerLanded.Invoke(LandInfo{180.0f, 0.5f});
    LandInfo seen;
    hub->PlayerLanded.AddListener(hub, [&seen](LandInfo l) { seen = l; });
    hub->PlayerLanded.Invoke(LandInfo{10.0f, 0.25f});
    EXPECT_FLOAT_EQ(seen.LandAngel, 10.0f);
    EXPECT_FLOAT_EQ(seen.DashFuel, 0.25f);

    CompetitionRecord record;
    CompetitionRecord* heard = nullptr;
    hub->CompleteGame.AddListener(hub, [&heard](CompetitionRecord& r) { heard = &r; });
    hub->CompleteGame.Invoke(record);
    EXPECT_EQ(heard, &record);  // passed by reference, as listeners count into the one record
}

}  // namespace
