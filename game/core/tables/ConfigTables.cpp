#include "game/core/tables/ConfigTables.h"

#include <algorithm>

#include "game/core/tables/TableReader.h"

namespace zandrove {

// Every table's reader, instantiated here once: the rest of the game reads tables through
// TableLoader without compiling the JSON library. The readers' addresses sit in a variable of the
// explicitly instantiated class, so each reader is emitted out of line whatever gets inlined.
template <class Tables>
struct TableReaders;
template <class... T>
struct TableReaders<std::tuple<T...>> {
    static const std::tuple<bool (*)(std::string_view, T&)...> readers;
};
template <class... T>
const std::tuple<bool (*)(std::string_view, T&)...> TableReaders<std::tuple<T...>>::readers{&ParseTable<T>...};

template struct TableReaders<ConfigTables::All>;

ConfigTables ConfigTables::Load(const TableLoader& loader) {
    ConfigTables tables;
    tables.ForEach([&](auto& table) {
        using T = std::decay_t<decltype(table)>;
        if constexpr (T::FromArchive) {
            if (auto fromArchive = loader.LoadFromArchive<T>()) {
                table = std::move(*fromArchive);
                tables.fromArchive_.emplace_back(T::AssetName);
                return;
            }
        }
        table = loader.LoadPackaged<T>();
    });
    return tables;
}

bool ConfigTables::IsFromArchive(std::string_view assetName) const {
    return std::find(fromArchive_.begin(), fromArchive_.end(), assetName) != fromArchive_.end();
}

}  // namespace zandrove
