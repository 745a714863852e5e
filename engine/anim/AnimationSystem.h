#pragma once
// Steps the animated parts of one world once per frame, after the routines (Phase::Animate):
// animators, then particle systems, trails and audio sources, each kind in the order they
// were added. Parts register themselves when attached and leave when destroyed.

#include <vector>

#include "engine/core/World.h"

namespace engine {

class Animator;
class AudioSource;
class ParticleSystem;
class TrailRenderer;

class AnimationSystem : public WorldService {
  public:
    explicit AnimationSystem(World& world);
    ~AnimationSystem() override;

    void Step();

    // A part joins its world's system when attached and leaves it when destroyed.
    template <class T>
    static void Join(T* part) {
        part->world().template Get<AnimationSystem>().Add(part);
    }
    template <class T>
    static void Leave(T* part) {
        if (GameObject* go = part->gameObject())
            if (AnimationSystem* system = go->world().template Find<AnimationSystem>()) system->Remove(part);
    }

    void Add(Animator* a) { animators_.push_back(a); }
    void Add(ParticleSystem* p) { particles_.push_back(p); }
    void Add(TrailRenderer* t) { trails_.push_back(t); }
    void Add(AudioSource* s) { sources_.push_back(s); }
    void Remove(Animator* a) { Forget(animators_, a); }
    void Remove(ParticleSystem* p) { Forget(particles_, p); }
    void Remove(TrailRenderer* t) { Forget(trails_, t); }
    void Remove(AudioSource* s) { Forget(sources_, s); }

  private:
    // Removal only clears the slot: a part may be destroyed by another part's step.
    template <class T>
    static void Forget(std::vector<T*>& list, T* item) {
        for (auto& p : list)
            if (p == item) p = nullptr;
    }
    template <class T>
    static void Compact(std::vector<T*>& list) {
        std::erase(list, nullptr);
    }

    World& world_;
    std::vector<Animator*> animators_;
    std::vector<ParticleSystem*> particles_;
    std::vector<TrailRenderer*> trails_;
    std::vector<AudioSource*> sources_;
};

}  // namespace engine
