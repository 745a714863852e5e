#pragma once
// The online-time counter the race session keeps: online seconds not yet counted into a finished
// two-minute step, stored as "EventData_OnlineSeconds".

#include <tuple>

#include "engine/json/JsonFields.h"
#include "engine/time/DateTime.h"

namespace zandrove {

class EventData {
  public:
    static constexpr const char* kPrefix = "EventData_";

    float OnlineSeconds = 1.0f;
    // From when the next online time is measured; not stored.
    engine::DateTime StartCalcTime;

    // Starts the count at `now` with the stored seconds (1 when none are stored), and stores them.
    explicit EventData(const engine::DateTime& now);

    void ReadData();
    void WriteData() const;

    static constexpr auto Fields() { return std::make_tuple(ZFIELD(EventData, OnlineSeconds)); }
};

}  // namespace zandrove
