/*
 * Lends out copies of one template and takes them back, hiding them between uses instead of
 * destroying them. Init comes first, as nothing can be made without a template and a parent. Take
 * then hands out a kept copy reset by Restore, or a fresh one from Make, while Warm fills the pool
 * ahead. Give brings a copy back through Keep, either at once or by noting a due time that Tick
 * acts on, so a delayed return needs Tick to keep running.
 */
#include "game/screens/race/PopupPool.h"

#include <algorithm>
#include <utility>

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace zandrove {

void PopupPool::Init(engine::Template prefab, engine::Transform* parent) {
    prefab_ = std::move(prefab);
    parent_ = engine::Ref<engine::Transform>(parent);
}

PopupPool::Popup* PopupPool::Find(const engine::GameObject* popup) {
    // Null is turned away first, or it would match an entry whose object is already gone.
    if (!popup) return nullptr;
    for (auto& p : popups_)
        if (p->object.get() == popup) return p.get();
    return nullptr;
}

bool PopupPool::Owns(const engine::GameObject* popup) const {
    return const_cast<PopupPool*>(this)->Find(popup) != nullptr;
}

size_t PopupPool::Made() const {
    return static_cast<size_t>(
        std::count_if(popups_.begin(), popups_.end(), [](const auto& p) { return bool(p->object); }));
}

size_t PopupPool::Kept() const {
    return static_cast<size_t>(
        std::count_if(popups_.begin(), popups_.end(), [](const auto& p) { return p->object && p->kept; }));
}

engine::GameObject* PopupPool::Take() {
    // Popups destroyed by others leave the pool here (never while Tick walks it).
    if (!ticking_) std::erase_if(popups_, [](const auto& p) { return !p->object; });
    for (auto& p : popups_) {
        if (!p->kept || !p->object) continue;
        Restore(*p);
        return p->object.get();
    }
    Popup* made = Make();
    return made ? made->object.get() : nullptr;
}

void PopupPool::Warm(size_t count) {
    // Copies in use count too: asked for 6 with 4 alive, this makes 2. A null from Make has to end
    // the loop, since Made() would not grow.
    while (Made() < count) {
        Popup* made = Make();
        if (!made) return;
        Keep(*made);
    }
}

PopupPool::Popup* PopupPool::Make() {
    engine::Transform* parent = parent_.get();
    if (!prefab_ || !parent) return nullptr;
    engine::GameObject* made = engine::Instantiate(prefab_, parent);
    Popup& p = *popups_.emplace_back(std::make_unique<Popup>());
    p.object = engine::Ref<engine::GameObject>(made);
    // Hidden children are included, so a part that starts hidden is recorded and later put back
    // hidden.
    const std::vector<engine::Transform*> parts = made->GetComponentsInChildren<engine::Transform>(true);
    p.parts.reserve(parts.size());
    for (engine::Transform* t : parts) {
        Part part;
        part.transform = engine::Ref<engine::Transform>(t);
        part.localPosition = t->localPosition();
        part.localScale = t->localScale();
        part.active = t->gameObject()->activeSelf();
        if (auto* graphic = t->gameObject()->GetComponent<engine::Graphic>()) {
            part.graphic = engine::Ref<engine::Graphic>(graphic);
            part.color = graphic->color();
        }
        p.parts.push_back(part);
    }
    return &p;
}

bool PopupPool::Give(engine::GameObject* popup, float delay) {
    Popup* p = Find(popup);
    if (!p || p->kept || popup->IsPendingDestroy()) return false;
    if (delay > 0.0f) {
        const double due = popup->world().time().time + static_cast<double>(delay);
        // A delay of 2 asked at time 10 gives 12; asking at 11 for 0.5 moves it to 11.5, while
        // asking for 3 would give 14 and changes nothing.
        if (p->due < 0.0 || due < p->due) p->due = due;
        return true;
    }
    Keep(*p);
    return true;
}

void PopupPool::Keep(Popup& p) {
    // Marked first: a killed tween's OnKill may hand the same popup back again.
    p.kept = true;
    p.due = -1.0;
    engine::Ref<engine::GameObject> object = p.object;
    for (size_t i = 0; i < p.parts.size(); ++i) {
        if (engine::Transform* t = p.parts[i].transform.get()) engine::Tweens::Kill(t);
        if (engine::Graphic* g = p.parts[i].graphic.get()) engine::Tweens::Kill(g);
    }
    if (engine::GameObject* o = object.get()) o->SetActive(false);
}

void PopupPool::Restore(Popup& p) {
    p.kept = false;
    p.due = -1.0;
    engine::GameObject* object = p.object.get();
    engine::Transform* parent = parent_.get();
    if (parent && object->transform()->parent() != parent) object->transform()->SetParent(parent, false);
    for (const Part& part : p.parts) {
        engine::Transform* t = part.transform.get();
        if (!t) continue;
        t->SetLocalPosition(part.localPosition);
        t->SetLocalScale(part.localScale);
        // The root is left out here and shown last, so the popup appears with its parts already
        // reset.
        if (t != object->transform()) t->gameObject()->SetActive(part.active);
        if (engine::Graphic* g = part.graphic.get()) g->SetColor(part.color);
    }
    object->transform()->SetAsLastSibling();
    object->SetActive(true);
}

void PopupPool::Tick(double now) {
    ticking_ = true;
    // Walked by index, since Keep kills tweens whose callbacks may take another popup and grow the
    // vector, which would break an iterator.
    for (size_t i = 0; i < popups_.size(); ++i) {
        Popup& p = *popups_[i];
        if (p.kept || p.due < 0.0 || p.due > now || !p.object) continue;
        Keep(p);
    }
    ticking_ = false;
}

}  // namespace zandrove
