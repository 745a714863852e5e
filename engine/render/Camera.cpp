/*
 * Keeps each world's list of cameras and converts points between world, viewport and screen space.
 * A camera joins the list when attached and leaves it when destroyed, and main() searches that
 * list. The screen conversions only scale by the pixel size; the viewport pair does the
 * projection, and both directions must use the same half extents to stay inverse to each other.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/RenderCloning.h"
#include "engine/render/RenderState.h"

namespace engine {

Camera::~Camera() {
    // The pointer has to leave the list here, because main() dereferences the entries it walks
    // over.
    if (GameObject* go = gameObject())
        if (RenderState* state = go->world().Find<RenderState>()) std::erase(state->cameras, this);
}

void Camera::OnAttached() {
    RegisterRenderCloning();  // before this or any render component can be copied
    world().Get<RenderState>().cameras.push_back(this);
}

Camera* Camera::main() {
    World* w = World::Active();
    RenderState* state = w ? w->Find<RenderState>() : nullptr;
    if (!state) return nullptr;
    for (Camera* c : state->cameras)
        if (c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
    return nullptr;
}

int Camera::pixelWidth() const {
    return targetTexture_ ? targetTexture_->width : world().Get<RenderState>().screen.width;
}

int Camera::pixelHeight() const {
    return targetTexture_ ? targetTexture_->height : world().Get<RenderState>().screen.height;
}

float Camera::aspect() const {
    int h = pixelHeight();
    // A view without height counts as square, which avoids a division by zero.
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& p) const {
    const Transform* t = transform();
    Vector3 local = Quaternion::Inverse(t->rotation()) * (p - t->position());
    // Half the view's height: fixed when orthographic, per unit of depth in perspective. With a
    // field of view of 60 it is tan(30°), about 0.577, so a point 10 ahead and 5.77 up gives y =
    // 1, the top edge, returned as 1.0.
    float halfHeight = orthographic_ ? orthographicSize_ : std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
    float halfWidth = halfHeight * aspect();
    float scale = orthographic_ ? 1.0f : local.z;
    if (scale == 0.0f) scale = 1e-6f;  // a point in the camera's own plane
    float x = local.x / (scale * halfWidth);
    float y = local.y / (scale * halfHeight);
    return {(x + 1.0f) * 0.5f, (y + 1.0f) * 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    const Transform* t = transform();
    float halfHeight = orthographic_ ? orthographicSize_ : std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
    float halfWidth = halfHeight * aspect();
    // In perspective the offset grows with v.z, so a depth of 0 gives the camera's own position
    // whatever x and y are.
    float scale = orthographic_ ? 1.0f : v.z;
    Vector3 local((v.x * 2.0f - 1.0f) * halfWidth * scale, (v.y * 2.0f - 1.0f) * halfHeight * scale, v.z);
    return t->position() + t->rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& p) const {
    Vector3 v = WorldToViewportPoint(p);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const {
    // At least 1, so a target of zero size does not divide by zero.
    float w = static_cast<float>(std::max(1, pixelWidth()));
    float h = static_cast<float>(std::max(1, pixelHeight()));
    return ViewportToWorldPoint({s.x / w, s.y / h, s.z});
}

}  // namespace engine
