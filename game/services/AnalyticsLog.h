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
//
// The log keeps every line of a session, and lines come in the middle of a race (the frame-rate
// reports, the online-time event), so a line is not kept as the records below: its entry is packed
// into blocks of bytes the log owns, and unpacked into the records when the log is first read.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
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

// How much the log keeps. The stock is made with the log: the busiest day of a week's play on the
// three shipped phones sent 1,305 lines, 183 KB packed (290 KB as JSON lines), so the stock holds
// about twice that and a day's lines never take storage of their own. Past the stock the log
// takes another block now and then; past the limits it keeps no more lines (one warning says so)
// and still streams every line.
struct AnalyticsLogLimits {
    size_t stockLines = 2560;
    size_t stockBytes = 384 * 1024;
    size_t maxLines = 200000;
    size_t maxBytes = 64u * 1024 * 1024;
};

class AnalyticsLog : public engine::WorldService {
  public:
    explicit AnalyticsLog(engine::World& world, const AnalyticsLogLimits& limits = {});
    ~AnalyticsLog() override;

    // The active world's log; null outside any world (a sink called there records nothing).
    static AnalyticsLog* Current();
    // Records into the active world's log, when there is one.
    static void Send(const AnalyticsEntry& entry);
    static void SendNamedEvent(std::string_view eventName, const EventProperties& properties);
    // An operations-data record (`extract` null: none), without building the entry first.
    static void SendOperationsData(std::string_view sink, const DcData& data, const DcData* extract);

    void Record(const AnalyticsEntry& entry);
    // The same as recording a NamedEventRecord, without building one first.
    void RecordNamedEvent(std::string_view eventName, const EventProperties& properties);
    void RecordOperationsData(std::string_view sink, const DcData& data, const DcData* extract);

    // The lines kept, in sending order (unpacked when first read, so read them outside the frame's
    // hot path). Every line sent is kept until the limits are reached.
    const std::vector<AnalyticsLogLine>& lines() const;
    size_t size() const { return packed_.size(); }
    // True once a line was sent that the limits did not let the log keep.
    bool full() const { return full_; }
    void Clear();

    // Every entry of one kind, in sending order.
    template <class T>
    std::vector<const T*> All() const {
        std::vector<const T*> out;
        for (const AnalyticsLogLine& line : lines())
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
    // One kept line: its header and where its packed entry lies in the blocks.
    struct PackedLine {
        int64_t sequence;
        double time;
        const char* bytes;
        uint32_t size;
        int frame;
    };
    struct Block;

    // Keeps the entry packed in scratch_, when the limits allow.
    void Keep(const engine::FrameTime& time, int64_t sequence);
    char* Place(size_t size);
    void Stream(const AnalyticsLogLine& line);

    engine::World& world_;
    AnalyticsLogLimits limits_;
    std::vector<PackedLine> packed_;
    std::vector<Block> blocks_;
    size_t block_ = 0;  // the block being filled
    size_t bytes_ = 0;  // packed bytes kept
    std::string scratch_;
    mutable std::vector<AnalyticsLogLine> unpacked_;
    int64_t nextSequence_ = 0;
    bool full_ = false;
    std::ostream* stream_ = nullptr;
};

}  // namespace zandrove
