/*
 * Answers questions about the build and the device with static Java calls made through Read, which
 * hands the call's result to JavaRead together with the method's name and a fallback. Version name
 * and code look at an override first and go to Java when there is none. The two channels go
 * through ReadCached, which keeps a non-empty answer in a static; the other reads ask Java on each
 * call.
 */
#include "game/services/CxInterface.h"

#include "game/services/JavaRead.h"
#include "platform/java/JavaClass.h"

namespace zandrove {

engine::WorldStatic<std::string> CxInterface::_versionName;
engine::WorldStatic<std::string> CxInterface::_channelName;

namespace {

// The two classes, named once: a read asked for every record takes no new storage.
const platform::java::JavaClass& DeviceUtils() {
    static const platform::java::JavaClass named(CxInterface::kDeviceUtilsClass);
    return named;
}
const platform::java::JavaClass& GameConfigClass() {
    static const platform::java::JavaClass named(CxInterface::kGameConfigClass);
    return named;
}

// A static method without arguments of one of the two classes; the default when Java fails.
template <class T>
T Read(const platform::java::JavaClass& javaClass, const char* method, T fallback) {
    return JavaRead(javaClass.CallStatic<T>(method), "CxInterface ", method, std::move(fallback));
}

std::string ReadCached(std::string& cached, const char* method) {
    // An empty answer, which is also the fallback of a failed call, is not kept, so the next call
    // asks Java again.
    if (cached.empty()) cached = Read<std::string>(GameConfigClass(), method, "");
    return cached;
}

}  // namespace

std::string CxInterface::AppVersionName() {
    if (!_versionName.get().empty()) return _versionName.get();
    return Read<std::string>(DeviceUtils(), "AppVersionName", "");
}

int64_t CxInterface::AppVersionCode() {
    // -1 marks "no override", so 0 counts as a set code here, although it is also the fallback of
    // a failed read.
    if (_versinCode.get() >= 0) return _versinCode.get();
    return Read<int64_t>(DeviceUtils(), "AppVersionCode", 0);
}

std::string CxInterface::GetCountry() { return Read<std::string>(DeviceUtils(), "GetCountry", ""); }

std::string CxInterface::ChannelName() { return ReadCached(_channelName.get(), "ChannelName"); }

std::string CxInterface::TargetChannel() { return ReadCached(_targetChannel.get(), "TargetChannel"); }

// Setting an empty channel drops the override: the next TargetChannel call finds the cache empty
// and asks Java.
void CxInterface::SetTargetChannel(std::string channel) { _targetChannel = std::move(channel); }

bool CxInterface::ConfigTestIsOpen() { return Read<bool>(GameConfigClass(), "ConfigTestIsOpen", false); }

bool CxInterface::IsOpenGM() { return Read<bool>(GameConfigClass(), "IsOpenGM", false); }

bool CxInterface::IsDebug() { return Read<bool>(GameConfigClass(), "IsDebug", false); }

}  // namespace zandrove
