#include "game/services/AnalyticsLog.h"

#include <nlohmann/json.hpp>

namespace zandrove {

namespace {

using OrderedJson = nlohmann::ordered_json;

OrderedJson ToJson(const DcData& data) {
    OrderedJson out = OrderedJson::object();
    for (const auto& [key, value] : data) out[key] = value;
    return out;
}

OrderedJson ToJson(const AnalyticsValue& value) {
    OrderedJson v = std::visit(
        [](const auto& x) -> OrderedJson {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, engine::DateTime>)
                return x.ToString("yyyy-MM-dd HH:mm:ss");
            else
                return x;
        },
        value);
    OrderedJson out = OrderedJson::object();
    out[std::string(AnalyticsValueTypeName(value))] = std::move(v);
    return out;
}

OrderedJson ToJson(const EventProperties& properties) {
    OrderedJson out = OrderedJson::object();
    for (const auto& [key, value] : properties) out[key] = ToJson(value);
    return out;
}

void AddEntry(OrderedJson& out, const OperationsDataRecord& r) {
    out["kind"] = "operations_data";
    out["sink"] = r.sink;
    out["data"] = ToJson(r.data);
    if (r.extract) out["extract"] = ToJson(*r.extract);
}

void AddEntry(OrderedJson& out, const NamedEventRecord& r) {
    out["kind"] = "named_event";
    out["event"] = r.eventName;
    out["properties"] = ToJson(r.properties);
}

void AddEntry(OrderedJson& out, const UserPropertyRecord& r) {
    out["kind"] = "user_property";
    out["setter"] = r.setter;
    out["properties"] = ToJson(r.properties);
}

void AddEntry(OrderedJson& out, const AttributionRecord& r) {
    out["kind"] = "attribution";
    out["token"] = r.token;
    if (!r.callbackId.empty()) out["callbackId"] = r.callbackId;
}

void AddEntry(OrderedJson& out, const TrackingRecord& r) {
    out["kind"] = "tracking";
    out["event"] = r.eventName;
}

const std::string* AcType(const OperationsDataRecord& r) { return r.data.Find("_ac_type"); }

}  // namespace

AnalyticsLog* AnalyticsLog::Current() {
    engine::World* world = engine::World::Active();
    return world ? &world->Get<AnalyticsLog>() : nullptr;
}

void AnalyticsLog::Send(AnalyticsEntry entry) {
    if (AnalyticsLog* log = Current()) log->Record(std::move(entry));
}

void AnalyticsLog::Record(AnalyticsEntry entry) {
    const engine::FrameTime& time = world_.time();
    lines_.push_back(
        AnalyticsLogLine{nextSequence_++, time.frameCount, time.realtimeSinceStartup, std::move(entry)});
    if (stream_) *stream_ << ToJsonLine(lines_.back()) << '\n' << std::flush;
}

std::vector<const NamedEventRecord*> AnalyticsLog::NamedEvents(std::string_view eventName) const {
    std::vector<const NamedEventRecord*> out;
    for (const NamedEventRecord* e : NamedEvents())
        if (e->eventName == eventName) out.push_back(e);
    return out;
}

std::vector<const OperationsDataRecord*> AnalyticsLog::OperationsData(std::string_view acType) const {
    std::vector<const OperationsDataRecord*> out;
    for (const OperationsDataRecord* r : OperationsData()) {
        const std::string* type = AcType(*r);
        if (type && *type == acType) out.push_back(r);
    }
    return out;
}

const NamedEventRecord* AnalyticsLog::LastNamedEvent(std::string_view eventName) const {
    auto all = NamedEvents(eventName);
    return all.empty() ? nullptr : all.back();
}

const OperationsDataRecord* AnalyticsLog::LastOperationsData(std::string_view acType) const {
    auto all = OperationsData(acType);
    return all.empty() ? nullptr : all.back();
}

int AnalyticsLog::AttributionCount(std::string_view token) const {
    int count = 0;
    for (const AttributionRecord* r : AttributionEvents())
        if (r->token == token) ++count;
    return count;
}

void AnalyticsLog::WriteJsonLines(std::ostream& out) const {
    for (const AnalyticsLogLine& line : lines_) out << ToJsonLine(line) << '\n';
}

std::string AnalyticsLog::ToJsonLine(const AnalyticsLogLine& line) {
    OrderedJson out = OrderedJson::object();
    out["seq"] = line.sequence;
    out["frame"] = line.frame;
    out["time"] = line.time;
    std::visit([&](const auto& e) { AddEntry(out, e); }, line.entry);
    // Texts that are not valid UTF-8 are written with replacement characters rather than refused.
    return out.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

}  // namespace zandrove
