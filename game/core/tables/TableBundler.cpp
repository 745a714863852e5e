/*
 * Turns a folder of JSON table texts into one archive held in memory. The folder listing is
 * narrowed to the requested names, then each table is read, checked for JSON syntax and handed to
 * the archive writer. The basics table alone may be rewritten on the way, to carry a minimum
 * version. The first failure ends the build with an error result, so a partial archive is not
 * returned.
 */
#include "game/core/tables/TableBundler.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/text/NumberFormat.h"
#include "engine/text/NumberParse.h"
#include "game/core/tables/TuningTables.h"
#include "platform/archive/TableArchiveWriter.h"
#include "platform/files/FileSystem.h"

namespace zandrove {

namespace {

constexpr std::string_view kExtension = ".json";

// `error` must not be empty, since BundleResult::ok() judges success by that alone; bytes and
// tables stay empty.
BundleResult Failure(std::string error) {
    BundleResult result;
    result.error = std::move(error);
    return result;
}

// The asset names of the folder's tables, sorted.
platform::FileResultOf<std::vector<std::string>> ListTables(const std::filesystem::path& folder) {
    auto names = platform::FileSystem::List(folder);
    if (!names) return names;
    std::vector<std::string> tables;
    for (const std::string& name : names.value) {
        // The strict size comparison skips a file named just ".json", which would give an empty
        // asset name. "Level.json" becomes "Level".
        if (name.size() > kExtension.size() && name.ends_with(kExtension))
            tables.push_back(name.substr(0, name.size() - kExtension.size()));
    }
    return platform::FileResultOf<std::vector<std::string>>::Success(std::move(tables));
}

// The float as the table would write it (35, 1.1), not its binary expansion (1.100000023841858).
nlohmann::ordered_json TableNumber(float value) {
    const std::string text = engine::ToString(value);
    long long whole = 0;
    // Whole values are returned as integers because the JSON library would write the double 35 as
    // 35.0.
    if (engine::TryParseLong(text, whole)) return whole;
    double shortest = value;
    // Parsing the short text gives the double nearest 1.1, whereas widening the float directly
    // would keep its binary error and print the long form.
    engine::TryParseDouble(text, shortest);
    return shortest;
}

// Sets (or adds) the minimum-version row, keeping every other field and row as it was.
std::optional<std::string> WithMinimumVersion(const std::string& text, float version, std::string& error) {
    // The ordered JSON type keeps each row's fields in their original order when the text is
    // written back.
    auto json = nlohmann::ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
    auto entities = json.is_object() ? json.find("Entities") : json.end();
    if (!json.is_object() || entities == json.end() || !entities->is_array()) {
        error = "the basics table holds no \"Entities\" list of rows";
        return std::nullopt;
    }
    for (auto& row : *entities) {
        // Only the first matching row changes, in line with TableOf::FindFirst, which also stops
        // at the first match.
        if (row.is_object() && row.value("key", std::string()) == basics::MinimumVersionKey) {
            row["value"] = TableNumber(version);
            return json.dump(1, '\t');
        }
    }
    // A new row gets one more than the highest integer id, and at least 1: ids 3 and 7 give 8, an
    // empty list gives 1.
    int nextId = 1;
    for (const auto& row : *entities)
        if (row.is_object() && row.contains("id") && row["id"].is_number_integer())
            nextId = std::max(nextId, row["id"].get<int>() + 1);
    nlohmann::ordered_json row;
    row["id"] = nextId;
    row["key"] = std::string(basics::MinimumVersionKey);
    row["value"] = TableNumber(version);
    entities->push_back(std::move(row));
    return json.dump(1, '\t');
}

}  // namespace

BundleResult BuildTableArchive(const BundleOptions& options) {
    auto listed = ListTables(options.tablesDir);
    if (!listed) return Failure("cannot list the tables folder: " + listed.error);

    std::vector<std::string> names;
    if (options.only.empty()) {
        names = listed.value;
    } else {
        for (const std::string& wanted : options.only) {
            if (std::find(listed.value.begin(), listed.value.end(), wanted) == listed.value.end())
                return Failure("no table \"" + wanted + "\" in " + options.tablesDir.string());
            // Repeated requests are dropped and first-mention order is kept, so Level, map, Level
            // packs Level, then map.
            if (std::find(names.begin(), names.end(), wanted) == names.end()) names.push_back(wanted);
        }
    }
    if (names.empty()) return Failure("no tables in " + options.tablesDir.string());
    // Checked before any table is read: a selection without basics is refused, not silently
    // extended.
    if (options.minVersion &&
        std::find(names.begin(), names.end(), std::string(basics::AssetName)) == names.end())
        return Failure("a minimum version needs the basics table in the archive");

    platform::TableArchiveWriter writer;
    for (const std::string& name : names) {
        const auto path = options.tablesDir / (name + std::string(kExtension));
        auto read = platform::FileSystem::ReadAll(path);
        if (!read) return Failure("cannot read " + path.string() + ": " + read.error);
        std::string text(read.value.begin(), read.value.end());
        if (!nlohmann::json::accept(text)) return Failure("table " + name + " is not valid JSON");
        if (options.minVersion && name == basics::AssetName) {
            std::string error;
            auto changed = WithMinimumVersion(text, *options.minVersion, error);
            if (!changed) return Failure("table basics: " + error);
            text = std::move(*changed);
        }
        // Tables other than a rewritten basics go in with the text exactly as read, formatting
        // included.
        writer.Add(name + std::string(kExtension), std::string_view(text));
    }

    auto finished = writer.Finish();
    if (!finished) return Failure("cannot build the archive: " + finished.error);
    BundleResult result;
    result.bytes = std::move(finished.value);
    result.tables = std::move(names);
    return result;
}

}  // namespace zandrove
