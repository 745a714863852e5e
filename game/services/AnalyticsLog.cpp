/*
 * Keeps analytics entries as packed bytes and gives them back as typed records or JSON lines. A
 * record call packs its entry into a shared scratch buffer, and Keep copies that into a memory
 * block and adds an index line, as long as the limits allow. If a stream is attached, the entry is
 * also written there at once. lines() unpacks what is new into a cache on demand. Packer and
 * Unpacker must agree field by field, because the bytes carry no names or checks.
 */
#include "game/services/AnalyticsLog.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "engine/log/Debug.h"

namespace zandrove {

namespace {

using OrderedJson = nlohmann::ordered_json;

// The ordered JSON type keeps insertion order, so keys come out in the dictionary's order and not
// sorted.
OrderedJson ToJson(const DcData& data) {
    OrderedJson out = OrderedJson::object();
    for (const auto& [key, value] : data) out[key] = value;
    return out;
}

// Wraps the value in an object whose single key is the name of its type, so a date can still be
// told from a text that looks the same.
OrderedJson ToJson(const AnalyticsValue& value) {
    OrderedJson v = std::visit(
        [](const auto& x) -> OrderedJson {
            using T = std::decay_t<decltype(x)>;
            // The date is written to the second; the packed form keeps its full ticks and its
            // kind.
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

// ToJsonLine picks the overload by the entry's type. Optional parts are left out of the line when
// absent, not written as null.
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

// Looks in the data alone, not in the extract; null when the key is missing.
const std::string* AcType(const OperationsDataRecord& r) { return r.data.Find("_ac_type"); }

// ---------------------------------------------------------------- packing
// A line's entry is packed as its kind (the variant's index) and its fields in order: a text as
// its byte count and bytes, a dictionary as its entry count and entries, a property value as its
// type (the variant's index) and payload. Numbers are copied as their bytes: the log is read back
// by the same program, so a float or a date comes back exactly as it was sent.

static_assert(std::variant_size_v<AnalyticsEntry> == 5);
// The kind is stored as a number and Unpacker::Entry switches on the literals 0 to 4, so
// reordering the variant has to stop the build here.
template <size_t I, class T>
constexpr bool kKindIs = std::is_same_v<std::variant_alternative_t<I, AnalyticsEntry>, T>;
static_assert(kKindIs<0, OperationsDataRecord> && kKindIs<1, NamedEventRecord> &&
              kKindIs<2, UserPropertyRecord> && kKindIs<3, AttributionRecord> && kKindIs<4, TrackingRecord>);
// For the two record calls that pack loose parts and so have no variant to ask for its index.
constexpr uint8_t kOperationsDataKind = 0;
constexpr uint8_t kNamedEventKind = 1;
// Unpacker::Read relies on the same kind of numbering, 0 to 5. The count and the date's place are
// checked here; the order of the other types has to be kept in step with its cases by hand.
static_assert(std::variant_size_v<AnalyticsValue> == 6 &&
              std::is_same_v<std::variant_alternative_t<4, AnalyticsValue>, engine::DateTime>);

// Appends to a string it does not own and does not clear it, so the caller empties the buffer
// before each entry.
class Packer {
  public:
    explicit Packer(std::string& out) : out_(out) {}

    template <class T>
    void Raw(const T& value) {
        // Only types whose bytes are their whole value may be copied this way; a string or vector
        // would store a pointer.
        static_assert(std::is_trivially_copyable_v<T>);
        out_.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    // A count is always four bytes, so the text "abc" takes seven: four for the count and three
    // for the letters.
    void Count(size_t n) { Raw(static_cast<uint32_t>(n)); }
    void Text(std::string_view text) {
        Count(text.size());
        out_.append(text);
    }
    // This overload lets Dictionary serve both kinds of dictionary. Plain texts get no type byte,
    // since the reader already knows which dictionary it expects.
    void Value(const std::string& text) { Text(text); }
    // With a four-byte int, the value 5 takes five bytes: type 0, then the number.
    void Value(const AnalyticsValue& value) {
        Raw(static_cast<uint8_t>(value.index()));
        std::visit([&](const auto& x) { Payload(x); }, value);
    }
    template <class V>
    void Dictionary(const OrderedDictionary<V>& dictionary) {
        Count(dictionary.size());
        for (const auto& [key, value] : dictionary) {
            Text(key);
            Value(value);
        }
    }

    void Entry(const OperationsDataRecord& r) { Operations(r.sink, r.data, r.extract ? &*r.extract : nullptr); }
    void Operations(std::string_view sink, const DcData& data, const DcData* extract) {
        Text(sink);
        Dictionary(data);
        // The presence byte keeps a missing extract apart from an empty one.
        Raw(static_cast<uint8_t>(extract != nullptr));
        if (extract) Dictionary(*extract);
    }
    void Entry(const NamedEventRecord& r) { Named(r.eventName, r.properties); }
    void Entry(const UserPropertyRecord& r) { Named(r.setter, r.properties); }
    void Entry(const AttributionRecord& r) {
        Text(r.token);
        Text(r.callbackId);
    }
    void Entry(const TrackingRecord& r) { Text(r.eventName); }
    // Named events and user properties share this layout; only the kind byte in front separates
    // them.
    void Named(std::string_view name, const EventProperties& properties) {
        Text(name);
        Dictionary(properties);
    }

  private:
    void Payload(int x) { Raw(x); }
    void Payload(float x) { Raw(x); }
    void Payload(bool x) { Raw(static_cast<uint8_t>(x)); }
    void Payload(const std::string& x) { Text(x); }
    void Payload(const engine::DateTime& x) {
        Raw(x.Ticks());
        Raw(static_cast<uint8_t>(x.Kind()));
    }
    void Payload(const std::vector<int>& x) {
        Count(x.size());
        for (int i : x) Raw(i);
    }

    std::string& out_;
};

// Walks forward through the bytes without knowing where they end, so it must start at the first
// byte of a line that Packer wrote, and each read must mirror the write.
class Unpacker {
  public:
    explicit Unpacker(const char* bytes) : p_(bytes) {}

    template <class T>
    T Raw() {
        T value;
        // Fields lie close together without padding, so a number may start at any address; copying
        // it out avoids a misaligned read.
        std::memcpy(&value, p_, sizeof value);
        p_ += sizeof value;
        return value;
    }
    size_t Count() { return Raw<uint32_t>(); }
    std::string Text() {
        const size_t n = Count();
        std::string text(p_, n);
        p_ += n;
        return text;
    }
    void Read(std::string& text) { text = Text(); }
    void Read(AnalyticsValue& value) {
        switch (Raw<uint8_t>()) {
            case 0: value = Raw<int>(); break;
            case 1: value = Raw<float>(); break;
            case 2: value = Raw<uint8_t>() != 0; break;
            case 3: value = Text(); break;
            case 4: {
                const int64_t ticks = Raw<int64_t>();
                value = engine::DateTime(ticks, static_cast<engine::DateTimeKind>(Raw<uint8_t>()));
                break;
            }
            // Type 5, the list of ints.
            default: {
                std::vector<int> list(Count());
                for (int& i : list) i = Raw<int>();
                value = std::move(list);
            }
        }
    }
    template <class V>
    OrderedDictionary<V> Dictionary() {
        OrderedDictionary<V> dictionary;
        for (size_t n = Count(); n > 0; --n) {
            const std::string key = Text();
            // The entry is made first and filled in place, in the order in which it was packed.
            Read(dictionary[key]);
        }
        return dictionary;
    }

    AnalyticsEntry Entry() {
        switch (Raw<uint8_t>()) {
            case 0: {
                // Braces evaluate their parts from left to right, so the sink is read before the
                // data. The same expressions as function arguments would have no fixed order.
                OperationsDataRecord r{Text(), Dictionary<std::string>(), std::nullopt};
                if (Raw<uint8_t>()) r.extract = Dictionary<std::string>();
                return r;
            }
            case 1: {
                std::string name = Text();
                return NamedEventRecord{std::move(name), Dictionary<AnalyticsValue>()};
            }
            case 2: {
                std::string setter = Text();
                return UserPropertyRecord{std::move(setter), Dictionary<AnalyticsValue>()};
            }
            case 3: {
                std::string token = Text();
                return AttributionRecord{std::move(token), Text()};
            }
            // Kind 4, the tracking record.
            default: return TrackingRecord{Text()};
        }
    }

  private:
    const char* p_;
};

}  // namespace

// ---------------------------------------------------------------- the log

struct AnalyticsLog::Block {
    // The bytes stay where they are when the vector of blocks grows, as only the owning pointer
    // moves. The addresses kept in the index lines depend on this.
    std::unique_ptr<char[]> bytes;
    size_t size = 0;
    size_t used = 0;
};

// Takes the stock of lines and bytes up front, so recording within it need not enlarge them. The
// block is left uninitialised because bytes are read only after Keep has written them.
AnalyticsLog::AnalyticsLog(engine::World& world, const AnalyticsLogLimits& limits)
    : world_(world), limits_(limits) {
    packed_.reserve(limits_.stockLines);
    blocks_.reserve(16);
    blocks_.push_back(Block{std::make_unique_for_overwrite<char[]>(limits_.stockBytes), limits_.stockBytes, 0});
    scratch_.reserve(4096);
}

// Defined here, where Block is a complete type and can be destroyed.
AnalyticsLog::~AnalyticsLog() = default;

AnalyticsLog* AnalyticsLog::Current() {
    engine::World* world = engine::World::Active();
    return world ? &world->Get<AnalyticsLog>() : nullptr;
}

// Without an active world the entry is dropped silently.
void AnalyticsLog::Send(const AnalyticsEntry& entry) {
    if (AnalyticsLog* log = Current()) log->Record(entry);
}

void AnalyticsLog::SendNamedEvent(std::string_view eventName, const EventProperties& properties) {
    if (AnalyticsLog* log = Current()) log->RecordNamedEvent(eventName, properties);
}

void AnalyticsLog::SendOperationsData(std::string_view sink, const DcData& data, const DcData* extract) {
    if (AnalyticsLog* log = Current()) log->RecordOperationsData(sink, data, extract);
}

void AnalyticsLog::RecordOperationsData(std::string_view sink, const DcData& data, const DcData* extract) {
    const engine::FrameTime& time = world_.time();
    // The number is taken before Keep decides, so a refused entry uses one up. If 10 is the last
    // line kept and 11 and 12 are refused, the next line kept after a Clear has 13.
    const int64_t sequence = nextSequence_++;
    scratch_.clear();
    Packer packer(scratch_);
    packer.Raw(kOperationsDataKind);
    packer.Operations(sink, data, extract);
    Keep(time, sequence);
    // The record with its copies is built only for a stream; without one, packing the parts
    // directly saves them. The stream also gets entries that Keep refused.
    if (stream_) {
        std::optional<DcData> extracted;
        if (extract) extracted = *extract;
        Stream(AnalyticsLogLine{sequence, time.frameCount, time.realtimeSinceStartup,
                                OperationsDataRecord{std::string(sink), data, std::move(extracted)}});
    }
}

void AnalyticsLog::Record(const AnalyticsEntry& entry) {
    const engine::FrameTime& time = world_.time();
    const int64_t sequence = nextSequence_++;
    scratch_.clear();
    Packer packer(scratch_);
    // The kind byte goes first, because Unpacker::Entry chooses the layout by it.
    packer.Raw(static_cast<uint8_t>(entry.index()));
    std::visit([&](const auto& e) { packer.Entry(e); }, entry);
    Keep(time, sequence);
    if (stream_) Stream(AnalyticsLogLine{sequence, time.frameCount, time.realtimeSinceStartup, entry});
}

void AnalyticsLog::RecordNamedEvent(std::string_view eventName, const EventProperties& properties) {
    const engine::FrameTime& time = world_.time();
    const int64_t sequence = nextSequence_++;
    scratch_.clear();
    Packer packer(scratch_);
    packer.Raw(kNamedEventKind);
    packer.Named(eventName, properties);
    Keep(time, sequence);
    if (stream_)
        Stream(AnalyticsLogLine{sequence, time.frameCount, time.realtimeSinceStartup,
                                NamedEventRecord{std::string(eventName), properties}});
}

// Stores the scratch buffer as one line, or leaves the log unchanged when either limit would be
// passed. With maxBytes 100 and 90 in use, a line of 10 bytes fits and one of 11 does not.
void AnalyticsLog::Keep(const engine::FrameTime& time, int64_t sequence) {
    if (packed_.size() >= limits_.maxLines || bytes_ + scratch_.size() > limits_.maxBytes) {
        // The warning comes once, until Clear lowers the flag.
        if (!full_)
            engine::Debug::LogWarning("AnalyticsLog: " + std::to_string(packed_.size()) +
                                      " lines kept, as many as the log holds; later lines are not kept");
        full_ = true;
        return;
    }
    char* bytes = Place(scratch_.size());
    std::memcpy(bytes, scratch_.data(), scratch_.size());
    bytes_ += scratch_.size();
    packed_.push_back(PackedLine{sequence, time.realtimeSinceStartup, bytes,
                                 static_cast<uint32_t>(scratch_.size()), time.frameCount});
}

// Finds room by moving block_ forward past blocks with too little left; their remaining space is
// not used again until Clear. With blocks of 100 bytes and 90 used, a line of 20 goes to the next
// block. A line larger than stockBytes gets a block of exactly its own size if no existing one can
// take it.
char* AnalyticsLog::Place(size_t size) {
    while (block_ < blocks_.size() && blocks_[block_].size - blocks_[block_].used < size) ++block_;
    if (block_ == blocks_.size()) {
        const size_t room = std::max(limits_.stockBytes, size);
        blocks_.push_back(Block{std::make_unique_for_overwrite<char[]>(room), room, 0});
    }
    Block& block = blocks_[block_];
    char* at = block.bytes.get() + block.used;
    block.used += size;
    return at;
}

// Flushed after each line, so what was recorded before a crash has already left the program's
// buffer. The callers make sure that there is a stream.
void AnalyticsLog::Stream(const AnalyticsLogLine& line) {
    *stream_ << ToJsonLine(line) << '\n' << std::flush;
}

const std::vector<AnalyticsLogLine>& AnalyticsLog::lines() const {
    if (unpacked_.size() < packed_.size()) {
        if (unpacked_.capacity() == 0) unpacked_.reserve(std::max(limits_.stockLines, packed_.size()));
        for (size_t i = unpacked_.size(); i < packed_.size(); ++i) {
            const PackedLine& p = packed_[i];
            unpacked_.push_back(AnalyticsLogLine{p.sequence, p.frame, p.time, Unpacker(p.bytes).Entry()});
        }
    }
    return unpacked_;
}

// Empties both line lists together, since the blocks' bytes will be overwritten and lines()
// compares the two sizes. The blocks stay allocated for reuse, the sequence numbers run on, and
// pointers to earlier records are no longer valid.
void AnalyticsLog::Clear() {
    packed_.clear();
    unpacked_.clear();
    for (Block& block : blocks_) block.used = 0;
    // Has to go back with the used counts, or Place would not look at the emptied blocks before
    // this one.
    block_ = 0;
    bytes_ = 0;
    full_ = false;
}


std::vector<const NamedEventRecord*> AnalyticsLog::NamedEvents(std::string_view eventName) const {
    std::vector<const NamedEventRecord*> out;
    for (const NamedEventRecord* e : NamedEvents())
        if (e->eventName == eventName) out.push_back(e);
    return out;
}

// A record without "_ac_type" does not match, whatever type is asked for.
std::vector<const OperationsDataRecord*> AnalyticsLog::OperationsData(std::string_view acType) const {
    std::vector<const OperationsDataRecord*> out;
    for (const OperationsDataRecord* r : OperationsData()) {
        const std::string* type = AcType(*r);
        if (type && *type == acType) out.push_back(r);
    }
    return out;
}

// Null when no event has the name. The whole filtered list is built to take its last element, so
// the cost grows with the log.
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

// Writes the lines kept, in recording order; entries refused by a full log are missing here even
// if they were streamed.
void AnalyticsLog::WriteJsonLines(std::ostream& out) const {
    for (const AnalyticsLogLine& line : lines()) out << ToJsonLine(line) << '\n';
}

// Sequence, frame and time come first, then the fields of the entry. The dump has no indentation
// and line breaks inside texts are escaped, so a record always stays on one line.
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
