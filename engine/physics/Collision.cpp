/*
 * Looks up a collision's transform and contact point, with a fallback for a null object or a bad
 * index.
 */
#include "engine/physics/Collision.h"

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"

namespace engine {

Transform* Collision::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

ContactPoint Collision::GetContact(int index) const {
    if (index < 0 || index >= contactCount_) {
        Debug::LogError("Collision::GetContact: index " + std::to_string(index) + " is out of range (" +
                        std::to_string(contactCount_) + " contacts)");
        return {};
    }
    // At most one contact is stored, so only index 0 gets here, and only after SetContact.
    return contact_;
}

}  // namespace engine
