#pragma once
// The stamina pool: points up to a cap (GameConfig.体力上限), one more every recovery interval while
// below it, bought with diamonds a few times a day or given by a rewarded ad; nothing spends it, so
// it only grows, past the cap too. Each add schedules the full-stamina notification.
//
// A stored or running refresh instant later than now (the clock set back) is taken as now, at
// start, on resume and every frame, so recovery never stalls for as long as the clock moved.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/WorldStatic.h"
#include "engine/time/DateTime.h"

namespace zandrove {

class StaminaSystem : public engine::Behaviour {
  public:
    static inline engine::WorldStatic<engine::Ref<StaminaSystem>> Instance;
    static constexpr int kFullPushSeconds = 10000;

    int CurStaminaAmount = 0;
    engine::DateTime LastStaminaRefreshTime;
    int CurDayStaminaExchangeTimes = 0;
    bool InRecover = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    void AddStamina(int amount);
    // Whether the exchange went through.
    bool UseDiamondExchangeStamina();
    void GetStaminaBecauseADLooked();
    int GetRecoverNeedTimeSeconds() const;
    void CheckRecoverAmount();
    void DailyRefresh();
    void SaveData();
    void MinusStamina(int amount);
    bool HasEnoughStamina(int amount) const { return CurStaminaAmount >= amount; }
    void StartRecover();
    void StopRecover() { InRecover = false; }
    void SetStamina();
    void RecoverOneStamina();

    static int Cap();
    static int Interval();
    // Seconds until the pool is full again from `current`, the current point's part already run
    // counted: 10000 s at or above the cap.
    int FullPushDelaySeconds() const;

  private:
    void ForgetFutureRefresh();
    void Changed();
};

}  // namespace zandrove
