#pragma once
// Small lookups the garage's pages share: a child by path, shown or hidden, its text, term, image or
// button. Every one tests what it finds and does nothing on a missing part.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace zandrove {

struct GarageUi {
    static engine::Transform* At(engine::Transform* root, std::string_view path) {
        return root ? (path.empty() ? root : root->Find(path)) : nullptr;
    }
    static engine::Transform* At(engine::GameObject* root, std::string_view path) {
        return At(root ? root->transform() : nullptr, path);
    }
    static void Show(engine::Transform* t, bool on) {
        if (t && t->gameObject()->activeSelf() != on) t->gameObject()->SetActive(on);
    }
    static void Show(engine::GameObject* go, bool on) {
        if (go && go->activeSelf() != on) go->SetActive(on);
    }
    static void Show(engine::Transform* root, std::string_view path, bool on) { Show(At(root, path), on); }
    static bool Shown(engine::Transform* t) { return t && t->gameObject()->activeSelf(); }
    static engine::Text* TextOf(engine::Transform* root, std::string_view path = {});
    static engine::Image* ImageOf(engine::Transform* root, std::string_view path = {});
    static engine::Button* ButtonOf(engine::Transform* root, std::string_view path = {});
    static void SetText(engine::Transform* root, std::string_view path, std::string text);
    // The text shows a term's translation (and follows the language).
    static void SetTerm(engine::Transform* root, std::string_view path, std::string_view term);
    static void SetSprite(engine::Transform* root, std::string_view path, engine::SpritePtr sprite);
    static void SetColor(engine::Transform* root, std::string_view path, const engine::Color& color);
    static void SetInteractable(engine::Transform* root, std::string_view path, bool on);
    // A colour from 0-255 components, alpha full.
    static engine::Color Rgb(int r, int g, int b) { return engine::Color(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f); }
    // The quality term of an item quality: "basic", "rare", "epic", else "item".
    static const char* QualityTerm(int quality);
    // The number an object's name starts with ("801*inGame" is 801, a page "2" is 2); 0 without one.
    static int NumberOf(const engine::GameObject* go) {
        int n = 0;
        if (!go) return 0;
        for (char c : go->name()) {
            if (c < '0' || c > '9') break;
            n = n * 10 + (c - '0');
        }
        return n;
    }
    static int NumberOf(const engine::Transform* t) { return t ? NumberOf(t->gameObject()) : 0; }
    // Paints a strip's page dots (`colour` of each index, `reached` on `page`) and makes each dot not
    // yet bound jump to its own page on a tap.
    static void PageDots(engine::Transform* dots, int page, const std::function<engine::Color(int)>& colour,
                         const engine::Color& reached, const std::function<void(int)>& jump);
    // Stores the player state at once (every grant ends here).
    static void Save();
};

}  // namespace zandrove
