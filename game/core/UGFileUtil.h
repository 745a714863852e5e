#pragma once
// File and path helpers of the resource framework, with the folders it loads from and writes to.
// Nothing in the running game calls them. Failures are results and log lines, never exceptions.

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/WorldStatic.h"

namespace zandrove::Game {

class UGFileUtil {
  public:
    static constexpr const char* AssetBundleExt = ".ab";
    static constexpr const char* LuaFolderName = "GameScripts";
    // LuaFolderName followed by AssetBundleExt, in lower case.
    static std::string LuaABFileName();
    // ResPath_OutApp joined with LuaFolderName.
    static std::string LuaPath();
    // The app's data folder joined with "../" followed by LuaFolderName.
    static std::string EditLuaPath();

    // The app's own folders, set by the start-up (the persistent folder is Utility's).
    static engine::WorldStatic<std::string> dataPath;
    static engine::WorldStatic<std::string> streamingAssetsPath;

    static std::string ResPath_InApp();
    static std::string ResPath_InApp_WWW();
    static std::string ResPath_LoadFromFile_inApp();
    static std::string ResPath_OutApp();
    static std::string ResPath_LoadFromFile_outApp();
    static std::string ResPath_OutApp_WWW();

    // Whether the file exists, after removing a leading "file://".
    static bool ExistsFile(std::string_view fileName);
    static bool ExitsFile(std::string_view fileName);
    static bool ExitsDir(std::string_view dirName);
    static int64_t FileSize(std::string_view fileName);

    // Appends the relative path of every subfolder ("a", then "a/b" right after it when
    // includeSubDir), depth first, in name order. Nothing when the folder does not exist.
    static void GetAllDirs(std::string_view basePath, std::vector<std::string>& result, bool includeSubDir);
    // Appends the relative paths of the files. `extList` holds "|"-separated patterns ("*.txt|*.ab",
    // with * and ?); with none every file is taken, otherwise the matches of each pattern in turn, so
    // a file matching two patterns is listed twice. A folder's files come before its subfolders',
    // which are visited only with inChildDir.
    static void GetAllFiles(std::string_view basePath, bool inChildDir, std::string_view extList,
                            std::vector<std::string>& result);

    // 32 hex digits; nothing when the file cannot be read ("md5file() fail, error:" is logged).
    static std::optional<std::string> MD5EncryptFile(std::string_view fileName, bool upper);
    static std::string MD5EncryptBytes(std::span<const uint8_t> b, bool upper);
    // The empty text for an empty text.
    static std::string MD5EncryptString(std::string_view str, bool upper);

    // The prefix taken character by character while the width so far is below `length`, a
    // character above U+00FE counting 2 (4 outside the BMP, as its two UTF-16 units) and any other 1.
    static std::string GetStringForLen(std::string_view text, int length);

    static void CopyDirectory(std::string_view srcdir, std::string_view desdir);
    static void CopyFile(std::string_view srcDir, std::string_view desDir, std::string_view fileName);

    // "\" becomes "/" in both, trailing "/" are cut from the base, then base + "/" + path.
    static std::string Combine(std::string_view basepath, std::string_view path);
    // From `root`, each part: once there is text, a "/" unless it ends with one, and an empty part
    // adds nothing more; before that the part is appended as it is.
    static std::string PathCombine(std::string_view root, std::initializer_list<std::string_view> paths);

    static bool CreateDir(std::string_view path);
    static bool ReDreateDir(std::string_view path);
    static bool DeleteDir(std::string_view path);
    static void MoveFile(std::string_view from, std::string_view to);
    static void Rename(std::string_view path, std::string_view fromfile, std::string_view tofile);
    static void Rename(std::string_view fromfile, std::string_view tofile);
    // True when the file is gone, a read-only one included; false (logged) when it stays.
    static bool DeleteFile(std::string_view path);

    // Replace the file's content (the folder must exist); WriteString adds a line end.
    static void WriteString(std::string_view fileName, std::string_view data);
    static void WriteBytes(std::string_view fileName, std::span<const uint8_t> data);
    // Appends `data` and a line end, creating the file when missing.
    static void WriteLine(std::string_view fileName, std::string_view data);
    // The whole content; empty when the file is missing.
    static std::string ReadString(std::string_view fileName);
    static std::vector<uint8_t> ReadBytes(std::string_view fileName);
};

}  // namespace zandrove::Game
