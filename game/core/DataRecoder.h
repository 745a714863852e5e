#pragma once
// Stores every listed field of a record in the preferences store, one key per field: the prefix
// followed by the field's name. Records list their fields once, as for JSON
// (static constexpr auto Fields() { return std::make_tuple(ZFIELD(EventData, OnlineSeconds), ...); }).
//
//   int, float       stored as int, float
//   bool             the text "True" or "False"
//   string           the text
//   double           its text (15 significant digits)
//   DateTime         the decimal text of its ticks
//   anything else    not stored; "unsupported propertyType." is logged
//
// Loading a field whose key is missing, or whose stored text does not read back, keeps the
// field's current value.

#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "engine/json/JsonFields.h"
#include "engine/log/Debug.h"
#include "engine/time/DateTime.h"

namespace zandrove {

class DataRecoder {
  public:
    template <class T>
    static void SaveData(const T& o, std::string_view prefix) {
        std::apply([&](const auto&... field) { (SaveData(o, field, prefix), ...); }, T::Fields());
    }

    template <class T, class M>
    static void SaveData(const T& o, const engine::json::Field<T, M>& pInfo, std::string_view prefix) {
        const std::string key = KeyOf(prefix, pInfo.name);
        const M& value = o.*(pInfo.member);
        if constexpr (std::is_same_v<M, int>)
            StoreInt(key, value);
        else if constexpr (std::is_same_v<M, float>)
            StoreFloat(key, value);
        else if constexpr (std::is_same_v<M, bool>)
            StoreText(key, value ? "True" : "False");
        else if constexpr (std::is_same_v<M, std::string>)
            StoreText(key, value);
        else if constexpr (std::is_same_v<M, double>)
            StoreDouble(key, value);
        else if constexpr (std::is_same_v<M, engine::DateTime>)
            StoreText(key, std::to_string(value.Ticks()));
        else
            LogUnsupported();
    }

    template <class T>
    static void LoadData(T& o, std::string_view prefix) {
        std::apply([&](const auto&... field) { (LoadData(o, field, prefix), ...); }, T::Fields());
    }

    template <class T, class M>
    static void LoadData(T& o, const engine::json::Field<T, M>& pInfo, std::string_view prefix) {
        constexpr bool supported = std::is_same_v<M, int> || std::is_same_v<M, float> ||
                                   std::is_same_v<M, bool> || std::is_same_v<M, std::string> ||
                                   std::is_same_v<M, double> || std::is_same_v<M, engine::DateTime>;
        if constexpr (!supported) {
            LogUnsupported();
        } else {
            const std::string key = KeyOf(prefix, pInfo.name);
            if (!HasKey(key)) return;
            M& value = o.*(pInfo.member);
            if constexpr (std::is_same_v<M, int>)
                value = LoadInt(key, value);
            else if constexpr (std::is_same_v<M, float>)
                value = LoadFloat(key, value);
            else if constexpr (std::is_same_v<M, bool>)
                value = LoadBool(key, value);
            else if constexpr (std::is_same_v<M, std::string>)
                value = LoadText(key, value);
            else if constexpr (std::is_same_v<M, double>)
                value = LoadDouble(key, value);
            else
                value = LoadDateTime(key, value);
        }
    }

  private:
    static std::string KeyOf(std::string_view prefix, std::string_view name) {
        return std::string(prefix) + std::string(name);
    }
    static void LogUnsupported() { engine::Debug::LogError("unsupported propertyType."); }

    static bool HasKey(const std::string& key);
    static void StoreInt(const std::string& key, int value);
    static void StoreFloat(const std::string& key, float value);
    static void StoreText(const std::string& key, std::string_view value);
    static void StoreDouble(const std::string& key, double value);
    static int LoadInt(const std::string& key, int current);
    static float LoadFloat(const std::string& key, float current);
    static std::string LoadText(const std::string& key, const std::string& current);
    static bool LoadBool(const std::string& key, bool current);
    static double LoadDouble(const std::string& key, double current);
    static engine::DateTime LoadDateTime(const std::string& key, const engine::DateTime& current);
};

}  // namespace zandrove
