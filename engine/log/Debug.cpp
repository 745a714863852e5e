/*
 * Sends log lines to a list of sinks held in one process-wide state, created on first use with a
 * stderr sink already in it. The level helpers all go through Write, which drops the line when
 * logging is off and otherwise calls a snapshot of the sinks in order. LogCapture is a sink tied
 * to an object's lifetime, storing lines for later queries.
 */
#include "engine/log/Debug.h"

#include <cstdio>
#include <utility>

namespace engine {

namespace {

struct SinkEntry {
    int handle;
    LogSink sink;
};

struct LogState {
    bool enabled = true;
    bool stderrVerbose = false;
    int nextHandle = 1;
    int stderrHandle = 0;
    std::vector<SinkEntry> sinks;
};

LogState& State() {
    static LogState state;
    static bool initialised = false;
    // Runs on the first call, giving stderr handle 1, so handles from AddSink start at 2.
    if (!initialised) {
        initialised = true;
        state.stderrHandle = state.nextHandle++;
        state.sinks.push_back({state.stderrHandle, [](LogLevel level, std::string_view text) {
                                   // Verbosity is looked up per line, so SetStderrVerbose takes
                                   // effect without replacing the sink.
                                   if (level == LogLevel::Info && !State().stderrVerbose) return;
                                   // A string_view need not end in a null character, hence the
                                   // explicit length.
                                   std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level),
                                                static_cast<int>(text.size()), text.data());
                               }});
    }
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

void Debug::Log(std::string_view text) { Write(LogLevel::Info, text); }
void Debug::LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void Debug::LogError(std::string_view text) { Write(LogLevel::Error, text); }

namespace {
// Kept apart from LogState, so breaks are counted even while logging is off.
int gBreaks = 0;
}  // namespace

void Debug::Break() { ++gBreaks; }
int Debug::BreakCount() { return gBreaks; }

void Debug::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    if (!s.enabled) return;
    // A sink may add or remove sinks while we write: iterate over a copy. The outermost write
    // copies into a kept list, so a line repeated every frame (a game's own debug line) takes no
    // new storage; a line logged from inside a sink gets a copy of its own.
    thread_local std::vector<SinkEntry> kept;
    thread_local int depth = 0;
    // A nested write must leave kept alone: the outer loop is still iterating over it, and
    // reassigning it would invalidate that loop.
    if (depth > 0) {
        auto sinks = s.sinks;
        for (auto& e : sinks) e.sink(level, text);
        return;
    }
    // Doing this in a destructor restores depth even if a sink throws; otherwise later writes on
    // this thread would all take the nested path.
    struct Depth {
        Depth() { ++depth; }
        // Emptied (its room kept), so no sink's captures outlive their removal.
        ~Depth() {
            kept.clear();
            --depth;
        }
    } writing;
    // The snapshot fixes who gets this line: a sink removed by an earlier sink still receives it,
    // and one just added waits for the next.
    kept.assign(s.sinks.begin(), s.sinks.end());
    for (auto& e : kept) e.sink(level, text);
}

void Debug::SetEnabled(bool enabled) { State().enabled = enabled; }
bool Debug::IsEnabled() { return State().enabled; }

int Debug::AddSink(LogSink sink) {
    LogState& s = State();
    // Handles only count up, so a stale one cannot match a newer sink.
    int h = s.nextHandle++;
    s.sinks.push_back({h, std::move(sink)});
    return h;
}

void Debug::RemoveSink(int handle) {
    auto& sinks = State().sinks;
    for (auto it = sinks.begin(); it != sinks.end(); ++it) {
        // An unknown handle falls through the loop and does nothing.
        if (it->handle == handle) {
            sinks.erase(it);
            return;
        }
    }
}

void Debug::ResetSinks() {
    LogState& s = State();
    std::vector<SinkEntry> keep;
    for (auto& e : s.sinks)
        if (e.handle == s.stderrHandle) keep.push_back(e);
    // nextHandle is not reset, so a LogCapture that outlives this call can still remove its old
    // handle harmlessly.
    s.sinks = std::move(keep);
}

void Debug::SetStderrVerbose(bool verbose) { State().stderrVerbose = verbose; }

LogCapture::LogCapture() {
    // The sink holds this, which is why copying is deleted and the destructor must unregister it.
    // The text is copied, as the view may not outlive the call.
    handle_ = Debug::AddSink([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() { Debug::RemoveSink(handle_); }

std::vector<std::string> LogCapture::Errors() const {
    std::vector<std::string> out;
    for (auto& l : lines_)
        if (l.level == LogLevel::Error) out.push_back(l.text);
    return out;
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (auto& l : lines_)
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

// Counts matching lines, not occurrences: a line holding the fragment twice adds one.
int LogCapture::Count(std::string_view fragment) const {
    int n = 0;
    for (auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
