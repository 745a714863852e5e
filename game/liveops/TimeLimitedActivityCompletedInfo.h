#pragma once
// The stored progress of one three-day activity, under "TLA_" + the activity's English name, one
// key per field ("TLA_ThreeDayRush" + "LookADTimes2"). The record is never deleted: an activity
// whose record exists has run, and never runs again for this player.

#include <string>
#include <tuple>

#include "engine/json/JsonFields.h"
#include "engine/time/DateTime.h"

namespace zandrove {

class TimeLimitedActivityCompletedInfo {
  public:
    std::string ActivityName;
    engine::DateTime StartTime;  // the start of activity day 1, local time
    int RewardIDGot1 = 0, RewardIDGot2 = 0, RewardIDGot3 = 0;  // kept at 0
    int LookADTimes1 = 0, LookADTimes2 = 0, LookADTimes3 = 0;
    bool IsDayGotReward1 = false, IsDayGotReward2 = false, IsDayGotReward3 = false;
    int RewardIDSelect1 = 0, RewardIDSelect2 = 0, RewardIDSelect3 = 0;  // 1..6, 0 = none
    bool IsPreSelect1 = false, IsPreSelect2 = false, IsPreSelect3 = false;
    bool IsHadPopToday1 = false, IsHadPopToday2 = false, IsHadPopToday3 = false;

    // Defaults (StartTime = now), then the stored values unless the debug switch that restarts the
    // activity is on, then everything stored at once.
    explicit TimeLimitedActivityCompletedInfo(std::string activityName);

    void ReadData();
    void WriteData() const;
    std::string Prefix() const { return "TLA_" + ActivityName; }

    // The day's fields, for days 1..3; nullptr outside.
    int* LookADTimes(int day);
    bool* IsDayGotReward(int day);
    int* RewardIDSelect(int day);
    bool* IsPreSelect(int day);
    bool* IsHadPopToday(int day);
    const int* LookADTimes(int day) const { return const_cast<TimeLimitedActivityCompletedInfo*>(this)->LookADTimes(day); }
    const bool* IsDayGotReward(int day) const {
        return const_cast<TimeLimitedActivityCompletedInfo*>(this)->IsDayGotReward(day);
    }
    const int* RewardIDSelect(int day) const {
        return const_cast<TimeLimitedActivityCompletedInfo*>(this)->RewardIDSelect(day);
    }
    const bool* IsPreSelect(int day) const { return const_cast<TimeLimitedActivityCompletedInfo*>(this)->IsPreSelect(day); }

    static constexpr auto Fields() {
        using R = TimeLimitedActivityCompletedInfo;
        return std::make_tuple(
            ZFIELD(R, ActivityName), ZFIELD(R, StartTime), ZFIELD(R, RewardIDGot1), ZFIELD(R, RewardIDGot2),
            ZFIELD(R, RewardIDGot3), ZFIELD(R, LookADTimes1), ZFIELD(R, LookADTimes2), ZFIELD(R, LookADTimes3),
            ZFIELD(R, IsDayGotReward1), ZFIELD(R, IsDayGotReward2), ZFIELD(R, IsDayGotReward3),
            ZFIELD(R, RewardIDSelect1), ZFIELD(R, RewardIDSelect2), ZFIELD(R, RewardIDSelect3),
            ZFIELD(R, IsPreSelect1), ZFIELD(R, IsPreSelect2), ZFIELD(R, IsPreSelect3), ZFIELD(R, IsHadPopToday1),
            ZFIELD(R, IsHadPopToday2), ZFIELD(R, IsHadPopToday3));
    }
};

}  // namespace zandrove
