#pragma once
// A play session's data folder for the end-to-end tests: a first session makes a new player, then
// `MakeReturning` stores what a returning player past the shop's and the garage's levels has (the
// tutorial and the garage guide done, the magnet unlocked) before the next session.

#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>

#include "app/PlaySession.h"
#include "platform/prefs/PrefsStore.h"

namespace zandrove::testing {

struct PlayFolder {
    std::filesystem::path folder;
    PlayOptions options;

    explicit PlayFolder(const std::string& name)
        : folder(std::filesystem::temp_directory_path() / ("zandrove-e2e-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        options.dataDir = folder.string();
        options.races = 0;
    }
    ~PlayFolder() { std::filesystem::remove_all(folder); }

    // The session's transcript; `code` gets its exit code.
    std::string Play(int frames, int& code) {
        options.frames = frames;
        std::ostringstream out;
        code = RunPlaySession(options, out);
        return out.str();
    }
    bool MakeReturning() {
        auto store = platform::PrefsStore::OpenFile(folder);
        store->SetInt("isNoviceGuide", 0);
        store->SetInt("IsFistTryActivate", 1);
        store->SetInt("CurrentLevel", 12);
        store->SetInt("IsCarportGuide", 1);
        store->SetString("haveCarportsIdStr", "801,");
        store->SetString("haveCarportsValueStr", "0,");
        return store->Save();
    }
};

}  // namespace zandrove::testing
