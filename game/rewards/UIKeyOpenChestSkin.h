#pragma once
// The key chest's skin reveal: laid over the key chest when a chest pays its skin (already granted
// and equipped), it plays the box opening, shows the skin on its stage with its quality and name
// under "congrats", and closes on its confirm button or, once the box has closed, the Back key.
// The stage "ShowModel" is detached to the scene root on creation and dies with the page.

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace zandrove {

struct ItemEntity;

class UIKeyOpenChestSkin : public engine::Behaviour {
  public:
    static constexpr const char* kTemplateName = "UIKeyOpenChestSkin";
    // The box animation's events: the box opens, then closes and the confirm button comes.
    static constexpr float kOpenAt = 0.5f;
    static constexpr float kCloseAt = 1.5f;

    engine::Ref<engine::GameObject> ShowModel;
    engine::Ref<engine::GameObject> currenBikeModle, currenRiderModle, model;
    int itemID = 0;
    bool isKeyEscapeClicked = false;

    static engine::Template Template();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void SetBoxRewards(int skinID);
    void OpenBoxAnima();
    void CloseBoxAnima();
    void OnClickConfirm();
    void OnKeyEscapeClicked();
    void DestroyModel();

  private:
    bool listening_ = false;
    engine::Routine BoxAnimation();
    void StageModel(const ItemEntity& item);
};

}  // namespace zandrove
