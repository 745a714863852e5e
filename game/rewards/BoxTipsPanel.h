#pragma once
// A small panel with a short message over the current screen, outside the popup queue: it scales in
// on its first frame, and its button or the Back key (once) scale it out and destroy it.

#include <string>

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace zandrove {

class BoxTipsPanel : public engine::Behaviour {
  public:
    static constexpr const char* kTemplateName = "BoxTipsPanel";
    static constexpr float kAnimeSeconds = 0.3f;

    engine::Ref<engine::Transform> Panel;
    engine::Ref<engine::Text> TextLabel;
    bool isKeyEscapeClicked = false;

    // "Panel" with its "TextLabel" (showing the term "tips_default" until SetText) and "CloseBtn".
    static engine::Template Template();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetText(const std::string& text);
    void close();

  private:
    void OnKeyEscapeClicked();
    bool closing_ = false;
};

}  // namespace zandrove
