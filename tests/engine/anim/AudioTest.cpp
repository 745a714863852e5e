/*
 * Two sources on one object play clips while the world steps at 1/60 s, and the tests check what
 * is still sounding and what the world's `AudioLog` recorded. The log notes plays and one-shots as
 * they start, so it can be read without any step; `isPlaying` changes with time, so those tests
 * run `Seconds` to just before and just after a clip's expected end. Volume, pitch and clip are
 * set on a source before the play that should use them.
 */
#include <gtest/gtest.h>

#include "engine/anim/AudioListener.h"
#include "engine/anim/AudioLog.h"
#include "engine/anim/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"

using namespace engine;

namespace {

constexpr float kAudioFrame = 1.0f / 60.0f;

class Audio : public ::testing::Test {
  protected:
    // Sources play on awake unless told not to. The object stays inactive until both are set up,
    // otherwise the `jet` clip could start by itself and leave an extra log entry.
    Audio() {
        GameObject* go = world.CreateGameObject("PlayerController");
        go->SetActive(false);
        engine_ = go->AddComponent<AudioSource>();
        engine_->SetPlayOnAwake(false);
        dash = go->AddComponent<AudioSource>();
        dash->SetPlayOnAwake(false);
        dash->SetClip(AudioClip::Create("jet", 0.5f));
        go->SetActive(true);
    }
    void Seconds(float s) {
        // Adding 0.5 rounds to the nearest frame. The cast alone cuts off, so a quotient a hair
        // under 54 for 0.9 s would lose a frame.
        int frames = static_cast<int>(s / kAudioFrame + 0.5f);
        for (int i = 0; i < frames; ++i) world.Step(kAudioFrame);
    }
    AudioLog& audioLog() { return world.Get<AudioLog>(); }

    LogCapture log;
    World world;
    AudioSource* engine_;
    AudioSource* dash;
    AudioClipPtr perfect = AudioClip::Create("perfect", 1.0f);
};

TEST_F(Audio, PlaysAreRecordedWithTheirVolumePitchAndKind) {
    Seconds(1.0f);
    dash->SetVolume(0.8f);
    dash->SetPitch(1.25f);
    dash->Play();
    dash->PlayOneShot(perfect, 0.5f);
    const std::vector<AudioPlay> entries = audioLog().entries();
    ASSERT_EQ(entries.size(), 2u);
    const AudioPlay& jet = entries[0];
    EXPECT_EQ(jet.clip, "jet");
    EXPECT_EQ(jet.source, "PlayerController");
    EXPECT_NEAR(jet.time, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(jet.volume, 0.8f);
    EXPECT_FLOAT_EQ(jet.pitch, 1.25f);
    EXPECT_FALSE(jet.oneShot);
    const AudioPlay* shot = audioLog().Last("perfect");
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(shot->oneShot);
    // A one-shot's own scale multiplies the source's volume: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(shot->volume, 0.4f);
    EXPECT_EQ(audioLog().Count("perfect"), 1);
}

TEST_F(Audio, TheLogKeepsTheLastPlaysInOrderAndCountsEveryPlay) {
    // 44 more plays than the log holds. Each play's pitch is its running number, so the oldest
    // entry left must be number 44, after 0 to 43 were dropped, while `Count` still includes the
    // dropped ones.
    const int plays = static_cast<int>(AudioLog::kCapacity) + 44;
    for (int i = 0; i < plays; ++i) {
        dash->SetPitch(static_cast<float>(i));
        dash->Play();
    }
    const std::vector<AudioPlay> entries = audioLog().entries();
    ASSERT_EQ(entries.size(), AudioLog::kCapacity);
    EXPECT_FLOAT_EQ(entries.front().pitch, 44.0f);
    EXPECT_FLOAT_EQ(entries.back().pitch, static_cast<float>(plays - 1));
    EXPECT_FLOAT_EQ(audioLog().Last("jet")->pitch, static_cast<float>(plays - 1));
    EXPECT_EQ(audioLog().Count("jet"), plays);
}

TEST_F(Audio, AClipPlaysForItsLengthOverThePitchInRealTime) {
    dash->SetPitch(0.5f);      // 0.5 s of clip lasts 1 s
    Time::setTimeScale(0.0f);  // the race pauses; sounds go on
    dash->Play();
    // The two checks stand on either side of the end at 1 s: still playing at 0.9 s, over at 1.1
    // s.
    Seconds(0.9f);
    EXPECT_TRUE(dash->isPlaying());
    Seconds(0.2f);
    EXPECT_FALSE(dash->isPlaying());

    dash->SetPitch(1.0f);
    // The time scale is still 0 here, so one-shots are shown to run in real time as well.
    dash->PlayOneShot(perfect);
    Seconds(0.9f);
    EXPECT_TRUE(dash->isPlaying());
    Seconds(0.2f);
    EXPECT_FALSE(dash->isPlaying());
}

// A kill's punch, its call and a landing's sounds pile up on one source: more one-shots than the
// source keeps room for still each sound to their own end.
TEST_F(Audio, ABurstOfOverlappingOneShotsSoundsEachToItsOwnEnd) {
    for (int i = 0; i < 20; ++i) {
        dash->PlayOneShot(perfect);  // 1 s each, one every 0.05 s
        Seconds(0.05f);
    }
    EXPECT_EQ(audioLog().Count("perfect"), 20);
    // The loop took 1 s, so this is 1.9 s after the first sound; the last one started at 0.95 s
    // and ends at 1.95 s.
    Seconds(0.9f);
    EXPECT_TRUE(dash->isPlaying()) << "the last started 0.95 s in and lasts 1 s";
    // Now at 2.0 s, past the end of the last one.
    Seconds(0.1f);
    EXPECT_FALSE(dash->isPlaying());
}

TEST_F(Audio, ALoopingSourceKeepsPlayingUntilStopped) {
    engine_->SetClip(AudioClip::Create("engine", 0.3f));
    engine_->SetLoop(true);
    engine_->Play();
    // More than six rounds of a 0.3 s clip. The log counts the one `Play`, not the rounds.
    Seconds(2.0f);
    EXPECT_TRUE(engine_->isPlaying());
    engine_->Stop();
    EXPECT_FALSE(engine_->isPlaying());
    EXPECT_EQ(audioLog().Count("engine"), 1);
}

TEST_F(Audio, ADisabledSourcePlaysNothingAndDisablingStopsIt) {
    dash->Play();
    dash->SetEnabled(false);
    EXPECT_FALSE(dash->isPlaying());
    dash->Play();
    dash->PlayOneShot(perfect);
    // The one entry is the play made before disabling; the two refused ones leave none.
    EXPECT_EQ(audioLog().entries().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Can not play a disabled audio source"));
}

TEST_F(Audio, ADisabledSourceWarnsOnceHoweverOftenItIsAskedToPlay) {
    dash->SetEnabled(false);
    for (int i = 0; i < 5; ++i) dash->PlayOneShot(perfect);
    dash->Play();
    // Five one-shots and a `Play` share a single warning, so a source asked in each frame does not
    // flood the log.
    EXPECT_EQ(log.Count("Can not play a disabled audio source"), 1);
    EXPECT_TRUE(audioLog().entries().empty());
}

TEST_F(Audio, PlayOnAwakePlaysTheClipWhenTheSourceIsEnabled) {
    GameObject* bgm = world.CreateGameObject("bgm");
    bgm->SetActive(false);
    auto* music = bgm->AddComponent<AudioSource>();
    // The clip is set while the object is inactive, because activation is what plays it. Play on
    // awake is left at its default.
    music->SetClip(AudioClip::Create("music", 60.0f));
    bgm->SetActive(true);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(audioLog().Count("music"), 1);
}

TEST_F(Audio, PauseAndTheListenersPauseHoldTheClip) {
    dash->Play();
    dash->Pause();
    EXPECT_FALSE(dash->isPlaying());
    // Twice the clip's 0.5 s: had the pause not held it, nothing would be left to resume.
    Seconds(1.0f);
    dash->UnPause();
    EXPECT_TRUE(dash->isPlaying());
    AudioListener::SetPause(true);
    Seconds(1.0f);
    // Unlike the source's own pause, the listener's leaves `isPlaying` true while the clip is
    // held.
    EXPECT_TRUE(dash->isPlaying());
    EXPECT_TRUE(AudioListener::pause());
    AudioListener::SetPause(false);
    // No time has counted yet, so the whole 0.5 s is left, and 0.6 s ends it.
    Seconds(0.6f);
    EXPECT_FALSE(dash->isPlaying());
}

TEST_F(Audio, AMutedPlayIsStillRecordedAsMuted) {
    dash->SetMute(true);
    dash->Play();
    ASSERT_NE(audioLog().Last("jet"), nullptr);
    // Muting changes neither the record nor the playing state; only the entry's flag tells.
    EXPECT_TRUE(audioLog().Last("jet")->mute);
    EXPECT_TRUE(dash->isPlaying());
}

}  // namespace
