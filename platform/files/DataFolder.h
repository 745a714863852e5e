#pragma once
// The app's persistent data folder: where the preferences store, the cached table archive and the
// player's pictures live.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/FileResult.h"

namespace platform {

class DataFolder {
  public:
    // Reads one environment variable; nullopt when it is not set.
    using Environment = std::function<std::optional<std::string>(const char* name)>;

    // The folder for this run, created (private to the user) if missing:
    //   the --data-dir value if given (it must be an absolute path; anything else is an error),
    //   else $XDG_DATA_HOME/zandrove (an empty or relative value is ignored, as XDG asks),
    //   else $HOME/.local/share/zandrove (HOME must be set and absolute).
    // The value is the absolute, normalised path.
    static FileResultOf<std::filesystem::path> Resolve(std::optional<std::string> dataDirOption);
    static FileResultOf<std::filesystem::path> Resolve(std::optional<std::string> dataDirOption,
                                                       const Environment& environment);

    // Joins a relative name (such as "ABData/tablebundle") under the data folder. The name comes from
    // callers that may pass outside input, so it must stay inside `base`: an empty or absolute name, a
    // ".." component or a NUL byte is refused. Empty and "." components are dropped. Links already
    // inside the folder are not followed or checked; the game never creates any.
    static FileResultOf<std::filesystem::path> Join(const std::filesystem::path& base,
                                                    std::string_view relativeName);

    static constexpr const char* kAppFolderName = "zandrove";
};

}  // namespace platform
