#pragma once
// What the game asked of a simulated platform service: one record per call, with the method's
// name, its arguments as text and the frame it came in. Tests read it to see what was asked for,
// in which order. Per-method counts are kept for the whole run; the records themselves are capped
// (the oldest are dropped) so that a long play session does not grow without bound.
//
// Recording takes no new storage once the log is warm: the records are kept packed (their texts
// side by side in one buffer, in a ring of at most `limit` entries), and the buffers only grow,
// by doubling, until they hold what the cap keeps. The records as CallRecord values are made only
// when something reads them (records(), Last, Find, Methods); what a read hands out stays valid
// until its record is dropped or the log is cleared, as in a list that is only appended to.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class World;
}

namespace platform {

struct CallRecord {
    std::string method;
    std::vector<std::string> args;
    int frame = 0;          // the world's frame count when the call came (0 outside a world)
    double realtime = 0.0;  // the world's real time since start-up
};

class CallLog {
  public:
    static constexpr size_t kDefaultLimit = 10000;

    explicit CallLog(const engine::World* world = nullptr, size_t limit = kDefaultLimit);

    // The texts are copied in; the views need only last for the call.
    void Record(std::string_view method, std::initializer_list<std::string_view> args = {});
    void Record(std::string_view method, std::span<const std::string> args);

    // Calls of `method` since the start (or the last Clear), dropped records included.
    int Count(std::string_view method) const;
    bool Contains(std::string_view method) const { return Count(method) > 0; }
    // The newest kept record of `method`, or null.
    const CallRecord* Last(std::string_view method) const;
    std::vector<const CallRecord*> Find(std::string_view method) const;
    // The names of the kept records, oldest first (for order checks).
    std::vector<std::string> Methods() const;
    const std::deque<CallRecord>& records() const;
    size_t total() const { return total_; }
    void Clear();

  private:
    // One kept call: its texts in `text_` from `text` (an offset counted from the log's first
    // byte ever kept): the method, then each argument as a 4-byte length and its bytes.
    struct Packed {
        uint64_t text = 0;
        uint32_t methodBytes = 0;
        uint32_t bytes = 0;
        uint32_t argc = 0;
        int frame = 0;
        double realtime = 0.0;
    };
    template <class Args>
    void Store(std::string_view method, const Args& args);
    // Room for `bytes` more text, dropping the dead front of the buffer before growing it.
    void MakeRoom(size_t bytes);
    void Append(std::string_view text);
    uint64_t OldestKept() const { return total_ - kept_; }
    CallRecord Unpack(const Packed& p) const;
    // Brings `view_` up to the kept records.
    void Sync() const;

    const engine::World* world_;
    size_t limit_;
    std::vector<Packed> ring_;  // record n (counted from the start) at n % limit_
    std::vector<char> text_;
    uint64_t textBase_ = 0;  // the offset of text_[0]
    size_t kept_ = 0;
    std::map<std::string, int, std::less<>> counts_;
    size_t total_ = 0;
    // The kept records as values, records [viewBegin_, viewBegin_ + view_.size()).
    mutable std::deque<CallRecord> view_;
    mutable uint64_t viewBegin_ = 0;
};

// Argument text for the call log.
std::string Arg(std::string_view text);
std::string Arg(const char* text);
std::string Arg(const std::string& text);
std::string Arg(bool value);
std::string Arg(int value);
std::string Arg(int64_t value);
std::string Arg(double value);
std::string Arg(float value);

}  // namespace platform
