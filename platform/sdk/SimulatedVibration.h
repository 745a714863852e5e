#pragma once
// The default vibrator: has one when the device profile says so ("hasVibrator"); keeps every
// vibration the motor really made, and whether one is running now (real time).

#include <vector>

#include "platform/device/CallLog.h"
#include "platform/sdk/Vibration.h"

namespace platform::sdk {

struct VibrationRecord {
    int64_t milliseconds = 0;
    double start = 0.0;  // the world's real time
    bool cancelled = false;
};

class SimulatedVibration : public Vibration {
  public:
    explicit SimulatedVibration(engine::World* world);
    static SimulatedVibration& Of(engine::World& world);

    bool HasVibrator() const override;
    void Vibrate(int64_t milliseconds) override;
    void Cancel() override;
    void Haptic(HapticKind kind) override;

    bool IsVibrating() const;
    const std::vector<VibrationRecord>& vibrations() const { return vibrations_; }
    const std::vector<HapticKind>& haptics() const { return haptics_; }
    // "HasVibrator", "Vibrate" (ms), "Cancel", "Haptic" ("Default" or "HeavyImpact").
    const CallLog& calls() const { return calls_; }

  private:
    double Now() const;
    engine::World* world_;
    mutable CallLog calls_;
    std::vector<VibrationRecord> vibrations_;
    std::vector<HapticKind> haptics_;
};

}  // namespace platform::sdk
