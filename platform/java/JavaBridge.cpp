/*
 * Routes the bridge's lookup and installation through the shared service templates, naming
 * SimulatedJava in each; Install hands ownership of the given bridge to that call.
 */
#include "platform/java/JavaBridge.h"

#include "platform/device/PlatformService.h"
#include "platform/java/SimulatedJava.h"

namespace platform::java {

JavaBridge& JavaBridge::Current() { return CurrentService<JavaBridge, SimulatedJava>(); }
JavaBridge& JavaBridge::Of(engine::World& world) { return ServiceOf<JavaBridge, SimulatedJava>(world); }
JavaBridge& JavaBridge::Install(engine::World& world, std::unique_ptr<JavaBridge> bridge) {
    return InstallService<JavaBridge, SimulatedJava>(world, std::move(bridge));
}

}  // namespace platform::java
