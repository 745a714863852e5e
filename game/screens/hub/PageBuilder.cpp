/*
 * Builds the pieces of a page template under a root object, each addressed by its child path.
 * Element and Stretch fetch the object and lay out its rect; ImageAt, Blocker and TextAt put one
 * component on top of that, and ButtonAt and Label build further on ImageAt and TextAt. Components
 * are added without looking for an existing one, so a template should call a component helper once
 * per path.
 */
#include "game/screens/hub/PageBuilder.h"

#include "engine/assets/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localize.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace zandrove {

engine::RectTransform* PageBuilder::Element(engine::GameObject* root, std::string_view path,
                                            engine::Vector2 offset, engine::Vector2 size) {
    engine::GameObject* go = engine::Child(root, path);
    engine::RectTransform* rect = engine::RectTransform::Ensure(go);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(offset);
    return rect;
}

engine::RectTransform* PageBuilder::Stretch(engine::GameObject* root, std::string_view path) {
    engine::RectTransform* rect = engine::RectTransform::Ensure(engine::Child(root, path));
    // With the anchors on the parent's opposite corners the size delta is a difference from the
    // parent's size, so zero here keeps the rect equal to the parent even when the parent is
    // resized.
    rect->SetAnchors(engine::Vector2::zero(), engine::Vector2::one());
    rect->SetSizeDelta(engine::Vector2::zero());
    rect->SetAnchoredPosition(engine::Vector2::zero());
    return rect;
}

engine::Image* PageBuilder::ImageAt(engine::GameObject* root, std::string_view path, engine::Vector2 offset,
                                    engine::Vector2 size, engine::Color color) {
    engine::Image* image = Element(root, path, offset, size)->gameObject()->AddComponent<engine::Image>();
    image->SetColor(color);
    return image;
}

engine::Image* PageBuilder::Blocker(engine::GameObject* root, std::string_view path, engine::Color color) {
    engine::Image* image = Stretch(root, path)->gameObject()->AddComponent<engine::Image>();
    image->SetColor(color);
    return image;
}

engine::Button* PageBuilder::ButtonAt(engine::GameObject* root, std::string_view path, engine::Vector2 offset,
                                      engine::Vector2 size,
                                      std::function<void(engine::GameObject*)> onClick) {
    engine::Image* image = ImageAt(root, path, offset, size);
    engine::GameObject* go = image->gameObject();
    engine::Button* button = go->AddComponent<engine::Button>();
    // The listener keeps a Ref, not the bare pointer, and tests it before the call, so a click
    // arriving after the object is gone does nothing. onClick must hold a callable, since calling
    // an empty std::function throws.
    engine::Ref<engine::GameObject> self(go);
    button->onClick.AddPersistentListener(go, [onClick = std::move(onClick), self] {
        if (self) onClick(self.get());
    });
    return button;
}

engine::Text* PageBuilder::Label(engine::GameObject* root, std::string_view path, std::string term,
                                 engine::Vector2 offset, engine::Vector2 size, int fontSize) {
    engine::Text* text = TextAt(root, path, offset, size, fontSize);
    text->gameObject()->AddComponent<engine::Localize>()->SetTerm(std::move(term));
    return text;
}

engine::Text* PageBuilder::TextAt(engine::GameObject* root, std::string_view path, engine::Vector2 offset,
                                  engine::Vector2 size, int fontSize) {
    engine::Text* text = Element(root, path, offset, size)->gameObject()->AddComponent<engine::Text>();
    text->SetFontSize(fontSize);
    // Text takes no raycasts, so a caption laid over a button leaves the tap to the button.
    text->SetRaycastTarget(false);
    return text;
}

}  // namespace zandrove
