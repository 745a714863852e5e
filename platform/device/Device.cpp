#include "platform/device/Device.h"

#include "platform/device/PlatformService.h"
#include "platform/device/SimulatedDevice.h"

namespace platform {

Device& Device::Current() { return CurrentService<Device, SimulatedDevice>(); }
Device& Device::Of(engine::World& world) { return ServiceOf<Device, SimulatedDevice>(world); }
Device& Device::Install(engine::World& world, std::unique_ptr<Device> device) {
    return InstallService<Device, SimulatedDevice>(world, std::move(device));
}
Device& Device::Install(engine::World& world, const DeviceProfile& profile) {
    return world.Set<Device>(std::make_unique<SimulatedDevice>(&world, profile));
}

const DeviceProfile& Device::ProfileOf(engine::World* world) {
    if (world) return Of(*world).profile();
    static const DeviceProfile builtIn;
    return builtIn;
}

}  // namespace platform
