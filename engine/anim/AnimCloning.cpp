/*
 * Tells CloneRegistry how to copy each animation component, with one function per type that reads
 * the source's settings and writes them to the copy. RegisterAnimCloning installs them once, and
 * CloneRegistry holds them from then on. Playback state is left out, so the copy begins afresh.
 */
#include "engine/anim/AnimCloning.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AudioSource.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/ParticleSystemRenderer.h"
#include "engine/anim/TrailRenderer.h"
#include "engine/assets/CloneRegistry.h"

namespace engine {

void RegisterAnimCloning() {
    // One flag serves the whole process, not one per world, so the many parts that call this on
    // attach cost a single test after the first.
    static bool registered = false;
    if (registered) return;
    registered = true;
    CloneRegistry::Register<Animator>([](const Animator& from, Animator& to, const CloneContext&) {
        to.SetSpeed(from.speed());
        to.SetUpdateMode(from.updateMode());
        to.keepAnimatorStateOnDisable = from.keepAnimatorStateOnDisable;
        to.SetController(from.runtimeAnimatorController());  // enters the default state
    });
    CloneRegistry::Register<ParticleSystem>(
        [](const ParticleSystem& from, ParticleSystem& to, const CloneContext&) {
            to.main() = from.main();
            to.emission() = from.emission();
        });
    CloneRegistry::Register<ParticleSystemRenderer>(
        [](const ParticleSystemRenderer& from, ParticleSystemRenderer& to, const CloneContext&) {
            to.SetEnabled(from.enabled());
        });
    // Settings are carried one by one here, so a new trail property is missing from copies until a
    // line for it is added.
    CloneRegistry::Register<TrailRenderer>(
        [](const TrailRenderer& from, TrailRenderer& to, const CloneContext&) {
            to.SetEnabled(from.enabled());
            to.SetEmitting(from.emitting());
            to.SetTime(from.time());
            to.SetMinVertexDistance(from.minVertexDistance());
        });
    CloneRegistry::Register<AudioSource>([](const AudioSource& from, AudioSource& to, const CloneContext&) {
        to.SetClip(from.clip());
        to.SetVolume(from.volume());
        to.SetPitch(from.pitch());
        to.SetLoop(from.loop());
        to.SetMute(from.mute());
        to.SetPlayOnAwake(from.playOnAwake());
    });
}

}  // namespace engine
