#pragma once
// The wall clock the game reads ("now"). It advances with unscaled frame time, so a whole
// session is reproducible; tests and the play session set it freely, and it can follow the
// machine's clock for real-time play.

#include <cstdint>

#include "engine/time/DateTime.h"

namespace engine {

class VirtualClock {
  public:
    // Starts at 2026-01-01 00:00:00 UTC with no time-zone offset.
    VirtualClock();

    // Moves the clock forward (negative values move it back: a player changing the phone's clock).
    void Advance(double seconds);
    void SetUnixSeconds(int64_t unixSeconds);
    void SetUtc(const DateTime& utc);
    // Sets the local wall time (at the current offset).
    void SetLocal(const DateTime& local);
    void SetTimeZoneOffsetMinutes(int minutes) { offsetMinutes_ = minutes; }
    int TimeZoneOffsetMinutes() const { return offsetMinutes_; }
    // When on, every read takes the machine's real clock instead of the virtual one.
    void SetFollowSystemClock(bool follow) { followSystem_ = follow; }
    bool FollowsSystemClock() const { return followSystem_; }

    int64_t UtcTicks() const;
    int64_t LocalTicks() const { return UtcTicks() + offsetMinutes_ * kTicksPerMinute; }
    int64_t UnixSeconds() const;
    double UnixSecondsPrecise() const;
    DateTime UtcNow() const { return DateTime(UtcTicks(), DateTimeKind::Utc); }
    DateTime Now() const { return DateTime(LocalTicks(), DateTimeKind::Local); }
    DateTime Today() const { return Now().Date(); }

    // Local wall time to UTC and back at the clock's offset.
    DateTime ToLocal(const DateTime& utc) const;
    DateTime ToUtc(const DateTime& local) const;

  private:
    int64_t utcTicks_;
    double fraction_ = 0.0;  // sub-tick remainder of Advance, so many small steps do not drift
    int offsetMinutes_ = 0;
    bool followSystem_ = false;
};

}  // namespace engine
