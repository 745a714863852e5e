#pragma once
// The key chest's skin reveal: laid over the key chest when a chest pays its skin (already granted
// and equipped), it plays the box opening, shows the skin on its stage with its quality and name
// under "congrats", and closes on its confirm button or, once the box has closed, the Back key.
// The stage "ShowModel" is detached to the scene root on creation and dies with the page; after a
// race there is no shop camera, so the page's own camera draws the stage into "SkinModel".

#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"

namespace zandrove {

struct ItemEntity;

class UIKeyOpenChestSkin : public engine::Behaviour {
    ZANDROVE_METHODS(UIKeyOpenChestSkin, ZMETHOD(UIKeyOpenChestSkin, BoxOpen),
                     ZMETHOD(UIKeyOpenChestSkin, showDrive_001), ZMETHOD(UIKeyOpenChestSkin, BoxClose))
  public:
    static constexpr const char* kTemplateName = "UIKeyOpenChestSkin";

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
    // The box animation's events.
    void BoxOpen() { OpenBoxAnima(); }
    void showDrive_001();
    void BoxClose();
    void OpenBoxAnima();
    void CloseBoxAnima();
    void OnClickConfirm();
    void OnKeyEscapeClicked();
    void DestroyModel();

  private:
    bool listening_ = false;
    std::vector<engine::Ref<engine::GameObject>> made_;
};

}  // namespace zandrove
