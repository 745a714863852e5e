#pragma once
// Frame time of the running world, read through the static facade `Time` as the game code
// expects (Time::deltaTime(), Time::timeScale()). Each World owns a FrameTime and binds it
// while it is the active world. The facade gives float views of the double totals, as the
// game reads them; engine code that keeps due times reads the totals in FrameTime.

#include <cstdint>

#include "engine/time/VirtualClock.h"

namespace engine {

struct FrameTime {
    float deltaTime = 0.0f;          // frame time x timeScale
    float unscaledDeltaTime = 0.0f;  // frame time
    // Running totals are double: a float sum stops moving after days of frames.
    double time = 0.0;  // scaled time since start
    double unscaledTime = 0.0;
    double realtimeSinceStartup = 0.0;
    double timeSinceLevelLoad = 0.0;
    double levelLoadTime = 0.0;  // scaled time at the last scene activation
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0.0;
    double fixedUnscaledTime = 0.0;
    float maximumDeltaTime = 1.0f / 3.0f;  // cap on the fixed steps of one long frame
    float timeScale = 1.0f;
    int frameCount = 0;
    int targetFrameRate = -1;
    bool inFixedTimeStep = false;
};

class Time {
  public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static double realtimeSinceStartup();
    static float timeSinceLevelLoad();
    static float fixedDeltaTime();
    static float fixedTime();
    static int frameCount();
    static float timeScale();
    static int targetFrameRate();

    // A negative scale is refused (kept at 0); the game only ever sets 0 or more.
    static void setTimeScale(float scale);
    // Kept above zero: a zero step would make the fixed loop spin forever.
    static void setFixedDeltaTime(float dt);
    static void setTargetFrameRate(int rate);

    // The wall clock of the active world.
    static VirtualClock& clock();

    // Used by the World: binds the state the facade reads. Null unbinds.
    static void Bind(FrameTime* frame, VirtualClock* clock);
    static FrameTime& state();

  private:
    static FrameTime* frame_;
    static VirtualClock* clock_;
};

}  // namespace engine
