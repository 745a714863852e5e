/*
 * Builds the hammer's swing animation and reacts to its two events: showing the object restarts
 * the swing, the first event plays the effect, and the last hands over to the garage and hides the
 * hammer.
 */
#include "game/garage_shop/garage/HammerHitShow.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "game/garage_shop/garage/CarportUI.h"

namespace zandrove {

// The controller is built on the first call and shared by every caller afterwards. Both event
// names match methods in the header's method table, so renaming one means renaming the other.
engine::AnimatorControllerPtr HammerHitShow::HammerAnimator() {
    static const engine::AnimatorControllerPtr c = [] {
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->name = "HammerHit";
        engine::AnimatorStateDef swing{.name = "HammerHit", .length = 1.2f};
        swing.events.push_back({0.6f, "PlayHammerHit", {}});
        swing.events.push_back({1.0f, "HammerAniOver", {}});
        controller->states.push_back(swing);
        return controller;
    }();
    return c;
}

void HammerHitShow::OnEnable() {
    // Each showing swings from the start.
    if (auto* animator = gameObject()->GetComponent<engine::Animator>()) animator->Play("HammerHit", -1, 0.0f);
}

void HammerHitShow::PlayHammerHit() {
    if (engine::ParticleSystem* fx = HitFX.get()) fx->Play();
}

// The hammer hides itself even when there is no garage, so that the next SetActive(true) runs
// OnEnable again and restarts the swing.
void HammerHitShow::HammerAniOver() {
    if (CarportUI* garage = CarportUI::Instance()) garage->OpenRefitBikeUI();
    gameObject()->SetActive(false);
}

}  // namespace zandrove
