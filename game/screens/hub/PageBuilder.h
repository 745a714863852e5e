#pragma once
// Small helpers the page templates of this folder (and the loading scene) are written with: an
// element by child path with its size and offset from the parent's centre, a full-stretch element,
// an image, a button bound to a page operation, a label showing a term.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace zandrove {

class PageBuilder {
  public:
    // The object at `path` under root (made when missing), sized and placed about the parent's centre.
    static engine::RectTransform* Element(engine::GameObject* root, std::string_view path,
                                          engine::Vector2 offset, engine::Vector2 size);
    // Stretched over its parent.
    static engine::RectTransform* Stretch(engine::GameObject* root, std::string_view path);
    static engine::Image* ImageAt(engine::GameObject* root, std::string_view path, engine::Vector2 offset,
                                  engine::Vector2 size, engine::Color color = engine::Color::white());
    // A full-stretch image that takes every tap under it (a page's dim background).
    static engine::Image* Blocker(engine::GameObject* root, std::string_view path, engine::Color color);
    // An image with a button whose click calls `onClick` with the button's object (the binding a page
    // template makes; it survives RemoveAllListeners).
    static engine::Button* ButtonAt(engine::GameObject* root, std::string_view path, engine::Vector2 offset,
                                    engine::Vector2 size, std::function<void(engine::GameObject*)> onClick);
    // A text showing the term's translation (kept up to date with the language).
    static engine::Text* Label(engine::GameObject* root, std::string_view path, std::string term,
                               engine::Vector2 offset, engine::Vector2 size, int fontSize = 28);
    // A text whose content the page sets.
    static engine::Text* TextAt(engine::GameObject* root, std::string_view path, engine::Vector2 offset,
                                engine::Vector2 size, int fontSize = 28);
};

}  // namespace zandrove
