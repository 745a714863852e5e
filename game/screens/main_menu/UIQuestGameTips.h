#pragma once
// The exit dialog of the main page: "return" closes it, "quit" ends the app. The first Back key
// of an opening closes it; later ones of that opening are ignored.

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"

namespace zandrove {

class UIQuestGameTips : public engine::Behaviour {
  public:
    static constexpr const char* kTemplateName = "QuitGameBox";

    bool isKeyEscapeClicked = false;

    static engine::Template Template();

    void OnEnable() override;
    void OnDisable() override;
    void OnReturn();
    void OnQuit();
    void OnKeyEscapeClicked();
};

}  // namespace zandrove
