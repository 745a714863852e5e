#pragma once
// Plays clips on its object. A clip plays for its length (divided by the pitch) in real time,
// unaffected by the time scale; a one-shot plays beside the main clip. Every play is written
// to the world's AudioLog, muted ones included.
//
// As in the engine the game was made for, a disabled source (or one on an inactive object)
// plays nothing and says so; disabling a source stops it; playOnAwake plays the clip each
// time the source is enabled.

#include <cstddef>
#include <vector>

#include "engine/anim/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AudioLog;

class AudioSource : public Behaviour {
  public:
    ~AudioSource() override;

    const AudioClipPtr& clip() const { return clip_; }
    void SetClip(AudioClipPtr clip) { clip_ = std::move(clip); }
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float pitch() const { return pitch_; }
    void SetPitch(float p) { pitch_ = p; }
    float volume() const { return volume_; }
    void SetVolume(float v);
    bool mute() const { return mute_; }
    void SetMute(bool m) { mute_ = m; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool p) { playOnAwake_ = p; }

    // Restarts the clip from its beginning.
    void Play();
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();
    // The main clip or a one-shot is sounding (not while paused).
    bool isPlaying() const;
    // Seconds into the main clip.
    float time() const { return position_; }

    // The animation system advances it by the frame's unscaled time.
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;

  protected:
    void OnAttached() override;

  private:
    bool CanPlay(const char* what) const;

    AudioClipPtr clip_;
    bool loop_ = false;
    float pitch_ = 1.0f;
    float volume_ = 1.0f;
    bool mute_ = false;
    bool playOnAwake_ = true;
    bool playing_ = false;
    bool paused_ = false;
    float position_ = 0.0f;
    // Seconds left of each one-shot sounding. Room for a burst of them is made with the source,
    // so a kill's punch, kill call and landing sounds over one another take no storage mid-race.
    static constexpr size_t kOneShotStock = 16;
    std::vector<float> oneShots_;
    AudioLog* log_ = nullptr;
    // A muted sound setting disables the one-shot source for good: one warning is enough.
    mutable bool warnedDisabled_ = false;
};

}  // namespace engine
