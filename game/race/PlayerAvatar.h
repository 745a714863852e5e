#pragma once
// Builds the player's 3D model from the equipped items: the bike with its animator and three turbo
// effects, the rider with its animator and up to three copies of its weapon, and the tyre mark. It
// lives across scene loads and is rebuilt whole every time the equipment may have changed; the
// parts go to the player's controller.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/WorldStatic.h"

namespace zandrove {

class PlayerController;

class PlayerAvatar : public engine::Behaviour {
  public:
    // The newest copy; an earlier one is left alone.
    static inline engine::WorldStatic<engine::Ref<PlayerAvatar>> instance;

    // The holders, set in the scene: the bike and rider models, the tyre mark, the turbo effects.
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::GameObject> tyreObject;
    engine::Ref<engine::GameObject> FXGameObj;
    // Who receives the parts; the live player's controller when not set.
    engine::Ref<PlayerController> controller;

    void Awake() override;
    void Start() override;

    // Rebuilds the whole model from the equipped ids.
    void ChangeAvatar();

  private:
    PlayerController* Controller() const;
    void ClearModel(PlayerController* player);
    void BuildBike(PlayerController* player);
    engine::GameObject* BuildRider(PlayerController* player);
    void BuildWeapons(PlayerController* player, engine::GameObject* rider);
    void BuildTyreMark(PlayerController* player);
};

}  // namespace zandrove
