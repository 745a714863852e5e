#pragma once
// Packaged bytes loaded by path: a table, a term list, any data file.

#include <string>
#include <string_view>

namespace engine {

struct TextAsset {
    std::string name;
    std::string bytes;

    std::string_view text() const { return bytes; }
};

}  // namespace engine
