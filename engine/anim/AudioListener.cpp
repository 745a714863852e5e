/*
 * Holds no state of its own: the static calls reach the active world's AudioLog, where volume and
 * pause are kept. With no active world, reads give 1 and false, and writes are dropped.
 */
#include "engine/anim/AudioListener.h"

#include "engine/anim/AudioLog.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {
AudioLog* Active() {
    World* w = World::Active();
    return w ? &w->Get<AudioLog>() : nullptr;
}
}  // namespace

float AudioListener::volume() {
    AudioLog* a = Active();
    return a ? a->listenerVolume : 1.0f;
}

void AudioListener::SetVolume(float v) {
    if (AudioLog* a = Active()) a->listenerVolume = Mathf::Clamp01(v);
}

bool AudioListener::pause() {
    AudioLog* a = Active();
    return a && a->listenerPaused;
}

void AudioListener::SetPause(bool paused) {
    if (AudioLog* a = Active()) a->listenerPaused = paused;
}

}  // namespace engine
