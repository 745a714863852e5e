#pragma once
// The default Java side: a small registry of simulated Java classes (static and instance methods
// with their signatures, static fields, constructors), the objects made from them, the answers a
// test scripts, and the messages Java sends back to named game objects. The classes the app ships
// are registered at creation and answer from the device profile:
//   - "com.utils.DeviceUtils", "com.game.gameConfig" and the hardware classes under
//     "com.DefaultCompany.HWInfo" (JavaDeviceClasses),
//   - the game plugin class named by the profile (GamePlugin),
//   - the few system classes the game touches: java.lang.String, android.content.Intent,
//     android.net.Uri and the running activity (JavaSystemClasses).
// Every call is recorded under "<class>.<method>" ("<class>.<init>" for a constructor) with its
// arguments as text; delivered messages under "<object>.<method>".

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/device/CallLog.h"
#include "platform/device/FrameQueue.h"
#include "platform/device/PlatformService.h"
#include "platform/java/GamePlugin.h"
#include "platform/java/JavaBridge.h"
#include "platform/java/JavaSystemClasses.h"

namespace platform {
struct DeviceProfile;
}

namespace platform::java {

// The state of one simulated Java object.
struct JavaInstance {
    JavaRef ref;
    std::map<std::string, JavaValue> fields;
};

// A simulated method: `self` is null for a static one.
using JavaMethodFn = std::function<JavaAnswer(JavaInstance* self, const JavaArgs& args)>;

class SimulatedJava : public JavaBridge {
  public:
    explicit SimulatedJava(engine::World* world);
    ~SimulatedJava() override;
    static SimulatedJava& Of(engine::World& world);

    JavaAnswer Invoke(const JavaCall& call) override;

    // ---- simulated classes
    void DefineClass(const std::string& name, bool constructible = false,
                     std::vector<JavaType> constructorParams = {});
    void DefineStatic(const std::string& className, const std::string& method, JavaType returns,
                      std::vector<JavaType> params, JavaMethodFn fn);
    void DefineMethod(const std::string& className, const std::string& method, JavaType returns,
                      std::vector<JavaType> params, JavaMethodFn fn);
    void DefineStaticField(const std::string& className, const std::string& field, JavaValue value);
    bool HasClass(const std::string& name) const { return classes_.count(name) > 0; }

    // ---- objects
    JavaRef NewInstance(const std::string& className);
    JavaInstance* Instance(const JavaRef& ref);
    JavaRef NewString(std::string text);

    // ---- scripts: a method (static or instance) of the class answers this way from now on. The
    // class need not exist; a method not defined takes any arguments and returns the answer's type
    // (monostate: void). Scripting a defined method with an answer of another type is refused with
    // an error line.
    bool Script(const std::string& className, const std::string& method, JavaValue answer);
    // The method throws a Java exception with this text.
    void ScriptError(const std::string& className, const std::string& method, std::string exception);
    // Full control: the handler answers (and may send messages), returning `returns`.
    void ScriptHandler(const std::string& className, const std::string& method, JavaType returns,
                       JavaMethodFn fn);
    void ClearScript(const std::string& className, const std::string& method);

    // ---- messages from Java to the game, delivered through World::SendMessage at a frame end
    void SendToGame(const std::string& objectName, const std::string& method, const std::string& arg,
                    int frames);
    void SendToGameAfter(const std::string& objectName, const std::string& method, const std::string& arg,
                         double seconds);
    // The tracking-permission prompt's answer from the device profile, when it has one, as the
    // message "PermissionsCallBack" to the SDK receiver. False when the profile has none.
    bool AnswerTrackingPermission();

    const DeviceProfile& profile() const;
    GamePlugin& plugin() { return plugin_; }
    JavaSystemClasses& system() { return system_; }
    const CallLog& calls() const { return calls_; }
    const CallLog& messages() const { return messages_; }
    FrameQueue& queue() { return queue_; }
    engine::World* world() const { return world_; }

  private:
    struct Method {
        JavaType returns = JavaType::Void;
        std::vector<JavaType> params;
        bool anyParams = false;
        JavaMethodFn fn;
    };
    struct Class {
        bool constructible = false;
        std::vector<JavaType> constructorParams;
        std::map<std::string, Method, std::less<>> statics;
        std::map<std::string, Method, std::less<>> methods;
        std::map<std::string, JavaValue, std::less<>> staticFields;
    };
    // A scripted method's class and name; looked up by views, so a call builds no key.
    using ScriptKey = std::pair<std::string_view, std::string_view>;
    struct ScriptLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return ScriptKey(a.first, a.second) < ScriptKey(b.first, b.second);
        }
    };

    JavaAnswer Dispatch(const JavaCall& call);
    JavaAnswer CallMethod(const JavaCall& call, const Method& method, JavaInstance* self, bool isStatic);
    JavaAnswer Adapt(JavaValue value, JavaType declared, JavaType wanted);
    JavaAnswer LookupFailure(std::string exception);
    static bool Fits(JavaType declared, JavaType wanted);
    static bool ParamsMatch(const Method& method, const JavaArgs& args);

    engine::World* world_;
    FrameQueue queue_;
    CallLog calls_;
    CallLog messages_;
    std::string callName_;
    std::vector<std::string> callArgs_;
    std::map<std::string, Class, std::less<>> classes_;
    std::map<std::pair<std::string, std::string>, Method, ScriptLess> scripts_;
    std::map<int, JavaInstance> instances_;
    int nextInstance_ = 1;
    uint64_t serial_ = NextServiceSerial();
    GamePlugin plugin_;
    JavaSystemClasses system_;
};

}  // namespace platform::java
