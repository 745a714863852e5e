/*
 * Fills the attribution SDK's configuration from the app token and the debug state, and starts the
 * SDK with it when the component awakes.
 */
#include "game/services/AdjustExt.h"

#include "game/services/AnalyticsSettings.h"
#include "game/services/CxInterface.h"

namespace zandrove {

platform::sdk::AttributionConfig AdjustExt::BuildConfig(bool isDebug) {
    platform::sdk::AttributionConfig c;
    c.appToken = AnalyticsSettings::Get().appToken;
    // Awake starts the SDK because of this value; with true it would just store the configuration.
    c.startManually = false;
    c.eventBuffering = true;
    c.sendInBackground = true;
    c.environment = isDebug ? platform::sdk::AttributionEnvironment::Sandbox
                            : platform::sdk::AttributionEnvironment::Production;
    c.logLevel =
        isDebug ? platform::sdk::AttributionLogLevel::Verbose : platform::sdk::AttributionLogLevel::Warn;
    c.launchDeferredDeeplink = true;
    return c;
}

void AdjustExt::Awake() {
    config = BuildConfig(CxInterface::IsDebug());
    if (!config.startManually) platform::sdk::Attribution::Current().Start(config);
}

}  // namespace zandrove
