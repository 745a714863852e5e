#pragma once
// The game's two scenes, registered by name on a world:
//   "Loading"    the loading controls, the loading manager with its canvas, progress bar, tip and
//                (for test builds) the GM panel, and the templates of the consent and update pages;
//   "MainScene"  the event hub, the player state, the bootstrap that makes the persistent managers,
//                the debug switches, created in this order (each relies on the one before), and
//                the track's camera, lights, effects and gates.

#include <string_view>

#include "engine/assets/Template.h"
#include "engine/core/World.h"
#include "game/scenes/SceneOptions.h"

namespace zandrove {

class GameScenes {
  public:
    static constexpr std::string_view kLoading = "Loading";
    static constexpr std::string_view kMainScene = "MainScene";

    static void Register(engine::World& world, SceneOptions options = {});

    static void BuildLoading(engine::World& world, const SceneOptions& options);
    static void BuildMainScene(engine::World& world, const SceneOptions& options);
    // The GameManager object of the main scene: the race session and its tuning record, which reads
    // the tables the player state has bound.
    static engine::Template GameManagerTemplate();
    // The track's side of the main scene: the main camera with the map looks, the sun and the
    // assist light, the weather effects, the settings object, the feature gates and the curved
    // world (GameScenesTrack.cpp).
    static void BuildTrackObjects(engine::World& world);
    static engine::Template SoundManagerTemplate();
    static engine::Template LevelManagerTemplate();
};

}  // namespace zandrove
