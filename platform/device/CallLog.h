#pragma once
// What the game asked of a simulated platform service: one record per call, with the method's
// name, its arguments as text and the frame it came in. Tests read it to see what was asked for,
// in which order. Per-method counts are kept for the whole run; the records themselves are capped
// (the oldest are dropped) so that a long play session does not grow without bound.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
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

    explicit CallLog(const engine::World* world = nullptr, size_t limit = kDefaultLimit)
        : world_(world), limit_(limit == 0 ? 1 : limit) {}

    void Record(std::string method, std::vector<std::string> args = {});

    // Calls of `method` since the start (or the last Clear), dropped records included.
    int Count(std::string_view method) const;
    bool Contains(std::string_view method) const { return Count(method) > 0; }
    // The newest kept record of `method`, or null.
    const CallRecord* Last(std::string_view method) const;
    std::vector<const CallRecord*> Find(std::string_view method) const;
    // The names of the kept records, oldest first (for order checks).
    std::vector<std::string> Methods() const;
    const std::deque<CallRecord>& records() const { return records_; }
    size_t total() const { return total_; }
    void Clear();

  private:
    const engine::World* world_;
    size_t limit_;
    std::deque<CallRecord> records_;
    std::map<std::string, int, std::less<>> counts_;
    size_t total_ = 0;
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
