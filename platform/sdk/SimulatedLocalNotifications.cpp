/*
 * Keeps scheduled notifications in memory and fires them by the world's clock instead of handing
 * them to the OS. Schedule stores an absolute fire time in pending_, and Update, hooked to the
 * frame end, moves what is due into fired_ with a note of whether it was shown.
 */
#include "platform/sdk/SimulatedLocalNotifications.h"

#include <algorithm>

#include "engine/log/Debug.h"
#include "platform/device/Device.h"
#include "platform/device/PlatformService.h"

namespace platform::sdk {

SimulatedLocalNotifications::SimulatedLocalNotifications(engine::World* world)
    : world_(world), calls_(world) {
    if (world_) world_->AddPhaseHook(engine::Phase::FrameEnd, this, [this] { Update(); });
}

// The hook's lambda captures this, so it must be gone before the object is.
SimulatedLocalNotifications::~SimulatedLocalNotifications() {
    if (world_) world_->RemovePhaseHooks(this);
}

SimulatedLocalNotifications& SimulatedLocalNotifications::Of(engine::World& world) {
    return SimulatedOf<LocalNotifications, SimulatedLocalNotifications>(world, "Notifications");
}

bool SimulatedLocalNotifications::Schedule(const LocalNotification& notification) {
    calls_.Record("Schedule",
                  {notification.id, Arg(notification.delaySeconds), notification.title, notification.text});
    if (notification.id.empty() || notification.delaySeconds < 0) {
        engine::Debug::LogWarning(
            "Notifications: a notification needs an id and a delay of 0 s or more; not scheduled");
        return false;
    }
    // Runs after the checks, so a rejected notification leaves the pending one with the same id in
    // place.
    std::erase_if(pending_,
                  [&](const ScheduledNotification& s) { return s.notification.id == notification.id; });
    const int64_t now = world_ ? world_->clock().UnixSeconds() : 0;
    // At clock 1000 a delay of 60 gives fireAt 1060, and the first Update at 1060 or later fires
    // it.
    pending_.push_back({notification, now + notification.delaySeconds});
    return true;
}

void SimulatedLocalNotifications::Cancel(const std::string& id) {
    calls_.Record("Cancel", {id});
    std::erase_if(pending_, [&](const ScheduledNotification& s) { return s.notification.id == id; });
}

void SimulatedLocalNotifications::CancelAll() {
    calls_.Record("CancelAll");
    pending_.clear();
}

// A value in enabled_ wins over the profile's setting.
bool SimulatedLocalNotifications::AreEnabled() const {
    calls_.Record("AreEnabled");
    return enabled_.value_or(Device::ProfileOf(world_).notificationsAllowed);
}

// The pointer goes into pending_, so use it before the next schedule, cancel or update.
const ScheduledNotification* SimulatedLocalNotifications::Find(const std::string& id) const {
    for (const auto& s : pending_)
        if (s.notification.id == id) return &s;
    return nullptr;
}

void SimulatedLocalNotifications::Update() {
    if (!world_ || pending_.empty()) return;
    const int64_t now = world_->clock().UnixSeconds();
    // Notifications not yet due move to the front in their old order. At clock 100, fire times 90,
    // 120 and 80 leave 120 pending and 90, 80 to fire.
    auto due = std::stable_partition(pending_.begin(), pending_.end(),
                                     [&](const ScheduledNotification& s) { return s.fireAt > now; });
    std::vector<ScheduledNotification> firing(due, pending_.end());
    pending_.erase(due, pending_.end());
    // Fires the earliest first, here 80 then 90; equal times keep their scheduling order.
    std::stable_sort(firing.begin(), firing.end(),
                     [](const auto& a, const auto& b) { return a.fireAt < b.fireAt; });
    // Permission is read at firing, not at scheduling. Without it the notification still leaves
    // pending_ and enters fired_, marked as not shown.
    const bool shown = enabled_.value_or(Device::ProfileOf(world_).notificationsAllowed);
    for (auto& s : firing) fired_.push_back({std::move(s), shown});
}

}  // namespace platform::sdk
