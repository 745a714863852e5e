#include "game/core/RefreshSystem.h"

#include "engine/core/Singleton.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "game/core/EventManager.h"
#include "game/core/GameData.h"
#include "game/services/MorvaneSDK.h"

namespace zandrove {

namespace {

constexpr int kRefreshHour = 1;
// The report runs a moment after midnight: 1 s past it on the first frame, about a minute past it
// after a resume.
constexpr double kUserActiveAfterStart = 1.0;
constexpr double kUserActiveAfterResume = 60.0;

}  // namespace

void RefreshSystem::Awake() { engine::TakeNewestInstance(Instance, this); }

void RefreshSystem::Start() {
    // The listeners of DailyRefresh subscribe on their creation, so they are all in place here.
    CheckDailyRefresh();
    ScheduleUserActive(kUserActiveAfterStart);
}

void RefreshSystem::OnApplicationPause(bool paused) {
    if (paused) {
        CancelInvoke("UserActiveRefresh");
        CancelInvoke("CheckDailyRefresh");
        return;
    }
    // A 01:00 that passed during the pause refreshes once here.
    CheckDailyRefresh();
    ScheduleUserActive(kUserActiveAfterResume);
}

void RefreshSystem::UpdateRefreshTime() {
    const engine::DateTime now = world().clock().Now();
    LastRefreshTime = now.Date().AddHours(kRefreshHour);
    // Between midnight and 01:00 the latest boundary is yesterday's.
    if (now < LastRefreshTime) LastRefreshTime = LastRefreshTime.AddDays(-1);
    NextRefreshTime = LastRefreshTime.AddDays(1);
}

bool RefreshSystem::IsNewDay() const {
    const GameData* data = GameData::Instance();
    return data && data->LastDailyRefreshTime < LastRefreshTime;
}

void RefreshSystem::CheckDailyRefresh() {
    UpdateRefreshTime();
    ForgetFutureRefresh();
    if (IsNewDay()) {
        // Set before the listeners run, so that one of them asking sees the day as refreshed.
        GameData::Instance()->LastDailyRefreshTime = world().clock().Now();
        if (EventManager* events = EventManager::Instance.get().get()) events->DailyRefresh.Invoke();
    } else if (!GameData::Instance()) {
        engine::Debug::LogWarning("RefreshSystem: no GameData; the daily refresh waits for the next check");
    }
    // One pending check at a time, however often this runs.
    CancelInvoke("CheckDailyRefresh");
    const double untilNext = (NextRefreshTime - world().clock().Now()).TotalSeconds();
    Invoke("CheckDailyRefresh", static_cast<float>(untilNext));
}

void RefreshSystem::ForgetFutureRefresh() {
    GameData* data = GameData::Instance();
    const engine::DateTime now = world().clock().Now();
    if (!data || data->LastDailyRefreshTime <= now) return;
    // A refresh stamped in the future (the clock was set forward, then back) would hold every
    // refresh off until the clock caught up with it, days later. It counts as now instead, so the
    // next 01:00 refreshes.
    engine::Debug::LogWarning("RefreshSystem: the last refresh is stamped later than now; counting it as now");
    data->LastDailyRefreshTime = now;
}

void RefreshSystem::ScheduleUserActive(double extraSeconds) {
    const engine::DateTime now = world().clock().Now();
    const engine::DateTime dayEnd = now.Date().AddHours(23).AddMinutes(59).AddSeconds(59);
    Invoke("UserActiveRefresh", static_cast<float>((dayEnd - now).TotalSeconds() + extraSeconds));
}

void RefreshSystem::UserActiveRefresh() {
    if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get()) sdk->initDcData("user_active", "", "");
}

}  // namespace zandrove
