#include "platform/device/CallLog.h"

#include <cstdio>

#include "engine/core/World.h"

namespace platform {

void CallLog::Record(std::string method, std::vector<std::string> args) {
    CallRecord record{std::move(method), std::move(args)};
    if (world_) {
        record.frame = world_->time().frameCount;
        record.realtime = world_->time().realtimeSinceStartup;
    }
    auto it = counts_.find(record.method);
    if (it == counts_.end())
        counts_.emplace(record.method, 1);
    else
        ++it->second;
    ++total_;
    records_.push_back(std::move(record));
    while (records_.size() > limit_) records_.pop_front();
}

int CallLog::Count(std::string_view method) const {
    auto it = counts_.find(method);
    return it == counts_.end() ? 0 : it->second;
}

const CallRecord* CallLog::Last(std::string_view method) const {
    for (auto it = records_.rbegin(); it != records_.rend(); ++it)
        if (it->method == method) return &*it;
    return nullptr;
}

std::vector<const CallRecord*> CallLog::Find(std::string_view method) const {
    std::vector<const CallRecord*> out;
    for (const auto& r : records_)
        if (r.method == method) out.push_back(&r);
    return out;
}

std::vector<std::string> CallLog::Methods() const {
    std::vector<std::string> out;
    out.reserve(records_.size());
    for (const auto& r : records_) out.push_back(r.method);
    return out;
}

void CallLog::Clear() {
    records_.clear();
    counts_.clear();
    total_ = 0;
}

std::string Arg(std::string_view text) { return std::string(text); }
std::string Arg(const char* text) { return text ? std::string(text) : std::string("null"); }
std::string Arg(const std::string& text) { return text; }
std::string Arg(bool value) { return value ? "true" : "false"; }
std::string Arg(int value) { return std::to_string(value); }
std::string Arg(int64_t value) { return std::to_string(value); }
std::string Arg(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", value);
    return buffer;
}
std::string Arg(float value) { return Arg(static_cast<double>(value)); }

}  // namespace platform
