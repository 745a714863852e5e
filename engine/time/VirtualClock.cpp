/*
 * Keeps a virtual UTC tick count and derives Unix and local time from it. Advance and the setters
 * change only this count. While the system clock is followed, UtcTicks passes over it, and later
 * reads resume from it.
 */
#include "engine/time/VirtualClock.h"

#include <chrono>
#include <cmath>

namespace engine {

VirtualClock::VirtualClock() : utcTicks_(DateTime(2026, 1, 1).Ticks()) {}

void VirtualClock::Advance(double seconds) {
    double ticks = seconds * static_cast<double>(kTicksPerSecond) + fraction_;
    // Floor keeps the remainder in 0..1 for backward steps too: -0.5 tick moves the clock by -1
    // and leaves +0.5.
    double whole = std::floor(ticks);
    fraction_ = ticks - whole;
    utcTicks_ += static_cast<int64_t>(whole);
}

void VirtualClock::SetUnixSeconds(int64_t unixSeconds) {
    utcTicks_ = kUnixEpochTicks + unixSeconds * kTicksPerSecond;
    fraction_ = 0;
}

void VirtualClock::SetUtc(const DateTime& utc) {
    utcTicks_ = utc.Ticks();
    fraction_ = 0;
}

void VirtualClock::SetLocal(const DateTime& local) {
    // With an offset of 120 minutes, local 12:00 is stored as 10:00 UTC.
    utcTicks_ = local.Ticks() - offsetMinutes_ * kTicksPerMinute;
    fraction_ = 0;
}

int64_t VirtualClock::UtcTicks() const {
    if (followSystem_) {
        auto now = std::chrono::system_clock::now().time_since_epoch();
        // One tick is 100 ns, hence the division.
        return kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
    }
    return utcTicks_;
}

int64_t VirtualClock::UnixSeconds() const { return DateTime(UtcTicks()).ToUnixSeconds(); }

double VirtualClock::UnixSecondsPrecise() const {
    return static_cast<double>(UtcTicks() - kUnixEpochTicks) / kTicksPerSecond;
}

DateTime VirtualClock::ToLocal(const DateTime& utc) const {
    return DateTime(utc.Ticks() + offsetMinutes_ * kTicksPerMinute, DateTimeKind::Local);
}

DateTime VirtualClock::ToUtc(const DateTime& local) const {
    return DateTime(local.Ticks() - offsetMinutes_ * kTicksPerMinute, DateTimeKind::Utc);
}

}  // namespace engine
