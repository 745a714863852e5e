#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using namespace engine;

// A canvas of 500 elements: a list of 100 rows, each a row image with a layout of an icon, two
// labels and a button, as the shop and the ranking page have.
struct BigCanvas {
    World world;
    Canvas* canvas = nullptr;
    RectTransform* list = nullptr;
    Button* firstButton = nullptr;

    BigCanvas() {
        GameObject* root = world.CreateGameObject("Canvas");
        root->AddComponent<RectTransform>();
        canvas = root->AddComponent<Canvas>();
        list = Make("List", root->transform(), {750, 1334});
        auto* v = list->gameObject()->AddComponent<VerticalLayoutGroup>();
        v->SetChildControlHeight(false);
        v->SetChildForceExpandHeight(false);
        for (int r = 0; r < 100; ++r) {
            RectTransform* row = Make("Row" + std::to_string(r), list->transform(), {750, 12});
            row->gameObject()->AddComponent<Image>();
            row->gameObject()->AddComponent<HorizontalLayoutGroup>();
            Make("Icon", row, {10, 10})->gameObject()->AddComponent<Image>();
            Make("Name", row, {10, 10})->gameObject()->AddComponent<Text>()->SetText("Rider");
            Make("Score", row, {10, 10})->gameObject()->AddComponent<Text>()->SetText("12,345");
            RectTransform* b = Make("Btn", row, {10, 10});
            b->gameObject()->AddComponent<Image>();
            Button* btn = b->gameObject()->AddComponent<Button>();
            if (!firstButton) firstButton = btn;
        }
        world.Step(1.0f / 60.0f);
        world.Step(1.0f / 60.0f);
    }
    RectTransform* Make(const std::string& name, Transform* parent, Vector2 size) {
        RectTransform* rt = world.CreateGameObject(name, parent)->AddComponent<RectTransform>();
        rt->SetSizeDelta(size);
        return rt;
    }
};

// The hit test a click makes, at the first row's button: every one of the 500 elements is
// passed, as the first row lies under all the others in draw order.
void BM_UiHitTest500(benchmark::State& state) {
    BigCanvas ui;
    EventSystem& es = ui.world.Get<EventSystem>();
    Vector2 at = EventSystem::ScreenCenterOf(ui.firstButton->rectTransform());
    for (auto _ : state) benchmark::DoNotOptimize(es.RaycastTop(at));
}
BENCHMARK(BM_UiHitTest500);

// A whole scripted click on that button: layout check, hit test, press, release, onClick.
void BM_UiClick500(benchmark::State& state) {
    BigCanvas ui;
    EventSystem& es = ui.world.Get<EventSystem>();
    int clicks = 0;
    ui.firstButton->onClick.AddListener(ui.firstButton, [&clicks] { ++clicks; });
    for (auto _ : state) benchmark::DoNotOptimize(es.Click(ui.firstButton->gameObject()));
    if (clicks == 0) state.SkipWithError("the click did not land");
}
BENCHMARK(BM_UiClick500);

// One layout pass of the whole canvas after a change.
void BM_UiLayoutPass500(benchmark::State& state) {
    BigCanvas ui;
    LayoutSystem& layout = ui.world.Get<LayoutSystem>();
    for (auto _ : state) {
        ui.canvas->SetLayoutDirty(true);
        layout.Run();
    }
}
BENCHMARK(BM_UiLayoutPass500);

// A frame of a canvas where nothing changes: no layout, no allocation.
void BM_UiSteadyFrame500(benchmark::State& state) {
    BigCanvas ui;
    uint64_t before = bench::AllocationCount();
    for (auto _ : state) ui.world.Step(1.0f / 60.0f);
    state.counters["allocs/frame"] =
        benchmark::Counter(double(bench::AllocationCount() - before) / double(state.iterations()));
}
BENCHMARK(BM_UiSteadyFrame500);

}  // namespace
