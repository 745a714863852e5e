/*
 * Turns a JavaValue into readable text: its Java type, as error messages show it, and its content,
 * as the call log shows it. TypeOf maps the variant's alternative to a JavaType that JavaTypeName
 * can spell, while Describe visits the value itself and its overload for arguments joins the
 * single results with commas.
 */
#include "platform/java/JavaValue.h"

#include <cstdio>

namespace platform::java {

const char* JavaTypeName(JavaType type) {
    switch (type) {
        case JavaType::Void:
            return "void";
        case JavaType::Bool:
            return "boolean";
        case JavaType::Int:
            return "int";
        case JavaType::Long:
            return "long";
        case JavaType::Float:
            return "float";
        case JavaType::Double:
            return "double";
        case JavaType::String:
            return "String";
        case JavaType::Object:
            return "Object";
        case JavaType::StringArray:
            return "String[]";
        case JavaType::ByteArray:
            return "byte[]";
    }
    return "Object";
}

// The numbers are positions in the JavaValue variant, so reordering or inserting an alternative
// there means renumbering here. Null (0) and JavaRef (7) both fall to the default and count as
// Object.
JavaType TypeOf(const JavaValue& value) {
    switch (value.index()) {
        case 1:
            return JavaType::Bool;
        case 2:
            return JavaType::Int;
        case 3:
            return JavaType::Long;
        case 4:
            return JavaType::Float;
        case 5:
            return JavaType::Double;
        case 6:
            return JavaType::String;
        case 8:
            return JavaType::StringArray;
        case 9:
            return JavaType::ByteArray;
        default:
            return JavaType::Object;
    }
}

std::string Describe(const JavaValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(int v) const { return std::to_string(v); }
        std::string operator()(int64_t v) const { return std::to_string(v); }
        std::string operator()(float v) const { return (*this)(static_cast<double>(v)); }
        // Nine significant digits are enough to tell any two floats apart, and they show a float's
        // rounding: 0.1f prints as 0.100000001. The longest results, such as -1.23456789e-308, fit
        // the buffer.
        std::string operator()(double v) const {
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%.9g", v);
            return buffer;
        }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(const JavaRef& v) const {
            return v.isNull() ? "null" : v.className + "@" + std::to_string(v.id);
        }
        // Elements are joined unquoted, so {"a", "b"} gives [a, b] and an empty array gives [].
        std::string operator()(const std::vector<std::string>& v) const {
            std::string out = "[";
            for (size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + v[i];
            return out + "]";
        }
        std::string operator()(const std::vector<uint8_t>& v) const {
            return "byte[" + std::to_string(v.size()) + "]";
        }
    };
    return std::visit(Visitor{}, value);
}

std::string Describe(const JavaArgs& args) {
    std::string out;
    for (size_t i = 0; i < args.size(); ++i) out += (i ? ", " : "") + Describe(args[i]);
    return out;
}

}  // namespace platform::java
