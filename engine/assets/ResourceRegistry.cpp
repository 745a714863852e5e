/*
 * Looks up resources in a map sorted by path, where each path holds a list with one entry per
 * type. The sorting lets Under read everything below a folder as one contiguous run of keys.
 */
#include "engine/assets/ResourceRegistry.h"

namespace engine {

ResourceRegistry::ResourceRegistry(World& /*world*/) {}

const Resource* ResourceRegistry::Find(std::string_view path) const {
    auto it = entries_.find(path);
    if (it == entries_.end() || it->second.empty()) return nullptr;
    return &it->second.front();
}

std::vector<const Resource*> ResourceRegistry::Under(std::string_view folder) const {
    while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
    std::vector<const Resource*> out;
    auto take = [&](const std::vector<Resource>& at) {
        for (const Resource& r : at) out.push_back(&r);
    };
    if (folder.empty()) {
        for (const auto& [path, at] : entries_) take(at);
        return out;
    }
    // The slash keeps siblings out: for "Road", "Road/Coin" matches but "Road2/Coin" does not.
    std::string prefix = std::string(folder) + "/";
    // The folder's own entry is fetched apart, as a key such as "Road-old" sorts between "Road"
    // and "Road/".
    if (auto it = entries_.find(folder); it != entries_.end()) take(it->second);
    for (auto it = entries_.lower_bound(prefix); it != entries_.end(); ++it) {
        if (it->first.compare(0, prefix.size(), prefix) != 0) break;
        take(it->second);
    }
    return out;
}

size_t ResourceRegistry::size() const {
    size_t n = 0;
    for (const auto& [path, at] : entries_) n += at.size();
    return n;
}

}  // namespace engine
