#pragma once
// The base of everything the World owns, and the handle game code keeps to it.
//
// A Ref<T> is a (slot, generation) handle. It turns false once the object is destroyed,
// so game code can always test "is it still there?" the way it tests missing objects.
// Never keep a raw pointer to an object across frames; keep a Ref.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class World;
class Object;

namespace detail {

struct ObjectSlot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

// One table for the whole process: generations only grow, so a handle kept from an earlier
// World (or a destroyed object) can never resolve to a newer object in the same slot.
class ObjectTable {
  public:
    static uint32_t Register(Object* object, uint32_t& generation);
    static void Unregister(uint32_t slot);
    static Object* Resolve(uint32_t slot, uint32_t generation) {
        auto& s = Slots();
        if (slot >= s.size()) return nullptr;
        const ObjectSlot& e = s[slot];
        return e.generation == generation ? e.object : nullptr;
    }
    static size_t LiveCount();

  private:
    // Every handle's check reads the table, so it is reached directly (no call, no guard). Being
    // constant-initialised it is there before any constructor of static start-up runs, and it is
    // torn down after every object of static storage.
    static constinit inline std::vector<ObjectSlot> slots_;
    static constinit inline std::vector<uint32_t> freeSlots_;
    static std::vector<ObjectSlot>& Slots() { return slots_; }
    static std::vector<uint32_t>& FreeSlots() { return freeSlots_; }
};

}  // namespace detail

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique among living objects of this process.
    int GetInstanceID() const { return static_cast<int>(slot_) + 1; }
    virtual std::string_view name() const { return {}; }

    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }

    // True between Destroy and the end of the frame that carries it out.
    bool IsPendingDestroy() const { return pendingDestroy_; }

  private:
    friend class World;
    friend class GameObject;
    uint32_t slot_;
    uint32_t generation_ = 0;
    bool pendingDestroy_ = false;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {  // NOLINT: implicit, as assigning an object to a field is in game code
        if (object) {
            const Object* o = object;
            slot_ = o->slot();
            generation_ = o->generation();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const {
        Object* o = detail::ObjectTable::Resolve(slot_, generation_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    // Downcast check for handles to a base type.
    template <class U>
    U* as() const {
        return dynamic_cast<U*>(get());
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return get() == other.get();
    }
    bool operator==(const T* other) const { return get() == other; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    void reset() {
        slot_ = UINT32_MAX;
        generation_ = 0;
    }

  private:
    uint32_t slot_ = UINT32_MAX;
    uint32_t generation_ = 0;
};

}  // namespace engine
