#pragma once
// The attribution SDK: started once with the app's token and settings, then one event per token.
//
//   Attribution::Current().Start(AttributionConfig{.appToken = token, .environment = ...});
//   Attribution::Current().TrackEvent({.token = "abc123", .callbackId = "level_1_callback"});
//   Attribution::Current().GetAdvertisingId([](const std::string& id) { ... });
//
// The SDK buffers and sends its events itself; the game never waits for it. An app token is twelve
// lower-case letters and digits, an event token six: the SDK refuses others with an error line.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/World.h"

namespace platform::sdk {

enum class AttributionEnvironment { Sandbox, Production };
enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

struct AttributionConfig {
    std::string appToken;
    AttributionEnvironment environment = AttributionEnvironment::Production;
    AttributionLogLevel logLevel = AttributionLogLevel::Info;
    bool startManually = false;
    bool eventBuffering = false;
    bool sendInBackground = false;
    bool launchDeferredDeeplink = true;
};

struct AttributionEvent {
    std::string token;
    std::string callbackId;  // empty: none
};

class Attribution : public engine::WorldService {
  public:
    static Attribution& Current();
    static Attribution& Of(engine::World& world);
    static Attribution& Install(engine::World& world, std::unique_ptr<Attribution> sdk);

    // False (and an error line) for an invalid app token; the SDK then stays stopped.
    virtual bool Start(const AttributionConfig& config) = 0;
    virtual bool IsStarted() const = 0;
    // True when the SDK accepted the event. Events before the start or with an invalid token are
    // dropped with a log line.
    virtual bool TrackEvent(const AttributionEvent& event) = 0;
    // The advertising id, answered at a frame end.
    virtual void GetAdvertisingId(std::function<void(const std::string&)> callback) = 0;

    static bool IsValidAppToken(const std::string& token);
    static bool IsValidEventToken(const std::string& token);
};

const char* AttributionEnvironmentName(AttributionEnvironment environment);
const char* AttributionLogLevelName(AttributionLogLevel level);

}  // namespace platform::sdk
