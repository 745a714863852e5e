/*
 * Keeps a count of points, the instant the running interval began and the exchanges left for the
 * day, loads them from PlayerPrefs in Awake and writes them back together in SaveData. Recovery is
 * worked out from the clock rather than counted up, so time with the game closed counts like time
 * in it. Awake has to settle InRecover before Start calls CheckRecoverAmount, which does nothing
 * while that flag is off. AddStamina and MinusStamina end in Changed, which saves, tells the
 * listeners and hands the new count to SDKTool.
 */
#include "game/liveops/StaminaSystem.h"

#include <algorithm>
#include <charconv>

#include "engine/log/Debug.h"
#include "engine/text/NumberParse.h"
#include "engine/time/Time.h"
#include "game/core/EventManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameData.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/FEventSDK.h"
#include "game/services/SDKTool.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

using platform::PlayerPrefs;

namespace {

// May be null, so each reader below has its own fallback number.
const GameConfig* Config() { return GameConfig::instance.get().get(); }
engine::DateTime Now() { return engine::Time::clock().Now(); }

void StaminaEvent(const char* type, int amount) {
    FEventSDK::LogEvent("staminaEvent", EventProperties{{"recoverType", type}, {"recoverAmount", amount}});
}

}  // namespace

int StaminaSystem::Cap() {
    const GameConfig* config = Config();
    return config ? config->体力上限 : 5;
}

int StaminaSystem::Interval() {
    const GameConfig* config = Config();
    return config ? config->体力恢复时间间隔 : 300;
}

void StaminaSystem::Awake() {
    Instance = this;
    CurStaminaAmount = PlayerPrefs::HasKey("CurStaminaAmount") ? PlayerPrefs::GetInt("CurStaminaAmount") : Cap();
    // Now is the starting value, and it stays if the key is absent or its text does not parse.
    LastStaminaRefreshTime = Now();
    if (PlayerPrefs::HasKey("LastStaminaRefreshTime")) {
        long long ticks = 0;
        if (engine::TryParseLong(PlayerPrefs::GetString("LastStaminaRefreshTime"), ticks))
            LastStaminaRefreshTime = engine::DateTime(ticks, engine::DateTimeKind::Local);
        else
            engine::Debug::LogWarning("StaminaSystem: stored LastStaminaRefreshTime is no tick count; now is used");
    }
    const GameConfig* config = Config();
    CurDayStaminaExchangeTimes = PlayerPrefs::HasKey("CurDayStaminaExchangeTimes")
                                     ? PlayerPrefs::GetInt("CurDayStaminaExchangeTimes")
                                     : (config ? config->钻石换体力每日次数 : 4);
    ForgetFutureRefresh();
    // Decided from the loaded count, before Start adds what was recovered while the game was
    // closed.
    InRecover = CurStaminaAmount < Cap();
    if (EventManager* events = EventManager::Instance.get().get())
        events->DailyRefresh.AddListener(this, &StaminaSystem::DailyRefresh);
}

void StaminaSystem::Start() { CheckRecoverAmount(); }

void StaminaSystem::OnDestroy() {
    // Clears the shared reference only while it still points here, so a later instance that has
    // taken over keeps its place.
    if (Instance.get().get() == this) Instance = engine::Ref<StaminaSystem>();
}

void StaminaSystem::OnApplicationPause(bool paused) {
    if (paused) return;
    ForgetFutureRefresh();
    CheckRecoverAmount();
}

void StaminaSystem::ForgetFutureRefresh() {
    const engine::DateTime now = Now();
    if (LastStaminaRefreshTime > now) LastStaminaRefreshTime = now;
}

void StaminaSystem::Update() {
    ForgetFutureRefresh();
    if (CurStaminaAmount >= Cap()) {
        InRecover = false;
        return;
    }
    // Reached when the pool is below the cap with no recovery running, for example after
    // StopRecover or a raised cap; the interval then starts from now.
    if (!InRecover) StartRecover();
    if (GetRecoverNeedTimeSeconds() <= 0) CheckRecoverAmount();
}

// With an interval of 300 s and 245 s gone this gives 55. It goes to zero or below once the
// interval is over, which is what Update waits for.
int StaminaSystem::GetRecoverNeedTimeSeconds() const {
    const int64_t elapsed = static_cast<int64_t>((Now() - LastStaminaRefreshTime).TotalSeconds());
    return static_cast<int>(std::clamp<int64_t>(Interval() - elapsed, INT32_MIN, INT32_MAX));
}

// Adds the whole intervals that have passed and moves the instant on by just those, so the
// remainder still counts. With cap 5, interval 300, 2 points and 700 s gone, n is 2: the pool
// becomes 4, the instant moves 600 s and 100 s stay on the next point. With 1000 s gone n is 3,
// the cap is reached and recovery ends.
void StaminaSystem::CheckRecoverAmount() {
    if (!InRecover || CurStaminaAmount >= Cap()) return;
    const int64_t elapsed = static_cast<int64_t>((Now() - LastStaminaRefreshTime).TotalSeconds());
    const int interval = Interval();
    // An interval of zero or less yields no points and avoids a division by zero.
    const int64_t n = interval > 0 ? std::max<int64_t>(0, elapsed / interval) : 0;
    if (CurStaminaAmount + n < Cap()) {
        CurStaminaAmount += static_cast<int>(n);
        LastStaminaRefreshTime = LastStaminaRefreshTime.AddSeconds(static_cast<double>(n * interval));
    } else {
        CurStaminaAmount = Cap();
        InRecover = false;
    }
}

int StaminaSystem::FullPushDelaySeconds() const {
    // With cap 5, 2 points and 100 s of a 300 s interval gone, 3 are missing: two full intervals
    // plus the 200 s left make 800 s.
    const int missing = Cap() - CurStaminaAmount;
    if (missing <= 0) return kFullPushSeconds;
    // The point under way needs only what is left of its interval.
    const int current = InRecover ? std::max(0, GetRecoverNeedTimeSeconds()) : Interval();
    return (missing - 1) * Interval() + current;
}

void StaminaSystem::Changed() {
    // Saved first, so listeners run with the new count already stored.
    SaveData();
    if (EventManager* events = EventManager::Instance.get().get()) events->StaminaChanged.Invoke();
    SDKTool::saveTime(CurStaminaAmount);
}

void StaminaSystem::AddStamina(int amount) {
    CurStaminaAmount += amount;
    if (CurStaminaAmount >= Cap()) InRecover = false;
    Changed();
}

void StaminaSystem::MinusStamina(int amount) {
    CurStaminaAmount = std::max(0, CurStaminaAmount - amount);
    // A recovery already running keeps its instant, so spending again does not throw away the part
    // of the interval that has passed.
    if (!InRecover && CurStaminaAmount < Cap()) StartRecover();
    Changed();
}

void StaminaSystem::StartRecover() {
    LastStaminaRefreshTime = Now();
    InRecover = true;
}

void StaminaSystem::SetStamina() {
    CurStaminaAmount = Cap();
    // Adding zero reuses AddStamina's ending: recovery stops and the change is saved and
    // announced.
    AddStamina(0);
}

void StaminaSystem::RecoverOneStamina() {
    LastStaminaRefreshTime = Now();
    AddStamina(1);
    StaminaEvent("time", 1);
}

bool StaminaSystem::UseDiamondExchangeStamina() {
    const GameConfig* config = Config();
    GameData* data = GameData::Instance();
    UIManager* hub = UIManager::Instance();
    const int cost = config ? config->钻石换体力消耗钻石 : 1;
    // All conditions are checked before anything changes, so a refused exchange costs neither
    // diamonds nor one of the day's tries. The hub is required because the cost is charged through
    // it.
    if (!data || !hub || data->Diamond < cost || CurDayStaminaExchangeTimes <= 0) return false;
    hub->UpdateDiamondUI(-cost);
    FEventSDK::LogEvent("currency_out", EventProperties{{"currency_num", cost},
                                                        {"currency_type", "diamond"},
                                                        {"currency_reason", "钻石体力购买"}});
    --CurDayStaminaExchangeTimes;
    const int gained = config ? config->砖石换体力获得体力 : 10;
    AddStamina(gained);
    StaminaEvent("diamond", gained);
    data->IsSaveData = true;
    data->SaveData();
    return true;
}

void StaminaSystem::GetStaminaBecauseADLooked() {
    const GameConfig* config = Config();
    const int gained = config ? config->观看广告获得体力 : 10;
    AddStamina(gained);
    StaminaEvent("ad", gained);
    if (GameData* data = GameData::Instance()) {
        data->IsSaveData = true;
        data->SaveData();
    }
}

void StaminaSystem::DailyRefresh() {
    const GameConfig* config = Config();
    // Sets the count rather than adding to it, so unused exchanges do not carry over.
    CurDayStaminaExchangeTimes = config ? config->钻石换体力每日次数 : 4;
    SaveData();
}

void StaminaSystem::SaveData() {
    PlayerPrefs::SetInt("CurStaminaAmount", CurStaminaAmount);
    // Written from the day's refresh, which may come in the middle of a race: the digits go
    // through a buffer on the stack rather than a new string.
    char ticks[24];
    // A 64-bit count needs at most 20 characters, sign included, so 24 are enough. to_chars writes
    // no terminator, hence the length taken from written.ptr.
    const auto written = std::to_chars(ticks, ticks + sizeof ticks, LastStaminaRefreshTime.Ticks());
    PlayerPrefs::SetString("LastStaminaRefreshTime", std::string_view(ticks, written.ptr - ticks));
    PlayerPrefs::SetInt("CurDayStaminaExchangeTimes", CurDayStaminaExchangeTimes);
    PlayerPrefs::Save();
}

}  // namespace zandrove
