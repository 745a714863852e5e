#include "game/services/CxInterface.h"

#include "game/services/JavaRead.h"
#include "platform/java/JavaClass.h"

namespace zandrove {

engine::WorldStatic<std::string> CxInterface::_versionName;
engine::WorldStatic<std::string> CxInterface::_channelName;

namespace {

// A static method without arguments of one of the two classes; the default when Java fails.
template <class T>
T Read(const char* className, const char* method, T fallback) {
    return JavaRead(platform::java::JavaClass(className).CallStatic<T>(method),
                    std::string("CxInterface ") + method, std::move(fallback));
}

std::string ReadCached(std::string& cached, const char* method) {
    if (cached.empty()) cached = Read<std::string>(CxInterface::kGameConfigClass, method, "");
    return cached;
}

}  // namespace

std::string CxInterface::AppVersionName() {
    if (!_versionName.get().empty()) return _versionName.get();
    return Read<std::string>(kDeviceUtilsClass, "AppVersionName", "");
}

int64_t CxInterface::AppVersionCode() {
    if (_versinCode.get() >= 0) return _versinCode.get();
    return Read<int64_t>(kDeviceUtilsClass, "AppVersionCode", 0);
}

std::string CxInterface::GetCountry() { return Read<std::string>(kDeviceUtilsClass, "GetCountry", ""); }

std::string CxInterface::ChannelName() { return ReadCached(_channelName.get(), "ChannelName"); }

std::string CxInterface::TargetChannel() { return ReadCached(_targetChannel.get(), "TargetChannel"); }

void CxInterface::SetTargetChannel(std::string channel) { _targetChannel = std::move(channel); }

bool CxInterface::ConfigTestIsOpen() { return Read<bool>(kGameConfigClass, "ConfigTestIsOpen", false); }

bool CxInterface::IsOpenGM() { return Read<bool>(kGameConfigClass, "IsOpenGM", false); }

bool CxInterface::IsDebug() { return Read<bool>(kGameConfigClass, "IsDebug", false); }

}  // namespace zandrove
