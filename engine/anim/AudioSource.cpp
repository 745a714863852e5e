/*
 * Models playback as timers: Play and PlayOneShot write to the world's log and start a position or
 * a countdown, which Advance moves on until the clip's length is used up. OnAttached has to run
 * before them, since it fetches the log pointer they use. Pausing freezes the main clip and the
 * one-shots together.
 */
#include "engine/anim/AudioSource.h"

#include <cmath>

#include "engine/anim/AnimCloning.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AudioLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"

namespace engine {

AudioSource::~AudioSource() { AnimationSystem::Leave(this); }

void AudioSource::OnAttached() {
    RegisterAnimCloning();  // before this or any animation component can be copied
    AnimationSystem::Join(this);
    log_ = &world().Get<AudioLog>();
    oneShots_.reserve(kOneShotStock);
}

void AudioSource::SetVolume(float v) { volume_ = Mathf::Clamp01(v); }

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

// Warns on the first refusal only, since no method here resets the flag.
bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    if (warnedDisabled_) return false;
    warnedDisabled_ = true;
    Debug::LogWarning(std::string("Can not play a disabled audio source (") + what + " on '" +
                      std::string(name()) + "')");
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("Play") || !clip_) return;
    playing_ = true;
    // Also lets one-shots held by a pause run on, as they are not cleared here.
    paused_ = false;
    position_ = 0.0f;
    log_->Record(clip_->name, name(), volume_, pitch_, false, mute_);
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!clip) {
        Debug::LogWarning("PlayOneShot was called with a null AudioClip on '" + std::string(name()) + "'");
        return;
    }
    if (!CanPlay("PlayOneShot")) return;
    oneShots_.push_back(clip->length);
    log_->Record(clip->name, name(), volume_ * volumeScale, pitch_, true, mute_);
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    position_ = 0.0f;
    oneShots_.clear();
}

void AudioSource::Pause() { paused_ = true; }
void AudioSource::UnPause() { paused_ = false; }

bool AudioSource::isPlaying() const { return !paused_ && (playing_ || !oneShots_.empty()); }

void AudioSource::Advance(float dt) {
    if (paused_ || log_->listenerPaused || !isActiveAndEnabled()) return;
    // A negative pitch uses up the clip as fast as a positive one: at pitch -2, a dt of 0.1 plays
    // 0.2 seconds.
    float played = dt * std::fabs(pitch_);
    if (playing_) {
        float length = clip_ ? clip_->length : 0.0f;
        position_ += played;
        if (position_ >= length) {
            // fmod keeps the overshoot, so a 2 second clip at 2.3 goes on from 0.3. A missing or
            // zero-length clip ends instead, as fmod by 0 gives NaN.
            if (loop_ && length > 0.0f) {
                position_ = std::fmod(position_, length);
            } else {
                playing_ = false;
                position_ = 0.0f;
            }
        }
    }
    for (size_t i = 0; i < oneShots_.size();) {
        oneShots_[i] -= played;
        if (oneShots_[i] <= 0.0f) {
            // The last entry fills the gap, so i stays put: that entry has not been counted down
            // yet this step.
            oneShots_[i] = oneShots_.back();
            oneShots_.pop_back();
        } else {
            ++i;
        }
    }
}

}  // namespace engine
