#pragma once
// A returning player's main scene past the menu's entrance with the day's quest popup closed: the
// starting point of the benchmarks of the menu's popups and bars.

#include <benchmark/benchmark.h>

#include "bench/MainSceneBench.h"
#include "engine/core/World.h"
#include "game/core/EventManager.h"
#include "game/core/GameData.h"
#include "game/screens/hub/PopBoxManager.h"

namespace zandrove {

struct QuietMenuWorld {
    static constexpr float kFrame = 1.0f / 60.0f;
    engine::World world;

    // `level` is the stored current level when above 0.
    explicit QuietMenuWorld(int level = 0) {
        LoadReturningPlayersMainScene(world, nullptr, level);
        Frames(90);
        events().UIClosePopBox.Invoke(EnumPopBoxType::quest);
        Frames(40);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    EventManager& events() { return *EventManager::Instance.get().get(); }
    GameData& data() { return *GameData::Instance(); }

    // One timed opening of the quest popup (its first frame: the tab, its rows and the layout),
    // then, untimed, a while open and the close; the run fails if the popup stays.
    void TimeQuestPopupOpening(benchmark::State& state) {
        events().UIOpenPopBox.Invoke(EnumPopBoxType::quest);
        Frames(1);
        state.PauseTiming();
        Frames(20);
        events().UIClosePopBox.Invoke(EnumPopBoxType::quest);
        Frames(25);
        if (PopBoxManager::curPopBoxType.get() != EnumPopBoxType::none) state.SkipWithError("the popup did not close");
        state.ResumeTiming();
    }
};

}  // namespace zandrove
