#pragma once
// The reader behind ParseTable (declared in TableLoader.h): for ConfigTables.cpp, which
// instantiates it for every table once, and for a table read outside ConfigTables::All.

#include <string>
#include <string_view>

#include "engine/json/JsonRecord.h"
#include "game/core/tables/TableLoader.h"

namespace zandrove {

template <class T>
bool ParseTable(std::string_view text, T& table) {
    table.Entities.clear();
    return ForEachTableRow(text, T::AssetName, [&](const engine::json::Json& json, const std::string& context) {
        typename T::RowType row{};
        engine::json::Read(json, row, context);
        table.Entities.push_back(std::move(row));
    });
}

}  // namespace zandrove
