/*
 * Wraps POSIX calls and std::filesystem so that failures come back as result values with a
 * readable text. The Fail helpers turn an errno or error_code into such a result, keeping "not
 * found" apart from other failures. WriteAtomic prepares the full content under a temporary name
 * and lets a single rename publish it; the order of its steps is what protects the old file.
 */
#include "platform/files/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/log/Debug.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

std::string Describe(std::string_view what, const fs::path& path, int err) {
    std::string text(what);
    text += " ";
    text += path.string();
    text += ": ";
    text += std::strerror(err);
    return text;
}

FileResult Fail(std::string_view what, const fs::path& path, int err) {
    return FileResult::Failure(err == ENOENT ? FileError::NotFound : FileError::Failed,
                               Describe(what, path, err));
}

FileResult Fail(std::string_view what, const fs::path& path, const std::error_code& ec) {
    return FileResult::Failure(
        ec == std::errc::no_such_file_or_directory ? FileError::NotFound : FileError::Failed,
        std::string(what) + " " + path.string() + ": " + ec.message());
}

// Writes everything, riding out short writes and interrupted calls.
bool WriteFully(int fd, const std::uint8_t* data, size_t size) {
    // A short write is not an error: if 4 of 10 bytes are taken, data moves on by 4 and the loop
    // tries the other 6.
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Makes a rename inside `folder` survive a power cut.
int SyncFolder(const fs::path& folder) {
    // The rename is recorded in the folder, not in the file, so the folder needs its own fsync.
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int err = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return err;
}

}  // namespace

FileResult FileSystem::WriteAtomic(const fs::path& path, std::string_view bytes) {
    return WriteAtomic(path, std::span<const std::uint8_t>(
                                 reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

FileResult FileSystem::WriteAtomic(const fs::path& path, std::span<const std::uint8_t> bytes) {
    if (!path.has_filename()) {
        return FileResult::Failure(FileError::Refused, "write " + path.string() + ": not a file name");
    }
    // A bare file name has no parent path; its folder is the working directory.
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");

    // The temporary file must sit in the target's folder because rename cannot cross file systems.
    // mkostemp replaces the six X characters in place with a unique ending.
    std::string temp = (folder / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return Fail("write", path, errno);

    // Shared exit for failures after the temporary file exists. The error number is passed by
    // value, so close and unlink cannot overwrite it before it is reported.
    auto abandon = [&](std::string_view what, int err) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return Fail(what, path, err);
    };

    // A replaced file keeps its permissions; mkostemp already made a new one owner-only.
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        if (::fchmod(fd, old.st_mode & 07777) != 0) return abandon("write", errno);
    }
    if (!WriteFully(fd, bytes.data(), bytes.size())) return abandon("write", errno);
    // The content must reach the disk before the rename; otherwise a power cut could leave the new
    // name pointing at incomplete data.
    if (::fsync(fd) != 0) return abandon("sync", errno);
    int closed = ::close(fd);
    // The descriptor is gone even if close failed; -1 keeps abandon from closing it a second time.
    fd = -1;
    if (closed != 0) return abandon("write", errno);
    if (::rename(temp.c_str(), path.c_str()) != 0) return abandon("replace", errno);

    // The new content is in place for every reader; only its survival of a power cut is in doubt.
    if (int err = SyncFolder(folder); err != 0) {
        // Only a warning, since a failure result would tell the caller that the old content is
        // still there.
        engine::Debug::LogWarning(Describe("sync folder of", path, err));
    }
    return FileResult::Success();
}

FileResultOf<Bytes> FileSystem::ReadAll(const fs::path& path, std::size_t maxBytes) {
    auto tooLarge = [&] {
        return FileResultOf<Bytes>::Failure(FileError::Failed, "read " + path.string() +
                                                                   ": larger than its limit of " +
                                                                   std::to_string(maxBytes) + " bytes");
    };
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return FileResultOf<Bytes>::From(Fail("read", path, errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        int err = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd);
        return FileResultOf<Bytes>::From(Fail("read", path, err));
    }
    // Rejects an oversized file before any memory is reserved for it.
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return tooLarge();
    }
    Bytes bytes;
    bytes.reserve(static_cast<size_t>(st.st_size));
    std::uint8_t buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            return FileResultOf<Bytes>::From(Fail("read", path, err));
        }
        // The file may have grown since it was measured.
        if (static_cast<size_t>(n) > maxBytes - bytes.size()) {
            ::close(fd);
            return tooLarge();
        }
        // The check above keeps bytes.size() at or below maxBytes, so the subtraction in it cannot
        // wrap round on the next pass.
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    return FileResultOf<Bytes>::Success(std::move(bytes));
}

bool FileSystem::Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

FileResult FileSystem::Delete(const fs::path& path) {
    std::error_code ec;
    fs::remove_all(path, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) return Fail("delete", path, ec);
    return FileResult::Success();
}

FileResultOf<std::vector<std::string>> FileSystem::List(const fs::path& folder) {
    using Result = FileResultOf<std::vector<std::string>>;
    std::error_code ec;
    // Without ec the constructor would throw; a missing folder arrives here as an error code.
    fs::directory_iterator it(folder, ec);
    if (ec) return Result::From(Fail("list", folder, ec));
    std::vector<std::string> names;
    for (fs::directory_iterator end; it != end; it.increment(ec)) {
        names.push_back(it->path().filename().string());
    }
    // A failed increment turns the iterator into the end iterator, so the loop stops as if
    // finished. This check keeps a partial list from passing as complete.
    if (ec) return Result::From(Fail("list", folder, ec));
    std::sort(names.begin(), names.end());
    return Result::Success(std::move(names));
}

FileResultOf<std::int64_t> FileSystem::CreationTime(const fs::path& path) {
    using Result = FileResultOf<std::int64_t>;
    struct statx info {};
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_MTIME, &info) != 0)
        return Result::From(Fail("creation time", path, errno));
    // The kernel sets the mask bit only if the file system supplied a birth time, so the field
    // must not be read without testing it.
    const struct statx_timestamp& when = (info.stx_mask & STATX_BTIME) ? info.stx_btime : info.stx_mtime;
    // Widened to 64 bits before multiplying: 2 s and 5 ns become 2000000005.
    return Result::Success(static_cast<std::int64_t>(when.tv_sec) * 1000000000 + when.tv_nsec);
}

FileResult FileSystem::MakeDirectory(const fs::path& folder, fs::perms perms) {
    if (folder.empty()) return FileResult::Failure(FileError::Refused, "make folder: empty path");
    // Walk down from the root so every level we create gets the requested permissions.
    fs::path current;
    // For "/a/b" the parts are "/", "a" and "b", so current grows through "/", "/a" and "/a/b".
    for (const fs::path& part : folder) {
        if (part.empty()) continue;  // the empty name a trailing '/' leaves
        current /= part;
        if (::mkdir(current.c_str(), static_cast<mode_t>(perms)) == 0) continue;
        // Saved at once, because the stat calls below may change errno.
        int err = errno;
        struct stat st {};
        // stat follows links, so a link to a folder counts as a folder.
        if (err == EEXIST && ::stat(current.c_str(), &st) == 0) {
            if (S_ISDIR(st.st_mode)) continue;
            return Fail("make folder", current, ENOTDIR);
        }
        // Creating "/" or another level that exists but cannot be created by us is fine if it is there.
        if (::stat(current.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
        return Fail("make folder", current, err);
    }
    return FileResult::Success();
}

FileResult FileSystem::Move(const fs::path& from, const fs::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        int err = errno;
        // rename also reports ENOENT when the target's folder is missing. Only an absent source
        // becomes NotFound; the other case is Failed.
        return FileResult::Failure(err == ENOENT && !Exists(from) ? FileError::NotFound : FileError::Failed,
                                   Describe("move " + from.string() + " to", to, err));
    }
    return FileResult::Success();
}

}  // namespace platform
