/*
 * Turns calls such as Scale, Fade or Punch into records of a world's TweenSystem and hands them
 * back as TweenHandles. Property tweens go through NewTweener, which binds a target and an
 * accessor; value tweens and sequences go through NewOwned, which binds an owner instead. Every
 * animated value travels as a Vector4, with an axes mask telling which parts count, so one record
 * type serves floats, vectors and colours. Making a tween creates the world's system if needed,
 * while killing and asking just look for an existing one. Stepping the records is left to
 * TweenSystem.
 */
#include "engine/tween/Tweens.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

using detail::Tween;
using detail::TweenAccessor;

namespace {

// The cast is unchecked. It holds because the accessors that use it are paired below with
// Transform* arguments alone; a new shortcut must keep to that.
Transform* T(Object* o) { return static_cast<Transform*>(o); }

// An accessor is a getter and a setter that receive the object at each call instead of capturing
// it, so one constant serves every transform. Vector3(v) drops w on the way back.
const TweenAccessor kLocalScale{[](Object* o) { return Vector4(T(o)->localScale()); },
                                [](Object* o, const Vector4& v) { T(o)->SetLocalScale(Vector3(v)); }};
const TweenAccessor kPosition{[](Object* o) { return Vector4(T(o)->position()); },
                              [](Object* o, const Vector4& v) { T(o)->SetPosition(Vector3(v)); }};
const TweenAccessor kLocalPosition{[](Object* o) { return Vector4(T(o)->localPosition()); },
                                   [](Object* o, const Vector4& v) { T(o)->SetLocalPosition(Vector3(v)); }};
// Rotations are read and written as Euler angles, so a tween blends three angles, not quaternions.
const TweenAccessor kRotation{[](Object* o) { return Vector4(T(o)->eulerAngles()); },
                              [](Object* o, const Vector4& v) { T(o)->SetEulerAngles(Vector3(v)); }};
const TweenAccessor kLocalRotation{
    [](Object* o) { return Vector4(T(o)->localEulerAngles()); },
    [](Object* o, const Vector4& v) { T(o)->SetLocalEulerAngles(Vector3(v)); }};

// Unchecked like T: the accessor and the argument type of each shortcut have to match.
Graphic* G(Object* o) { return static_cast<Graphic*>(o); }
RectTransform* R(Object* o) { return static_cast<RectTransform*>(o); }

// Alpha travels in w here, which lets Fade and Color share this accessor and differ just in their
// axes mask.
const TweenAccessor kGraphicColor{[](Object* o) { return Vector4(G(o)->color()); },
                                  [](Object* o, const Vector4& v) { G(o)->SetColor(engine::Color(v)); }};
// A group's alpha is a single float and travels in x, so its Fade has to use kAxisX where the
// Graphic one uses kAxisW.
const TweenAccessor kGroupAlpha{
    [](Object* o) { return Vector4(static_cast<CanvasGroup*>(o)->alpha(), 0, 0, 0); },
    [](Object* o, const Vector4& v) { static_cast<CanvasGroup*>(o)->SetAlpha(v.x); }};
const TweenAccessor kSizeDelta{[](Object* o) { return Vector4(R(o)->sizeDelta()); },
                               [](Object* o, const Vector4& v) { R(o)->SetSizeDelta(Vector2(v)); }};
const TweenAccessor kAnchoredPosition{
    [](Object* o) { return Vector4(R(o)->anchoredPosition()); },
    [](Object* o, const Vector4& v) { R(o)->SetAnchoredPosition(Vector2(v)); }};

// Gives null for a component not attached to a game object, because world() is asked for only once
// gameObject() is set, and for an object that is neither a component nor a game object.
World* WorldOf(Object* target) {
    if (auto* c = dynamic_cast<Component*>(target)) return c->gameObject() ? &c->world() : nullptr;
    if (auto* go = dynamic_cast<GameObject*>(target)) return &go->world();
    return nullptr;
}

// A null target means the active world here, so callers that require an object must reject null
// first, as SystemFor and NewOwned do. `what` names the calling shortcut in the log.
TweenSystem* SystemOf(Object* target, const char* what) {
    World* world = target ? WorldOf(target) : World::Active();
    if (!world) {
        Debug::LogError(std::string("Tweens: ") + what +
                        (target ? " on an object outside any world" : " without an active world"));
        return nullptr;
    }
    // Get makes the system when the world has none yet, so the first tween of a world needs no
    // setup.
    return &world->Get<TweenSystem>();
}

// Stops a null target before SystemOf could take it as a request for the active world.
TweenSystem* SystemFor(Object* target, const char* what) {
    if (!target) {
        Debug::LogError(std::string("Tweens: ") + what + " on a missing target");
        return nullptr;
    }
    return SystemOf(target, what);
}

// A value tween or sequence: made in its owner's world and killed when the owner goes.
Tween* NewOwned(Object* owner, bool sequence, const char* what) {
    if (!owner) {
        Debug::LogError(std::string("Tweens: ") + what + " without an owner");
        return nullptr;
    }
    TweenSystem* system = SystemOf(owner, what);
    if (!system) return nullptr;
    Tween* t = system->Create(sequence);
    // Bound through the system rather than by writing the field, since the system counts tracked
    // objects and uses that to kill the tween when its owner is destroyed.
    system->SetOwner(t, owner);
    return t;
}

// Shared by plain, rotation and punch tweens. Returns null after logging, so a caller that goes on
// to write fields must check first. The record starts out playing, and these fields are filled in
// before the handle reaches the caller.
Tween* NewTweener(Object* target, const TweenAccessor& access, const Vector4& end, float duration,
                  uint8_t axes, const char* what, bool punch = false) {
    TweenSystem* system = SystemFor(target, what);
    if (!system) return nullptr;
    Tween* t = system->Create(false, punch);
    system->SetTarget(t, target);
    t->access = access;
    t->endParam = end;
    t->axes = axes;
    // Written as a test for greater than zero so that a negative duration, and NaN too, becomes 0.
    t->duration = duration > 0.0f ? duration : 0.0f;
    return t;
}

// Adds the rotation flag and mode to an ordinary tweener, which is how a turn gets its choice of
// way round; world and local rotation differ just in the accessor.
TweenHandle Rotation(Transform* target, const TweenAccessor& access, const Vector3& euler, float duration,
                     RotateMode mode, const char* what) {
    Tween* t = NewTweener(target, access, Vector4(euler), duration, kAxesAll, what);
    if (!t) return {};
    t->rotation = true;
    t->rotateMode = mode;
    return TweenHandle::Of(t);
}

}  // namespace

TweenHandle Tweens::Property(Object* target, TweenAccessor access, const Vector4& end, float duration,
                             uint8_t axes, const char* what) {
    return TweenHandle::Of(NewTweener(target, access, end, duration, axes, what));
}

TweenHandle Tweens::Scale(Transform* t, const Vector3& end, float duration) {
    return Property(t, kLocalScale, Vector4(end), duration, kAxesAll, "Scale");
}
TweenHandle Tweens::Scale(Transform* t, float end, float duration) {
    return Property(t, kLocalScale, Vector4(end, end, end), duration, kAxesAll, "Scale");
}
TweenHandle Tweens::ScaleX(Transform* t, float end, float duration) {
    // The zeros for y and z are fillers: the kAxisX mask keeps them from being written, so those
    // axes are not scaled to 0. The other single-axis shortcuts work the same way.
    return Property(t, kLocalScale, Vector4(end, 0, 0), duration, kAxisX, "ScaleX");
}
TweenHandle Tweens::ScaleY(Transform* t, float end, float duration) {
    return Property(t, kLocalScale, Vector4(0, end, 0), duration, kAxisY, "ScaleY");
}
TweenHandle Tweens::ScaleZ(Transform* t, float end, float duration) {
    return Property(t, kLocalScale, Vector4(0, 0, end), duration, kAxisZ, "ScaleZ");
}
TweenHandle Tweens::Move(Transform* t, const Vector3& end, float duration) {
    return Property(t, kPosition, Vector4(end), duration, kAxesAll, "Move");
}
TweenHandle Tweens::MoveX(Transform* t, float end, float duration) {
    return Property(t, kPosition, Vector4(end, 0, 0), duration, kAxisX, "MoveX");
}
TweenHandle Tweens::MoveY(Transform* t, float end, float duration) {
    return Property(t, kPosition, Vector4(0, end, 0), duration, kAxisY, "MoveY");
}
TweenHandle Tweens::MoveZ(Transform* t, float end, float duration) {
    return Property(t, kPosition, Vector4(0, 0, end), duration, kAxisZ, "MoveZ");
}
TweenHandle Tweens::LocalMove(Transform* t, const Vector3& end, float duration) {
    return Property(t, kLocalPosition, Vector4(end), duration, kAxesAll, "LocalMove");
}
TweenHandle Tweens::LocalMoveX(Transform* t, float end, float duration) {
    return Property(t, kLocalPosition, Vector4(end, 0, 0), duration, kAxisX, "LocalMoveX");
}
TweenHandle Tweens::LocalMoveY(Transform* t, float end, float duration) {
    return Property(t, kLocalPosition, Vector4(0, end, 0), duration, kAxisY, "LocalMoveY");
}
TweenHandle Tweens::LocalMoveZ(Transform* t, float end, float duration) {
    return Property(t, kLocalPosition, Vector4(0, 0, end), duration, kAxisZ, "LocalMoveZ");
}
TweenHandle Tweens::Rotate(Transform* t, const Vector3& endEuler, float duration, RotateMode mode) {
    return Rotation(t, kRotation, endEuler, duration, mode, "Rotate");
}
TweenHandle Tweens::LocalRotate(Transform* t, const Vector3& endEuler, float duration, RotateMode mode) {
    return Rotation(t, kLocalRotation, endEuler, duration, mode, "LocalRotate");
}

TweenHandle Tweens::Fade(Graphic* g, float alpha, float duration) {
    // The black in the first three parts is never applied, because the mask holds w alone.
    return Property(g, kGraphicColor, Vector4(0, 0, 0, alpha), duration, kAxisW, "Fade");
}
TweenHandle Tweens::Fade(CanvasGroup* group, float alpha, float duration) {
    return Property(group, kGroupAlpha, Vector4(alpha, 0, 0, 0), duration, kAxisX, "Fade");
}
TweenHandle Tweens::Color(Graphic* g, const engine::Color& end, float duration) {
    return Property(g, kGraphicColor, Vector4(end), duration, kAxesAll, "Color");
}
TweenHandle Tweens::Size(RectTransform* t, Vector2 sizeDelta, float duration) {
    // The value has two parts, so the mask leaves out z and w, which the setter would drop anyway.
    return Property(t, kSizeDelta, Vector4(sizeDelta), duration, kAxisX | kAxisY, "Size");
}
TweenHandle Tweens::AnchorPos(RectTransform* t, Vector2 anchoredPosition, float duration) {
    return Property(t, kAnchoredPosition, Vector4(anchoredPosition), duration, kAxisX | kAxisY, "AnchorPos");
}
TweenHandle Tweens::AnchorPosX(RectTransform* t, float x, float duration) {
    return Property(t, kAnchoredPosition, Vector4(x, 0), duration, kAxisX, "AnchorPosX");
}
TweenHandle Tweens::AnchorPosY(RectTransform* t, float y, float duration) {
    return Property(t, kAnchoredPosition, Vector4(0, y), duration, kAxisY, "AnchorPosY");
}
TweenHandle Tweens::PunchAnchorPos(RectTransform* t, Vector2 punch, float duration, int vibrato,
                                   float elasticity) {
    // The offset is widened to a Vector3 to fit Punch; the setter narrows it back to x and y.
    return Punch(t, kAnchoredPosition, Vector3(punch), duration, vibrato, elasticity, "PunchAnchorPos");
}

// Builds two parallel lists, one length in seconds and one offset from the start value per swing.
// With punch length 10, duration 0.5, vibrato 10 and elasticity 1 there are 5 swings with offsets
// 10, -8, 6, -4, 0 along the punch. The end value stays empty because the waypoints describe the
// whole path.
TweenHandle Tweens::Punch(Object* target, TweenAccessor access, const Vector3& punch, float duration,
                          int vibrato, float elasticity, const char* what) {
    Tween* t = NewTweener(target, access, Vector4(), duration, kAxesAll, what, true);
    if (!t) return {};
    t->punch = true;
    elasticity = elasticity > 1.0f ? 1.0f : (elasticity < 0.0f ? 0.0f : elasticity);
    // The swings alternate round the start and shrink by the same step each time; later swings
    // take longer, and the last one comes back to the start.
    float strength = punch.magnitude();
    // Uses the record's duration, already clamped to 0 or more. The product is cut to a whole
    // number, so 10 a second for 0.15 s gives 1, raised to 2: one swing out and one back. The
    // minimum also keeps the division for decay away from zero.
    int swings = static_cast<int>(static_cast<float>(vibrato) * t->duration);
    if (swings < 2) swings = 2;
    const float decay = strength / static_cast<float>(swings);
    // Room for every swing at once; a reused record keeps it for the next punch.
    t->segments.reserve(static_cast<size_t>(swings));
    t->waypoints.reserve(static_cast<size_t>(swings));
    float sum = 0.0f;
    for (int i = 0; i < swings; ++i) {
        // Raw lengths grow in proportion to i + 1, and their sum is generally not the duration.
        // For 5 swings in 0.5 s they are 0.1 to 0.5, adding up to 1.5.
        float d = t->duration * (static_cast<float>(i + 1) / static_cast<float>(swings));
        sum += d;
        t->segments.push_back(d);
    }
    // Scales the lengths so that they add up to the duration: 0.5 / 1.5 turns 0.1 into about 0.033
    // and 0.5 into about 0.167. A zero duration has a zero sum, and the test avoids dividing by
    // it.
    const float scale = sum > 0.0f ? t->duration / sum : 0.0f;
    for (float& d : t->segments) d *= scale;
    for (int i = 0; i < swings; ++i) {
        // Tested first so the punch ends on the start value whether the last index is odd or even.
        if (i == swings - 1) {
            t->waypoints.push_back(Vector3::zero());
        } else if (i == 0) {
            t->waypoints.push_back(punch);
        } else if (i % 2 != 0) {
            // Elasticity shortens just these backward swings: at 0.5 the -8 of the example becomes
            // -4, and at 0 the swing stops at the start.
            t->waypoints.push_back(-Vector3::ClampMagnitude(punch, strength * elasticity));
        } else {
            t->waypoints.push_back(Vector3::ClampMagnitude(punch, strength));
        }
        // Lowered after use, so the first swing keeps the full punch and the next one is a step
        // shorter.
        if (i < swings - 1) strength -= decay;
    }
    return TweenHandle::Of(t);
}

TweenHandle Tweens::PunchPosition(Transform* t, const Vector3& punch, float duration, int vibrato,
                                  float elasticity) {
    return Punch(t, kLocalPosition, punch, duration, vibrato, elasticity, "PunchPosition");
}
TweenHandle Tweens::PunchScale(Transform* t, const Vector3& punch, float duration, int vibrato,
                               float elasticity) {
    return Punch(t, kLocalScale, punch, duration, vibrato, elasticity, "PunchScale");
}
TweenHandle Tweens::PunchRotation(Transform* t, const Vector3& punch, float duration, int vibrato,
                                  float elasticity) {
    // Swings plain Euler angles: the rotation flag and mode that Rotation sets are not set here.
    return Punch(t, kLocalRotation, punch, duration, vibrato, elasticity, "PunchRotation");
}

// Tweens::To ends up here, which is why the logged name is "To". The functions are moved into the
// record, so whatever they captured must stay valid as long as the record holds them; binding the
// owner covers captures of the owner itself.
TweenHandle Tweens::Custom(Object* owner, std::function<Vector4()> getter,
                           std::function<void(const Vector4&)> setter, const Vector4& end, float duration) {
    Tween* t = NewOwned(owner, false, "To");
    if (!t) return {};
    t->customGet = std::move(getter);
    t->customSet = std::move(setter);
    t->endParam = end;
    t->duration = duration > 0.0f ? duration : 0.0f;
    return TweenHandle::Of(t);
}

TweenHandle Tweens::Float(Object* owner, float from, float to, float duration,
                          std::function<void(float)> onValue) {
    Tween* t = NewOwned(owner, false, "Float");
    if (!t) return {};
    // The value lives in the tween itself: its start is `from`, and the setter only reports.
    t->start = Vector4(from, 0, 0, 0);
    // Capturing the raw pointer works because the function is stored in the very record it points
    // to, and the system holds records through unique_ptr, so their addresses do not move.
    t->customGet = [t] { return t->start; };
    t->customSet = [cb = std::move(onValue)](const Vector4& v) {
        // An empty onValue is allowed; the tween then runs without reporting.
        if (cb) cb(v.x);
    };
    t->endParam = Vector4(to, 0, 0, 0);
    t->duration = duration > 0.0f ? duration : 0.0f;
    return TweenHandle::Of(t);
}

engine::Sequence Tweens::Sequence(Object* owner) {
    Tween* t = NewOwned(owner, true, "Sequence");
    if (!t) return {};
    return engine::Sequence(TweenHandle::Of(t));
}

// Searches the target's own world, which need not be the active one. Null or an object outside any
// world gives 0 without logging, unlike making a tween. The const_cast merely fits WorldOf's
// parameter; the object is not changed.
int Tweens::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    World* world = WorldOf(const_cast<Object*>(target));
    // Find rather than Get, so that killing does not create a system just to learn it has no
    // tweens.
    TweenSystem* system = world ? world->Find<TweenSystem>() : nullptr;
    return system ? system->KillTarget(target, complete) : 0;
}

// With no object to lead to a world, the active one is used; tweens with this id in other worlds
// keep running.
int Tweens::KillById(std::string_view id, bool complete) {
    World* world = World::Active();
    TweenSystem* system = world ? world->Find<TweenSystem>() : nullptr;
    return system ? system->KillById(id, complete) : 0;
}

int Tweens::KillAll(bool complete) {
    World* world = World::Active();
    TweenSystem* system = world ? world->Find<TweenSystem>() : nullptr;
    return system ? system->KillAll(complete) : 0;
}

// Follows the same lookup as Kill, so null, no world and no system all answer false.
bool Tweens::IsTweening(const Object* target) {
    if (!target) return false;
    World* world = WorldOf(const_cast<Object*>(target));
    TweenSystem* system = world ? world->Find<TweenSystem>() : nullptr;
    return system && system->IsTweening(target);
}

}  // namespace engine
