// The zandrove command: a thin front over the game library.

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>

#include "app/PlaySession.h"
#include "app/PlayWeek.h"
#include "engine/text/Strings.h"
#include "game/core/tables/TableBundler.h"
#include "platform/files/DataRoot.h"
#include "platform/files/FileSystem.h"

// Declares both subcommands, parses once, then runs the chosen one. Bundle returns 1 when building
// or writing fails; play returns 2 for an empty data folder and otherwise whatever the run
// returns.
int main(int argc, char** argv) {
    CLI::App app{"Zandrove: a motorbike stunt-racing game, headless"};
    // Exactly one subcommand must be given, or parsing fails.
    app.require_subcommand(1);

    zandrove::PlayOptions play;
    // CLI11 writes parsed values through references, so these variables must live until the parse.
    // Both subcommands bind dataRoot, which cannot clash because only one of them is ever chosen.
    std::string dataDir, dataRoot;
    const char* dataRootHelp =
        "Folder of the packaged data (default: $ZANDROVE_DATA, else ../share/zandrove beside the program, "
        "else the source tree's data/)";
    auto* playCmd = app.add_subcommand("play", "Run a headless play session driven by the play bot");
    playCmd->add_option("--seed", play.seed, "Seed of the session's random numbers");
    // The option pointer is kept because it tells "given but empty" from "not given", which the
    // string alone cannot.
    auto* dataDirOpt = playCmd->add_option("--data-dir", dataDir,
                                           "Persistent data folder (default: $XDG_DATA_HOME/zandrove)");
    auto* playRootOpt =
        playCmd->add_option("--data-root", dataRoot, dataRootHelp)->check(CLI::ExistingDirectory);
    // At 60 per second, 3600 frames are one minute of game time.
    playCmd->add_option("--frames", play.frames, "Most frames to play, at 60 per second of game time")
        ->check(CLI::NonNegativeNumber);
    playCmd->add_flag("--realtime", play.realtime, "Pace frames to the wall clock");
    std::string clock;
    auto* clockOpt = playCmd->add_option("--clock", clock,
                                         "Local time the virtual clock starts at, e.g. 2026-01-01T00:58");
    // Set before the option is added and parsed, so it stands as the default and --races can still
    // replace it.
    play.races = 3;
    playCmd->add_option("--races", play.races, "Races to play once the main scene is ready")
        ->check(CLI::NonNegativeNumber);
    playCmd->add_option("--race-frames", play.raceFrames, "Most frames of one race")
        ->check(CLI::PositiveNumber);
    playCmd->add_option("--level", play.level, "On a GM build (the test build's phone): the level to race")
        ->check(CLI::PositiveNumber);
    // The match is exact, so "Skilled" with a capital is refused.
    playCmd->add_option("--bot", play.bot, "How the bot rides: skilled, steady or reckless")
        ->check(CLI::IsMember({"skilled", "steady", "reckless"}));
    // Kept outside the play options because it chooses which run function is called at the end.
    int days = 0;
    playCmd->add_option("--days", days, "Game days to live, three sessions a day (0: one session)")
        ->check(CLI::NonNegativeNumber);
    std::string census;
    auto* censusOpt = playCmd->add_option("--census", census, "Write how often each page template was opened");
    playCmd->add_flag("--verbose", play.verbose, "Write the game's info lines to stderr");
    std::string server, device, trace;
    auto* traceOpt =
        playCmd->add_option("--trace", trace, "Write every analytics record, one JSON line each");
    auto* serverOpt = playCmd->add_option("--server", server,
                                          "Content server root URL (default: the sample tree data/server/)");
    auto* deviceOpt =
        playCmd->add_option("--device", device, "Device profile file (default: data/device/default.json)")
            ->check(CLI::ExistingFile);

    // For these names an empty string means the option was not used.
    std::string bundleOut, bundleTables, bundleOnly;
    float bundleMinVersion = 0.0f;
    auto* bundleCmd = app.add_subcommand("bundle", "Build a table archive from the packaged tables");
    bundleCmd->add_option("--out", bundleOut, "Archive file to write")->required();
    bundleCmd->add_option("--tables", bundleTables, "Folder of <Table>.json files (default: data/tables)");
    bundleCmd->add_option("--only", bundleOnly, "Comma-separated table names to include (default: all)");
    // Presence is tested through this pointer, since 0 could also be a value the user typed.
    auto* minVersionOpt =
        bundleCmd->add_option("--min-version", bundleMinVersion, "Value of the basics row \"最小版本号\"");
    auto* bundleRootOpt =
        bundleCmd->add_option("--data-root", dataRoot, dataRootHelp)->check(CLI::ExistingDirectory);

    // The macro returns from main on a parse error and also after printing help, so nothing below
    // runs in either case.
    CLI11_PARSE(app, argc, argv);
    // Applied ahead of both branches, so the chosen folder is in force before either command
    // starts its work.
    if (*playRootOpt || *bundleRootOpt) platform::DataRoot::Use(dataRoot);

    if (*bundleCmd) {
        zandrove::BundleOptions options;
        if (!bundleTables.empty()) options.tablesDir = bundleTables;
        // Spaces and empty pieces are dropped: "a, b,,c" gives a, b and c. With no --only the list
        // stays empty.
        for (auto& name : engine::Strings::Split(bundleOnly, ','))
            if (auto trimmed = std::string(engine::Strings::Trim(name)); !trimmed.empty())
                options.only.push_back(trimmed);
        if (*minVersionOpt) options.minVersion = bundleMinVersion;
        zandrove::BundleResult result = zandrove::BuildTableArchive(options);
        // Success is signalled by an empty error text.
        if (!result.error.empty()) {
            std::cerr << "zandrove bundle: " << result.error << "\n";
            return 1;
        }
        // The view points into result.bytes without copying, so result must stay alive through the
        // call.
        auto written = platform::FileSystem::WriteAtomic(
            bundleOut,
            std::string_view(reinterpret_cast<const char*>(result.bytes.data()), result.bytes.size()));
        if (!written) {
            std::cerr << "zandrove bundle: " << written.error << "\n";
            return 1;
        }
        // An archive is published content that a web server must read, not a private file.
        namespace fs = std::filesystem;
        // With an error code passed in, a failure is reported through it instead of being thrown.
        std::error_code ec;
        // Replace sets exactly these bits, mode 0644, whatever the file had before.
        fs::permissions(
            bundleOut,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read,
            fs::perm_options::replace, ec);
        // Only a warning: the archive is already written, so the command still ends with 0.
        if (ec)
            std::cerr << "zandrove bundle: cannot make " << bundleOut << " readable: " << ec.message()
                      << "\n";
        std::cout << "Wrote " << bundleOut << " with " << result.tables.size() << " tables\n";
        return 0;
    }

    if (*playCmd) {
        if (*dataDirOpt) {
            // An empty value is a slip (an unset variable in a script), not a wish for the default.
            if (dataDir.empty()) {
                std::cerr << "zandrove play: --data-dir needs a folder; leave the option out to use the "
                             "default folder\n";
                return 2;
            }
            play.dataDir = dataDir;
        }
        // Copied only when given, so an option left out keeps the default in the play options.
        // Unlike --data-dir, an empty value is passed on as it is.
        if (*serverOpt) play.server = server;
        if (*traceOpt) play.trace = trace;
        if (*clockOpt) play.clock = clock;
        if (*deviceOpt) play.device = device;
        if (*censusOpt) play.census = census;
        // Zero days means a single session.
        return days > 0 ? zandrove::RunPlayDays(play, days, std::cout) : zandrove::RunPlaySession(play, std::cout);
    }
    return 0;
}
