#pragma once
// The one way a configuration table is read: by its asset name, from the packaged folder
// (data/tables/<AssetName>.json) or from an accepted table archive held in memory. Both hold the
// same text form, {"Entities": [ rows ]}, with the field names of the row record.
//
// Bad data never stops the game: a missing or unreadable table is empty with an error line; a
// field of the wrong type keeps its default and names the table, the row and the field
// ("table Level row 3: field 'mapID' is not a valid int; keeping its default"); unknown fields
// are ignored; rows keep the order of the data.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/JsonFields.h"
#include "platform/archive/TableArchive.h"

namespace zandrove {

// Calls onRow for every row of a table text, with the context "table <name> row <index>".
// False, with an error line, when the text is not JSON or holds no "Entities" list.
bool ForEachTableRow(
    std::string_view text, std::string_view assetName,
    const std::function<void(const engine::json::Json& row, const std::string& context)>& onRow);

// Fills the table's rows from its text; on a text that is not a table the rows stay empty.
// Defined in game/core/tables/TableReader.h and instantiated once for every table of
// ConfigTables::All (in ConfigTables.cpp), so the JSON library stays out of the table headers;
// a table outside that list includes TableReader.h where it is read.
template <class T>
bool ParseTable(std::string_view text, T& table);

class TableLoader {
  public:
    // The packaged tables of the source tree.
    static std::filesystem::path PackagedFolder();

    explicit TableLoader(std::filesystem::path packagedFolder = PackagedFolder());

    const std::filesystem::path& packagedFolder() const { return folder_; }

    // The accepted table archive, or null for the packaged tables alone.
    void UseArchive(std::shared_ptr<const platform::TableArchive> archive) { archive_ = std::move(archive); }
    const std::shared_ptr<const platform::TableArchive>& archive() const { return archive_; }
    bool ArchiveHolds(std::string_view assetName) const;

    // The packaged text of a table; nothing, with an error line, when it is missing or unreadable.
    std::optional<std::string> PackagedText(std::string_view assetName) const;
    // The archive's text of a table; nothing when there is no archive or it lacks the table
    // (silently), or when the entry is damaged (with an error line).
    std::optional<std::string> ArchiveText(std::string_view assetName) const;

    template <class T>
    T LoadPackaged() const {
        T table;
        if (auto text = PackagedText(T::AssetName)) ParseTable(*text, table);
        return table;
    }

    // The archive's copy of the table, or nothing when the archive does not hold a readable one.
    template <class T>
    std::optional<T> LoadFromArchive() const {
        auto text = ArchiveText(T::AssetName);
        if (!text) return std::nullopt;
        T table;
        if (!ParseTable(*text, table)) {
            ReportUnusableArchiveTable(T::AssetName);
            return std::nullopt;
        }
        return table;
    }

    // The archive's copy when the table may come from an archive and the archive holds it,
    // otherwise the packaged table.
    template <class T>
    T Load() const {
        if constexpr (T::FromArchive) {
            if (auto fromArchive = LoadFromArchive<T>()) return std::move(*fromArchive);
        }
        return LoadPackaged<T>();
    }

  private:
    static void ReportUnusableArchiveTable(std::string_view assetName);

    std::filesystem::path folder_;
    std::shared_ptr<const platform::TableArchive> archive_;
};

}  // namespace zandrove
