#pragma once
// A test world with one screen-space canvas and the event hub, for the pages of this folder.

#include <string>

#include "engine/assets/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EventManager.h"
#include "game/services/AnalyticsLog.h"
#include "testing/TestWorld.h"

namespace zandrove::testing {

struct PageFixture {
    engine::TestWorld tw;
    engine::GameObject* canvas = nullptr;

    PageFixture() {
        tw->CreateGameObject("EventManager")->AddComponent<EventManager>();
        canvas = tw->CreateGameObject("Canvas");
        engine::RectTransform::Ensure(canvas);
        canvas->AddComponent<engine::Canvas>();
    }

    // A page made from its template on the canvas, after its first frame.
    template <class Page>
    Page* Open() {
        engine::GameObject* go = engine::Instantiate(Page::Template(), canvas->transform());
        tw.Step(1);
        return go->GetComponent<Page>();
    }
    static std::string PathOf(const engine::Component* page) {
        return engine::EventSystem::PathOf(page->gameObject());
    }
    AnalyticsLog& analytics() { return tw->Get<AnalyticsLog>(); }
};

}  // namespace zandrove::testing
