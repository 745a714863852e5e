/*
 * Keeps a running count of built copies per template name, which Templates::Build feeds.
 */
#include "engine/assets/TemplateCensus.h"

namespace engine {

TemplateCensus::TemplateCensus(World& /*world*/) {}

void TemplateCensus::Count(std::string_view templateName) {
    // Looks up by string_view directly; a std::string is made only for a name's first count.
    auto it = counts_.find(templateName);
    if (it == counts_.end()) {
        counts_.emplace(std::string(templateName), 1);
        return;
    }
    ++it->second;
}

int TemplateCensus::Times(std::string_view templateName) const {
    auto it = counts_.find(templateName);
    return it == counts_.end() ? 0 : it->second;
}

}  // namespace engine
