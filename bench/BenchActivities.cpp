// The time-limited activities on a stage-2 player's main menu: the activity button's gathering of
// its three producers, the openings of the three-day page, the festival page (its picture cached)
// and the activity list, a steady frame with the three-day page open, and the page-state question.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/MainSceneBench.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/core/LoadingControl.h"
#include "game/liveops/ActivityButton.h"
#include "game/liveops/ActivityList.h"
#include "game/liveops/TLActivityUI.h"
#include "game/liveops/TimeLimitedActivityManager.h"
#include "game/screens/hub/UIManager.h"

namespace activities_bench {

using namespace zandrove;

// Each benchmark builds its own ActivityWorld, which loads the main scene, sets the player's saved
// values and steps frames until the menu has run for a while. The pages are then opened on that
// live hub. The three opening benchmarks share OpenEach, which times the making and takes the page
// away again with the clock stopped. The idle-frame and page-state benchmarks also count
// allocations. A benchmark that checks for an object and finds none ends with a skip message
// instead of a timing.
constexpr float kActivityFrame = 1.0f / 60.0f;

struct ActivityWorld {
    engine::World world;
    ActivityWorld() {
        LoadReturningPlayersMainScene(world);
        LoadingControl::LocalVersionValue = 12.0f;
        // The saved values are written before the first frame is stepped, so whatever reads them
        // during the frames below finds them in place.
        platform::PlayerPrefs::SetInt("CurrentStageLevel", 2);
        platform::PlayerPrefs::SetString("isCurDayQuestPoped", "True");
        platform::PlayerPrefs::SetInt("FestivaIActivityFlag", 1);
        platform::PlayerPrefs::SetInt("FAAutoShow", 0);
        // 120 frames of 1/60 s are two simulated seconds.
        Frames(120);
        if (GameData* data = GameData::Instance()) data->ActivitySprite = engine::Sprite::Make("newyear_2026.png", 960, 540);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kActivityFrame);
    }
    UIManager* hub() { return UIManager::Instance(); }
    // Walks from the hub to its main menu and down a fixed path, so the path must match the menu's
    // hierarchy. A missing hub, menu or path step gives null, which callers check before use.
    ActivityButton* Button() {
        engine::GameObject* menu = hub() ? hub()->MainUI.get() : nullptr;
        engine::Transform* t =
            menu ? menu->transform()->Find("Panel/LeftButtons/MoreBtn/parent/scrollView/content/ActivityBtn") : nullptr;
        return t ? t->gameObject()->GetComponent<ActivityButton>() : nullptr;
    }
    // Needs a live hub, as the page is made under its transform. One frame is stepped before
    // returning, so a timed call covers the making and the first frame.
    engine::GameObject* Open(const engine::Template& page) {
        engine::GameObject* made = engine::Instantiate(page, hub()->transform());
        Frames(1);
        return made;
    }
};

void BM_ActivityButtonRefresh(benchmark::State& state) {
    ActivityWorld w;
    ActivityButton* button = w.Button();
    if (!button || !TimeLimitedActivityManager::Instance.get()) {
        state.SkipWithError("no activity button or three-day activity on the menu");
        return;
    }
    for (auto _ : state) {
        button->ResetActivityShowInfos();
        benchmark::DoNotOptimize(button->activityShowInfos->size());
    }
}
BENCHMARK(BM_ActivityButtonRefresh)->Unit(benchmark::kMicrosecond);

// One opening: the page made and its first frame (the rest of the menu's frame included).
template <class MakePage>
void OpenEach(benchmark::State& state, ActivityWorld& w, MakePage make) {
    for (auto _ : state) {
        // The clock is running here, so everything the callable does is timed, including the
        // frames it steps.
        engine::GameObject* page = make();
        state.PauseTiming();
        // The page goes at once, so pages do not pile up from one iteration to the next. The
        // festival benchmark finds its page by name, and a leftover could be found in place of the
        // new one.
        if (page) w.world.DestroyImmediate(page);
        w.Frames(1);
        state.ResumeTiming();
    }
}

void BM_TLActivityPageOpen(benchmark::State& state) {
    ActivityWorld w;
    // Fetched once outside the loop, which keeps it out of the timing.
    const engine::Template page = TLActivityUI::Template();
    OpenEach(state, w, [&] { return w.Open(page); });
}
BENCHMARK(BM_TLActivityPageOpen)->Unit(benchmark::kMicrosecond);

void BM_FestivalPageOpen(benchmark::State& state) {
    ActivityWorld w;
    if (!w.hub() || !w.hub()->GetCurrentFestivaIActivity()) {
        state.SkipWithError("no festival stage is current");
        return;
    }
    OpenEach(state, w, [&]() -> engine::GameObject* {
        // The hub makes this page itself and the call's result is not used, so the page is looked
        // up by name after its first frame.
        w.hub()->OnFestivaIActivityPush();
        w.Frames(1);
        engine::Transform* page = w.hub()->transform()->Find("FestivaIActivityUI(Clone)");
        return page ? page->gameObject() : nullptr;
    });
}
BENCHMARK(BM_FestivalPageOpen)->Unit(benchmark::kMicrosecond);

void BM_ActivityListOpen(benchmark::State& state) {
    ActivityWorld w;
    ActivityButton* button = w.Button();
    if (!button) {
        state.SkipWithError("no activity button");
        return;
    }
    button->ResetActivityShowInfos();
    // A copy, so the padding below leaves the button's own list alone. One entry A becomes A, A,
    // A, and A, B becomes A, B, A. An empty list stays empty, since it has no front to repeat.
    auto three = std::make_shared<std::vector<ActivityShowInfo>>(*button->activityShowInfos);
    while (!three->empty() && three->size() < 3) three->push_back(three->front());
    w.hub()->ActivityShowInfos = three;
    const engine::Template page = ActivityList::Template();
    OpenEach(state, w, [&] { return w.Open(page); });
}
BENCHMARK(BM_ActivityListOpen)->Unit(benchmark::kMicrosecond);

// Frames that run the page's own 1-s countdown tick are left out of the count.
void BM_TLActivityIdleFrame(benchmark::State& state) {
    ActivityWorld w;
    engine::GameObject* made = w.Open(TLActivityUI::Template());
    TLActivityUI* page = made ? made->GetComponent<TLActivityUI>() : nullptr;
    if (!page) {
        state.SkipWithError("the three-day page did not open");
        return;
    }
    // Half a simulated second for the page to settle before counting.
    w.Frames(30);
    // Both calls are cancelled by name before the count starts. At 60 frames a second a 1-s tick
    // falls on about one frame in 60, so the count would otherwise depend on how many frames ran.
    page->CancelInvoke("CoolDownGet");
    page->CancelInvoke("CoolDownLimit");
    bench::CountIdleFrameAllocations(state, [&] { w.Frames(1); });
}
BENCHMARK(BM_TLActivityIdleFrame)->Unit(benchmark::kMicrosecond);

void BM_GetDaysState(benchmark::State& state) {
    ActivityWorld w;
    const TimeLimitedActivityManager* model = TimeLimitedActivityManager::Instance.get().get();
    if (!model) {
        state.SkipWithError("no three-day activity");
        return;
    }
    uint64_t allocations = 0;
    int day = 0;
    for (auto _ : state) {
        const uint64_t before = bench::AllocationCount();
        // The argument cycles through 1, 2, 3: day 0 asks for 1, day 2 for 3, and day 3 for 1
        // again.
        benchmark::DoNotOptimize(model->GetDaysState(day % 3 + 1));
        allocations += bench::AllocationCount() - before;
        ++day;
    }
    // The total over the whole run, not a figure per call.
    state.counters["allocs"] = static_cast<double>(allocations);
}
BENCHMARK(BM_GetDaysState);

}  // namespace activities_bench
