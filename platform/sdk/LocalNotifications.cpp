/*
 * Connects the LocalNotifications interface to a world through the PlatformService templates, with
 * SimulatedLocalNotifications as the implementation type. The three accessors must name the same
 * pair of types to reach the same service.
 */
#include "platform/sdk/LocalNotifications.h"

#include "platform/device/PlatformService.h"
#include "platform/sdk/SimulatedLocalNotifications.h"

namespace platform::sdk {

LocalNotifications& LocalNotifications::Current() {
    return CurrentService<LocalNotifications, SimulatedLocalNotifications>();
}
LocalNotifications& LocalNotifications::Of(engine::World& world) {
    return ServiceOf<LocalNotifications, SimulatedLocalNotifications>(world);
}
LocalNotifications& LocalNotifications::Install(engine::World& world,
                                                std::unique_ptr<LocalNotifications> notifications) {
    return InstallService<LocalNotifications, SimulatedLocalNotifications>(world, std::move(notifications));
}

}  // namespace platform::sdk
