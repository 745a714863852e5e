#pragma once
// The kind of a track object a rider can meet, on the object whose collider the rider touches.

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/race/RoadItemType.h"

namespace zandrove {

class roadItem : public engine::Behaviour {
  public:
    RoadItemType type = RoadItemType::none;
    // Played on some contacts (snowman, dung).
    engine::Ref<engine::ParticleSystem> OnHitEffect;
    // A sound object, shown to play.
    engine::Ref<engine::GameObject> sound;

    // Shows the sound object while the sound switch is on.
    void PlaySound();
};

}  // namespace zandrove
