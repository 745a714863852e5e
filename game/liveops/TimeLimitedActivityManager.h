#pragma once
// The three-day activity: once per player, from stage 2 on, three activity days of 24 hours from
// the first automatic opening, each offering two rewards (diamonds or a skin), one of which the
// player takes, usually for a number of rewarded ads. Once today's reward is taken, tomorrow's can
// be chosen in advance, which counts as one ad. A day that passes without its reward is missed.
//
// The manager owns the stored record, runs the day clock (a delayed call "StartTLActivity" at
// each day boundary, at most one pending), opens its page by itself once per activity day on the
// main menu, and answers every question the page and the activity button ask. The page holds no
// state of its own.
//
// Reward K (1..6) belongs to day (K + 1) / 2, left when K is odd. An ad's outcome is checked
// again when it comes back: a day boundary, or another grant, during the ad counts nothing.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "engine/core/WorldStatic.h"
#include "engine/time/DateTime.h"
#include "game/core/tables/LiveOpsTables.h"
#include "game/liveops/TimeLimitedActivityCompletedInfo.h"
#include "game/types/ActivityShowInfo.h"

namespace engine {
class Transform;
}

namespace zandrove {

enum class EnumTLACtivityButtonState { get = 0, preSelect = 1, select = 2, miss = 3, comfirm = 4, gotoShop = 5, duplicated = 6 };
enum class TLActivityTagState { normal = 0, miss = 1, got = 2, isOperationDay = 3 };
enum class EnumTLActivityPageState { doubleGet = 0, SingleGet = 1, preSelect = 2, singleSelect = 3, miss = 4, got = 5, allGot = 6 };

const char* ToString(EnumTLActivityPageState state);

// The view of one reward, built afresh on every request.
struct TLActivityRewardInfo {
    std::string name;  // a term: the item's name, "diamond", or empty for gold
    int rewardType = 0;
    int rewardArgs = 0;  // diamonds, or the item id
    EnumTLACtivityButtonState buttonState = EnumTLACtivityButtonState::get;
    int curLookADTimes = 0;
    int MaxLookADTimes = 0;
    bool IsPreSelected = false;
    int rewardID = 0;

    bool IsItem() const { return rewardType == static_cast<int>(EnumRewardType::item); }
    // Ads still to watch: a pre-selection counts as one, for every kind of reward.
    int AdsNeeded() const { return MaxLookADTimes - (IsPreSelected ? 1 : 0); }
    // The pre-selection and the ads watched already unlock it: it collects without an ad.
    bool Unlocked() const { return (IsPreSelected ? 1 : 0) + curLookADTimes >= MaxLookADTimes; }
};

class TimeLimitedActivityManager : public engine::Behaviour {
    ZANDROVE_METHODS(TimeLimitedActivityManager, ZMETHOD(TimeLimitedActivityManager, StartTLActivity))

  public:
    static inline engine::WorldStatic<engine::Ref<TimeLimitedActivityManager>> Instance;
    static constexpr int kDays = 3;
    static constexpr int kStartStage = 2;

    std::optional<TimeLimitedActivityDataEntity> curActivity;
    std::optional<TimeLimitedActivityCompletedInfo> curActivityCompletedInfo;
    int curDay = 0;
    int curOperationDay = 0;
    bool isAppPause = true;

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    // The day step: at start, after a won reward level, back on the main menu when it waited for
    // it, on resume and at each day boundary.
    void StartTLActivity();
    void CalcOperationDay();
    int GetCurOperationDay() const { return curOperationDay; }

    // ---------------------------------------------------------------- views
    TLActivityRewardInfo GetTLActivityRewardInfoByID(int rewardID) const;
    TLActivityRewardInfo GetTLActivityRewardInfoLeft(int days) const { return GetTLActivityRewardInfoByID(2 * days - 1); }
    TLActivityRewardInfo GetTLActivityRewardInfoRight(int days) const { return GetTLActivityRewardInfoByID(2 * days); }
    // The day's chosen reward; none for a day outside 1..3.
    std::optional<TLActivityRewardInfo> GetTLActivityRewardInfo(int days) const;
    TLActivityTagState GetDayState(int day) const;
    EnumTLActivityPageState GetDaysState(int day) const;
    engine::DateTime GetCurDayStartDatetime() const;
    std::vector<ActivityShowInfo> GetActivityShowInfos() const;
    bool IsNeedShowRedPoint() const;

    bool IsAvailableDayReward(int day, int rewardID) const { return 2 * day - 1 <= rewardID && rewardID <= 2 * day; }
    bool IsDaySelect(int day) const;
    bool IsDayGotReward(int day) const;
    bool IsDayPreSelected(int day) const;
    bool IsRewardDuplicateItem(int rewardType, int rewardArgs) const;
    bool IsRewardDuplicateInDaySelected(int days) const;
    void ResetSelected(int days);

    // ---------------------------------------------------------------- actions
    void SelectReward(int rewardID, bool isPreSelect);
    void GetReward(int rewardID, engine::Transform* transform);
    void LookAD(int rewardID, engine::Transform* transform);
    void InvokeOpenEvent();
    void ShowTLActivity();
    void WearItem(int itemID);

    // Reward K's day, 1..3 for K in 1..6.
    static int DayOf(int rewardID) { return (rewardID + 1) / 2; }
    static int SideOf(int rewardID) { return (rewardID - 1) % 2 + 1; }

  private:
    void ChooseActivity();
    void OpenOncePerDay(int day);
    void ScheduleNextDay();
    void RaiseAfterChange(bool refresh);
    void SetSelectReward(int rewardID, bool isPreSelect);
    void DoGetReward(int rewardID, engine::Transform* transform);
    void LookADCompleted(const TLActivityRewardInfo& kept, engine::Transform* transform);
    // Whether reward K may still take an ad's count: on the operation day, not granted, and the
    // day's choice when it has one.
    bool AcceptsAd(int rewardID) const;
    void LogButtonClick(int rewardID, const char* operation) const;
    void WriteDebugRows(int day) const;
    bool Running() const { return curActivity && curActivityCompletedInfo; }
};

}  // namespace zandrove
