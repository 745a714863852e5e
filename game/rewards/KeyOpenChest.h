#pragma once
// The key-chest page: three keys open a chest after a race (or from the revive page). It is a page
// of the hub, shown and hidden, never destroyed. So far it carries its reset and its way out: the
// continue button hides it and hands over by `ContType` (the ranking after a race, the revive
// page's decline otherwise). The chests themselves come with the chest page's own flow.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/WorldStatic.h"

namespace zandrove {

class KeyOpenChest : public engine::Behaviour {
  public:
    enum class ContinueType { NextStage = 0, Revive = 1 };

    static inline engine::WorldStatic<engine::Ref<KeyOpenChest>> Instance;
    static inline engine::WorldStatic<ContinueType> ContType{ContinueType::NextStage};

    // Chests opened on this showing.
    int openedCount = 0;

    // Makes the page under the hub, hidden, and hands it to the hub (`keyChestPage`).
    static engine::GameObject* BuildPage(engine::GameObject* hub);

    void Awake() override;
    void OnDestroy() override;
    void resetPage();
    // Hides the page and carries on where it was opened from.
    void ClosePage();
};

}  // namespace zandrove
