#pragma once
// The start try offer bar `StartTryItem`: "bg", "Text", "TryBtn" (try a prop for an ad), "Free"
// (try it free, after enough declines) and "NOTHANKSBtn". Nothing in the game opens it; shown, it
// picks its offer and enables the decline 2 s later. Declining or accepting starts the race.

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
}

namespace zandrove {

class StartTryItemBar : public engine::Behaviour {
  public:
    void OnEnable() override;
    void OnDisable() override;

    // Under the hub, hidden; handed to the hub as `StartTryItem`.
    static engine::GameObject* Build(engine::GameObject* hub);
};

}  // namespace zandrove
