/*
 * Finds the folder of packaged data and remembers it for the process. FromProcess gathers the
 * candidates, Resolve weighs them in a fixed order, and Chosen holds the result that Current reads
 * and Use replaces.
 */
#include "platform/files/DataRoot.h"

#include <cstdlib>
#include <system_error>

#include "engine/log/Debug.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

bool IsFolder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// Falls back to the path as given if the working directory cannot be determined; either way "."
// and ".." are folded out of the text.
fs::path Absolute(const fs::path& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    return (ec ? path : absolute).lexically_normal();
}

// A static inside a function is built on first use, so it is ready even for callers that run
// during static initialisation.
std::optional<DataRoot::Found>& Chosen() {
    static std::optional<DataRoot::Found> chosen;
    return chosen;
}

}  // namespace

DataRoot::Found DataRoot::Resolve(const Candidates& c) {
    auto take = [](const fs::path& folder, const char* how, bool warn) -> std::optional<Found> {
        if (IsFolder(folder)) return Found{Absolute(folder), how};
        if (warn)
            engine::Debug::LogWarning("Data root: " + std::string(how) + " names " + folder.string() +
                                      ", which is no folder; looking further");
        return std::nullopt;
    };
    if (c.option)
        if (auto found = take(*c.option, "--data-root", true)) return *found;
    if (c.environment && !c.environment->empty())
        if (auto found = take(*c.environment, "ZANDROVE_DATA", true)) return *found;
    // From "/opt/g/bin/game" this tries "/opt/g/bin/../share/zandrove", which normalises to
    // "/opt/g/share/zandrove". It is a guess, not a user's choice, so a miss gives no warning.
    if (c.executable)
        if (auto found = take(c.executable->parent_path() / ".." / "share" / "zandrove", "installed", false))
            return *found;
    if (c.sourceTree) {
        if (auto found = take(*c.sourceTree, "source tree", false)) return *found;
        engine::Debug::LogError("Data root: no data folder found; looked last in " + c.sourceTree->string());
        return Found{*c.sourceTree, "source tree"};
    }
    engine::Debug::LogError("Data root: no data folder found");
    return Found{fs::path("data"), "none"};
}

DataRoot::Candidates DataRoot::FromProcess() {
    Candidates c;
    if (const char* value = std::getenv("ZANDROVE_DATA")) c.environment = value;
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    // If the link cannot be read, the installed location is simply not tried.
    if (!ec) c.executable = self;
#ifdef ZANDROVE_SOURCE_DIR
    c.sourceTree = fs::path(ZANDROVE_SOURCE_DIR) / "data";
#endif
    return c;
}

const DataRoot::Found& DataRoot::Current() {
    auto& chosen = Chosen();
    if (!chosen) chosen = Resolve(FromProcess());
    return *chosen;
}

void DataRoot::Use(fs::path folder) {
    Candidates c = FromProcess();
    c.option = std::move(folder);
    // Replaces an earlier choice too. A folder that does not exist is not forced: the lookup goes
    // on with the other candidates.
    Chosen() = Resolve(c);
}

}  // namespace platform
