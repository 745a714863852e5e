/*
 * Stores one copy recipe per component type in a process-wide map that registration writes and
 * lookup reads.
 */
#include "engine/assets/CloneRegistry.h"

namespace engine {

namespace {
std::unordered_map<std::type_index, CloneRegistry::Entry>& Entries() {
    // Built on first use, so registration during static initialisation finds it ready.
    static std::unordered_map<std::type_index, CloneRegistry::Entry> entries;
    return entries;
}
}  // namespace

void CloneRegistry::Set(std::type_index type, Entry entry) { Entries()[type] = std::move(entry); }

const CloneRegistry::Entry* CloneRegistry::Find(std::type_index type) {
    auto& entries = Entries();
    auto it = entries.find(type);
    return it == entries.end() ? nullptr : &it->second;
}

}  // namespace engine
