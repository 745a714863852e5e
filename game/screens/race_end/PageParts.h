#pragma once
// Reaching the parts of a race-end page by child path: every helper takes a missing page or child
// as "nothing to do", as the pages' templates may leave a part out.

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace zandrove::race_end {

inline engine::GameObject* ChildOf(engine::GameObject* root, std::string_view path) {
    if (!root) return nullptr;
    if (path.empty()) return root;
    engine::Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

inline engine::Transform* TransformOf(engine::GameObject* root, std::string_view path) {
    engine::GameObject* child = ChildOf(root, path);
    return child ? child->transform() : nullptr;
}

template <typename T>
T* PartOf(engine::GameObject* root, std::string_view path) {
    engine::GameObject* child = ChildOf(root, path);
    return child ? child->GetComponent<T>() : nullptr;
}

inline void ShowPart(engine::GameObject* root, std::string_view path, bool shown) {
    if (engine::GameObject* child = ChildOf(root, path)) child->SetActive(shown);
}

inline bool PartShown(engine::GameObject* root, std::string_view path) {
    engine::GameObject* child = ChildOf(root, path);
    return child && child->activeInHierarchy();
}

}  // namespace zandrove::race_end
