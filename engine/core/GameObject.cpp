/*
 * Keeps an object's active state, components and transform in step with its World. The static
 * calls go to the active world and give null or an empty list without one. SetActive hands the
 * subtree to the World, while Attach calls Awake itself and leaves enabling to the World. The
 * transform stays at components_[0], which both the destruction order and ReplaceTransform rely
 * on.
 */
#include "engine/core/GameObject.h"

#include <string>

#include "engine/core/World.h"
#include "engine/log/Debug.h"

namespace engine {

GameObject::GameObject(World* world, std::string name) : world_(world), name_(std::move(name)) {}

GameObject::~GameObject() {
    // Components go in reverse order of addition; the transform (first) goes last.
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name) {
    World* w = World::Active();
    if (!w) {
        Debug::LogError("GameObject::Create without an active world");
        return nullptr;
    }
    return w->CreateGameObject(std::move(name));
}

GameObject* GameObject::Find(std::string_view name) {
    World* w = World::Active();
    return w ? w->Find(name) : nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    World* w = World::Active();
    return w ? w->FindGameObjectsWithTag(tag) : std::vector<GameObject*>{};
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Transform* parent = transform_->parent();
    bool parentActive = !parent || parent->gameObject()->activeInHierarchy_;
    // Under an inactive parent the object's state in the hierarchy cannot change, so only its own
    // flag is kept.
    if (!parentActive) return;
    // An object waiting to be destroyed can still be switched off, but it is not woken again.
    if (IsPendingDestroy() && active) return;
    if (active)
        world_->ActivateSubtree(this);
    else
        world_->DeactivateSubtree(this);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    raw->OnAttached();
    if (auto* b = dynamic_cast<Behaviour*>(raw)) {
        world_->RegisterBehaviour(b);
        if (activeInHierarchy_) {
            b->awoken_ = true;
            b->Awake();
            // Awake may have disabled, deactivated or destroyed this behaviour, or already made it
            // live, so each is checked again before enabling.
            if (b->enabled_ && !b->live_ && activeInHierarchy_ && !b->IsPendingDestroy())
                world_->EnableBehaviour(b);
        }
    }
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> t) {
    Transform* old = transform_;
    Transform* fresh = t.get();
    fresh->gameObject_ = this;
    fresh->parent_ = old->parent_;
    fresh->children_ = std::move(old->children_);
    fresh->localPosition_ = old->localPosition_;
    fresh->localRotation_ = old->localRotation_;
    fresh->localScale_ = old->localScale_;
    fresh->watchedBelow_ = old->watchedBelow_;
    fresh->watchedHere_ = old->watchedHere_;
    // The children must point at the new transform before the old one is freed below.
    for (Transform* child : fresh->children_) {
        child->parent_ = fresh;
        child->MarkWorldStale(true);
    }
    // Overwriting the entry in place keeps the order among the siblings or roots.
    if (fresh->parent_) {
        for (auto& c : fresh->parent_->children_)
            if (c == old) c = fresh;
    } else {
        for (auto& r : world_->roots_)
            if (r == old) r = fresh;
    }
    transform_ = fresh;
    world_->NotifyDestroyed(*old);  // tweens and caches on the old transform let go of it now
    components_[0] = std::move(t);  // frees the old transform
    fresh->OnAttached();
}

void GameObject::SendMessage(std::string_view method, const MessageArg& arg) {
    bool received = false;
    // Copy: a receiver may add components.
    std::vector<Ref<Behaviour>> receivers;
    for (auto& c : components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->HasMethod(method)) receivers.emplace_back(b);
    // A handle turns null when an earlier receiver destroys a later one, which is then skipped.
    for (auto& r : receivers) {
        if (!r) continue;
        received = true;
        r->CallMethod(method, arg);
    }
    if (!received)
        Debug::LogError("SendMessage " + std::string(method) + " has no receiver on '" + name_ + "'!");
}

bool GameObject::keptAcrossLoads() const {
    const Transform* root = transform_->root();
    return root->gameObject()->keptAcrossLoads_;
}

}  // namespace engine
