/*
 * Routes the vibration accessors through the shared service helpers, with Vibration and
 * SimulatedVibration as the pair of types that all three calls have to keep alike.
 */
#include "platform/sdk/Vibration.h"

#include "platform/device/PlatformService.h"
#include "platform/sdk/SimulatedVibration.h"

namespace platform::sdk {

Vibration& Vibration::Current() { return CurrentService<Vibration, SimulatedVibration>(); }
Vibration& Vibration::Of(engine::World& world) { return ServiceOf<Vibration, SimulatedVibration>(world); }
Vibration& Vibration::Install(engine::World& world, std::unique_ptr<Vibration> vibration) {
    return InstallService<Vibration, SimulatedVibration>(world, std::move(vibration));
}

}  // namespace platform::sdk
