/*
 * Decides where the app's persistent files live and turns relative names into paths there. Resolve
 * picks a base folder from the option or the environment, normalises it and creates it. Join works
 * on the text alone, component by component, and touches no disk. Problems come back as failed
 * results, with Refused for input that breaks the rules.
 */
#include "platform/files/DataFolder.h"

#include <cstdlib>
#include <string>

#include "engine/log/Debug.h"
#include "platform/files/FileSystem.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

using PathResult = FileResultOf<fs::path>;

PathResult Refuse(std::string text) { return PathResult::Failure(FileError::Refused, std::move(text)); }

// The emptiness test gives callers one check for a usable value; a relative path is rejected
// because it would depend on the working directory.
bool IsAbsolute(const std::string& value) { return !value.empty() && fs::path(value).is_absolute(); }

// The base folder for this run, before it is created.
PathResult PickBase(const std::optional<std::string>& option, const DataFolder::Environment& environment) {
    // A given option is final: a bad value ends in a refusal rather than falling through to the
    // environment, so data never lands in a folder the user did not ask for.
    if (option) {
        if (option->empty()) return Refuse("--data-dir is empty; give an absolute folder");
        if (!IsAbsolute(*option)) {
            return Refuse("--data-dir must be an absolute folder, not \"" + *option + "\"");
        }
        // The option names the data folder itself, so no app folder name is added, unlike in the
        // two cases below.
        return PathResult::Success(fs::path(*option));
    }
    if (std::optional<std::string> xdg = environment("XDG_DATA_HOME"); xdg && !xdg->empty()) {
        if (IsAbsolute(*xdg)) return PathResult::Success(fs::path(*xdg) / DataFolder::kAppFolderName);
        engine::Debug::LogWarning("XDG_DATA_HOME is not an absolute folder (\"" + *xdg + "\"); ignoring it");
    }
    std::optional<std::string> home = environment("HOME");
    if (!home || home->empty()) {
        return Refuse("cannot place the data folder: HOME is not set; use --data-dir");
    }
    if (!IsAbsolute(*home)) {
        return Refuse("cannot place the data folder: HOME is not absolute (\"" + *home +
                      "\"); use --data-dir");
    }
    return PathResult::Success(fs::path(*home) / ".local" / "share" / DataFolder::kAppFolderName);
}

}  // namespace

// Supplies the real process environment; the other overload takes any lookup function, so the
// rules can be run without changing variables.
PathResult DataFolder::Resolve(std::optional<std::string> dataDirOption) {
    return Resolve(std::move(dataDirOption), [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (!value) return std::nullopt;
        return std::string(value);
    });
}

PathResult DataFolder::Resolve(std::optional<std::string> dataDirOption, const Environment& environment) {
    PathResult base = PickBase(dataDirOption, environment);
    if (!base) return base;
    fs::path folder = base.value.lexically_normal();
    // Normalising keeps a trailing slash, which leaves the path without a file name. The root also
    // has none but must stay as it is.
    if (!folder.has_filename() && folder.has_parent_path() && folder != folder.root_path()) {
        folder = folder.parent_path();  // "/a/b/" -> "/a/b"
    }
    if (FileResult made = FileSystem::MakeDirectory(folder, fs::perms::owner_all); !made) {
        return PathResult::From(made);
    }
    return PathResult::Success(std::move(folder));
}

PathResult DataFolder::Join(const fs::path& base, std::string_view relativeName) {
    const std::string quoted = "\"" + std::string(relativeName) + "\"";
    if (relativeName.empty()) return Refuse("file name is empty");
    if (relativeName.find('\0') != std::string_view::npos) return Refuse("file name holds a NUL byte");
    if (relativeName.front() == '/')
        return Refuse("file name " + quoted + " must be relative to the data folder");

    fs::path joined = base;
    bool any = false;
    size_t start = 0;
    // The bound includes size() so that a name ending in a slash gets one last, empty part, which
    // is skipped. For "a/b" the parts start at 0 and 2, and start then becomes 4, which ends the
    // loop.
    while (start <= relativeName.size()) {
        size_t slash = relativeName.find('/', start);
        if (slash == std::string_view::npos) slash = relativeName.size();
        std::string_view part = relativeName.substr(start, slash - start);
        start = slash + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") return Refuse("file name " + quoted + " leaves the data folder");
        joined /= fs::path(std::string(part));
        any = true;
    }
    // Names such as "." or "./" consist of dropped parts only; without this check they would yield
    // the data folder itself.
    if (!any) return Refuse("file name " + quoted + " names no file");
    return PathResult::Success(std::move(joined));
}

}  // namespace platform
