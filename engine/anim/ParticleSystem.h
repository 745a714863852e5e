#pragma once
// A particle effect's state as the game reads it: playing, paused or stopped, emitting, alive.
// Particles are not simulated one by one; the system knows how long its particles live, so it
// knows when the last of them is gone.
//
//  - Play starts the cycle (or resumes a pause); playOnAwake plays it each time its object
//    becomes active, and deactivating the object stops and clears it.
//  - A non-looping system emits for `duration` (after `startDelay`) and stops by itself once
//    the last particle has lived its `startLifetime`.
//  - Stop ends the emission at once (isPlaying false, isStopped true); the particles already
//    out live on (IsAlive) unless the behaviour also clears them.
//  - withChildren (the default) applies to the active particle systems below it as well.

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {

// The engine's values.
enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

class ParticleSystem : public Behaviour {
  public:
    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        float startDelay = 0.0f;
        float startLifetime = 5.0f;
        float startSpeed = 5.0f;
        float startSize = 1.0f;
        Color startColor = Color::white();
        float simulationSpeed = 1.0f;
        bool useUnscaledTime = false;
        bool playOnAwake = true;
        int maxParticles = 1000;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f;
    };

    ~ParticleSystem() override;

    MainModule& main() { return main_; }
    const MainModule& main() const { return main_; }
    EmissionModule& emission() { return emission_; }
    const EmissionModule& emission() const { return emission_; }
    // Shortcuts the game reads directly.
    float duration() const { return main_.duration; }
    bool loop() const { return main_.loop; }
    const Color& startColor() const { return main_.startColor; }
    void SetStartColor(const Color& c) { main_.startColor = c; }

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    bool isEmitting() const;
    // Particles out, or more to come.
    bool IsAlive(bool withChildren = true) const;
    // Seconds into the current cycle.
    float time() const;
    // How many times Play started a cycle (for tests and effects that count bursts).
    int playCount() const { return playCount_; }

    // The animation system advances it by the frame's time.
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;

  protected:
    void OnAttached() override;

  private:
    enum class State { Stopped, Playing, Paused };
    template <class F>
    void ForEach(bool withChildren, F&& f);
    void PlaySelf();
    void StopSelf(ParticleSystemStopBehavior behavior);
    bool IsAliveSelf() const;
    bool EmittingNow() const;

    MainModule main_;
    EmissionModule emission_;
    State state_ = State::Stopped;
    float elapsed_ = 0.0f;  // since Play, including the delay
    bool stoppedEmitting_ = false;
    bool emittedAny_ = false;  // particles were let out since the last clear
    float lastEmission_ = 0.0f;
    int playCount_ = 0;
};

}  // namespace engine
