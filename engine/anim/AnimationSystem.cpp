/*
 * Gives the animated parts of one world their time each frame. The hook on the Animate phase calls
 * Step, which walks four lists, hands each part the clock it runs on, and then drops the slots
 * that destroyed parts left null.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AudioSource.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TrailRenderer.h"

namespace engine {

AnimationSystem::AnimationSystem(World& world) : world_(world) {
    world_.AddPhaseHook(Phase::Animate, this, [this] { Step(); });
}

AnimationSystem::~AnimationSystem() { world_.RemovePhaseHooks(this); }

void AnimationSystem::Step() {
    const FrameTime& t = world_.time();
    // Parts added while stepping wait for the next frame.
    size_t n = animators_.size();
    // Indexing rather than iterators, since an update may add a part and move the vector's
    // storage.
    for (size_t i = 0; i < n; ++i) {
        Animator* a = animators_[i];
        if (!a || !a->isActiveAndEnabled()) continue;
        a->Update(a->updateMode() == AnimatorUpdateMode::UnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
    }
    n = particles_.size();
    for (size_t i = 0; i < n; ++i)
        if (ParticleSystem* p = particles_[i])
            p->Advance(p->main().useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
    n = trails_.size();
    for (size_t i = 0; i < n; ++i)
        if (TrailRenderer* tr = trails_[i]) tr->Advance(t.time);
    n = sources_.size();
    for (size_t i = 0; i < n; ++i)
        if (AudioSource* s = sources_[i]) s->Advance(t.unscaledDeltaTime);
    // Only after all the walks, because erasing during one would shift the indices.
    Compact(animators_);
    Compact(particles_);
    Compact(trails_);
    Compact(sources_);
}

}  // namespace engine
