/*
 * Finds a variant column of a BasicsEntity row by its name at run time, through pairs of name and
 * member pointer generated from the same macro list that declares the members.
 */
#include "game/core/tables/TuningTables.h"

#include <utility>

namespace zandrove {

namespace {

struct ColumnEntry {
    std::string_view name;
    float BasicsEntity::*member;
};

// For cn_a this yields {"cn_a", &BasicsEntity::cn_a}.
#define ZANDROVE_BASICS_ENTRY(column) ColumnEntry{#column, &BasicsEntity::column},
constexpr ColumnEntry kColumns[] = {ZANDROVE_BASICS_COLUMNS(ZANDROVE_BASICS_ENTRY)};
#undef ZANDROVE_BASICS_ENTRY

// Stops the build when the column list changes without kColumnCount.
static_assert(std::size(kColumns) == BasicsEntity::kColumnCount);

}  // namespace

float* BasicsEntity::Column(std::string_view name) {
    for (const ColumnEntry& column : kColumns)
        if (column.name == name) return &(this->*column.member);
    return nullptr;
}

const float* BasicsEntity::Column(std::string_view name) const {
    // The non-const lookup writes nothing; the cast just shares its scan.
    return const_cast<BasicsEntity*>(this)->Column(name);
}

const std::array<std::string_view, BasicsEntity::kColumnCount>& BasicsEntity::ColumnNames() {
    static const std::array<std::string_view, kColumnCount> names = [] {
        std::array<std::string_view, kColumnCount> out{};
        for (size_t i = 0; i < kColumnCount; ++i) out[i] = kColumns[i].name;
        return out;
    }();
    return names;
}

}  // namespace zandrove
