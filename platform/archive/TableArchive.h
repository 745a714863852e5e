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
    // Nothing from outside may inflate past these. An archive whose entries declare more than
    // kMaxTotalBytes together does not open; an entry declaring more than kMaxEntryBytes does not
    // load; an entry that inflates past its declared size (a lying header) is cut off and does not
    // load either, so an open archive never yields more than its declared total.
    static constexpr uint64_t kMaxEntryBytes = uint64_t{16} << 20;
    static constexpr uint64_t kMaxTotalBytes = uint64_t{64} << 20;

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
    // The stored names of the entries read whole so far, in the order first read; kept after Close.
    const std::vector<std::string>& LoadedNames() const { return loaded_; }

  private:
    TableArchive() = default;
    // Index of the entry for an asset or stored name, or -1.
    long long Locate(std::string_view name) const;
    // The sum of the declared sizes of the entries, or an error for an entry that declares none.
    ArchiveResult<uint64_t> DeclaredTotal() const;

    std::vector<uint8_t> bytes_;  // the zip reads from these in place
    zip* zip_ = nullptr;
    mutable std::vector<std::string> loaded_;
};

}  // namespace platform
