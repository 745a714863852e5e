/*
 * Keeps a list of vibrations in place of a motor, and works out from the last entry and the
 * world's real time whether one is still running.
 */
#include "platform/sdk/SimulatedVibration.h"

#include "engine/log/Debug.h"
#include "platform/device/Device.h"
#include "platform/device/PlatformService.h"

namespace platform::sdk {

SimulatedVibration::SimulatedVibration(engine::World* world) : world_(world), calls_(world) {}

SimulatedVibration& SimulatedVibration::Of(engine::World& world) {
    return SimulatedOf<Vibration, SimulatedVibration>(world, "Vibration");
}

double SimulatedVibration::Now() const { return world_ ? world_->time().realtimeSinceStartup : 0.0; }

bool SimulatedVibration::HasVibrator() const {
    calls_.Record("HasVibrator");
    return Device::ProfileOf(world_).hasVibrator;
}

void SimulatedVibration::Vibrate(int64_t milliseconds) {
    calls_.Record("Vibrate", {Arg(milliseconds)});
    // Without a vibrator the request appears in the call log but not among the vibrations.
    if (!Device::ProfileOf(world_).hasVibrator) return;
    if (milliseconds <= 0) {
        engine::Debug::LogWarning("Vibration: " + std::to_string(milliseconds) +
                                  " ms is no vibration; ignored");
        return;
    }
    // A new vibration cuts off the running one, so only the last entry can be active.
    if (IsVibrating()) vibrations_.back().cancelled = true;
    vibrations_.push_back({milliseconds, Now(), false});
}

void SimulatedVibration::Cancel() {
    calls_.Record("Cancel");
    if (!vibrations_.empty() && IsVibrating()) vibrations_.back().cancelled = true;
}

void SimulatedVibration::Haptic(HapticKind kind) {
    calls_.Record("Haptic", {kind == HapticKind::Default ? "Default" : "HeavyImpact"});
    haptics_.push_back(kind);
}

bool SimulatedVibration::IsVibrating() const {
    if (vibrations_.empty()) return false;
    const auto& last = vibrations_.back();
    // 500 ms started at 2.0 runs until just before 2.5; no timer marks the end.
    return !last.cancelled && Now() < last.start + static_cast<double>(last.milliseconds) / 1000.0;
}

}  // namespace platform::sdk
