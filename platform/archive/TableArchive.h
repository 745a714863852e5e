#pragma once
// A table archive: a zip held in memory (downloaded, cached or packaged) with one JSON text per
// configuration table. Tables are stored as "<AssetName>.json"; every lookup takes either the asset
// name ("basics") or the stored name ("basics.json"), exact and case-sensitive, the stored name first.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/archive/ArchiveResult.h"

struct zip;

namespace platform {

class TableArchive {
  public:
    // Never crashes on bad input: empty, truncated, corrupt or random bytes give an error result.
    static ArchiveResult<std::shared_ptr<TableArchive>> Open(std::vector<uint8_t> bytes);

    ~TableArchive();
    TableArchive(const TableArchive&) = delete;
    TableArchive& operator=(const TableArchive&) = delete;

    bool isOpen() const { return zip_ != nullptr; }
    bool Contains(std::string_view name) const;
    // The stored names of the file entries, in archive order.
    std::vector<std::string> Names() const;
    // An entry's data; damaged data (bad checksum, broken compression) is an error.
    ArchiveResult<std::vector<uint8_t>> LoadBytes(std::string_view name) const;
    ArchiveResult<std::string> LoadText(std::string_view name) const;
    // Frees the archive; what was loaded from it stays valid, later lookups find nothing.
    void Close();

  private:
    TableArchive() = default;
    // Index of the entry for an asset or stored name, or -1.
    long long Locate(std::string_view name) const;

    std::vector<uint8_t> bytes_;  // the zip reads from these in place
    zip* zip_ = nullptr;
};

}  // namespace platform
