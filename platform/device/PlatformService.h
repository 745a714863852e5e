#pragma once
// How game code reaches the phone. Every platform service (device facts, the Java side, each SDK)
// follows one pattern:
//
//   - an interface, an abstract class deriving from engine::WorldService, which is all the game's
//     own classes (AndroidSDK, SDKTool, IAPManager ...) ever call;
//   - a Simulated... default implementation, configured by the device profile, scriptable by tests,
//     recording every call in a CallLog; it is installed in a world on first use;
//   - Interface::Current(): the active world's service, the facade game code uses;
//   - Interface::Of(world): the service of one world (the default is installed on first use);
//   - Interface::Install(world, implementation): replaces it (another platform, a test double);
//   - Simulated...::Of(world): the default as such, for tests to script and to read its call log.
//
// Asynchronous answers (SDK listener callbacks, messages from Java) never arrive inside the call
// that caused them: a phone delivers them from another thread, so here they are queued
// (FrameQueue) and delivered at a frame boundary, Phase::FrameEnd of the world.
//
// Outside any world (a tool, a static initialiser) Current() answers with a detached default:
// it records calls and answers queries but delivers no callbacks, so a stray call never crashes.

#include <cstdint>
#include <memory>

#include "engine/core/World.h"
#include "engine/log/Debug.h"

namespace platform {

// A number no other service instance of this process has: handles (ad objects, Java references)
// carry the serial of the service that made them, so a handle kept from an earlier world or
// another service is recognised as stale instead of meaning some other object.
inline uint64_t NextServiceSerial() {
    static uint64_t next = 0;
    return ++next;
}

template <class Interface, class Default>
Interface& ServiceOf(engine::World& world) {
    if (Interface* service = world.Find<Interface>()) return *service;
    return world.Set<Interface>(std::make_unique<Default>(&world));
}

template <class Interface, class Default>
Interface& CurrentService() {
    if (engine::World* world = engine::World::Active()) return ServiceOf<Interface, Default>(*world);
    static Default detached(nullptr);
    return detached;
}

template <class Interface, class Default>
Interface& InstallService(engine::World& world, std::unique_ptr<Interface> service) {
    if (!service) service = std::make_unique<Default>(&world);
    return world.Set<Interface>(std::move(service));
}

// The simulated default of `world`. When some other implementation was installed, a fresh default
// replaces it (with a warning): a test asking for the simulation wants the simulation.
template <class Interface, class Default>
Default& SimulatedOf(engine::World& world, const char* what) {
    if (auto* sim = dynamic_cast<Default*>(&ServiceOf<Interface, Default>(world))) return *sim;
    engine::Debug::LogWarning(std::string(what) +
                              ": another implementation was installed; the simulation replaces it");
    return static_cast<Default&>(world.Set<Interface>(std::make_unique<Default>(&world)));
}

}  // namespace platform
