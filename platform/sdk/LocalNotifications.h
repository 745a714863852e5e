#pragma once
// Local notifications of the OS: scheduled with a delay, a title and a text under an id (a new
// one under the same id replaces the old), cancelled one by one or all at once. Whether the
// player allows the app's notifications is the OS's setting.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/World.h"

namespace platform::sdk {

struct LocalNotification {
    std::string id;
    std::string title;
    std::string text;
    int64_t delaySeconds = 0;
};

class LocalNotifications : public engine::WorldService {
  public:
    static LocalNotifications& Current();
    static LocalNotifications& Of(engine::World& world);
    static LocalNotifications& Install(engine::World& world,
                                       std::unique_ptr<LocalNotifications> notifications);

    // False (with a warning) for a notification without an id or with a negative delay.
    virtual bool Schedule(const LocalNotification& notification) = 0;
    virtual void Cancel(const std::string& id) = 0;
    virtual void CancelAll() = 0;
    virtual bool AreEnabled() const = 0;
};

}  // namespace platform::sdk
