/*
 * Fetches the text of a configuration table from a folder of JSON files or from an archive held in
 * memory, and walks its rows. The templates in the header call PackagedText or ArchiveText and
 * pass the text through ParseTable to ForEachTableRow. Failures are logged here and come back as
 * false or nothing, which lets Load fall back from the archive to the packaged copy.
 */
#include "game/core/tables/TableLoader.h"

#include <string>

#include "engine/json/JsonRecord.h"
#include "engine/log/Debug.h"
#include "platform/files/DataRoot.h"
#include "platform/files/FileSystem.h"

namespace zandrove {

namespace {

std::string TableContext(std::string_view assetName) {
    std::string context = "table ";
    context += assetName;
    return context;
}

}  // namespace

// The whole text is parsed before the first callback, so broken JSON delivers no rows at all. An
// empty list returns true without a call: an empty table is still a valid one.
bool ForEachTableRow(
    std::string_view text, std::string_view assetName,
    const std::function<void(const engine::json::Json& row, const std::string& context)>& onRow) {
    const std::string context = TableContext(assetName);
    auto json = engine::json::ParseJson(text, context);
    if (!json) return false;
    // A root that is not an object, such as a bare array, gets the end iterator, because a lookup
    // by key needs an object. The test below reports it with the same error as a lacking list.
    auto entities = json->is_object() ? json->find("Entities") : json->end();
    if (!json->is_object() || entities == json->end() || !entities->is_array()) {
        engine::Debug::LogError(context + ": the text holds no \"Entities\" list of rows");
        return false;
    }
    // One string is rebuilt for each row, so a callback that keeps the context must copy it. Rows
    // count from 0: the third row of Level is "table Level row 2".
    std::string rowContext;
    size_t index = 0;
    for (const auto& row : *entities) {
        rowContext = context;
        rowContext += " row ";
        rowContext += std::to_string(index++);
        onRow(row, rowContext);
    }
    return true;
}

std::filesystem::path TableLoader::PackagedFolder() {
    return platform::DataRoot::Path("tables");
}

TableLoader::TableLoader(std::filesystem::path packagedFolder) : folder_(std::move(packagedFolder)) {}

// An archive that is set but not open counts as holding nothing.
bool TableLoader::ArchiveHolds(std::string_view assetName) const {
    return archive_ && archive_->isOpen() && archive_->Contains(assetName);
}

std::optional<std::string> TableLoader::PackagedText(std::string_view assetName) const {
    const std::filesystem::path path = folder_ / (std::string(assetName) + ".json");
    auto read = platform::FileSystem::ReadAll(path);
    if (!read) {
        const char* what = read.IsNotFound() ? "is missing" : "cannot be read";
        engine::Debug::LogError(TableContext(assetName) + ": the packaged file " + path.string() + " " +
                                what + "; the table stays empty");
        return std::nullopt;
    }
    return std::string(read.value.begin(), read.value.end());
}

std::optional<std::string> TableLoader::ArchiveText(std::string_view assetName) const {
    if (!ArchiveHolds(assetName)) return std::nullopt;
    auto text = archive_->LoadText(assetName);
    if (!text) {
        engine::Debug::LogError(TableContext(assetName) + ": the archive's copy cannot be read (" +
                                text.error + "); the packaged table stays in use");
        return std::nullopt;
    }
    return std::move(text.value);
}

// LoadFromArchive calls this after ParseTable has failed and logged the cause; this line adds
// which copy is used instead.
void TableLoader::ReportUnusableArchiveTable(std::string_view assetName) {
    engine::Debug::LogError(TableContext(assetName) +
                            ": the archive's copy is not a table; using the packaged table");
}

}  // namespace zandrove
