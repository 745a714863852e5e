#pragma once
// The vibration plugin: a one-shot vibration of a number of milliseconds, a test whether the
// device has a vibrator, cancelling the running vibration, and on Apple phones a haptic feedback
// (default or heavy impact).

#include <cstdint>
#include <memory>

#include "engine/core/World.h"

namespace platform::sdk {

enum class HapticKind { Default, HeavyImpact };

class Vibration : public engine::WorldService {
  public:
    static Vibration& Current();
    static Vibration& Of(engine::World& world);
    static Vibration& Install(engine::World& world, std::unique_ptr<Vibration> vibration);

    virtual bool HasVibrator() const = 0;
    // Replaces a running vibration. Nothing happens without a vibrator or for 0 ms or less.
    virtual void Vibrate(int64_t milliseconds) = 0;
    virtual void Cancel() = 0;
    virtual void Haptic(HapticKind kind) = 0;
};

}  // namespace platform::sdk
