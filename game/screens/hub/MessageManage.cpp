/*
 * Builds and runs a one-line message page. Register stores a builder that assembles the page when
 * the template is instantiated; SetMessage then fills the line, and closing destroys the object
 * without an animation.
 */
#include "game/screens/hub/MessageManage.h"

#include "engine/assets/MissingAssets.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/screens/hub/PageBuilder.h"

namespace zandrove {

using engine::Vector2;

void MessageManage::Register(engine::World& world) {
    engine::Templates::Register(world, kResourcePath, [](engine::GameObject* root) {
        auto* page = root->AddComponent<MessageManage>();
        PageBuilder::Blocker(root, "", engine::Color(0.0f, 0.0f, 0.0f, 0.5f));
        PageBuilder::ImageAt(root, "Bg", Vector2(0, 0), Vector2(600, 320));
        PageBuilder::TextAt(root, "MessageText", Vector2(0, 40), Vector2(540, 180), 30);
        // The button holds a Ref instead of a raw pointer, so a click does nothing once the page
        // is gone.
        engine::Ref<MessageManage> self(page);
        PageBuilder::ButtonAt(root, "CloseBtn", Vector2(0, -110), Vector2(240, 90),
                              [self](engine::GameObject*) {
                                  if (MessageManage* p = self.get()) p->OnClose();
                              });
        PageBuilder::Label(root, "CloseBtn/Text", "Message_OK", Vector2(0, 0), Vector2(240, 90), 30);
    });
}

void MessageManage::SetMessage(const std::string& text) {
    // The label is found by the name given in Register, so renaming one side alone makes the
    // message silently disappear.
    engine::GameObject* line = engine::FindChildObject(transform(), "MessageText");
    if (engine::Text* label = line ? line->GetComponent<engine::Text>() : nullptr) label->SetText(text);
}

void MessageManage::OnClose() { world().Destroy(gameObject()); }

}  // namespace zandrove
