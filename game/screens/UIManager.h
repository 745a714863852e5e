#pragma once
// The screen manager of the main scene: the hub, the race HUD, the results and the wallet display.
// For now it carries the wallet (coins and diamonds with their rules), the reward fly effects, the
// shared award pictures and the current festival activity; the screens themselves land here with
// the main menu.

#include <vector>

#include "engine/anim/AudioClip.h"
#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldStatic.h"
#include "engine/ui/Sprite.h"
#include "game/core/tables/LiveOpsTables.h"

namespace zandrove {

class UIManager : public engine::Behaviour {
  public:
    static inline engine::WorldStatic<engine::Ref<UIManager>> m_Instance;

    static constexpr int kMaxCoins = 1000000000;

    // ---------------------------------------------------------------- set in the scene
    // Entry 2 is the gold icon, entry 3 the diamond icon.
    std::vector<engine::SpritePtr> CommonSprite;
    // Award backgrounds by item quality (entry 3 for props and boxes).
    std::vector<engine::SpritePtr> SkinAwardQualityBg;
    // The battle-pass progress widget of the main screen.
    engine::Ref<engine::Transform> battlePassProcess;
    // The fly effects and the sound played with them.
    engine::Template coinEffectPrefab;
    engine::Template diamondEffectPrefab;
    engine::Template trophyEffectPrefab;
    engine::AudioClipPtr rewardSound;

    void Awake() override;

    // ---------------------------------------------------------------- wallet
    // Adds coins. A gain (`isAdded`) is doubled under the race's double-coin item and a positive one
    // is multiplied by the coin bonus, truncated; the total stays within 0..kMaxCoins.
    void UpdateCoinsUI(int coins, bool isAdded);
    // Adds diamonds (negative to spend); the total stays at 0 or above.
    void UpdateDiamondUI(int diamond);

    // ---------------------------------------------------------------- effects
    // Nothing without a start; the coins appear there (and fly to the target when one is given).
    void CreateCoinEffect(engine::Transform* posTransform, engine::Transform* targetTransform);
    void CreateDiamondEffect(engine::Transform* posTransform);
    // Only while the battle pass is switched on.
    void CreateTrophyEffect(engine::Transform* posTransform, engine::Transform* targetTransform);
    // Once on the manager's audio source, while sound is on.
    void PlaySound(const engine::AudioClipPtr& clip);

    // ---------------------------------------------------------------- results
    // The finish of a normal race, after the race or the rate page. So far: the race-end tracking
    // events and the page view of the results; the race record, CompleteGame and the ranking
    // follow with the results page.
    void ShowResultUI();

    // ---------------------------------------------------------------- activities
    // The festival activity to show now, or null.
    const FestivaIActivityEntity* GetCurrentFestivaIActivity() const;

    // ---------------------------------------------------------------- tracking permission
    // Set while the tracking pre-prompt is up, and when the show check finds it off or the player
    // too new; cleared when the page goes and after a race.
    bool isShowIDFAPage = false;
    // The show check: at most three showings a day apart from level 3 on while the switch is on;
    // after three undecided showings the system prompt is asked for once, directly.
    void IsOpenIDFAPage();
    void OpenIDFAPage();

    // ---------------------------------------------------------------- track
    // The rainbow ramp's marker on the race HUD's progress bar, shown by the track builder when the
    // track has a ramp; none until the race HUD is built.
    engine::Ref<engine::GameObject> RainbowPos;

  private:
    engine::GameObject* MakeEffect(const engine::Template& effect, engine::Transform* posTransform);
};

}  // namespace zandrove
