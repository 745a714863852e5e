#pragma once
// Builds a table archive in memory, for the bundling tool and tests. The output depends only on
// the entries and their order: every entry carries the same fixed timestamp.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/archive/ArchiveResult.h"

namespace platform {

class TableArchiveWriter {
  public:
    // The name is stored as given; tables go in as "<AssetName>.json".
    void Add(std::string name, std::vector<uint8_t> bytes);
    void Add(std::string name, std::string_view text);

    size_t size() const { return entries_.size(); }

    // The zip's bytes (deflated entries, in the order added). An empty or repeated name is an error.
    ArchiveResult<std::vector<uint8_t>> Finish() const;

  private:
    struct Entry {
        std::string name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Entry> entries_;
};

}  // namespace platform
