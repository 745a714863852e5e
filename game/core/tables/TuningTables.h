#pragma once
// The two key-value tuning tables: `basics` (with its per-language A/B variant columns) and
// `AIConfig`. `GameConfig` reads both by key.

#include <array>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/json/JsonFields.h"
#include "game/core/tables/Table.h"

namespace zandrove {

// The A/B variant columns of `basics`, language code + "_" + group letter, in table order.
#define ZANDROVE_BASICS_COLUMNS(X)                                                                           \
    X(cn_a)                                                                                                  \
    X(cn_b) X(cn_c) X(cn_d) X(en_a) X(en_b) X(en_c) X(en_d) X(jp_a) X(jp_b) X(jp_c) X(jp_d) X(kr_a) X(kr_b)  \
        X(kr_c) X(kr_d) X(br_a) X(br_b) X(br_c) X(br_d) X(fr_a) X(fr_b) X(fr_c) X(fr_d) X(de_a) X(de_b)      \
            X(de_c) X(de_d) X(it_a) X(it_b) X(it_c) X(it_d) X(es_a) X(es_b) X(es_c) X(es_d) X(ru_a) X(ru_b)  \
                X(ru_c) X(ru_d) X(ind_a) X(ind_b) X(ind_c) X(ind_d) X(th_a) X(th_b) X(th_c) X(th_d) X(tur_a) \
                    X(tur_b) X(tur_c) X(tur_d) X(cnt_a) X(cnt_b) X(cnt_c) X(cnt_d)

// One tuning key of `basics`. Integer settings are stored as floats; the reader converts them.
struct BasicsEntity {
    int id = 0;  // row number; the A/B override tests a column over the rows below 50 only
    std::string key;
    float value = 0;
#define ZANDROVE_BASICS_MEMBER(column) float column = 0;
    ZANDROVE_BASICS_COLUMNS(ZANDROVE_BASICS_MEMBER)
#undef ZANDROVE_BASICS_MEMBER

    static constexpr size_t kColumnCount = 56;

    // The variant column of that name ("ru_b"), or null when there is none.
    float* Column(std::string_view name);
    const float* Column(std::string_view name) const;
    static const std::array<std::string_view, kColumnCount>& ColumnNames();

    static constexpr auto Fields() {
#define ZANDROVE_BASICS_FIELD(column) , ZFIELD(BasicsEntity, column)
        return std::make_tuple(ZFIELD(BasicsEntity, id), ZFIELD(BasicsEntity, key),
                               ZFIELD(BasicsEntity, value) ZANDROVE_BASICS_COLUMNS(ZANDROVE_BASICS_FIELD));
#undef ZANDROVE_BASICS_FIELD
    }
};

struct basics : TableOf<BasicsEntity> {
    static constexpr std::string_view AssetName = "basics";
    static constexpr bool FromArchive = true;
    // The key an archive's lowest allowed app version is stored under.
    static constexpr std::string_view MinimumVersionKey = "最小版本号";

    const BasicsEntity* FindByKey(std::string_view key) const {
        return FindFirst([&](const BasicsEntity& row) { return row.key == key; });
    }
    BasicsEntity* FindByKey(std::string_view key) {
        return FindFirst([&](const BasicsEntity& row) { return row.key == key; });
    }
};

struct AIEntity {
    int ID = 0;
    std::string key;
    float value = 0;

    static constexpr auto Fields() {
        return std::make_tuple(ZFIELD(AIEntity, ID), ZFIELD(AIEntity, key), ZFIELD(AIEntity, value));
    }
};

struct AIConfig : TableOf<AIEntity> {
    static constexpr std::string_view AssetName = "AIConfig";
    static constexpr bool FromArchive = true;

    const AIEntity* FindByKey(std::string_view key) const {
        return FindFirst([&](const AIEntity& row) { return row.key == key; });
    }
};

}  // namespace zandrove
