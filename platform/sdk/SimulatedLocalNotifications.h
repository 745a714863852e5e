#pragma once
// The default notification centre. A scheduled notification fires when the world's virtual clock
// reaches its time (checked at every frame end); it is shown when notifications are allowed (the
// device profile's "notificationsAllowed", changeable with SetEnabled) and dropped otherwise.

#include <optional>
#include <vector>

#include "platform/device/CallLog.h"
#include "platform/sdk/LocalNotifications.h"

namespace platform::sdk {

struct ScheduledNotification {
    LocalNotification notification;
    int64_t fireAt = 0;  // Unix seconds of the virtual clock
};

struct FiredNotification {
    ScheduledNotification scheduled;
    bool shown = false;  // false: notifications were off, the OS dropped it
};

class SimulatedLocalNotifications : public LocalNotifications {
  public:
    explicit SimulatedLocalNotifications(engine::World* world);
    ~SimulatedLocalNotifications() override;
    static SimulatedLocalNotifications& Of(engine::World& world);

    bool Schedule(const LocalNotification& notification) override;
    void Cancel(const std::string& id) override;
    void CancelAll() override;
    bool AreEnabled() const override;

    // The player switches the app's notifications on or off in the OS settings (from then on the
    // profile's "notificationsAllowed" no longer counts).
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    const std::vector<ScheduledNotification>& pending() const { return pending_; }
    const std::vector<FiredNotification>& fired() const { return fired_; }
    const ScheduledNotification* Find(const std::string& id) const;
    // Fires what is due now (the frame-end hook calls it).
    void Update();

    // "Schedule" (id, delay, title, text), "Cancel" (id), "CancelAll", "AreEnabled".
    const CallLog& calls() const { return calls_; }

  private:
    engine::World* world_;
    mutable CallLog calls_;
    std::vector<ScheduledNotification> pending_;
    std::vector<FiredNotification> fired_;
    std::optional<bool> enabled_;
};

}  // namespace platform::sdk
