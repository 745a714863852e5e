/*
 * Works out from clocks alone whether a system is playing, emitting or still has live particles;
 * no particle is simulated. The public calls reach one system or its whole subtree through
 * ForEach, and the Self methods change the state. Advance moves elapsed_ on and lets lastEmission_
 * follow while EmittingNow holds. The gap between the two, measured against the start lifetime,
 * tells when the last particle has died.
 */
#include "engine/anim/ParticleSystem.h"

#include <cmath>
#include <vector>

#include "engine/anim/AnimCloning.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

ParticleSystem::~ParticleSystem() { AnimationSystem::Leave(this); }

void ParticleSystem::OnAttached() {
    RegisterAnimCloning();  // before this or any animation component can be copied
    AnimationSystem::Join(this);
}

void ParticleSystem::OnEnable() {
    if (main_.playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    StopSelf(ParticleSystemStopBehavior::StopEmittingAndClear);
    elapsed_ = 0.0f;
}

template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& f) {
    // Without children only this system answers: no list to gather (riders stop their trail's
    // particles every frame in the air).
    if (!withChildren || transform()->childCount() == 0) {
        f(*this);
        return;
    }
    std::vector<Ref<ParticleSystem>> all;
    for (ParticleSystem* p : GetComponentsInChildren<ParticleSystem>()) all.emplace_back(p);
    if (all.empty()) all.emplace_back(this);  // an inactive system still answers for itself
    for (auto& p : all)
        if (p) f(*p);
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) { p.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForEach(withChildren, [behavior](ParticleSystem& p) { p.StopSelf(behavior); });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        // Only a playing system may become paused: PlaySelf would resume a stopped one without
        // resetting its clock or counting the play.
        if (p.state_ == State::Playing) p.state_ = State::Paused;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    // The state is left alone, so a playing system that still emits sets the flag again at its
    // next Advance.
    ForEach(withChildren, [](ParticleSystem& p) { p.emittedAny_ = false; });
}

void ParticleSystem::PlaySelf() {
    // An inactive system cannot play, as in the engine the game was made for.
    if (!gameObject()->activeInHierarchy()) return;
    // Resuming keeps elapsed_ and does not raise playCount_.
    if (state_ == State::Paused) {
        state_ = State::Playing;
        return;
    }
    if (state_ == State::Playing) return;
    state_ = State::Playing;
    elapsed_ = 0.0f;
    stoppedEmitting_ = false;
    ++playCount_;
    // False while a start delay is pending; Advance then notes the first emission once the delay
    // has passed.
    if (EmittingNow()) {
        emittedAny_ = true;
        lastEmission_ = 0.0f;
    }
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
    if (state_ != State::Stopped) {
        // Has to be asked before state_ changes, because EmittingNow is false for any state but
        // Playing.
        if (EmittingNow()) {
            emittedAny_ = true;
            lastEmission_ = elapsed_;
        }
        state_ = State::Stopped;
        stoppedEmitting_ = true;
    }
    // Stands outside the state test so that a system already stopped can still have its remaining
    // particles cleared.
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) emittedAny_ = false;
}

bool ParticleSystem::EmittingNow() const {
    if (state_ != State::Playing || stoppedEmitting_) return false;
    if (elapsed_ < main_.startDelay) return false;
    // The end is exclusive: with delay 1 and duration 3, a non-looping system emits from 1 up to,
    // but not at, 4.
    return main_.loop || elapsed_ < main_.startDelay + main_.duration;
}

bool ParticleSystem::isEmitting() const { return EmittingNow() && emission_.enabled; }

bool ParticleSystem::IsAliveSelf() const {
    // Playing counts as alive even during the start delay. Otherwise the last emission decides: at
    // 4 with lifetime 2, the system is alive until elapsed_ reaches 6.
    if (state_ == State::Playing) return true;
    return emittedAny_ && elapsed_ - lastEmission_ < main_.startLifetime;
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (IsAliveSelf()) return true;
    if (!withChildren) return false;
    for (ParticleSystem* p : GetComponentsInChildren<ParticleSystem>())
        if (p != this && p->IsAliveSelf()) return true;
    return false;
}

float ParticleSystem::time() const {
    float t = elapsed_ - main_.startDelay;
    if (t <= 0.0f) return 0.0f;
    // With delay 1, duration 3 and elapsed_ 5.5, a looping system reads 1.5 and a non-looping one
    // is held at 3.
    if (main_.loop && main_.duration > 0.0f) return std::fmod(t, main_.duration);
    return std::fmin(t, main_.duration);
}

void ParticleSystem::Advance(float dt) {
    if (state_ == State::Paused) return;
    // A stopped system with particles left keeps its clock running, or IsAliveSelf would never
    // turn false.
    if (state_ == State::Stopped && !emittedAny_) return;
    if (!gameObject()->activeInHierarchy()) return;
    elapsed_ += dt * main_.simulationSpeed;
    if (state_ != State::Playing) return;
    if (EmittingNow()) {
        if (emission_.enabled) emittedAny_ = true;
        lastEmission_ = elapsed_;
        return;
    }
    // Past its duration: a non-looping system lets its last particles die, then stops.
    float end = main_.startDelay + main_.duration;
    if (!main_.loop && elapsed_ >= end) {
        // Pinned to the end of the window, not to elapsed_, so a long frame does not extend the
        // particles' life. With no delay, duration 3 and lifetime 2, the system stops at 5, or
        // already at 3 if nothing was emitted.
        lastEmission_ = end;
        if (!emittedAny_ || elapsed_ >= end + main_.startLifetime) {
            state_ = State::Stopped;
            stoppedEmitting_ = true;
            emittedAny_ = false;
        }
    }
}

}  // namespace engine
