/*
 * Gives each object a slot and a generation number, which together identify it. A freed slot is
 * reused with a higher generation, so a pair noted for the old object no longer matches.
 */
#include "engine/core/Object.h"

#include "engine/core/Event.h"
#include "engine/log/Debug.h"

namespace engine {

namespace detail {

uint32_t ObjectTable::Register(Object* object, uint32_t& generation) {
    auto& slots = Slots();
    auto& free = FreeSlots();
    uint32_t slot;
    if (!free.empty()) {
        slot = free.back();
        free.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[slot].object = object;
    generation = slots[slot].generation;
    return slot;
}

// Call once per Register: a second call would list the slot as free twice, and two objects could
// then share it.
void ObjectTable::Unregister(uint32_t slot) {
    auto& slots = Slots();
    if (slot >= slots.size()) return;
    slots[slot].object = nullptr;
    ++slots[slot].generation;
    FreeSlots().push_back(slot);
}

// Each slot is either in use or on the free list: 10 slots with 3 free means 7 live objects.
size_t ObjectTable::LiveCount() { return Slots().size() - FreeSlots().size(); }

}  // namespace detail

Object::Object() { slot_ = detail::ObjectTable::Register(this, generation_); }

Object::~Object() { detail::ObjectTable::Unregister(slot_); }

}  // namespace engine

namespace engine::detail {
void LogListenerWithoutOwner() {
    Debug::LogError("Event: a listener without an owner object is refused; pass the object it calls back");
}
}  // namespace engine::detail
