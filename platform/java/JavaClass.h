#pragma once
// Thin typed wrappers over the Java bridge, for the game's own Java-facing classes.
//
//   JavaClass config("com.game.gameConfig");
//   JavaResult<bool> gm = config.CallStatic<bool>("IsOpenGM");
//   JavaResult<JavaObject> cpu = JavaObject::New("com.DefaultCompany.HWInfo.CPUInfo");
//   JavaResult<std::string> freq = cpu.value.Call<JavaObject>("getMaxCpuFreq").value
//                                      .Call<std::string>("toCharArray");
//
// Result types: void, bool, int, int64_t (long), float, double, std::string, JavaObject,
// std::vector<std::string> (String[]), std::vector<uint8_t> (byte[]). A String answer may be taken
// as a JavaObject and a java.lang.String object as a std::string.

#include <string>
#include <string_view>
#include <utility>

#include "platform/java/JavaBridge.h"

namespace platform::java {

class JavaObject {
  public:
    JavaObject() = default;  // null
    explicit JavaObject(JavaRef ref) : ref_(std::move(ref)) {}

    // A new instance of the class (the constructor taking these arguments).
    template <class... A>
    static JavaResult<JavaObject> New(std::string className, A&&... args);

    template <class T = void, class... A>
    JavaResult<T> Call(std::string_view method, A&&... args) const;
    // A static method of the object's class, called through the object.
    template <class T = void, class... A>
    JavaResult<T> CallStatic(std::string_view method, A&&... args) const;

    bool isNull() const { return ref_.isNull(); }
    const std::string& className() const { return ref_.className; }
    const JavaRef& ref() const { return ref_; }

  private:
    JavaRef ref_;
};

inline JavaValue ToJava(const JavaObject& object) { return object.ref(); }

class JavaClass {
  public:
    explicit JavaClass(std::string name) : name_(std::move(name)) {}

    template <class T = void, class... A>
    JavaResult<T> CallStatic(std::string_view method, A&&... args) const;
    template <class T>
    JavaResult<T> GetStatic(std::string_view field) const;

    const std::string& name() const { return name_; }

  private:
    std::string name_;
};

namespace detail {

template <class... A>
JavaArgs MakeArgs(A&&... args) {
    JavaArgs out;
    out.reserve(sizeof...(A));
    (out.push_back(ToJava(std::forward<A>(args))), ...);
    return out;
}

// The typed result of a raw answer.
template <class T>
JavaResult<T> Typed(JavaAnswer answer) {
    if constexpr (std::is_void_v<T>) {
        return {answer.ok, std::move(answer.error)};
    } else {
        JavaResult<T> out;
        if (!answer.ok) {
            out.error = std::move(answer.error);
            return out;
        }
        if constexpr (std::is_same_v<T, JavaObject>) {
            if (auto* ref = std::get_if<JavaRef>(&answer.value)) {
                out.value = JavaObject(*ref);
                out.ok = true;
            } else if (std::holds_alternative<std::monostate>(answer.value)) {
                out.ok = true;  // null
            }
        } else if (auto* v = std::get_if<T>(&answer.value)) {
            out.value = std::move(*v);
            out.ok = true;
        }
        if (!out.ok)
            out.error = std::string("bridge answered ") + JavaTypeName(TypeOf(answer.value)) + " where " +
                        JavaTypeName(JavaTypeOf<T>()) + " was asked";
        return out;
    }
}

}  // namespace detail

template <class... A>
JavaResult<JavaObject> JavaObject::New(std::string className, A&&... args) {
    JavaCall call{
        JavaCall::Kind::New, className, {}, {}, detail::MakeArgs(std::forward<A>(args)...),
        JavaType::Object};
    return detail::Typed<JavaObject>(JavaBridge::Current().Invoke(call));
}

template <class T, class... A>
JavaResult<T> JavaObject::Call(std::string_view method, A&&... args) const {
    JavaCall call{JavaCall::Kind::Instance,
                  ref_.className,
                  ref_,
                  method,
                  detail::MakeArgs(std::forward<A>(args)...),
                  JavaTypeOf<T>()};
    return detail::Typed<T>(JavaBridge::Current().Invoke(call));
}

template <class T, class... A>
JavaResult<T> JavaObject::CallStatic(std::string_view method, A&&... args) const {
    JavaCall call{JavaCall::Kind::Static,
                  ref_.className,
                  {},
                  method,
                  detail::MakeArgs(std::forward<A>(args)...),
                  JavaTypeOf<T>()};
    return detail::Typed<T>(JavaBridge::Current().Invoke(call));
}

template <class T, class... A>
JavaResult<T> JavaClass::CallStatic(std::string_view method, A&&... args) const {
    JavaCall call{
        JavaCall::Kind::Static, name_, {}, method, detail::MakeArgs(std::forward<A>(args)...),
        JavaTypeOf<T>()};
    return detail::Typed<T>(JavaBridge::Current().Invoke(call));
}

template <class T>
JavaResult<T> JavaClass::GetStatic(std::string_view field) const {
    JavaCall call{JavaCall::Kind::GetStatic, name_, {}, field, {}, JavaTypeOf<T>()};
    return detail::Typed<T>(JavaBridge::Current().Invoke(call));
}

}  // namespace platform::java
