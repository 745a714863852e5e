#pragma once
// Kept for the whole life of the app; the game's sounds play from the objects that make them.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/WorldStatic.h"

namespace zandrove {

class SoundManager : public engine::Behaviour {
  public:
    // The first one; a second copy destroys its own object.
    static inline engine::WorldStatic<engine::Ref<SoundManager>> instance;

    void Awake() override;
};

}  // namespace zandrove
