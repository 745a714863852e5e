#pragma once
// The engine's log: info, warning and error lines sent to replaceable sinks.
// Everything that goes wrong at run time ends up here instead of in an exception.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

// A sink receives every line; sinks are called in the order they were added.
using LogSink = std::function<void(LogLevel, std::string_view)>;

class Debug {
public:
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    static void Write(LogLevel level, std::string_view text);
    // A debugger break request. Headless there is nothing to pause: the request is counted.
    static void Break();
    static int BreakCount();

    // Whole logging on or off (the loading scene switches it on; quiet benchmarks switch it off).
    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    // Returns a handle for RemoveSink.
    static int AddSink(LogSink sink);
    static void RemoveSink(int handle);
    // Restores the single default sink (stderr, warnings and errors; info when verbose).
    static void ResetSinks();
    static void SetStderrVerbose(bool verbose);
};

// Collects every line while alive; used by tests to assert on the log and to
// fail on error lines nobody expected.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    std::vector<std::string> Errors() const;
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    int Count(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    int handle_;
    std::vector<LogLine> lines_;
};

}  // namespace engine
