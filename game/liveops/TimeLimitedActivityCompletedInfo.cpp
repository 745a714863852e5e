/*
 * Loads and saves one activity's progress record and maps a day number to that day's field. The
 * constructor reads the stored record over the defaults and writes the result back. The accessors
 * return pointers into the record, so callers change it in place and must call WriteData to keep
 * the change.
 */
#include "game/liveops/TimeLimitedActivityCompletedInfo.h"

#include <utility>

#include "engine/time/Time.h"
#include "game/core/DataRecoder.h"
#include "game/settings_tools/DebugConfig.h"

namespace zandrove {

namespace {

template <class T>
T* Pick(int day, T& d1, T& d2, T& d3) {
    switch (day) {
        case 1:
            return &d1;
        case 2:
            return &d2;
        case 3:
            return &d3;
        default:
            return nullptr;
    }
}

}  // namespace

TimeLimitedActivityCompletedInfo::TimeLimitedActivityCompletedInfo(std::string activityName)
    : ActivityName(std::move(activityName)), StartTime(engine::Time::clock().Now()) {
    const DebugConfig* debug = DebugConfig::instance.get().get();
    // With the debug switch on the stored values are skipped, and the write below replaces them
    // with the defaults, so earlier progress is lost.
    if (!debug || !debug->IsStartFirstDayTLActivity) ReadData();
    WriteData();
}

void TimeLimitedActivityCompletedInfo::ReadData() { DataRecoder::LoadData(*this, Prefix()); }

void TimeLimitedActivityCompletedInfo::WriteData() const { DataRecoder::SaveData(*this, Prefix()); }

int* TimeLimitedActivityCompletedInfo::LookADTimes(int day) { return Pick(day, LookADTimes1, LookADTimes2, LookADTimes3); }
bool* TimeLimitedActivityCompletedInfo::IsDayGotReward(int day) {
    return Pick(day, IsDayGotReward1, IsDayGotReward2, IsDayGotReward3);
}
int* TimeLimitedActivityCompletedInfo::RewardIDSelect(int day) {
    return Pick(day, RewardIDSelect1, RewardIDSelect2, RewardIDSelect3);
}
bool* TimeLimitedActivityCompletedInfo::IsPreSelect(int day) { return Pick(day, IsPreSelect1, IsPreSelect2, IsPreSelect3); }
bool* TimeLimitedActivityCompletedInfo::IsHadPopToday(int day) {
    return Pick(day, IsHadPopToday1, IsHadPopToday2, IsHadPopToday3);
}

}  // namespace zandrove
