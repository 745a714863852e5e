/*
 * Turns text into enciphered Base64 and back, and moves it to and from disk, for the header's
 * SetData and GetData templates. Saving serializes, enciphers, encodes and then writes; loading
 * runs the same steps backwards and stops at the first one that fails. Both directions take their
 * key from Key(), so a file can be read back only under the key it was written with.
 */
#include "game/core/IOHelper.h"

#include "engine/log/Debug.h"
#include "platform/crypto/Crypto.h"
#include "platform/files/DataRoot.h"
#include "platform/files/FileSystem.h"

namespace zandrove {

namespace {

// The field starts as the built-in key, so a settings file without a "key" entry still yields a
// usable one.
struct LegacySaveSettings {
    std::string key = IOHelper::kDefaultKey;
    static constexpr auto Fields() { return std::make_tuple(ZFIELD(LegacySaveSettings, key)); }
};

// Counts bytes, not characters: a letter that takes two bytes in UTF-8 counts twice. 24 bytes, the
// third AES length, is refused here.
bool IsAesKey(std::string_view key) { return key.size() == 16 || key.size() == 32; }

std::string LoadKey() {
    const std::filesystem::path file =
        platform::DataRoot::Path("settings") / "legacy_save.json";
    platform::FileResultOf<platform::Bytes> bytes = platform::FileSystem::ReadAll(file);
    if (!bytes) {
        // A missing file is the normal case and stays silent; only a file that exists but cannot
        // be read is worth a warning.
        if (!bytes.IsNotFound())
            engine::Debug::LogWarning("IOHelper: " + bytes.error + "; using the built-in key");
        return IOHelper::kDefaultKey;
    }
    LegacySaveSettings settings;
    std::string text(bytes.value.begin(), bytes.value.end());
    engine::json::Parse(text, settings, "legacy_save.json");
    if (!IsAesKey(settings.key)) {
        engine::Debug::LogWarning("legacy_save.json: the key must be 16 or 32 bytes; using the built-in key");
        return IOHelper::kDefaultKey;
    }
    return settings.key;
}

}  // namespace

const std::string& IOHelper::Key() {
    // The static is filled on the first call, so a settings file edited later has no effect until
    // the next start.
    static const std::string key = LoadKey();
    return key;
}

std::optional<std::string> IOHelper::RijndaelEncrypt(std::string_view pString, std::string_view pKey) {
    platform::CryptoResult cipher =
        platform::AesEcbEncrypt(platform::AsBytes(pKey), platform::AsBytes(pString));
    if (!cipher) {
        engine::Debug::LogWarning("IOHelper: cannot encipher: " + cipher.error);
        return std::nullopt;
    }
    return platform::Base64Encode(cipher.value);
}

std::optional<std::string> IOHelper::RijndaelDecrypt(std::string_view pString, std::string_view pKey) {
    // The encoding was the last step of enciphering, so it is undone first; the cipher needs the
    // raw bytes.
    platform::CryptoResult cipher = platform::Base64Decode(pString);
    if (!cipher) {
        engine::Debug::LogWarning("IOHelper: the saved text is not Base64: " + cipher.error);
        return std::nullopt;
    }
    platform::CryptoResult plain = platform::AesEcbDecrypt(platform::AsBytes(pKey), cipher.value);
    if (!plain) {
        engine::Debug::LogWarning("IOHelper: cannot decipher the saved text: " + plain.error);
        return std::nullopt;
    }
    return std::string(plain.value.begin(), plain.value.end());
}

std::optional<engine::json::Json> IOHelper::ParseObject(std::string_view text, std::string_view context) {
    // With exceptions turned off, broken text comes back as a discarded value. Valid JSON such as
    // "[1]" parses but is refused too, since a record needs named fields.
    engine::json::Json json = engine::json::Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        engine::Debug::LogWarning(std::string(context) + ": the saved text is not a JSON record");
        return std::nullopt;
    }
    return json;
}

bool IOHelper::WriteText(const std::filesystem::path& fileName, std::string_view text) {
    platform::FileResult written = platform::FileSystem::WriteAtomic(fileName, text);
    if (!written) engine::Debug::LogWarning("IOHelper: " + written.error);
    return written.ok;
}

std::optional<std::string> IOHelper::ReadText(const std::filesystem::path& fileName) {
    platform::FileResultOf<platform::Bytes> bytes = platform::FileSystem::ReadAll(fileName);
    if (!bytes) {
        // Unlike LoadKey, this logs a missing file as well.
        engine::Debug::LogWarning("IOHelper: " + bytes.error);
        return std::nullopt;
    }
    return std::string(bytes.value.begin(), bytes.value.end());
}

}  // namespace zandrove
