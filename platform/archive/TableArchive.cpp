/*
 * Opens a zip held in memory through libzip and hands out its entries as bytes or text. Open moves
 * the bytes into the object, opens the zip over them and checks the sum of the declared sizes
 * before it gives the archive out. Names are resolved by Locate, and LoadText converts what
 * LoadBytes returns. Each successful load leaves the entry's stored name in loaded_, and failures
 * come back as an error text.
 */
#include "platform/archive/TableArchive.h"

#include <zip.h>

#include <algorithm>

namespace platform {

namespace {

constexpr std::string_view kTableSuffix = ".json";

std::string ZipErrorText(zip_error_t* error) {
    const char* text = zip_error_strerror(error);
    return text ? text : "unknown zip error";
}

}  // namespace

ArchiveResult<std::shared_ptr<TableArchive>> TableArchive::Open(std::vector<uint8_t> bytes) {
    ArchiveResult<std::shared_ptr<TableArchive>> result;
    if (bytes.empty()) {
        result.error = "table archive: no bytes";
        return result;
    }
    // The constructor is private, which std::make_shared could not reach, hence the plain new.
    std::shared_ptr<TableArchive> archive(new TableArchive());
    // The bytes must be in their final place before the source is created: the source keeps a
    // pointer to them, and the 0 passed as its third argument leaves their ownership here.
    archive->bytes_ = std::move(bytes);

    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source =
        zip_source_buffer_create(archive->bytes_.data(), archive->bytes_.size(), 0, &error);
    if (source == nullptr) {
        result.error = "table archive: " + ZipErrorText(&error);
        zip_error_fini(&error);
        return result;
    }
    archive->zip_ = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (archive->zip_ == nullptr) {
        // libzip takes over the source only when the open succeeds, so on failure it is still ours
        // to free.
        zip_source_free(source);
        result.error = "table archive: " + ZipErrorText(&error);
        zip_error_fini(&error);
        return result;
    }
    zip_error_fini(&error);
    // From here zip_ is set, so the early returns below release the zip through the destructor of
    // `archive`.
    auto total = archive->DeclaredTotal();
    if (!total) {
        result.error = std::move(total.error);
        return result;
    }
    if (total.value > kMaxTotalBytes) {
        result.error = "table archive: its entries declare " + std::to_string(total.value) +
                       " bytes, more than the limit of " + std::to_string(kMaxTotalBytes);
        return result;
    }
    result.value = std::move(archive);
    return result;
}

// Adds up what the entries claim without inflating them. With the limit at 67108864 bytes, an
// entry claiming 2^63 counts as 67108865, which is already enough for Open to refuse the archive.
ArchiveResult<uint64_t> TableArchive::DeclaredTotal() const {
    ArchiveResult<uint64_t> result;
    zip_int64_t count = zip_get_num_entries(zip_, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(zip_, static_cast<zip_uint64_t>(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
            result.error = "table archive: entry " + std::to_string(i) + " declares no size";
            return result;
        }
        // Capped so that a sum of huge claims cannot wrap around.
        result.value += std::min<uint64_t>(stat.size, kMaxTotalBytes + 1);
    }
    return result;
}

TableArchive::~TableArchive() { Close(); }

// The zip goes before the bytes it reads from. Calling this twice does no harm, since zip_ is null
// the second time; the destructor relies on that after an explicit Close.
void TableArchive::Close() {
    if (zip_ != nullptr) zip_discard(zip_);
    zip_ = nullptr;
    bytes_.clear();
    bytes_.shrink_to_fit();
}

// Tries the name as given, then with the suffix: "basics" looks for "basics" and then
// "basics.json", while "basics.json" gets a single try. The copy is needed because libzip wants a
// null-terminated name and a string_view need not be one.
long long TableArchive::Locate(std::string_view name) const {
    if (zip_ == nullptr || name.empty()) return -1;
    std::string stored(name);
    zip_int64_t index = zip_name_locate(zip_, stored.c_str(), 0);
    if (index < 0 && !stored.ends_with(kTableSuffix)) {
        stored += kTableSuffix;
        index = zip_name_locate(zip_, stored.c_str(), 0);
    }
    return index;
}

bool TableArchive::Contains(std::string_view name) const { return Locate(name) >= 0; }

std::vector<std::string> TableArchive::Names() const {
    std::vector<std::string> names;
    if (zip_ == nullptr) return names;
    zip_int64_t count = zip_get_num_entries(zip_, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(zip_, static_cast<zip_uint64_t>(i), 0);
        if (name == nullptr) continue;
        std::string_view view(name);
        if (view.empty() || view.back() == '/') continue;  // folders hold no table
        names.emplace_back(view);
    }
    return names;
}

// Checks the declared size before anything is allocated or inflated, then reads in chunks and
// stops at the first error.
ArchiveResult<std::vector<uint8_t>> TableArchive::LoadBytes(std::string_view name) const {
    ArchiveResult<std::vector<uint8_t>> result;
    if (zip_ == nullptr) {
        result.error = "table archive: closed, cannot load " + std::string(name);
        return result;
    }
    long long index = Locate(name);
    if (index < 0) {
        result.error = "table archive: no entry " + std::string(name);
        return result;
    }
    auto entry = static_cast<zip_uint64_t>(index);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(zip_, entry, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
        result.error = "table archive: " + std::string(name) + " declares no size";
        return result;
    }
    const uint64_t declared = stat.size;
    if (declared > kMaxEntryBytes) {
        result.error = "table archive: " + std::string(name) + " declares " + std::to_string(declared) +
                       " bytes, more than the limit of " + std::to_string(kMaxEntryBytes);
        return result;
    }
    // Reserved after the limit check, so a false header can claim at most 16 MiB of memory here.
    result.value.reserve(static_cast<size_t>(declared));
    zip_file_t* file = zip_fopen_index(zip_, entry, 0);
    if (file == nullptr) {
        result.error = "table archive: cannot open " + std::string(name) + ": " + zip_strerror(zip_);
        result.value.clear();
        return result;
    }
    uint8_t chunk[64 * 1024];
    for (;;) {
        zip_int64_t n = zip_fread(file, chunk, sizeof chunk);
        if (n < 0) {
            result.error = "table archive: cannot read " + std::string(name) + ": " + zip_file_strerror(file);
            break;
        }
        if (n == 0) break;
        // The declared size may lie: never take more than it claimed.
        if (static_cast<uint64_t>(n) > declared - result.value.size()) {
            result.error = "table archive: " + std::string(name) + " holds more than its declared " +
                           std::to_string(declared) + " bytes";
            break;
        }
        // Reached only when the chunk fits, so the size stays at or below `declared`; the unsigned
        // subtraction in the check above would wrap around otherwise.
        result.value.insert(result.value.end(), chunk, chunk + n);
    }
    // Closing can report an error too; it is taken up only if reading gave none, so the first
    // cause is the one reported.
    if (zip_fclose(file) != 0 && result.error.empty()) {
        result.error = "table archive: cannot read " + std::string(name);
    }
    // A failed load returns no partial data and is not noted. A good one is noted by its stored
    // name, so loading "basics" and then "basics.json" from the same entry adds one name.
    if (!result.error.empty()) {
        result.value.clear();
    } else if (const char* stored = zip_get_name(zip_, entry, 0);
               stored && std::find(loaded_.begin(), loaded_.end(), stored) == loaded_.end()) {
        loaded_.emplace_back(stored);
    }
    return result;
}

ArchiveResult<std::string> TableArchive::LoadText(std::string_view name) const {
    ArchiveResult<std::string> result;
    auto bytes = LoadBytes(name);
    if (!bytes) {
        result.error = std::move(bytes.error);
        return result;
    }
    result.value.assign(bytes.value.begin(), bytes.value.end());
    return result;
}

}  // namespace platform
