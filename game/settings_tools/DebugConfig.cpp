/*
 * Registers the first instance and clears its switches when the master switch is on.
 */
#include "game/settings_tools/DebugConfig.h"

namespace zandrove {

// Registration comes before the CloseDebug test because `DebugInfo::Live` reads that flag through
// `instance`. The clearing runs once, so a switch turned on later stays on.
void DebugConfig::Awake() {
    if (!instance.get()) instance = engine::Ref<DebugConfig>(this);
    if (!CloseDebug) return;
    IsDebugActivityBtn = false;
    IsDebugTLActivity = false;
    IsStartFirstDayTLActivity = false;
    MustFlyPerfect = false;
    AtLeastFlyRotationTimes = 0;
    SetFlySpeedYEqualGravity = false;
    MustJump = false;
    MustGetBuff = false;
    MustElude = false;
    MustResist = false;
    MustRate = false;
    QuickEnd = false;
    玩家三倍速 = false;
    无限签到 = false;
    从零开始签到 = false;
    空中最多转一圈 = false;
    任务刷新按秒显示 = false;
    任务无限制刷新 = false;
    无视条件必定自动弹窗 = false;
}

}  // namespace zandrove
