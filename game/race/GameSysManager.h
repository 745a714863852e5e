#pragma once
// Whether a level-gated feature is open at the player's current level, asked at one point of the
// game flow. The scene may set other levels than the defaults; the answers use what it holds.

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/WorldStatic.h"

namespace zandrove {

// Where in the flow a feature is asked about: the main menu, the track build, the way back.
enum class GameStage { start, end, back, none };

class GameSysManager : public engine::Behaviour {
  public:
    // The first one created; a second stays but is not the instance.
    static inline engine::WorldStatic<engine::Ref<GameSysManager>> instance;

    int UpgradeGuideLevel = 1;
    int RainbowMustOutLevel = 8;
    int SkinTryUnlockLevel = 5;
    int LimitRewardUnlockLevel = 7;

    void Awake() override;

    // The start-stage questions report "unlockSystem" each time they are asked at the unlocking
    // level, so the event repeats while the player stays there.
    bool CheckOpenGameSys(std::string_view unlockFeatures, GameStage gs) const;

  private:
    bool CarportOpen(int level) const;
};

}  // namespace zandrove
