#pragma once
// The loading overlay over an ad in progress: a rewarded request on the Java side, or an
// interstitial about to show. SDKTool opens and closes it. Ten seconds after it opens, when no ad
// outcome has arrived, it fails the pending rewarded request ("false" to SDKTool.CallbackAd), or
// closes itself when no rewarded request is pending.
//
// The ten seconds count only while the app is in front: a Java-side video plays in its own
// activity with the game in the background, so the time-out is cancelled on pause and re-armed
// with the seconds left on resume (a 15-s video is not failed at 10 s).
//
// Template "Message/LoadingAdMessageManage": children "LoadingAnimation" (turning), "MessageTitle",
// "MessageText" and the full-screen "Mask"; the title and the mask are shown only while the
// tuning value 插屏动画开关 is 1.

#include "engine/assets/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/MethodTable.h"
#include "engine/core/World.h"
#include "engine/core/WorldStatic.h"

namespace zandrove {

class LoadingAdMessageManage : public engine::Behaviour {
    ZANDROVE_METHODS(LoadingAdMessageManage, ZMETHOD(LoadingAdMessageManage, AdLoadTimeout))

  public:
    static constexpr float kTimeoutSeconds = 10.0f;
    // Degrees the animation turns each frame.
    static constexpr float kTurnDegrees = 5.0f;

    // An ad outcome has arrived since the overlay opened.
    static inline engine::WorldStatic<bool> isShowVideoCallBack{false};

    static void RegisterTemplate(engine::World& world);

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void AdLoadTimeout();

  private:
    void Arm(float seconds);

    bool paused_ = false;
    bool started_ = false;
    bool fired_ = false;
    // Seconds of the time-out still to run, and the scaled time it was last armed at.
    float timeoutLeft_ = kTimeoutSeconds;
    double armedAt_ = 0.0;
};

}  // namespace zandrove
