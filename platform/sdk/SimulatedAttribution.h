#pragma once
// The default attribution SDK: keeps the configuration it was started with and the events it
// would send (sent()), answers the advertising id from the device profile.

#include <cstddef>
#include <vector>

#include "platform/device/CallLog.h"
#include "platform/device/FrameQueue.h"
#include "platform/sdk/Attribution.h"

namespace platform::sdk {

struct SentAttributionEvent {
    AttributionEvent event;
    AttributionEnvironment environment = AttributionEnvironment::Production;
    double realtime = 0.0;
};

class SimulatedAttribution : public Attribution {
  public:
    explicit SimulatedAttribution(engine::World* world);
    static SimulatedAttribution& Of(engine::World& world);

    bool Start(const AttributionConfig& config) override;
    bool IsStarted() const override { return started_; }
    bool TrackEvent(const AttributionEvent& event) override;
    void GetAdvertisingId(std::function<void(const std::string&)> callback) override;

    const AttributionConfig& config() const { return config_; }
    const std::vector<SentAttributionEvent>& sent() const { return sent_; }
    // How many sent events carry this token.
    int SentCount(const std::string& token) const;

    // "Start" (token, environment, log level, flags), "TrackEvent" (token, callback id),
    // "GetAdvertisingId".
    const CallLog& calls() const { return calls_; }
    FrameQueue& queue() { return queue_; }

  private:
    static constexpr size_t kStartingSent = 256;
    engine::World* world_;
    FrameQueue queue_;
    CallLog calls_;
    AttributionConfig config_;
    bool started_ = false;
    std::vector<SentAttributionEvent> sent_;
};

}  // namespace platform::sdk
