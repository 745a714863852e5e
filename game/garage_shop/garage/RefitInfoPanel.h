#pragma once
// The refit bonus widget: one stage with its number, stars and up to three bonuses, or hidden.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/core/tables/ItemTables.h"

namespace zandrove {

class RefitInfoPanel : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> AddTypes;

    // "StageText", "Stars/0..2" and "AddTypes/addTypeA..C" with their value texts, under `root`.
    static void BuildParts(engine::GameObject* root);
    static RefitInfoPanel* BuildInto(engine::GameObject* root);
    // Fills the parts of `root` from a stage (the result page shares the layout).
    static void Fill(engine::Transform* root, engine::Transform* addTypes, const RefitEntity& row);

    void SetRefitInfo(const RefitEntity* refitEntity);
};

}  // namespace zandrove
