#pragma once
// Values that cross the bridge to the app's Java side: the Java types the game's calls use
// (boolean, int, long, float, double, String, an object reference, String[] and byte[]), and the
// result of a call: {ok, value, error}, where error is the Java exception's text.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace platform::java {

enum class JavaType { Void, Bool, Int, Long, Float, Double, String, Object, StringArray, ByteArray };

// "void", "boolean", "int", "long", "float", "double", "String", "Object", "String[]", "byte[]".
const char* JavaTypeName(JavaType type);

// A reference to a Java object; id 0 is null. `bridge` is the serial of the bridge that made it
// (see NextServiceSerial), so a reference kept from an earlier world is known as stale.
struct JavaRef {
    int id = 0;
    std::string className;
    uint64_t bridge = 0;
    bool isNull() const { return id == 0; }
};

// monostate is null (for an object) or nothing (for void).
using JavaValue = std::variant<std::monostate, bool, int, int64_t, float, double, std::string, JavaRef,
                               std::vector<std::string>, std::vector<uint8_t>>;
using JavaArgs = std::vector<JavaValue>;

// The type a value carries (monostate: Object, a null reference).
JavaType TypeOf(const JavaValue& value);
// For log lines and the call log: "\"text\"", "12", "true", "String[3]", "byte[2048]" ...
std::string Describe(const JavaValue& value);
std::string Describe(const JavaArgs& args);

template <class T>
struct JavaResult {
    bool ok = false;
    T value{};
    std::string error;
    explicit operator bool() const { return ok; }
    // The value, or `fallback` when the call failed.
    T value_or(T fallback) const { return ok ? value : std::move(fallback); }
};

template <>
struct JavaResult<void> {
    bool ok = false;
    std::string error;
    explicit operator bool() const { return ok; }
};

using JavaAnswer = JavaResult<JavaValue>;

inline JavaAnswer JavaOk(JavaValue value = {}) { return {true, std::move(value), {}}; }
inline JavaAnswer JavaThrow(std::string exception) { return {false, {}, std::move(exception)}; }

// Arguments as the Java side sees them.
inline JavaValue ToJava(bool v) { return v; }
inline JavaValue ToJava(int v) { return v; }
inline JavaValue ToJava(long v) { return static_cast<int64_t>(v); }
inline JavaValue ToJava(long long v) { return static_cast<int64_t>(v); }
inline JavaValue ToJava(float v) { return v; }
inline JavaValue ToJava(double v) { return v; }
inline JavaValue ToJava(const char* v) { return std::string(v ? v : ""); }
inline JavaValue ToJava(std::string v) { return v; }
inline JavaValue ToJava(std::string_view v) { return std::string(v); }
inline JavaValue ToJava(std::vector<std::string> v) { return v; }
inline JavaValue ToJava(std::vector<uint8_t> v) { return v; }
inline JavaValue ToJava(JavaRef v) { return v; }
inline JavaValue ToJava(JavaValue v) { return v; }

template <class T>
constexpr JavaType JavaTypeOf() {
    using D = std::decay_t<T>;
    if constexpr (std::is_void_v<D>)
        return JavaType::Void;
    else if constexpr (std::is_same_v<D, bool>)
        return JavaType::Bool;
    else if constexpr (std::is_same_v<D, int>)
        return JavaType::Int;
    else if constexpr (std::is_same_v<D, int64_t>)
        return JavaType::Long;
    else if constexpr (std::is_same_v<D, float>)
        return JavaType::Float;
    else if constexpr (std::is_same_v<D, double>)
        return JavaType::Double;
    else if constexpr (std::is_same_v<D, std::string>)
        return JavaType::String;
    else if constexpr (std::is_same_v<D, std::vector<std::string>>)
        return JavaType::StringArray;
    else if constexpr (std::is_same_v<D, std::vector<uint8_t>>)
        return JavaType::ByteArray;
    else
        return JavaType::Object;
}

}  // namespace platform::java
