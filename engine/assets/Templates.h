#pragma once
// Registering, finding and instantiating object templates, and the small language builders are
// written in.
//
//   Templates::Register("Message/MessageManage", [](GameObject* root) {
//       auto* page = root->AddComponent<MessageManage>();
//       page->Panel = Child(root, "Panel")->transform();     // made on the way
//       page->Text = Add<Text>(root, "Panel/Text");           // the path, then the component
//   });
//   GameObject* page = Instantiate(Templates::Find("Message/MessageManage"), canvas);
//
// Templates are registered into the world's ResourceRegistry under their path, so
// Resources::Load<Template>(path) finds them too; a template's own name is the last part of its
// path ("MessageManage"). A Template made directly (Template("PopBox", builder)) needs no
// registration; the scene sets it into the field that holds it.
//
// Instantiate builds the copy outside the scene, names it template name + "(Clone)", places it,
// and only then puts it under its parent, so Awake and OnEnable run over the finished hierarchy
// (parents first) inside the call, when the copy ends up active. The template root's own active
// flag is kept: a template whose root is inactive gives an inactive copy.
//
// A live object is copied the same way (hierarchy, names, tags, layers, active flags, placement,
// and the components that registered a copy function: CloneRegistry.h).

#include <string>
#include <string_view>

#include "engine/assets/CloneRegistry.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class World;

class Templates {
  public:
    // Registers (or replaces) the template at path in the active world, or in `world`.
    static Template Register(std::string path, Template::Builder builder);
    static Template Register(World& world, std::string path, Template::Builder builder);
    // The template registered at path; an empty Template (counted as missing) when none is.
    static Template Find(std::string_view path);

    // The full form of every Instantiate below. `position`/`rotation` (world) may be null: the
    // copy then keeps its local placement under the parent. `name` replaces the usual
    // "<name>(Clone)". Null when the template is empty (an error line) or the copy destroyed
    // itself while waking.
    static GameObject* Build(World& world, const Template& source, Transform* parent, const Vector3* position,
                             const Quaternion* rotation, const std::string* name = nullptr);
    static GameObject* Copy(GameObject* original, Transform* parent, const Vector3* position,
                            const Quaternion* rotation, CloneContext* context = nullptr,
                            const std::string* name = nullptr);
};

GameObject* Instantiate(const Template& source, Transform* parent = nullptr);
GameObject* Instantiate(const Template& source, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// From Resources::Load<Template>: a null pointer is a missing template.
GameObject* Instantiate(const TemplatePtr& source, Transform* parent = nullptr);
GameObject* Instantiate(const TemplatePtr& source, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// Copies the component's object; returns the copy's matching component.
template <class T>
requires std::is_base_of_v<Component, T> &&
    (!std::is_same_v<T, GameObject>)T* Instantiate(T* original, Transform* parent = nullptr) {
    if (!original) return static_cast<T*>(nullptr);
    CloneContext context;
    if (!Templates::Copy(original->gameObject(), parent, nullptr, nullptr, &context)) return nullptr;
    T* copy = context.Map(original);
    return copy == original ? nullptr : copy;
}

// ---- the builder language
// The object at `path` under root ("a/b/c"; "" is root itself), made when missing. A new object
// gets the same kind of transform as its parent (a RectTransform under a RectTransform) when that
// kind registered with CloneRegistry.
GameObject* Child(GameObject* root, std::string_view path);
// Adds a T to the object at `path` under root (made when missing) and returns it.
template <class T, class... A>
T* Add(GameObject* root, std::string_view path, A&&... args) {
    GameObject* at = Child(root, path);
    return at ? at->AddComponent<T>(std::forward<A>(args)...) : nullptr;
}

}  // namespace engine
