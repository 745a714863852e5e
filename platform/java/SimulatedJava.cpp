/*
 * Answers the game's Java calls from tables held in memory. Invoke records a call and hands it to
 * Dispatch, which finds a script or a defined method; CallMethod then checks the signature, runs
 * the function and lets Adapt convert the result to the type the caller asked for. Scripts live in
 * a table apart from the classes and are searched first, so they cover a definition without
 * changing it. Failures come back as answers carrying a Java exception's text. Messages to the
 * game take the other direction: they wait in the frame queue and are recorded when delivered.
 */
#include "platform/java/SimulatedJava.h"

#include "engine/log/Debug.h"
#include "platform/device/Device.h"
#include "platform/device/PlatformService.h"
#include "platform/java/JavaDeviceClasses.h"

namespace platform::java {

namespace {

// Lists the types of the arguments actually passed, not the declared ones, so an error line shows
// what the caller asked for: an int and a string passed to c of a.B, with no result, give
// "a.B.c(int, String) returning void".
std::string Signature(std::string_view className, std::string_view member, const JavaArgs& args,
                      JavaType returns) {
    std::string out = std::string(className).append(".").append(member).append("(");
    for (size_t i = 0; i < args.size(); ++i)
        out += (i ? ", " : "") + std::string(JavaTypeName(TypeOf(args[i])));
    return out + ") returning " + JavaTypeName(returns);
}

// Makes a scripted answer of another type fit the declared return type, where Java would accept
// it (a wider number, a String for an object). False when it cannot.
bool Widen(JavaValue& value, JavaType to) {
    const JavaType from = TypeOf(value);
    if (from == to) return true;
    // TypeOf reports a null as Object, so the equality test above misses it; for a void method a
    // null is the one acceptable answer.
    if (to == JavaType::Void) return std::holds_alternative<std::monostate>(value);
    if (const int* i = std::get_if<int>(&value)) {
        if (to == JavaType::Long)
            value = static_cast<int64_t>(*i);
        else if (to == JavaType::Float)
            value = static_cast<float>(*i);
        else if (to == JavaType::Double)
            value = static_cast<double>(*i);
        else
            return false;
        return true;
    }
    if (const float* f = std::get_if<float>(&value); f && to == JavaType::Double) {
        value = static_cast<double>(*f);
        return true;
    }
    // The value itself stays unconverted here, because Adapt turns a String into an object, or
    // back, on each call. A null counts as Object and so also passes for a String method.
    return (from == JavaType::String && to == JavaType::Object) ||
           (from == JavaType::Object && to == JavaType::String);
}

}  // namespace

// Registration happens in the body because it hands out *this and fills the class table, which
// needs all members to be constructed first.
SimulatedJava::SimulatedJava(engine::World* world)
    : world_(world), queue_(world), calls_(world), messages_(world) {
    DefineClass("java.lang.Object", true);
    system_.Register(*this);
    RegisterDeviceClasses(*this);
    plugin_.Register(*this);
}

SimulatedJava::~SimulatedJava() = default;

SimulatedJava& SimulatedJava::Of(engine::World& world) {
    return SimulatedOf<JavaBridge, SimulatedJava>(world, "Java bridge");
}

const DeviceProfile& SimulatedJava::profile() const { return Device::ProfileOf(world_); }

// ---------------------------------------------------------------- registry

void SimulatedJava::DefineClass(const std::string& name, bool constructible,
                                std::vector<JavaType> constructorParams) {
    // Defining a class again replaces only its constructor data; methods and static fields added
    // earlier stay.
    Class& c = classes_[name];
    c.constructible = constructible;
    c.constructorParams = std::move(constructorParams);
}

void SimulatedJava::DefineStatic(const std::string& className, const std::string& method, JavaType returns,
                                 std::vector<JavaType> params, JavaMethodFn fn) {
    // An unknown class is created on the way, but as one that can't be constructed until
    // DefineClass says so. Methods are keyed by name alone, so there are no overloads: a second
    // definition replaces the first.
    classes_[className].statics[method] = Method{returns, std::move(params), false, std::move(fn)};
}

void SimulatedJava::DefineMethod(const std::string& className, const std::string& method, JavaType returns,
                                 std::vector<JavaType> params, JavaMethodFn fn) {
    classes_[className].methods[method] = Method{returns, std::move(params), false, std::move(fn)};
}

void SimulatedJava::DefineStaticField(const std::string& className, const std::string& field,
                                      JavaValue value) {
    classes_[className].staticFields[field] = std::move(value);
}

// Ids count up from 1 because 0 means null. The class isn't checked here, which lets Dispatch make
// objects of classes known only through scripts. Objects are kept as long as the bridge, so a
// reference stays valid for that time.
JavaRef SimulatedJava::NewInstance(const std::string& className) {
    JavaRef ref{nextInstance_++, className, serial_};
    instances_[ref.id] = JavaInstance{ref, {}};
    return ref;
}

JavaInstance* SimulatedJava::Instance(const JavaRef& ref) {
    // Each bridge numbers its objects from 1, so an id alone could match the wrong object; the
    // serial rules out references made by another bridge.
    if (ref.isNull() || ref.bridge != serial_) return nullptr;
    auto it = instances_.find(ref.id);
    // Map nodes don't move, so the pointer stays good while a handler creates further objects.
    return it == instances_.end() ? nullptr : &it->second;
}

JavaRef SimulatedJava::NewString(std::string text) {
    JavaRef ref = NewInstance(JavaSystemClasses::kString);
    // Adapt reads the text back from this "value" field when the caller wants a String.
    instances_[ref.id].fields["value"] = std::move(text);
    return ref;
}

// ---------------------------------------------------------------- scripts

bool SimulatedJava::Script(const std::string& className, const std::string& method, JavaValue answer) {
    JavaType returns = TypeOf(answer);
    // TypeOf would call a null Object, but for a method with no definition it stands for void.
    if (std::holds_alternative<std::monostate>(answer)) returns = JavaType::Void;
    auto c = classes_.find(className);
    if (c != classes_.end()) {
        const Method* defined = nullptr;
        if (auto s = c->second.statics.find(method); s != c->second.statics.end()) defined = &s->second;
        // If a static and an instance method share the name, the instance method's return type
        // decides, since one script serves both.
        if (auto m = c->second.methods.find(method); m != c->second.methods.end()) defined = &m->second;
        if (defined) {
            // Widening happens once, when the script is set: the int 5 for a method declared long
            // is stored as int64_t 5. A refused answer leaves an earlier script in place.
            if (!Widen(answer, defined->returns)) {
                engine::Debug::LogError("Java script: " + className + "." + method + " returns " +
                                        JavaTypeName(defined->returns) + ", not " +
                                        JavaTypeName(TypeOf(answer)) + "; not scripted");
                return false;
            }
            // CallMethod compares this type with the one the caller wants, so a widened answer
            // must carry the declared type. Without a definition the answer's own type counts: a
            // scripted int then fails a call that wants a long.
            returns = defined->returns;
        }
    }
    scripts_[{className, method}] =
        Method{returns, {}, true, [answer](JavaInstance*, const JavaArgs&) { return JavaOk(answer); }};
    return true;
}

// The declared return type is taken over because CallMethod checks it before running the function;
// with a different type the call would end in NoSuchMethodError instead of this exception.
void SimulatedJava::ScriptError(const std::string& className, const std::string& method,
                                std::string exception) {
    JavaType returns = JavaType::Void;
    if (auto c = classes_.find(className); c != classes_.end()) {
        if (auto s = c->second.statics.find(method); s != c->second.statics.end())
            returns = s->second.returns;
        if (auto m = c->second.methods.find(method); m != c->second.methods.end())
            returns = m->second.returns;
    }
    scripts_[{className, method}] = Method{
        returns, {}, true, [exception](JavaInstance*, const JavaArgs&) { return JavaThrow(exception); }};
}

void SimulatedJava::ScriptHandler(const std::string& className, const std::string& method, JavaType returns,
                                  JavaMethodFn fn) {
    // The return type is taken as given, without a look at any definition, and arguments aren't
    // checked, so the handler must test their number and types before reading them.
    scripts_[{className, method}] = Method{returns, {}, true, std::move(fn)};
}

// The class's own definition, if there is one, answers again; clearing a method that has no script
// does nothing.
void SimulatedJava::ClearScript(const std::string& className, const std::string& method) {
    scripts_.erase({className, method});
}

// ---------------------------------------------------------------- messages

void SimulatedJava::SendToGame(const std::string& objectName, const std::string& method,
                               const std::string& arg, int frames) {
    // The texts are captured by value since the caller's strings may be gone by the time the queue
    // runs this. Recording happens here too, so messages() lists deliveries in their real order
    // and not messages still waiting.
    queue_.AfterFrames(frames, [this, objectName, method, arg] {
        messages_.Record(objectName + "." + method, {arg});
        if (world_) world_->SendMessage(objectName, method, engine::MessageArg(arg));
    });
}

void SimulatedJava::SendToGameAfter(const std::string& objectName, const std::string& method,
                                    const std::string& arg, double seconds) {
    queue_.After(seconds, [this, objectName, method, arg] {
        messages_.Record(objectName + "." + method, {arg});
        if (world_) world_->SendMessage(objectName, method, engine::MessageArg(arg));
    });
}

bool SimulatedJava::AnswerTrackingPermission() {
    const DeviceProfile& p = profile();
    if (p.trackingPermission.empty()) return false;
    // The message is only queued at this point, so true means that an answer will come, not that
    // the game has received it.
    SendToGame(p.java.sdkReceiver, "PermissionsCallBack", p.trackingPermission, p.java.answerFrames);
    return true;
}

// ---------------------------------------------------------------- calls

bool SimulatedJava::Fits(JavaType declared, JavaType wanted) {
    if (declared == wanted) return true;
    return (declared == JavaType::String && wanted == JavaType::Object) ||
           (declared == JavaType::Object && wanted == JavaType::String);
}

// Types must be equal, without widening: an int passed for a long parameter is refused. Scripts
// set anyParams and skip the check.
bool SimulatedJava::ParamsMatch(const Method& method, const JavaArgs& args) {
    if (method.anyParams) return true;
    if (method.params.size() != args.size()) return false;
    for (size_t i = 0; i < args.size(); ++i) {
        JavaType given = TypeOf(args[i]);
        // A null goes where any reference goes.
        bool isNull = std::holds_alternative<std::monostate>(args[i]);
        // A null carries the type Object, so without this test it would be refused for String and
        // array parameters. Primitive parameters still reject it.
        bool reference = method.params[i] == JavaType::Object || method.params[i] == JavaType::String ||
                         method.params[i] == JavaType::StringArray || method.params[i] == JavaType::ByteArray;
        if (given != method.params[i] && !(isNull && reference)) return false;
    }
    return true;
}

// For calls that don't match the simulated classes, which are logged as errors; exceptions thrown
// by a method that was found are logged as warnings in CallMethod.
JavaAnswer SimulatedJava::LookupFailure(std::string exception) {
    engine::Debug::LogError("Java: " + exception);
    return JavaThrow(std::move(exception));
}

JavaAnswer SimulatedJava::Adapt(JavaValue value, JavaType /*declared*/, JavaType wanted) {
    if (wanted == JavaType::Void) return JavaOk();
    if (wanted == JavaType::Object) {
        // A caller that wants an object needs a reference it can call methods on, so plain text is
        // wrapped in a new java.lang.String instance, with a new id each time.
        if (auto* text = std::get_if<std::string>(&value)) return JavaOk(NewString(*text));
        return JavaOk(std::move(value));  // an object, or null
    }
    if (wanted == JavaType::String) {
        // The C++ side receives a std::string, which can't be null, so a Java null arrives as
        // empty text.
        if (std::holds_alternative<std::monostate>(value)) return JavaOk(std::string());
        if (auto* ref = std::get_if<JavaRef>(&value)) {
            if (ref->isNull()) return JavaOk(std::string());
            JavaInstance* instance = Instance(*ref);
            // The class test guards the std::get below, which throws if "value" doesn't hold a
            // std::string; NewString always stores one. A reference whose object can't be found
            // ends in the same ClassCastException.
            if (instance && ref->className == JavaSystemClasses::kString)
                return JavaOk(std::get<std::string>(instance->fields["value"]));
            return JavaThrow("java.lang.ClassCastException: " + ref->className +
                             " cannot be cast to java.lang.String");
        }
    }
    return JavaOk(std::move(value));
}

JavaAnswer SimulatedJava::CallMethod(const JavaCall& call, const Method& method, JavaInstance* self,
                                     bool isStatic) {
    const std::string_view className = self ? std::string_view(self->ref.className) : call.className;
    // Checked before the function runs, so a call with the wrong signature has no side effects.
    if (!Fits(method.returns, call.returns) || !ParamsMatch(method, call.args))
        return LookupFailure(std::string("java.lang.NoSuchMethodError: no ") + (isStatic ? "static " : "") +
                             "method " + Signature(className, call.member, call.args, call.returns));
    // A method defined without a function succeeds and answers null.
    JavaAnswer answer = method.fn ? method.fn(self, call.args) : JavaOk();
    if (!answer.ok) {
        engine::Debug::LogWarning(std::string("Java: ").append(className).append(".").append(call.member) +
                                  " threw " + answer.error);
        return answer;
    }
    return Adapt(std::move(answer.value), method.returns, call.returns);
}

JavaAnswer SimulatedJava::Dispatch(const JavaCall& call) {
    switch (call.kind) {
        case JavaCall::Kind::Static: {
            // Scripts come before the class lookup, so a scripted static method works even if its
            // class was never defined.
            if (auto s = scripts_.find(ScriptKey{call.className, call.member}); s != scripts_.end()) {
                // Copied because the handler may clear or replace its own script, which would
                // destroy the function while it is running.
                Method scripted = s->second;
                return CallMethod(call, scripted, nullptr, true);
            }
            auto c = classes_.find(call.className);
            if (c == classes_.end())
                return LookupFailure("java.lang.ClassNotFoundException: " + std::string(call.className));
            auto m = c->second.statics.find(call.member);
            if (m == c->second.statics.end())
                return LookupFailure("java.lang.NoSuchMethodError: no static method " +
                                     Signature(call.className, call.member, call.args, call.returns));
            Method method = m->second;
            return CallMethod(call, method, nullptr, true);
        }
        case JavaCall::Kind::Instance: {
            // Tested before the scripts, so even a scripted method throws on a null object.
            if (call.object.isNull()) {
                std::string exception = "java.lang.NullPointerException: Attempt to invoke method '" +
                                        std::string(call.member) + "' on a null object reference";
                engine::Debug::LogWarning("Java: " + exception);
                return JavaThrow(exception);
            }
            JavaInstance* self = Instance(call.object);
            if (!self)
                return LookupFailure("java.lang.IllegalStateException: " + call.object.className + "@" +
                                     std::to_string(call.object.id) + " does not exist in this session");
            if (auto s = scripts_.find(ScriptKey{self->ref.className, call.member}); s != scripts_.end()) {
                Method scripted = s->second;
                return CallMethod(call, scripted, self, false);
            }
            const Method* found = nullptr;
            // Only the object's own class is searched; there is no inheritance, so methods defined
            // on java.lang.Object aren't found for other classes.
            if (auto c = classes_.find(self->ref.className); c != classes_.end())
                if (auto m = c->second.methods.find(call.member); m != c->second.methods.end())
                    found = &m->second;
            if (!found)
                return LookupFailure("java.lang.NoSuchMethodError: no method " +
                                     Signature(self->ref.className, call.member, call.args, call.returns));
            Method method = *found;  // a handler may redefine or script while it runs
            return CallMethod(call, method, self, false);
        }
        case JavaCall::Kind::New: {
            auto c = classes_.find(call.className);
            if (c == classes_.end()) {
                // A class known only through its scripts can still be made.
                bool scripted = false;
                // The keys pair class and method, and only the class is known here, so the whole
                // table is scanned. Such a class accepts any constructor arguments.
                for (const auto& [key, method] : scripts_) scripted = scripted || key.first == call.className;
                if (!scripted)
                    return LookupFailure("java.lang.ClassNotFoundException: " + std::string(call.className));
                return JavaOk(NewInstance(std::string(call.className)));
            }
            // Wrapped as a Method so that ParamsMatch can check the arguments. They are only
            // checked: the new object starts with no fields.
            Method constructor{JavaType::Object, c->second.constructorParams, false, nullptr};
            if (!c->second.constructible || !ParamsMatch(constructor, call.args))
                return LookupFailure("java.lang.NoSuchMethodError: no constructor " +
                                     Signature(call.className, "<init>", call.args, JavaType::Void));
            return JavaOk(NewInstance(std::string(call.className)));
        }
        case JavaCall::Kind::GetStatic: {
            auto c = classes_.find(call.className);
            if (c == classes_.end())
                return LookupFailure("java.lang.ClassNotFoundException: " + std::string(call.className));
            auto f = c->second.staticFields.find(call.member);
            // A field has no declared type of its own; the type of its current value counts. Void
            // is a placeholder for a missing field, which the next test rejects before f is read.
            JavaType declared = f == c->second.staticFields.end() ? JavaType::Void : TypeOf(f->second);
            if (f == c->second.staticFields.end() || !Fits(declared, call.returns))
                return LookupFailure(std::string("java.lang.NoSuchFieldError: no static field ") +
                                     std::string(call.member) + " of type " + JavaTypeName(call.returns) +
                                     " in class " + std::string(call.className));
            return Adapt(f->second, declared, call.returns);
        }
    }
    // Gives an answer even when the kind matches none of the cases.
    return JavaThrow("unknown call");
}

// Recording comes before Dispatch, so calls that fail are logged too, and a handler that calls
// Invoke again finds the outer call already in the log and may overwrite the shared buffers.
JavaAnswer SimulatedJava::Invoke(const JavaCall& call) {
    const std::string_view className = call.kind == JavaCall::Kind::Instance && !call.object.isNull()
                                           ? std::string_view(call.object.className)
                                           : call.className;
    // Into kept texts: a call the game makes every frame records without new storage.
    callName_.assign(className).append(".").append(call.kind == JavaCall::Kind::New ? "<init>" : call.member);
    callArgs_.resize(call.args.size());
    for (size_t i = 0; i < call.args.size(); ++i) callArgs_[i] = Describe(call.args[i]);
    calls_.Record(callName_, callArgs_);
    return Dispatch(call);
}

}  // namespace platform::java
