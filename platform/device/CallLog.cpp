/*
 * Keeps the latest calls, up to a limit, in a compact form and unpacks them when someone asks.
 * Store writes a fixed-size entry into ring_ and the texts into the shared buffer text_. The
 * readers go through records(), whose Sync brings the deque view_ up to date. Calls are numbered
 * by total_, and a number modulo limit_ gives its ring slot.
 */
#include "platform/device/CallLog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/core/World.h"

namespace platform {

namespace {
// Room at the start: a service's first calls, without regrowing.
constexpr size_t kStartingRecords = 64;
constexpr size_t kStartingText = 2048;
constexpr size_t kLengthBytes = sizeof(uint32_t);

// Each argument is stored as its length followed by its bytes, so it may contain any character.
size_t ArgBytes(std::string_view arg) { return kLengthBytes + arg.size(); }
}  // namespace

// A limit of 0 becomes 1, since the slot is computed modulo the limit. The world may be null;
// records then get no time from it.
CallLog::CallLog(const engine::World* world, size_t limit) : world_(world), limit_(limit == 0 ? 1 : limit) {
    ring_.reserve(std::min(limit_, kStartingRecords));
    text_.reserve(kStartingText);
}

void CallLog::Record(std::string_view method, std::initializer_list<std::string_view> args) {
    Store(method, args);
}

void CallLog::Record(std::string_view method, std::span<const std::string> args) { Store(method, args); }

template <class Args>
void CallLog::Store(std::string_view method, const Args& args) {
    // Done before MakeRoom, so that the dropped record's text already counts as dead there.
    if (kept_ == limit_) --kept_;  // the oldest goes; its slot takes this one
    size_t bytes = method.size();
    for (std::string_view arg : args) bytes += ArgBytes(arg);
    MakeRoom(bytes);

    // The text position counts from the log's start, not from the buffer's, so it stays right when
    // MakeRoom erases the front and raises textBase_.
    Packed packed{textBase_ + text_.size(), static_cast<uint32_t>(method.size()), static_cast<uint32_t>(bytes),
                  static_cast<uint32_t>(args.size())};
    if (world_) {
        packed.frame = world_->time().frameCount;
        packed.realtime = world_->time().realtimeSinceStartup;
    }
    Append(method);
    for (std::string_view arg : args) {
        const uint32_t length = static_cast<uint32_t>(arg.size());
        Append(std::string_view(reinterpret_cast<const char*>(&length), kLengthBytes));
        Append(arg);
    }

    // With a limit of 3, calls 0 to 2 are appended and call 3 overwrites slot 0.
    const size_t slot = total_ % limit_;
    if (slot < ring_.size()) {
        ring_[slot] = packed;
    } else {
        if (ring_.size() == ring_.capacity()) ring_.reserve(std::min(limit_, std::max<size_t>(1, 2 * ring_.size())));
        ring_.push_back(packed);
    }
    ++kept_;
    ++total_;
    // Counts are not lowered when a record is dropped, so they cover every call since the last
    // Clear.
    auto it = counts_.find(method);
    if (it == counts_.end())
        counts_.emplace(std::string(method), 1);
    else
        ++it->second;
}

void CallLog::MakeRoom(size_t bytes) {
    // Example: with capacity 2048, 2000 bytes used and 1200 of them dead, 100 more do not fit. As
    // 2 * 1200 >= 2000, the front is erased, 800 bytes stay and no growth is needed.
    if (text_.size() + bytes <= text_.capacity()) return;
    // The texts before the oldest kept record's are the dropped records'.
    const size_t dead = kept_ ? static_cast<size_t>(ring_[OldestKept() % limit_].text - textBase_) : text_.size();
    // They go once they are at least half the buffer, so each byte is moved at most about once.
    if (dead > 0 && 2 * dead >= text_.size()) {
        text_.erase(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(dead));
        textBase_ += dead;
    }
    if (text_.size() + bytes > text_.capacity()) text_.reserve(std::max(2 * text_.capacity(), text_.size() + bytes));
}

void CallLog::Append(std::string_view text) { text_.insert(text_.end(), text.begin(), text.end()); }

// Reads back the layout Store wrote. The length is copied with memcpy because it may lie at an
// unaligned address.
CallRecord CallLog::Unpack(const Packed& p) const {
    const char* at = text_.data() + (p.text - textBase_);
    CallRecord record{std::string(at, p.methodBytes), {}, p.frame, p.realtime};
    at += p.methodBytes;
    record.args.reserve(p.argc);
    for (uint32_t i = 0; i < p.argc; ++i) {
        uint32_t length = 0;
        std::memcpy(&length, at, kLengthBytes);
        at += kLengthBytes;
        record.args.emplace_back(at, length);
        at += length;
    }
    return record;
}

// Drops view records that left the ring, then unpacks the new ones. With a limit of 3 and a view
// of calls 0 to 2, two more calls drop 0 and 1 and add 3 and 4. A deque keeps references to its
// other elements valid through this, so a pointer from Last or Find holds until its record is
// dropped or the log is cleared.
void CallLog::Sync() const {
    const uint64_t oldest = OldestKept();
    while (!view_.empty() && viewBegin_ < oldest) {
        view_.pop_front();
        ++viewBegin_;
    }
    if (view_.empty()) viewBegin_ = oldest;
    for (uint64_t n = viewBegin_ + view_.size(); n < total_; ++n) view_.push_back(Unpack(ring_[n % limit_]));
}

const std::deque<CallRecord>& CallLog::records() const {
    Sync();
    return view_;
}

int CallLog::Count(std::string_view method) const {
    auto it = counts_.find(method);
    return it == counts_.end() ? 0 : it->second;
}

// Searches kept records only, so it can return null for a method whose Count is above zero.
const CallRecord* CallLog::Last(std::string_view method) const {
    const std::deque<CallRecord>& all = records();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->method == method) return &*it;
    return nullptr;
}

std::vector<const CallRecord*> CallLog::Find(std::string_view method) const {
    std::vector<const CallRecord*> out;
    for (const auto& r : records())
        if (r.method == method) out.push_back(&r);
    return out;
}

std::vector<std::string> CallLog::Methods() const {
    const std::deque<CallRecord>& all = records();
    std::vector<std::string> out;
    out.reserve(all.size());
    for (const auto& r : all) out.push_back(r.method);
    return out;
}

// Positions and call numbers restart at 0, so ring, text and view have to be emptied together.
void CallLog::Clear() {
    ring_.clear();
    text_.clear();
    textBase_ = 0;
    kept_ = 0;
    total_ = 0;
    counts_.clear();
    view_.clear();
    viewBegin_ = 0;
}

std::string Arg(std::string_view text) { return std::string(text); }
// Without this overload a string literal would pick the bool one, as pointer to bool is a built-in
// conversion.
std::string Arg(const char* text) { return text ? std::string(text) : std::string("null"); }
std::string Arg(const std::string& text) { return text; }
std::string Arg(bool value) { return value ? "true" : "false"; }
std::string Arg(int value) { return std::to_string(value); }
std::string Arg(int64_t value) { return std::to_string(value); }
// Nine significant digits tell any two floats apart: 0.1f gives "0.100000001". A double can lose
// digits.
std::string Arg(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", value);
    return buffer;
}
std::string Arg(float value) { return Arg(static_cast<double>(value)); }

}  // namespace platform
