#include "game/services/AndroidSDK.h"

#include "platform/device/Device.h"

namespace zandrove {

engine::WorldStatic<platform::java::JavaObject> AndroidSDK::_jcInstance;

std::string AndroidSDK::pluginName() {
    return platform::Device::ProfileOf(engine::World::Active()).java.pluginClass;
}

const platform::java::JavaObject& AndroidSDK::jcInstance() {
    if (_jcInstance.get().isNull())
        _jcInstance = platform::java::JavaClass(pluginName())
                          .CallStatic<platform::java::JavaObject>("getInstance")
                          .value;
    return _jcInstance.get();
}

void AndroidSDK::TrackingSetEvent(std::string_view eventName) {
    jcInstance().CallStatic("TrackingSetEvent", std::string(eventName));
}

void AndroidSDK::SaveImage(const std::vector<uint8_t>& imageData) {
    jcInstance().CallStatic("SaveImage", imageData);
}

void AndroidSDK::registerPush() { jcInstance().CallStatic("registerPush"); }

void AndroidSDK::saveTime(int64_t longTime, const std::string& title, const std::string& content) {
    jcInstance().CallStatic("saveTime", std::vector<std::string>{std::to_string(longTime), title, content});
}

void AndroidSDK::openNotification() { jcInstance().CallStatic("openNotification"); }

void AndroidSDK::isOpenNotification() { jcInstance().CallStatic("isOpenNotification"); }

}  // namespace zandrove
