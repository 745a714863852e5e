#pragma once
// Decides when a new game day begins and announces it. A game day starts at 01:00 local time: when
// the app starts, resumes, or reaches the next 01:00 while running, and the last refresh happened
// before the latest 01:00, DailyRefresh is raised (the daily quests, the sign-in, stamina and the
// main menu's badges roll over on it). Separately, one "user_active" report goes out just after
// midnight.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/WorldStatic.h"
#include "engine/time/DateTime.h"

namespace zandrove {

class RefreshSystem : public engine::Behaviour {
    ZANDROVE_METHODS(RefreshSystem, ZMETHOD(RefreshSystem, CheckDailyRefresh),
                     ZMETHOD(RefreshSystem, UserActiveRefresh))

  public:
    // The last one created.
    static inline engine::WorldStatic<engine::Ref<RefreshSystem>> Instance;

    // The latest 01:00 at or before now, and the one after it.
    engine::DateTime LastRefreshTime;
    engine::DateTime NextRefreshTime;

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

    // Recomputes the boundary, raises DailyRefresh when due and schedules itself for the next one.
    void CheckDailyRefresh();
    void UpdateRefreshTime();
    // The last raised refresh lies before the latest boundary.
    bool IsNewDay() const;
    void UserActiveRefresh();

  private:
    // A last refresh later than now is taken as now.
    void ForgetFutureRefresh();
    // Schedules the report `extraSeconds` after today's 23:59:59.
    void ScheduleUserActive(double extraSeconds);
};

}  // namespace zandrove
