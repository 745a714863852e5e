/*
 * Answers device queries from a stored profile rather than from hardware. A query first records
 * its own name in the call log, then reads the profile as it stands, so a changed profile shows in
 * the next answer. Language, platform and network are kept as text and parsed on each query, with
 * a fallback for text that does not parse; the screen values are copied into the engine's types.
 */
#include "platform/device/SimulatedDevice.h"

#include "engine/log/Debug.h"

namespace platform {

SimulatedDevice::SimulatedDevice(engine::World* world, DeviceProfile profile)
    : world_(world), profile_(std::move(profile)), calls_(world) {}

// Returns the world's device if it already is a SimulatedDevice. Otherwise an empty pointer goes
// to Device::Install, and the static_cast relies on Install answering with a SimulatedDevice.
SimulatedDevice& SimulatedDevice::Of(engine::World& world) {
    if (auto* sim = dynamic_cast<SimulatedDevice*>(&Device::Of(world))) return *sim;
    engine::Debug::LogWarning("Device: another implementation was installed; the simulation replaces it");
    return static_cast<SimulatedDevice&>(Device::Install(world, std::unique_ptr<Device>()));
}

void SimulatedDevice::SetProfile(DeviceProfile profile) {
    profile_ = std::move(profile);
    // Only the device registered in the world reconnects it; one without a world, or replaced by
    // another, just keeps its new profile.
    if (world_ && world_->Find<Device>() == this) Device::Connect(*world_);
}

SystemLanguage SimulatedDevice::systemLanguage() const {
    calls_.Record("systemLanguage");
    return ParseSystemLanguage(profile_.systemLanguage).value_or(SystemLanguage::Unknown);
}
// The reference points into profile_, so its text changes when the profile is replaced.
const std::string& SimulatedDevice::deviceUniqueIdentifier() const {
    calls_.Record("deviceUniqueIdentifier");
    return profile_.deviceUniqueIdentifier;
}
std::string SimulatedDevice::deviceModel() const {
    calls_.Record("deviceModel");
    return profile_.deviceModel;
}
std::string SimulatedDevice::graphicsDeviceName() const {
    calls_.Record("graphicsDeviceName");
    return profile_.graphicsDeviceName;
}
int SimulatedDevice::graphicsPixelFillrate() const {
    calls_.Record("graphicsPixelFillrate");
    return profile_.graphicsPixelFillrate;
}
int SimulatedDevice::graphicsMemorySize() const {
    calls_.Record("graphicsMemorySize");
    return profile_.graphicsMemorySize;
}
int SimulatedDevice::processorCount() const {
    calls_.Record("processorCount");
    return profile_.processorCount;
}
int SimulatedDevice::systemMemorySize() const {
    calls_.Record("systemMemorySize");
    return profile_.systemMemorySize;
}
RuntimePlatform SimulatedDevice::platform() const {
    calls_.Record("platform");
    return ParseRuntimePlatform(profile_.platform).value_or(RuntimePlatform::Android);
}
NetworkReachability SimulatedDevice::internetReachability() const {
    calls_.Record("internetReachability");
    // Text that does not parse counts as being on a local network, not as offline.
    return ParseNetworkReachability(profile_.internetReachability)
        .value_or(NetworkReachability::ReachableViaLocalAreaNetwork);
}
Resolution SimulatedDevice::currentResolution() const {
    calls_.Record("currentResolution");
    return {profile_.screen.width, profile_.screen.height, profile_.screen.refreshRate};
}
engine::Rect SimulatedDevice::safeArea() const {
    calls_.Record("safeArea");
    const auto& s = profile_.screen.safeArea;
    return {s.x, s.y, s.width, s.height};
}
float SimulatedDevice::dpi() const {
    calls_.Record("dpi");
    return profile_.screen.dpi;
}

}  // namespace platform
