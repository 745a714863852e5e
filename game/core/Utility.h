#pragma once
// Small stateless helpers every subsystem reaches for: the clock, the version check, the album
// folder, the search for hidden parts of a model, and a set of general routines. The reward draws
// and grants belong to this class too, in a source file of their own.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/WorldStatic.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Sprite.h"

namespace zandrove {

class PlayerData;
struct QuestRewardBoxEntity;
struct KeysRewardEntity;
struct GachaponEntity;

// Reads little-endian values from bytes in memory, from the front.
class BinaryReader {
  public:
    explicit BinaryReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    // The next 4 bytes; false (nothing read) when fewer are left.
    bool TryReadInt32(int32_t& out);
    size_t position() const { return position_; }
    size_t remaining() const { return bytes_.size() - position_; }

  private:
    std::span<const uint8_t> bytes_;
    size_t position_ = 0;
};

class Utility {
  public:
    static constexpr const char* kAlbumFolderName = "ZandroveAlbum";
    static constexpr const char* kPlayerDataFileName = "KXGameData.sav";

    // The app's persistent data folder, set by the start-up of each run.
    static engine::WorldStatic<std::string> persistentDataPath;
    // The folder of the old save file: the persistent data folder followed by "/Save".
    static std::string dirpath();

    // Now, as Unix seconds (the same whatever the phone's time zone).
    static int64_t GetNowTime();
    // The server keeps its times as seconds from 1970-01-01 08:00:00 (UTC+8 wall time).
    static engine::DateTime ServerTimeToLocalTime(uint32_t seconds);
    // Whole seconds from 1970-01-01 08:00:00 to `time`, kept within the unsigned range.
    static uint32_t LocalTimeToServerTime(const engine::DateTime& time);
    static std::string SecondsToDate(int sec);

    // True when `config_v` is at most the app's version number.
    static bool VersionCheck(float config_v);

    // The persistent data folder followed by "/". Without one, on Android, the first existing
    // external storage folder (followed by "/"); otherwise the empty text.
    static std::string GetDeviceInternalFilesDir();
    // Where the photo feature keeps its pictures.
    static std::string GetAlbumDir();
    // Creates the album folder when missing, then deletes the files directly in it (subfolders stay).
    static void ClearPhotos();
    // The file's length in bytes; 0 when it does not exist.
    static int64_t GetFileSize(const std::filesystem::path& path);
    // The file's MD5 as 32 lower-case hex digits; nothing when it cannot be read.
    static std::optional<std::string> SpawnMD5(const std::filesystem::path& path);
    // The file exists and its MD5 is `MD5`, letter case ignored.
    static bool CheckHasFile(const std::filesystem::path& path, std::string_view MD5);
    static bool CheckRomSpace(int needSpace);

    // Depth first by name, inactive objects included: the parent itself when its name matches,
    // else each child in order, searched the same way. Null when nothing matches.
    static engine::GameObject* FindHideChildGameObject(engine::GameObject* parent,
                                                       std::string_view childName);
    // The shader detail level asked of every renderer under `entity`: lod 0, 1, 2 give
    // lod x 100 + 100, anything else 200.
    static int ShaderMaximumLod(int lod);
    static void ChangeEntityShaderLod(engine::GameObject* entity, int lod);

    // UTF-8 text of the bytes up to the first NUL (broken sequences become U+FFFD).
    static std::string TdrBytesToString(std::span<const uint8_t> bytes);
    // The text's UTF-8 bytes written into `buffer` from its start. Nothing is written (logged) when
    // they do not fit.
    static void StringToTdrBytes(std::span<uint8_t> buffer, std::string_view text);
    // Width on screen: 2 per UTF-16 unit of 256 or more, 1 for any other, up to the first NUL.
    static int GetStringVisualLength(std::string_view text);
    // "#rrggbb" in lower-case hex; alpha is ignored.
    static std::string ToHexColor(const engine::Color& color);
    // 1500 "1.5K", 2500000 "2.5M" ... up to "BT" (1e21); at 1000 or below the whole number.
    static std::string ConvertNumber(float value);

    static bool IsInWifi();
    static bool IsInMobileNet();
    // The screen's height over its width is above 0.63.
    static bool IsIpadScreen();
    static bool IsSimulatorRuntime();

    // False when any component, or the length, of the difference exceeds `delta`.
    static bool IsSameVector3(const engine::Vector3& curVelocity, const engine::Vector3& lastVelocity,
                              float delta);
    static uint32_t GetHashCode(const engine::Vector3& vector);
    static engine::Vector3 ScreenPos2UIPos(const engine::Vector3& position);

    static void OutputDebugString(std::string_view text);
    static void DebugOut(std::string_view text);
    static std::string GetStackTrace();

    // The next 4 bytes as a little-endian int; 0 (logged) when the reader has fewer left.
    static int ReadInt32(BinaryReader& reader);

    // The record of the old save file, or a new record when there is no file or it cannot be read.
    static PlayerData LoadPlayerData();
    // Writes `playerData` (the game manager's record) to the old save file; nothing without one.
    static void SavePlayerData(const PlayerData* playerData);
    static std::filesystem::path PlayerDataPath();

    // ---------------------------------------------------------------- reward draws and grants
    // A range random: an int from minInclusive up to maxExclusive - 1. An empty one means the
    // engine's range random; tests script it.
    using RangeRandom = std::function<int(int minInclusive, int maxExclusive)>;

    // The candidates of a weighted draw: the rows in ascending order of weight (equal weights keep
    // their table order) without those that fail `keep`.
    template <class Row, class WeightOf, class Keep>
    static std::vector<const Row*> WeightedCandidates(std::vector<const Row*> rows, WeightOf weightOf,
                                                      Keep keep) {
        std::stable_sort(rows.begin(), rows.end(),
                         [&](const Row* a, const Row* b) { return weightOf(*a) < weightOf(*b); });
        std::erase_if(rows, [&](const Row* row) { return !keep(*row); });
        return rows;
    }
    // Draws r in 1..sum of the weights and gives the first candidate whose running sum reaches r;
    // none when no weight is left.
    template <class Row, class WeightOf>
    static const Row* WeightedPick(const std::vector<const Row*>& candidates, WeightOf weightOf,
                                   const RangeRandom& range = {}) {
        int64_t sum = 0;
        for (const Row* row : candidates) sum += std::max(0, weightOf(*row));
        if (sum <= 0 || sum >= INT_MAX) return nullptr;
        const int r = DrawRange(range, 1, static_cast<int>(sum) + 1);
        int64_t total = 0;
        for (const Row* row : candidates) {
            total += std::max(0, weightOf(*row));
            if (total >= r) return row;
        }
        return nullptr;
    }

    // The five draws. Only rows of positive weight are candidates; each gives none when no
    // candidate is left.
    // A trial skin the player does not own: its item id.
    static std::optional<int> WeightedRandomSkin(const RangeRandom& range = {});
    static const QuestRewardBoxEntity* WeightedRandomQuestBox(const RangeRandom& range = {});
    // The key chest's skin: a skin of pool 9 the player does not own.
    static const KeysRewardEntity* WeightedRandomKeyBox(const RangeRandom& range = {});
    // A supply box's reward. A prop the player never held gives way to a held prop of the box.
    static const GachaponEntity* BoxWeightRandom(int boxType, const RangeRandom& range = {});
    // The limited-time reward's item id; the first opening gives the set item of the player's class.
    static std::optional<int> WeightedRandomLimitReward(const RangeRandom& range = {});
    // Logs the spread of 10000 trial-skin draws, one error line per id.
    static void WeightedRandomSkinTest();

    // Grants one battle-pass award and gives its `itemSort` (-1 for an id without an item row).
    static int AcceptAward(int itemID, int num);
    // The award's icon, then its quality background; empty for an id without an item row.
    static std::vector<engine::SpritePtr> GetAwardIcon(int itemID);
    // Dresses a showroom rider with the item's weapon, or waves its hands when there is none.
    static void ShowWeapon(engine::GameObject* model, int itemID);

  private:
    static int DrawRange(const RangeRandom& range, int minInclusive, int maxExclusive);
};

}  // namespace zandrove
