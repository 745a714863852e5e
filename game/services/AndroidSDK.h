#pragma once
// Calls on the game plugin class in the app's own Java package. Every call is a static call made
// through the plugin's one instance ("getInstance"), fetched on first use and kept for the run
// (asked again while Java has none). Results are ignored; answers come back later as messages to SDKTool.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/WorldStatic.h"
#include "platform/java/JavaClass.h"

namespace zandrove {

class AndroidSDK {
  public:
    // The plugin class's full Java name, as the app was built.
    static std::string pluginName();

    static void TrackingSetEvent(std::string_view eventName);
    // The photo's PNG bytes, for the device gallery.
    static void SaveImage(const std::vector<uint8_t>& imageData);
    static void registerPush();
    // One String[3]: the seconds until the notification as decimal text, the title, the content.
    static void saveTime(int64_t longTime, const std::string& title, const std::string& content);
    static void openNotification();
    // The answer comes back as the message SDKTool.IsOpenNotification.
    static void isOpenNotification();

  private:
    static const platform::java::JavaObject& jcInstance();
    static engine::WorldStatic<platform::java::JavaObject> _jcInstance;
};

}  // namespace zandrove
