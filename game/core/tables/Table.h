#pragma once
// The shape every configuration table shares: a class named like its asset, holding its rows in
// `Entities` in the order of the table data (several readers take rows by position). Each table
// class names its asset (`AssetName`) and says whether a downloaded table archive may replace the
// packaged copy (`FromArchive`).
//
// A lookup returns the first row in list order that matches, or null: tables may hold repeated
// keys, and every reader takes the first.

#include <cstddef>
#include <string_view>
#include <vector>

namespace zandrove {

template <class Row>
struct TableOf {
    using RowType = Row;

    std::vector<Row> Entities;

    template <class Pred>
    const Row* FindFirst(Pred&& matches) const {
        for (const Row& row : Entities)
            if (matches(row)) return &row;
        return nullptr;
    }
    template <class Pred>
    Row* FindFirst(Pred&& matches) {
        for (Row& row : Entities)
            if (matches(row)) return &row;
        return nullptr;
    }

    size_t size() const { return Entities.size(); }
    bool empty() const { return Entities.empty(); }
};

}  // namespace zandrove
