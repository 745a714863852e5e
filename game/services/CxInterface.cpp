#include "game/services/CxInterface.h"

#include "platform/java/JavaClass.h"

namespace zandrove {

engine::WorldStatic<std::string> CxInterface::_versionName;
engine::WorldStatic<std::string> CxInterface::_channelName;

std::string CxInterface::AppVersionName() {
    if (!_versionName.get().empty()) return _versionName.get();
    return platform::java::JavaClass(kDeviceUtilsClass).CallStatic<std::string>("AppVersionName").value;
}

std::string CxInterface::ChannelName() {
    std::string& cached = _channelName.get();
    if (cached.empty())
        cached = platform::java::JavaClass(kGameConfigClass).CallStatic<std::string>("ChannelName").value;
    return cached;
}

bool CxInterface::IsDebug() {
    return platform::java::JavaClass(kGameConfigClass).CallStatic<bool>("IsDebug").value;
}

}  // namespace zandrove
