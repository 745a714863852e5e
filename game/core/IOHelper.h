#pragma once
// The old save format: a JSON record, enciphered (AES-128, ECB, PKCS7) and written as one line of
// Base64 text. Every step reports failure as an empty result with a warning, so a damaged or
// foreign file never stops the game: the caller falls back to a new record.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/JsonRecord.h"

namespace zandrove {

class IOHelper {
  public:
    // The key of the installs in the field; data/settings/legacy_save.json may replace it.
    static constexpr const char* kDefaultKey = "Kx@Orvi&Dal#Save";
    // The "key" of data/settings/legacy_save.json, read once; the default when the file is missing
    // or its key is not 16 or 32 bytes (logged).
    static const std::string& Key();

    // Writes the record as the whole content of the file (replaced at once, never half written).
    // The folder must exist. False (logged) when the file cannot be written.
    template <class T>
    static bool SetData(const std::filesystem::path& fileName, const T& pObject) {
        std::optional<std::string> cipher = RijndaelEncrypt(SerializeObject(pObject), Key());
        return cipher && WriteText(fileName, *cipher);
    }

    // The record held by the file; nothing (logged) when it cannot be read, deciphered or parsed.
    template <class T>
    static std::optional<T> GetData(const std::filesystem::path& fileName) {
        std::optional<std::string> text = ReadText(fileName);
        if (!text) return std::nullopt;
        std::optional<std::string> plain = RijndaelDecrypt(*text, Key());
        if (!plain) return std::nullopt;
        return DeserializeObject<T>(*plain, fileName.filename().string());
    }

    // Text in, Base64 of the cipher bytes out; nothing (logged) for a key AES does not take.
    static std::optional<std::string> RijndaelEncrypt(std::string_view pString, std::string_view pKey);
    // Base64 in, text out; nothing (logged) for text that is not Base64, a wrong key or bad padding.
    static std::optional<std::string> RijndaelDecrypt(std::string_view pString, std::string_view pKey);

    template <class T>
    static std::string SerializeObject(const T& pObject) {
        // A name with broken UTF-8 is written with U+FFFD rather than refused.
        return ToJson(pObject).dump(-1, ' ', false, engine::json::Json::error_handler_t::replace);
    }

    // Nothing (logged) for text that is not a JSON object; a field of the wrong type keeps its
    // default (logged by the record reader).
    template <class T>
    static std::optional<T> DeserializeObject(std::string_view pString,
                                              std::string_view context = "IOHelper") {
        std::optional<engine::json::Json> json = ParseObject(pString, context);
        if (!json) return std::nullopt;
        return FromJson<T>(*json, context);
    }

    // A record as JSON and back: through its Fields() list, or its own ToJson/FromJson when it has
    // fields the list cannot hold.
    template <class T>
    static engine::json::Json ToJson(const T& record) {
        if constexpr (requires { record.ToJson(); })
            return record.ToJson();
        else
            return engine::json::Write(record);
    }
    template <class T>
    static T FromJson(const engine::json::Json& json, std::string_view context) {
        T record;
        if constexpr (requires { T::FromJson(json, record, context); })
            T::FromJson(json, record, context);
        else
            engine::json::Read(json, record, context);
        return record;
    }

  private:
    static std::optional<engine::json::Json> ParseObject(std::string_view text, std::string_view context);
    static bool WriteText(const std::filesystem::path& fileName, std::string_view text);
    static std::optional<std::string> ReadText(const std::filesystem::path& fileName);
};

}  // namespace zandrove
