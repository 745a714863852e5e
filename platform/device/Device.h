#pragma once
// The phone itself as the engine reports it to the game: system language, identifiers, model,
// GPU, memory, screen, network and platform. The facts of the app's build (version, channel,
// flags) and the country are answered by the Java side (platform/java), from the same profile.
//
//   platform::Device::Current().systemLanguage()
//
// The device is the one truth about the phone: installing one in a world (Install, or the first
// Of/Current of a world without one) connects the engine to it. engine::Application's platform and
// reachability then ask the device at each query (a network change shows at once), and the
// device's package name, display size, density and safe area are written into engine::Screen and
// engine::Application. A display does not change while the phone runs: a test that changes the
// profile's screen installs the profile again (Install, or SimulatedDevice::SetProfile).
//
// See platform/device/PlatformService.h for how every platform service is reached.

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/math/Rect.h"
#include "engine/render/RenderState.h"
#include "platform/device/DeviceProfile.h"
#include "platform/device/SystemLanguage.h"

namespace platform {

using engine::Resolution;

class Device : public engine::WorldService {
  public:
    // The active world's device (a simulated one from the default profile on first use).
    static Device& Current();
    static Device& Of(engine::World& world);
    // Replaces the world's device; null installs a simulated one.
    static Device& Install(engine::World& world, std::unique_ptr<Device> device);
    // Installs a simulated device for the profile (the play session's --device file).
    static Device& Install(engine::World& world, const DeviceProfile& profile);
    // Writes the device's facts into the world's engine state and makes it the source of the
    // platform and the reachability. Install runs it; a device that changes its display runs it again.
    static void Connect(engine::World& world);
    // The profile of the world's device, or the built-in one outside any world.
    static const DeviceProfile& ProfileOf(engine::World* world);

    virtual SystemLanguage systemLanguage() const = 0;
    // The profile's id, valid while the profile stays.
    virtual const std::string& deviceUniqueIdentifier() const = 0;
    virtual std::string deviceModel() const = 0;
    virtual std::string graphicsDeviceName() const = 0;
    // Pixels per second in millions; -1 when the device does not say.
    virtual int graphicsPixelFillrate() const = 0;
    virtual int graphicsMemorySize() const = 0;  // MB
    virtual int processorCount() const = 0;
    virtual int systemMemorySize() const = 0;  // MB
    virtual RuntimePlatform platform() const = 0;
    bool isEditor() const { return engine::IsEditorPlatform(platform()); }
    virtual NetworkReachability internetReachability() const = 0;

    // The screen's native resolution, its safe area (pixels from the bottom-left) and density.
    virtual Resolution currentResolution() const = 0;
    virtual engine::Rect safeArea() const = 0;
    virtual float dpi() const = 0;

    // Everything the simulated platform answers (the Java side and the SDKs read it).
    virtual const DeviceProfile& profile() const = 0;
};

}  // namespace platform
