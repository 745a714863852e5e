/*
 * Runs the three-day activity from a table row and a stored record. StartTLActivity is the day
 * step: it derives curDay from the clock, opens the page once per day and sets a timer for the
 * next boundary; level completion, return to the hub and app resume also trigger it.
 * curOperationDay is the day the player can act on, and moves one ahead of curDay once today's
 * reward is granted. Actions change the record, recompute that day where a grant may have moved
 * it, save, and then raise events so listeners read settled state.
 */
#include "game/liveops/TimeLimitedActivityManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "game/core/GameData.h"
#include "game/core/ItemManager.h"
#include "game/liveops/LiveOpsParts.h"
#include "game/screens/hub/UIManager.h"
#include "game/services/FEventSDK.h"
#include "game/services/MorvaneSDK.h"
#include "game/services/SDKTool.h"
#include "game/settings_tools/DebugConfig.h"
#include "game/settings_tools/DebugInfo.h"
#include "platform/prefs/PlayerPrefs.h"

namespace zandrove {

using liveops::Events;

namespace {

// One reward's columns from the table row. The gold default is what an ID outside 1..6 yields, and
// gold is a type the grant code does not handle.
struct RewardColumns {
    EnumRewardType type = EnumRewardType::gold;
    // An item ID for an item reward, an amount for a diamond reward.
    int args = 0;
    int ads = 0;
};

RewardColumns ColumnsOf(const TimeLimitedActivityDataEntity& row, int rewardID) {
    switch (rewardID) {
        case 1:
            return {row.rewardType1, row.item1Id, row.item1LookAdTimes};
        case 2:
            return {row.rewardType2, row.item2Id, row.item2LookAdTimes};
        case 3:
            return {row.rewardType3, row.item3Id, row.item3LookAdTimes};
        case 4:
            return {row.rewardType4, row.item4Id, row.item4LookAdTimes};
        case 5:
            return {row.rewardType5, row.item5Id, row.item5LookAdTimes};
        case 6:
            return {row.rewardType6, row.item6Id, row.item6LookAdTimes};
        default:
            return {};
    }
}

// A gold reward would grant nothing yet mark its day taken, so a row offering one never runs.
bool PaysEveryReward(const TimeLimitedActivityDataEntity& row) {
    for (int k = 1; k <= 6; ++k) {
        const EnumRewardType type = ColumnsOf(row, k).type;
        if (type != EnumRewardType::diamond && type != EnumRewardType::item) return false;
    }
    return true;
}

// Turns the null pointer the record returns for a day outside 1..3 into a plain default, so the
// questions below can take such a day without a check of their own.
template <class T>
T Read(const T* field, T fallback) {
    return field ? *field : fallback;
}

// The record and the player state it grants into, flushed together so a kill keeps both.
void SaveAll(const TimeLimitedActivityCompletedInfo& info) {
    info.WriteData();
    liveops::SaveNow();
}

// True only when the debug config exists, is not closed and has this activity's switch on, and the
// overlay is live.
bool DebugRows() {
    const DebugConfig* debug = DebugConfig::instance.get().get();
    return debug && !debug->CloseDebug && debug->IsDebugTLActivity && DebugInfo::Live();
}

}  // namespace

const char* ToString(EnumTLActivityPageState state) {
    switch (state) {
        case EnumTLActivityPageState::doubleGet:
            return "doubleGet";
        case EnumTLActivityPageState::SingleGet:
            return "SingleGet";
        case EnumTLActivityPageState::preSelect:
            return "preSelect";
        case EnumTLActivityPageState::singleSelect:
            return "singleSelect";
        case EnumTLActivityPageState::miss:
            return "miss";
        case EnumTLActivityPageState::got:
            return "got";
        case EnumTLActivityPageState::allGot:
            return "allGot";
    }
    // Reached only by a value that is none of the enumerators.
    return "doubleGet";
}

// ---------------------------------------------------------------- life

void TimeLimitedActivityManager::Awake() {
    Instance = engine::Ref<TimeLimitedActivityManager>(this);
    // Makes the first day step count as a resume, so it does not raise the page refresh event.
    isAppPause = true;
    if (EventManager* events = Events())
        events->CompleteOneSTwoLevel.AddListener(this, &TimeLimitedActivityManager::StartTLActivity);
}

void TimeLimitedActivityManager::Start() {
    // The row must be chosen first, because the day step returns at once without one.
    ChooseActivity();
    StartTLActivity();
}

void TimeLimitedActivityManager::OnDestroy() {
    if (EventManager* events = Events()) {
        events->CompleteOneSTwoLevel.RemoveListener(this, &TimeLimitedActivityManager::StartTLActivity);
        // The hub listener is registered only while a day step waits for the main menu, so it may
        // or may not be there now.
        events->UIReturnMainCheckTLAPop.RemoveListener(this, &TimeLimitedActivityManager::StartTLActivity);
    }
    // Cleared only if it still points here, so a newer manager that has taken the slot keeps it.
    if (Instance.get().get() == this) Instance = engine::Ref<TimeLimitedActivityManager>();
}

void TimeLimitedActivityManager::OnApplicationPause(bool paused) {
    if (paused) {
        // The timer was computed from the clock before the pause. Resuming runs the day step
        // again, which works out the day and the delay afresh.
        CancelInvoke("StartTLActivity");
        return;
    }
    isAppPause = true;
    StartTLActivity();
}

// Takes the first row in table order that has a name, is open and pays all six rewards. The record
// is dropped with the old row because its storage prefix comes from the row's nameEng; the day
// step creates the new one. If no row qualifies, curActivity stays empty and the day step does
// nothing.
void TimeLimitedActivityManager::ChooseActivity() {
    curActivity.reset();
    curActivityCompletedInfo.reset();
    const GameData* data = GameData::Instance();
    if (!data) return;
    for (const TimeLimitedActivityDataEntity& row : data->TimeLimitedActivityBase.Entities) {
        if (row.name.empty() || row.isOpen != 1) continue;
        if (!PaysEveryReward(row)) {
            engine::Debug::LogError("TimeLimitedActivity '" + row.nameEng +
                                    "': a reward is neither diamonds nor an item; the row is skipped");
            continue;
        }
        curActivity = row;
        return;
    }
}

// ---------------------------------------------------------------- the day step

void TimeLimitedActivityManager::StartTLActivity() {
    // The flag is used up here, even if the step returns early below. A resume outside the main
    // menu therefore ends at the wait, and the later run on return to the hub counts as an
    // ordinary one and does refresh the page.
    const bool resumed = isAppPause;
    isAppPause = false;
    const GameData* data = GameData::Instance();
    if (!data || data->CurrentStageLevel < kStartStage || !curActivity) return;
    // Created only once the player has reached the start stage, since building the record stores
    // it with a start time.
    if (!curActivityCompletedInfo) curActivityCompletedInfo.emplace(curActivity->nameEng);

    EventManager* events = Events();
    // Removed before it may be added again, so repeated calls away from the main menu do not pile
    // up registrations.
    if (events) events->UIReturnMainCheckTLAPop.RemoveListener(this, &TimeLimitedActivityManager::StartTLActivity);
    // Away from the main menu the day, popup and timer are left alone; the return event calls this
    // method again.
    if (!liveops::MainMenuUp()) {
        if (events) events->UIReturnMainCheckTLAPop.AddListener(this, &TimeLimitedActivityManager::StartTLActivity);
        return;
    }

    TimeLimitedActivityCompletedInfo& info = *curActivityCompletedInfo;
    const engine::TimeSpan since = engine::Time::clock().Now() - info.StartTime;
    const int days = since.Days();  // truncated toward zero: less than a day back is still day 1
    // With a start on Monday at 10:00, Tuesday 09:59 gives 0 whole days and curDay 1, while
    // Wednesday 12:00 gives 2 and curDay 3. From the fourth day on, or with the clock a full day
    // or more behind the start, neither branch below runs: no page opens and curOperationDay keeps
    // its value.
    curDay = days + 1;
    if (days == 0) {
        OpenOncePerDay(1);
        CalcOperationDay();
    } else if (days == 1 || days == 2) {
        // Recomputed before the popup, so whatever reads curOperationDay during the open event
        // sees the new day's value.
        CalcOperationDay();
        OpenOncePerDay(curDay);
    }
    RaiseAfterChange(!resumed);
    // Must follow the curDay update, because the delay is measured to the end of that day.
    ScheduleNextDay();
}

// Opens the page by itself the first time a day is reached and marks the day in the record, so
// later day steps and restarts stay quiet. A day outside 1..3 has no flag and is ignored.
void TimeLimitedActivityManager::OpenOncePerDay(int day) {
    TimeLimitedActivityCompletedInfo& info = *curActivityCompletedInfo;
    bool* popped = info.IsHadPopToday(day);
    if (!popped) return;
    if (!*popped) {
        // The first opening fixes the activity's start: its days run from this moment.
        if (day == 1) info.StartTime = engine::Time::clock().Now();
        // False marks an automatic opening; InvokeOpenEvent logs the same event with true for one
        // the player asked for.
        FEventSDK::LogEvent("TLActivityPageSelect", "isPlayerSelect", false);
        if (EventManager* events = Events()) events->UIOpenTLActivityPage.Invoke();
        *popped = true;
        SaveAll(info);
        return;
    }
    // This debug switch reopens the page on each day step after the first, without touching the
    // record.
    const DebugConfig* debug = DebugConfig::instance.get().get();
    if (debug && debug->无视条件必定自动弹窗)
        if (EventManager* events = Events()) events->UIOpenTLActivityPage.Invoke();
}

// Keeps one pending day step, aimed at the start of day curDay + 1. With a start on Monday at
// 10:00 and curDay 2, that is Wednesday at 10:00. The delay is held at zero or more, so a boundary
// passed in the meantime fires at once.
void TimeLimitedActivityManager::ScheduleNextDay() {
    if (!curActivityCompletedInfo) return;
    CancelInvoke("StartTLActivity");
    const engine::DateTime next = curActivityCompletedInfo->StartTime + engine::TimeSpan::FromDays(curDay);
    const double seconds = (next - engine::Time::clock().Now()).TotalSeconds();
    Invoke("StartTLActivity", static_cast<float>(std::max(seconds, 0.0)));
}

// Call this after the day and the record are up to date, since listeners may query the manager
// while the events run. The first two events go out on each call; the page refresh is left to the
// caller.
void TimeLimitedActivityManager::RaiseAfterChange(bool refresh) {
    EventManager* events = Events();
    if (!events) return;
    events->ActivityStateChanged.Invoke();
    events->UIAfterGetRewardTLActivity.Invoke();
    if (refresh) events->UIRefreshTLActivityPage.Invoke();
}

// An ungranted day is its own operation day; granting day 1 or 2 moves the operation day to the
// next, where the player can choose tomorrow's reward early. Granting day 1 on day 1 gives curDay
// 1 and curOperationDay 2. Day 3 has no successor and stays 3, and a curDay outside 1..3 leaves
// the value unchanged.
void TimeLimitedActivityManager::CalcOperationDay() {
    switch (curDay) {
        case 1:
            curOperationDay = IsDayGotReward(1) ? 2 : 1;
            break;
        case 2:
            curOperationDay = IsDayGotReward(2) ? 3 : 2;
            break;
        case 3:
            curOperationDay = 3;
            break;
        default:
            break;
    }
}

// The start of the operation day, not of curDay: once day 1 is granted on day 1, this is StartTime
// plus one day, a moment still ahead. Without a record it returns the current time.
engine::DateTime TimeLimitedActivityManager::GetCurDayStartDatetime() const {
    if (!curActivityCompletedInfo) return engine::Time::clock().Now();
    return curActivityCompletedInfo->StartTime + engine::TimeSpan::FromDays(curOperationDay - 1);
}

// ---------------------------------------------------------------- questions

bool TimeLimitedActivityManager::IsDaySelect(int day) const {
    return curActivityCompletedInfo && Read(curActivityCompletedInfo->RewardIDSelect(day), 0) > 0;
}

bool TimeLimitedActivityManager::IsDayGotReward(int day) const {
    return curActivityCompletedInfo && Read(curActivityCompletedInfo->IsDayGotReward(day), false);
}

bool TimeLimitedActivityManager::IsDayPreSelected(int day) const {
    return curActivityCompletedInfo && Read(curActivityCompletedInfo->IsPreSelect(day), false);
}

// Only items can be duplicates, so a diamond reward is never reported as owned.
bool TimeLimitedActivityManager::IsRewardDuplicateItem(int rewardType, int rewardArgs) const {
    const GameData* data = GameData::Instance();
    if (!data || rewardType != static_cast<int>(EnumRewardType::item)) return false;
    return std::find(data->HaveSkinList.begin(), data->HaveSkinList.end(), rewardArgs) != data->HaveSkinList.end();
}

bool TimeLimitedActivityManager::IsRewardDuplicateInDaySelected(int days) const {
    const std::optional<TLActivityRewardInfo> chosen = GetTLActivityRewardInfo(days);
    return chosen && IsRewardDuplicateItem(chosen->rewardType, chosen->rewardArgs);
}

// Choice and preselect flag go together, because a flag left behind would still count as one
// watched ad for the next choice. Only memory changes; the stored copy follows at the next
// WriteData.
void TimeLimitedActivityManager::ResetSelected(int days) {
    if (!curActivityCompletedInfo) return;
    if (int* select = curActivityCompletedInfo->RewardIDSelect(days)) *select = 0;
    if (bool* pre = curActivityCompletedInfo->IsPreSelect(days)) *pre = false;
}

// Builds the view of one reward from the table row, the record and the two day counters. The
// button state has three cases: an operation day still ahead can be chosen early, today's
// operation day can be collected, and any other day only shows whether it was granted. An ID
// outside 1..6 skips to the last case, with its reward fields left at their defaults.
TLActivityRewardInfo TimeLimitedActivityManager::GetTLActivityRewardInfoByID(int rewardID) const {
    TLActivityRewardInfo view;
    view.rewardID = rewardID;
    const int d = DayOf(rewardID);
    if (curActivity && rewardID >= 1 && rewardID <= 6) {
        const RewardColumns reward = ColumnsOf(*curActivity, rewardID);
        view.rewardType = static_cast<int>(reward.type);
        view.rewardArgs = reward.args;
        view.MaxLookADTimes = reward.ads;
        if (reward.type == EnumRewardType::diamond) {
            view.name = "diamond";
        } else if (reward.type == EnumRewardType::item) {
            GameData* data = GameData::Instance();
            if (const ItemEntity* item = data ? data->GetItemById(reward.args) : nullptr) view.name = item->itemName;
        }
        if (curActivityCompletedInfo) {
            // Watched ads are counted per day, not per reward, so both rewards of a day show the
            // same count.
            view.curLookADTimes = Read(curActivityCompletedInfo->LookADTimes(d), 0);
            view.IsPreSelected = Read(curActivityCompletedInfo->IsPreSelect(d), false);
        }
        const bool owned = IsRewardDuplicateItem(view.rewardType, view.rewardArgs);
        // Example: with day 1 granted on day 1, curDay is 1 and curOperationDay 2, so day 2's
        // rewards land here. The choice is tested before ownership, so a chosen item the player
        // owns still shows as chosen.
        if (d == curOperationDay && d > curDay) {
            view.buttonState = IsDaySelect(d) ? EnumTLACtivityButtonState::comfirm
                               : owned        ? EnumTLACtivityButtonState::duplicated
                                              : EnumTLACtivityButtonState::preSelect;
            return view;
        }
        if (d == curOperationDay && d == curDay) {
            // The grant is tested before ownership, so a collected item leads to the shop instead
            // of reading as a duplicate. Once the operation day is recomputed, only day 3 can be
            // both granted and current.
            view.buttonState = IsDayGotReward(d) ? EnumTLACtivityButtonState::gotoShop
                               : owned           ? EnumTLACtivityButtonState::duplicated
                                                 : EnumTLACtivityButtonState::get;
            return view;
        }
    }
    view.buttonState = IsDayGotReward(d) ? EnumTLACtivityButtonState::comfirm : EnumTLACtivityButtonState::miss;
    return view;
}

// Empty only for a day outside 1..kDays. A day without a choice still returns a view, built for
// reward ID 0.
std::optional<TLActivityRewardInfo> TimeLimitedActivityManager::GetTLActivityRewardInfo(int days) const {
    if (days < 1 || days > kDays) return std::nullopt;
    const int chosen = curActivityCompletedInfo ? Read(curActivityCompletedInfo->RewardIDSelect(days), 0) : 0;
    return GetTLActivityRewardInfoByID(chosen);
}

TLActivityTagState TimeLimitedActivityManager::GetDayState(int day) const {
    if (day < 1 || day > kDays) return TLActivityTagState::normal;
    const TLActivityRewardInfo left = GetTLActivityRewardInfoLeft(day);
    const TLActivityRewardInfo right = GetTLActivityRewardInfoRight(day);
    const bool bothOwned = IsRewardDuplicateItem(left.rewardType, left.rewardArgs) &&
                           IsRewardDuplicateItem(right.rewardType, right.rewardArgs);
    // Must come before the check for a past day: granting day 1 moves the operation day to 2, and
    // day 1 would otherwise read as missed. A day whose two rewards are both owned also counts as
    // got.
    if (IsDayGotReward(day) || bothOwned) return TLActivityTagState::got;
    // The operation day never passes 3, so the last day is over only when curDay reaches 4.
    const bool over = day < kDays ? curOperationDay > day : curDay > kDays;
    if (over) return TLActivityTagState::miss;
    if (day == curOperationDay) return TLActivityTagState::isOperationDay;
    return TLActivityTagState::normal;
}

// Chooses the page layout for a day. The operation day gives a preselect state while it is still
// ahead of curDay and a collecting state once it arrives, each split by whether a reward is
// chosen.
EnumTLActivityPageState TimeLimitedActivityManager::GetDaysState(int day) const {
    if (DebugRows()) WriteDebugRows(day);
    using S = EnumTLActivityPageState;
    const bool selected = IsDaySelect(day);
    const bool granted = IsDayGotReward(day);
    // Past and future days alike come down to whether they were granted: with operation day 1,
    // both day 2 and day 3 give miss.
    if (day >= 1 && day <= kDays && day != curOperationDay) return granted ? S::got : S::miss;
    if (day == 1 && curOperationDay == 1) return selected ? S::SingleGet : S::doubleGet;
    if (day == 2 && curOperationDay == 2) {
        // Day 2 becomes the operation day as early as day 1, after that day's grant; until curDay
        // reaches 2 its reward can only be chosen.
        if (curDay >= 2) return selected ? S::SingleGet : S::doubleGet;
        return selected ? S::singleSelect : S::preSelect;
    }
    if (day == 3 && curOperationDay == 3) {
        if (curDay <= 2) return selected ? S::singleSelect : S::preSelect;
        // The grant is tested first, because a granted day also has a choice and would otherwise
        // still offer its reward.
        if (curDay == 3) return granted ? S::allGot : selected ? S::SingleGet : S::doubleGet;
        return granted ? S::allGot : S::miss;
    }
    // Only a day outside 1..3 gets here.
    return S::doubleGet;
}

void TimeLimitedActivityManager::WriteDebugRows(int day) const {
    DebugInfo* overlay = DebugInfo::Live();
    if (!overlay) return;
    overlay->Write(6, "选中天数: ", day);
    overlay->Write(7, "当前天数: ", curDay);
    overlay->Write(8, "当前操作天数: ", curOperationDay);
    // This row asks about curDay and the next about curOperationDay, so after a grant the two can
    // describe different days.
    overlay->Write(9, "当天物品获取: ", IsDayGotReward(curDay));
    overlay->Write(10, "当前物品选择 ", IsDaySelect(curOperationDay));
}

std::vector<ActivityShowInfo> TimeLimitedActivityManager::GetActivityShowInfos() const {
    std::vector<ActivityShowInfo> infos;
    // The entry disappears once day 3 is granted or over, so the list holds one entry or none.
    if (!curActivity || curDay > kDays || !curActivityCompletedInfo || IsDayGotReward(kDays)) return infos;
    ActivityShowInfo info;
    info.dicSceneName = "三日签到";
    info.Title = curActivity->name;
    info.Description = curActivity->description;
    info.TitleEng = curActivity->nameEng;
    info.DescriptionEng = curActivity->descriptionEng;
    info.IsNeedShowRedPoint = IsNeedShowRedPoint();
    // The callback can run long after this call, so it holds a Ref and checks it before use. The
    // cast is needed because this method is const and opening the page is not.
    engine::Ref<TimeLimitedActivityManager> self(const_cast<TimeLimitedActivityManager*>(this));
    info.callback = [self] {
        if (TimeLimitedActivityManager* manager = self.get()) manager->InvokeOpenEvent();
    };
    infos.push_back(std::move(info));
    return infos;
}

// Looks at curDay, not the operation day, so a reward that can merely be chosen early raises no
// dot. The last test also drops the dot when both of today's rewards are already owned.
bool TimeLimitedActivityManager::IsNeedShowRedPoint() const {
    if (!Running() || curDay < 1 || curDay > kDays || IsDayGotReward(curDay)) return false;
    return GetDayState(curDay) != TLActivityTagState::got;
}

// ---------------------------------------------------------------- actions

void TimeLimitedActivityManager::LogButtonClick(int rewardID, const char* operation) const {
    FEventSDK::LogEvent("TLActivityButtonClick",
                        EventProperties{{"curDay", curDay},
                                        {"curOperation", std::string(operation)},
                                        {"curReward", "reward" + std::to_string(SideOf(rewardID))}});
}

// Writes the choice for the operation day without saving; callers save.
void TimeLimitedActivityManager::SetSelectReward(int rewardID, bool isPreSelect) {
    if (!curActivityCompletedInfo) return;
    int* select = curActivityCompletedInfo->RewardIDSelect(curOperationDay);
    if (!select) return;
    if (*select == 0) *select = rewardID;  // the day's first choice stands
    // A non-null choice pointer means the operation day is within 1..3, so the flag pointer is
    // valid too.
    if (isPreSelect) *curActivityCompletedInfo->IsPreSelect(curOperationDay) = true;
}

// Stores a choice without granting anything, so the operation day does not move. With isPreSelect
// set, the choice later counts as one watched ad.
void TimeLimitedActivityManager::SelectReward(int rewardID, bool isPreSelect) {
    if (!Running()) return;
    LogButtonClick(rewardID, "preselect");
    SetSelectReward(rewardID, isPreSelect);
    SaveAll(*curActivityCompletedInfo);
    if (EventManager* events = Events()) {
        events->UIRefreshTLActivityPage.Invoke();
        events->ActivityStateChanged.Invoke();
    }
}

// The shared gate for collecting and for counting a finished ad. The reward must fit the operation
// day, the day must be ungranted, and any choice already made must match: with reward 3 chosen, 3
// passes and 4 is refused.
bool TimeLimitedActivityManager::AcceptsAd(int rewardID) const {
    if (!Running() || !IsAvailableDayReward(curOperationDay, rewardID) || IsDayGotReward(curOperationDay)) return false;
    const int chosen = Read(curActivityCompletedInfo->RewardIDSelect(curOperationDay), 0);
    return chosen == 0 || chosen == rewardID;
}

void TimeLimitedActivityManager::GetReward(int rewardID, engine::Transform* transform) {
    // A stale button (the day moved on, or the ads are not all watched) grants nothing.
    if (!AcceptsAd(rewardID) || !GetTLActivityRewardInfoByID(rewardID).Unlocked()) {
        engine::Debug::LogWarning("TLActivity: reward " + std::to_string(rewardID) +
                                  " cannot be collected now; nothing granted");
        return;
    }
    LogButtonClick(rewardID, "getReward");
    // The grant marks the current operation day, so that day may move only afterwards. Saving next
    // stores the finished state, and the events come last for the same reason.
    DoGetReward(rewardID, transform);
    CalcOperationDay();
    SaveAll(*curActivityCompletedInfo);
    RaiseAfterChange(true);
}

// Pays the reward and marks the operation day granted. It neither checks eligibility nor saves:
// both callers pass AcceptsAd first, then recompute the day and save.
void TimeLimitedActivityManager::DoGetReward(int rewardID, engine::Transform* transform) {
    if (!IsDaySelect(curOperationDay)) SetSelectReward(rewardID, false);
    const TLActivityRewardInfo view = GetTLActivityRewardInfoByID(rewardID);
    if (view.rewardType == static_cast<int>(EnumRewardType::item)) {
        if (ItemManager* items = ItemManager::instance.get().get()) items->addSkinAndUse(view.rewardArgs, true);
    } else if (view.rewardType == static_cast<int>(EnumRewardType::diamond)) {
        if (UIManager* hub = UIManager::Instance()) {
            hub->CreateDiamondEffect(transform);
            hub->UpdateDiamondUI(view.rewardArgs);
        }
        FEventSDK::LogEvent("currency_in", EventProperties{{"currency_num", view.rewardArgs},
                                                           {"currency_type", std::string("diamond")},
                                                           {"currency_reason", std::string("三日活动钻石收入")}});
        if (MorvaneSDK* sdk = MorvaneSDK::Instance.get().get())
            sdk->currencyObtainEvent("三日活动弹窗", "领取奖励", "ad", "1", "diamond", std::to_string(view.rewardArgs));
    }
    if (bool* got = curActivityCompletedInfo->IsDayGotReward(curOperationDay)) *got = true;
}

void TimeLimitedActivityManager::LookAD(int rewardID, engine::Transform* transform) {
    if (!Running() || !IsAvailableDayReward(curOperationDay, rewardID)) return;
    LogButtonClick(rewardID, "lookADStart");
    // A copy taken before the ad, so the callback works with the reward ID and required ad count
    // the player started with.
    const TLActivityRewardInfo kept = GetTLActivityRewardInfoByID(rewardID);
    FEventSDK::LogADEvent("TLALookAD", std::to_string(curDay));
    // The outcome may come after the page closed; it still applies to the activity.
    engine::Ref<TimeLimitedActivityManager> self(this);
    engine::Ref<engine::Transform> from(transform);
    // An ad that ends without success changes nothing. A successful one is checked again on
    // completion, because the day or the choice may have changed while it played.
    SDKTool::rewardVideo("TLALookAD", [self, kept, from](bool ok) {
        TimeLimitedActivityManager* manager = self.get();
        if (ok && manager) manager->LookADCompleted(kept, from.get());
    });
}

void TimeLimitedActivityManager::LookADCompleted(const TLActivityRewardInfo& kept, engine::Transform* transform) {
    // Logged before the check below, so an ad that no longer counts toward a reward is still
    // reported as completed.
    FEventSDK::LogADCompletedEvent("TLALookAD", std::to_string(curDay));
    LogButtonClick(kept.rewardID, "lookADCompleted");
    if (!AcceptsAd(kept.rewardID)) {
        engine::Debug::LogWarning("TLActivity: the ad for reward " + std::to_string(kept.rewardID) +
                                  " ended after its day changed; nothing counted");
        return;
    }
    // The first completed ad of a day decides the day's reward.
    if (!IsDaySelect(curOperationDay)) SetSelectReward(kept.rewardID, false);
    int* looks = curActivityCompletedInfo->LookADTimes(curOperationDay);
    *looks += 1;
    // An early choice is worth one ad. With MaxLookADTimes 3, a preselected day is granted after
    // the second ad (1 + 2 = 3), and any other day after the third.
    const int pre = IsDayPreSelected(curOperationDay) ? 1 : 0;
    if (pre + *looks >= kept.MaxLookADTimes) {
        DoGetReward(kept.rewardID, transform);
        LogButtonClick(kept.rewardID, "getReward");
    }
    // Needed after a grant, which may move the operation day; when ads are still missing it yields
    // the same day.
    CalcOperationDay();
    SaveAll(*curActivityCompletedInfo);
    RaiseAfterChange(true);
}

void TimeLimitedActivityManager::InvokeOpenEvent() {
    FEventSDK::LogEvent("TLActivityPageSelect", "isPlayerSelect", true);
    ShowTLActivity();
}

void TimeLimitedActivityManager::ShowTLActivity() {
    if (EventManager* events = Events()) events->UIOpenTLActivityPage.Invoke();
}

void TimeLimitedActivityManager::WearItem(int itemID) {
    if (ItemManager* items = ItemManager::instance.get().get()) items->WearItem(itemID, true);
}

}  // namespace zandrove
