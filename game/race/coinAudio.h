#pragma once
// A pickup's model: coins, keys, diamonds and the track chest. It makes the pickup collectable
// once (a second contact in the same frame counts nothing), plays the pick animation, hides the
// pickup 61 frames after the pick together with its road item object (a key: the object above
// that), pulls coins towards the player while the session's magnet is on, and runs its animator
// only from 80 ahead of the player to 20 behind. A pool's reuse arms it again (OnEnable).
//
// What a contact does to the rider is the rider's (PlayerController::hitTrigger); it calls the
// pick operations here.

#include <array>
#include <optional>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/SystemRandom.h"

namespace zandrove {

class coinAudio : public engine::Behaviour {
  public:
    static constexpr int kLife = 60;
    static constexpr float kPulledHeight = 0.6f;
    // The player's z minus the pickup's: its animator runs for a within (−80, 20).
    static constexpr float kAnimateAhead = 80.0f, kAnimateBehind = 20.0f;
    static constexpr std::array<std::string_view, 3> aniNames = {"PickedUp_GoldCoin1", "PickedUp_GoldCoin2",
                                                                 "PickedUp_GoldCoin3"};

    // Set on the object.
    float CoinFollowSpeed = 0.05f;
    engine::Ref<engine::GameObject> sound;

    bool picked = false;
    int life = kLife;
    bool attracted = false;
    float proximity = 0.0f;
    bool isCoin = false;
    bool isKey = false;
    engine::Ref<engine::Animator> ani;
    engine::Ref<engine::Transform> player;

    void OnEnable() override;
    void Start() override;
    void Update() override;

    // The picks; each does nothing once picked.
    void pick(int val, bool shock = false);
    void pickKey();
    void pickDiamond(int val);
    void pickChest();
    // One frame of the magnet's pull towards the rider standing there.
    void Magnet(const engine::Vector3& rider);
    // Shows the pick sound while the sound switch is on.
    void PlaySound();

  private:
    void Hide();
    void CullAnimator(const engine::Vector3& rider);
    static constexpr float kRangeMargin = 1.0001f;
    void PlayPick(std::string_view state);
    // The road item object this model belongs to.
    engine::GameObject* Item() const;

    std::optional<engine::SystemRandom> rd_;
};

}  // namespace zandrove
