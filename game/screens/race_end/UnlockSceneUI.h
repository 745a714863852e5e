#pragma once
// The new-map page of the return to the menu: the map reached, its circle icon and, except on the
// rainbow map, its trap. Its continue button ("ReviveBtn") or the first Back key lets the return
// go on (`UIManager.isClickContiune`) and destroys the page.
//
// Template "UnlockSceneUIPrefab": "TopPanel", "MiddlePanel" with "NewSceneNameText" and "MapIcon",
// "RainbowPanel" with "RainbowText", "TrapPanel" with "TrapIcon" and "TrapInfoText", "ReviveBtn".

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"

namespace zandrove {

class UnlockSceneUI : public engine::Behaviour {
  public:
    static constexpr const char* kTemplateName = "UnlockSceneUIPrefab";
    // The rainbow map has a sky road instead of a trap.
    static constexpr int kRainbowMap = 2;

    bool isKeyEscapeClicked = false;

    static engine::Template Template();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnClickContiune();

  private:
    void OnKeyEscape();
};

}  // namespace zandrove
