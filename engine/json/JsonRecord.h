#pragma once
// Plain records read from and written to JSON through a field list per record type (the list is
// declared with engine/json/JsonFields.h; this is the reader and writer, for .cpp files).
//
// A missing field keeps its default. A field of the wrong type keeps its default and logs the
// field's name (with the caller's context, e.g. the table and row). Unknown fields are ignored.
// Numbers written as text ("12") are accepted for numeric fields, as table exports carry them.

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/json/JsonFields.h"

namespace engine::json {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsStringMap : std::false_type {};
template <class V, class C, class A>
struct IsStringMap<std::map<std::string, V, C, A>> : std::true_type {};

void LogWrongType(std::string_view context, std::string_view field, std::string_view expected);

template <class T>
bool Read(const Json& j, T& out, std::string_view context = {});

template <class M>
bool ReadValue(const Json& j, M& out, std::string_view context) {
    if constexpr (HasFields<M>::value) {
        return Read(j, out, context);
    } else if constexpr (IsVector<M>::value) {
        if (!j.is_array()) return false;
        M result;
        for (const auto& item : j) {
            typename M::value_type v{};
            if (!ReadValue(item, v, context)) return false;
            result.push_back(std::move(v));
        }
        out = std::move(result);
        return true;
    } else if constexpr (IsStringMap<M>::value) {
        if (!j.is_object()) return false;
        M result;
        for (auto it = j.begin(); it != j.end(); ++it) {
            typename M::mapped_type v{};
            if (!ReadValue(it.value(), v, context)) return false;
            result.emplace(it.key(), std::move(v));
        }
        out = std::move(result);
        return true;
    } else {
        return ReadScalar(j, out);
    }
}

const char* TypeName(const int&);
const char* TypeName(const int64_t&);
const char* TypeName(const float&);
const char* TypeName(const double&);
const char* TypeName(const bool&);
const char* TypeName(const std::string&);
template <class M>
const char* TypeName(const M&) {
    if constexpr (IsVector<M>::value)
        return "list";
    else
        return "record";
}

// Reads every listed field of T present in j. Returns false when j is not an object or any
// field had the wrong type (those fields keep their defaults).
template <class T>
bool Read(const Json& j, T& out, std::string_view context) {
    static_assert(HasFields<T>::value, "a record needs a static Fields() list");
    if (!j.is_object()) {
        LogWrongType(context, "(record)", "object");
        return false;
    }
    bool allGood = true;
    std::apply(
        [&](const auto&... field) {
            (
                [&] {
                    auto it = j.find(field.name);
                    if (it == j.end() || it->is_null()) return;
                    auto& member = out.*(field.member);
                    auto copy = member;
                    if (!ReadValue(*it, copy, context)) {
                        LogWrongType(context, field.name, TypeName(member));
                        allGood = false;
                        return;
                    }
                    member = std::move(copy);
                }(),
                ...);
        },
        T::Fields());
    return allGood;
}

template <class M>
Json WriteValue(const M& v);

template <class T>
Json Write(const T& record) {
    Json j = Json::object();
    std::apply([&](const auto&... field) { ((j[field.name] = WriteValue(record.*(field.member))), ...); },
               T::Fields());
    return j;
}

template <class M>
Json WriteValue(const M& v) {
    if constexpr (HasFields<M>::value) {
        return Write(v);
    } else if constexpr (IsVector<M>::value) {
        Json a = Json::array();
        for (const auto& item : v) a.push_back(WriteValue(item));
        return a;
    } else if constexpr (IsStringMap<M>::value) {
        Json o = Json::object();
        for (const auto& [k, item] : v) o[k] = WriteValue(item);
        return o;
    } else {
        return Json(v);
    }
}

// Parses text into a record. Text that is not JSON logs an error and returns false
// (the record keeps its defaults).
template <class T>
bool Parse(std::string_view text, T& out, std::string_view context = {});

std::optional<Json> ParseJson(std::string_view text, std::string_view context);

template <class T>
bool Parse(std::string_view text, T& out, std::string_view context) {
    auto j = ParseJson(text, context);
    if (!j) return false;
    return Read(*j, out, context);
}

template <class T>
std::string ToText(const T& record, int indent = -1) {
    return Write(record).dump(indent);
}

}  // namespace engine::json
