#pragma once
// The hub's message page: a line of text on a panel with a close button. The panel scales in on
// its first frame; the close button or the first Back key of a showing scales it out and the page
// is gone 0.3 s later. Further Back keys of that showing do nothing.

#include <string>

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {
class Text;
}

namespace zandrove {

class MessagePanel : public engine::Behaviour {
  public:
    static constexpr const char* kTemplateName = "MessagePanel";
    static constexpr float kCloseSeconds = 0.3f;

    engine::Ref<engine::Transform> Panel;
    engine::Ref<engine::Text> Text;
    bool isKeyEscapeClicked = false;

    // "Panel", "Panel/Text" and "Panel/CloseBtn".
    static engine::Template Template();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void SetMessage(const std::string& text);
    void OnClose();
    void OnKeyEscape();
};

}  // namespace zandrove
