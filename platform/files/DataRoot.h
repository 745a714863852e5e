#pragma once
// Where the packaged data is found at run time: tables/, i18n/, device/, settings/ and the sample
// content server's server/. A copy of the game runs wherever it is installed, so the folder is
// looked up, first match wins:
//   the --data-root option (DataRoot::Use),
//   else the environment variable ZANDROVE_DATA,
//   else ../share/zandrove beside the executable (what `cmake --install` lays out),
//   else the data/ folder of the source tree the game was built from (a development build).
// A named folder that is not there is passed over with a warning.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class DataRoot {
  public:
    struct Found {
        std::filesystem::path folder;
        std::string how;  // "--data-root", "ZANDROVE_DATA", "installed", "source tree"
    };

    // What the lookup weighs, so that it can be tried without a real installation.
    struct Candidates {
        std::optional<std::filesystem::path> option;       // --data-root
        std::optional<std::string> environment;            // $ZANDROVE_DATA
        std::optional<std::filesystem::path> executable;   // the running program
        std::optional<std::filesystem::path> sourceTree;   // data/ of a development build
    };

    // The first usable candidate; with none usable, the source tree's folder even if it is gone
    // (the files read from it then report themselves missing).
    static Found Resolve(const Candidates& candidates);

    // The folder of this process, looked up once on first use.
    static const Found& Current();
    static const std::filesystem::path& Folder() { return Current().folder; }
    // A file or folder inside it, e.g. Path("tables").
    static std::filesystem::path Path(std::string_view relative) { return Folder() / relative; }

    // --data-root: takes the folder for this process from now on.
    static void Use(std::filesystem::path folder);
    // The candidates of this process, the option aside.
    static Candidates FromProcess();
};

}  // namespace platform
