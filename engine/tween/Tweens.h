#pragma once
// Making tweens. Every tween plays at once and is stepped by its world's TweenSystem; it lasts
// `duration` seconds with the default ease (Eases::kDefault, OutQuad) unless SetEase changes it.
//
//   Tweens::Scale(panel, Vector3::one(), 0.3f).SetEase(Ease::OutBack).OnComplete(...);
//   Tweens::LocalMoveY(bar, y, 0.5f);
//   Tweens::Float(this, 0.0f, 100.0f, 1.0f, [this](float v) { ShowProgress(v); });
//   Tweens::Kill(transform);  // every tween whose target is that transform
//
// A tween made on a transform belongs to it: Tweens::Kill(transform) kills it, and it is killed
// when the transform's object is destroyed. Value tweens (To, Float, Custom) and sequences have
// no object to write to, so they take an owner first: the object whose callbacks they call
// (usually `this`). They run in the owner's world and are killed (OnKill runs, nothing else)
// the moment the owner is destroyed, so a callback never reaches a freed owner.
// A null target or owner logs an error and gives an empty handle (calls on it do nothing).
//

#include <functional>
#include <string_view>
#include <type_traits>

#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;
class World;

// Which parts of a vector a tween writes (MoveX writes x only; y and z keep their current values).
enum TweenAxes : uint8_t { kAxisX = 1, kAxisY = 2, kAxisZ = 4, kAxisW = 8, kAxesAll = 0xF };

class Tweens {
  public:
    // ---- transforms
    static TweenHandle Scale(Transform* t, const Vector3& end, float duration);
    static TweenHandle Scale(Transform* t, float end, float duration);  // all three axes
    static TweenHandle ScaleX(Transform* t, float end, float duration);
    static TweenHandle ScaleY(Transform* t, float end, float duration);
    static TweenHandle ScaleZ(Transform* t, float end, float duration);
    static TweenHandle Move(Transform* t, const Vector3& end, float duration);  // world position
    static TweenHandle MoveX(Transform* t, float end, float duration);
    static TweenHandle MoveY(Transform* t, float end, float duration);
    static TweenHandle MoveZ(Transform* t, float end, float duration);
    static TweenHandle LocalMove(Transform* t, const Vector3& end, float duration);
    static TweenHandle LocalMoveX(Transform* t, float end, float duration);
    static TweenHandle LocalMoveY(Transform* t, float end, float duration);
    static TweenHandle LocalMoveZ(Transform* t, float end, float duration);
    // To Euler angles in degrees (world or local), the shortest way per axis by default.
    static TweenHandle Rotate(Transform* t, const Vector3& endEuler, float duration,
                              RotateMode mode = RotateMode::Fast);
    static TweenHandle LocalRotate(Transform* t, const Vector3& endEuler, float duration,
                                   RotateMode mode = RotateMode::Fast);

    // A punch: out by `punch` from the current value and back, swinging `vibrato` times a second
    // with swings that shrink to nothing; elasticity 0..1 is how far each swing goes back past
    // the start (0: never past it). Local position, local scale, local Euler angles.
    static TweenHandle PunchPosition(Transform* t, const Vector3& punch, float duration, int vibrato = 10,
                                     float elasticity = 1.0f);
    static TweenHandle PunchScale(Transform* t, const Vector3& punch, float duration, int vibrato = 10,
                                  float elasticity = 1.0f);
    static TweenHandle PunchRotation(Transform* t, const Vector3& punch, float duration, int vibrato = 10,
                                     float elasticity = 1.0f);

    // ---- UI: images and texts (Graphic), canvas groups, rect transforms
    // Alpha of the colour only (the rest of the colour stays as others set it).
    static TweenHandle Fade(Graphic* g, float alpha, float duration);
    static TweenHandle Fade(CanvasGroup* group, float alpha, float duration);
    static TweenHandle Color(Graphic* g, const engine::Color& end, float duration);
    static TweenHandle Size(RectTransform* t, Vector2 sizeDelta, float duration);
    static TweenHandle AnchorPos(RectTransform* t, Vector2 anchoredPosition, float duration);
    static TweenHandle AnchorPosX(RectTransform* t, float x, float duration);
    static TweenHandle AnchorPosY(RectTransform* t, float y, float duration);
    static TweenHandle PunchAnchorPos(RectTransform* t, Vector2 punch, float duration, int vibrato = 10,
                                      float elasticity = 1.0f);

    // ---- values (each belongs to its owner and dies with it)
    // Any value reached through a getter and a setter: float, Vector2, Vector3 or engine::Color.
    template <class Getter, class Setter>
    static TweenHandle To(Object* owner, Getter getter, Setter setter, std::invoke_result_t<Getter> end,
                          float duration);
    // A float going from `from` to `to`, handed to onValue at every step.
    static TweenHandle Float(Object* owner, float from, float to, float duration,
                             std::function<void(float)> onValue);
    // An empty sequence in the owner's world.
    static engine::Sequence Sequence(Object* owner);

    // ---- building blocks for typed shortcuts in other libraries
    static TweenHandle Property(Object* target, detail::TweenAccessor access, const Vector4& end,
                                float duration, uint8_t axes = kAxesAll, const char* what = "tween");
    static TweenHandle Punch(Object* target, detail::TweenAccessor access, const Vector3& punch,
                             float duration, int vibrato, float elasticity, const char* what = "punch");
    static TweenHandle Custom(Object* owner, std::function<Vector4()> getter,
                              std::function<void(const Vector4&)> setter, const Vector4& end, float duration);

    // ---- killing and asking
    // Tweens whose target is that object (not those inside sequences); returns how many.
    static int Kill(const Object* target, bool complete = false);
    static int KillById(std::string_view id, bool complete = false);
    // Every tween of the active world.
    static int KillAll(bool complete = false);
    static bool IsTweening(const Object* target);
};

template <class Getter, class Setter>
TweenHandle Tweens::To(Object* owner, Getter getter, Setter setter, std::invoke_result_t<Getter> end,
                       float duration) {
    using T = std::decay_t<std::invoke_result_t<Getter>>;
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
                      std::is_same_v<T, engine::Color>,
                  "Tweens::To moves a float, Vector2, Vector3 or Color");
    auto get = [getter]() -> Vector4 {
        if constexpr (std::is_same_v<T, float>)
            return Vector4(getter(), 0.0f, 0.0f, 0.0f);
        else
            return Vector4(getter());
    };
    auto set = [setter](const Vector4& v) {
        if constexpr (std::is_same_v<T, float>)
            setter(v.x);
        else if constexpr (std::is_same_v<T, Vector2>)
            setter(Vector2(v.x, v.y));
        else if constexpr (std::is_same_v<T, Vector3>)
            setter(Vector3(v.x, v.y, v.z));
        else
            setter(engine::Color(v));
    };
    Vector4 e;
    if constexpr (std::is_same_v<T, float>)
        e = Vector4(end, 0.0f, 0.0f, 0.0f);
    else
        e = Vector4(end);
    return Custom(owner, std::move(get), std::move(set), e, duration);
}

}  // namespace engine
