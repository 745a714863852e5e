/*
 * Holds a template's name and builder behind one shared immutable definition; an empty template
 * yields an empty name and builds nothing.
 */
#include "engine/assets/Template.h"

namespace engine {

Template::Template(std::string name, Builder builder)
    : def_(std::make_shared<const Def>(Def{std::move(name), std::move(builder)})) {}

const std::string& Template::name() const {
    static const std::string none;
    return def_ ? def_->name : none;
}

void Template::Build(GameObject* root) const {
    if (def_ && def_->builder) def_->builder(root);
}

}  // namespace engine
