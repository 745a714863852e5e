#pragma once
// An object template (a prefab): a name and a builder that fills a fresh root object. The
// builder gets the root already named, sitting inactive outside the scene, so that everything it
// adds and every field it sets is in place before any Awake runs; it may switch the root itself
// off (root->SetActive(false)) to make a template whose copies start inactive. Instantiate
// (Templates.h) runs the builder for each copy.
//
// A Template is a small shared handle: copy it into fields freely. The empty Template is "none".

#include <functional>
#include <memory>
#include <string>

namespace engine {

class GameObject;

class Template {
  public:
    using Builder = std::function<void(GameObject* root)>;

    Template() = default;
    Template(std::string name, Builder builder);

    explicit operator bool() const { return def_ != nullptr; }
    // The root's name; a copy is named this + "(Clone)".
    const std::string& name() const;
    void Build(GameObject* root) const;

    bool operator==(const Template& other) const { return def_ == other.def_; }

  private:
    struct Def {
        std::string name;
        Builder builder;
    };
    std::shared_ptr<const Def> def_;
};

// What Resources::Load<Template> gives; null when nothing was found.
using TemplatePtr = std::shared_ptr<const Template>;

}  // namespace engine
