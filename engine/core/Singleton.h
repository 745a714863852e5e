#pragma once
// The three rules managers use for their single instance.

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/WorldStatic.h"

namespace engine {

// Keeps the first instance; a second copy destroys its own object. Returns false for the copy.
template <class T>
bool KeepFirstInstance(WorldStatic<Ref<T>>& instance, T* self) {
    Ref<T>& current = instance.get();
    if (current && current.get() != self) {
        self->world().Destroy(self->gameObject());
        return false;
    }
    current = self;
    return true;
}

// Keeps the first instance and leaves a second copy alone (it simply is not the instance).
template <class T>
bool KeepFirstInstanceQuietly(WorldStatic<Ref<T>>& instance, T* self) {
    Ref<T>& current = instance.get();
    if (current && current.get() != self) return false;
    current = self;
    return true;
}

// The newest copy becomes the instance.
template <class T>
void TakeNewestInstance(WorldStatic<Ref<T>>& instance, T* self) {
    instance.get() = self;
}

}  // namespace engine
