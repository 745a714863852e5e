#pragma once
// The bridge to the app's Java side. Game code uses the thin wrappers of JavaClass.h:
//
//   JavaClass("com.utils.DeviceUtils").CallStatic<std::string>("AppVersionName")  // {ok, value, error}
//   JavaObject::New("com.DefaultCompany.HWInfo.CPUInfo").value.Call<int>("getNumCores")
//
// A call names the Java type it expects back; a class, method or field that does not exist with
// that signature is an error result (the Java exception's text) and an error line, as a failed
// lookup is on a phone. Exceptions thrown by a Java method come back the same way, logged as a
// warning. Answers that Java sends later arrive as messages to named game objects
// (World::SendMessage) at a frame end.
//
// See platform/device/PlatformService.h for how the service is reached.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/World.h"
#include "platform/java/JavaValue.h"

namespace platform::java {

// The engine's player class: its static field "currentActivity" is the app's running activity.
inline constexpr const char* kPlayerClass = "zandrove.player.GameActivity";

// The texts are the caller's: a call lives only as long as the Invoke it is given to, and a call
// the game makes every frame builds no strings.
struct JavaCall {
    enum class Kind { Static, Instance, New, GetStatic };
    Kind kind = Kind::Static;
    std::string_view className;  // the class (for Instance: the object's class)
    JavaRef object;              // Instance: the target
    std::string_view member;     // method or field name (New: unused)
    JavaArgs args;
    JavaType returns = JavaType::Void;  // New: Object
};

class JavaBridge : public engine::WorldService {
  public:
    static JavaBridge& Current();
    static JavaBridge& Of(engine::World& world);
    static JavaBridge& Install(engine::World& world, std::unique_ptr<JavaBridge> bridge);

    // Every call of the wrappers comes here. The value of a good answer has the type asked for
    // (an Object answer is a JavaRef, null as monostate).
    virtual JavaAnswer Invoke(const JavaCall& call) = 0;
};

}  // namespace platform::java
