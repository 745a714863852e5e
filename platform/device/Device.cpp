#include "platform/device/Device.h"

#include "engine/render/Application.h"
#include "engine/render/Screen.h"
#include "platform/device/SimulatedDevice.h"

namespace platform {

Device& Device::Current() {
    if (engine::World* world = engine::World::Active()) return Of(*world);
    // Outside any world: answers without a world to connect to.
    static SimulatedDevice detached(nullptr);
    return detached;
}

Device& Device::Of(engine::World& world) {
    if (Device* device = world.Find<Device>()) return *device;
    return Install(world, std::unique_ptr<Device>());
}

Device& Device::Install(engine::World& world, std::unique_ptr<Device> device) {
    if (!device) device = std::make_unique<SimulatedDevice>(&world);
    Device& installed = world.Set<Device>(std::move(device));
    Connect(world);
    return installed;
}

Device& Device::Install(engine::World& world, const DeviceProfile& profile) {
    return Install(world, std::make_unique<SimulatedDevice>(&world, profile));
}

void Device::Connect(engine::World& world) {
    Device* device = world.Find<Device>();
    if (!device) return;
    // The answers look the device up at each query, so a later Install is followed and nothing
    // points at a device that was replaced.
    engine::World* w = &world;
    engine::Application::ConnectPhone(
        world, {.platform = [w] { return Of(*w).platform(); },
                .internetReachability = [w] { return Of(*w).internetReachability(); }});
    // The engine's facades read the active world; the device may be installed in another.
    engine::RenderState& state = world.Get<engine::RenderState>();
    engine::Screen::SetDisplay(state, device->currentResolution(), device->dpi(), device->safeArea());
    state.application.identifier = device->profile().build.packageName;
}

const DeviceProfile& Device::ProfileOf(engine::World* world) {
    if (world) return Of(*world).profile();
    static const DeviceProfile builtIn;
    return builtIn;
}

}  // namespace platform
