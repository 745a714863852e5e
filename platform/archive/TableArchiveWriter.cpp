/*
 * Collects named byte blocks and turns them into a zip in memory with libzip. Add just stores the
 * entries; Finish checks them, builds the archive into a buffer source and copies the result out
 * with ReadSource. Finish changes nothing in the writer, so it can be called again, also after
 * further Adds.
 */
#include "platform/archive/TableArchiveWriter.h"

#include <zip.h>

#include <cstdio>

namespace platform {

namespace {

// 2020-01-01 00:00:00 in MS-DOS form: any fixed instant keeps the output reproducible.
constexpr zip_uint16_t kDosTime = 0;
// The year since 1980 sits from bit 9 up, the month in bits 5 to 8 and the day in the low five: 40
// << 9 is 20480, plus 32 and 1 gives 20513.
constexpr zip_uint16_t kDosDate = ((2020 - 1980) << 9) | (1 << 5) | 1;

// A zip with no entries is just its end record; libzip would write nothing at all.
std::vector<uint8_t> EmptyZip() {
    // The end record is 22 bytes long: this four-byte signature, then counts, sizes and offsets
    // that are rightly zero for no entries.
    std::vector<uint8_t> bytes(22, 0);
    bytes[0] = 'P';
    bytes[1] = 'K';
    bytes[2] = 5;
    bytes[3] = 6;
    return bytes;
}

// Everything written into the in-memory source, read back out.
bool ReadSource(zip_source_t* source, std::vector<uint8_t>& out) {
    // Seeks to the end to learn the size, then back to the start to read. On failure `out` may
    // already be resized, so the caller clears it.
    if (zip_source_open(source) < 0) return false;
    bool ok = zip_source_seek(source, 0, SEEK_END) == 0;
    zip_int64_t size = ok ? zip_source_tell(source) : -1;
    ok = size >= 0 && zip_source_seek(source, 0, SEEK_SET) == 0;
    if (ok) {
        out.resize(static_cast<size_t>(size));
        ok = size == 0 || zip_source_read(source, out.data(), static_cast<zip_uint64_t>(size)) == size;
    }
    zip_source_close(source);
    return ok;
}

}  // namespace

// Takes any name; an empty or repeated one is reported by Finish.
void TableArchiveWriter::Add(std::string name, std::vector<uint8_t> bytes) {
    entries_.push_back({std::move(name), std::move(bytes)});
}

void TableArchiveWriter::Add(std::string name, std::string_view text) {
    Add(std::move(name), std::vector<uint8_t>(text.begin(), text.end()));
}

ArchiveResult<std::vector<uint8_t>> TableArchiveWriter::Finish() const {
    ArchiveResult<std::vector<uint8_t>> result;
    if (entries_.empty()) {
        result.value = EmptyZip();
        return result;
    }
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (target == nullptr) {
        result.error = std::string("table archive writer: ") + zip_error_strerror(&error);
        zip_error_fini(&error);
        return result;
    }
    zip_source_keep(target);  // stays ours after zip_close, to read the result from
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    if (archive == nullptr) {
        result.error = std::string("table archive writer: ") + zip_error_strerror(&error);
        zip_error_fini(&error);
        // Freed twice: the failed open did not take over the first reference, and zip_source_keep
        // added a second.
        zip_source_free(target);
        zip_source_free(target);
        return result;
    }
    zip_error_fini(&error);

    for (const Entry& entry : entries_) {
        if (entry.name.empty()) {
            result.error = "table archive writer: an entry has no name";
            break;
        }
        // The entry's bytes are only read at zip_close, while this writer is still alive.
        zip_source_t* data = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
        // Without an overwrite flag libzip refuses a name that is already present, which is how a
        // repeated name becomes an error.
        zip_int64_t index = data ? zip_file_add(archive, entry.name.c_str(), data, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            // A source that was added belongs to the archive; one that was refused must be freed
            // here.
            if (data) zip_source_free(data);
            result.error = "table archive writer: cannot add " + entry.name + ": " + zip_strerror(archive);
            break;
        }
        auto i = static_cast<zip_uint64_t>(index);
        if (zip_set_file_compression(archive, i, ZIP_CM_DEFLATE, 9) != 0 ||
            zip_file_set_dostime(archive, i, kDosTime, kDosDate, 0) != 0) {
            result.error = "table archive writer: cannot set up " + entry.name + ": " + zip_strerror(archive);
            break;
        }
    }
    if (!result.error.empty()) {
        // Discarding drops the archive's reference to the target, and the free below drops the
        // kept one.
        zip_discard(archive);
        zip_source_free(target);
        return result;
    }
    if (zip_close(archive) != 0) {
        result.error = std::string("table archive writer: ") + zip_strerror(archive);
        // A failed zip_close leaves the archive open, so it still has to be discarded.
        zip_discard(archive);
        zip_source_free(target);
        return result;
    }
    if (!ReadSource(target, result.value)) {
        result.value.clear();
        result.error = "table archive writer: cannot read the built archive";
    }
    zip_source_free(target);
    return result;
}

}  // namespace platform
