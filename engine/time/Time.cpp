/*
 * Forwards static time reads and writes to the bound FrameTime and VirtualClock, or to file-level
 * idle objects when none is bound.
 */
#include "engine/time/Time.h"

#include <algorithm>

namespace engine {

namespace {
// Values read when no world is running (static initialisation, tools): all zeros, a fixed clock.
FrameTime gIdleFrame;
VirtualClock gIdleClock;
}  // namespace

FrameTime* Time::frame_ = nullptr;
VirtualClock* Time::clock_ = nullptr;

// The idle frame is writable: a setter called while nothing is bound changes what later unbound
// reads return.
FrameTime& Time::state() { return frame_ ? *frame_ : gIdleFrame; }
VirtualClock& Time::clock() { return clock_ ? *clock_ : gIdleClock; }

// Keeps plain pointers and owns nothing, so the caller must unbind before either object is
// destroyed.
void Time::Bind(FrameTime* frame, VirtualClock* clock) {
    frame_ = frame;
    clock_ = clock;
}

float Time::deltaTime() { return state().deltaTime; }
float Time::unscaledDeltaTime() { return state().unscaledDeltaTime; }
// The float view gets coarser as time grows: past 131,072 seconds its steps are 1/64 s.
float Time::time() { return static_cast<float>(state().time); }
float Time::unscaledTime() { return static_cast<float>(state().unscaledTime); }
double Time::realtimeSinceStartup() { return state().realtimeSinceStartup; }
float Time::timeSinceLevelLoad() { return static_cast<float>(state().timeSinceLevelLoad); }
float Time::fixedDeltaTime() { return state().fixedDeltaTime; }
float Time::fixedTime() { return static_cast<float>(state().fixedTime); }
int Time::frameCount() { return state().frameCount; }
float Time::timeScale() { return state().timeScale; }
int Time::targetFrameRate() { return state().targetFrameRate; }

// With 0 as the first argument a NaN scale also becomes 0.
void Time::setTimeScale(float scale) { state().timeScale = std::max(0.0f, scale); }
void Time::setFixedDeltaTime(float dt) { state().fixedDeltaTime = std::max(dt, 0.0001f); }
void Time::setTargetFrameRate(int rate) { state().targetFrameRate = rate; }

}  // namespace engine
