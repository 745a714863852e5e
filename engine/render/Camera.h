#pragma once
// A camera's recorded state and its projection. It looks along its transform's forward;
// screen points are in pixels from the bottom-left corner, with z the distance in front of
// the camera, as the engine the game was made for reports them.

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderTexture.h"

namespace engine {

// The engine's values.
enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Behaviour {
  public:
    ~Camera() override;

    // The first enabled camera tagged "MainCamera" on an active object, in the order the
    // cameras were added; null when there is none.
    static Camera* main();

    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float fov) { fieldOfView_ = fov; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags f) { clearFlags_ = f; }
    const Color& backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(const Color& c) { backgroundColor_ = c; }
    const RenderTexturePtr& targetTexture() const { return targetTexture_; }
    void SetTargetTexture(RenderTexturePtr t) { targetTexture_ = std::move(t); }
    float depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }
    int cullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }
    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool o) { orthographic_ = o; }
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float s) { orthographicSize_ = s; }
    float nearClipPlane() const { return nearClipPlane_; }
    void SetNearClipPlane(float d) { nearClipPlane_ = d; }
    float farClipPlane() const { return farClipPlane_; }
    void SetFarClipPlane(float d) { farClipPlane_ = d; }

    // The size drawn into: the target texture, else the screen.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // As above in 0..1 of the view instead of pixels.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;

  protected:
    void OnAttached() override;

  private:
    float fieldOfView_ = 60.0f;
    CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
    Color backgroundColor_{49.0f / 255.0f, 77.0f / 255.0f, 121.0f / 255.0f, 5.0f / 255.0f};
    RenderTexturePtr targetTexture_;
    float depth_ = 0.0f;
    int cullingMask_ = ~0;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    float nearClipPlane_ = 0.3f;
    float farClipPlane_ = 1000.0f;
};

}  // namespace engine
