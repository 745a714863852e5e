#pragma once
// A play session's data folder for the end-to-end tests: a first session makes a new player, then
// `MakeReturning` stores what a returning player past the shop's and the garage's levels has (the
// tutorial and the garage guide done, the magnet unlocked) before the next session.

#include <filesystem>
#include <optional>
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

struct Played {
    int code = -1;
    std::string transcript;
    PlaySummary summary;
};

// One session at the local time `clock` with `races` races, killed where `kill` says, in `app`
// (null: an app of the session's own); the kill and the app are for this session only.
inline Played Play(PlayFolder& folder, const std::string& clock, int races, std::optional<PlayKill> kill = {},
                   int frames = 3600, PlayApp* app = nullptr) {
    Played played;
    folder.options.clock = clock;
    folder.options.races = races;
    folder.options.kill = kill;
    folder.options.app = app;
    folder.options.summary = &played.summary;
    played.transcript = folder.Play(frames, played.code);
    folder.options.summary = nullptr;
    folder.options.kill.reset();
    folder.options.app = nullptr;
    return played;
}

// A player past the tutorial, the shop's and the garage's levels, whose first start (a few
// seconds on the menu) was this morning.
inline bool MakeReturningPlayer(PlayFolder& folder) {
    return Play(folder, "2027-01-04T08:00", 0, {}, 600).code == 0 && folder.MakeReturning();
}

// The level, wallet, stamina and battle-pass level the folder holds now, read as the game's own
// load does, with its defaults.
inline PlayerStanding StoredStanding(const PlayFolder& folder) {
    auto store = platform::PrefsStore::OpenFile(folder.folder);
    PlayerStanding s;
    s.level = store->GetInt("CurrentLevel", 1);
    s.coins = store->GetInt("coins", 100);
    s.diamonds = store->GetInt("Diamond", 0);
    s.keys = store->GetInt("keys", 0);
    s.stamina = store->GetInt("CurStaminaAmount", 5);
    s.battlePassLevel = store->GetInt("BattlePass_CurrentLevel", 0);
    return s;
}

}  // namespace zandrove::testing
