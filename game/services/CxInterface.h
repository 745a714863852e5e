#pragma once
// The build and device facts the app's Java side answers: each read is a static call on the Java
// class, made anew every time except for the channel and the target channel, which are fixed at
// their first non-empty answer (the target channel also by its setter).
// A failed Java call (a class or method this build lacks) never stops the caller: the read gives
// a safe default (an empty text, a flag off, version code 0) and a warning naming it.

#include <cstdint>
#include <string>

#include "engine/core/WorldStatic.h"

namespace zandrove {

class CxInterface {
  public:
    static constexpr const char* kDeviceUtilsClass = "com.utils.DeviceUtils";
    static constexpr const char* kGameConfigClass = "com.game.gameConfig";

    // Overrides of the version name and code; nothing sets them, so both are always asked of Java.
    static engine::WorldStatic<std::string> _versionName;
    static inline engine::WorldStatic<int64_t> _versinCode{-1};
    static engine::WorldStatic<std::string> _channelName;
    static inline engine::WorldStatic<std::string> _targetChannel;

    // "com.utils.DeviceUtils"."AppVersionName", or `_versionName` when that is not empty.
    static std::string AppVersionName();
    // "com.utils.DeviceUtils"."AppVersionCode", or `_versinCode` when that is 0 or more.
    static int64_t AppVersionCode();
    // "com.utils.DeviceUtils"."GetCountry".
    static std::string GetCountry();
    // "com.game.gameConfig"."ChannelName", cached once it is not empty.
    static std::string ChannelName();
    // "com.game.gameConfig"."TargetChannel": the content server's folder for this build, cached
    // once it is not empty. The setter overrides it (the editor's test channel, the GM panel).
    static std::string TargetChannel();
    static void SetTargetChannel(std::string channel);
    // "com.game.gameConfig"."ConfigTestIsOpen": use the test configuration servers.
    static bool ConfigTestIsOpen();
    // "com.game.gameConfig"."IsOpenGM": a test build with the GM panel and the debug overlay.
    static bool IsOpenGM();
    // "com.game.gameConfig"."IsDebug": a debug build (the attribution SDK's sandbox).
    static bool IsDebug();
};

}  // namespace zandrove
