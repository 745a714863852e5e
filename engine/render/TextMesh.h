#pragma once
// A text drawn in the 3D scene (a speed board's "- 50KM/H -", a rider's rank): the text and the
// name of its font. The MeshRenderer on the same object draws it.

#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

class TextMesh : public Component {
  public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    // The same, into the kept string (no new storage when it fits).
    void AssignText(std::string_view text) { text_.assign(text); }
    void ReserveText(size_t bytes) { text_.reserve(bytes); }
    const std::string& fontName() const { return fontName_; }
    void SetFontName(std::string name) { fontName_ = std::move(name); }

  protected:
    void OnAttached() override;

  private:
    std::string text_;
    std::string fontName_;
};

}  // namespace engine
