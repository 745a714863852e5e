#pragma once
// File operations on the persistent data folder. Every function reports its outcome as a result and
// never throws. Writes are atomic: a reader sees the old content or the new, never half a file.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/FileResult.h"

namespace platform {

using Bytes = std::vector<std::uint8_t>;

class FileSystem {
  public:
    // Writes a temporary file beside the target, syncs it, renames it over the target and syncs the
    // folder. On any failure the old file is left untouched and the temporary file is removed. The
    // folder must exist. A replaced file keeps its permissions; a new one is private to the user.
    static FileResult WriteAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
    static FileResult WriteAtomic(const std::filesystem::path& path, std::string_view bytes);

    // The whole file. A missing file is a NotFound result, any other failure is Failed; so is a file
    // longer than maxBytes (checked from its size before reading, and again while reading).
    static FileResultOf<Bytes> ReadAll(const std::filesystem::path& path,
                                       std::size_t maxBytes = static_cast<std::size_t>(-1));

    // False for anything that cannot be checked (e.g. a broken link).
    static bool Exists(const std::filesystem::path& path);

    // Removes a file, or a folder with everything in it. Deleting what is not there succeeds.
    static FileResult Delete(const std::filesystem::path& path);

    // Names (not paths) of the entries of a folder, sorted by their bytes. NotFound if it is missing.
    static FileResultOf<std::vector<std::string>> List(const std::filesystem::path& folder);
    // When the file was made, in nanoseconds since 1970-01-01 UTC: its birth time where the file
    // system keeps one (statx), else its last modification.
    static FileResultOf<std::int64_t> CreationTime(const std::filesystem::path& path);

    // Creates the folder and its missing parents, each with the given permissions (less the umask).
    // An existing folder is fine and keeps its permissions; an existing non-folder is an error.
    static FileResult MakeDirectory(const std::filesystem::path& folder,
                                    std::filesystem::perms perms = std::filesystem::perms::all);

    // Renames within the file system, replacing a target file. NotFound if the source is missing.
    static FileResult Move(const std::filesystem::path& from, const std::filesystem::path& to);
};

}  // namespace platform
