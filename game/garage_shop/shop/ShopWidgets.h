#pragma once
// Small lookups the shop's sections share: a child by path under an element, shown or hidden, its
// text or button, and a term's translation.

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/LocalizationService.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace zandrove::ShopWidgets {

inline engine::Transform* Under(engine::Transform* at, std::string_view path) {
    return at ? at->Find(path) : nullptr;
}

inline void Show(engine::Transform* at, std::string_view path, bool shown) {
    if (engine::Transform* t = Under(at, path)) t->gameObject()->SetActive(shown);
}

inline bool IsShown(engine::Transform* at, std::string_view path) {
    engine::Transform* t = Under(at, path);
    return t && t->gameObject()->activeSelf();
}

inline engine::Text* TextOf(engine::Transform* at, std::string_view path) {
    engine::Transform* t = Under(at, path);
    return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
}

inline engine::Button* ButtonOf(engine::Transform* at, std::string_view path) {
    engine::Transform* t = Under(at, path);
    return t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
}

inline std::string Term(engine::World& world, std::string_view term) {
    return world.Get<engine::LocalizationService>().terms().Translate(term);
}

inline float Height(const engine::Transform* t) {
    const auto* rect = engine::RectTransform::Of(t);
    return rect ? rect->rect().height : 0.0f;
}

inline void Pose(engine::GameObject* go, engine::Vector3 at, engine::Vector3 euler) {
    if (!go) return;
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalEulerAngles(euler);
    go->transform()->SetLocalScale(engine::Vector3::one());
}

// The term of a quality's label ("basic", "rare", "epic", "item"); empty outside them.
inline const char* QualityTerm(int quality) {
    constexpr const char* kTerms[] = {"basic", "rare", "epic", "item"};
    return quality >= 0 && quality < 4 ? kTerms[quality] : "";
}

}  // namespace zandrove::ShopWidgets
