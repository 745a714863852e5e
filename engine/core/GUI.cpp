/*
 * Records a label during the GUI pass; the text is copied, so callers may pass temporaries.
 */
#include "engine/core/GUI.h"

namespace engine {

void GUI::Label(const Rect& rect, std::string_view text, int fontSize) {
    World* world = World::Active();
    if (!world || !world->inGuiPass()) return;
    world->Get<GuiRecord>().labels_.push_back(GuiLabel{std::string(text), rect, fontSize});
}

}  // namespace engine
