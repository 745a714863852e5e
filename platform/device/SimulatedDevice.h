#pragma once
// The default Device: answers from a DeviceProfile, which tests may change at any time (a German
// phone, no network). Every query is recorded.

#include "platform/device/CallLog.h"
#include "platform/device/Device.h"

namespace platform {

class SimulatedDevice : public Device {
  public:
    // The profile is the built-in phone; Device::Install gives another.
    explicit SimulatedDevice(engine::World* world, DeviceProfile profile = {});

    static SimulatedDevice& Of(engine::World& world);

    SystemLanguage systemLanguage() const override;
    const std::string& deviceUniqueIdentifier() const override;
    std::string deviceModel() const override;
    std::string graphicsDeviceName() const override;
    int graphicsPixelFillrate() const override;
    int graphicsMemorySize() const override;
    int processorCount() const override;
    int systemMemorySize() const override;
    RuntimePlatform platform() const override;
    NetworkReachability internetReachability() const override;
    Resolution currentResolution() const override;
    engine::Rect safeArea() const override;
    float dpi() const override;
    const DeviceProfile& profile() const override { return profile_; }

    // For tests and the play session: change the phone. Values are taken as given (the
    // sanitising of Load and Parse is not repeated). The platform and the network are read live;
    // SetProfile also gives the engine the new display (see Device.h).
    DeviceProfile& mutableProfile() { return profile_; }
    void SetProfile(DeviceProfile profile);

    const CallLog& calls() const { return calls_; }
    CallLog& calls() { return calls_; }

  private:
    engine::World* world_ = nullptr;
    DeviceProfile profile_;
    mutable CallLog calls_;
};

}  // namespace platform
