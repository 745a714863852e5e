#pragma once
// What the engine reports about where the game runs: the platform and the network. Declared once
// here; the simulated phone (platform/device) names its profile values with these.

#include <functional>

namespace engine {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

enum class RuntimePlatform {
    OSXEditor = 0,
    OSXPlayer = 1,
    WindowsPlayer = 2,
    WindowsEditor = 7,
    IPhonePlayer = 8,
    Android = 11,
    LinuxPlayer = 13,
    LinuxEditor = 16
};

constexpr bool IsEditorPlatform(RuntimePlatform p) {
    return p == RuntimePlatform::OSXEditor || p == RuntimePlatform::WindowsEditor ||
           p == RuntimePlatform::LinuxEditor;
}

// The phone's live answers. A phone installed in a world (platform::Device) connects these, so a
// network change on the phone is what the game reads at the next query.
struct PhoneSource {
    std::function<RuntimePlatform()> platform;
    std::function<NetworkReachability()> internetReachability;
};

}  // namespace engine
