/*
 * Registers templates by path and turns templates or live objects into placed copies. The
 * Instantiate overloads funnel into Templates::Build, which runs a builder on a fresh root, or
 * Templates::Copy, which duplicates an existing tree. Both work under the world's inactive stage
 * object and finish in Release, which names, places and reparents the root. That order matters:
 * reparenting can wake the copy, so fields, names and placement must be set before it.
 */
#include "engine/assets/Templates.h"

#include <cxxabi.h>

#include <cstdlib>
#include <set>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/assets/MissingAssets.h"
#include "engine/assets/ResourceRegistry.h"
#include "engine/assets/TemplateCensus.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"

namespace engine {

namespace {

// Copies are put together under one inactive object that no scene sees, kept across loads, and
// leave it for their parent once complete. Being inactive, it lets nothing wake early; being at
// the origin, local placement under it is world placement.
class TemplateStage : public WorldService {
  public:
    explicit TemplateStage(World& world) : world_(world) {}
    Transform* get() {
        // Made on first use, and made again if the stage object has been destroyed since.
        if (!stage_) {
            GameObject* go = world_.CreateGameObject("(template stage)");
            go->SetActive(false);
            world_.DontDestroyOnLoad(go);
            stage_ = go;
        }
        return stage_->transform();
    }

  private:
    World& world_;
    Ref<GameObject> stage_;
};

std::string TypeName(std::type_index type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : type.name();
    // The demangler allocates its result with malloc, so it is freed here once copied; free
    // accepts the null of a failed call.
    std::free(name);
    return out;
}

void WarnNotCopied(std::type_index type) {
    static std::set<std::type_index> warned;
    // insert reports true only the first time a type is seen, so copying the same object
    // repeatedly logs one line per type.
    if (warned.insert(type).second)
        Debug::LogWarning("Instantiate: " + TypeName(type) +
                          " has no copy function (CloneRegistry); copies are made without it");
}

std::string LastPart(std::string_view path) {
    // "Message/MessageManage" gives "MessageManage"; a path without a slash is returned whole.
    size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// The result is null when there is neither a parent nor an active world, so callers check it.
World* WorldFor(Transform* parent) { return parent ? &parent->gameObject()->world() : World::Active(); }

// Moves a finished copy from the stage to its place; this is where it wakes.
GameObject* Release(GameObject* root, std::string name, Transform* parent, const Vector3* position,
                    const Quaternion* rotation) {
    // SetParent may run Awake and OnEnable, which can destroy the root. The Ref taken beforehand
    // then yields null instead of a dangling pointer.
    Ref<GameObject> ref(root);
    root->SetName(std::move(name));
    Transform* t = root->transform();
    // With a position or rotation given, SetParent keeps the world placement set on the stage,
    // whatever the parent's own placement. With neither, the local values are carried over
    // unchanged, so the copy shifts with its new parent.
    if (position || rotation) {
        if (position) t->SetLocalPosition(*position);
        if (rotation) t->SetLocalRotation(*rotation);
        t->SetParent(parent, true);
    } else {
        t->SetParent(parent, false);
    }
    return ref.get();
}

struct ComponentPair {
    const Component* from;
    Component* to;
};

// First pass of a copy: creates the objects and components and records each original with its
// counterpart, but copies no component fields. Those wait for CopyFields, because a field may
// refer to an object further on in the tree that has no copy yet.
GameObject* CopyTree(World& world, const GameObject* original, Transform* parent, CloneContext& context,
                     std::vector<ComponentPair>& pairs) {
    GameObject* copy = world.CreateGameObject(original->GetName(), parent);
    copy->SetTag(original->tag());
    copy->SetLayer(original->layer());
    context.Add(original, copy);
    const auto& components = original->components();
    for (size_t i = 0; i < components.size(); ++i) {
        const Component* from = components[i].get();
        std::type_index type = typeid(*from);
        Component* to = nullptr;
        // CreateGameObject has already made a plain Transform, so it is reused rather than added.
        // Other transform kinds go through their registered add function, like ordinary
        // components.
        if (i == 0 && type == typeid(Transform)) {
            to = copy->transform();
        } else if (const CloneRegistry::Entry* entry = CloneRegistry::Find(type)) {
            to = entry->add(*copy);
        } else {
            WarnNotCopied(type);
            if (i == 0) to = copy->transform();  // an unknown transform kind: a plain one
        }
        // A component with no registered add function gets no pair, so references to it have no
        // counterpart in the context.
        if (!to) continue;
        context.Add(from, to);
        pairs.push_back({from, to});
    }
    for (const Transform* child : original->transform()->children())
        CopyTree(world, child->gameObject(), copy->transform(), context, pairs);
    // Takes the object's own flag, not its state in the hierarchy: a child that is off only
    // because its parent is off is copied as switched on.
    copy->SetActive(original->activeSelf());
    return copy;
}

// Second pass: fills in the pairs once the context knows the whole tree. Placement and the enabled
// flag are handled here for every type; the type's own copy function then does the rest.
void CopyFields(const std::vector<ComponentPair>& pairs, const CloneContext& context) {
    for (const ComponentPair& p : pairs) {
        if (auto* from = dynamic_cast<const Transform*>(p.from)) {
            auto* to = static_cast<Transform*>(p.to);
            to->SetLocalPosition(from->localPosition());
            to->SetLocalRotation(from->localRotation());
            to->SetLocalScale(from->localScale());
        }
        if (auto* from = dynamic_cast<const Behaviour*>(p.from))
            static_cast<Behaviour*>(p.to)->SetEnabled(from->enabled());
        const CloneRegistry::Entry* entry = CloneRegistry::Find(typeid(*p.from));
        // The copy function runs only when both sides have exactly the same type. An unknown
        // transform kind that was paired with a plain Transform therefore gets only its placement.
        if (entry && entry->copy && typeid(*p.from) == typeid(*p.to)) entry->copy(*p.from, *p.to, context);
    }
}

}  // namespace

Template Templates::Register(std::string path, Template::Builder builder) {
    World* w = World::Active();
    if (!w) {
        Debug::LogError("Templates: no active world to register '" + path + "' in");
        return {};
    }
    return Register(*w, std::move(path), std::move(builder));
}

Template Templates::Register(World& world, std::string path, Template::Builder builder) {
    // The name is taken from path before the next line moves path away.
    Template t(LastPart(path), std::move(builder));
    world.Get<ResourceRegistry>().Add<Template>(std::move(path), t);
    return t;
}

Template Templates::Find(std::string_view path) {
    World* w = World::Active();
    // Without an active world the result is an empty template and nothing is reported, since the
    // missing list belongs to a world.
    TemplatePtr t = w ? w->Get<ResourceRegistry>().Find<Template>(path) : nullptr;
    if (t) return *t;
    if (w) w->Get<MissingAssets>().Report("template", path);
    return {};
}

GameObject* Templates::Build(World& world, const Template& source, Transform* parent, const Vector3* position,
                             const Quaternion* rotation, const std::string* name) {
    if (!source) {
        Debug::LogError("Instantiate: the template is missing");
        return nullptr;
    }
    // Counted before the builder runs, so a copy that is destroyed during building still counts.
    world.Get<TemplateCensus>().Count(source.name());
    GameObject* root = world.CreateGameObject(source.name(), world.Get<TemplateStage>().get());
    Ref<GameObject> ref(root);
    source.Build(root);
    // The builder may have destroyed the root; there is then nothing left to release.
    if (!ref) return nullptr;
    return Release(root, name ? *name : source.name() + "(Clone)", parent, position, rotation);
}

GameObject* Templates::Copy(GameObject* original, Transform* parent, const Vector3* position,
                            const Quaternion* rotation, CloneContext* context, const std::string* name) {
    if (!original) {
        Debug::LogError("Instantiate: the object to copy is missing");
        return nullptr;
    }
    // The parent's world wins over the original's, since the copy ends up under that parent.
    World& world = parent ? parent->gameObject()->world() : original->world();
    CloneContext local;
    // A caller's context is filled in place, which lets the component form of Instantiate look up
    // its matching component afterwards.
    CloneContext& ctx = context ? *context : local;
    std::vector<ComponentPair> pairs;
    GameObject* root = CopyTree(world, original, world.Get<TemplateStage>().get(), ctx, pairs);
    // Must come after the whole tree exists and before Release, so that Awake sees the copied
    // values.
    CopyFields(pairs, ctx);
    // Example: an original at local (1, 0, 0) under an unrotated, unscaled parent at (10, 0, 0)
    // gives a parentless copy at (11, 0, 0). With a parent passed instead, the copy keeps local
    // (1, 0, 0) under it.
    if (!parent && !position && !rotation) {
        // A copy without a parent stands where the original stands in the world.
        Vector3 p = original->transform()->position();
        Quaternion q = original->transform()->rotation();
        return Release(root, name ? *name : original->GetName() + "(Clone)", nullptr, &p, &q);
    }
    return Release(root, name ? *name : original->GetName() + "(Clone)", parent, position, rotation);
}

GameObject* Instantiate(const Template& source, Transform* parent) {
    World* w = WorldFor(parent);
    if (!w) return nullptr;
    return Templates::Build(*w, source, parent, nullptr, nullptr);
}

GameObject* Instantiate(const Template& source, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    World* w = WorldFor(parent);
    if (!w) return nullptr;
    return Templates::Build(*w, source, parent, &position, &rotation);
}

GameObject* Instantiate(const TemplatePtr& source, Transform* parent) {
    // A null pointer becomes the empty Template, so Build reports it as missing instead of it
    // being dereferenced here.
    return Instantiate(source ? *source : Template(), parent);
}

GameObject* Instantiate(const TemplatePtr& source, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return Instantiate(source ? *source : Template(), position, rotation, parent);
}

GameObject* Instantiate(GameObject* original, Transform* parent) {
    return Templates::Copy(original, parent, nullptr, nullptr);
}

GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return Templates::Copy(original, parent, &position, &rotation);
}

// Takes one path part per turn: "Panel/Text" finds or makes Panel under root, then Text under
// Panel. Among children sharing a name the first is used.
GameObject* Child(GameObject* root, std::string_view path) {
    if (!root) return nullptr;
    GameObject* current = root;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Skips empty parts, so "a//b" and "a/b/" both lead to the same object as "a/b".
        if (part.empty()) continue;
        GameObject* next = nullptr;
        for (Transform* c : current->transform()->children())
            if (c->gameObject()->name() == part) {
                next = c->gameObject();
                break;
            }
        if (!next) {
            next = current->world().CreateGameObject(std::string(part), current->transform());
            // A new object starts with a plain Transform; when the parent's kind differs and is
            // registered, its add function gives the child that kind too.
            std::type_index kind = typeid(*current->transform());
            if (kind != typeid(Transform))
                if (const CloneRegistry::Entry* entry = CloneRegistry::Find(kind)) entry->add(*next);
        }
        current = next;
    }
    return current;
}

}  // namespace engine
