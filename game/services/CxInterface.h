#pragma once
// The build and device facts the app's Java side answers: each read is a static call on the Java
// class, made anew every time except for the channel, which is fixed at its first non-empty answer.
// A failed Java call gives the type's empty value (the bridge has logged it).

#include <cstdint>
#include <string>

#include "engine/core/WorldStatic.h"

namespace zandrove {

class CxInterface {
  public:
    static constexpr const char* kDeviceUtilsClass = "com.utils.DeviceUtils";
    static constexpr const char* kGameConfigClass = "com.game.gameConfig";

    // An override of the version name; nothing sets it, so the name is always asked of Java.
    static engine::WorldStatic<std::string> _versionName;
    static engine::WorldStatic<std::string> _channelName;

    // "com.utils.DeviceUtils"."AppVersionName", or `_versionName` when that is not empty.
    static std::string AppVersionName();
    // "com.game.gameConfig"."ChannelName", cached once it is not empty.
    static std::string ChannelName();
    // "com.game.gameConfig"."IsDebug": a debug build (the attribution SDK's sandbox).
    static bool IsDebug();
};

}  // namespace zandrove
