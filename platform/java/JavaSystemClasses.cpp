/*
 * Models the Java system classes needed to hand an intent to the running activity. Objects keep
 * their state as named entries in their fields map, which the setters write and TextField reads
 * back. The usual path is Uri.parse, then a new Intent filled by setAction, setData and
 * setPackage, then startActivity on the object in currentActivity, which records the intent's
 * texts in startedIntents_. Some lambdas hold java by reference and startActivity also holds this
 * object, so both must outlive the definitions.
 */
#include "platform/java/JavaSystemClasses.h"

#include "platform/device/DeviceProfile.h"
#include "platform/java/SimulatedJava.h"

namespace platform::java {

namespace {
// Never fails: a null object, a missing field and a field that holds something other than text all
// give an empty string. A caller therefore cannot tell an unset field from an empty one.
std::string TextField(JavaInstance* self, const char* field) {
    if (!self) return {};
    auto it = self->fields.find(field);
    if (it == self->fields.end()) return {};
    auto* text = std::get_if<std::string>(&it->second);
    return text ? *text : std::string();
}
}  // namespace

void JavaSystemClasses::Register(SimulatedJava& java) {
    using T = JavaType;

    java.DefineClass(kString, false);
    // Declared as String although Java's method gives a char array, so that the game can take the
    // answer as a std::string.
    java.DefineMethod(kString, "toCharArray", T::String, {},
                      [](JavaInstance* self, const JavaArgs&) { return JavaOk(TextField(self, "value")); });
    java.DefineMethod(kString, "toString", T::String, {},
                      [](JavaInstance* self, const JavaArgs&) { return JavaOk(TextField(self, "value")); });
    java.DefineMethod(kString, "length", T::Int, {}, [](JavaInstance* self, const JavaArgs&) {
        return JavaOk(static_cast<int>(TextField(self, "value").size()));
    });

    java.DefineClass(kUri, false);
    java.DefineStatic(kUri, "parse", T::Object, {T::String}, [&java](JavaInstance*, const JavaArgs& args) {
        JavaRef uri = java.NewInstance(kUri);
        // NewInstance gives only a reference; the data lives in the object that Instance finds for
        // it. setData reads the same "text" key, so the two must change together.
        java.Instance(uri)->fields["text"] = args[0];
        return JavaOk(uri);
    });
    java.DefineMethod(kUri, "toString", T::String, {},
                      [](JavaInstance* self, const JavaArgs&) { return JavaOk(TextField(self, "text")); });

    java.DefineClass(kIntent, true);
    java.DefineStaticField(kIntent, "ACTION_VIEW", std::string(kActionView));
    java.DefineMethod(kIntent, "setAction", T::Object, {T::String},
                      [](JavaInstance* self, const JavaArgs& args) {
                          // Returns the intent itself, as Android's setters do, so that calls can
                          // be chained.
                          self->fields["action"] = args[0];
                          return JavaOk(self->ref);
                      });
    java.DefineMethod(kIntent, "setData", T::Object, {T::Object},
                      [&java](JavaInstance* self, const JavaArgs& args) {
                          const JavaRef* uri = std::get_if<JavaRef>(&args[0]);
                          JavaInstance* data = uri ? java.Instance(*uri) : nullptr;
                          // Copies the address text now, so the intent no longer needs the Uri
                          // object. A null argument overwrites earlier data with an empty text.
                          self->fields["data"] = data ? TextField(data, "text") : std::string();
                          return JavaOk(self->ref);
                      });
    java.DefineMethod(kIntent, "setPackage", T::Object, {T::String},
                      [](JavaInstance* self, const JavaArgs& args) {
                          self->fields["package"] = args[0];
                          return JavaOk(self->ref);
                      });
    java.DefineMethod(kIntent, "getAction", T::String, {},
                      [](JavaInstance* self, const JavaArgs&) { return JavaOk(TextField(self, "action")); });
    java.DefineMethod(kIntent, "getDataString", T::String, {},
                      [](JavaInstance* self, const JavaArgs&) { return JavaOk(TextField(self, "data")); });
    java.DefineMethod(kIntent, "getPackage", T::String, {},
                      [](JavaInstance* self, const JavaArgs&) { return JavaOk(TextField(self, "package")); });

    // The running activity: one instance of the player class, made with the bridge.
    java.DefineClass(kPlayerClass, false);
    // The class has to be defined before its instance is made. The field holds this one reference,
    // so each read of currentActivity reaches the same object.
    java.DefineStaticField(kPlayerClass, "currentActivity", java.NewInstance(kPlayerClass));
    java.DefineMethod(
        kPlayerClass, "startActivity", T::Void, {T::Object},
        [this, &java](JavaInstance*, const JavaArgs& args) {
            const JavaRef* ref = std::get_if<JavaRef>(&args[0]);
            JavaInstance* intent = ref ? java.Instance(*ref) : nullptr;
            // Null, a reference without an object and an object of another class, such as a Uri,
            // all throw here, and nothing is recorded.
            if (!intent || intent->ref.className != kIntent)
                return JavaThrow("java.lang.NullPointerException: startActivity without an intent");
            // The texts are copied, so changing the intent afterwards does not alter the record,
            // and a part that was not set is recorded as empty. The values are given by position:
            // action, data, package.
            startedIntents_.push_back(
                {TextField(intent, "action"), TextField(intent, "data"), TextField(intent, "package")});
            return JavaOk();
        });
    java.DefineMethod(kPlayerClass, "getPackageName", T::String, {}, [&java](JavaInstance*, const JavaArgs&) {
        return JavaOk(java.profile().build.packageName);
    });
}

}  // namespace platform::java
