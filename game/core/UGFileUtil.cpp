/*
 * Lists, hashes, copies, moves, reads and writes files named by path text, keeping no state
 * between calls. Failures show up as log lines, false or empty results, since the file system
 * calls here take an error code instead of throwing. Listings and folder copies read each folder
 * through SortedEntries and recurse into subfolders. Larger operations are built from the small
 * ones, so the order of their steps matters, as in Rename, which clears the target before it
 * moves.
 */
#include "game/core/UGFileUtil.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "engine/log/Debug.h"
#include "engine/text/Strings.h"
#include "engine/text/Utf8.h"
#include "game/core/Utility.h"
#include "platform/crypto/Crypto.h"
#include "platform/files/FileSystem.h"

namespace zandrove::Game {

namespace fs = std::filesystem;

namespace {

bool IsDirectory(const fs::path& path) {
    // With an error code, a missing or unreachable path answers false instead of throwing.
    std::error_code error;
    return fs::is_directory(path, error);
}

bool IsRegularFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// The entries of a folder in name order, so that listings do not depend on the file system.
std::vector<fs::directory_entry> SortedEntries(const fs::path& folder) {
    std::vector<fs::directory_entry> entries;
    std::error_code error;
    // An error while opening or advancing ends the loop, and the entries gathered so far are still
    // returned.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        entries.push_back(*it);
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
    return entries;
}

// Search patterns as folder listings take them: * any run of characters, ? any one.
bool Matches(std::string_view name, std::string_view pattern) {
    // Greedy match that remembers only the latest star: `star` is its place in the pattern and
    // `mark` the place in the name where the text after it was last tried. With name "abcb" and
    // pattern "*b", the first b matches, the pattern runs out at c, and the star then stretches
    // until the last b fits.
    size_t n = 0, p = 0, star = std::string_view::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            // Mismatch after a star: let the star take one more character and retry the rest of
            // the pattern from there.
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // The name is used up here, so only trailing stars may be left in the pattern.
    return p == pattern.size();
}

void CollectDirs(const fs::path& folder, const std::string& prefix, std::vector<std::string>& result,
                 bool includeSubDir) {
    for (const fs::directory_entry& entry : SortedEntries(folder)) {
        if (!IsDirectory(entry.path())) continue;
        std::string relative = prefix + entry.path().filename().string();
        // A folder goes in before its subfolders, giving an order such as "a", "a/b", "c", with
        // paths relative to the starting folder.
        result.push_back(relative);
        if (includeSubDir) CollectDirs(entry.path(), relative + "/", result, includeSubDir);
    }
}

void CollectFiles(const fs::path& folder, const std::string& prefix, bool inChildDir,
                  const std::vector<std::string>& patterns, std::vector<std::string>& result) {
    // Read once and used for each pattern as well as for the descent into subfolders.
    const std::vector<fs::directory_entry> entries = SortedEntries(folder);
    auto addMatching = [&](const std::string* pattern) {
        for (const fs::directory_entry& entry : entries) {
            if (!IsRegularFile(entry.path())) continue;
            std::string name = entry.path().filename().string();
            if (!pattern || Matches(name, *pattern)) result.push_back(prefix + name);
        }
    };
    if (patterns.empty()) {
        addMatching(nullptr);
    } else {
        // Results are grouped by pattern, then by name: "*.png|*.jpg" lists a folder's png files
        // before its jpg files. A file that fits two patterns is listed twice.
        for (const std::string& pattern : patterns) addMatching(&pattern);
    }
    // Subfolders come after the folder's own files and are searched with the same patterns.
    if (!inChildDir) return;
    for (const fs::directory_entry& entry : entries) {
        if (IsDirectory(entry.path()))
            CollectFiles(entry.path(), prefix + entry.path().filename().string() + "/", inChildDir, patterns,
                         result);
    }
}

std::string Cased(std::string hex, bool upper) { return upper ? engine::Strings::ToUpper(hex) : hex; }

void LogFailure(const char* operation, const platform::FileResult& result) {
    if (!result) engine::Debug::LogWarning(std::string("UGFileUtil.") + operation + ": " + result.error);
}

}  // namespace

// ---- queries ----

bool UGFileUtil::ExistsFile(std::string_view fileName) {
    if (fileName.starts_with("file://")) fileName.remove_prefix(7);
    return ExitsFile(fileName);
}

bool UGFileUtil::ExitsFile(std::string_view fileName) { return IsRegularFile(fs::path(fileName)); }

bool UGFileUtil::ExitsDir(std::string_view dirName) { return IsDirectory(fs::path(dirName)); }

int64_t UGFileUtil::FileSize(std::string_view fileName) { return Utility::GetFileSize(fs::path(fileName)); }

void UGFileUtil::GetAllDirs(std::string_view basePath, std::vector<std::string>& result, bool includeSubDir) {
    if (!ExitsDir(basePath)) return;
    CollectDirs(fs::path(basePath), "", result, includeSubDir);
}

void UGFileUtil::GetAllFiles(std::string_view basePath, bool inChildDir, std::string_view extList,
                             std::vector<std::string>& result) {
    if (!ExitsDir(basePath)) return;
    std::vector<std::string> patterns;
    // Patterns cover the whole file name, so an extension is given as "*.txt", not ".txt". An
    // empty `extList` leaves the list empty, which CollectFiles takes as all files.
    if (!extList.empty()) patterns = engine::Strings::Split(extList, '|');
    CollectFiles(fs::path(basePath), "", inChildDir, patterns, result);
}

// ---- digests and texts ----

std::optional<std::string> UGFileUtil::MD5EncryptFile(std::string_view fileName, bool upper) {
    // The whole file is held in memory while it is hashed.
    platform::FileResultOf<platform::Bytes> bytes = platform::FileSystem::ReadAll(fs::path(fileName));
    if (!bytes) {
        engine::Debug::LogError("md5file() fail, error:" + bytes.error);
        return std::nullopt;
    }
    return MD5EncryptBytes(bytes.value, upper);
}

std::string UGFileUtil::MD5EncryptBytes(std::span<const uint8_t> b, bool upper) {
    return Cased(platform::Md5Hex(b), upper);
}

std::string UGFileUtil::MD5EncryptString(std::string_view str, bool upper) {
    // An empty text gives an empty result, whereas MD5EncryptBytes hashes even an empty span.
    if (str.empty()) return {};
    return Cased(platform::Md5Hex(str), upper);
}

std::string UGFileUtil::GetStringForLen(std::string_view text, int length) {
    std::string out;
    int width = 0;
    size_t pos = 0;
    // The width is tested before a character is added, so the last one may overshoot but is never
    // cut: "a中b" with length 2 gives "a中", of width 3.
    while (width < length && pos < text.size()) {
        const size_t start = pos;
        const char32_t c = engine::Utf8::DecodeAt(text, pos);
        // Characters up to code 254 count 1, the rest up to 0xFFFF count 2, and those beyond count
        // 4.
        width += c > 0xFFFF ? 4 : (c > 254 ? 2 : 1);
        out.append(text.substr(start, pos - start));
    }
    return out;
}

// ---- copies and paths ----

void UGFileUtil::CopyDirectory(std::string_view srcdir, std::string_view desdir) {
    const fs::path source(srcdir);
    const fs::path target(desdir);
    if (!ExitsDir(srcdir)) return;
    // The contents of the source are merged into the target: files of the same name are
    // overwritten, and others already there stay. If the target folder cannot be made, this branch
    // is given up.
    if (!CreateDir(desdir)) return;
    for (const fs::directory_entry& entry : SortedEntries(source)) {
        const fs::path to = target / entry.path().filename();
        if (IsDirectory(entry.path())) {
            CopyDirectory(entry.path().string(), to.string());
        } else {
            std::error_code error;
            // A file that fails to copy is logged and the loop goes on with the next entry.
            fs::copy_file(entry.path(), to, fs::copy_options::overwrite_existing, error);
            if (error)
                engine::Debug::LogWarning("UGFileUtil.CopyDirectory: " + entry.path().string() + ": " +
                                          error.message());
        }
    }
}

void UGFileUtil::CopyFile(std::string_view srcDir, std::string_view desDir, std::string_view fileName) {
    std::error_code error;
    // The target folder must already exist, since copy_file does not create it.
    fs::copy_file(fs::path(srcDir) / fileName, fs::path(desDir) / fileName,
                  fs::copy_options::overwrite_existing, error);
    if (error)
        engine::Debug::LogWarning("UGFileUtil.CopyFile: " + std::string(fileName) + ": " + error.message());
}

std::string UGFileUtil::Combine(std::string_view basepath, std::string_view path) {
    // Both parts get forward slashes and the base loses its trailing ones, so "res//" and
    // "ui\a.png" give "res/ui/a.png".
    std::string base = engine::Strings::Replace(basepath, "\\", "/");
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/" + engine::Strings::Replace(path, "\\", "/");
}

std::string UGFileUtil::PathCombine(std::string_view root, std::initializer_list<std::string_view> paths) {
    std::string out(root);
    // An empty part adds only a separator: root "a" with "b" and "" gives "a/b/". No slash is put
    // in front while the result is still empty, and backslashes stay, unlike in Combine.
    for (std::string_view part : paths) {
        if (!out.empty()) {
            if (out.back() != '/') out += '/';
            if (part.empty()) continue;
        }
        out += part;
    }
    return out;
}

// ---- folders and files ----

bool UGFileUtil::CreateDir(std::string_view path) {
    if (ExitsDir(path)) return true;
    LogFailure("CreateDir", platform::FileSystem::MakeDirectory(fs::path(path)));
    // Asks the disk again instead of using the call's result, so a folder that something else
    // created in the meantime counts as success.
    return ExitsDir(path);
}

bool UGFileUtil::ReDreateDir(std::string_view path) {
    DeleteDir(path);
    return CreateDir(path);
}

bool UGFileUtil::DeleteDir(std::string_view path) {
    if (ExitsDir(path)) LogFailure("DeleteDir", platform::FileSystem::Delete(fs::path(path)));
    return true;
}

void UGFileUtil::MoveFile(std::string_view from, std::string_view to) {
    LogFailure("MoveFile", platform::FileSystem::Move(fs::path(from), fs::path(to)));
}

void UGFileUtil::Rename(std::string_view path, std::string_view fromfile, std::string_view tofile) {
    Rename(Combine(path, fromfile), Combine(path, tofile));
}

void UGFileUtil::Rename(std::string_view fromfile, std::string_view tofile) {
    // Equal names must stop here, because the delete below would remove the source itself. A
    // missing source also leaves the target alone.
    if (!ExitsFile(fromfile) || fromfile == tofile) return;
    DeleteFile(tofile);
    MoveFile(fromfile, tofile);
}

bool UGFileUtil::DeleteFile(std::string_view path) {
    const fs::path file(path);
    // A path that is no regular file counts as already deleted, so a folder is left in place and
    // gives true.
    if (!ExitsFile(path)) return true;
    std::error_code error;
    // Write permission is added before the removal; if that fails, the removal is not tried and
    // the error is logged.
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add, error);
    if (!error) fs::remove(file, error);
    if (error) {
        engine::Debug::Log(error.message());
        return false;
    }
    return true;
}

void UGFileUtil::WriteString(std::string_view fileName, std::string_view data) {
    std::string text(data);
    // The added newline is part of the file, so ReadString gives back "a\n" after "a" was written.
    text += '\n';
    LogFailure("WriteString", platform::FileSystem::WriteAtomic(fs::path(fileName), text));
}

void UGFileUtil::WriteBytes(std::string_view fileName, std::span<const uint8_t> data) {
    LogFailure("WriteBytes", platform::FileSystem::WriteAtomic(fs::path(fileName), data));
}

void UGFileUtil::WriteLine(std::string_view fileName, std::string_view data) {
    // Appends, creating the file but not its folder. Binary mode keeps the newline a single byte
    // on Windows too. A failed open leaves the stream in an error state, which the check after the
    // write reports.
    std::ofstream out(fs::path(fileName), std::ios::binary | std::ios::app);
    out << data << '\n';
    if (!out) engine::Debug::LogWarning("UGFileUtil.WriteLine: cannot append to " + std::string(fileName));
}

std::string UGFileUtil::ReadString(std::string_view fileName) {
    platform::FileResultOf<platform::Bytes> bytes = platform::FileSystem::ReadAll(fs::path(fileName));
    // A file that cannot be read gives an empty text without a log line, the same result as an
    // empty file.
    return bytes ? std::string(bytes.value.begin(), bytes.value.end()) : std::string();
}

std::vector<uint8_t> UGFileUtil::ReadBytes(std::string_view fileName) {
    platform::FileResultOf<platform::Bytes> bytes = platform::FileSystem::ReadAll(fs::path(fileName));
    return bytes ? std::move(bytes.value) : std::vector<uint8_t>();
}

}  // namespace zandrove::Game
