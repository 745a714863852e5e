/*
 * Converts between the server's times and dates, checks files by size and MD5, searches object
 * trees, turns bytes, colours and numbers into text, and loads or saves the old player record. The
 * helpers are mostly independent of each other. What the save routines share is
 * persistentDataPath, from which dirpath and then PlayerDataPath are built, so it has to be set
 * before a record is loaded or saved. Bad input or a failed read generally ends in a neutral value
 * such as 0, null or a new record, in several places with a warning in the log.
 */
#include "game/core/Utility.h"

#include <execinfo.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

#include "engine/log/Debug.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Strings.h"
#include "engine/text/Utf8.h"
#include "engine/time/Time.h"
#include "game/core/IOHelper.h"
#include "game/core/LoadingControl.h"
#include "game/core/PlayerData.h"
#include "platform/crypto/Crypto.h"
#include "platform/files/FileSystem.h"

namespace zandrove {

namespace fs = std::filesystem;

engine::WorldStatic<std::string> Utility::persistentDataPath;

bool BinaryReader::TryReadInt32(int32_t& out) {
    if (remaining() < 4) return false;
    uint32_t value = 0;
    // Goes from the last byte to the first, so the first ends up lowest: 01 02 00 00 gives 0x0201,
    // which is 513. The result does not depend on the machine's own byte order.
    for (int i = 3; i >= 0; --i) value = (value << 8) | bytes_[position_ + static_cast<size_t>(i)];
    out = static_cast<int32_t>(value);
    position_ += 4;
    return true;
}

std::string Utility::dirpath() { return persistentDataPath.get() + "/Save"; }

// ---- time and version ----

int64_t Utility::GetNowTime() { return engine::Time::clock().UnixSeconds(); }

namespace {
// Both conversions below use this one start, so they stay inverse to each other: 3600 seconds
// becomes 09:00:00 on the first day, and that time becomes 3600 again.
const engine::DateTime kServerEpoch(1970, 1, 1, 8, 0, 0);
}

engine::DateTime Utility::ServerTimeToLocalTime(uint32_t seconds) { return kServerEpoch.AddSeconds(seconds); }

uint32_t Utility::LocalTimeToServerTime(const engine::DateTime& time) {
    double seconds = (time - kServerEpoch).TotalSeconds();
    // Both ends are clamped before the cast, since converting a double outside the target's range
    // is undefined. In between the fraction is cut off, so 59.9 gives 59.
    if (seconds <= 0.0) return 0;
    if (seconds >= static_cast<double>(std::numeric_limits<uint32_t>::max()))
        return std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(seconds);
}

std::string Utility::SecondsToDate(int) { return {}; }

bool Utility::VersionCheck(float config_v) { return config_v <= LoadingControl::LocalVersionValue.get(); }

// ---- folders and files ----

int64_t Utility::GetFileSize(const fs::path& path) {
    std::error_code error;
    uintmax_t size = fs::file_size(path, error);
    // On failure file_size returns the largest uintmax_t, so the error has to be looked at before
    // the size. A result of 0 can also mean an existing, empty file.
    return error ? 0 : static_cast<int64_t>(size);
}

std::optional<std::string> Utility::SpawnMD5(const fs::path& path) {
    platform::FileResultOf<platform::Bytes> bytes = platform::FileSystem::ReadAll(path);
    if (!bytes) return std::nullopt;
    return platform::Md5Hex(std::span<const uint8_t>(bytes.value));
}

bool Utility::CheckHasFile(const fs::path& path, std::string_view MD5) {
    if (!platform::FileSystem::Exists(path)) return false;
    std::optional<std::string> digest = SpawnMD5(path);
    // The file can exist and still be unreadable; the empty digest then counts as no match.
    return digest && engine::Strings::EqualsIgnoreCase(*digest, MD5);
}

bool Utility::CheckRomSpace(int) { return true; }

// ---- objects ----

engine::GameObject* Utility::FindHideChildGameObject(engine::GameObject* parent, std::string_view childName) {
    if (!parent) return nullptr;
    if (parent->name() == childName) return parent;
    // Each child's whole subtree is searched before the next sibling, so a match deep under the
    // first child wins over a direct second child of the same name.
    for (engine::Transform* child : parent->transform()->children()) {
        if (engine::GameObject* found = FindHideChildGameObject(child->gameObject(), childName)) return found;
    }
    return nullptr;
}

int Utility::ShaderMaximumLod(int lod) { return lod >= 0 && lod <= 2 ? lod * 100 + 100 : 200; }

void Utility::ChangeEntityShaderLod(engine::GameObject* entity, int lod) {
    // Our renderers draw without shaders, so there is no detail level to lower; the request is
    // only noted, which is all a headless run can show of it.
    if (!entity) return;
    engine::Debug::Log("ChangeEntityShaderLod: " + entity->GetName() + " maximumLOD " +
                       std::to_string(ShaderMaximumLod(lod)));
}

// ---- text and numbers ----

std::string Utility::TdrBytesToString(std::span<const uint8_t> bytes) {
    // The scan is bounded by the span as well as by the NUL, so a completely filled buffer without
    // a terminator is read to its end and no further.
    size_t length = 0;
    while (length < bytes.size() && bytes[length] != 0) ++length;
    return engine::Utf8::Sanitize(std::string_view(reinterpret_cast<const char*>(bytes.data()), length));
}

void Utility::StringToTdrBytes(std::span<uint8_t> buffer, std::string_view text) {
    if (buffer.empty() || text.empty()) return;
    // Text exactly as long as the buffer is accepted, which leaves no room for a NUL;
    // TdrBytesToString reads such a buffer back in full.
    if (text.size() > buffer.size()) {
        engine::Debug::LogWarning("StringToTdrBytes: " + std::to_string(text.size()) +
                                  " bytes do not fit in " + std::to_string(buffer.size()));
        return;
    }
    std::copy(text.begin(), text.end(), buffer.begin());
}

int Utility::GetStringVisualLength(std::string_view text) { return engine::Utf8::VisualLength(text); }

std::string Utility::ToHexColor(const engine::Color& color) {
    std::string out = "#";
    // The cast cuts the fraction off instead of rounding: a channel of 0.5 becomes 127 and prints
    // as "7f".
    for (float channel : {color.r, color.g, color.b})
        engine::NumberFormat::Append(out, static_cast<int>(channel * 255.0f), "x2");
    return out;
}

std::string Utility::ConvertNumber(float value) {
    struct Step {
        float limit;
        const char* suffix;
    };
    // Must stay sorted from the largest limit down, because the loop takes the first step the
    // value exceeds. With "K" first, 2500000 would come out as "2500.0K".
    static constexpr Step kSteps[] = {{1e21f, "BT"}, {1e18f, "MT"}, {1e15f, "Q"}, {1e12f, "T"},
                                      {1e9f, "B"},   {1e6f, "M"},   {1e3f, "K"}};
    // Only the comparison uses the magnitude; the division keeps the sign, so -2500 gives "-2.5K".
    const float size = std::fabs(value);
    for (const Step& step : kSteps) {
        if (size > step.limit) return engine::ToString(value / step.limit, "0.0") + step.suffix;
    }
    return engine::ToString(value, "0");
}

// ---- device ----

bool Utility::IsSimulatorRuntime() { return false; }

// ---- vectors ----

bool Utility::IsSameVector3(const engine::Vector3& curVelocity, const engine::Vector3& lastVelocity,
                            float delta) {
    engine::Vector3 difference = curVelocity - lastVelocity;
    if (std::fabs(difference.x) > delta || std::fabs(difference.y) > delta || std::fabs(difference.z) > delta)
        return false;
    // Components can each pass while the length does not: a difference of (0.8, 0.8, 0) with delta
    // 1 has length about 1.13 and is not the same.
    return !(difference.magnitude() > delta);
}

uint32_t Utility::GetHashCode(const engine::Vector3& vector) {
    // Signs and the order of components are lost, so (1, 2, 3) and (-3, 2, 1) both give 600. Equal
    // results do not prove equal vectors.
    float sum = (std::fabs(vector.x) + std::fabs(vector.y) + std::fabs(vector.z)) * 100.0f;
    if (!(sum > 0.0f)) return 0;  // also NaN
    // The bound is 2^32, which a float holds exactly, unlike the uint32_t maximum. From there on
    // the cast would be undefined.
    if (sum >= 4294967296.0f) return std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(sum);
}

engine::Vector3 Utility::ScreenPos2UIPos(const engine::Vector3&) { return {0.0f, 0.0f, 0.0f}; }

// ---- debugging ----

void Utility::OutputDebugString(std::string_view) {}

void Utility::DebugOut(std::string_view) {}

std::string Utility::GetStackTrace() {
    // At most 32 frames are captured, so the outermost callers of a deeper stack are missing.
    void* frames[32];
    int count = backtrace(frames, 32);
    char** symbols = backtrace_symbols(frames, count);
    if (!symbols) return "stack trace unavailable";
    std::string text;
    for (int i = 1; i < count; ++i) {  // frame 0 is this function
        text += symbols[i];
        text += '\n';
    }
    // backtrace_symbols allocates the array and its strings as one block, so this single free
    // releases everything, and the strings must be copied before it.
    std::free(symbols);
    return text;
}

int Utility::ReadInt32(BinaryReader& reader) {
    int32_t value = 0;
    // A short read leaves the reader's position where it was, so the warning shows the true
    // remainder and later calls fail the same way. The returned 0 looks like a stored 0.
    if (!reader.TryReadInt32(value)) {
        engine::Debug::LogWarning("ReadInt32: only " + std::to_string(reader.remaining()) + " bytes left");
        return 0;
    }
    return value;
}

// ---- the old save file ----

fs::path Utility::PlayerDataPath() { return fs::path(dirpath()) / kPlayerDataFileName; }

PlayerData Utility::LoadPlayerData() {
    const fs::path file = PlayerDataPath();
    if (!platform::FileSystem::Exists(file)) return PlayerData();
    // A file from an old install that no longer reads back (another key, cut short) must not stop
    // the start-up: the record is not played from, so a new one serves.
    std::optional<PlayerData> record = IOHelper::GetData<PlayerData>(file);
    if (!record) {
        engine::Debug::LogWarning("LoadPlayerData: " + file.string() + " cannot be read; using a new record");
        return PlayerData();
    }
    return *record;
}

void Utility::SavePlayerData(const PlayerData* playerData) {
    const fs::path file = PlayerDataPath();
    // The folder is looked at only when the file itself is missing, and it is created even if
    // playerData is null. A failed creation is logged, and the write is still attempted.
    if (!platform::FileSystem::Exists(file) && !platform::FileSystem::Exists(file.parent_path())) {
        if (platform::FileResult made = platform::FileSystem::MakeDirectory(file.parent_path()); !made)
            engine::Debug::LogWarning("SavePlayerData: " + made.error);
    }
    if (playerData) IOHelper::SetData(file, *playerData);
}

}  // namespace zandrove
