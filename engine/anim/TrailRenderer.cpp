/*
 * Keeps a trail as a ring buffer of timed points, with first_ as the oldest slot and count_ as the
 * number in use. The object joins the animation system when attached and leaves it on destruction.
 * In between, each Advance drops expired points at the front and may append one at the back.
 */
#include "engine/anim/TrailRenderer.h"

#include "engine/anim/AnimCloning.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"

namespace engine {

TrailRenderer::~TrailRenderer() { AnimationSystem::Leave(this); }

void TrailRenderer::OnAttached() {
    Renderer::OnAttached();
    RegisterAnimCloning();  // before this or any animation component can be copied
    AnimationSystem::Join(this);
}

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= count_) {
        Debug::LogError("TrailRenderer::GetPosition: index " + std::to_string(index) + " out of " +
                        std::to_string(count_) + " points");
        return {};
    }
    return points_[static_cast<size_t>((first_ + index) % kMaxPoints)].position;
}

void TrailRenderer::Advance(float now) {
    // While hidden, nothing ages out or is added; old points go at the first visible call.
    if (!isVisible()) return;
    while (count_ > 0 && now - points_[static_cast<size_t>(first_)].time > time_) {
        first_ = (first_ + 1) % kMaxPoints;
        --count_;
    }
    if (!emitting_) return;
    Vector3 p = transform()->position();
    if (count_ > 0) {
        const Point& last = points_[static_cast<size_t>((first_ + count_ - 1) % kMaxPoints)];
        if ((p - last.position).magnitude() < minVertexDistance_) return;
    }
    if (count_ == kMaxPoints) {  // the oldest makes room
        first_ = (first_ + 1) % kMaxPoints;
        --count_;
    }
    // Wraps around the array: with first_ 250 and count_ 10, the next slot is 260 % 256 = 4.
    points_[static_cast<size_t>((first_ + count_) % kMaxPoints)] = {p, now};
    ++count_;
}

}  // namespace engine
