#pragma once
// Builds a table archive (the file the content server hands out per channel, language and group)
// from a folder of table texts: every "<AssetName>.json" of the folder, or only the named ones,
// optionally with the `basics` row "最小版本号" set to the lowest app version the archive allows.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/core/tables/TableLoader.h"

namespace zandrove {

struct BundleOptions {
    std::filesystem::path tablesDir = TableLoader::PackagedFolder();
    // Asset names to include; empty means every table of the folder.
    std::vector<std::string> only;
    // When set, the archive's `basics` row "最小版本号" takes this value (added when missing).
    std::optional<float> minVersion;
};

struct BundleResult {
    std::vector<uint8_t> bytes;       // the archive, empty on failure
    std::vector<std::string> tables;  // the asset names it holds, in archive order
    std::string error;                // empty exactly on success

    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
};

// Never throws; a missing folder, an unknown table name, a table that is not valid JSON or a
// minimum version without a `basics` table to carry it is an error result.
BundleResult BuildTableArchive(const BundleOptions& options);

}  // namespace zandrove
