#pragma once
// The immediate-mode GUI pass: after LateUpdate, every live, started behaviour's OnGUI runs and
// may draw labels with GUI::Label. Nothing is rasterised; each pass records its labels (text,
// rectangle in screen pixels from the top-left, font size) in the world's GuiRecord, which is
// emptied at the start of the next pass, so it always holds what the last frame drew.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/math/Rect.h"

namespace engine {

struct GuiLabel {
    std::string text;
    Rect rect;
    int fontSize = 0;  // 0: the skin's default
};

class GuiRecord : public WorldService {
  public:
    explicit GuiRecord(World& /*world*/) {}
    const std::vector<GuiLabel>& labels() const { return labels_; }

  private:
    friend class GUI;
    friend class World;
    std::vector<GuiLabel> labels_;
};

class GUI {
  public:
    // Outside an OnGUI pass, or without an active world, nothing is drawn.
    static void Label(const Rect& rect, std::string_view text, int fontSize = 0);
};

}  // namespace engine
