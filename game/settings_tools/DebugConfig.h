#pragma once
// The debug switches of test builds. Each forces one behaviour of the race, the AI riders, the
// sign-in, the daily quests or the three-day activity; the parts that read a switch read it through
// `instance` and behave as if it did not exist while it is off. The scene sets the values; the GM
// panel flips QuickEnd, 无限签到 and 从零开始签到 at run time. With the master switch CloseDebug on,
// every other switch is cleared when the component is created.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/WorldStatic.h"

namespace zandrove {

class DebugConfig : public engine::Behaviour {
  public:
    // The first DebugConfig created.
    static inline engine::WorldStatic<engine::Ref<DebugConfig>> instance;

    bool CloseDebug = false;
    bool IsDebugActivityBtn = false;
    bool IsDebugTLActivity = false;
    bool IsStartFirstDayTLActivity = false;
    bool MustFlyPerfect = false;
    int AtLeastFlyRotationTimes = 0;
    bool SetFlySpeedYEqualGravity = false;
    bool MustJump = false;
    bool MustGetBuff = false;
    bool MustElude = false;
    bool MustResist = false;
    bool MustRate = false;
    bool QuickEnd = false;
    bool 玩家三倍速 = false;
    bool 无限签到 = false;
    bool 从零开始签到 = false;
    bool 空中最多转一圈 = false;
    bool 任务刷新按秒显示 = false;
    bool 任务无限制刷新 = false;
    bool 无视条件必定自动弹窗 = false;

    void Awake() override;
};

}  // namespace zandrove
