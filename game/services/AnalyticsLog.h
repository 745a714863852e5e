#pragma once
// What the game's analytics sinks were given. The maker's services behind the sinks are not part
// of this build, so every sink hands a copy of what it was given, taken at the moment it is sent,
// to this log: operations-data records, named events with their typed properties, user
// properties, attribution events and the tracking events sent to the Java plugin. Tests read it;
// a play session can write it out as JSON lines (one object per line, in sending order):
//
//   {"seq":0,"frame":1,"time":0.017,"kind":"operations_data","sink":"DC","data":{"_user_id":"..."}}
//   {"seq":1,...,"kind":"named_event","event":"adEvent","properties":{"adnumClick":{"int":1},...}}
//
// Property values are written as {"<type>": value} so that an int and its text stay apart.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/World.h"
#include "game/services/AnalyticsValue.h"

namespace zandrove {

// An operations-data record and its extra map, as `MorvaneSDK.DC` or `OnDCWithNetworkName` got them.
struct OperationsDataRecord {
    std::string sink;
    DcData data;
    std::optional<DcData> extract;
};

struct NamedEventRecord {
    std::string eventName;
    EventProperties properties;
};

// One call of a user-property setter: "LogUserInfo" sets, "LogAddUserInfo" adds. The list form
// of LogUserInfo carries no property name; its one entry has the empty key.
struct UserPropertyRecord {
    std::string setter;
    EventProperties properties;
};

struct AttributionRecord {
    std::string token;
    std::string callbackId;  // empty: none
};

struct TrackingRecord {
    std::string eventName;
};

using AnalyticsEntry = std::variant<OperationsDataRecord, NamedEventRecord, UserPropertyRecord,
                                    AttributionRecord, TrackingRecord>;

struct AnalyticsLogLine {
    int64_t sequence = 0;
    int frame = 0;
    double time = 0.0;  // real time since the start of the world
    AnalyticsEntry entry;
};

class AnalyticsLog : public engine::WorldService {
  public:
    // Room for a day's lines from the start: a line recorded mid-race then takes no bigger list.
    static constexpr size_t kStartingLines = 512;
    explicit AnalyticsLog(engine::World& world) : world_(world) { lines_.reserve(kStartingLines); }

    // The active world's log; null outside any world (a sink called there records nothing).
    static AnalyticsLog* Current();
    // Records into the active world's log, when there is one.
    static void Send(AnalyticsEntry entry);

    void Record(AnalyticsEntry entry);
    const std::vector<AnalyticsLogLine>& lines() const { return lines_; }
    void Clear() { lines_.clear(); }

    // Every entry of one kind, in sending order.
    template <class T>
    std::vector<const T*> All() const {
        std::vector<const T*> out;
        for (const AnalyticsLogLine& line : lines_)
            if (const T* e = std::get_if<T>(&line.entry)) out.push_back(e);
        return out;
    }
    std::vector<const OperationsDataRecord*> OperationsData() const { return All<OperationsDataRecord>(); }
    std::vector<const NamedEventRecord*> NamedEvents() const { return All<NamedEventRecord>(); }
    std::vector<const UserPropertyRecord*> UserProperties() const { return All<UserPropertyRecord>(); }
    std::vector<const AttributionRecord*> AttributionEvents() const { return All<AttributionRecord>(); }
    std::vector<const TrackingRecord*> TrackingEvents() const { return All<TrackingRecord>(); }

    // Named events of one name, and operations-data records of one "_ac_type", in sending order.
    std::vector<const NamedEventRecord*> NamedEvents(std::string_view eventName) const;
    std::vector<const OperationsDataRecord*> OperationsData(std::string_view acType) const;
    // The newest of those, or null.
    const NamedEventRecord* LastNamedEvent(std::string_view eventName) const;
    const OperationsDataRecord* LastOperationsData(std::string_view acType) const;
    // Attribution events sent with this token.
    int AttributionCount(std::string_view token) const;

    // The whole log, one JSON object per line.
    void WriteJsonLines(std::ostream& out) const;
    static std::string ToJsonLine(const AnalyticsLogLine& line);
    // From now on every new line is also written to `out` as it is recorded (null stops it); a
    // session's trace file then holds everything sent even if the session ends abruptly.
    void StreamTo(std::ostream* out) { stream_ = out; }

  private:
    engine::World& world_;
    std::vector<AnalyticsLogLine> lines_;
    int64_t nextSequence_ = 0;
    std::ostream* stream_ = nullptr;
};

}  // namespace zandrove
