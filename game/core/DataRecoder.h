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
        const FieldKey key(prefix, pInfo.name);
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
            const FieldKey key(prefix, pInfo.name);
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
    // A field's key, the prefix and the name side by side, made on the stack: records are written
    // in the middle of a race (the online-time counter every two minutes), and a key of a few tens
    // of characters would otherwise be a new string each time. A longer key takes a string.
    class FieldKey {
      public:
        FieldKey(std::string_view prefix, std::string_view name) {
            const size_t size = prefix.size() + name.size();
            if (size > sizeof room_) {
                long_.append(prefix).append(name);
                key_ = long_;
                return;
            }
            prefix.copy(room_, prefix.size());
            name.copy(room_ + prefix.size(), name.size());
            key_ = std::string_view(room_, size);
        }
        FieldKey(const FieldKey&) = delete;
        FieldKey& operator=(const FieldKey&) = delete;
        operator std::string_view() const { return key_; }

      private:
        char room_[96];
        std::string long_;
        std::string_view key_;
    };
    static void LogUnsupported() { engine::Debug::LogError("unsupported propertyType."); }

    static bool HasKey(std::string_view key);
    static void StoreInt(std::string_view key, int value);
    static void StoreFloat(std::string_view key, float value);
    static void StoreText(std::string_view key, std::string_view value);
    static void StoreDouble(std::string_view key, double value);
    static int LoadInt(std::string_view key, int current);
    static float LoadFloat(std::string_view key, float current);
    static std::string LoadText(std::string_view key, const std::string& current);
    static bool LoadBool(std::string_view key, bool current);
    static double LoadDouble(std::string_view key, double current);
    static engine::DateTime LoadDateTime(std::string_view key, const engine::DateTime& current);
};

}  // namespace zandrove
