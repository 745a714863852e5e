#pragma once
// The attribution SDK's set-up, placed in a scene: on creation it writes the SDK's settings (the
// app token of the build's settings, buffered events sent in the background, the sandbox in a
// debug build, deferred deep links) and, as the SDK is not started by hand, starts it.

#include "engine/core/Behaviour.h"
#include "platform/sdk/Attribution.h"

namespace zandrove {

class AdjustExt : public engine::Behaviour {
  public:
    // The settings written on creation, before the SDK starts.
    platform::sdk::AttributionConfig config;

    void Awake() override;

    // The configuration of this build: sandbox and verbose logs when debug, else production, warn.
    static platform::sdk::AttributionConfig BuildConfig(bool isDebug);
};

}  // namespace zandrove
